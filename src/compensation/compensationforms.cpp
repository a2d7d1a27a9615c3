/*
 * Draws the printed forms of the compensation lists at fixed millimetre positions on landscape A4.
 * Each form opens a print job, sets the font, draws its heading and table head, and then walks the
 * rows with a running height y, starting a new page when y passes a limit and closing with totals
 * or signatures. Column rules given as x positions tell the text and amount calls how much room
 * they have. The drawing helpers work on one current printer, so font size, boldness and line
 * width carry over from call to call and must be put back after a change.
 */
#include "compensation/compensationprint.h"
#include "compensation/compensationhandoffs.h"
#include "compensation/compensationrun.h"
#include "payroll/printplace.h"
#include "payroll/shownlist.h"
#include "common/printjob.h"
#include "common/textlist.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <algorithm>

using namespace printplace;

namespace {

Money sumOf(const ShownList& shown, std::size_t row, std::initializer_list<int> columns)
{
    // Adds the given amount columns of one row; the forms use it to print several contributions as
    // one figure.
    Money sum;
    for (int c : columns)
        sum += shown.amount(row, c);
    return sum;
}

void formFont(const QString& fontName = QStringLiteral("yuoptimar"))
{
    // The font state belongs to the shared printer, so a form sets name, weight and size itself
    // before it draws.
    Printer& p = printer();
    p.setFontName(fontName);
    p.setFontBold(false);
    size(10);
}

void logo(const PayrollPrintContext& ctx, double w, double h)
{
    if (!ctx.logo.isNull())
        printer().paintPicture(ctx.logo, 10, 12, w, h);
}

void widthRule(int width, double x1, double x2, double y)
{
    // Width 3 is the normal line of these forms. It is put back here, because the hline and vline
    // calls that follow draw with whatever width was set last.
    printer().setDrawWidth(width);
    hline(x1, x2, y);
    printer().setDrawWidth(3);
}

QString kindLine(bool porodiljsko)
{
    return porodiljsko ? QStringLiteral("Radnici koji se nalaze na porodiljskom odsustvu")
                       : QStringLiteral("Radnici koji se nalaze na bolovanju preko 30 dana");
}

}  // namespace

// ---- Form NZ1 ----

