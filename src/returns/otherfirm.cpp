/*
 * Finds another firm's folder under the working year and opens its databases read-only.
 * openOtherFirm() checks the operator's access before it touches any path, and turns a
 * std::exception from an opening into the Failed outcome with its text.
 */
#include "returns/otherfirm.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "platform/paths.h"

QString otherFirmFolder(qint32 firma)
{
    const ProgramState& s = programState();
    QString root = s.gPutanja;
    // An empty root gets no slash, so the path stays relative: year 2024 and firm 3 give G2024/f3.
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return findPath(root + QLatin1Char('G') + QString::number(s.gGodina) + QStringLiteral("/f")
                    + QString::number(firma));
}

OtherFirmDatabases openOtherFirm(qint32 firma, bool companyToo)
{
    OtherFirmDatabases result;
    const qint16 pristup = programState().gPristup;
    if (pristup != 0 && pristup != firma) {
        result.outcome = OtherFirmDatabases::Refused;
        return result;
    }
    const QString folder = otherFirmFolder(firma);
    try {
        result.plate = Database::open(findPath(folder + QStringLiteral("/plate.mdb")), true);
        if (companyToo)
            result.preduzece = Database::open(findPath(folder + QStringLiteral("/tardralen.mdb")), true);
        result.outcome = OtherFirmDatabases::Opened;
    } catch (const std::exception& e) {
        // plate may already be open when the second opening throws.
        result.plate.reset();
        result.preduzece.reset();
        result.outcome = OtherFirmDatabases::Failed;
        result.detail = QString::fromUtf8(e.what());
    }
    return result;
}
