/*
 * Gathers one employee's monthly calculations from the salary and the compensation table into rows
 * of list cells, and adds those rows up. Both tables pass through the same reader, which filters
 * on a key made of year and month; that key travels in a hidden cell and then serves the sort. The
 * enum Kolona indexes cells, column descriptions and totals alike, so its order binds them
 * together. The totals are worked out from the cells and not from the database.
 */
#include "returns/izvzaposleni.h"
#include "calc/exact.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace IzvZaposleni {

namespace {

// Columns 3 to 11 and 13 of a row, in column order.
const std::pair<Kolona, const char*> kIznosi[] = {
    {kBruto, "BRUTO"},
    {kPorez, "porez_na_zaradu"},
    {kPioRadnik, "Doprinosi_PIO"},
    {kPioPosl, "Doprinosi_PIO_F"},
    {kZdrRadnik, "Doprinosi_zo"},
    {kZdrPosl, "Doprinosi_zo_F"},
    {kNezRadnik, "doprinosi_nezaposlenost"},
    {kNezPosl, "doprinosi_nezaposlenost_f"},
    {kNeto, "NETO"},
    {kNeoporezivo, "Oslobodjenje"},
};

// To the para as the certificate prints it and the totals add it (halves away from zero).
ListCell iznos(const Recordset& rs, const char* polje)
{
    // A null amount gives an empty cell, which keeps it distinct from a stored zero.
    const Field f = rs.field(QString::fromLatin1(polje));
    return f.isNull() ? ListCell() : ListCell(f.money().roundedAwayFromZero(2));
}

double sati(const Recordset& rs, const char* polje)
{
    return rs.field(QString::fromLatin1(polje)).number();
}

// Appends the matching rows of one table to `out`, behind those already there. `plata` tells the
// two layouts apart: with it the hours are summed from several fields, without it they stand in
// one. `tabela` is joined into the SQL text as it is, so pass a fixed table name; the employee's
// id is bound.
void dodaj(Database& db, const QString& tabela, bool plata, qint64 idRadnik, double od, double do_,
           std::vector<TextListRow>& out)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + tabela
                                        + QStringLiteral(" WHERE id_radnik = ? ORDER BY rowid"),
                                    {idRadnik});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 godina = rs.field(QStringLiteral("GODINA")).integer();
        const qint64 mesec = rs.field(QStringLiteral("MEsec")).integer();
        // March 2024 becomes 202403. Year and month in one number let a period cross the new year:
        // 202311 to 202402 takes in 202312 and 202401.
        const qint64 kljuc = godina * 100 + mesec;
        if (double(kljuc) < od || double(kljuc) > do_)
            continue;
        TextListRow row;
        row.cells.resize(kBrojKolona);
        row.cells[kMesec] = QString::number(mesec);
        row.cells[kGodina] = QString::number(godina);
        if (plata) {
            // Paid-leave and on-duty hours are empty in calculations posted without them.
            row.cells[kSati] = plainNumber(sati(rs, "broj_sati") + sati(rs, "produzeni_rad_s")
                                           + sati(rs, "bolovnje65_s") + sati(rs, "bolovanje100_s")
                                           + sati(rs, "godisnji_s") + sati(rs, "placeno_odsustvo_s")
                                           + sati(rs, "dezurstvo_s"));
        } else {
            row.cells[kSati] = rs.field(QStringLiteral("broj_sati")).text();
        }
        for (const auto& [kolona, polje] : kIznosi)
            row.cells[kolona] = iznos(rs, polje);
        // Hidden in the list, but redovi sorts on it.
        row.cells[kSort] = QString::number(kljuc);
        out.push_back(std::move(row));
    }
}

}  // namespace

