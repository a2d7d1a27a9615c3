/*
 * Creates the program's databases from DDL text built into the executable and keeps the templates
 * under prazna/ up to date. The create functions and ensureTemplateFolder all go through
 * writeFromDdl, which collects the script with ddl, runs it in a temporary database and moves the
 * finished file into place. For the payroll template, fillOpstine adds the municipality rows in
 * the same transaction as the script. ensureTemplateFolder decides whether to rebuild by comparing
 * the version stored in the file with the one templateVersion finds in the DDL. Failures are
 * reported as DbError.
 */
#include "db/schema.h"
#include "db/embeddedsql.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <functional>

namespace Schema {

namespace {

const QString kFirme = QStringLiteral("schema_firme");
const QString kPlate = QStringLiteral("schema_plate");
const QString kTardralen = QStringLiteral("schema_tardralen");

using Fill = std::function<void(Database&)>;

// A reference list built into the program: its lines after the header, each
// split at the tabs.
QList<QStringList> embeddedList(const char* name)
{
    // The entry table has no count; an entry with a null name ends it, and the other loops over it
    // rely on that too.
    for (const EmbeddedSql::Entry* e = EmbeddedSql::entries; e->name; ++e) {
        if (qstrcmp(e->name, name) != 0)
            continue;
        QList<QStringList> rows;
        const QStringList lines = QString::fromUtf8(e->text).split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            // Only the emptiness test trims. The line is split as it stands, so an empty first
            // cell keeps its place and the later columns do not move.
            if (!line.trimmed().isEmpty())
                rows.append(line.split(QLatin1Char('\t')));
        }
        return rows;
    }
    throw DbError(DbError::InvalidArgument, QStringLiteral("no reference list %1").arg(QLatin1String(name)));
}

// The municipality list in the stored form, SIFRA as its number.
void fillOpstine(Database& db)
{
    Recordset opstine = db.openRecordset(QStringLiteral("opstine"));
    for (const QStringList& row : embeddedList("data/opstine.tsv")) {
        bool ok = false;
        const int sifra = row.value(0).trimmed().toInt(&ok);
        // One bad row stops the whole build: the exception passes through writeFromDdl, which
        // deletes the temporary file, so no template with a partial list is put in place.
        if (!ok || row.size() < 2)
            throw DbError(DbError::InvalidArgument,
                          QStringLiteral("bad municipality row: %1").arg(row.join(QLatin1Char(' '))));
        opstine.addNew();
        opstine.setValue(QStringLiteral("SIFRA"), sifra);
        opstine.setValue(QStringLiteral("Naziv"), unicodeToYu(row[1].trimmed()));
        opstine.update();
    }
}

// Builds the database under a temporary name beside `path`, then renames it
// over `path` (replacing a file there only when asked).
void writeFromDdl(const QString& path, const QString& schema, bool replace, const Fill& fill = {})
{
    // Checked early to avoid building a database that could not be placed. The file may still
    // appear during the build, so placeFile is told to refuse an existing one as well.
    if (!replace && QFileInfo::exists(path))
        throw DbError(DbError::DatabaseExists, QStringLiteral("database already exists: %1").arg(path));
    const QString text = ddl(schema);
    if (text.isEmpty())
        throw DbError(DbError::InvalidArgument, QStringLiteral("no schema %1").arg(schema));
    const QString temp = temporaryFileName(path);
    try {
        {
            // The inner block ends the transaction and closes the database before the file is
            // moved. The order of declaration matters: t refers to *db and must be destroyed
            // before it.
            auto db = Database::create(temp);
            Transaction t(*db);
            db->executeScript(text);
            if (fill)
                fill(*db);
            // Script and fill are committed together, after both have succeeded.
            t.commit();
        }
        QString error;
        // An empty result means the file was not placed. Looking at the path again tells a file
        // that turned up in the meantime (DatabaseExists) from other write failures (FileAccess).
        if (placeFile(temp, path, replace ? ExistingFile::Replace : ExistingFile::Refuse, &error).isEmpty())
            throw DbError(!replace && QFileInfo::exists(path) ? DbError::DatabaseExists : DbError::FileAccess,
                          QStringLiteral("cannot write %1: %2").arg(path, error));
    } catch (...) {
        // The exception may have come from inside the transaction, so a journal can be left beside
        // the temporary file; both go before the error is passed on.
        QFile::remove(temp);
        QFile::remove(temp + QLatin1String("-journal"));
        throw;
    }
}

// The version of an existing template; 0 when the file is no database or has no version.
int versionOf(const QString& path)
{
    try {
        auto db = Database::open(path, true);
        return db->queryValue(QStringLiteral("SELECT Verzija FROM aaverzija ORDER BY rowid LIMIT 1")).toInt();
    } catch (const DbError& e) {
        // These codes count as "no version" and give 0, which is below a positive templateVersion
        // and so leads ensureTemplateFolder to replace the file.
        if (e.code() == DbError::NotADatabase || e.code() == DbError::TableNotFound
            || e.code() == DbError::TooFewParameters)
            return 0;
        throw;  // locked or unreachable: leave the file alone
    }
}

}  // namespace

