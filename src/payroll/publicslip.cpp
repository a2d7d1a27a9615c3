/*
 * Prints the public institution's pay slip: one frame, shared by the first part of the month and
 * the final calculation, and one function that fills in the figures of either. The frame goes
 * first, because the values take over its font and its 10 points and change the size relative to
 * that. Filling in ends at 16 points, so each slip needs its own frame call before its values.
 * Captions and figures meet through fixed millimetre positions alone. The final slip also reads
 * the first part's calculation, shows what was paid then and takes it off the sum due.
 */
#include "payroll/payrollprint.h"
#include "payroll/printplace.h"
#include "payroll/runlistview.h"
#include "common/printing.h"
#include "common/texthelpers.h"
#include "db/bookeddeductions.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <algorithm>

using namespace printplace;

namespace {

// The table's columns: hours between the rules at 65 and 80, amounts
// between 80 and 105.
constexpr double kHoursRoom = 13.5, kAmountRoom = 23.5;
// A rate ("99.99%") ending at its row's rate end, its caption left of it.
constexpr double kRateRoom = 11;

// One table row. A null rate prints no percentage; otherwise it points to a label that must live
// until rows() has run. The default end of 64 keeps the rate left of the hours' rule at 65, while
// blocks without an hours column pass 78 to come up to the rule at 80.
struct Row {
    const char* caption;
    double y;
    int style;  // 0 plain, 1 bold, 2 bold heading centred on `centre`
    const QString* rate = nullptr;
    double rateEnd = 64;
};

// Draws the rows with a rule 4 mm below each y. With rows 5 mm apart, the next text therefore
// starts 1 mm under the rule. An empty caption still gets its rule, which keeps a blank row in the
// grid.
void rows(std::initializer_list<Row> list, double headingCentre)
{
    for (const Row& r : list) {
        if (r.style == 2) {
            bold(true);
            centre(QString::fromUtf8(r.caption), headingCentre, r.y);
            bold(false);
        } else if (r.caption[0]) {
            // The width left for the caption depends on the rate: 64 - 7 - 11 gives 46 mm, and a
            // rate ending at 78 gives 60. Without a rate, 57.5 mm reaches 64.5, just short of the
            // hours' rule.
            bold(r.style == 1);
            // The caption up to its rate, or up to the hours' rule.
            leftIn(QString::fromUtf8(r.caption), 7, r.y, r.rate ? r.rateEnd - 7 - kRateRoom : 57.5);
            bold(false);
        }
        if (r.rate) {
            // The rate prints smaller, then the size goes to a fixed 10 points. Callers therefore
            // have to be at 10 points themselves, or the rows after the first rate would change
            // size.
            size(8);
            rightIn(trimBlanks(*r.rate) + QLatin1Char('%'), r.rateEnd, r.y, kRateRoom);
            size(10);
        }
        hline(5, 105, r.y + 4);
    }
}

}  // namespace

