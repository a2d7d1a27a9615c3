/*
 * Replaces the working year's still empty payroll database with a copy of last year's and then
 * ends the program. UveziBazuPrethodneGodine() works in a fixed order: check, copy beside the
 * target, close the databases, lock, check again, back up, rename. The slow copying is thus done
 * before the current file is touched, and each failure branch after it removes the temporary copy.
 * Two hooks let a caller observe the steps and replace the way the program ends.
 */
#include "app/importyear.h"
#include "app/firmdatabases.h"

#include "app/dialogservice.h"
#include "app/firmopening.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "db/calctables.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// A function-local static is built at first use, so the hook can be set early without depending on
// the order of static initialisation.
std::function<void(ImportStep)>& importStepHook()
{
    static std::function<void(ImportStep)> hook;
    return hook;
}

void done(ImportStep step)
{
    if (const auto& hook = importStepHook())
        hook(step);
}

std::function<void()>& programEndHook()
{
    static std::function<void()> hook;
    return hook;
}

void endProgram()
{
    if (const auto& hook = programEndHook()) {
        hook();
        return;
    }
    if (frmGlavni* main = frmGlavni::instance())
        main->close();
}

// A missing table counts as empty: the && stops before the query that would fail on it.
bool hasRows(Database& db, const QString& table)
{
    return db.hasTable(table)
           && db.queryValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong() > 0;
}

bool holdsData(Database& db)
{
    return hasRows(db, QStringLiteral("radnici")) || hasRows(db, obracuniTable().name());
}

// Employees or calculations in the working year's database (or a database
// that cannot be read) mean it is in use.
bool currentYearInUse(const QString& currentFile)
{
    try {
        std::unique_ptr<Database> own;
        // The program's own connection is used when there is one; otherwise own keeps the file
        // open until the answer is returned. No file at all means the year is unused.
        Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
        if (!db) {
            if (!QFileInfo(currentFile).isFile())
                return false;
            own = Database::open(currentFile, true);
            db = own.get();
        }
        return holdsData(*db);
    } catch (const std::exception&) {
        return true;
    }
}

ImportYearOutcome finish(ImportYearOutcome outcome, const QString& message)
{
    PrikaziPoruku(message);
    endProgram();
    return outcome;
}

}  // namespace

void setProgramEndHook(std::function<void()> hook)
{
    programEndHook() = std::move(hook);
}

void setImportStepHook(std::function<void(ImportStep)> hook)
{
    importStepHook() = std::move(hook);
}

ImportYearOutcome UveziBazuPrethodneGodine()
{
    ProgramState& s = programState();
    const QString folder = s.firmFolder();
    const QString current = s.firmFile(QStringLiteral("plate.mdb"));
    QString root = s.gPutanja;
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const int previousYear = s.gGodina - 1;
    // With gPutanja X, year 2024 and firm 7 the path handed to findPath is X/G2023/f7/plate.mdb,
    // whether or not X ends in a slash.
    const QString previous = findPath(root + QStringLiteral("G") + QString::number(previousYear) + QStringLiteral("/f")
                                      + QString::number(s.gIdFirme) + QStringLiteral("/plate.mdb"));

    if (currentYearInUse(current)) {
        PrikaziPoruku(QStringLiteral("Baza u teku}oj godini nije prazna! Ne mo`e se uraditi uvoz!"));
        return ImportYearOutcome::NotEmpty;
    }
    if (!QFileInfo(previous).isFile()) {
        PrikaziPoruku(QStringLiteral("Ne postoji baza u godini: ") + QString::number(previousYear) + QStringLiteral("!"));
        return ImportYearOutcome::NoPreviousYear;
    }

    const QString copyFailed = QStringLiteral("Gre{ka kod kopiranja!");
    QString copying;
    try {
        // Made under a temporary name while the current database is untouched, so a failure here
        // leaves nothing to undo there.
        copying = copyDatabase(previous, temporaryFileName(current), ExistingFile::Refuse);
    } catch (const DbError&) {
        return finish(ImportYearOutcome::CopyFailed, copyFailed);
    }
    done(ImportStep::PreviousYearCopied);

    // From here the program has no databases to go on with, so each exit below ends it.
    s.closeDatabases();
    done(ImportStep::DatabasesClosed);

    // While the write lock is held no workstation writes the current
    // database, so nothing of it is lost between its backup and the rename.
    std::unique_ptr<Database> locked;
    const bool currentExists = QFileInfo::exists(current);
    if (currentExists) {
        try {
            locked = Database::open(current);
            locked->beginTransaction();
            // Another workstation may have written since the first look;
            // now that no one else can, look again.
            if (holdsData(*locked)) {
                // The lock goes first, so that other workstations are not held up while the
                // message is shown.
                locked.reset();
                QFile::remove(copying);
                return finish(ImportYearOutcome::WrittenMeanwhile,
                              QStringLiteral("U teku}oj godini su u me|uvremenu uneti podaci na drugom ra~unaru! "
                                             "Preuzimanje je prekinuto."));
            }
            done(ImportStep::CurrentLocked);
            const QString arhiva = findPath(folder + QStringLiteral("/ARHIVA"));
            // A folder that cannot be made ends in the handler below, like a failed lock: without
            // a backup nothing is replaced.
            if (!QFileInfo(arhiva).isDir() && !QDir().mkpath(arhiva))
                throw DbError(DbError::FileAccess, arhiva);
            copyDatabase(current, arhiva + QLatin1Char('/') + backupFileName(Clock::now()), ExistingFile::NewName);
            done(ImportStep::CurrentBackedUp);
        } catch (const DbError& e) {
            locked.reset();
            QFile::remove(copying);
            // Held by another workstation: that alone is said.
            if (reportIfBusy(e)) {
                endProgram();
                return ImportYearOutcome::CurrentKept;
            }
            return finish(ImportYearOutcome::CurrentKept,
                          QStringLiteral("Ve} postoji baza u godini: ") + QString::number(s.gGodina) + QStringLiteral("!"));
        }
    }
    QString error;
    // An empty result means failure. Where no current file was found above, Refuse is passed, so
    // that one created since is not overwritten; a lock, if taken, lasts until the copy is in
    // place.
    if (placeFile(copying, current, currentExists ? ExistingFile::Replace : ExistingFile::Refuse, &error).isEmpty()) {
        locked.reset();
        QFile::remove(copying);
        return finish(ImportYearOutcome::CopyFailed, copyFailed);
    }
    done(ImportStep::CopyInPlace);
    locked.reset();
    return finish(ImportYearOutcome::Copied,
                  QStringLiteral("Baza je kopirana. Program }e biti uga{en, pokrenite ga ponovo!"));
}