QString ddl(const QString& name)
{
    // A schema may be split into files: "schema_plate" is schema_plate.sql
    // followed by every schema_plate_*.sql in name order.
    QString text;
    // One pass is enough: the file with the exact name is put in front of whatever was gathered
    // before it, while parts are appended in table order. The underscore in the prefix keeps a
    // schema whose name merely begins with the same letters out of the result.
    for (const EmbeddedSql::Entry* e = EmbeddedSql::entries; e->name; ++e) {
        const QLatin1String entry(e->name);
        if (entry == name)
            text.prepend(QString::fromUtf8(e->text) + QLatin1Char('\n'));
        else if (entry.startsWith(name + QLatin1Char('_')))
            text += QString::fromUtf8(e->text) + QLatin1Char('\n');
    }
    return text;
}

void createFirmeDatabase(const QString& path)
{
    writeFromDdl(path, kFirme, false);
}

void createTemplateDatabase(const QString& path)
{
    writeFromDdl(path, kPlate, false, fillOpstine);
}

void createCompanyDatabase(const QString& path)
{
    writeFromDdl(path, kTardralen, false);
}

int templateVersion()
{
    // Taken from the INSERT in the payroll DDL, so the number is kept in one place; an INSERT
    // written in another form would not match. Without a match the result is 0, and then an
    // existing template is never older. The search runs once per process.
    static const int version = [] {
        static const QRegularExpression re(
            QStringLiteral(R"(INSERT\s+INTO\s+aaverzija\s*\(\s*Verzija\s*\)\s*VALUES\s*\(\s*(\d+)\s*\))"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(ddl(kPlate));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }();
    return version;
}

QString templatePath(const QString& rootFolder)
{
    return findPath(QDir(rootFolder).filePath(QStringLiteral("prazna/plate.mdb")));
}

QString companyTemplatePath(const QString& rootFolder)
{
    return findPath(QDir(rootFolder).filePath(QStringLiteral("prazna/tardralen.mdb")));
}

bool ensureTemplateFolder(const QString& rootFolder)
{
    const QString file = templatePath(rootFolder);
    const QString folder = QFileInfo(file).absolutePath();
    const QString company = companyTemplatePath(rootFolder);
    // Handled before the payroll version check, because that check can return early and would
    // otherwise leave the company template unwritten.
    if (!QFileInfo::exists(company)) {
        if (!QDir().mkpath(folder))
            throw DbError(DbError::FileAccess, QStringLiteral("cannot create folder %1").arg(folder));
        // findPath keeps the spelling of a folder it found, so this lands beside plate.mdb.
        writeFromDdl(company, kTardralen, false);
    }
    const bool present = QFileInfo::exists(file);
    if (present && versionOf(file) >= templateVersion())
        return false;
    if (!QDir().mkpath(folder))
        throw DbError(DbError::FileAccess, QStringLiteral("cannot create folder %1").arg(folder));
    // present doubles as the replace flag: an outdated file may be overwritten, but where none was
    // found, one that appears meanwhile is refused. With version 5 in the DDL, a file at 4 is
    // rebuilt and one at 5 or 6 is kept.
    writeFromDdl(file, kPlate, present, fillOpstine);
    return true;
}

}  // namespace Schema