// Draws the frame without knowing which part of the month will be filled in; whatever differs
// between the two is added with the values. It leaves 10 points and plain type behind, which the
// values build on.
void StampajOkvirListicaPlate(const RunListView& view, const PayrollPrintContext& ctx)
{
    Printer& p = printer();
    p.setFontName(QStringLiteral("yuoptimar"));
    p.setFontBold(false);
    size(10);
    if (!ctx.logo.isNull())
        p.paintPicture(ctx.logo, 10, 12, 36.5, 10);
    // Without company data the header block is skipped and the rest stays in place.
    if (ctx.podaci) {
        // Centred on 150, so as wide as the page leaves right of it on either side.
        const double room = 100;
        const CompanyData& d = *ctx.podaci;
        centreIn(d.naziv, 150, 7, room);
        size(7);
        centreIn(d.adresa + QLatin1Char(' ') + d.grad, 150, 11, room);
        centreIn(QStringLiteral("mati~ni br: ") + d.maticni, 150, 14.5, room);
        centreIn(QStringLiteral("PIB: ") + d.pib + QStringLiteral(", PDV: ") + d.pdv, 150, 18, room);
        centreIn(QStringLiteral("@iro ra~un: ") + d.ziroracun + QLatin1Char(' ') + d.banka, 150, 21.5, room);
    }
    hline(5, 200, 26);
    size(16);
    centre(QStringLiteral("OBRA^UN PLATE I DRUGIH PRIMANJA ZAPOSLENIH"), 103, 27);
    size(10);
    // The month of the rows shown, whatever the choosers hold now.
    const RunList& list = view.runList();
    left(QStringLiteral("Isplata za mesec: ") + trimBlanks(list.lblMesec) + QStringLiteral(" - ")
             + trimBlanks(list.lblGodina),
         20, 34);
    hline(5, 200, 38);

    size(9);
    left(QStringLiteral("ID radnika:"), 10, 39);
    left(QStringLiteral("Prezime i ime:"), 10, 44);
    left(QStringLiteral("JMBG:"), 10, 49);
    left(QStringLiteral("Adresa:"), 85, 39);
    left(QStringLiteral("Ocena u~inka:"), 160, 39);
    left(QStringLiteral("Koeficijent:"), 85, 44);
    left(QStringLiteral("Godine sta`a:"), 85, 49);
    left(QStringLiteral("Cena rada:"), 160, 49);
    hline(5, 200, 55);

    left(QStringLiteral("Vrsta primanja  (%)"), 7, 58);
    centre(QStringLiteral("^asovi"), 72.5, 58);
    centre(QStringLiteral("Plata"), 92.5, 58);
    hline(5, 105, 62);
    hline(5, 105, 57);
    vline(57, 62, 65);
    vline(57, 62, 80);
    size(10);

    const MonthRates& r = list.rates;
    // Names and captions part ways here: lblNedelja is the rate for night work on a holiday, and
    // Sunday work takes lblNedeljaStvarno. The values follow the same pairing, with rad_nedeljom
    // on the holiday night row and rad_nedeljomstvarno on the Sunday row.
    rows({{"REDOVNA PRIMANJA", 63, 2},
          {"Redovan rad", 68, 0},
          {"Razlika do minimalne NETO", 73, 0},
          {"No}ni rad", 78, 0, &r.lblNocni},
          {"Rad na praznik - dnevni", 83, 0, &r.lblPraznik},
          {"Rad na praznik - no}ni", 88, 0, &r.lblNedelja},
          {"Rad nedeljom", 93, 0, &r.lblNedeljaStvarno},
          {"Minuli rad", 98, 0, &r.lblMinuli}},
         57);
    size(6);
    // The slip for month 9 of 2014 carries a note on the change of law; other months get the two
    // standing notes. Either text has to fit at 6 points between the rules at 102 and 107.
    const bool september2014 = readNumber(list.lblMesec) == 9 && readNumber(list.lblGodina) == 2014;
    if (september2014) {
        left(QStringLiteral("*Po zakonu o dopunama zakona o platama u dr`avnim organima i javnim slu`bama "
                            "(Sl.glasnik RS br 99/14)"),
             6, 102);
        left(QStringLiteral("od 19.09.2014 minuli rad se obra~unava samo za vreme provedeno radnom odnosu kod "
                            "poslodavca"),
             7, 104.5);
    } else {
        left(QStringLiteral("*Sati za no}ni, rad nedeljom i rad na praznik su ve} ura~unati u redovan rad"), 7, 102);
        left(QStringLiteral("**Minuli rad se ra~una samo na osnovnu platu"), 7, 104.5);
    }
    size(10);
    hline(5, 105, 107);
    // The row at 123 has no caption and gets no figure, but it keeps the spacing of the rows below
    // it.
    rows({{"DODACI NA PLATU", 108, 2},
          {"De`urstvo", 113, 0, &r.lblDezurstvo},
          {"Prekovremeni rad", 118, 0, &r.lblProduzeni},
          {"", 123, 0},
          {"Pripravnost", 128, 0, &r.lblPripravnost},
          {"Efektivno sati", 133, 1},
          {"NAKNADE PLATE", 138, 2},
          {"Bolovanje (65)", 143, 0},
          {"Bolovanje(100)", 148, 0},
          {"Godi{nji odmor", 153, 0},
          {"Pla}eno odsustvo", 158, 0},
          {"Korekcija redovne plate:", 163, 0},
          {"Stimulacije", 168, 0},
          {"Dodatak na osnovnu platu po uredbi", 173, 0},
          {"Topli obrok", 178, 0},
          {"Regres", 183, 0},
          {"Naknada za specijalizante", 188, 0},
          {"UKUPNO NETO", 193, 1}},
         57);
    vline(57, 196, 5);
    vline(57, 196, 105);
    vline(67, 102, 65);
    vline(67, 102, 80);
    vline(112, 137, 65);
    vline(112, 137, 80);
    // The hours' rule stops at 162 because the rows from there down have amounts alone. The rule
    // at 80 goes on to 196 to keep captions and amounts apart.
    vline(142, 162, 65);
    vline(142, 196, 80);

    hline(5, 105, 197);
    // There are no hours in this block, so the rates end at 78 and the captions may use the space
    // up to them.
    rows({{"DOPRINOSI NA TERET ZAPOSLENOG", 198, 2},
          {"Porez na plate", 203, 0, &r.lblPZ, 78},
          {"Doprinosi PIO", 208, 0, &r.lblPIO, 78},
          {"Doprinosi zdravs.", 213, 0, &r.lblZO, 78},
          {"Doprinosi nezap.", 218, 0, &r.lblNEz, 78},
          {"Ukupno doprinosa", 223, 0},
          {"BRUTO PLATA", 228, 1}},
         57.5);
    hline(5, 105, 234);
    rows({{"DOPRINOSI NA TERET FIRME", 235, 2},
          {"Doprinosi PIO", 240, 0, &r.lblPIOF, 78},
          {"Doprinosi zdravs.", 245, 0, &r.lblZOF, 78},
          {"Doprinosi nezap.", 250, 0, &r.lblNEZF, 78},
          {"Dodatni dop.-komora zdr.ustanova", 255, 0, &r.lblRO, 78},
          {"Ukupno doprinosa", 260, 0}},
         57.5);
    hline(5, 105, 266);
    rows({{"UKUPNA OBAVEZA FIRME", 267, 1}}, 57.5);
    vline(197, 232, 5);
    vline(197, 232, 105);
    // The inner rule starts at 202, below the heading, so that the heading can run across both
    // columns. The employer's block does the same from 239.
    vline(202, 232, 80);
    vline(234, 264, 5);
    vline(234, 264, 105);
    vline(239, 264, 80);
    for (double x : {5.0, 80.0, 105.0})
        vline(266, 271, x);

    hline(110, 200, 63);
    hline(110, 200, 68);
    for (double x : {110.0, 175.0, 200.0})
        vline(63, 68, x);
    bold(true);
    left(QStringLiteral("Iznos"), 177, 64);
    for (double y : {249.0, 254.0, 259.0})
        hline(110, 200, y);
    vline(249, 259, 110);
    vline(249, 259, 200);
    centre(QStringLiteral("Teku}i ra~un"), 155, 250);
    hline(110, 200, 262);
    hline(110, 200, 271);
    vline(262, 271, 110);
    vline(262, 271, 200);
    left(QStringLiteral("UKUPNO ZA ISPLATU"), 112, 265);
    bold(false);

    // Three signatures side by side, each in its third of the line.
    leftIn(QStringLiteral("Odgovorno lice:______________________"), 5, 276, 63);
    centreIn(QStringLiteral("Primio radnik:______________________"), 103, 276, 63);
    rightIn(QStringLiteral("dana:__________________"), 200, 276, 63);
}

