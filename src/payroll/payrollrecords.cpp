/*
 * Prints the monthly payroll record on landscape A4 in two layouts. Each starts from a ShownList
 * made of the run list, opens a print job, draws letterhead and title, then walks the rows with a
 * running y in millimetres, breaking pages as it goes, and ends with totals and signatures. The
 * first layout prints the list's own columns and can add the owner; the second also reads the
 * stored calculation rows through LookUp for amounts the list does not carry. Drawing goes to the
 * current printer, so font size, boldness and line width are shared state that each step must
 * leave as the next expects.
 */
#include "payroll/payrollprint.h"
#include "payroll/payrollrecords.h"
#include "payroll/printplace.h"
#include "payroll/runlistview.h"
#include "payroll/shownlist.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "db/radnici.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <iterator>

using namespace printplace;

namespace {

// The captions are spelled in YUSCII, where ^, ~, [ and ` take the places of Serbian letters, so
// these characters are not typing errors.
const QString kTitle = QStringLiteral("MESE^NA EVIDENCIJA O ZARADI I NAKNADI ZARADA: ");
const QString kUnderline = QStringLiteral("____________________________");

// Sets the font for the whole record as well as drawing the letterhead, so it has to run before
// any other text. Logo and company data are each left out when there are none.
void landscapeLetterhead(const PayrollPrintContext& ctx)
{
    Printer& p = printer();
    p.setFontName(QStringLiteral("yuoptimar"));
    p.setFontBold(false);
    size(10);
    if (!ctx.logo.isNull())
        p.paintPicture(ctx.logo, 10, 12, 60, 15);
    if (ctx.podaci) {
        // Centred on 210, as wide as the table's right end leaves on either side.
        const double room = 140;
        const CompanyData& d = *ctx.podaci;
        centreIn(trimBlanks(d.naziv), 210, 7, room);
        size(8);
        centreIn(trimBlanks(d.adresa) + QLatin1Char(' ') + trimBlanks(d.grad), 210, 12, room);
        centreIn(QStringLiteral("mati~ni br: ") + trimBlanks(d.maticni) + QStringLiteral(", registracioni br: ")
                     + trimBlanks(d.registracioni),
                 210, 16, room);
        centreIn(QStringLiteral("PIB: ") + trimBlanks(d.pib) + QStringLiteral(", PDV: ") + trimBlanks(d.pdv), 210, 20,
                 room);
    }
}

// The title block: month, year, part and unit of the rows shown.
void titleBlock(const ShownList& list, const QString& unitCaption)
{
    // Centred on 144 over the whole table.
    const double room = 275;
    size(16);
    centreIn(kTitle + list.mesec + QStringLiteral(" - ") + list.godina, 144, 28, room);
    size(12);
    centreIn(list.isplata, 144, 36, room);
    centreIn(QStringLiteral("Radna jedinica: ") + unitCaption, 144, 41, room);
}

// Adds several columns of one row, starting from zero. The column numbers are those of the run
// list, as in list.cell and list.amount.
Money sumOf(const ShownList& l, std::size_t r, std::initializer_list<int> columns)
{
    Money s;
    for (int c : columns)
        s += l.amount(r, c);
    return s;
}

}  // namespace

