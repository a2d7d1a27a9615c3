/*
 * Prints the private firm's pay slip in two layers on the current printer. The frame function
 * draws the company header, rules, captions and month rates from the run list; the value function
 * then reads one employee and that month's calculation from the database and sets the figures
 * between the same rules. The two share nothing but millimetre positions, so a row moved in one
 * has to be moved in the other. Both take vlasnik and read mNeisplaceno, and these must be the
 * same for both calls, or figures land under the wrong captions. The font name is set by the frame
 * alone, so the frame comes first.
 */
#include "payroll/payrollprint.h"
#include "common/typedcodes.h"
#include "payroll/printplace.h"
#include "payroll/runlistview.h"
#include "common/texthelpers.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

using namespace printplace;

namespace {

// The table's columns: hours between the rules at 65 and 80, amounts
// between 80 and 105, the payout's amounts at the right of its boxes.
constexpr double kHoursRoom = 13.5, kAmountRoom = 23.5, kPayoutRoom = 40;
// The account's box: the account up to the rule at 175, the amount after it.
constexpr double kAccountAmountRoom = 23.5;
// The employee's data right of their captions, up to the next caption or the rule's end.
constexpr double kLeftDataRoom = 59, kRightDataRoom = 55;

// The label is taken as text and not read as a number, so its decimals print as the month's
// caption has them. An empty label would leave a bare percent sign.
QString rate(const QString& label)
{
    return trimBlanks(label) + QLatin1Char('%');
}

// Adds the employee's and the employer's rate into one, since the owner's slip has no separate
// employer block. Labels reading 14 and 11 give "25%".
QString ownerRate(const QString& employee, const QString& employer)
{
    return plainNumber(readNumber(employee) + readNumber(employer)) + QLatin1Char('%');
}

void ruledRows(double x1, double x2, std::initializer_list<double> ys)
{
    for (double y : ys)
        hline(x1, x2, y);
}

}  // namespace