namespace {

// The values of one public slip; `konacni` the final calculation of the month.
void publicValues(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina, bool konacni)
{
    Database& db = *ctx.plate;
    Recordset radnik = db.openRecordset(QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {idRadnik});
    if (radnik.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja radnika u bazi!"), MessageIcon::Error);
        return;
    }
    using S = SalaryColumn;
    // Both tables are read through the same SalaryColumn names, so the code below serves either,
    // whatever their database columns are called.
    const CalcTable& t = konacni ? obracuniTable() : akontacijaObracuniTable();
    Recordset o = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                       .arg(t.name(), t.column(S::MEsec), t.column(S::GODINA), t.column(S::ID_RADNIK)),
                                   {mesec, godina, idRadnik});
    if (o.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja obracuna u bazi!"), MessageIcon::Error);
        return;
    }
    auto c = [&o, &t](SalaryColumn column) { return o[t.column(column)]; };
    auto m = [&c](SalaryColumn column) { return c(column).money(); };
    const auto& h = m;  // hours print as amounts do
    Printer& p = printer();

    left(konacni ? QStringLiteral("KONA^NI OBRA^UN - CEO MESEC") : QStringLiteral("PRVI DEO PLATE"), 103, 34);
    bold(true);
    // The data right of their captions, up to the next column of captions.
    leftIn(PrintValue(idRadnik), 40, 40, 44);
    leftIn(radnik["Prezime"].text() + QLatin1Char(' ') + radnik["Ime"].text(), 40, 45, 44);
    leftIn(radnik["JMBG"].text(), 40, 50, 44);
    leftIn(radnik["ADRESA"].text(), 110, 40, 49);
    amountIn(h(S::ocena_radnog_ucinka), 195, 40, 12);
    // The value after the label is otezani_uslovi in both cases; for the degree VII2 it is
    // announced under another name.
    const QString label = radnik["sss"].text() == QLatin1String("VII2") ? QStringLiteral(" dr sci.: ")
                                                                          : QStringLiteral(" Ote`.usl.: ");
    leftIn(QStringLiteral("Osn: ") + radnik["KOEFICIJENT"].text() + QStringLiteral(" Ruk: ")
               + radnik["funkcijski_dodatak"].text() + label + plainNumber(radnik["otezani_uslovi"].number()),
           110, 45, 90);
    leftIn(c(S::radni_staz).text(), 110, 50, 49);
    amountIn(m(S::cena_Rada), 195, 49, 16);