// Draws on the page in progress and neither opens nor finishes the job; StampajEvidenciju does
// both around the call. The totals come ready-made from the caller, and only the owner's amounts
// are added to them here.
void printRecord1(const ShownList& list, const RecordTotals& totals, const RecordFooter& footer,
                  const PayrollPrintContext& ctx)
{
    Printer& p = printer();
    landscapeLetterhead(ctx);
    titleBlock(list, footer.unitCaption);

    // The positions of the vertical lines. The lambda verticals below repeats the same twelve
    // numbers, so a column that moves has to move in both places.
    const ColumnRules cols{5, 15, 45, 80, 105, 125, 151, 170, 200, 225, 250, 280};
    auto centred = [&cols](const PrintValue& s, double x, double y) { cols.text(s, x, y, TextAnchor::Centre); };
    auto ending = [&cols](const PrintValue& s, double x, double y) { cols.text(s, x, y, TextAnchor::Right); };
    size(9);
    p.setDrawWidth(7);
    hline(5, 280, 46);
    // Where the vertical lines begin on the current page: 46 under the title block, 10 after a
    // page break.
    double top = 46;
    p.setDrawWidth(3);
    centred(QStringLiteral("Red.br"), 10, 47);
    centred(QStringLiteral("ID"), 10, 51);
    centred(QStringLiteral("Prezime"), 30, 47);
    centred(QStringLiteral("i ime"), 30, 51);
    centred(QStringLiteral("Radno mesto"), 62.5, 47);
    // Two heads share the line of this column: the school left, the coefficient right.
    leftIn(QStringLiteral("Str.sprema"), 47, 51, 19);
    rightIn(QStringLiteral("Koef."), 78, 51, 11);
    ending(QStringLiteral("Osn.sati"), 103, 47);
    ending(QStringLiteral("Osnovna zarada"), 103, 51);
    ending(QStringLiteral("God.sta`a"), 123, 47);
    ending(QStringLiteral("Minuli rad"), 123, 51);
    ending(QStringLiteral("Efekt.sati"), 150, 47);
    bold(true);
    ending(QStringLiteral("NETO"), 150, 51);
    bold(false);
    ending(QStringLiteral("Porez"), 168, 47);
    ending(QStringLiteral("Uk.obustave"), 168, 51);
    ending(QStringLiteral("Doprinosi radnik"), 195, 47);
    ending(QStringLiteral("Doprinosi RO"), 195, 51);
    ending(QStringLiteral("Uk.obaveza"), 220, 47);
    bold(true);
    ending(QStringLiteral("BRUTO"), 220, 51);
    ending(QStringLiteral("ZA ISPLATU"), 245, 49);
    bold(false);
    centred(QStringLiteral("Potpis"), 260, 51);
    hline(5, 280, 55);
    size(7);
    double y = 55;

    // Draws the column lines of one page in one go. It runs only when a page is full or the rows
    // have ended, because rows differ in height and the bottom is not known earlier.
    auto verticals = [&](double bottom) {
        for (double x : {5, 15, 45, 80, 105, 125, 151, 170, 200, 225, 250, 280})
            vline(top, bottom, x);
    };
    auto amountAt = [&cols](const Money& value, double x, double y) { cols.amount(value, x, y); };
    // A bold amount a few points larger, then back.
    auto boldAmount = [&](const Money& value, double x, double y, double larger) {
        bold(true);
        p.setFontSize(p.fontSize() + larger);
        cols.amount(value, x, y);
        p.setFontSize(p.fontSize() - larger);
        bold(false);
    };

    // The employees' current coefficients, read once for the record.
    QHash<qint64, QString> koeficijenti;
    // Without a payroll database the map stays empty, and the lookup in the row then adds nothing
    // to the school and coefficient line.
    if (ctx.plate) {
        const auto radnici = Radnici::poBroju(*ctx.plate, {QStringLiteral("KOEFICIJENT"), QStringLiteral("funkcijski_dodatak"),
                                                           QStringLiteral("otezani_uslovi")});
        // The three values follow the order of the field list above. Stored texts 2.5, 0.3 and 0
        // give "(2.5+0.3+0)", printed right after the coefficient in column 46.
        for (auto r = radnici.cbegin(); r != radnici.cend(); ++r)
            koeficijenti.insert(r.key(), QLatin1Char('(') + r.value()[0].text() + QLatin1Char('+') + r.value()[1].text()
                                             + QLatin1Char('+') + r.value()[2].text() + QLatin1Char(')'));
    }
    // The list column taken off the net besides the deductions. The second layout heads the same
    // choice "Sol.porez" for 50 and "Akontacija" for 73.
    const int reduction = ctx.gNacinObracuna ? 50 : 73;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        if (y > 195) {
            // The lines of the full page are drawn before newPage and before top changes; in
            // another order they would land on the new page or start at the wrong height.
            verticals(y - 1);
            p.newPage();
            y = 10;
            top = 10;
            hline(5, 280, 10);
        }
        bold(true);
        centred(PrintValue(int(i + 1)), 10, y);
        bold(false);
        centred(trimBlanks(list.cell(i, 0)), 10, y + 3);
        centred(list.cell(i, 37), 30, y);
        centred(list.cell(i, 38), 30, y + 3);
        // A job too long for its line goes on more; the row grows by them.
        const double grown = cols.textDown(list.cell(i, 2), 62.5, y, TextAnchor::Centre);
        // The school and the coefficients share the line of their column.
        leftIn(list.cell(i, 45), 46, y + 3 + grown, 11);
        // The employee number in column 0 is the key of the coefficient map; an unknown number
        // yields an empty text.
        rightIn(list.cell(i, 46) + koeficijenti.value(qint64(list.code(i, 0))), 78, y + 3 + grown, 20);
        ending(trimBlanks(list.cell(i, 6)), 100, y);
        amountAt(list.amount(i, 7), 100, y + 3);
        ending(trimBlanks(list.cell(i, 44)), 123, y);
        amountAt(list.amount(i, 16), 123, y + 3);
        ending(trimBlanks(list.cell(i, 43)), 150, y);
        boldAmount(list.amount(i, 32), 150, y + 3, 1);
        amountAt(list.amount(i, 28), 168, y);
        amountAt(list.amount(i, 47), 168, y + 3);
        amountAt(sumOf(list, i, {29, 30, 31}), 195, y);
        // The employer's contributions. The next sum uses the same six columns plus the gross in
        // 27, so a contribution added to one must be added to the other.
        amountAt(sumOf(list, i, {33, 34, 35, 36, 53, 54}), 195, y + 3);
        amountAt(sumOf(list, i, {27, 33, 34, 35, 36, 53, 54}), 220, y);
        boldAmount(list.amount(i, 27), 220, y + 3, 1);
        // The row's amount to pay, so the column adds up to its total.
        boldAmount(list.amount(i, 32) - list.amount(i, 47) - list.amount(i, reduction), 245,
                   y + 2, 3);
        // A row takes 7 mm plus what the job text has grown, so a job that needs 3 mm more makes
        // the row 10 mm high. The closing rule lies 1 mm above the next row.
        y += 7 + grown;
        hline(5, 280, y - 1);
    }

    // The owner is printed when the caller asks for it and the list has one. The same flag decides
    // below whether the owner's amounts enter the totals, which keeps the totals in line with the
    // printed rows.
    const bool owner = footer.withOwner && list.hasOwner();
    if (owner) {
        bold(true);
        // The numbering goes on from the employees: after 12 rows the owner is number 13.
        centred(PrintValue(int(list.rows.size() + 1)), 10, y);
        bold(false);
        centred(trimBlanks(list.ownerCell(0)), 10, y + 3);
        centred(list.ownerCell(10), 30, y);
        centred(list.ownerCell(11), 30, y + 3);
        const double grown = cols.textDown(list.ownerCell(2), 62.5, y, TextAnchor::Centre);
        boldAmount(list.ownerAmount(9), 150, y + 3, 1);
        amountAt(list.ownerAmount(5), 168, y);
        amountAt(list.ownerAmount(6) + list.ownerAmount(7) + list.ownerAmount(8), 195, y);
        boldAmount(list.ownerAmount(3), 220, y + 3, 1);
        // The owner's net is also the amount to pay; no deduction or advance is taken off it.
        boldAmount(list.ownerAmount(9), 245, y + 2, 3);
        y += 7 + grown;
        hline(5, 280, y - 1);
    }
    verticals(y - 1);

    // The total and signature lines need room on one page: from y = 180 the signature rule falls
    // at 180 + 1 + 5 + 8 = 194. Beyond that the block moves to a new page.
    if (y > 180) {
        p.newPage();
        y = 25;
    }
    y += 1;
    bold(true);
    size(10);
    left(QStringLiteral("UKUPNO"), 50, y);
    // Zero when no owner row was printed. The net is added to both the net total and the total to
    // pay, as in the owner's row.
    const Money ownerNet = owner ? list.ownerAmount(9) : Money();
    const Money ownerGross = owner ? list.ownerAmount(3) : Money();
    // Under the columns they total, as wide as those.
    amountAt(totals.zaIsplatu + ownerNet, 245, y);
    amountAt(totals.bruto + ownerGross, 220, y);
    amountAt(totals.neto + ownerNet, 150, y);
    bold(false);
    size(7);

    y += 5;
    centre(QStringLiteral("Obra~unao:"), 50, y);
    centre(kUnderline, 50, y + 8);
    centre(QStringLiteral("[ef ra~unovodstva:"), 150, y);
    centre(kUnderline, 150, y + 8);
    // With the stamp the caption moves left to make room for the picture, and no signature rule is
    // drawn, even when the picture is null.
    if (footer.stamp) {
        left(QStringLiteral("Direktor:"), 215, y);
        if (!footer.picture.isNull())
            p.paintPicture(footer.picture, 225, y - 1, 62, 28);
    } else {
        centre(QStringLiteral("Direktor:"), 250, y);
        centre(kUnderline, 250, y + 8);
    }
}

