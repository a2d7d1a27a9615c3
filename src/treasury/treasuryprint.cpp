/*
 * Draws two landscape A4 printouts, a payment request and a ministry report, at fixed millimetre
 * positions with a running height y that grows down the page. Both take the same path: refuse a
 * stale load, open a PrintJob, set the font, draw title and headings, walk the list rows, print
 * the totals and signature rows, finish the job. The height is moved before a row is printed, and
 * page ends are decided here by comparing it with a limit. Nothing is added up on the way: the
 * totals are the ones the lists carry, whatever rows are printed.
 */
#include "treasury/treasuryprint.h"
#include "common/printjob.h"
#include "platform/numbers.h"
#include "platform/printer.h"

namespace {

// A cell of a list, empty when the row is not there.
QString cell(const TextListModel& list, int row, int column)
{
    // Only the upper end is tested; the callers ask for row 0. An empty payment or summary list
    // thus gives empty texts, and the request still gets its headings, total and signatures.
    return row < list.rowCount() ? list.cell(row, column) : QString();
}

// The public revenue's payment lines carry this identifier.
const QString kPublicRevenue = QStringLiteral("99999");

// Called once per job, before the first text, and not repeated after a new page. Later changes of
// size and weight are made by the printouts themselves, which switch bold off again after each
// total.
void startPage(Printer& printer, double fontSize)
{
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontSize(fontSize);
    printer.setFontBold(false);
    printer.setDrawWidth(1);
}

// Three signature rows from y: each left text, the signature and the date.
void signatures(const QStringList& left, double y)
{
    // y is a copy, so the caller's y still names the first signature row afterwards. The rows are
    // 7 mm apart: three from 100 stand at 100, 107 and 114.
    for (const QString& text : left) {
        StampajTekst(text, Money(20), Money::fromDouble(y));
        StampajCentrirano(QStringLiteral("Potpis: ") + QString(25, QLatin1Char('_')), Money(148), Money::fromDouble(y));
        StampajDesno(QStringLiteral("Datum: ") + QString(15, QLatin1Char('_')), Money(275), Money::fromDouble(y));
        y += 7;
    }
}

const QString kUnderscores24(24, QLatin1Char('_'));

// The request's columns, each up to the next; the source's column ends where
// the amount's 18 mm begin.
const ColumnRules kRequestColumns{11, 26, 34, 44, 54, 64, 74, 80, 102, 178, 188, 221, 253, 261, 275};

// The request's column headings with their first line at y.
void requestHeadings(double y)
{
    // Up to three lines for a column, 3 mm apart, with nullptr for a line it does not have. The x
    // values repeat the starts in kRequestColumns and in the row printing, so a column is moved in
    // all three places. Signs such as [ and ~ are letters of the stored form and stay as written.
    static const struct {
        int x;
        const char* lines[3];
    } headings[] = {
        {11, {"Parametar", "obracuna ID", nullptr}}, {26, {"Broj", "linije", nullptr}},
        {34, {"[ifra", "koris.", nullptr}},          {44, {"[ifra", "funk.", "klasif."}},
        {54, {"[ifra", "ekon.", "klasif."}},         {64, {"[ifra", "ekon.", "klasif."}},
        {74, {"Izvor", nullptr, nullptr}},           {102, {"@iro ra~un", "Naziv", nullptr}},
        {178, {"Model ", "odob.", nullptr}},         {188, {"Poziv ", "na broj", nullptr}},
        {221, {"Svrha1", "Svrha2", nullptr}},        {253, {"[if", "pla}", nullptr}},
        {261, {"Datum", "Sis.datum", nullptr}},
    };
    for (const auto& h : headings)
        for (int i = 0; i < 3; ++i)
            if (h.lines[i])
                kRequestColumns.text(QString::fromLatin1(h.lines[i]), h.x, y + 3 * i);
    // Kept out of the table because it is anchored by its right edge: 98 is where the amounts end,
    // 18 mm from the column's start at 80.
    kRequestColumns.text(QStringLiteral("IZNOS"), 98, y, TextAnchor::Right);
}

// One line of the request.
struct RequestLine {
    // Filled by position from a brace list, so the order of the fields is the order of the values
    // in both print calls. Two texts swapped would still compile and come out in each other's
    // columns.
    Money iznos;
    QString dug, pot, racun, naziv, model, poziv, svrha, sifra;
};

}  // namespace