std::vector<TextListColumn> kolone()
{
    auto k = [](const char* naslov, int sirina, bool desno, bool skrivena = false) {
        TextListColumn c;
        c.header = QString::fromLatin1(naslov);
        c.width = sirina;
        c.right = desno;
        c.hidden = skrivena;
        return c;
    };
    // Must follow the order of the enum Kolona, by which the cells are filled. The last two are
    // hidden: the sort key, and the non-taxable amount that SaberiListu still adds up.
    return {k("Mesec", 900, false),          k("Godina", 1000, false),        k("Ef. sati", 1100, false),
            k("Bruto", 1200, true),          k("Porez", 1200, true),          k("Dop.PIO radnik", 1200, true),
            k("Dop.PIO posl.", 1200, true),  k("Dop.Zdr radnik", 1200, true), k("Dop.Zdr posl.", 1200, true),
            k("Dop.Nez.radnik", 1200, true), k("Dop.Nez.posl.", 1200, true), k("NETO", 1200, true),
            k("sort", 1, true, true),        k("Neoporezivo", 1, true, true)};
}

const QStringList& meseci()
{
    // The uneven spacing matters: imeMeseca drops the first four characters and trims the rest, so
    // number and dash must lie within those four.
    static const QStringList kMeseci = {
        QStringLiteral("1 - Januar"),   QStringLiteral("2 -  Februar"), QStringLiteral("3 - Mart"),
        QStringLiteral("4 - April"),    QStringLiteral("5 - Maj"),      QStringLiteral("6 - Jun"),
        QStringLiteral("7 - Jul"),      QStringLiteral("8 - Avgust"),   QStringLiteral("9 - Septembar"),
        QStringLiteral("10 - Oktobar"), QStringLiteral("11- Novembar"), QStringLiteral("12 - Decembar")};
    return kMeseci;
}

double vrednostBiraca(const QString& text)
{
    try {
        // Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
        // 4.
        return std::nearbyint(readNumber(text));
    } catch (const std::overflow_error&) {
        return 0;
    }
}

std::vector<TextListRow> redovi(Database& db, qint64 idRadnik, double od, double do_)
{
    std::vector<TextListRow> out;
    // The order of these two calls decides ties: the sort below is stable, so within one month a
    // salary row stays ahead of a compensation row.
    dodaj(db, QStringLiteral("obracuni"), true, idRadnik, od, do_, out);
    dodaj(db, QStringLiteral("bolovanja_obracuni"), false, idRadnik, od, do_, out);
    // The keys all have six digits, so their text order is the order of the months.
    std::stable_sort(out.begin(), out.end(), [](const TextListRow& a, const TextListRow& b) {
        return a.cells[kSort].text() < b.cells[kSort].text();
    });
    return out;
}

Zbirovi SaberiListu(const std::vector<TextListRow>& rows)
{
    static constexpr Kolona kZbirovi[] = {kBruto,     kPorez,     kPioRadnik, kPioPosl, kZdrRadnik,
                                          kZdrPosl,   kNezRadnik, kNezPosl,   kNeto,    kNeoporezivo};
    Zbirovi z;
    for (const TextListRow& row : rows) {
        // Hours are added as they stand in the cell; the amounts below are taken to the para
        // first.
        z.ukSati += row.cells[kSati].amount();
        for (Kolona k : kZbirovi)
            z.zbir[k] += row.cells[k].amount().roundedAwayFromZero(2);
    }
    if (rows.empty())
        return z;
    // The averages are exact quotients of the sums, rounded once.
    const Money n = Money(int(rows.size()));
    // Set past the early return, which also keeps the averages from dividing by a row count of
    // zero.
    z.imaRedova = true;
    // Multiplying by 1 makes mulDiv a plain division with one rounding, here to whole units:
    // 100,000.00 over 3 rows gives 33,333.
    z.prosecnaB = z.zbir[kBruto].mulDiv(Money(1), n, 0);
    z.prosecnaN = z.zbir[kNeto].mulDiv(Money(1), n, 0);
    // Zero hours leave poSatu empty, as there is nothing to divide by. With hours, 120,000.00 over
    // 176 gives 681.82.
    if (z.ukSati > Money())
        z.poSatu = z.zbir[kNeto].mulDiv(Money(1), z.ukSati, 2);
    return z;
}

}  // namespace IzvZaposleni