    // The first part has no top-up to the minimum, so zero stands in and the basic amount stays
    // whole.
    const Money razlika = konacni ? m(S::razlika_do_min) : Money();
    amountIn(h(S::broj_sati), 79, 68, kHoursRoom);
    // The basic amount includes the top-up, which has its own row below, so a positive one is
    // taken out here. A basic amount of 50000 with a top-up of 3000 prints as 47000 and 3000.
    amountIn(razlika > Money() ? m(S::osnovna_bruto) - razlika : m(S::osnovna_bruto), 104, 68, kAmountRoom);
    amountIn(razlika, 104, 73, kAmountRoom);
    auto pair = [&](const Money& hours, const Money& value, double y) {
        amountIn(hours, 79, y, kHoursRoom);
        amountIn(value, 104, y, kAmountRoom);
    };
    pair(h(S::nocni_rad_s), m(S::nocni_rad_i), 78);
    pair(h(S::rad_na_praznik_s), m(S::rad_na_praznik_i), 83);
    pair(h(S::rad_nedeljom_s), m(S::rad_nedeljom_i), 88);
    pair(h(S::rad_nedeljomstvarno_s), m(S::rad_nedeljomstvarno_i), 93);
    // The hours column holds years of service in this row, not hours.
    pair(h(S::god_staza), m(S::minuli_rad), 98);
    // If the total service is longer than the years counted for seniority pay, the final slip says
    // so beside the caption: a total of 20 against 12 counted adds a note with 20.
    if (konacni && c(S::ukradni_staz).number() > c(S::god_staza).number()) {
        bold(false);
        // This local hides the size() helper within the block, hence the direct calls on the
        // printer. The note is 4 points smaller but not below the smallest print size, and the
        // saved size is put back afterwards.
        const double size = p.fontSize();
        p.setFontSize(std::max(kSmallestPrintSize, size - 4));
        left(QStringLiteral("(Ukupni sta`: ") + c(S::ukradni_staz).text() + QStringLiteral(" god.)"), 30, 99);
        p.setFontSize(size);
        bold(true);
    }
    pair(h(S::dezurstvo_s), m(S::dezurstvo_i), 113);
    // Active standby has no row of its own and is added to overtime, both in hours and in amount.
    pair(h(S::produzeni_rad_s) + h(S::pripravnostaktivna_s), m(S::produzeni_rad_i) + m(S::pripravnostaktivna_i), 118);
    pair(h(S::pripravnost_s), m(S::pripravnost_i), 128);
    // Night, holiday and Sunday hours are left out, since by the note in the frame the regular
    // hours already contain them. With 160 regular hours, 8 overtime and 8 of annual leave the row
    // shows 176.
    amountIn(h(S::broj_sati) + h(S::produzeni_rad_s) + h(S::dezurstvo_s) + h(S::bolovnje65_s) + h(S::bolovanje100_s)
               + h(S::godisnji_s) + h(S::placeno_odsustvo_s),
            79, 133, kHoursRoom);
    // From here down the figures are placed 1 mm higher than the y of their captions, 142 against
    // 143, while the rows above use the same y. Keep this offset when moving a row.
    pair(h(S::bolovnje65_s), m(S::bolovnje65_i), 142);
    pair(h(S::bolovanje100_s), m(S::bolovanje100_i), 147);
    pair(h(S::godisnji_s), m(S::godisnji_i), 152);
    pair(h(S::placeno_odsustvo_s), m(S::placeno_odsustvo_i), 157);
    const struct { SalaryColumn field; double y; } single[] = {
        {S::fiksna_plata, 162}, {S::stimulacije, 167}, {S::stimulacije_uredba, 172},
        {S::topli_obrok, 177},  {S::regres, 182},      {S::odvojeni, 187}};
    for (const auto& s : single)
        amountIn(m(s.field), 104, s.y, kAmountRoom);
    // Works from the size in force, so the totals print 2 points above the rows, and the size is
    // the same after the call as before it.
    auto larger = [&](const Money& value, double y) {
        p.setFontSize(p.fontSize() + 2);
        amountIn(value, 104, y, kAmountRoom);
        p.setFontSize(p.fontSize() - 2);
    };
    larger(m(S::NETO), 192);
    const struct { SalaryColumn field; double y; } taxes[] = {
        {S::porez_na_zaradu, 202}, {S::Doprinosi_PIO, 207}, {S::Doprinosi_zo, 212},
        {S::doprinosi_nezaposlenost, 217}, {S::ukupno_doprinosa, 222}};
    for (const auto& s : taxes)
        amountIn(m(s.field), 104, s.y, kAmountRoom);
    larger(m(S::BRUTO), 227);
    const struct { SalaryColumn field; double y; } employer[] = {
        {S::Doprinosi_PIO_F, 239}, {S::Doprinosi_zo_F, 244}, {S::doprinosi_nezaposlenost_f, 249},
        {S::doprinosi_ro_f, 254}, {S::ukupno_doprinosa_F, 259}};
    for (const auto& s : employer)
        amountIn(m(s.field), 104, s.y, kAmountRoom);
    larger(m(S::ukupno_obaveza), 266);
    bold(false);
    p.setFontSize(p.fontSize() - 1);

