#pragma once
// The operators of firme.mdb (table `operateri`): the login check and adding
// an operator. `operateri.pass` holds only a libsodium password hash; the
// password itself is never stored, shown or logged.
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <stdexcept>

class Database;
class Recordset;

namespace Operators {

// Longest login name the table holds (`login` TEXT(50)).
constexpr int kLoginLength = 50;

struct LoginResult {
    enum Status {
        Accepted,
        UnknownLogin,   // no operator of that name
        WrongPassword,
        InvalidAccess,  // the row's Pristup is empty or not a 16-bit number
    };
    Status status = UnknownLogin;
    qint16 pristup = 0;  // the row's Pristup when accepted
};

// The login check over a recordset of `operateri`: the first row, in the
// table's order, whose login in upper case (yuUpper) equals `login` in upper case (not
// trimmed; compared as a value, never as SQL). The password, trimmed of
// blanks (a trimmed copy is wiped after use), must verify against the row's hash; an empty or missing stored
// password is matched only by an empty password. Texts are in the stored form.
// DbError when the table cannot be read.
LoginResult checkLogin(Recordset& operateri, const QString& login, const QString& password);

// True when `operateri` has at least one row.
bool hasOperators(Database& firme);

// A new operator could not be added; the text (stored form) says why and is
// meant for the user.
class OperatorError : public std::runtime_error {
public:
    explicit OperatorError(const QString& text);
    QString text() const;
};

// Adds an operator with firm access `pristup` (0: every firm). The name and
// password are trimmed of blanks; refused with OperatorError when the name is
// empty, longer than kLoginLength or already taken (without regard to case),
// when the password is empty, or when it cannot be hashed. DbError when the
// table cannot be written. Texts are in the stored form.
void addOperator(Database& firme, const QString& login, const QString& password,
                 qint16 pristup = 0);

// Overwrites the characters of a secret where they are stored (so also in
// every QString sharing them) and empties it.
void wipe(QString& secret);

// A crypto_pwhash_str() hash of the password; empty when it cannot be made.
QString hashPassword(const QString& password);
// Tests only: new hashes use the smallest work factor libsodium allows, so an
// operator made by a test costs milliseconds. The program never calls it and
// keeps the interactive work factor; verifying reads the factor from the hash.
void useSmallestHashCostForTests();
// Whether `password` matches `stored`: a hash made by hashPassword(), or empty,
// which only the empty password matches. Anything else matches nothing.
bool passwordMatches(const QString& stored, const QString& password);

}  // namespace Operators