void StampajNZ1(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx)
{
    // Missing company data gives empty fields in the payer's frame instead of stopping the form.
    // The account and reference are likewise empty when there is no database to read them from or
    // no record in it.
    const CompanyData firma = ctx.podaci.value_or(CompanyData{});
    Records::Parametri2 p2;
    if (ctx.plate)
        p2 = Records::parametri2(*ctx.plate).value_or(Records::Parametri2{});
    PrintJob job(QStringLiteral("NZ1 ") + kindWord(porodiljsko) + QLatin1Char(' ') + shown.monthTitle(), kA4Landscape);
    formFont();

    hline(5, 120, 11);
    hline(5, 120, 47);
    vline(11, 47, 5);
    vline(11, 47, 120);
    size(8);
    right(QStringLiteral("Obrazac NZ1"), 275, 10);
    size(6);
    right(QStringLiteral("Spisak obra~unatih naknada zarada i isplata naknada"), 275, 14);
    // The captions are in the stored YU-ASCII form, where signs such as [ and ^ stand for letters
    // with marks; they are not misprints.
    const std::pair<const char*, QString> payer[] = {
        {"ISPLATILAC:", firma.naziv},           {"SEDI[TE ISPLATIOCA:", firma.grad},
        {"PIB:", firma.pib},                    {"MATI^NI BROJ:", firma.maticni},
        {"[IFRA DELATNOSTI:", firma.sifra},     {"TEKU]I RA^UN:", p2.racunZaIsplatuPorodiljsko},
        {"POZIV NA ODOB.:", p2.pozivZadPorodiljsko}};
    double y = 12;
    for (const auto& [label, value] : payer) {
        size(8);
        leftIn(QString::fromLatin1(label), 6, y, 43);
        size(10);
        // Inside the payer's frame.
        leftIn(value, 50, y, 69);
        y += 5;
    }

    size(14);
    bold(true);
    centre(QStringLiteral("SPISAK OBRA^UNATIH NAKNADA ZARADA I ISPLATE NAKNADA"), 144, 50);
    bold(false);
    size(12);
    centre(QStringLiteral("za mesec: ") + QString::number(shown.monthNumber()) + QLatin1Char('/')
               + QString::number(shown.yearNumber()),
           144, 56);

    hline(5, 275, 62);
    hline(5, 275, 82);
    for (double x : {5, 15, 115, 135, 175, 195, 215, 235, 255, 275})
        vline(62, 82, x);
    // The column from 135 to 175 has one heading over two halves, so the rule at 155 starts at 71
    // and is left out of the full-height rules above.
    hline(135, 175, 71);
    vline(71, 82, 155);
    size(8);
    centre(QStringLiteral("Redni"), 10, 64);
    centre(QStringLiteral("broj"), 10, 68);
    centre(QStringLiteral("Ime i prezime"), 65, 64);
    size(7);
    struct Caption {
        double x;
        double y;
        const char* text;
    };
    const Caption captions[] = {
        {125, 64, "Ukupan iznos"},     {125, 67, "naknada zarade"},      {125, 70, "koju bi ostvarilo"},
        {125, 73, "lice da radi"},     {125, 76, "~l.12 st.1 Zakona"},   {155, 64, "Umanjen iznos po"},
        {155, 67, "osnovu radnog sta`a"}, {145, 72, "60% od punog"},     {145, 75, "iznosa"},
        {145, 78, "~l.12 st.2 Zakona"}, {165, 72, "30% od punog"},       {165, 75, "iznosa"},
        {165, 78, "~l.12 st.3 Zakona"}, {185, 64, "Iznos naknade"},      {185, 67, "osnovica"},
        {185, 70, "za obra~un"},       {185, 73, "poreza"},              {205, 64, "Obra~unat iznos"},
        {205, 67, "poreza"},           {225, 64, "Iznos za"},            {225, 67, "isplatu"},
        {245, 64, "Doprinosi za"},     {245, 67, "uplatu"},              {245, 70, "(PIO, zdravstveno"},
        {245, 73, "i zapo{ljavanje)"}, {265, 64, "Ukupne"},              {265, 67, "obaveze"},
        {265, 70, "(7+8+9)"}};
    // Below y 71 the reduced amounts' column is split in two.
    const ColumnRules upper{5, 15, 115, 135, 175, 195, 215, 235, 255, 275};
    const ColumnRules cols{5, 15, 115, 135, 155, 175, 195, 215, 235, 255, 275};
    // The caption at x 155 and y 64 is centred in the undivided column from 135 to 175. Measured
    // against the lower rules it would stand right on the one at 155, so the height of a caption
    // decides which set applies.
    for (const Caption& c : captions)
        (c.y < 71 ? upper : cols).text(QString::fromLatin1(c.text), c.x, c.y, TextAnchor::Centre);
    double ruleTop = 82;
    // The middles of the ten columns, each halfway between its two rules: 15 and 115 give 65.
    const double centres[] = {10, 65, 125, 145, 165, 185, 205, 225, 245, 265};
    for (int i = 0; i < 10; ++i)
        centre(QString::number(i + 1), centres[i], 83);
    hline(5, 275, 87);
    // The loop adds 4 before it prints, so the first row stands at 89, just under the rule at 87.
    y = 85;
    size(8);

    // Each amount ends at its column's right rule, so the largest sums print whole.
    const double ends[] = {134.5, 154.5, 174.5, 194.5, 214.5, 234.5, 254.5, 274.5};
    Money totals[8];
    for (std::size_t i = 0; i < shown.rows.size(); ++i) {
        y += 4;
        // The test comes before the row is drawn, so a row is never split between pages. The row
        // that goes past 200 becomes the first of the next page, at 20.
        if (y > 200) {
            printer().newPage();
            y = 20;
            ruleTop = 18;
        }
        const Money bruto = shown.amount(i, 3);
        // The tax base is the gross less column 41 and never below zero: 50,000 less 15,000 gives
        // 35,000, while 10,000 less 15,000 gives 0.
        const Money osnovica = std::max(bruto - shown.amount(i, 41), Money(0));
        const Money porez = shown.amount(i, 28);
        const Money neto = shown.amount(i, 4);
        // Column 32 is passed over because it holds the net amount, not a contribution.
        const Money doprinosi = sumOf(shown, i, {29, 30, 31, 33, 34, 35});
        // These fill the form's columns 3 to 10 in order, so the last one matches its caption
        // 7+8+9: tax 5,000, net 30,000 and contributions 15,000 make 50,000.
        const Money values[8] = {bruto, Money(0), Money(0), osnovica, porez, neto, doprinosi, porez + neto + doprinosi};
        centre(QString::number(i + 1), 10, y);
        cols.text(shown.cell(i, 1), 20, y);
        for (int k = 0; k < 8; ++k) {
            cols.amount(values[k], ends[k], y);
            // The totals add up the very values printed, so the line at the foot agrees with the
            // rows above it.
            totals[k] += values[k];
        }
        hline(5, 275, y + 3);
    }

    y += 4;
    bold(true);
    right(QStringLiteral("SVEGA"), 110, y);
    for (int k = 0; k < 8; ++k)
        cols.amount(totals[k], ends[k], y);
    hline(115, 275, y + 3);
    bold(false);
    // The first two rules stop at the line under the last row, because the totals line has no
    // number or frame on its left. The others go on to the line under the totals.
    for (double x : {5, 15})
        vline(ruleTop, y - 1, x);
    for (double x : {115, 135, 175, 195, 215, 235, 255, 275})
        vline(ruleTop, y + 3, x);

    // The signature block reaches from 5 to 11 mm and a line of text below y, so it is moved whole
    // to a new page when little height is left.
    if (y > 175) {
        printer().newPage();
        y = 20;
    }
    // The parts of the block are placed from this one height: headings at 0 and 3, the lines to
    // sign on at 8, and the captions under them at 11.
    const double t = y + 5;
    const QString crta(27, QLatin1Char('_'));
    size(8);
    centre(QStringLiteral("obra~un naknade zarade"), 30, t);
    centre(QStringLiteral("u organizaciji izvr{io"), 30, t + 3);
    centre(crta, 30, t + 8);
    centre(QStringLiteral("(prezime i ime)"), 30, t + 11);
    centre(QStringLiteral("mp"), 60, t + 8);
    centre(crta, 90, t + 8);
    centre(QStringLiteral("(odg.lice u organizaciji)"), 90, t + 11);
    centre(crta, 140, t + 8);
    centre(QStringLiteral("(datum prijema spiska)"), 140, t + 11);
    centre(QStringLiteral("overu u gradskoj odn."), 185, t);
    centre(QStringLiteral("op{tinskoj upravi izvr{io"), 185, t + 3);
    centre(crta, 185, t + 8);
    centre(QStringLiteral("(prezime i ime)"), 185, t + 11);
    centre(QStringLiteral("stare{ina organa gradskoj odn."), 225, t);
    centre(QStringLiteral("odn. op{tinskoj upravi"), 225, t + 3);
    centre(crta, 225, t + 8);
    centre(QStringLiteral("(prezime i ime)"), 225, t + 11);
    centre(QStringLiteral("________________ mp"), 260, t + 8);
    centre(QStringLiteral("(datum overe)"), 260, t + 11);
    job.finish();
}