    DeductionBlock block{konacni ? QStringLiteral("OBUSTAVE NA DRUGI DEO ZARADE")
                                 : QStringLiteral("OBUSTAVE NA PRVI DEO ZARADE"),
                         64, false, false, konacni ? 14 : 16};
    // Prints the deductions of this part and returns their sum, which the amount due needs further
    // down.
    const Money ukupnoObustava = StampajObustave(db, c(S::id_obracun).integer(), !konacni, block);

    // Stays zero when the month had no first part. The boxes then show zeros and the amount due is
    // not reduced.
    Money netoPrviDeo;
    if (konacni) {
        Money obustavePrviDeo;
        const CalcTable& a = akontacijaObracuniTable();
        // The two results are read by position below, the key as field 0 and the net as field 1,
        // so the order of the SELECT list matters.
        Recordset prvi = db.openRecordset(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 = ?")
                .arg(a.key(), a.column(S::NETO), a.name(), a.column(S::MEsec), a.column(S::GODINA),
                     a.column(S::ID_RADNIK)),
            {mesec, godina, idRadnik});
        if (!prvi.eof()) {
            netoPrviDeo = prvi.field(1).money();
            // Only the first part's own lines, whatever an older saved query of the firm sums.
            obustavePrviDeo =
                bookedLinesSum(db, QStringLiteral("id_obracun = ? AND akontacija <> 0"), {prvi.field(0).integer()});
        }
        // These boxes are drawn here and not in the frame, because the first part's slip uses the
        // same frame and has no earlier payment to show.
        for (double y : {232.0, 237.0, 242.0})
            hline(110, 200, y);
        for (double x : {110.0, 140.0, 170.0, 200.0})
            vline(232, 242, x);
        // Three boxes 30 mm wide.
        centreIn(QStringLiteral("NETO prvi deo"), 125, 233, 28);
        centreIn(QStringLiteral("Obustave prvi deo"), 155, 233, 28);
        centreIn(QStringLiteral("Ispla}eno prvi deo"), 185, 233, 28);
        amountIn(netoPrviDeo, 135, 238, 24);
        amountIn(obustavePrviDeo, 165, 238, 24);
        // What was actually paid: a first part of 30000 net with 2000 deducted shows 28000.
        amountIn(netoPrviDeo - obustavePrviDeo, 195, 238, 24);
        bold(false);
    }

