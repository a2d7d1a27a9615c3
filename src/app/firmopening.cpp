#include "app/firmopening.h"
#include "app/dialogservice.h"
#include "app/frmBaze.h"
#include "app/frmGlavni.h"
#include "platform/clock.h"
#include "platform/database.h"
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

// Copies through a temporary file beside the target, so a failed copy never
// leaves a half file under the final name; a file of that name is replaced.
void copyReplacing(const QString& from, const QString& to)
{
    const QString temporary = to + QStringLiteral(".tmp");
    QFile::remove(temporary);
    QFile source(from);
    if (!source.copy(temporary)) {
        const QString reason = source.errorString();
        QFile::remove(temporary);
        throw CheckFailure{QStringLiteral("Greska kod kopiranja %1 u %2: %3").arg(from, to, reason)};
    }
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(temporary);
        throw CheckFailure{QStringLiteral("Greska kod zamene fajla %1").arg(to)};
    }
    QFile target(temporary);
    if (!target.rename(to)) {
        const QString reason = target.errorString();
        QFile::remove(temporary);
        throw CheckFailure{QStringLiteral("Greska kod kopiranja %1 u %2: %3").arg(from, to, reason)};
    }
}

void backUp(const QString& firmFolder, const QString& database)
{
    const QString arhiva = findPath(firmFolder + QStringLiteral("/ARHIVA"));
    if (!QFileInfo(arhiva).isDir() && !QDir().mkpath(arhiva))
        throw CheckFailure{QStringLiteral("Greska kod pravljenja foldera %1").arg(arhiva)};
    copyReplacing(database, arhiva + QLatin1Char('/') + backupFileName(Clock::now()));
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
    } catch (const DbError&) {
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
    try {
        if (!QFileInfo::exists(plate)) {
            const qint16 odgovor = PrikaziPoruku(
                QStringLiteral("Ne postoji fajl plate.mdb za izabranu firmu. Da li `elite da kopirate prazne podatke?"),
                0, 1);
            if (odgovor != 1) {
                result.outcome = FirmDatabaseCheck::CopyDeclined;
                return result;
            }
            copyReplacing(templatePath, plate);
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
        // Nothing is altered without a copy of the database as it was.
        backUp(firmFolder, plate);
        {
            frmBaze baze;
            baze.lblB1 = templatePath;
            baze.lblB2 = plate;
            baze.OtvoriBaze();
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
        failure = e.text();
    } catch (const CheckFailure& e) {
        failure = e.description;
    }
    // The upgrade's transaction is gone by now: the firm database is as it was.
    result.outcome = result.step >= 4 ? FirmDatabaseCheck::UpgradeFailed : FirmDatabaseCheck::OpenFailed;
    messages().message(QStringLiteral("Greska broj:") + QString::number(result.step) + failure, MessageIcon::Error);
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