// ---- The monthly record ----

namespace {

// The drawn rules and the room given to the texts both come from this array, so moving a column
// here moves its lines and its limits together; the x positions of the texts are set separately.
const double kRecordColumns[] = {5, 15, 45, 80, 105, 125, 151, 170, 200, 225, 250, 280};

void recordColumns(double top, double bottom)
{
    // Draws the rules for one page's stretch of rows, so it has to run before the page is left.
    for (double x : kRecordColumns)
        vline(top, bottom, x);
}

}  // namespace

void StampajEvidenciju(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx)
{
    const CompanyData firma = ctx.podaci.value_or(CompanyData{});
    PrintJob job(QStringLiteral("Evidencija naknada ") + kindWord(porodiljsko) + QLatin1Char(' ') + shown.monthTitle()
                 + QStringLiteral(" RJ ") + shown.rj, kA4Landscape);
    formFont();
    logo(ctx, 60, 15);
    // Centred on 210, as wide as the table's right end leaves on either side.
    const double letterheadRoom = 140;
    centreIn(trimBlanks(firma.naziv), 210, 7, letterheadRoom);
    size(8);
    centreIn(trimBlanks(firma.adresa) + QLatin1Char(' ') + trimBlanks(firma.grad), 210, 12, letterheadRoom);
    centreIn(QStringLiteral("mati~ni br: ") + trimBlanks(firma.maticni) + QStringLiteral(", registracioni br: ")
                 + trimBlanks(firma.registracioni),
             210, 16, letterheadRoom);
    centreIn(QStringLiteral("PIB: ") + trimBlanks(firma.pib) + QStringLiteral(", PDV: ") + trimBlanks(firma.pdv), 210,
             20, letterheadRoom);
    // Centred on 144 over the whole table.
    const double titleRoom = 275;
    size(16);
    centreIn(QStringLiteral("MESE^NA EVIDENCIJA O ZARADI I NAKNADI ZARADA: ") + shown.mesec + QStringLiteral(" - ")
                 + shown.godina,
             144, 28, titleRoom);
    size(12);
    centreIn(kindLine(porodiljsko), 144, 36, titleRoom);
    centreIn(QStringLiteral("Radna jedinica: ") + shown.rj, 144, 41, titleRoom);

    const ColumnRules cols{std::begin(kRecordColumns), std::end(kRecordColumns)};
    // Both helpers measure against the table's own columns, so a text is held to the column its x
    // falls in.
    auto centred = [&cols](const PrintValue& s, double x, double y) { cols.text(s, x, y, TextAnchor::Centre); };
    auto ending = [&cols](const PrintValue& s, double x, double y) { cols.text(s, x, y, TextAnchor::Right); };
    size(9);
    widthRule(7, 5, 280, 46);
    double top = 46;
    centred(QStringLiteral("Red.br"), 10, 47);
    centred(QStringLiteral("Prezime"), 30, 47);
    centred(QStringLiteral("Radno mesto"), 62.5, 47);
    ending(QStringLiteral("Osn.sati"), 103, 47);
    ending(QStringLiteral("God.sta`a"), 123, 47);
    ending(QStringLiteral("Efekt.sati"), 150, 47);
    ending(QStringLiteral("Porez"), 168, 47);
    ending(QStringLiteral("Doprinosi radnik"), 195, 47);
    ending(QStringLiteral("Uk.obaveza"), 220, 47);
    bold(true);
    ending(QStringLiteral("ZA ISPLATU"), 245, 49);
    bold(false);
    centred(QStringLiteral("ID"), 10, 51);
    centred(QStringLiteral("i ime"), 30, 51);
    // Two heads share the line of this column: the school left, the coefficient right.
    leftIn(QStringLiteral("Str.sprema"), 47, 51, 19);
    // The school may take 47 to 66 and the coefficient 67 to 78, which keeps a millimetre between
    // the two.
    rightIn(QStringLiteral("Koef."), 78, 51, 11);
    ending(QStringLiteral("Osnovna zarada"), 103, 51);
    ending(QStringLiteral("Minuli rad"), 123, 51);
    bold(true);
    ending(QStringLiteral("NETO"), 150, 51);
    bold(false);
    ending(QStringLiteral("Uk.obustave"), 168, 51);
    ending(QStringLiteral("Doprinosi RO"), 195, 51);
    bold(true);
    ending(QStringLiteral("BRUTO"), 220, 51);
    bold(false);
    centred(QStringLiteral("Potpis"), 260, 51);
    hline(5, 280, 55);

    size(7);
    double y = 55;
    auto amountAt = [&cols](Money m, double x, double yy) { cols.amount(m, x, yy); };
    // Puts size 7 and normal weight back after the amount, since the rest of the row relies on
    // them.
    auto boldAmount = [&cols](Money m, double x, double yy, double points) {
        bold(true);
        size(points);
        cols.amount(m, x, yy);
        size(7);
        bold(false);
    };
    for (std::size_t i = 0; i < shown.rows.size(); ++i) {
        if (y > 195) {
            // The finished page gets its vertical rules now, while it is still the current one;
            // after newPage they would land on the next. The bottom y - 1 is where the line under
            // the last row was drawn.
            recordColumns(top, y - 1);
            printer().newPage();
            y = 10;
            // The rules of the new page start at its top line, as the column heads are printed on
            // the first page alone.
            top = 10;
            hline(5, 280, 10);
        }
        bold(true);
        centred(QString::number(i + 1), 10, y);
        bold(false);
        centred(trimBlanks(shown.cell(i, 0)), 10, y + 3);
        centred(shown.cell(i, 37), 30, y);
        centred(shown.cell(i, 38), 30, y + 3);
        // A job too long for its line goes on more; the row grows by them.
        const double grown = cols.textDown(shown.cell(i, 2), 62.5, y, TextAnchor::Centre);
        // The school and the coefficient share the line of their column.
        leftIn(shown.cell(i, 45), 46, y + 3 + grown, 11);
        amountIn(shown.amount(i, 46), 78, y + 3 + grown, 20);
        ending(trimBlanks(shown.cell(i, 6)), 100, y);
        amountAt(shown.amount(i, 7), 100, y + 3);
        ending(trimBlanks(shown.cell(i, 44)), 123, y);
        amountAt(shown.amount(i, 16), 123, y + 3);
        ending(trimBlanks(shown.cell(i, 43)), 150, y);
        boldAmount(shown.amount(i, 32), 150, y + 3, 8);
        amountAt(shown.amount(i, 28), 168, y);
        amountAt(shown.amount(i, 47), 168, y + 3);
        // The worker's three contributions go above the employer's four, as the two heads of this
        // column say.
        amountAt(sumOf(shown, i, {29, 30, 31}), 195, y);
        amountAt(sumOf(shown, i, {33, 34, 35, 36}), 195, y + 3);
        // The gross and the employer's contributions together are the whole obligation: 60,000
        // gross with 10,000 of contributions prints 70,000.
        amountAt(sumOf(shown, i, {27, 33, 34, 35, 36}), 220, y);
        boldAmount(shown.amount(i, 27) - shown.amount(i, 47), 220, y + 3, 8);
        boldAmount(zaIsplatu(shown, i), 245, y + 2, 10);
        // A row takes 7 mm plus the height its job title added. A row at 55 without extra lines
        // puts the next at 62 and its rule at 61; with 3 mm more they fall at 65 and 64.
        y += 7 + grown;
        hline(5, 280, y - 1);
    }

    // Closes the columns of the last page before the check below may start another one for the
    // totals.
    recordColumns(top, y - 1);
    // The totals and signatures go down to 14 mm below y, so they are kept together on one page.
    if (y > 180) {
        printer().newPage();
        y = 25;
    }
    y += 1;
    bold(true);
    size(10);
    left(QStringLiteral("UKUPNO"), 50, y);
    // Under the columns they total, as wide as those.
    amountAt(shown.totals.txtZaIsplatu, 245, y);
    amountAt(shown.totals.txtBruto, 220, y);
    amountAt(shown.totals.txtNeto, 150, y);
    bold(false);
    size(7);
    y += 5;
    const QString crta(28, QLatin1Char('_'));
    centre(QStringLiteral("Obra~unao:"), 50, y);
    centre(QStringLiteral("[ef ra~unovodstva:"), 150, y);
    centre(QStringLiteral("Direktor:"), 250, y);
    for (double x : {50, 150, 250})
        centre(crta, x, y + 8);
    job.finish();
}