// The values are matched by position: to pay, gross, net. A changed field order in RecordTotals
// would swap totals without a compile error.
RecordTotals RecordTotals::of(const RunListTotals& t)
{
    return {t.txtZaIsplatu, t.txtBruto, t.txtNeto};
}

// The job is opened first because printRecord1 draws on the current printer. Its title names the
// work unit only when the unit code is not 0. The footer values are also given by position: unit
// caption, owner wanted, stamp wanted, picture.
void StampajEvidenciju(const RunListView& view, const PayrollPrintContext& ctx)
{
    const ShownList list = ShownList::of(view.runList());
    PrintJob job(QStringLiteral("Evidencija zarada ") + list.monthTitle()
                 + (list.unit() != 0 ? QStringLiteral(" RJ ") + list.rj : QString()), kA4Landscape);
    printRecord1(list, RecordTotals::of(list.totals), {list.rj, true, view.chkPiPChecked(), view.pPiPPicture()}, ctx);
    job.finish();
}

namespace {

// The amounts of one employee that the second layout takes from the calculation tables instead of
// the list.
struct LookedUp {
    Money dezurstvo, produzeni, pripravnost, naknade, ocena;
};

using S = SalaryColumn;

// The columns read, in the order of the select list: the employee, the three
// amounts shown apart, the compensations summed, the grade.
constexpr SalaryColumn kLookedUp[] = {
    S::ID_RADNIK, S::dezurstvo_i, S::pripravnost_i, S::produzeni_rad_i, S::bolovnje65_i, S::bolovanje100_i,
    S::godisnji_i, S::placeno_odsustvo_i, S::fiksna_plata, S::stimulacije, S::stimulacije_uredba, S::topli_obrok,
    S::regres, S::odvojeni, S::ocena_radnog_ucinka};
// Index of bolovnje65_i in kLookedUp. Compensations run from here up to, but not including, the
// grade, which must stay last: indexes 4 to 13 are summed and 14 is the grade. A new compensation
// belongs between them.
constexpr int kFirstCompensation = 4;
constexpr int kGrade = int(std::size(kLookedUp)) - 1;

// Adds one calculation row to v, multiplied by sign: with -1 an on-call amount of 1,200 goes in as
// -1,200. Fields 1 to 3 follow kLookedUp, not the order of the LookedUp members. The grade is left
// to the caller because it is not an amount to add or subtract.
void addRow(const Recordset& r, LookedUp& v, int sign)
{
    const Money s(sign);
    v.dezurstvo += s * r.field(1).money();
    v.pripravnost += s * r.field(2).money();
    v.produzeni += s * r.field(3).money();
    Money naknade;
    for (int i = kFirstCompensation; i < kGrade; ++i)
        naknade += r.field(i).money();
    v.naknade += s * naknade;
}

using MonthRows = QHash<qint64, LookedUp>;

// The looked-up values of every employee of the month in one read per table.
MonthRows monthRows(Database& db, const CalcTable& table, int mesec, int godina, int sign)
{
    MonthRows rows;
    QStringList columns;
    for (const SalaryColumn c : kLookedUp)
        columns << table.column(c);
    // Both table and column names come from the CalcTable, so one query serves the final and the
    // advance table. Year is bound before month, matching the order of the conditions. Ordering by
    // rowid settles which row is first when an employee has several.
    Recordset r = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY rowid")
                                       .arg(columns.join(QStringLiteral(", ")), table.name(),
                                            table.column(S::GODINA), table.column(S::MEsec)),
                                   {godina, mesec});
    for (; !r.eof(); r.moveNext()) {
        const qint64 id = r.field(0).integer();
        if (rows.contains(id))
            continue;  // the first row of an employee counts
        LookedUp v;
        addRow(r, v, sign);
        v.ocena = r.field(kGrade).money();
        rows.insert(id, v);
    }
    return rows;
}

