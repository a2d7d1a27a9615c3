#include "calc/hourlyaverage.h"
#include "calc/netsheet.h"
#include "platform/database.h"
#include "platform/numbers.h"

using enum NetField;

void previousMonth(int mesec, int godina, int* prevMesec, int* prevGodina)
{
    if (mesec == 1) {
        *prevMesec = 12;
        *prevGodina = godina - 1;
    } else {
        *prevMesec = mesec - 1;
        *prevGodina = godina;
    }
}

namespace {

double num(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).number();
}

Money money(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).money();
}

}  // namespace

void izracunajProsek(NetSheet& sheet, const NetContext& ctx)
{
    Money hours;
    Money amount;
    if (ctx.baza) {
        forEachOfPrevious12Months(*ctx.baza, sheet.idRadnik(), sheet.mesec(), sheet.godina(),
                                  [&](const Recordset& o, const Recordset& b) {
            if (!o.eof()) {
                // Sick leave at 65 % is added and taken away again: it earns no hours.
                const double bol65 = num(o, "bolovnje65_s");
                hours = Money::fromDouble(hours.toDouble() + num(o, "broj_sati") + num(o, "produzeni_rad_s") + bol65
                                          + num(o, "bolovanje100_s") + num(o, "godisnji_s")
                                          + num(o, "placeno_odsustvo_s") + num(o, "dezurstvo_s") - bol65);
                amount += money(o, "NETO") - money(o, "bolovnje65_i");
            }
            if (!b.eof()) {
                hours += money(b, "broj_sati");
                amount += money(b, "NETO");
            }
        });
    }

    double average = 0;
    if (hours != Money() && amount != Money()) {
        average = sheet.konacni() ? amount.toDouble() / hours.toDouble()
                                  : amount.toDouble() / (2 * hours.toDouble());
    } else {
        const double sati = sheet.number(txtRadni_Sati);
        if (sati == 0)
            return;
        average = (sheet.number(txtFD) + sheet.number(txtKOeficijent)
                   + sheet.number(txtOU))
                  * sheet.number(txtCena_rada)
                  * (sheet.number(lblMinuli) * sheet.number(txtGRD) / 100 + 1);
        if (ctx.postavke.nacinObracuna != 0)
            average = average / sati;
    }
    sheet.setPlain(txtProsek, roundHalfEven(average, 2));
}

Money izracunajDrugiDeo(Database& db, qint32 idRadnik, int mesec, int godina)
{
    Money d;
    Recordset k = firstRowOfMonth(db, "obracuni", idRadnik, mesec, godina);
    if (!k.eof())
        d = money(k, "NETO");
    Recordset a = firstRowOfMonth(db, "akontacija_obracuni", idRadnik, mesec, godina);
    if (!a.eof())
        d = d - money(a, "NETO");
    return d;
}

Recordset firstRowOfMonth(Database& db, const char* table, qint32 idRadnik, int mesec, int godina)
{
    // `table` is one of the program's own table names, never data.
    return db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE id_radnik = ? AND mesec = ? AND godina = ? "
                                           "ORDER BY rowid LIMIT 1")
                                .arg(QLatin1String(table)),
                            {idRadnik, mesec, godina});
}

void forEachOfPrevious12Months(Database& db, qint32 idRadnik, int mesec, int godina,
                               const std::function<void(const Recordset& obracun, const Recordset& bolovanje)>& visit)
{
    int m = mesec;
    int y = godina;
    for (int i = 0; i < 12; ++i) {
        previousMonth(m, y, &m, &y);
        const Recordset o = firstRowOfMonth(db, "obracuni", idRadnik, m, y);
        const Recordset b = firstRowOfMonth(db, "bolovanja_obracuni", idRadnik, m, y);
        visit(o, b);
    }
}
