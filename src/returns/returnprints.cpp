/*
 * Draws three monthly tax and contribution returns, each from a list of text rows, a set of labels
 * and optional company data. Every public function opens a PrintJob first and only then calls the
 * helpers, because these draw on the current printer and share its font state. A running y carries
 * the layout down the page: each row moves it on, and the table's vertical lines, the notes and
 * the signatures are placed from its last value. The two contribution returns share head, footer
 * and the second-line rule, and refuse a list that is too short before any job is opened.
 */
#include "returns/returnprints.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/returnrows.h"
#include <tuple>

namespace {

// The texts here are in YUSCII, where for example [ is the code of Š and ~ that of č. The font has
// to draw these codes as letters; an ordinary Latin font would show the brackets and tildes
// themselves.
const QString kFont = QStringLiteral("yuoptimar");
// The payer's box: captions from 6, values from 35 to its side at 145; the
// tax office's box from 150 to 200.
constexpr double kCaptionRoom = 28, kValueRoom = 109, kOfficeRoom = 49;

// Whole millimetres convert to Money by themselves; fractions such as 114.5 go through here.
Money mm(double value)
{
    return Money::fromDouble(value);
}

// Takes the two x values first and then the two y values, not two corners. The line helpers in
// turn take the extent first and the fixed coordinate last.
void box(double x1, double x2, double y1, double y2)
{
    CrtajHorizontalu(x1, x2, y1);
    CrtajHorizontalu(x1, x2, y2);
    CrtajVertikalu(y1, y2, x1);
    CrtajVertikalu(y1, y2, x2);
}

// Sets the weight along with the size: a plain size(8) after a bold heading also switches bold
// off. Code that changes only the weight calls setFontBold itself.
void size(double points, bool bold = false)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(points);
    printer.setFontBold(bold);
}

// The form's name with the month and year of the return.
QString documentTitle(const QString& form, const ReturnLabels& labels)
{
    return form + QLatin1Char(' ') + trimBlanks(labels.mesec) + QLatin1Char(' ') + trimBlanks(labels.godina);
}

// Call it right after the PrintJob is built. The font name is set nowhere else in these returns;
// later size() calls leave it alone.
void startDocument()
{
    Printer& printer = currentPrinter();
    printer.setFontName(kFont);
    size(10);
}

// The payer's data and the tax office's box, the same on every return; the
// payer's lines start `top` mm from the top.
void payerAndOffice(const std::optional<CompanyData>& podaci, int top)
{
    // The captions up to their values, the values up to the payer's box's
    // side at 145; the office's lines within its box from 150 to 200.
    size(8);
    // The caption for the payer's name, at `top` itself, is left to the caller, since the forms
    // spell it differently. Captions are 8 point and values 10 point, set 1 mm higher: with `top`
    // 12 the PIB caption is at 22 and its value at 21. The widths keep texts apart: 6 + 28 ends at
    // 34, before the values at 35, and 35 + 109 ends at 144, before the side at 145.
    StampajUSirinu(QStringLiteral("SEDI[TE ISPLATIOCA:"), 6, top + 5, kCaptionRoom);
    StampajUSirinu(QStringLiteral("PIB:"), 6, top + 10, kCaptionRoom);
    StampajUSirinu(QStringLiteral("MATI^NI BROJ:"), 6, top + 15, kCaptionRoom);
    StampajUSirinu(QStringLiteral("[IFRA DELATNOSTI:"), 6, top + 20, kCaptionRoom);
    size(10);
    // Without company data only the values are left out; the captions above are printed either
    // way.
    if (podaci) {
        StampajUSirinu(podaci->naziv, 35, top - 1, kValueRoom);
        StampajUSirinu(podaci->grad, 35, top + 4, kValueRoom);
        StampajUSirinu(podaci->pib, 35, top + 9, kValueRoom);
        StampajUSirinu(podaci->maticni, 35, top + 14, kValueRoom);
        StampajUSirinu(podaci->sifra, 35, top + 19, kValueRoom);
    }
    size(10, true);
    // These heights don't follow `top`, because the office's box runs from 15 to 48 on all three
    // forms. Centred on 175 with 49 of room, a line spans 150.5 to 199.5.
    for (const auto& [y, line] : {std::pair{16, "REPUBLIKA SRBIJA"}, std::pair{21, "MINISTARSTVO FINANSIJA"},
                                  std::pair{29, "-poreska uprava-"}, std::pair{34, "organizaciona jedinica"}})
        StampajUSirinu(QString::fromLatin1(line), 175, y, kOfficeRoom, TextAnchor::Centre);
    size(8);
    StampajTekst(QStringLiteral("Potvrda o prijemu:"), 151, 43);
}

