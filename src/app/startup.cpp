/*
 * Turns the last byte of a small location file into a root folder, makes sure that folder and its
 * operator database exist, and opens that database after checking its columns. prepare() takes the
 * steps in order: choose the folder, clear leftovers, create what is missing, publish the folder
 * in gPutanja, then see to the templates. Failed steps throw StartupError, which prepare() shows
 * as a message and addOperator() passes on to its caller.
 */
#include "app/startup.h"
#include <stdexcept>

#include "app/operators.h"
#include "app/programstate.h"
#include "common/texthelpers.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {
const QString kLocationFile = QStringLiteral("KRX.txt");
const QString kFirmeFile = QStringLiteral("firme.mdb");

// A file that appeared between the check and the open (another workstation
// starting at the same moment) is read, not reported.
bool createEmpty(const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail when the file is there, so existing content is never emptied;
    // the second test then accepts that file as success.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFileInfo(path).isFile();
}
}

// toStdString() writes UTF-8 and text() reads UTF-8, so letters outside ASCII survive the trip
// through what().
StartupError::StartupError(const QString& text)
    : std::runtime_error(text.toStdString())
{
}

QString StartupError::text() const
{
    return QString::fromUtf8(what());
}

namespace Startup {

QString locationFilePath()
{
    return basePath(kLocationFile);
}

QString readLocationChoice()
{
    const QString path = locationFilePath();
    QFileInfo info(path);
    // exists() follows links and is false for one without a target; isSymLink() keeps such a link
    // from being taken for a missing file, and isFile() below then refuses it.
    if (!info.exists() && !info.isSymLink()) {
        const QString base = baseFolder();
        if (!QDir().mkpath(base))
            throw StartupError(QStringLiteral("Greska kod kreiranja foldera ") + base + QLatin1Char('!'));
        if (!createEmpty(path))
            throw StartupError(QStringLiteral("Greska kod kreiranja datoteke ") + path + QLatin1Char('!'));
        // QFileInfo remembers what it saw, so without the refresh the new file could still fail
        // isFile().
        info.refresh();
    }
    const QString cannotRead = QStringLiteral("Greska kod citanja datoteke ") + path + QLatin1Char('!');
    // Only a plain file: a folder or a pipe of that name would never answer.
    if (!info.isFile())
        throw StartupError(cannotRead);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StartupError(cannotRead);
    const qint64 size = file.size();
    if (size <= 0)
        return {};
    char last = 0;
    // The position is size - 1: a file holding "ab" is read at 1 and gives "b". A final line break
    // counts as a character too.
    if (!file.seek(size - 1) || file.read(&last, 1) != 1)
        throw StartupError(cannotRead);
    return QString(QChar::fromLatin1(last));
}

QString chooseRootFolder()
{
    return rootFolderForChoice(readLocationChoice());
}

QString prepareRootFolder(const QString& root)
{
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root))
        throw StartupError(QStringLiteral("Greska kod kreiranja foldera ") + root + QLatin1Char('!'));
    const QString path = findPath(QDir(root).filePath(kFirmeFile));
    const QFileInfo info(path);
    // A link without a target counts as present, so no database is created for it. The content is
    // not looked at here; openFirmeDatabase() does that.
    if (info.exists() || info.isSymLink())
        return path;
    try {
        Schema::createFirmeDatabase(path);
    } catch (const DbError& e) {
        // Made by another workstation meanwhile: that one is the register.
        if (e.code() != DbError::DatabaseExists)
            throw StartupError(QStringLiteral("Greska kod kreiranja baze ") + path + QLatin1Char('!'));
    }
    return path;
}

void prepareTemplateFolder(const QString& root)
{
    try {
        Schema::ensureTemplateFolder(root);
    } catch (const std::exception&) {
        // The folder is worked out from the template path just to name it in the text.
        const QString folder = QFileInfo(Schema::templatePath(root)).absolutePath();
        throw StartupError(QStringLiteral("Greska kod pripreme praznih baza u folderu ") + folder
                           + QLatin1Char('!'));
    }
}

std::unique_ptr<Database> openFirmeDatabase(const QString& path)
{
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path);
        // A reset db marks a missing table or column; the loop below may reset it more than once,
        // and the single test after the try block reports it.
        if (!db->hasTable(QStringLiteral("operateri")))
            db.reset();
        if (db) {
            QStringList names;
            // Names are compared in lower case, so a column called "Login" satisfies "login".
            for (const FieldDef& field : db->fields(QStringLiteral("operateri")))
                names.append(field.name.toLower());
            for (const char* needed : {"login", "pass", "pristup"}) {
                if (!names.contains(QLatin1String(needed)))
                    db.reset();
            }
        }
    } catch (const DbError& e) {
        if (e.code() == DbError::NotADatabase)
            throw StartupError(QStringLiteral("Datoteka ") + path + QStringLiteral(" nije baza podataka!"));
        throw StartupError(QStringLiteral("Greska kod otvaranja baze ") + path + QLatin1Char('!'));
    }
    if (!db)
        throw StartupError(QStringLiteral("U bazi ") + path
                           + QStringLiteral(" nema ispravne tabele operateri!"));
    return db;
}

std::optional<QString> prepare()
{
    // What a killed export or printout left half written goes first.
    removeLeftoverOutputFiles();
    QString root;
    QString firme;
    try {
        root = chooseRootFolder();
        // What a killed start left of the register or the templates goes too.
        removeStaleTemporaryFiles(root);
        removeStaleTemporaryFiles(findPath(QDir(root).filePath(QStringLiteral("prazna"))));
        firme = prepareRootFolder(root);
    } catch (const StartupError& e) {
        messages().message(e.text(), MessageIcon::Error);
        return std::nullopt;
    }
    // Set only once the register is in place, so a start that fails before this leaves gPutanja as
    // it was.
    programState().gPutanja = root;
    try {
        prepareTemplateFolder(root);
    } catch (const StartupError& e) {
        messages().message(e.text(), MessageIcon::Error);
    }
    return firme;
}

void addOperator(const QString& login, const QString& password)
{
    // Goes without prepare(), so gPutanja is not set and the template step is not run; the
    // database is released when db goes out of scope.
    const QString firme = prepareRootFolder(chooseRootFolder());
    const std::unique_ptr<Database> db = openFirmeDatabase(firme);
    Operators::addOperator(*db, login, password, 0);
}

}  // namespace Startup