// Draws what does not depend on the employee's figures. It leaves the printer at 9 points with
// bold off.
void StampajOkvirListicaZarade(RunListView& view, const PayrollPrintContext& ctx, bool vlasnik)
{
    Printer& p = printer();
    // The captions spell Serbian letters in the YUSCII manner, such as ^ in OBRA^UN for C with a
    // caron. A new caption has to be written the same way to match the others.
    p.setFontName(QStringLiteral("yuoptimar"));
    p.setFontBold(false);
    if (!ctx.logo.isNull())
        p.paintPicture(ctx.logo, 10, 12, 61.76, 16.8);
    size(9);

    // podaci is a pointer that may be null; the slip then prints without the company block, and
    // the rest keeps its place because the positions are fixed.
    if (ctx.podaci) {
        // Centred on 150, so as wide as the page leaves right of it on either side.
        const double room = 100;
        const CompanyData& d = *ctx.podaci;
        centreIn(d.naziv, 150, 7, room);
        size(7);
        centreIn(d.adresa + QLatin1Char(' ') + d.grad, 150, 11, room);
        centreIn(QStringLiteral("mati~ni br: ") + d.maticni + QStringLiteral(", registracioni br: ") + d.registracioni,
                 150, 14, room);
        centreIn(QStringLiteral("[ifra delatnosti: ") + d.sifra, 150, 17, room);
        centreIn(QStringLiteral("PIB: ") + d.pib + QStringLiteral(", PDV: ") + d.pdv, 150, 20, room);
        centreIn(QStringLiteral("@iro ra~un: ") + d.ziroracun + QLatin1Char(' ') + d.banka, 150, 23, room);
    }

    size(14);
    centre(QStringLiteral("OBRA^UN ZARADA I DRUGIH PRIMANJA ZAPOSLENIH"), 106, 28);
    size(9);
    QString suffix;
    const RunList& list = view.runList();
    // The part is told by the number that leads the caption, so "0 - Kona~na" gives 0 and the
    // first suffix. A code outside 0 to 2 adds just a blank.
    switch (leadingCode(list.lblISplata)) {
    case 0: suffix = QStringLiteral(" - Kona~na"); break;
    case 1: suffix = QStringLiteral(" - I Deo"); break;
    case 2: suffix = QStringLiteral(" - II Deo - Kona~na"); break;
    default: suffix = QStringLiteral(" "); break;
    }
    // The month of the rows shown, whatever the choosers hold now.
    centre(QStringLiteral("Isplata za mesec: ") + list.lblMesec + QStringLiteral(" - ") + list.lblGodina + suffix,
           106, 34);
    hline(5, 200, 38);

    left(QStringLiteral("ID radnika:"), 10, 38.5);
    left(QStringLiteral("Kategorija osiguranika:"), 105, 38.5);
    left(QStringLiteral("Prezime i ime:"), 10, 42.5);
    left(QStringLiteral("Radno mesto:"), 105, 42.5);
    left(QStringLiteral("JMBG:"), 10, 46.5);
    left(QStringLiteral("Koeficijent:"), 105, 46.5);
    left(QStringLiteral("Op{tina stanovanja:"), 10, 50.5);
    left(QStringLiteral("Godine sta`a:"), 105, 50.5);
    left(QStringLiteral("Adresa stanovanja:"), 10, 54.5);
    hline(5, 200, 59.5);

    left(QStringLiteral("Vrsta primanja  (%)"), 7, 64);
    centre(QStringLiteral("^asovi"), 72.5, 64);
    centre(QStringLiteral("Zarada"), 92.5, 64);
    // Turns bold off again after the heading, because the row captions that follow rely on plain
    // type. The centre at 57 is near the middle of the table, which spans 5 to 105.
    auto heading = [](const char* text, double y) {
        bold(true);
        centre(QString::fromUtf8(text), 57, y);
        bold(false);
    };
    heading("REDOVNA PRIMANJA", 69);
    left(QStringLiteral("Redovan rad"), 7, 74);
    left(QStringLiteral("Neradni praznik"), 7, 79);
    leftIn(QStringLiteral("UKUPNO red.rad + neradni praznik"), 7, 84, 57.5);
    heading("DODACI NA ZARADU", 89);
    left(QStringLiteral("Produ`eni rad"), 7, 94);
    left(QStringLiteral("No}ni rad"), 7, 99);
    left(QStringLiteral("Praznik i nedelja"), 7, 104);
    left(QStringLiteral("Minuli rad"), 7, 109);
    heading("NAKNADE ZARADE", 114);
    left(QStringLiteral("Bolovanje (65)"), 7, 119);
    left(QStringLiteral("Bolovanje(100)"), 7, 124);
    left(QStringLiteral("Godi{nji odmor"), 7, 129);
    bold(true);
    left(QStringLiteral("UKUPNO"), 7, 134);
    bold(false);
    // Sixteen rules, 63 to 138 in steps of 5, bound fifteen rows. Row captions sit 1 mm below
    // their upper rule, as 74 does below 73.
    for (double y = 63; y <= 138; y += 5)
        hline(5, 105, y);
    vline(63, 138, 5);
    vline(63, 138, 105);
    // The column rules are broken at 68 to 73, 88 to 93 and 113 to 118, so that the three bold
    // headings in those rows can run across the columns. A new heading row needs such a gap as
    // well.
    for (double x : {65.0, 80.0}) {
        vline(63, 68, x);
        vline(73, 88, x);
        vline(93, 113, x);
        vline(118, 138, x);
    }

    left(QStringLiteral("Topli obrok"), 7, 142);
    left(QStringLiteral("Regres"), 7, 147);
    left(QStringLiteral("Fiksna plata"), 7, 152);
    left(QStringLiteral("Stimulacije/kazne"), 7, 157);
    ruledRows(5, 105, {141, 146, 151, 156, 161});
    for (double x : {5.0, 80.0, 105.0})
        vline(141, 161, x);

    const MonthRates& r = list.rates;
    bold(true);
    left(QStringLiteral("BRUTO ZARADA"), 7, 165);
    bold(false);
    left(QStringLiteral("Neoporezivi deo"), 7, 170);
    left(QStringLiteral("Porez na zarade"), 7, 175);
    right(rate(r.lblPZ), 75, 175);
    left(QStringLiteral("Doprinosi PIO"), 7, 180);
    // For the owner the three contribution rows show both shares together, because the block with
    // the employer's rates further down is left out. The tax row above has one rate in either
    // case.
    right(vlasnik ? ownerRate(r.lblPIO, r.lblPIOF) : rate(r.lblPIO), 75, 180);
    left(QStringLiteral("Doprinosi zdravs."), 7, 185);
    right(vlasnik ? ownerRate(r.lblZO, r.lblZOF) : rate(r.lblZO), 75, 185);
    left(QStringLiteral("Doprinosi nezap."), 7, 190);
    right(vlasnik ? ownerRate(r.lblNEz, r.lblNEZF) : rate(r.lblNEz), 75, 190);
    left(QStringLiteral("Ukupno doprinosa"), 7, 195);
    bold(true);
    left(QStringLiteral("NETO ZARADA"), 7, 200);
    bold(false);
    ruledRows(5, 105, {164, 169, 174, 179, 184, 189, 194, 199, 204});
    for (double x : {5.0, 80.0, 105.0})
        vline(164, 204, x);

    // The employer's block belongs to employees' slips. For the owner its space from 207 to 247
    // gets no frame, and the total below keeps its position.
    if (!vlasnik) {
        bold(true);
        centre(QStringLiteral("DOPRINOSI NA TERET FIRME"), 57.5, 208);
        bold(false);
        left(QStringLiteral("Doprinosi PIO"), 7, 213);
        right(rate(r.lblPIOF), 75, 213);
        left(QStringLiteral("Doprinosi zdravs."), 7, 218);
        right(rate(r.lblZOF), 75, 218);
        left(QStringLiteral("Doprinosi nezap."), 7, 223);
        right(rate(r.lblNEZF), 75, 223);
        // The members are references into the month's rates, so the array must not outlive r.
        const struct { const QString& name; const QString& rate; double y; } extra[] = {
            {r.lblDodatni1, r.lblRO, 228}, {r.lblDodatni2, r.lblRo2, 233}, {r.lblDodatni3, r.lblRo3, 238}};
        for (const auto& e : extra) {
            // An extra contribution whose rate reads as zero gets neither name nor "0%". Its ruled
            // row is still drawn below, so the block keeps its height whichever rates are in use.
            if (readNumber(e.rate) != 0) {
                leftIn(e.name, 7, e.y, 55);
                right(rate(e.rate), 75, e.y);
            }
        }
        left(QStringLiteral("Ukupno doprinosa"), 7, 243);
        ruledRows(5, 105, {207, 212, 217, 222, 227, 232, 237, 242, 247});
        vline(207, 247, 5);
        vline(207, 247, 105);
        vline(212, 247, 80);
    }

    ruledRows(5, 105, {250, 255});
    bold(true);
    left(QStringLiteral("UKUPNA OBAVEZA FIRME"), 7, 251);
    bold(false);
    for (double x : {5.0, 80.0, 105.0})
        vline(250, 255, x);

    // The flag kept between the slip commands picks the title of the payout box, the text before
    // the date and the height of the box. The value function reads it again to choose the amount
    // for this box.
    const bool neisplaceno = view.slipValues().mNeisplaceno;
    bold(true);
    centre(QStringLiteral("Teku}i ra~un"), 155, 212);
    centre(neisplaceno ? QStringLiteral("NEISPLA]ENA NETO ZARADA")
                           : QStringLiteral("UKUPNO ZA ISPLATU PREKO BLAGAJNE"),
           155, 231);
    bold(false);
    const QString datum = PrintValue(view.slipValues().mDatumIsplate).text();
    if (neisplaceno) {
        centre(QStringLiteral("Datum dospelosti neispla}ene zarade ") + datum, 155, 241);
        centreIn(QStringLiteral("Obave{tenje o razlozima zbog kojih zarada nije ispla}ena"), 155, 245, 88);
        bold(true);
        centreIn(view.txtRazlogText(), 155, 249, 88);
        bold(false);
    } else {
        centre(QStringLiteral("DATUM ISPLATE ") + datum, 155, 241);
    }
    ruledRows(110, 200, {211, 216, 221});
    // The account box has a title row from 211 to 216 and a data row from 216 to 221. The rule at
    // 175 divides the data row alone, with the account on its left and the amount on its right.
    vline(211, 221, 110);
    vline(211, 221, 200);
    vline(216, 221, 175);
    ruledRows(110, 200, {230, 235, 240});
    // An unpaid salary adds two lines at 245 and 249, the notice and the reason, so the box closes
    // at 255 instead of 245.
    const double bottom = neisplaceno ? 255 : 245;
    hline(110, 200, bottom);
    vline(230, bottom, 110);
    vline(230, bottom, 200);

    // With the option on, the picture takes the place of the line for a handwritten signature. If
    // the firm has no picture, the caption stands alone.
    if (view.chkPiPChecked()) {
        left(QStringLiteral("Odgovorno lice:"), 10, 270);
        const QImage pip = view.pPiPPicture();
        if (!pip.isNull())
            p.paintPicture(pip, 35, 258.5, 62, 28);
    } else {
        centre(QStringLiteral("Odgovorno lice: ______________________"), 62, 270);
    }
}