// The declaration and the signature lines; `first` is the y of the first of them.
void signatures(Money first)
{
    // Uses the font the caller has set, which is 8 point and not bold at both call sites. The
    // block reaches down to `first` + 25 and starts no new page, so the caller has to leave that
    // much room.
    StampajTekst(QStringLiteral("dana:_______________________"), 20, first);
    StampajCentrirano(QStringLiteral("Da su iskazani podaci u ovoj poreskoj prijavi ta~ni tvrdi i overava:"), 70,
                      first + 5);
    StampajCentrirano(QStringLiteral("Poresku prijavu u Poreskoj upravi kontrolisali:"), 170, first + 5);
    StampajCentrirano(QStringLiteral("PORESKU PRIJAVU POPUNIO:"), 40, first + 15);
    StampajCentrirano(QStringLiteral("ODGOVORNO LICE ISPLATIOCA:"), 100, first + 15);
    StampajCentrirano(QStringLiteral("1._______________________________"), 170, first + 15);
    StampajCentrirano(QStringLiteral("M.P."), 70, first + 20);
    StampajCentrirano(QStringLiteral("____________________________"), 40, first + 25);
    StampajCentrirano(QStringLiteral("____________________________"), 100, first + 25);
    StampajCentrirano(QStringLiteral("2._______________________________"), 170, first + 25);
}

// The footnote on payment in parts and the signatures below the table of a
// contribution return; Y is the last row's y.
void contributionFooter(Money Y, double noteSize)
{
    // The last row's closing rule is at Y + 3, so the first note starts 1 mm under it. Only the
    // two lines of the footnote follow `noteSize`; the rest is set in 8 point.
    size(noteSize);
    StampajTekst(QStringLiteral("* Ako se zarada/naknada ispla}uje u delovima, unosi se broj isplate zarade koja "
                                "se ispla}uje za mesec;"),
                 5, Y + 4);
    StampajTekst(QStringLiteral("ako je deo zarade koji se ispla}uje i kona~an obra~un za mesec treba podvu}i "
                                "re~i KONA^NA ISPLATA"),
                 5, Y + 7);
    size(8);
    StampajTekst(QStringLiteral("KONA^AN OBRA^UN ZA ISPLATU ZARADE MO@E SE IZVR[ITI SAMO JEDNOM ZA MESEC"), 5,
                 Y + 11);
    signatures(Y + 31);
}

// Column 7 holds the second line of a description; blanks alone count as none. The answer decides
// both whether the line is printed and whether the row grows by 3 mm, so the two can't disagree.
bool hasSecondLine(const ReturnRowsModel& rows, int row)
{
    return !trimBlanks(rows.cell(row, 7)).isEmpty();
}

}  // namespace

