/*
 * Prints one employee's compensation slip in either of two layouts. For each layout one function
 * draws the page's captions and rules, and a second looks up the employee and the compensation row
 * and writes their values at fixed coordinates into that frame; printSlip chooses the pair and
 * runs it in that order. The two halves share nothing but the printer's state and the coordinates,
 * so a row moved in one must be moved in the other. Rates and the month in the heading come from
 * the listing, while the amounts are read afresh from the database.
 */
#include "compensation/compensationprint.h"
#include "compensation/compensationrun.h"
#include "payroll/printplace.h"
#include "payroll/shownlist.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

using namespace printplace;

namespace {

const QString kDralen = QStringLiteral("Dralen");

// The employee and his compensation row of the kind, month and year; false,
// after telling the user, when either is missing.
struct SlipRows {
    Recordset radnik;
    Recordset obracun;
};

std::optional<SlipRows> findRows(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina,
                                 bool porodiljsko)
{
    Database& db = *ctx.plate;
    Recordset radnik = db.openRecordset(QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {idRadnik});
    if (radnik.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja radnika u bazi!"), MessageIcon::Error, kDralen);
        return std::nullopt;
    }
    // When several rows match, the lowest rowid wins, the same choice CompensationPosting makes,
    // so the slip shows the row that posting writes over. A row with an empty kind counts as sick
    // leave.
    Recordset obracun = db.openRecordset(
        QStringLiteral("SELECT * FROM bolovanja_obracuni WHERE mesec = ? AND godina = ? "
                       "AND (IFNULL(porodiljsko, 0) <> 0) = ? AND id_radnik = ? ORDER BY rowid LIMIT 1"),
        {mesec, godina, porodiljsko ? 1 : 0, idRadnik});
    if (obracun.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja obracuna u bazi!"), MessageIcon::Error, kDralen);
        return std::nullopt;
    }
    // Both recordsets stand on their first row here, since eof was ruled out for each; the callers
    // read fields without moving.
    return SlipRows{std::move(radnik), std::move(obracun)};
}

// The table's columns: hours between the rules at 65 and 80, amounts
// between 80 and 105; the payout's amounts right of their captions.
constexpr double kHoursRoom = 13.5, kAmountRoom = 23.5, kPayoutRoom = 40;
// The employee's data right of their captions, up to the next column of
// captions or the rule's end; a rate ("99.99%") before the hours' rule.
constexpr double kLeftDataRoom = 64, kRightDataRoom = 59, kRateRoom = 11;

// An amount 2 pt larger than the size around it.
void largeAmount(Money m, double x, double y, double width)
{
    // The size in force is remembered and set again, so at 10 pt the amount prints at 12 and the
    // next text is back at 10.
    const double s = printer().fontSize();
    size(s + 2);
    amountIn(m, x, y, width);
    size(s);
}

void ruled(double x1, double x2, std::initializer_list<double> ys)
{
    for (double y : ys)
        hline(x1, x2, y);
}

// The vertical range comes first here, while ruled takes the horizontal range first; swapping them
// still compiles but draws the lines elsewhere.
void columns(double y1, double y2, std::initializer_list<double> xs)
{
    for (double x : xs)
        vline(y1, y2, x);
}

// Bold is switched off afterwards whatever it was before, so inside a bold passage the text that
// follows would turn plain. The same holds for boldCentre.
void boldLeft(const QString& text, double x, double y)
{
    bold(true);
    left(text, x, y);
    bold(false);
}

void boldCentre(const QString& text, double x, double y)
{
    bold(true);
    centre(text, x, y);
    bold(false);
}

void pageAndLetterhead(const PayrollPrintContext& ctx)
{
    Printer& p = printer();
    // Font, weight and size are set anew because the previous slip leaves its own behind: the
    // second layout ends at 16 pt. The captions write Serbian letters with ASCII signs, as ^ in
    // "OBRA^UN", so keep those signs when editing them.
    p.setFontName(QStringLiteral("yuoptimar"));
    p.setFontBold(false);
    size(10);
    if (!ctx.logo.isNull())
        p.paintPicture(ctx.logo, 10, 12, 77.21, 21);
    // Without company data the letterhead is formed from an empty CompanyData, so the slip still
    // prints.
    StampajPodatkeFirme(ctx.podaci.value_or(CompanyData{}), Money(150));
}

QString rate(const QString& label)
{
    // A label "12 " gives "12%"; an empty label leaves a lone percent sign.
    return trimBlanks(label) + QLatin1Char('%');
}

// A number printed with the blank that goes before a positive one.
QString asNumber(double value)
{
    const QString text = plainNumber(value);
    // Zero gets the blank too; a negative number has its minus sign in that place.
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

}  // namespace

void StampajOkvirListica(const CompensationListView& view, const PayrollPrintContext& ctx)
{
    pageAndLetterhead(ctx);
    const RunList& list = view.runList();
    size(16);
    centre(QStringLiteral("OBRA^UN ZARADA I DRUGIH PRIMANJA ZAPOSLENIH"), 105, 37);
    size(10);
    // The month of the rows listed, whatever the choosers hold now.
    centre(QStringLiteral("Isplata za mesec: ") + list.lblMesec + QStringLiteral(" - ") + list.lblGodina, 105, 44);

    // The employee's captions start at 10 and 105, and their values go on the same heights 54, 59
    // and 64 at 40 and 140.
    hline(5, 200, 52);
    left(QStringLiteral("ID radnika:"), 10, 54);
    left(QStringLiteral("Radno mesto:"), 105, 54);
    left(QStringLiteral("Prezime i ime:"), 10, 59);
    left(QStringLiteral("Koeficijent:"), 105, 59);
    left(QStringLiteral("JMBG:"), 10, 64);
    left(QStringLiteral("Godine sta`a:"), 105, 64);
    hline(5, 200, 70);

    left(QStringLiteral("Vrsta primanja  (%)"), 7, 74);
    centre(QStringLiteral("^asovi"), 72.5, 74);
    centre(QStringLiteral("Zarada"), 92.5, 74);
    ruled(5, 105, {73, 78});
    columns(73, 78, {65, 80});
    boldCentre(QStringLiteral("REDOVNA PRIMANJA"), 57, 79);
    left(QStringLiteral("Redovan rad"), 7, 84);
    boldCentre(QStringLiteral("DODACI NA ZARADU"), 57, 89);
    left(QStringLiteral("Produ`eni rad"), 7, 94);
    left(QStringLiteral("No}ni rad"), 7, 99);
    left(QStringLiteral("Praznik i nedelja"), 7, 104);
    left(QStringLiteral("Minuli rad"), 7, 109);
    boldCentre(QStringLiteral("NAKNADE ZARADE"), 57, 114);
    left(QStringLiteral("Bolovanje (65)"), 7, 119);
    left(QStringLiteral("Bolovanje(100)"), 7, 124);
    left(QStringLiteral("Godi{nji odmor"), 7, 129);
    boldLeft(QStringLiteral("UKUPNO"), 7, 134);
    // Twelve rules, 83 to 138. Steps of 5 are exact in a double, so the last one is reached and
    // closes the table.
    for (double y = 83; y <= 138; y += 5)
        hline(5, 105, y);
    columns(73, 138, {5, 105});
    // The dividers are drawn in pieces that leave out 78 to 83, 88 to 93 and 113 to 118, where a
    // centred heading spans the whole width and would be cut by them.
    for (double x : {65.0, 80.0}) {
        vline(83, 88, x);
        vline(93, 113, x);
        vline(118, 138, x);
    }

    // These four rows get no amounts from StampajPodatkeListica; the box stays blank on a
    // compensation slip.
    ruled(5, 105, {141, 146, 151, 156, 161});
    left(QStringLiteral("Topli obrok"), 7, 142);
    left(QStringLiteral("Regres"), 7, 147);
    left(QStringLiteral("Fiksna plata"), 7, 152);
    left(QStringLiteral("Stimulacije"), 7, 157);
    columns(141, 161, {5, 80, 105});

    // Rules lie 5 apart with the caption 1 below its rule, as 169 and 170; the values step prints
    // on the caption's height.
    ruled(5, 105, {164, 169, 174, 179, 184, 189, 194, 199});
    boldLeft(QStringLiteral("BRUTO ZARADA"), 7, 165);
    left(QStringLiteral("Porez na zarade"), 7, 170);
    left(QStringLiteral("Doprinosi PIO"), 7, 175);
    left(QStringLiteral("Doprinosi zdravs."), 7, 180);
    left(QStringLiteral("Doprinosi nezap."), 7, 185);
    left(QStringLiteral("Ukupno doprinosa"), 7, 190);
    boldLeft(QStringLiteral("NETO ZARADA"), 7, 195);
    columns(164, 199, {5, 80, 105});

    hline(5, 105, 202);
    boldCentre(QStringLiteral("DOPRINOSI NA TERET FIRME"), 57.5, 203);
    hline(5, 105, 207);
    left(QStringLiteral("Doprinosi PIO"), 7, 208);
    left(QStringLiteral("Doprinosi zdravs."), 7, 213);
    left(QStringLiteral("Doprinosi nezap."), 7, 218);
    left(QStringLiteral("Ukupno doprinosa"), 7, 223);
    ruled(5, 105, {212, 217, 222, 227});
    columns(202, 227, {5, 105});
    // The divider starts at 207, under the heading, which fills the box from side to side.
    vline(207, 227, 80);

    ruled(5, 105, {230, 235});
    boldLeft(QStringLiteral("UKUPNA OBAVEZA FIRME"), 7, 231);
    columns(230, 235, {5, 80, 105});

    hline(110, 200, 73);
    bold(true);
    left(QStringLiteral("Vrsta obustave"), 112, 74);
    left(QStringLiteral("Iznos"), 177, 74);
    bold(false);
    // The rows between the headings and the total stay empty, because a compensation row has no
    // deduction lines.
    ruled(110, 200, {78, 83, 88, 93, 98, 103, 108});
    left(QStringLiteral("Ukupno obustave"), 112, 109);
    hline(110, 200, 113);
    columns(73, 113, {110, 175, 200});

    ruled(110, 200, {116, 121, 126});
    boldCentre(QStringLiteral("Teku}i ra~un"), 155, 117);
    columns(116, 126, {110, 200});
    // Splits the lower half of the box: the account number goes left of 175 and the amount paid
    // into it on the right.
    vline(121, 126, 175);

    ruled(110, 200, {135, 140, 145});
    boldCentre(QStringLiteral("UKUPNO ZA ISPLATU PREKO BLAGAJNE"), 155, 136);
    columns(135, 145, {110, 200});

    centre(QStringLiteral("Odgovorno lice:"), 40, 250);
    centre(QString(24, QLatin1Char('_')), 40, 260);
    centre(QStringLiteral("Primio radnik:"), 170, 250);
    centre(QString(24, QLatin1Char('_')), 170, 260);
    centre(QStringLiteral("dana:") + QString(20, QLatin1Char('_')), 170, 267);
}

// Relies on the font name set by the frame step and sets only size and weight itself. When either
// row is missing it returns before printing, so no values go into the frame.
void StampajPodatkeListica(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina, bool porodiljsko)
{
    std::optional<SlipRows> rows = findRows(ctx, idRadnik, mesec, godina, porodiljsko);
    if (!rows)
        return;
    Recordset& r = rows->radnik;
    Recordset& o = rows->obracun;
    auto m = [&o](const char* field) { return o[QString::fromLatin1(field)].money(); };

    size(10);
    bold(true);
    leftIn(asNumber(idRadnik), 40, 54, kLeftDataRoom);
    leftIn(r["Prezime"].text() + QLatin1Char(' ') + r["Ime"].text(), 40, 59, kLeftDataRoom);
    leftIn(r["JMBG"].text(), 40, 64, kLeftDataRoom);
    leftIn(r["radno_mesto"].text(), 140, 54, kRightDataRoom);
    leftIn(r["KOEFICIJENT"].text(), 140, 59, kRightDataRoom);
    // Amounts are placed by their right edge, 1 short of the rule: hours end at 79 and have 13.5
    // of room, so they start no earlier than 65.5, past the rule at 65. The amounts at 104 with
    // 23.5 start at 80.5 in the same way.
    amountIn(m("broj_sati"), 79, 84, kHoursRoom);
    // The earnings total is a fixed 0; the compensation itself appears in the gross and net lines
    // below.
    amountIn(Money(0), 104, 134, kAmountRoom);
    // Printed at 164, 1 above its caption at 165, to keep the taller figures in the row; the net
    // does the same with 194 and 195.
    largeAmount(m("BRUTO"), 104, 164, kAmountRoom);
    amountIn(m("porez_na_zaradu"), 104, 170, kAmountRoom);
    amountIn(m("Doprinosi_PIO"), 104, 175, kAmountRoom);
    amountIn(m("Doprinosi_zo"), 104, 180, kAmountRoom);
    amountIn(m("doprinosi_nezaposlenost"), 104, 185, kAmountRoom);
    amountIn(m("ukupno_doprinosa"), 104, 190, kAmountRoom);
    largeAmount(m("NETO"), 104, 194, kAmountRoom);
    amountIn(m("Doprinosi_PIO_F"), 104, 208, kAmountRoom);
    amountIn(m("Doprinosi_zo_F"), 104, 213, kAmountRoom);
    amountIn(m("doprinosi_nezaposlenost_f"), 104, 218, kAmountRoom);
    amountIn(m("ukupno_doprinosa_F"), 104, 223, kAmountRoom);
    largeAmount(m("ukupno_obaveza"), 104, 230, kAmountRoom);

    // What is paid out is the net less the reduction of high net pay.
    const Money isplata = m("NETO") - m("solidarni_porez");
    // The account comes from the compensation row here, whereas the second layout takes it from
    // the employee's record.
    const QString racun = o["tekuci_Racun"].text();
    // An account of blanks counts as none, and the whole payout goes into the cash box at 140.
    // With an account the payout goes beside the number at 121 and the cash box shows 0, so the
    // amount is never printed as due twice.
    if (trimBlanks(racun).isEmpty()) {
        largeAmount(isplata, 199, 140, kPayoutRoom);
    } else {
        bold(false);
        // Ends at 174 at most, short of the divider at 175.
        leftIn(racun, 112, 121, 62);
        bold(true);
        largeAmount(isplata, 199, 121, kAmountRoom);
        largeAmount(Money(0), 199, 140, kPayoutRoom);
    }
    bold(false);
    size(10);
}

void StampajOkvirListica2(const CompensationListView& view, const PayrollPrintContext& ctx)
{
    pageAndLetterhead(ctx);
    const RunList& list = view.runList();
    // The percentages are those of the month last listed; they are not read from the compensation
    // row.
    const MonthRates& rates = list.rates;
    size(16);
    centre(QStringLiteral("OBRA^UN ZARADA I DRUGIH PRIMANJA ZAPOSLENIH"), 103, 37);
    size(10);
    centre(QStringLiteral("Isplata za mesec: ") + trimBlanks(list.lblMesec) + QStringLiteral(" - ")
               + trimBlanks(list.lblGodina),
           103, 44);

    hline(5, 200, 52);
    left(QStringLiteral("ID radnika:"), 10, 54);
    left(QStringLiteral("Prezime i ime:"), 10, 59);
    left(QStringLiteral("JMBG:"), 10, 64);
    left(QStringLiteral("Radno mesto:"), 105, 54);
    left(QStringLiteral("Koeficijent:"), 105, 59);
    left(QStringLiteral("Godine sta`a:"), 105, 64);
    hline(5, 200, 70);

    left(QStringLiteral("Vrsta primanja  (%)"), 7, 74);
    centre(QStringLiteral("^asovi"), 72.5, 74);
    centre(QStringLiteral("Zarada"), 92.5, 74);
    ruled(5, 105, {73, 78});
    columns(73, 78, {65, 80});

    // Sets 10 pt again rather than the former size, so it must be called while the text around it
    // is 10 pt.
    auto rateAt = [](const QString& label, double y) {
        size(8);
        rightIn(rate(label), 64, y, kRateRoom);
        size(10);
    };
    auto row = [&](const char* caption, double y, const QString* label) {
        // A caption with a rate may run from 7 for 64 - 11 - 7 = 46, to 53, which is where the
        // rate's own room begins. Without a rate it may run to 64.5, just before the rule at 65.
        leftIn(QString::fromLatin1(caption), 7, y, label ? 64 - kRateRoom - 7 : 57.5);
        if (label)
            rateAt(*label, y);
    };
    boldCentre(QStringLiteral("REDOVNA PRIMANJA"), 57, 79);
    boldLeft(view.shownMaternity() ? QStringLiteral("Porodiljsko bolovanje") : QStringLiteral("Bolovanje preko 30 dana"),
             7, 84);
    row("No}ni rad", 89, &rates.lblNocni);
    row("Rad na praznik - dnevni", 94, &rates.lblPraznik);
    row("Rad na praznik - no}ni", 99, &rates.lblNedelja);
    row("Minuli rad", 104, &rates.lblMinuli);
    // Both notes fit between the rules at 108 and 113. The dividers stop at 108 so that the notes
    // can use the full width.
    size(6);
    left(QStringLiteral("*Sati za no}ni i rad na praznik su ve} ura~unati u redovan rad"), 7, 108);
    left(QStringLiteral("**Minuli rad se ra~una samo na osnovnu zaradu"), 7, 110.5);
    size(10);
    boldCentre(QStringLiteral("DODACI NA ZARADU"), 57, 114);
    row("De`urstvo", 119, &rates.lblDezurstvo);
    row("Produ`eni rad", 124, &rates.lblProduzeni);
    row("Pripravnost", 129, &rates.lblPripravnost);
    boldLeft(QStringLiteral("Efektivno sati"), 7, 134);
    boldCentre(QStringLiteral("NAKNADE ZARADE"), 57, 139);
    row("Bolovanje (65)", 144, nullptr);
    row("Bolovanje(100)", 149, nullptr);
    row("Godi{nji odmor", 154, nullptr);
    row("Pla}eno odsustvo", 159, nullptr);
    row("Fiksna plata", 164, nullptr);
    row("Stimulacije", 169, nullptr);
    row("Topli obrok", 174, nullptr);
    row("Regres", 179, nullptr);
    row("Odvojeni `ivot", 184, nullptr);
    boldLeft(QStringLiteral("UKUPNO NETO"), 7, 189);
    for (double y = 83; y <= 193; y += 5)
        hline(5, 105, y);
    columns(73, 193, {5, 105});
    // As in the first layout, the dividers skip the headings, here also the notes between 108 and
    // 118.
    for (double x : {65.0, 80.0}) {
        vline(83, 108, x);
        vline(118, 138, x);
    }
    // The hours column ends at 163 because the rows from "Fiksna plata" down have an amount but no
    // hours; the values step follows the same split.
    vline(143, 163, 65);
    vline(143, 193, 80);

    auto contributionRow = [&](const char* caption, double y, const QString* label) {
        // The same sharing of the line as in the table above, with the rate ending at 78: the
        // caption may reach 67, where the rate's room starts, or 79.5 when there is no rate.
        leftIn(QString::fromLatin1(caption), 7, y, label ? 78 - kRateRoom - 7 : 72.5);
        if (label) {
            size(8);
            rightIn(rate(*label), 78, y, kRateRoom);
            size(10);
        }
    };
    hline(5, 105, 197);
    boldCentre(QStringLiteral("DOPRINOSI NA TERET ZAPOSLENOG"), 57.5, 198);
    hline(5, 105, 202);
    contributionRow("Porez na zarade", 203, &rates.lblPZ);
    contributionRow("Doprinosi PIO", 208, &rates.lblPIO);
    contributionRow("Doprinosi zdravs.", 213, &rates.lblZO);
    contributionRow("Doprinosi nezap.", 218, &rates.lblNEz);
    contributionRow("Ukupno doprinosa", 223, nullptr);
    boldLeft(QStringLiteral("BRUTO ZARADA"), 7, 228);
    ruled(5, 105, {207, 212, 217, 222, 227, 232});
    columns(197, 232, {5, 105});
    vline(202, 232, 80);

    hline(5, 105, 234);
    boldCentre(QStringLiteral("DOPRINOSI NA TERET FIRME"), 57.5, 235);
    hline(5, 105, 239);
    contributionRow("Doprinosi PIO", 240, &rates.lblPIOF);
    contributionRow("Doprinosi zdravs.", 245, &rates.lblZOF);
    contributionRow("Doprinosi nezap.", 250, &rates.lblNEZF);
    // The rate is shown as listed, but the values step prints a fixed 0 on this row.
    contributionRow("Dodatni dop.-lekarska komora", 255, &rates.lblRO);
    contributionRow("Ukupno doprinosa", 260, nullptr);
    ruled(5, 105, {244, 249, 254, 259, 264});
    columns(234, 264, {5, 105});
    vline(239, 264, 80);
    ruled(5, 105, {266, 271});
    boldLeft(QStringLiteral("UKUPNA OBAVEZA FIRME"), 7, 267);
    columns(266, 271, {5, 80, 105});

    ruled(110, 200, {243, 248});
    // Its caption left of its amount in one box.
    bold(true);
    // The caption is held to 168, since the reduction printed beside it ends at 198 with 28 of
    // room and so may start at 170.
    leftIn(QStringLiteral("Umanjenje NETO zarada preko 60000din"), 111, 244, 57);
    bold(false);
    columns(243, 248, {110, 200});
    ruled(110, 200, {249, 254, 259});
    boldCentre(QStringLiteral("Teku}i ra~un"), 155, 250);
    columns(249, 259, {110, 200});
    ruled(110, 200, {262, 271});
    boldLeft(QStringLiteral("UKUPNO ZA ISPLATU"), 112, 265);
    columns(262, 271, {110, 200});

    // Three signatures side by side, each in its third of the line.
    leftIn(QStringLiteral("Odgovorno lice:______________________"), 5, 276, 63);
    // Centred on 103 with a width of 63 it covers 71.5 to 134.5, between the left text ending at
    // 68 and the right one starting at 137.
    centreIn(QStringLiteral("Primio radnik:______________________"), 103, 276, 63);
    rightIn(QStringLiteral("dana:__________________"), 200, 276, 63);
}

void StampajPodatkeListica2(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina, bool porodiljsko)
{
    std::optional<SlipRows> rows = findRows(ctx, idRadnik, mesec, godina, porodiljsko);
    if (!rows)
        return;
    Recordset& r = rows->radnik;
    Recordset& o = rows->obracun;
    auto m = [&o](const char* field) { return o[QString::fromLatin1(field)].money(); };

    size(10);
    bold(false);
    // The subtitle follows the kind passed in, which also chose the row, while the caption at
    // height 84 follows the kind of the listing; callers must pass the same kind.
    centre(porodiljsko ? QStringLiteral("Naknada zarade za vreme porodiljskog bolovanja")
                       : QStringLiteral("Naknada zarade za vreme bolovanja preko 30 dana"),
           103, 48);
    bold(true);
    leftIn(asNumber(idRadnik), 40, 54, kLeftDataRoom);
    leftIn(r["Prezime"].text() + QLatin1Char(' ') + r["Ime"].text(), 40, 59, kLeftDataRoom);
    leftIn(r["JMBG"].text(), 40, 64, kLeftDataRoom);
    leftIn(r["radno_mesto"].text(), 140, 54, kRightDataRoom);
    // Coefficient, function supplement and hardship value share the one line of the coefficient
    // caption, so together they have the room of a single value.
    leftIn(QStringLiteral("Osn: ") + r["KOEFICIJENT"].text() + QStringLiteral(" Funk: ") + r["funkcijski_dodatak"].text()
               + QStringLiteral(" Ote`.usl.: ") + plainNumber(r["otezani_uslovi"].number()),
           140, 59, kRightDataRoom);
    left(asNumber(0), 140, 64);

    const Money zero(0);
    const Money sati = m("broj_sati");
    amountIn(sati, 79, 84, kHoursRoom);
    // The net stands as the one earning of the table and again as its total at 189; the two agree
    // because the other earnings are 0.
    amountIn(m("NETO"), 104, 84, kAmountRoom);
    // These heights are the frame's rows that have both hours and an amount, without 84 and 134,
    // which are filled separately. A row added to the frame needs its height here or in the
    // amounts-only list below.
    for (double y : {89.0, 94.0, 99.0, 104.0, 119.0, 124.0, 129.0, 144.0, 149.0, 154.0, 159.0}) {
        amountIn(zero, 79, y, kHoursRoom);
        amountIn(zero, 104, y, kAmountRoom);
    }
    amountIn(sati, 79, 134, kHoursRoom);
    for (double y : {164.0, 169.0, 174.0, 179.0, 184.0})
        amountIn(zero, 104, y, kAmountRoom);
    largeAmount(m("NETO"), 104, 189, kAmountRoom);
    amountIn(m("porez_na_zaradu"), 104, 203, kAmountRoom);
    amountIn(m("Doprinosi_PIO"), 104, 208, kAmountRoom);
    amountIn(m("Doprinosi_zo"), 104, 213, kAmountRoom);
    amountIn(m("doprinosi_nezaposlenost"), 104, 218, kAmountRoom);
    amountIn(m("ukupno_doprinosa"), 104, 223, kAmountRoom);
    largeAmount(m("BRUTO"), 104, 228, kAmountRoom);
    amountIn(m("Doprinosi_PIO_F"), 104, 240, kAmountRoom);
    amountIn(m("Doprinosi_zo_F"), 104, 245, kAmountRoom);
    amountIn(m("doprinosi_nezaposlenost_f"), 104, 250, kAmountRoom);
    amountIn(zero, 104, 255, kAmountRoom);
    amountIn(m("ukupno_doprinosa_F"), 104, 260, kAmountRoom);
    largeAmount(m("ukupno_obaveza"), 104, 267, kAmountRoom);

    amountIn(m("solidarni_porez"), 198, 244, 28);
    bold(false);
    // Centred on 155 with 88 of room the number keeps within 111 and 199, inside the box's sides
    // at 110 and 200.
    centreIn(r["tekuci_Racun"].text(), 155, 255, 88);
    size(16);
    // With a net of 70000 and a stored reduction of 2000 this prints 68000. The size stays at 16
    // afterwards, which the next slip's letterhead step undoes.
    amountIn(m("NETO") - m("solidarni_porez"), 198, 264, kPayoutRoom);
}

void printSlip(const CompensationListView& view, const PayrollPrintContext& ctx, qint32 idRadnik, int mesec,
               int godina, bool porodiljsko)
{
    // The frame goes first because it sets the font the values are printed in. Both halves must
    // belong to one layout, as their coordinates differ: the gross is at 164 in the first and at
    // 228 in the second.
    if (secondSlipLayout(ctx.nacinObracuna)) {
        StampajOkvirListica2(view, ctx);
        StampajPodatkeListica2(ctx, idRadnik, mesec, godina, porodiljsko);
    } else {
        StampajOkvirListica(view, ctx);
        StampajPodatkeListica(ctx, idRadnik, mesec, godina, porodiljsko);
    }
}
