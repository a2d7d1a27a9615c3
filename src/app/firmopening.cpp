#include "app/firmopening.h"
#include "app/dialogservice.h"
#include "app/frmBaze.h"
#include "app/frmGlavni.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <cmath>
#include <limits>

namespace {
// A failure of the check with its own description (the engine's failures
// come as DbError).
struct CheckFailure {
    QString description;
};

// The wait cursor while the upgrade runs; gone before any message shows.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active_) {
            QGuiApplication::restoreOverrideCursor();
            active_ = false;
        }
    }

private:
    bool active_ = true;
};

// Taken through a connection of its own while the upgrade holds the write
// lock, so it is the database as the upgrade found it.
void backUp(const QString& database, const QString& firmFolder)
{
    const QString arhiva = findPath(firmFolder + QStringLiteral("/ARHIVA"));
    if (!QFileInfo(arhiva).isDir() && !QDir().mkpath(arhiva))
        throw CheckFailure{QStringLiteral("Greska kod pravljenja foldera %1").arg(arhiva)};
    // A backup made in the same second as another keeps both.
    copyDatabase(database, arhiva + QLatin1Char('/') + backupFileName(Clock::now()), ExistingFile::NewName);
}

MainWindowOpener& mainWindowOpener()
{
    static MainWindowOpener opener;
    return opener;
}
}

QString backupFileName(const QDateTime& moment)
{
    const QDate date = moment.date();
    return QStringLiteral("bpl") + date.toString(QStringLiteral("ddMMyy")) + QString::number(date.dayOfYear())
           + moment.time().toString(QStringLiteral("HHmmss")) + QStringLiteral(".mdb");
}

bool readSchemaVersion(Database& db, int* version)
{
    try {
        if (!db.hasTable(QStringLiteral("aaverzija")))
            return false;
        const Recordset rs = db.openRecordset(QStringLiteral("aaverzija"));
        if (rs.eof())
            return false;
        const QVariant value = rs.field(QStringLiteral("Verzija")).value();
        qint64 whole = 0;
        switch (value.typeId()) {
        case QMetaType::LongLong:
            whole = value.toLongLong();
            break;
        case QMetaType::Double: {
            const double x = value.toDouble();
            if (!std::isfinite(x) || std::fabs(x) > double(std::numeric_limits<int>::max()) + 1)
                return false;
            whole = qint64(std::rint(x));
            break;
        }
        case QMetaType::QString: {
            bool ok = false;
            whole = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                return false;
            break;
        }
        default:
            return false;  // empty, or not a number
        }
        if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
            return false;
        *version = int(whole);
        return true;
    } catch (const DbError& e) {
        // A database another workstation holds is no database without a version.
        if (e.code() == DbError::Locked)
            throw;
        return false;
    }
}

FirmDatabaseCheck checkFirmDatabase(const QString& templatePath, const QString& firmFolder)
{
    FirmDatabaseCheck result;
    result.step = 2;
    const QString plate = findPath(firmFolder + QStringLiteral("/plate.mdb"));
    QString failure;
    if (!QFileInfo(firmFolder).isDir()) {
        // Nothing to offer: the firm was not kept in this year.
        result.outcome = FirmDatabaseCheck::NoFirmFolder;
        messages().message(QStringLiteral("Greska broj:2 Firma nema podatke za izabranu godinu (ne postoji folder ")
                               + firmFolder + QStringLiteral(")!"),
                           MessageIcon::Error);
        return result;
    }
    removeStaleTemporaryFiles(firmFolder);
    removeStaleTemporaryFiles(findPath(firmFolder + QStringLiteral("/ARHIVA")));
    try {
        if (!QFileInfo::exists(plate)) {
            const qint16 odgovor = PrikaziPoruku(
                QStringLiteral("Ne postoji fajl plate.mdb za izabranu firmu. Da li `elite da kopirate prazne podatke?"),
                0, 1);
            if (odgovor != 1) {
                result.outcome = FirmDatabaseCheck::CopyDeclined;
                return result;
            }
            try {
                copyDatabase(templatePath, plate, ExistingFile::Refuse);
            } catch (const DbError& e) {
                // Another workstation may have put it there meanwhile.
                if (e.code() != DbError::DatabaseExists)
                    throw;
            }
        }

        int templateVersion = 0;
        int firmVersion = 0;
        {
            const auto sablon = Database::open(templatePath, true);
            const auto firma = Database::open(plate);
            if (!readSchemaVersion(*sablon, &templateVersion))
                throw CheckFailure{QStringLiteral("Neispravna verzija u bazi %1").arg(templatePath)};
            result.step = 3;
            if (readSchemaVersion(*firma, &firmVersion)) {
                result.step = 4;
            } else {
                firmVersion = 0;
                result.step = 5;
            }
            if (firmVersion >= templateVersion) {
                result.outcome = FirmDatabaseCheck::UpToDate;
                return result;
            }
        }

        messages().message(QStringLiteral("Potrebno je uraditi update baze! Orginalna baza ce biti arhivirana u "
                                          "folderu ARHIVA, na putanji orginalne baze!"),
                           MessageIcon::Warning);
        WaitCursor cursor;
        {
            frmBaze baze;
            baze.lblB1 = templatePath;
            baze.lblB2 = plate;
            // Holds the firm's write lock: another workstation upgrading the
            // same firm waits here and then finds the new version.
            baze.OtvoriBaze();
            int versionNow = 0;
            if (readSchemaVersion(baze.firma(), &versionNow) && versionNow >= templateVersion) {
                result.outcome = FirmDatabaseCheck::UpToDate;
                return result;
            }
            // Nothing is altered without a copy of the database as it was.
            backUp(plate, firmFolder);
            baze.UporediTabele();
            baze.SrediTabele();
            baze.UporediQuery();
            baze.SrediQuery();
            baze.Zavrsi();
        }
        cursor.restore();
        messages().message(QStringLiteral("Zavrsen je update baze!"), MessageIcon::Information);
        result.step = 100;
        result.outcome = FirmDatabaseCheck::Upgraded;
        return result;
    } catch (const DbError& e) {
        if (reportIfBusy(e)) {
            result.outcome = result.step >= 4 ? FirmDatabaseCheck::UpgradeFailed : FirmDatabaseCheck::OpenFailed;
            return result;
        }
        failure = e.text();
    } catch (const CheckFailure& e) {
        failure = e.description;
    }
    // The upgrade's transaction is gone by now: the firm database is as it was.
    result.outcome = result.step >= 4 ? FirmDatabaseCheck::UpgradeFailed : FirmDatabaseCheck::OpenFailed;
    // The step tells how far the check came; the engine's own text follows as detail.
    reportError(QStringLiteral("Greska broj:") + QString::number(result.step), failure);
    return result;
}

void setMainWindowOpener(MainWindowOpener opener)
{
    mainWindowOpener() = std::move(opener);
}

bool openMainWindow(const QString& natpis)
{
    if (mainWindowOpener())
        return mainWindowOpener()(natpis);
    auto* glavni = new frmGlavni;
    if (!glavni->load()) {
        // It has reported that it cannot open the payroll database.
        delete glavni;
        return false;
    }
    glavni->showMaximized();
    glavni->setNatpis(natpis);
    return true;
}