// Accepts a list of any length, but prints on a single page without a break. With the 27 rows of
// PPOPJ::rows(), five of them two lines high, y ends at 84 + 27 * 5 + 5 * 4 = 239, so the table
// closes at 243 and the last signature line is at 274.
void StampajPPOPJ(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci)
{
    PrintJob job(documentTitle(QStringLiteral("PP OPJ"), labels), kA4Portrait);
    Printer& printer = job.printer();
    startDocument();

    box(5, 145, 10, 40);
    box(150, 200, 15, 48);
    box(5, 145, 41, 48);

    size(8);
    StampajDesno(QStringLiteral("Obrazac PP OPJ"), 200, 10);
    StampajTekst(QStringLiteral("ISPLATIOC:"), 6, 12);
    payerAndOffice(podaci, 12);
    StampajUSirinu(QStringLiteral("Uplatni ra~un poreza na zarade: ") + trimBlanks(labels.racun), 6, 43, 138);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA"), 105, 50);
    StampajCentrirano(QStringLiteral("O OBRA^UNATOM I PLA]ENOM POREZU NA ZARADE"), 105, 56);
    size(10);
    StampajCentrirano(QStringLiteral("Uplata za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina),
                      105, 62);
    StampajCentrirano(QStringLiteral("Redni broj isplate: ") + trimBlanks(labels.iSplata), 105, 67);
    size(8);
    StampajDesno(QStringLiteral("UPLATA IZVR[ENA ________________ god."), 200, 69);
    StampajDesno(QStringLiteral("unose se celi brojevi bez decimala"), 200, 74);

    const ColumnRules cols{5, 20, 140, 170, 200};
    size(8, true);
    CrtajHorizontalu(5, 200, 78);
    cols.text(QStringLiteral("Redni"), 12.5, 78, TextAnchor::Centre);
    cols.text(QStringLiteral("broj"), 12.5, 82, TextAnchor::Centre);
    cols.text(QStringLiteral("OPIS"), 80, 78, TextAnchor::Centre);
    cols.text(QStringLiteral("Broj zaposlenih"), 155, 78, TextAnchor::Centre);
    cols.text(QStringLiteral("anga`ovanih lica"), 155, 82, TextAnchor::Centre);
    cols.text(QStringLiteral("IZNOS"), 185, 78, TextAnchor::Centre);
    printer.setFontBold(false);
    CrtajHorizontalu(5, 200, 86);

    // y is the text position of the row printed last, and it is advanced before each row. From 84
    // the first row's text lands at 89 and its rule at 93; the next text is at 94, 1 mm below that
    // rule.
    Money y(84);
    for (int row = 0; row < rows.rowCount(); ++row) {
        y += 5;
        if (rows.bold(row))
            printer.setFontBold(true);
        cols.text(rows.cell(row, 0), 6, y.toDouble());
        // A 1 in column 4 marks a description that needs two lines. Such a row always gets exactly
        // one extra step of 4 mm, so the mark has to agree with the length of the text. A blank
        // mark prints the description on one line.
        if (readNumber(rows.cell(row, 4)) != 1) {
            cols.text(rows.cell(row, 1), 21, y.toDouble());
        } else {
            StampajPrelomljeno(rows.cell(row, 1), 21, y, 65, 4, cols.room(21, TextAnchor::Left));
            y += 4;
        }
        printer.setFontBold(false);
        // In a two-line row y has already moved on, so the count and the amount stand level with
        // the second line of the description.
        cols.text(rows.cell(row, 2), 168, y.toDouble(), TextAnchor::Right);
        cols.text(rows.cell(row, 3), 198, y.toDouble(), TextAnchor::Right);
        CrtajHorizontalu(5, 200, y + 4);
    }
    // The table's height depends on the rows, so the vertical lines can be drawn only after the
    // loop.
    for (int x : {5, 20, 140, 170, 200})
        CrtajVertikalu(78, y + 4, x);

    size(8);
    signatures(y + 10);
    job.finish();
}

namespace {

// The head both contribution returns share: the payer's and the tax office's
// boxes and the form's code at the top right, ending at `codeRight`.
void contributionHead(const QString& code, Money codeRight, const std::optional<CompanyData>& podaci)
{
    // The payer's box starts at 15 here and not at 10 as on PP OPJ, hence the `top` of 17 further
    // down.
    box(5, 145, 15, 48);
    box(150, 200, 15, 48);
    size(8);
    StampajDesno(code, codeRight, 10);
    StampajTekst(QStringLiteral("ISPLATILAC:"), 6, 17);
    payerAndOffice(podaci, 17);
}

}  // namespace

bool StampajPPOD(const ReturnRowsModel& rows, const ReturnLabels& labels,
                 const std::optional<CompanyData>& podaci)
{
    constexpr int kFirstPage = 33;
    // Checked before the PrintJob exists, so a refusal leaves no job started. A list of exactly 33
    // rows is accepted; the second page then has an empty grid above the footer.
    if (rows.rowCount() < kFirstPage)
        return false;
    PrintJob job(documentTitle(QStringLiteral("PP OD"), labels), kA4Portrait);
    Printer& printer = job.printer();
    startDocument();

    contributionHead(QStringLiteral("Obrazac PP OD"), 200, podaci);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA O OBRA^UNATIM I PLA]ENIM DOPRINOSIMA"), 105, 55);
    StampajCentrirano(QStringLiteral("ZA OBAVEZNO SOCIJALNO OSIGURANJE NA ZARADE/NAKNADE"), 105, 61);
    size(8);
    StampajCentrirano(QStringLiteral("Uplata za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina),
                      105, 67);
    StampajCentrirano(QStringLiteral("Kona~na isplata / deo*: ") + trimBlanks(labels.iSplata), 105, 71);

    box(5, 75, 75, 105);
    box(77, 170, 75, 105);
    const QString zaokruziti = QStringLiteral("(zaokru`iti samo jedan od ponu|enih rednih brojeva)");
    size(8, true);
    StampajTekst(QStringLiteral("Isplatilac je:"), 6, 78);
    size(6);
    StampajTekst(zaokruziti, 6, 82);
    size(8);
    StampajTekst(QStringLiteral("1. Pravno lice koje se ne finansira iz bud`eta"), 6, 86);
    StampajTekst(QStringLiteral("2. Pravno lice koje se finansira iz bud`eta"), 6, 90);
    StampajTekst(QStringLiteral("3. Strano predstavni{tvo"), 6, 94);
    StampajTekst(QStringLiteral("4. Preduzetnik"), 6, 98);
    StampajTekst(QStringLiteral("5. Fizi~ko lice"), 6, 102);
    size(8, true);
    StampajTekst(QStringLiteral("Obra~un i pla}anje doprinosa vr{i se na isplatu:"), 78, 78);
    size(6);
    StampajTekst(zaokruziti, 78, 82);
    size(8);
    // Within their box, which ends at 170.
    for (const auto& [line, y] : {std::pair{"1. Zarada zaposlenih", 86},
                                  std::pair{"2. Zarada osniva~a i ~lanova preduze}a zaposlenih u svom preduze}u", 90},
                                  std::pair{"3. Razlike zarada imenovanih i postavljenih lica", 94},
                                  std::pair{"4. Naknada za privremene i povremene poslove", 98},
                                  std::pair{"5. Naknada za privremene i povremeneposlove ~lanu zadruge", 102}})
        StampajUSirinu(QString::fromLatin1(line), 78, y, 170 - 0.5 - 78);
    StampajCentrirano(QStringLiteral("Datum isplate:"), 190, 82);
    StampajCentrirano(QStringLiteral("_______________"), 190, 92);

    // The column heading of the grid.
    CrtajHorizontalu(5, 200, 108);
    const ColumnRules cols{5, 15, 100, 106, 122, 138, 154, 170, 200};
    size(8, true);
    StampajCentrirano(QStringLiteral("Redni"), 10, 110);
    StampajCentrirano(QStringLiteral("broj"), 10, 114);
    StampajCentrirano(QStringLiteral("OPIS"), 62, 110);
    cols.text(QStringLiteral("AOP"), 103, 110, TextAnchor::Centre);
    StampajCentrirano(QStringLiteral("UKUPNO"), mm(114.5), 110);
    StampajCentrirano(QStringLiteral("OBRA^UN DOPRINOSA"), 146, 110);
    StampajCentrirano(QStringLiteral("Uplatni ra~un"), 185, 110);
    StampajCentrirano(QStringLiteral("javnih prihoda"), 185, 114);
    // Parts the shared heading over columns 122 to 170 from the three subheadings below it. The
    // verticals at 138 and 154 start at this rule on the first page so that they don't cut through
    // the shared heading.
    CrtajHorizontalu(122, 170, 114);
    size(7);
    for (const auto& [x, y, line] : {std::tuple{130, 115, "na ispla}enu"}, std::tuple{130, 118, "zaradu/nakn."},
                                     std::tuple{146, 115, "na najni`u"}, std::tuple{146, 118, "osnovicu"},
                                     std::tuple{162, 115, "na najvi{u"}, std::tuple{162, 118, "osnovicu"}})
        cols.text(QString::fromLatin1(line), x, y, TextAnchor::Centre);
    CrtajHorizontalu(5, 200, 122);
    const Money columnX[] = {10, 62, 103, mm(114.5), 130, 146, 162, 185};
    // Both pages use the same positions, so the numbers 1 to 8 line up with the columns on each.
    auto columnNumbers = [&columnX](Money y) {
        for (int i = 0; i < 8; ++i)
            StampajCentrirano(QString::number(i + 1), columnX[i], y);
    };
    columnNumbers(123);
    CrtajHorizontalu(5, 200, 127);

    // Prints rows `from` up to but not including `to`. `y` comes in as the text position of an
    // imagined row before the first and is returned as that of the last line printed; the closing
    // rule is 3 mm below it. From 125 a plain row has its text at 129 and its rule at 132; with a
    // second line the texts are at 129 and 132 and the rule at 135. Figures stay level with the
    // first line, because `at` is taken before y grows.
    auto printRows = [&rows, &cols](int from, int to, Money y) {
        for (int row = from; row < to; ++row) {
            y += 4;
            const double at = y.toDouble();
            cols.text(rows.cell(row, 0), 6, at);
            cols.text(rows.cell(row, 1), 16, at);
            const bool second = hasSecondLine(rows, row);
            if (second)
                cols.text(rows.cell(row, 7), 16, at + 3);
            cols.text(rows.cell(row, 2), 103, at, TextAnchor::Centre);
            cols.text(rows.cell(row, 3), 120, at, TextAnchor::Right);
            cols.text(rows.cell(row, 4), 136, at, TextAnchor::Right);
            // Column 9 is hidden in the window's grid, yet it supplies the account column of the
            // form.
            cols.text(rows.cell(row, 9), 171, at);
            if (second)
                y += 3;
            CrtajHorizontalu(5, 200, y + 3);
        }
        return y;
    };

    // With the list from PPOD::rows(), three of these rows have a second line: 125 + 33 * 4 + 3 *
    // 3 = 266, so the table closes at 269 on the 297 mm page.
    Money y = printRows(0, kFirstPage, 125);
    for (int x : {5, 15, 100, 106, 122, 170, 200})
        CrtajVertikalu(108, y + 3, x);
    for (int x : {138, 154})
        CrtajVertikalu(114, y + 3, x);

    printer.newPage();
    CrtajHorizontalu(5, 200, 20);
    columnNumbers(21);
    CrtajHorizontalu(5, 200, 25);
    // Starts 2 mm above the rule at 25, as the first page starts at 125 above the rule at 127, so
    // the spacing is the same. With equal arguments nothing is printed and y stays 23.
    y = printRows(kFirstPage, rows.rowCount(), 23);
    for (int x : {5, 15, 100, 106, 122, 138, 154, 170, 200})
        CrtajVertikalu(20, y + 3, x);

    contributionFooter(y, 7);
    job.finish();
    return true;
}

bool StampajPPODP(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci)
{
    constexpr int kRows = 11;
    // The loop below reads exactly 11 rows without asking for the count again. Further rows in the
    // list are ignored.
    if (rows.rowCount() < kRows)
        return false;
    PrintJob job(documentTitle(QStringLiteral("PP OD-P"), labels), kA4Portrait);
    Printer& printer = job.printer();
    startDocument();

    contributionHead(QStringLiteral("PP OD-P"), 195, podaci);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA"), 105, 50);
    StampajCentrirano(QStringLiteral("O OBRA^UNATIM I PLA]ENIM DOPRINOSIMA ZA OBAVEZNO"), 105, 56);
    StampajCentrirano(QStringLiteral("SOCIJALNO OSIGURANJE NA LI^NU ZARADU PREDUZETNIKA,"), 105, 62);
    StampajCentrirano(QStringLiteral("ODNOSNO POLJOPRIVREDNIKA"), 105, 68);
    size(8);
    StampajCentrirano(QStringLiteral("za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina) + QStringLiteral("(kona~na isplata/deo*)"),
                      105, 74);

    box(5, 75, 82, 102);
    size(8, true);
    StampajTekst(QStringLiteral("Fizi~ko lice je osiguranik:"), 6, 84);
    size(6);
    StampajTekst(QStringLiteral("(zaokru`iti samo jedan od ponu|enih rednih brojeva)"), 6, 88);
    size(8);
    StampajTekst(QStringLiteral("1. Preduzetnik"), 6, 92);
    StampajTekst(QStringLiteral("2. Poljoprivrednik"), 6, 96);
    StampajCentrirano(QStringLiteral("Datum isplate: _________________________"), 150, 86);

    // The table's top. The verticals at 120 and 140 begin 6 mm lower, at the rule under the
    // heading that spans 100 to 160, while the other verticals run the full height.
    constexpr int T = 112;
    CrtajHorizontalu(5, 200, T);
    size(8, true);
    StampajCentrirano(QStringLiteral("Redni"), 10, 114);
    StampajCentrirano(QStringLiteral("broj"), 10, 118);
    StampajCentrirano(QStringLiteral("OPIS"), 62, 114);
    StampajCentrirano(QStringLiteral("Obra~un"), 130, 114);
    const ColumnRules cols{5, 15, 100, 120, 140, 160, 200};
    size(7, true);
    for (const auto& [x, y, line] : {std::tuple{110, 118, "Ukupan iznos"}, std::tuple{130, 118, "Ranije ispla}eni"},
                                     std::tuple{130, 121, "deo li~ne zarade"}, std::tuple{150, 118, "Deo li~ne zarade"},
                                     std::tuple{150, 121, "koji se ispla}uje"}})
        cols.text(QString::fromLatin1(line), x, y, TextAnchor::Centre);
    size(8, true);
    StampajCentrirano(QStringLiteral("Broj uplatnog ra~una"), 180, 114);
    size(8);
    CrtajHorizontalu(5, 200, 125);
    const int columnX[] = {10, 62, 110, 130, 150, 180};
    for (int i = 0; i < 6; ++i)
        StampajCentrirano(QString::number(i + 1), columnX[i], 126);
    CrtajHorizontalu(5, 200, 130);

    // The same stepping as in printRows of PP OD: the first text is at 132, under the rule at 130.
    // With the rows of PPOD::rowsODP(), three of them with a second line, y ends at 128 + 44 + 9 =
    // 181 and the table closes at 184.
    Money y(128);
    for (int row = 0; row < kRows; ++row) {
        y += 4;
        const double at = y.toDouble();
        cols.text(rows.cell(row, 0), 6, at);
        cols.text(rows.cell(row, 1), 16, at);
        const bool second = hasSecondLine(rows, row);
        if (second)
            cols.text(rows.cell(row, 7), 16, at + 3);
        // Column 2 is passed over: this form has no AOP codes and rowsODP() leaves the cell empty.
        cols.text(rows.cell(row, 3), 117, at, TextAnchor::Right);
        cols.text(rows.cell(row, 4), 136, at, TextAnchor::Right);
        cols.text(rows.cell(row, 9), 161, at);
        if (second)
            y += 3;
        CrtajHorizontalu(5, 200, y + 3);
    }
    const Money bottom = y + 3;
    for (int x : {5, 15, 100, 160, 200})
        CrtajVertikalu(T, bottom, x);
    for (int x : {120, 140})
        CrtajVertikalu(T + 6, bottom, x);
    CrtajHorizontalu(100, 160, T + 6);

    contributionFooter(y, 8);
    job.finish();
    return true;
}
