#include "calc/grossaverage.h"
#include "calc/hourlyaverage.h"
#include "platform/database.h"
#include "platform/numbers.h"

using enum GrossField;

namespace {

double num(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).number();
}

}  // namespace

void izracunajProsekBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    Money sati;
    Money iznos;
    if (ctx.baza) {
        forEachOfPrevious12Months(*ctx.baza, sheet.idRadnik(), sheet.mesec(), sheet.godina(),
                                  [&](const Recordset& o, const Recordset& b) {
            if (!o.eof()) {
                sati += Money::fromDoubleOrZero(num(o, "broj_sati") + num(o, "produzeni_rad_s") + num(o, "bolovnje65_s")
                                                + num(o, "bolovanje100_s") + num(o, "godisnji_s")
                                                + num(o, "placeno_odsustvo_s") + num(o, "dezurstvo_s"));
                // Sick leave paid at 65 % counts at its full value.
                iznos += Money::fromDoubleOrZero(num(o, "BRUTO") + num(o, "bolovnje65_i") * 35 / 65);
            }
            if (!b.eof()) {
                sati += Money::fromDoubleOrZero(num(b, "broj_sati"));
                iznos += Money::fromDoubleOrZero(num(b, "BRUTO"));
            }
        });
    }

    if (sati != Money() && iznos != Money()) {
        sheet.setTwoDecimals(lblProsek, iznos.toDouble() / sati.toDouble());
        return;
    }
    const double radniSati = sheet.number(txtRadni_Sati);
    if (radniSati == 0)
        return;
    double value = (1 + sheet.number(lblMinuli) * sheet.number(txtGRD) / 100)
                   * sheet.number(txtKOeficijent) * sheet.number(txtCena_rada);
    if (ctx.postavke.nacinObracuna != 0)
        value = value / radniSati;
    sheet.setTwoDecimals(lblProsek, value);
}
