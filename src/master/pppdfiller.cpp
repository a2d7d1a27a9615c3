#include "master/pppdfiller.h"
#include "platform/database.h"

std::optional<PPPPDIsplatilac> readPPPPDIsplatilac(Database& preduzece)
{
    Recordset rs = preduzece.openRecordset(QStringLiteral("podaci"));
    if (rs.eof())
        return std::nullopt;
    auto text = [&rs](const char* name) {
        const QString field = QString::fromLatin1(name);
        return rs.hasField(field) ? rs.field(field).text() : QString();
    };
    return PPPPDIsplatilac{text("PIB"), text("maticni"), text("Naziv"), text("telefon"), text("ADRESA")};
}
