#include "app/operators.h"

#include "common/texthelpers.h"
#include "platform/database.h"

#include <sodium.h>

namespace {
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A copy of a password that is wiped when it goes out of scope.
struct WipedBytes {
    QByteArray bytes;
    ~WipedBytes()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

bool smallestHashCost = false;

// Login names are compared in upper case on both sides, in SQL, with the
// typed name bound as a value; the Serbian letters fold too ("|uri}" is "\URI]").
const QString kSameLogin = QStringLiteral("yuupper(login) = yuupper(?)");
}

namespace Operators {

LoginResult checkLogin(Recordset& operateri, const QString& login, const QString& password)
{
    if (!operateri.findFirst(kSameLogin, {login}))
        return {LoginResult::UnknownLogin};
    const Field stored = operateri.field(QStringLiteral("pass"));
    QString trimmed = trimBlanks(password);
    const bool matches = passwordMatches(stored.isNull() ? QString() : stored.text(), trimmed);
    if (trimmed.constData() != password.constData())
        wipe(trimmed);
    if (!matches)
        return {LoginResult::WrongPassword};
    // The table is kept outside the program too: an access that is missing or
    // does not fit must not turn into "every firm".
    const Field pristup = operateri.field(QStringLiteral("Pristup"));
    const qint64 value = pristup.integer();
    if (pristup.isNull() || value < -32768 || value > 32767)
        return {LoginResult::InvalidAccess};
    return {LoginResult::Accepted, qint16(value)};
}

bool hasOperators(Database& firme)
{
    return firme.queryValue(QStringLiteral("SELECT COUNT(*) FROM operateri")).toLongLong() > 0;
}

OperatorError::OperatorError(const QString& text)
    : std::runtime_error(text.toStdString())
{
}

QString OperatorError::text() const
{
    return QString::fromUtf8(what());
}

void addOperator(Database& firme, const QString& login, const QString& password, qint16 pristup)
{
    const QString name = trimBlanks(login);
    if (name.isEmpty())
        throw OperatorError(QStringLiteral("Niste uneli korisnicko ime!"));
    if (name.size() > kLoginLength)
        throw OperatorError(QStringLiteral("Korisnicko ime moze imati najvise %1 znakova!")
                                .arg(kLoginLength));
    const QString pass = trimBlanks(password);
    if (pass.isEmpty())
        throw OperatorError(QStringLiteral("Niste uneli lozinku!"));
    // Hashing takes a moment; it is done before the table is locked.
    const QString hash = hashPassword(pass);
    if (hash.isEmpty())
        throw OperatorError(QStringLiteral("Greska kod zapisivanja lozinke!"));

    Transaction transaction(firme);
    if (firme.queryValue(QStringLiteral("SELECT COUNT(*) FROM operateri WHERE ") + kSameLogin, {name})
            .toLongLong()
        > 0)
        throw OperatorError(QStringLiteral("Operater ") + name + QStringLiteral(" vec postoji!"));
    firme.execute(QStringLiteral("INSERT INTO operateri (login, pass, Pristup) VALUES (?, ?, ?)"),
                  {name, hash, int(pristup)});
    transaction.commit();
}

void wipe(QString& secret)
{
    // Text that the program did not allocate (literals) is read-only and no secret.
    if (!secret.isEmpty() && secret.data_ptr().isMutable())
        sodium_memzero(const_cast<QChar*>(secret.constData()), size_t(secret.size()) * sizeof(QChar));
    secret = QString();
}

QString hashPassword(const QString& password)
{
    const WipedBytes plain{password.toUtf8()};
    if (!sodiumReady())
        return {};
    char hash[crypto_pwhash_STRBYTES];
    const unsigned long long ops = smallestHashCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = smallestHashCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, plain.bytes.constData(), static_cast<unsigned long long>(plain.bytes.size()), ops,
                          mem)
        != 0)
        return {};
    return QString::fromLatin1(hash);
}

void useSmallestHashCostForTests()
{
    smallestHashCost = true;
}

bool passwordMatches(const QString& stored, const QString& password)
{
    if (stored.isEmpty())
        return password.isEmpty();
    const QByteArray hash = stored.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES || !sodiumReady())
        return false;
    const WipedBytes plain{password.toUtf8()};
    return crypto_pwhash_str_verify(hash.constData(), plain.bytes.constData(),
                                    static_cast<unsigned long long>(plain.bytes.size()))
        == 0;
}

}  // namespace Operators