// ---- The payout list ----

namespace {

// One column's caption in two lines; a null lower line is skipped by payoutHead.
struct HeadCaption {
    double x;
    const char* upper;
    const char* lower;
};

// The list has no rules between its columns: a column is as wide as the
// space from the one before it, the amounts' columns 17 mm each, their
// amounts ending 7 mm right of their heads' centres; the last, the sum to
// pay, runs half a millimetre further either way to hold the largest sum.
const ColumnRules kPayoutColumns{5, 12, 22, 55, 96, 113, 130, 147, 164, 181, 198, 215, 232, 249, 265.5, 283};

// Draws the head between two thick rules 7 mm apart and moves y to the lower one, so a caller can
// go on from there. It also leaves the font at size 7, which the rows use.
void payoutHead(double& y, const HeadCaption (&captions)[15])
{
    size(7);
    widthRule(7, 5, 285, y);
    for (const HeadCaption& c : captions) {
        // The first four columns hold numbers and names and start at their x; from 105 on the x is
        // the middle of an amounts column.
        const bool fromX = c.x <= 55;
        for (const auto& [text, yy] : {std::pair{c.upper, y + 1}, std::pair{c.lower, y + 4}}) {
            if (!text)
                continue;
            kPayoutColumns.text(QString::fromLatin1(text), c.x, yy, fromX ? TextAnchor::Left : TextAnchor::Centre);
        }
    }
    widthRule(7, 5, 285, y + 7);
    y += 7;
}

// Where a column has two captions they follow the two lines of StampajRedPrimanja, the upper
// caption for the upper amount. The order here and the order of the calls there have to stay the
// same.
const HeadCaption kPrimanja[15] = {
    {5, "Red.", "broj"},           {12, "ID", "radnik"},           {22, "Prezime", "i ime"},
    {55, "Radno mesto", nullptr},  {105, "Radni sati", "Osn.Bruto"}, {122, "Produ`eni", "Iznos"},
    {139, "No}ni rad", "Iznos"},   {156, "Nedelja i praz.", "Iznos"}, {173, "Minuli", "rad"},
    {190, "Bolovanje65", "Iznos"}, {207, "Bolovanje100", "Iznos"}, {224, "God.odmor", "Iznos"},
    {241, "Topl.obrok", "Regres"}, {258, "Fiks.plata", "Stimulacije"}, {275, "BRUTO", nullptr}};
// The x positions are those of the first table, so both tables share kPayoutColumns and their rows
// start alike.
const HeadCaption kIsplata[15] = {
    {5, "Red.", "broj"},          {12, "ID", "radnik"},         {22, "Prezime", "i ime"},
    {55, "Radno mesto", nullptr}, {105, "BRUTO", nullptr},      {122, "Porez na", "zaradu"},
    {139, "Doprinosi", "PIO"},    {156, "Doprinosi", "ZO"},     {173, "Doprinosi", "nezaposlenost"},
    {190, "NETO", nullptr},       {207, "Obustave", "1"},       {224, "Obustave", "2"},
    {241, "Obustave", "3"},       {258, "Obustave", "4"},       {275, "ZA ISPLATU", nullptr}};

void payoutRowStart(const ShownList& shown, std::size_t i, double y)
{
    // A single line is set 1.5 mm lower, halfway between the two lines of the name at 0 and 3.
    kPayoutColumns.text(QString::number(i + 1), 5, y + 1.5);
    kPayoutColumns.text(shown.cell(i, 0), 12, y + 1.5);
    bold(true);
    kPayoutColumns.text(shown.cell(i, 37), 22, y);
    kPayoutColumns.text(shown.cell(i, 38), 22, y + 3);
    bold(false);
    StampajPrelomljeno(shown.cell(i, 2), mm(55), mm(y), 25, mm(3), kPayoutColumns.room(55, TextAnchor::Left));
}

void payoutRowEnd(double y)
{
    printer().setDrawWidth(1);
    // Rows follow each other every 7 mm, so this thin line at 6 falls between one row and the
    // next. The normal width is put back after it.
    hline(5, 285, y + 6);
    printer().setDrawWidth(3);
}

void StampajRedPrimanja(const ShownList& shown, std::size_t i, double y)
{
    payoutRowStart(shown, i, y);
    // Prints a pair of figures one above the other in one column, both ending at x.
    auto two = [&](double x, Money upper, Money lower) {
        kPayoutColumns.amount(upper, x, y);
        kPayoutColumns.amount(lower, x, y + 3);
    };
    auto c = [&](int column) { return shown.amount(i, column); };
    two(112, c(6), c(7));
    two(129, c(8), c(9));
    two(146, c(14), c(15));
    // Two pairs of columns share one place on paper, so their upper figures are added and their
    // lower ones too: 8 in column 10 and 16 in column 12 print as 24.
    two(163, c(10) + c(12), c(11) + c(13));
    kPayoutColumns.amount(c(16), 180, y + 1.5);
    two(197, c(17), c(18));
    two(214, c(19), c(20));
    two(231, c(21), c(22));
    two(248, c(23), c(24));
    two(265, c(25), c(26));
    bold(true);
    // The amount ends half a millimetre before the last rule at 283, which gives the largest sums
    // their full room.
    kPayoutColumns.amount(c(27), 282.5, y + 1.5);
    bold(false);
    payoutRowEnd(y);
}

void StampajRedIsplate(const ShownList& shown, std::size_t i, double y)
{
    payoutRowStart(shown, i, y);
    const double middle = y + 1.5;
    kPayoutColumns.amount(shown.amount(i, 27), 112, middle);
    kPayoutColumns.amount(shown.amount(i, 28), 129, middle);
    kPayoutColumns.amount(shown.amount(i, 29), 146, middle);
    kPayoutColumns.amount(shown.amount(i, 30), 163, middle);
    kPayoutColumns.amount(shown.amount(i, 31), 180, middle);
    bold(true);
    kPayoutColumns.amount(shown.amount(i, 32), 197, middle);
    // The sum to pay comes from zaIsplatu, as in the monthly record, so the two documents show the
    // same figure for a worker.
    kPayoutColumns.amount(zaIsplatu(shown, i), 282.5, middle);
    bold(false);
    payoutRowEnd(y);
}

// Prints one table with the head and the row function given. On return y is the top of the last
// row, not the space under it, so the caller adds the distance to whatever follows.
void payoutTable(const ShownList& shown, double& y, const HeadCaption (&head)[15],
                 void (*row)(const ShownList&, std::size_t, double))
{
    payoutHead(y, head);
    // The loop adds 7 before it prints, so taking 3 off puts the first row 4 mm under the head: a
    // head at 47 ends at 54 and the row stands at 58.
    y -= 3;
    size(7);
    for (std::size_t i = 0; i < shown.rows.size(); ++i) {
        y += 7;
        if (y > 195) {
            printer().newPage();
            y = 10;
            // The head is repeated on a new page, and y moves on with it from 10 to 17.
            payoutHead(y, head);
        }
        row(shown, i, y);
    }
}

}  // namespace