// Fills the frame for one employee and month. The employee is looked up first, then the
// calculation; if either is not found, a message is shown and no figure prints. Where several
// calculations match, the first row returned is used. ctx.plate must be set, as it is used without
// a test.
void StampajListicZarade(RunListView& view, const PayrollPrintContext& ctx, qint32 idRadnik, int mesec,
                         int godina, bool vlasnik)
{
    Database& db = *ctx.plate;
    Recordset radnik = db.openRecordset(QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {idRadnik});
    if (radnik.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja radnika u bazi!"), MessageIcon::Error);
        return;
    }
    using S = SalaryColumn;
    const CalcTable& t = obracuniTable();
    // Table and column names cannot be bound as SQL parameters, so they are put into the text from
    // the CalcTable, while the month, year and employee are bound.
    Recordset o = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                       .arg(t.name(), t.column(S::MEsec), t.column(S::GODINA), t.column(S::ID_RADNIK)),
                                   {mesec, godina, idRadnik});
    if (o.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja obracuna u bazi!"), MessageIcon::Error);
        return;
    }
    // Columns are asked for by their SalaryColumn and translated by the table description, so the
    // database names stay out of the layout. The helpers refer to o and t and read the current row
    // at each call.
    auto c = [&o, &t](SalaryColumn column) { return o[t.column(column)]; };
    auto m = [&c](SalaryColumn column) { return c(column).money(); };
    const auto& h = m;  // hours print as amounts do

    size(9);
    bold(true);
    // The room keeps long data off the captions to the right: 45 + 59 ends at 104, and the next
    // caption starts at 105.
    leftIn(PrintValue(idRadnik), 45, 38.5, kLeftDataRoom);
    leftIn(radnik["Prezime"].text() + QLatin1Char(' ') + radnik["Ime"].text(), 45, 42.5, kLeftDataRoom);
    leftIn(radnik["JMBG"].text(), 45, 46.5, kLeftDataRoom);
    const QString sifra = trimBlanks(radnik["sifra_opstine"].text());
    bool numeric = false;
    const qint64 sifraBroj = sifra.toLongLong(&numeric);
    // The municipality prints if its code is wholly numeric and found in opstine. An empty code
    // fails the conversion and leaves the line blank. The number serves the lookup while the
    // stored text is printed, so "012" searches for 12 but keeps its zero.
    if (numeric) {
        Recordset opstina = db.openRecordset(QStringLiteral("SELECT Naziv FROM opstine WHERE SIFRA = ?"), {sifraBroj});
        if (!opstina.eof())
            leftIn(sifra + QStringLiteral(" - ") + opstina["Naziv"].text(), 45, 50.5, kLeftDataRoom);
    }
    // Nothing stands to the right of the address, so it may run to the end of the rule at 200.
    leftIn(radnik["ADRESA"].text(), 45, 54.5, 155);
    left(QStringLiteral("Zaposleni"), 145, 38.5);
    leftIn(radnik["radno_mesto"].text(), 145, 42.5, kRightDataRoom);
    leftIn(radnik["KOEFICIJENT"].text(), 145, 46.5, kRightDataRoom);
    leftIn(c(S::radni_staz).text(), 145, 50.5, kRightDataRoom);

    // broj_sati includes the holiday hours, so they are taken out for the first row and shown on
    // their own. With 176 hours, 8 of them holiday, the three rows read 168, 8 and 176.
    const Money neradPraznik = h(S::nerad_praznik);
    amountIn(h(S::broj_sati) - neradPraznik, 79, 74, kHoursRoom);
    amountIn(neradPraznik, 79, 79, kHoursRoom);
    amountIn(h(S::broj_sati), 79, 84, kHoursRoom);
    // With prosek_3_meseca blank, the basic amount still holds sick pay and annual leave, which
    // have rows of their own below. They are taken out here so that the subtotal does not count
    // them twice: 100000 with 5000 sick pay and 10000 leave prints 85000, and the rows bring it
    // back to 100000. With an average stored, the basic amount is used whole and those rows add to
    // it.
    const Money redovan = trimBlanks(c(S::prosek_3_meseca).text()).isEmpty()
                              ? m(S::osnovna_bruto) - m(S::bolovnje65_i) - m(S::bolovanje100_i) - m(S::godisnji_i)
                              : m(S::osnovna_bruto);
    amountIn(redovan, 104, 84, kAmountRoom);
    Money subtotal = redovan;
    // Prints a row and adds its amount to the subtotal in one step. An earning that belongs in
    // UKUPNO has to go through here before the subtotal is printed.
    auto earning = [&](const Money& hours, bool withHours, const Money& value, double y) {
        if (withHours)
            amountIn(hours, 79, y, kHoursRoom);
        amountIn(value, 104, y, kAmountRoom);
        subtotal += value;
    };
    earning(h(S::produzeni_rad_s), true, m(S::produzeni_rad_i), 94);
    earning(h(S::nocni_rad_s), true, m(S::nocni_rad_i), 99);
    earning(h(S::rad_na_praznik_s) + h(S::rad_nedeljom_s), true, m(S::rad_na_praznik_i) + m(S::rad_nedeljom_i), 104);
    // Seniority pay has no hours, so that cell is left empty instead of showing zero.
    earning({}, false, m(S::minuli_rad), 109);
    earning(h(S::bolovnje65_s), true, m(S::bolovnje65_i), 119);
    earning(h(S::bolovanje100_s), true, m(S::bolovanje100_i), 124);
    earning(h(S::godisnji_s), true, m(S::godisnji_i), 129);
    // This sum is built from the printed rows, not read from the calculation. Meal allowance,
    // regres, fixed pay and stimulation stand below it and are not part of it.
    amountIn(subtotal, 104, 134, kAmountRoom);
    amountIn(m(S::topli_obrok), 104, 142, kAmountRoom);
    amountIn(m(S::regres), 104, 147, kAmountRoom);
    amountIn(m(S::fiksna_plata), 104, 152, kAmountRoom);
    const double stimProcenat = c(S::stimulacije_procenat).number();
    if (stimProcenat != 0)
        right(plainNumber(stimProcenat) + QLatin1Char('%'), 75, 157);
    amountIn(m(S::stimulacije), 104, 157, kAmountRoom);

    // Returns to 9 points, the size of the rows around it, so it should not be used where another
    // size is in force.
    auto large = [&](const Money& value, double y) {
        size(11);
        amountIn(value, 104, y, kAmountRoom);
        size(9);
    };
    large(m(S::BRUTO), 164);
    amountIn(m(S::Oslobodjenje), 104, 170, kAmountRoom);
    amountIn(m(S::porez_na_zaradu), 104, 175, kAmountRoom);
    amountIn(m(S::Doprinosi_PIO), 104, 180, kAmountRoom);
    amountIn(m(S::Doprinosi_zo), 104, 185, kAmountRoom);
    amountIn(m(S::doprinosi_nezaposlenost), 104, 190, kAmountRoom);
    amountIn(m(S::ukupno_doprinosa), 104, 195, kAmountRoom);
    large(m(S::NETO), 199);
    if (!vlasnik) {
        amountIn(m(S::Doprinosi_PIO_F), 104, 213, kAmountRoom);
        amountIn(m(S::Doprinosi_zo_F), 104, 218, kAmountRoom);
        amountIn(m(S::doprinosi_nezaposlenost_f), 104, 223, kAmountRoom);
    }
    const struct { SalaryColumn field; double y; } extra[] = {
        {S::doprinosi_ro_f, 228}, {S::doprinosi_ro_f2, 233}, {S::doprinosi_ro_f3, 238}};
    // A zero amount is skipped, so the row of an unused extra contribution stays blank.
    for (const auto& e : extra)
        if (m(e.field) != Money())
            amountIn(m(e.field), 104, e.y, kAmountRoom);
    if (!vlasnik)
        amountIn(m(S::ukupno_doprinosa_F), 104, 243, kAmountRoom);
    large(m(S::ukupno_obaveza), 250);

    size(8);
    DeductionBlock block{QStringLiteral("OBUSTAVE NA ZARADU"), 74, true, true, 11};
    // Prints the deductions and returns their total. The payout amounts below are reduced by it,
    // so this has to run before them.
    const Money ukupnoObustava = StampajObustave(db, c(S::id_obracun).integer(), false, block);

    const Money neto = m(S::NETO);
    const QString racun = trimBlanks(c(S::tekuci_Racun).text());
    // Without an account the whole sum goes into the payout box and the employee signs for the
    // calculation and the payment. With one, the signature covers the calculation alone.
    if (racun.isEmpty()) {
        size(10);
        bold(true);
        amountIn(neto - ukupnoObustava, 199, 235, kPayoutRoom);
        size(8);
        bold(false);
        centre(QStringLiteral("Obra~un i isplatu primio radnik: ______________________"), 147, 270);
    } else {
        const bool neisplaceno = view.slipValues().mNeisplaceno;
        const Money naRuke = m(S::na_ruke);
        bold(false);
        leftIn(racun, 112, 216, 62);
        bold(true);
        size(10);
        // na_ruke is the part paid in cash, and the account gets the rest. For net 60000,
        // deductions 5000 and 10000 in cash, the account row shows 45000 and the payout box 10000.
        if (naRuke != Money()) {
            amountIn(neto - ukupnoObustava - naRuke, 199, 216, kAccountAmountRoom);
            if (!neisplaceno)
                amountIn(naRuke, 199, 235, kPayoutRoom);
        } else {
            amountIn(neto - ukupnoObustava, 199, 216, kAccountAmountRoom);
        }
        // For an unpaid salary the frame titles this box as the unpaid net salary, so it takes the
        // full net less deductions, 55000 in the example above, with no split. A paid salary
        // without a cash part shows a zero here.
        if (neisplaceno)
            amountIn(neto - ukupnoObustava, 199, 235, kPayoutRoom);
        else if (naRuke == Money())
            amountIn(Money(), 199, 235, kPayoutRoom);
        size(8);
        bold(false);
        centre(QStringLiteral("Obra~un primio radnik: ______________________"), 157, 270);
    }
    bold(false);
}
