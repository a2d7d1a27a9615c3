/*
 * Computes a month's gross salary sums, places them on account lines and prints the result.
 * UcitajKonta must fill both lists first, since the sums are written to their rows by position and
 * an empty list shows nothing. izracunaj then adds up the calculation tables through
 * saberiObracune, converts the net-based lines to gross with preracunajUBruto and derives the
 * extract with izvod; IzracunajRekapitulaciju writes both arrays into the lists.
 * StampajRekapitulacijuKonta prints the lists as they stand and calculates nothing again.
 */
#include "ledger/ledgerrecap.h"
#include "common/printjob.h"
#include "db/bookeddeductions.h"
#include "ledger/ledgerlines.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include <cmath>
#include <stdexcept>

namespace Ledger {

std::vector<TextListColumn> listRColumns()
{
    // The order follows RColumn. The last column has width 1 and is hidden, but it must hold the
    // side code, because debit() reads it each time amounts are placed.
    return {column("Red.br", 1200, false), column("Konto", 2500, false), column("Opis", 5000, false),
            column("Dug", 2500, true),     column("Pot", 2500, true),    column("Strana", 1, false)};
}

namespace {

bool debit(const TextListModel& list, int row)
{
    return list.code(row, rStrana) == 0;
}

// The calculation fields of each line, summed per row.
const char* const kFields[] = {
    "osnovna_bruto", "godisnji_i",      "placeno_odsustvo_i", "fiksna_plata",    "stimulacije",
    "dezurstvo_i",   "produzeni_rad_i", "pripravnost_i",      "rad_na_praznik_i", "rad_nedeljom_i",
    "nocni_rad_i",   "minuli_rad",      "odvojeni",           "bolovnje65_i",    "bolovanje100_i",
    "NETO",          "porez_na_zaradu", "Doprinosi_PIO",      "Doprinosi_zo",    "doprinosi_nezaposlenost",
    "Doprinosi_PIO_F", "Doprinosi_zo_F", "doprinosi_nezaposlenost_f", "BRUTO"};
// The line (0-based) each field adds to.
const int kLineOf[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1};

// a * b / c rounded to whole units, halves to even, exactly.
Money scaled(Money a, Money b, Money c)
{
    __int128 num = __int128(a.units()) * b.units();
    __int128 den = __int128(c.units()) * Money::kScale;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    // Division truncates toward zero, so a negative result is moved down to the floor to make the
    // remainder positive; the rounding test then works for both signs. For -2.5, q goes from -2 to
    // -3 with half left over, and as -3 is odd it ends at -2.
    if (r < 0) {
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    const __int128 units = q * Money::kScale;
    // Tested in 128 bits, because after narrowing to 64 bits the overflow could no longer be seen.
    if (units > INT64_MAX || units < INT64_MIN)
        throw std::overflow_error("amount out of range");
    return Money::fromUnits(std::int64_t(units));
}

}  // namespace

void UcitajKonta(Database& plate, int tabela, TextListModel& listR)
{
    std::vector<TextListRow> rows;
    // The order decides which sum a line gets, so rowid settles equal values of Broj in a
    // repeatable way.
    for (Recordset rs = plate.openRecordset(
             QStringLiteral("SELECT Broj, konto, Opis, Strana FROM konta WHERE tabela = ? ORDER BY Broj, rowid"),
             {tabela});
         !rs.eof(); rs.moveNext()) {
        TextListRow row;
        const bool dug = rs[3].number() == 0;
        const ListCell nothing(QStringLiteral(" "));
        row.cells = {rs[0].text(), rs[1].text(), rs[2].text(), dug ? ListCell(Money()) : nothing,
                     dug ? nothing : ListCell(Money()), rs[3].text()};
        rows.push_back(std::move(row));
    }
    // The rows are set only after the whole query has been read, so a database error leaves the
    // old list in place.
    listR.setRows(std::move(rows));
}

RecapSums saberiObracune(Database& plate, bool akontacija, int mesec, int godina)
{
    QString sql = QStringLiteral("SELECT ");
    for (const char* field : kFields)
        sql += QString::fromLatin1(field) + QStringLiteral(", ");
    sql.chop(2);
    sql += QStringLiteral(" FROM %1 WHERE MEsec = ? AND GODINA = ?")
               .arg(akontacija ? QStringLiteral("akontacija_obracuni") : QStringLiteral("obracuni"));
    RecapSums s;
    plate.forEachRecord(sql, {mesec, godina}, [&s](const std::vector<FieldView>& f) {
        // Stops one short of the end to leave out BRUTO. The fields arrive in the order of kFields
        // because the SELECT was built from it.
        for (std::size_t i = 0; i + 1 < std::size(kFields); ++i)
            s.line[std::size_t(kLineOf[i])] += f[i].money();
        s.bruto += f.back().money();
    });
    for (int i = 15; i < 18; ++i)
        s.line[std::size_t(i)] = s.line[std::size_t(i - 3)];
    return s;
}

void preracunajUBruto(RecapSums& s)
{
    if (s.line[7] == Money())
        return;
    Money rest = s.bruto;
    for (std::size_t i = 1; i <= 6; ++i) {
        s.line[i] = scaled(s.line[i], s.bruto, s.line[7]);
        rest -= s.line[i];
    }
    s.line[0] = rest;
}

std::array<Money, 10> izvod(const RecapSums& s, Money d)
{
    std::array<Money, 10> e{};
    e[1] = s.line[7] - d;
    e[2] = d;
    for (std::size_t i = 3; i < 10; ++i)
        e[i] = s.line[i + 5];
    return e;
}

Recap izracunaj(Database& plate, int mesec, int godina, int deo)
{
    // The second part needs the deductions of the whole month, because it also subtracts the
    // advance; the first part reads only its own.
    const BookedDeductions booked = readBookedDeductions(plate, mesec, godina, deo == 2 ? 0 : 1);
    Money da, df;
    for (const BookedDeduction& line : booked.lines)
        (line.prviDeo ? da : df) += line.iznos;

    Recap r;
    RecapSums a = saberiObracune(plate, true, mesec, godina);
    preracunajUBruto(a);
    r.rekapitulacija = a.line;
    r.izvod = izvod(a, da);
    if (deo != 2)
        return r;
    for (Money& m : r.rekapitulacija)
        m = -m;
    // Place 2 keeps its sign so that the deductions add up. With an advance of net 400 and
    // deductions 50, and a final of net 1000 and deductions 100, place 1 becomes 900 - 350 = 550
    // and place 2 becomes 150.
    for (std::size_t i = 0; i < r.izvod.size(); ++i)
        if (i != 2)
            r.izvod[i] = -r.izvod[i];
    RecapSums f = saberiObracune(plate, false, mesec, godina);
    // The finals are converted with their own gross and net before the advances are taken off,
    // since the ratio can differ between the two tables.
    preracunajUBruto(f);
    const std::array<Money, 10> g = izvod(f, df);
    for (std::size_t i = 0; i < 18; ++i)
        r.rekapitulacija[i] += f.line[i];
    for (std::size_t i = 0; i < 10; ++i)
        r.izvod[i] += g[i];
    return r;
}

namespace {

// A cell as the list shows it, in the stored form the printer takes.
QString printed(const TextListModel& list, int row, int column)
{
    const ListCell& cell = list.rows()[std::size_t(row)].cells[std::size_t(column)];
    return cell.isAmount() ? shownAmount(cell.amount()) : cell.text();
}

template <std::size_t N>
void show(const std::array<Money, N>& values, TextListModel& list)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        // Rows beyond the sums get 0, and sums beyond the rows are not shown. Both side cells are
        // rewritten, so nothing of an earlier computation remains.
        const Money value = std::size_t(row) < N ? values[std::size_t(row)] : Money();
        const bool dug = debit(list, row);
        list.setCell(row, dug ? rDug : rPot, value);
        list.setCell(row, dug ? rPot : rDug, QStringLiteral(" "));
    }
}

}  // namespace