void StampajZahtev(const TreasuryLists& lists, const TreasuryPrintout& p)
{
    // Stands before the job is opened, so a refused request starts no printing.
    refuseStaleLoad(lists);
    PrintJob job(QStringLiteral("ZAHTEV ZA PLA]ANJE BEZ PREUZETE OBAVEZE ") + p.txtJed, kA4Landscape);
    Printer& printer = job.printer();
    startPage(printer, 11);

    StampajCentrirano(QStringLiteral("Republika Srbija"), Money(147), Money(15));
    StampajCentrirano(QStringLiteral("Ministarstvo finansija i ekonomije"), Money(147), Money(19));
    StampajCentrirano(QStringLiteral("ZAHTEV ZA PLA]ANJE BEZ PREUZETE OBAVEZE"), Money(147), Money(23));
    StampajTekst(QStringLiteral("Naziv indirektnog korisnika bud`eta: ") + p.naziv, Money(7), Money(28));
    StampajTekst(QStringLiteral("[ifra indirektnog korisnika bud`eta:  ") + p.jibk, Money(7), Money(32));
    printer.setFontBold(true);
    StampajTekst(QStringLiteral("UKUPAN IZNOS OBAVEZE: "), Money(7), Money(37));
    StampajIznos(lists.txtUkupno, Money(105), Money(37), 2);
    printer.setFontBold(false);
    printer.setFontSize(7);
    // The heading band: a rule at 42, headings from 43 with their third line at 49, a rule at 52.
    // Later pages repeat it 32 mm higher, at 10, 11 and 20.
    CrtajHorizontalu(10, 275, 42);
    requestHeadings(43);
    CrtajHorizontalu(10, 275, 52);

    const TextListModel& t = lists.listT;
    const TextListModel& nk = lists.listNK;
    const std::vector<int> obaveze = liabilityRows(lists);
    // One source serves the whole request, that of the first liability row chosen; without such a
    // row the column stays blank.
    const QString izvor = obaveze.empty() ? QString() : lists.listObaveze.cell(obaveze.front(), LiabilityColumn::Izvor);
    const QString datum = p.danas.toString(QStringLiteral("dd.MM.yyyy"));
    int broj = 0;
    // One step of 7 short of the first row, because y is moved before printing: the first row
    // stands at 53, 1 mm below the heading rule.
    double y = 46;
    // Prints one row at the current y, which the caller has already moved. y and broj are captured
    // by reference, so the numbering runs on from the broken-down rows into the payment lines and
    // over page ends.
    auto print = [&](const RequestLine& l) {
        ++broj;
        const Money at = Money::fromDouble(y);
        const ColumnRules& c = kRequestColumns;
        c.text(p.txtJed, 11, y);
        c.text(QString::number(broj), 26, y);
        c.text(p.lblJIBK, 34, y);
        c.text(QStringLiteral("070"), 44, y);
        c.text(l.dug, 54, y);
        c.text(l.pot, 64, y);
        c.text(izvor, 74, y);
        c.amount(l.iznos, 98, y);
        c.text(l.racun, 102, y);
        c.text(l.naziv, 102, y + 3);
        c.text(l.model, 178, y);
        c.text(l.poziv, 188, y);
        // The purpose has the row's two lines above its rule.
        StampajUProstor(l.svrha, Money(221), at, c.room(221, TextAnchor::Left), 6);
        c.text(l.sifra, 253, y);
        c.text(datum, 261, y);
        CrtajHorizontalu(10, 275, y + 6);
    };

    // The public revenue's line is broken down by the summary's tax and
    // contribution rows, so each amount is asked for once.
    if (cell(t, 0, PaymentColumn::ID) == kPublicRevenue) {
        // The summary's first and last rows are left out: of six rows, 1 to 4 are printed, and of
        // two rows none. Amount, codes and name come from the summary row; account, model,
        // reference, purpose and payment code repeat those of payment row 0.
        for (int r = 1; r + 1 < nk.rowCount(); ++r) {
            y += 7;
            print({nk.amount(r, SummaryColumn::Iznos), nk.cell(r, SummaryColumn::Dug),
                   nk.cell(r, SummaryColumn::Pot), t.cell(0, PaymentColumn::Racun), nk.cell(r, SummaryColumn::Opis),
                   t.cell(0, PaymentColumn::Model), t.cell(0, PaymentColumn::Poziv), t.cell(0, PaymentColumn::Svrha),
                   t.cell(0, PaymentColumn::Sifra)});
        }
    }
    // The summary row skipped above supplies the codes of the remaining payment lines; with an
    // empty summary both columns stay blank.
    const QString dug = cell(nk, 0, SummaryColumn::Dug);
    const QString pot = cell(nk, 0, SummaryColumn::Pot);
    for (int i = 0; i < t.rowCount(); ++i) {
        if (t.cell(i, PaymentColumn::ID) == kPublicRevenue)
            continue;
        y += 7;
        // Counted from 53 in steps of 7, the twentieth row stands at 186 and the next, at 193,
        // opens a new page. There rows begin at 21 and 24 of them fit, the last at 182.
        if (y > 188) {
            printer.newPage();
            CrtajHorizontalu(10, 275, 10);
            requestHeadings(11);
            CrtajHorizontalu(10, 275, 20);
            y = 21;
        }
        print({t.amount(i, PaymentColumn::Iznos), dug, pot, t.cell(i, PaymentColumn::Racun),
               t.cell(i, PaymentColumn::Primalac), t.cell(i, PaymentColumn::Model), t.cell(i, PaymentColumn::Poziv),
               t.cell(i, PaymentColumn::Svrha), t.cell(i, PaymentColumn::Sifra)});
    }

    y += 7;
    printer.setFontBold(true);
    printer.setFontSize(10);
    // From the caption's end to the amounts' column end.
    const double width = StampajIznosUSirinu(lists.txtUkupno, Money(98), Money::fromDouble(y), 2, 98 - 74);
    // The caption gets what the amount leaves, so the amount has to be printed first. An amount 20
    // mm wide leaves 98 - 20 - 1 - 50 = 27 mm, the 1 being the gap between them.
    StampajUSirinu(QStringLiteral("UKUPNO:"), Money(50), Money::fromDouble(y), 98 - width - 1 - 50);
    printer.setFontBold(false);
    y += 5;
    // Keeps the closing block on one page: from 178 the third signature row stands at 192 and the
    // approval text at 197, on a sheet 210 mm high.
    if (y > 178) {
        printer.newPage();
        y = 10;
    }
    signatures({QStringLiteral("Priprema: ") + kUnderscores24, QStringLiteral("Overava:  ") + kUnderscores24,
                QStringLiteral("Odobrava :  ") + kUnderscores24},
               y);
    StampajCentrirano(QStringLiteral("Zahtev odobren") + QString(68, QLatin1Char(' ')) + QStringLiteral("Zahtev odbijen"),
                      Money(148), Money::fromDouble(y + 19));
    job.finish();
}

