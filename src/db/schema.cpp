#include "db/schema.h"
#include "db/embeddedsql.h"
#include "platform/database.h"
#include "platform/paths.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <filesystem>
#include <system_error>

namespace Schema {

namespace {

const QString kFirme = QStringLiteral("schema_firme");
const QString kPlate = QStringLiteral("schema_plate");

// Builds the database under a temporary name beside `path`, then renames it
// over `path` (replacing a file there only when asked).
void writeFromDdl(const QString& path, const QString& schema, bool replace)
{
    if (!replace && QFileInfo::exists(path))
        throw DbError(DbError::DatabaseExists, QStringLiteral("database already exists: %1").arg(path));
    const QString text = ddl(schema);
    if (text.isEmpty())
        throw DbError(DbError::InvalidArgument, QStringLiteral("no schema %1").arg(schema));
    const QString temp = QStringLiteral("%1.%2.tmp").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    try {
        {
            auto db = Database::create(temp);
            Transaction t(*db);
            db->executeScript(text);
            t.commit();
        }
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(path).toStdString(), error);
        if (error)
            throw DbError(DbError::FileAccess, QStringLiteral("cannot write %1: %2")
                                                   .arg(path, QString::fromStdString(error.message())));
    } catch (...) {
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
    writeFromDdl(path, kPlate, false);
}

int templateVersion()
{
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

bool ensureTemplateFolder(const QString& rootFolder)
{
    const QString file = templatePath(rootFolder);
    const bool present = QFileInfo::exists(file);
    if (present && versionOf(file) >= templateVersion())
        return false;
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(DbError::FileAccess, QStringLiteral("cannot create folder %1").arg(folder));
    writeFromDdl(file, kPlate, present);
    return true;
}

}  // namespace Schema