void StampajSpisakZaIsplatu(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx)
{
    PrintJob job(QStringLiteral("Spisak za isplatu naknada ") + kindWord(porodiljsko) + QLatin1Char(' ')
                 + shown.monthTitle(), kA4Landscape);
    formFont();
    logo(ctx, 77.21, 21);
    StampajPodatkeFirme(ctx.podaci.value_or(CompanyData{}), Money(210));
    // The title's line ends where the subtitle's begins, reaching no further
    // than into the room over the subtitle's capitals; both centred over the
    // whole table.
    size(16);
    StampajUSirinu(QStringLiteral("SPISAK ZA ISPLATU NAKNADA ZARADA: ") + shown.mesec + QStringLiteral(" - ")
                       + shown.godina,
                   mm(144), mm(37), 275, TextAnchor::Centre, 5.7);
    size(12);
    centreIn(kindLine(porodiljsko), 144, 42, 275);

    double y = 47;
    payoutTable(shown, y, kPrimanja, StampajRedPrimanja);
    // The second table needs 15 mm of space, 7 for its head and some for a row; past 160 it starts
    // on a new page, with its head at 25.
    if (y > 160) {
        printer().newPage();
        y = 10;
    }
    y += 15;
    // The same workers follow in the same order as in the first table, so the row numbers of the
    // two tables match.
    payoutTable(shown, y, kIsplata, StampajRedIsplate);
    job.finish();
}

