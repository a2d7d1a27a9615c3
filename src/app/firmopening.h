#pragma once
// Opening a firm: before the main window opens the firm's payroll database,
// the database must exist (the template may be copied in) and its schema
// must not be older than the template's; an older one is backed up into the
// firm's ARHIVA folder and upgraded. Messages go through messages().
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <functional>

struct FirmDatabaseCheck {
    enum Outcome {
        UpToDate,       // the version is the template's or newer
        Upgraded,       // backed up and upgraded
        CopyDeclined,   // no plate.mdb and the operator did not want the template's
        NoFirmFolder,   // the firm has no folder for the working year; reported
        OpenFailed,     // a database could not be opened or read; reported
        UpgradeFailed,  // the backup or the upgrade failed; reported, nothing changed
    };
    Outcome outcome = UpToDate;
    // How far the check came: 2 opening, 3 reading the firm's version, 4 the
    // upgrade (5 when the firm's version was unreadable), 100 upgraded.
    int step = 2;

    // The main window may open on the database; after a failed upgrade, a
    // database that cannot be opened, or a year in which the firm has no
    // folder, the firm window stays, so the operator can pick again or leave.
    bool mainWindowMayOpen() const
    {
        return outcome != UpgradeFailed && outcome != OpenFailed && outcome != NoFirmFolder;
    }
};

// The backup's file name: "bpl", day, month, two-digit year, day of the year
// without leading zeros, hours, minutes, seconds, ".mdb".
QString backupFileName(const QDateTime& moment);

// The version in the first record of `aaverzija`; false when there is no
// such table or record or the value is not a whole number of 32 bits.
class Database;
bool readSchemaVersion(Database& db, int* version);

// The check for the firm folder `firmFolder` against the template database at
// `templatePath`. Failures are reported as "Greska broj:" with the step and
// the description.
FirmDatabaseCheck checkFirmDatabase(const QString& templatePath, const QString& firmFolder);

// Opens the main window for the chosen firm with the title line `natpis`
// (stored form); false when it could not open the firm's databases (it has
// said so itself). Replaceable so that tests open no main window. An
// exception it lets through is reported by the firm window, which then stays open.
using MainWindowOpener = std::function<bool(const QString& natpis)>;
void setMainWindowOpener(MainWindowOpener opener);  // empty: the real main window
bool openMainWindow(const QString& natpis);