void StampajIzvestaj(const TreasuryLists& lists, const TreasuryPrintout& p)
{
    refuseStaleLoad(lists);
    PrintJob job(QStringLiteral("IZVE[TAJ ZA MINISTARSTVO - NALOZI ") + p.txtJed, kA4Landscape);
    Printer& printer = job.printer();
    startPage(printer, 11);
    StampajUSirinu(p.naziv, Money(20), Money(10), 255);
    StampajCentrirano(QStringLiteral("IZVE[TAJ ZA MINISTARSTVO - NALOZI"), Money(147), Money(15));
    printer.setFontSize(8);
    CrtajHorizontalu(10, 275, 20);
    static const struct {
        int x;
        const char* lines[2];
    } headings[] = {
        {11, {"Parametar", "obracuna ID"}},   {31, {"Broj", "linije"}},    {44, {"[ifra", "korisnika"}},
        {59, {"[ifra funkc.", "klasifikacije"}}, {81, {"Program", nullptr}}, {106, {"Projekat", nullptr}},
        {131, {"[ifra ekon.", "kalsifikacije"}}, {161, {"[ifra", "izvora fin."}}, {236, {"Datum", nullptr}},
        {256, {"Sys", nullptr}},
    };
    for (const auto& h : headings)
        for (int i = 0; i < 2; ++i)
            if (h.lines[i])
                StampajTekst(QString::fromLatin1(h.lines[i]), Money(h.x), Money(21 + 3 * i));
    StampajDesno(QStringLiteral("Duguje"), Money(205), Money(21));
    StampajDesno(QStringLiteral("Potra`uje"), Money(230), Money(21));
    CrtajHorizontalu(10, 275, 27);

    const TextListModel& o = lists.listObaveze;
    const QString datum = p.danas.toString(QStringLiteral("dd.MM.yyyy"));
    double y = 24;
    int broj = 0;
    // i is the row's place in the list, while the printed number is counted separately from 1, so
    // rows that are not chosen leave no gap in it.
    for (const int i : liabilityRows(lists)) {
        y += 5;
        // The first page takes 32 rows, from 29 to 184 in steps of 5. Later pages have no
        // headings, so they begin at 10 and take 36, down to 185.
        if (y > 187) {
            printer.newPage();
            y = 10;
        }
        // Each column up to the next; the source's ends where the debit's 34 mm begin.
        static const ColumnRules c{11, 31, 44, 59, 81, 106, 131, 161, 170, 206, 236, 256, 275};
        c.text(p.txtJed, 11, y);
        c.text(QString::number(++broj), 31, y);
        c.text(p.lblJIBK, 44, y);
        c.text(QStringLiteral("070"), 59, y);
        c.text(QStringLiteral("0902"), 81, y);
        c.text(QStringLiteral("0005"), 106, y);
        c.text(o.cell(i, LiabilityColumn::Konto), 131, y);
        c.text(o.cell(i, LiabilityColumn::Izvor), 161, y);
        c.amount(o.amount(i, LiabilityColumn::Duguje), 205, y);
        c.amount(o.amount(i, LiabilityColumn::Potrazuje), 230, y);
        c.text(datum, 236, y);
        c.text(datum, 256, y);
        CrtajHorizontalu(10, 275, y + 4);
    }

    y += 5;
    printer.setFontBold(true);
    StampajTekst(QStringLiteral("Ukupno:"), Money(161), Money::fromDouble(y));
    // As the window shows them, in the size of the line: not the amounts' half point smaller.
    StampajUSirinu(formatNumber(lists.txtUkupnoD, QStringLiteral("#,##0.00")), Money(205), Money::fromDouble(y),
                   205 - 170.5, TextAnchor::Right);
    StampajUSirinu(formatNumber(lists.txtUkupnoP, QStringLiteral("#,##0.00")), Money(230), Money::fromDouble(y),
                   230 - 206.5, TextAnchor::Right);
    printer.setFontBold(false);
    y += 7;
    // Two signature rows need less room than the request's block: from 180 the second stands at
    // 187.
    if (y > 180) {
        printer.newPage();
        y = 10;
    }
    signatures({QStringLiteral("Overava:  ") + kUnderscores24, QStringLiteral("Odobrava :  ") + kUnderscores24}, y);
    job.finish();
}