// Holds the month's calculation rows for the payment part shown. Part 0 reads the final table
// alone, part 1 the advance table alone, and part 2 the final table with the advance kept in less,
// already negated. Without a database, or for another part, both maps stay empty and the amounts
// come out as zero.
struct LookUp {
    MonthRows main, less;

    LookUp(Database* db, int part, int mesec, int godina)
    {
        if (!db)
            return;
        if (part == 0 || part == 2)
            main = monthRows(*db, obracuniTable(), mesec, godina, 1);
        if (part == 1)
            main = monthRows(*db, akontacijaObracuniTable(), mesec, godina, 1);
        if (part == 2)
            less = monthRows(*db, akontacijaObracuniTable(), mesec, godina, -1);
    }

    // Adding is enough to take the advance off, since less holds negative amounts: 5,000 in the
    // final table and 2,000 in the advance give 5,000 + (-2,000) = 3,000. The grade stays the one
    // from main.
    LookedUp of(qint64 id) const
    {
        LookedUp v = main.value(id);
        const auto advance = less.constFind(id);
        if (advance != less.constEnd()) {
            v.dezurstvo += advance->dezurstvo;
            v.pripravnost += advance->pripravnost;
            v.produzeni += advance->produzeni;
            v.naknade += advance->naknade;
        }
        return v;
    }
};

}  // namespace