// ---- The disability refund list ----

namespace {

// The refund list has no rules between its columns: its heads start 15 mm
// apart from 92, its amounts end 11 mm into those; the name is centred
// between the worker's number and the first amount. An amount may take its
// column's 15 mm but one, so the largest prints whole; the last head may
// run to the list's right edge.
const ColumnRules kRefundHeads{5, 12, 25, 85, 92, 107, 122, 137, 152, 167, 182, 197, 212, 227, 242, 257, 285};
const ColumnRules kRefundAmounts{88.5, 103.5, 118.5, 133.5, 148.5, 163.5, 178.5, 193.5, 208.5, 223.5, 238.5, 253.5, 268.5};

// Draws the tall head of the refund list and moves y down by 30: 25 mm of captions and 5 for the
// strip of column numbers. It leaves the font at size 6, so callers set their own size before
// printing rows.
void StampajZaglavljeSpiska(double& y)
{
    const double y0 = y;
    const double y1 = y0 + 1;
    size(7);
    widthRule(7, 5, 285, y0);
    // Stacks the lines of one caption 3 mm apart. The longest have eight lines, the last starting
    // 22 mm below the top, which still clears the rule at 25.
    auto lines = [y1](double x, std::initializer_list<const char*> texts, bool centred) {
        double yy = y1;
        for (const char* t : texts) {
            kRefundHeads.text(QString::fromLatin1(t), x, yy, centred ? TextAnchor::Centre : TextAnchor::Left);
            yy += 3;
        }
    };
    lines(5, {"Red.", "broj"}, false);
    lines(12, {"ID", "radnik"}, false);
    lines(55, {"Prezime i ime", "JMBG"}, true);
    size(6);
    lines(92, {"Mogu}i fond", "efektivnih", "~asova rada", "za mesec za", "koji se ispl", "naknada"}, false);
    lines(107, {"Naknada", "zarade", "za mart", "2003.god.", "uskla|ena", "XII-2003"}, false);
    lines(122, {"50% prose~.", "mese~ne", "zarade u", "Republici", "u 2003.god.", ""}, false);
    lines(137, {"Procenat", "uskla|", "naknade"}, false);
    lines(152, {"Uskla|en", "iznos nak-", "nade prema", "poslednjem", "poznatom", "pove{anju ako", "je naknada",
                "ni`a od 50%"},
          false);
    lines(167, {"Neuskla|en", "iznos nak-", "nade koje", "su vi{e od", "50% zarade"}, false);
    lines(182, {"Uskla|en", "iznos 50%", "prose~ne", "mes zarade", "u Republici", "u 2003.prema", "poslednjem",
                "poznatom pov."},
          false);
    lines(197, {"Ostvareni", "~asovi", "efektivnog", "rada za mesec", "za koji se", "ispla}uje", "zarade"}, false);
    lines(212, {"Iznos", "naknade za", "isplatu za", "efektivne", "~asove rada", "(7 ili ve}i", "iznos od 8 i 9)"},
          false);
    lines(227, {"Porez na", "bruto naknadu"}, false);
    lines(242, {"Doprinos", "za zdravst.", "za{titu"}, false);
    lines(257, {"IZNOS ZA", "REFUNDACIJU", "(11+12+13)"}, false);
    widthRule(7, 5, 285, y0 + 25);
    centre(QStringLiteral("1"), 8.5, y0 + 26);
    centre(QStringLiteral("2"), 55, y0 + 26);
    centre(QStringLiteral("3"), 97.5, y0 + 26);
    // Columns from 4 on are 15 mm apart, so their numbers are placed by counting: 4 at 112.5 and
    // 14 at 262.5.
    for (int n = 4; n <= 14; ++n)
        left(QString::number(n), 112.5 + 15 * (n - 4), y0 + 26);
    widthRule(7, 5, 285, y0 + 30);
    y = y0 + 30;
}

void StampajRedSpiska(const TextListModel& rows, int i, double& y)
{
    const double y0 = y;
    kRefundHeads.text(QString::number(i + 1), 5, y0 + 1.5);
    kRefundHeads.text(rows.cell(i, 0), 12, y0 + 1.5);
    bold(true);
    kRefundHeads.text(rows.cell(i, 1), 55, y0, TextAnchor::Centre);
    kRefundHeads.text(rows.cell(i, 2), 55, y0 + 3, TextAnchor::Centre);
    bold(false);
    // Model columns 3 to 14 go to equal steps of 15 mm, column 3 ending at 103 and column 14 at
    // 268, half a millimetre before the limits in kRefundAmounts.
    for (int c = 3; c <= 14; ++c)
        kRefundAmounts.amount(rows.amount(i, c), 103 + 15 * (c - 3), y0);
    // The row moves y by 3 and the caller's loop by 7, so rows stand 10 mm apart and the thin rule
    // at 9 falls between them. Changing one of the two steps changes the distance.
    y = y0 + 3;
    printer().setDrawWidth(1);
    hline(5, 285, y0 + 9);
    printer().setDrawWidth(3);
}

}  // namespace