void IzracunajRekapitulaciju(Database& plate, int mesec, int godina, int deo, TextListModel& rekapitulacija,
                             TextListModel& izvodList)
{
    // Everything is computed before either list changes, so an exception leaves both as they were.
    const Recap r = izracunaj(plate, mesec, godina, deo);
    show(r.rekapitulacija, rekapitulacija);
    show(r.izvod, izvodList);
}

void StampajRekapitulacijuKonta(const TextListModel& rekapitulacija, const TextListModel& izvodList,
                                const QString& lblMesec, const QString& lblGodina, const QString& lblDeo,
                                const std::optional<CompanyData>& podaci, const QImage& logo)
{
    auto number = [](const QString& label) { return plainNumber(readNumber(label)); };
    const QString mesec = number(lblMesec), godina = number(lblGodina), deo = number(lblDeo);
    PrintJob job(QStringLiteral("Rekapitulacija bruto zarada ") + mesec + QLatin1Char('-') + godina, kA4Portrait);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(10);
    if (!logo.isNull())
        printer.paintPicture(logo, 10, 12, 77.21, 21);

    // The company block of its own: address and town joined by a blank, no rules.
    if (podaci)
        StampajPodatkeFirme(*podaci, Money(160));

    printer.setFontSize(16);
    StampajCentrirano(QStringLiteral("REKAPITULACIJA BRUTO ZARADA"), Money(105), Money(37));
    printer.setFontSize(12);
    StampajCentrirano(QStringLiteral("Mesec: ") + mesec + QStringLiteral(" Godina: ") + godina
                          + QStringLiteral(" Isplata: ") + deo,
                      Money(105), Money(45));
    printer.setFontSize(9);
    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 180, 55);
    StampajTekst(QStringLiteral("Konto"), Money(5), Money(57));
    StampajTekst(QStringLiteral("Opis"), Money(40), Money(57));
    StampajDesno(QStringLiteral("Dug"), Money(150), Money(57));
    StampajDesno(QStringLiteral("Pot"), Money(180), Money(57));
    CrtajHorizontalu(5, 180, 63);
    printer.setDrawWidth(3);

    double y = 63;
    // A line past the foot of the page goes to the top of the next.
    auto advance = [&](double by) {
        y += by;
        if (y > 280) {
            printer.newPage();
            y = 20;
        }
    };
    auto lines = [&](const TextListModel& list) {
        for (int row = 0; row < list.rowCount(); ++row) {
            advance(5);
            // The account up to the description, which leaves the debit its 24 mm.
            const Money at = Money::fromDouble(y);
            StampajUSirinu(list.cell(row, rKonto), Money(5), at, 34);
            StampajUSirinu(list.cell(row, rOpis), Money(40), at, 85);
            // The amounts are right-aligned, so the debit spans 126 to 150 and the credit 151 to
            // 180. With the description ending at 125, widening one column would make it run into
            // its neighbour.
            StampajUSirinu(printed(list, row, rDug), Money(150), at, 24, TextAnchor::Right);
            StampajUSirinu(printed(list, row, rPot), Money(180), at, 29, TextAnchor::Right);
            CrtajHorizontalu(5, 180, y + 4);
        }
    };
    lines(rekapitulacija);
    advance(13);
    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 180, y);
    printer.setDrawWidth(3);
    // Moving back 3 makes up for the 5 that lines() adds before its first row, so the extract
    // starts 2 below the thick rule.
    y -= 3;
    lines(izvodList);
    job.finish();
}

}  // namespace Ledger