// Unlike the first layout, this one keeps every row 7 mm high, prints no owner, and adds up part
// of its totals itself while it walks the rows.
void StampajEvidenciju2(const RunListView& view, const PayrollPrintContext& ctx)
{
    const ShownList list = ShownList::of(view.runList());
    PrintJob job(QStringLiteral("Evidencija zarada 2 ") + list.monthTitle()
                 + (list.unit() != 0 ? QStringLiteral(" RJ ") + list.rj : QString()), kA4Landscape);
    Printer& p = job.printer();
    landscapeLetterhead(ctx);
    titleBlock(list, list.rj);

    size(9);
    p.setDrawWidth(7);
    hline(5, 280, 46);
    double top = 46;
    p.setDrawWidth(3);
    // Each entry is the position, the upper and lower head text and the alignment: 0 left, 1
    // centre, 2 right. An empty text is skipped.
    const struct { double x; const char* upper; const char* lower; int align; } heads[] = {
        {10, "Red.br", "ID", 1},         {30, "Prezime", "i ime", 1},   {62.5, "Radno mesto", "", 1},
        {47, "", "Str.sp", 0},           {62, "", "Koef.", 2},          {78, "", "Ocena", 2},
        {103, "Osn.sati", "Osnovna zarada", 2}, {123, "God.sta`a", "Minuli rad", 2},
        {143, "De`urstvo", "Prod.rad", 2}, {162, "Pripravnost", "Naknade", 2},
        {181, "Rad.u~inak", "(bruto)", 2}};
    const ColumnRules cols{5, 15, 45, 80, 105, 125, 144, 163, 182, 202, 222, 242, 262, 282};
    auto ending = [&cols](const PrintValue& s, double x, double y) { cols.text(s, x, y, TextAnchor::Right); };
    // Positions 47 and 62 are compared exactly with those in the table above, so moving one of
    // these heads means changing it here too.
    auto head = [&cols](const QString& text, double x, double y, int align) {
        if (text.isEmpty())
            return;
        // The school, the coefficient and the grade share the column of the job.
        if (x == 47)
            leftIn(text, x, y, 7.5);
        else if (x == 62)
            rightIn(text, x, y, 7);
        else
            cols.text(text, x, y, align == 0 ? TextAnchor::Left : align == 1 ? TextAnchor::Centre : TextAnchor::Right);
    };
    for (const auto& h : heads) {
        head(QString::fromUtf8(h.upper), h.x, 47, h.align);
        head(QString::fromUtf8(h.lower), h.x, 51, h.align);
    }
    ending(QStringLiteral("Efekt.sati"), 201, 47);
    bold(true);
    ending(QStringLiteral("NETO"), 201, 51);
    bold(false);
    // This heading must agree with the column chosen as reduction further down: 50 under
    // "Sol.porez", 73 under "Akontacija".
    ending(ctx.gNacinObracuna ? QStringLiteral("Sol.porez") : QStringLiteral("Akontacija"), 221, 47);
    ending(QStringLiteral("Obustave"), 221, 51);
    ending(QStringLiteral("Porez"), 241, 47);
    bold(true);
    ending(QStringLiteral("ZA ISPLATU"), 241, 51);
    bold(false);
    ending(QStringLiteral("Dop.radnik"), 261, 47);
    ending(QStringLiteral("Dop.RO"), 261, 51);
    ending(QStringLiteral("Uk.obaveza"), 281, 47);
    bold(true);
    ending(QStringLiteral("BRUTO"), 281, 51);
    bold(false);
    hline(5, 282, 55);
    size(7);
    double y = 55;

    // Repeats the fourteen positions given to cols; both lists have to change together.
    auto verticals = [&](double bottom) {
        for (double x : {5, 15, 45, 80, 105, 125, 144, 163, 182, 202, 222, 242, 262, 282})
            vline(top, bottom, x);
    };
    auto amountAt = [&cols](const Money& value, double x, double y) { cols.amount(value, x, y); };
    auto boldAt8 = [&](const Money& value, double x, double yy) {
        bold(true);
        size(8);
        cols.amount(value, x, yy);
        size(7);
        bold(false);
    };

    const int part = list.part();
    const int mesec = list.monthNumber();
    const int godina = list.yearNumber();
    const int reduction = ctx.gNacinObracuna ? 50 : 73;
    // Reads the month's rows before the loop, so each employee costs a map lookup and not a query.
    const LookUp lookUp(ctx.plate, part, mesec, godina);
    // Summed over the printed rows for the left block of totals; the net, gross, tax and
    // contribution totals come from list.totals instead.
    Money tOsnovna, tMinuli, tDezurstvo, tProduzeni, tPripravnost, tNaknade, tUcinak, tUredba;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        if (y > 195) {
            verticals(y - 1);
            p.newPage();
            y = 10;
            top = 10;
            hline(5, 280, 10);
        }
        const LookedUp v = lookUp.of(qint64(list.code(i, 0)));
        bold(true);
        cols.text(PrintValue(int(i + 1)), 10, y, TextAnchor::Centre);
        bold(false);
        cols.text(trimBlanks(list.cell(i, 0)), 10, y + 3, TextAnchor::Centre);
        cols.text(list.cell(i, 37), 30, y, TextAnchor::Centre);
        cols.text(list.cell(i, 38), 30, y + 3, TextAnchor::Centre);
        size(6);
        // Cut to 22 characters and set one point smaller, because a row here cannot grow for a
        // long job title.
        cols.text(list.cell(i, 2).left(22), 62.5, y, TextAnchor::Centre);
        size(7);
        // The school, the coefficient and the grade share the column of the job.
        leftIn(list.cell(i, 45), 46, y + 3, 6);
        amountIn(list.amount(i, 46), 62, y + 3, 9.5);
        amountAt(v.ocena, 78, y + 3);
        ending(trimBlanks(list.cell(i, 6)), 100, y);
        amountAt(list.amount(i, 7), 100, y + 3);
        ending(trimBlanks(list.cell(i, 44)), 123, y);
        amountAt(list.amount(i, 16), 123, y + 3);
        amountAt(v.dezurstvo, 143, y);
        amountAt(v.produzeni, 143, y + 3);
        amountAt(v.pripravnost, 162, y);
        amountAt(v.naknade, 162, y + 3);
        amountAt(list.amount(i, 49), 181, y);
        const Money neto = list.amount(i, 32);
        // The performance amount grossed up by the employee's own ratio of gross to net: 7,000
        // with gross 100,000 and net 70,000 gives 10,000. A zero net would divide by zero, so the
        // figure is then left out.
        if (neto != Money())
            amountAt(list.amount(i, 49).mulDiv(list.amount(i, 27), neto), 181, y + 3);
        ending(trimBlanks(list.cell(i, 43)), 201, y);
        boldAt8(neto, 201, y + 3);
        const Money umanjenje = list.amount(i, reduction);
        amountAt(umanjenje, 221, y);
        amountAt(list.amount(i, 47), 221, y + 3);
        amountAt(list.amount(i, 28), 241, y);
        // Same reckoning as in the first layout: net less the reduction less the deductions.
        boldAt8(neto - umanjenje - list.amount(i, 47), 241, y + 3);
        amountAt(sumOf(list, i, {29, 30, 31}), 261, y);
        amountAt(sumOf(list, i, {33, 34, 35, 36, 53, 54}), 261, y + 3);
        amountAt(sumOf(list, i, {27, 33, 34, 35, 36, 53, 54}), 281, y);
        // Headed BRUTO, so the gross itself and not the gross less deductions.
        boldAt8(list.amount(i, 27), 281, y + 3);
        y += 7;
        hline(5, 280, y - 1);
        tOsnovna += list.amount(i, 7);
        tMinuli += list.amount(i, 16);
        tDezurstvo += v.dezurstvo;
        tProduzeni += v.produzeni;
        tPripravnost += v.pripravnost;
        tNaknade += v.naknade;
        tUcinak += list.amount(i, 49);
        // Column 58 has no place in the row and appears only as a total below.
        tUredba += list.amount(i, 58);
    }
    verticals(y - 1);

    // The summary reaches 40 mm below its first line, so from y = 160 its last line falls at 201.
    // A longer table sends the whole block to a new page.
    if (y > 160) {
        p.newPage();
        y = 25;
    }
    y += 1;
    const double yU = y;
    bold(true);
    size(10);
    left(QStringLiteral("UKUPNO"), 50, yU);
    bold(false);
    size(8);

    const RunListTotals& t = list.totals;
    // Gross over net for the whole list, used for the figures in brackets. Gross 100,000 and net
    // 80,000 give 1.25, so a total of 4,000 shows (5,000.00). With a zero net the factor stays
    // zero and the brackets show zero.
    Money faktor;
    if (t.txtNeto != Money())
        faktor = t.txtBruto / t.txtNeto;
    const struct { const char* label; Money value; } column[] = {
        {"Osnovna zarada:", tOsnovna}, {"Minuli rad:", tMinuli},   {"De`urstvo:", tDezurstvo},
        {"Produ`eni rad:", tProduzeni}, {"Pripravnost:", tPripravnost}, {"Naknade:", tNaknade},
        {"Radni u~inak:", tUcinak},   {"Stimulacije po uredbi:", tUredba}};
    // Each caption and its total on one line, the amount at most 30 mm wide
    // and the caption in what it leaves; the grossed-up figure right of it.
    auto line = [](const QString& label, const Money& value, double lx, double ax, double ly) {
        StampajNatpisIIznos(label, mm(lx), value, mm(ax), mm(ly), 30);
    };
    double yy = yU;
    for (const auto& c : column) {
        line(QString::fromUtf8(c.label), c.value, 100, 150, yy);
        rightIn(QLatin1Char('(') + formatNumber(c.value * faktor, QStringLiteral("#,##0.00")) + QLatin1Char(')'), 180,
                yy, 29);
        yy += 4;
    }
    // Returns to size 8, the size of the summary lines around it.
    auto boldLine = [&](const QString& label, const Money& value, double lx, double ax, double ly) {
        bold(true);
        size(10);
        line(label, value, lx, ax, ly);
        size(8);
        bold(false);
    };
    boldLine(QStringLiteral("NETO"), t.txtNeto, 100, 150, yU + 32);
    line(ctx.gNacinObracuna ? QStringLiteral("Solidarni porez:") : QStringLiteral("Akontacije:"),
         t.txtSolidarni, 100, 150, yU + 36);
    boldLine(QStringLiteral("ZA ISPLATU"), t.txtZaIsplatu, 100, 150, yU + 40);

    // The employer's six contributions. They are shown on their own and again with the gross as
    // the whole obligation: 16,000 and a gross of 100,000 make 116,000.
    const Money doprinosiRO = t.txtPIOF + t.txtZDRF + t.txtNEZF + t.txtROF + t.txtRof2 + t.txtRoF3;
    line(QStringLiteral("Doprinosi radnik:"), t.txtPIO + t.txtZDR + t.txtNEZ, 220, 270, yU);
    line(QStringLiteral("Porez na zarade:"), t.txtPZ, 220, 270, yU + 4);
    line(QStringLiteral("BRUTO:"), t.txtBruto, 220, 270, yU + 8);
    line(QStringLiteral("Doprinosi RO:"), doprinosiRO, 220, 270, yU + 12);
    boldLine(QStringLiteral("UK.OBAVEZA:"), doprinosiRO + t.txtBruto, 220, 270, yU + 24);

    // With the picture option ticked the signature rule is replaced by the picture, and a null
    // picture leaves just the caption.
    if (view.chkPiPChecked()) {
        left(QStringLiteral("Obra~unao:"), 35, yU + 11);
        const QImage pip = view.pPiPPicture();
        if (!pip.isNull())
            p.paintPicture(pip, 25, yU + 15, 62, 28);
    } else {
        centre(QStringLiteral("Obra~unao:"), 35, yU + 16);
        centre(kUnderline, 35, yU + 24);
    }
    job.finish();
}