void StampajSpisakRefundacije(const DisabilityShown& list, const PayrollPrintContext& ctx,
                              const QString& racunZaIsplatu)
{
    const CompanyData firma = ctx.podaci.value_or(CompanyData{});
    // The document's name takes the bare numbers from the texts, so a month shown as 3 - Mart
    // becomes 3; the printed title below keeps the full texts.
    PrintJob job(QStringLiteral("Spisak za refundaciju invalida ") + QString::number(leadingCode(list.mesec))
                 + QLatin1Char('-') + QString::number(leadingCode(list.godina)), kA4Landscape);
    formFont();
    logo(ctx, 77.21, 21);
    StampajPodatkeFirme(firma, Money(210));
    size(16);
    centreIn(QStringLiteral("SPISAK ISPLA]ENIH NAKNADA INVALIDIMA RADA II ili III KATEGORIJE: ") + list.mesec
                 + QStringLiteral(" - ") + list.godina,
             144, 37, 275);

    double y = 47;
    StampajZaglavljeSpiska(y);
    y -= 3;
    size(7);
    // A list without a model counts as having no rows; the head, the totals and the closing text
    // are printed all the same.
    const int n = list.rows ? list.rows->rowCount() : 0;
    for (int i = 0; i < n; ++i) {
        y += 7;
        if (y > 195) {
            printer().newPage();
            y = 10;
            StampajZaglavljeSpiska(y);
            // The head has just left size 6 behind, so the rows would shrink from the second page
            // on without this.
            size(7);
        }
        StampajRedSpiska(*list.rows, i, y);
    }
    // The closing block would run off a page that the rows have filled.
    if (y > 175) {
        printer().newPage();
        y = 17;
    }

    // From here to the signature lines the block takes 22 mm, so starting at the limit of 175 it
    // ends near 197, still on the page.
    bold(true);
    y += 3;
    right(QStringLiteral("UKUPNO:"), 208, y);
    // The four totals end where columns 11 to 14 of the rows end, 103 + 15 * 8 = 223 being the
    // first. They are the list's own figures and are not summed from the rows here.
    kRefundAmounts.amount(list.txtNeto, 223, y);
    kRefundAmounts.amount(list.txtPorez, 238, y);
    kRefundAmounts.amount(list.txtZO, 253, y);
    kRefundAmounts.amount(list.txtREF, 268, y);
    bold(false);
    y += 5;
    // The amount asked for is the same total as the last one above, written out with two decimals,
    // and the account is the one the caller passes in.
    leftIn(QStringLiteral("Molimo Vas da iznos od: ") + formatNumber(list.txtREF, QStringLiteral("#,##0.00"))
               + QStringLiteral(" uplatite na Ra~un: ") + racunZaIsplatu,
           20, y, 265);
    y += 5;
    left(firma.grad + QLatin1Char(' ') + Clock::today().toString(QStringLiteral("dd.MM.yyyy")), 20, y);
    y += 3;
    const QString crta(26, QLatin1Char('_'));
    centre(QStringLiteral("Obradio:"), 70, y);
    centre(QStringLiteral("[ef ra~unovodstva:"), 150, y);
    centre(QStringLiteral("Direktor:"), 230, y);
    for (double x : {70, 150, 230})
        centre(crta, x, y + 6);
    job.finish();
}