    // The account comes from the employee's record, not from the calculation. If the bank is not
    // found, the account prints without a name.
    QString bankLine = radnik["tekuci_Racun"].text();
    Recordset banka = db.openRecordset(QStringLiteral("SELECT banka FROM banke WHERE ID_BAnka = ?"),
                                       {radnik["ID_BAnka"].integer()});
    if (!banka.eof())
        bankLine += QLatin1Char(' ') + banka["banka"].text();
    centreIn(bankLine, 155, 255, 88);

    size(16);
    // The whole net of the first part is taken off, not the sum paid out, because its deductions
    // were already settled then. Net 80000 less 5000 deductions, 30000 first part and 1000
    // solidarity tax leaves 44000. The first part's own slip takes off its deductions alone.
    const Money zaIsplatu = konacni ? m(S::NETO) - ukupnoObustava - netoPrviDeo - m(S::solidarni_porez)
                                    : m(S::NETO) - ukupnoObustava;
    // Right of its caption in the box.
    amountIn(zaIsplatu, 198, 264, 40);
    bold(false);
}

}  // namespace

// Reads the first part's table and leaves out the boxes about an earlier payment.
void StampajListicPrviDeo(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina)
{
    publicValues(ctx, idRadnik, mesec, godina, false);
}

// Reads the table of final calculations and sets the first part off against the sum due.
void StampajListicKonacni(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina)
{
    publicValues(ctx, idRadnik, mesec, godina, true);
}
