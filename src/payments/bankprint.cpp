/*
 * Prints the list of payments for one bank, for the bank chosen in the view or for the banks of
 * its list in turn. StampajSpisakBanke is the common path: it makes the view show the bank and
 * then has printList draw what the view holds. Printing therefore changes the shared view, and
 * printAllBanks has to put the earlier bank back. Failures are reported where they occur and
 * passed up as false.
 */
#include "payments/bankprint.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "payments/bankview.h"
#include "payments/shownlists.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"

namespace {

// The columns: the name from 25, the account from 100, the amount ending
// at 195 with room for 99,999,999.99; the rules 195 mm long.
const QString kNotPrinted = QStringLiteral("Spisak nije od{tampan!");
constexpr int kNameAt = 25, kAccountAt = 100, kAmountEnd = 195;
constexpr double kAmountRoom = 30, kRuleWidth = 195;

// Reads the bank's name, account and employees from the view, so the view must already show the
// right bank. Positions are in millimetres from the top left.
void printList(const BankPayoutView& view, const BankPrintContext& context)
{
    const TextListModel& list = view.employees();
    const int iznos = payoutColumn(view.kind());
    const QString banka = trimBlanks(view.lblBanka());
    PrintJob job(QStringLiteral("Spisak uplata - ") + banka + QStringLiteral(" - ")
                 + QString::number(leadingCode(view.lblMesec())) + QLatin1Char('.')
                 + QString::number(leadingCode(view.lblGodina())), kA4Portrait);
    Printer& printer = job.printer();
    job.letterhead(context.podaci, context.logo);

    printer.setFontName(QStringLiteral("YUoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(16);
    StampajCentrirano(QStringLiteral("Spisak upla}enih zarada i drugih primanja"), 103, 40);
    StampajCentrirano(QStringLiteral("na teku}e ra~une"), 103, 46);
    printer.setFontSize(12);
    StampajCentrirano(QStringLiteral("Isplata: ") + QString::number(leadingCode(view.lblMesec()))
                          + QLatin1Char('/') + QString::number(leadingCode(view.lblGodina()))
                          + QLatin1Char(' ') + view.lblDeo(),
                      103, 52);
    printer.setFontBold(true);
    StampajUSirinu(banka + QStringLiteral(" - ") + trimBlanks(view.lblTekuci()), 103, 58, kRuleWidth,
                   TextAnchor::Centre);
    printer.setFontBold(false);

    printer.setFontSize(10);
    CrtajHorizontalu(5, 200, 66);
    StampajTekst(QStringLiteral("Red.broj"), 5, 68);
    StampajTekst(QStringLiteral("Prezime i ime"), 25, 68);
    StampajTekst(QStringLiteral("Teku}i ra~un"), 100, 68);
    StampajDesno(QStringLiteral("Iznos uplate"), 195, 68);
    CrtajHorizontalu(5, 200, 74);

    Money ukupno;
    int y = 76;
    // The first page takes 39 rows, at 76 to 266, because the next would stand at 271. Later pages
    // start at 20 without the column headings and take 51 rows, the last at 270.
    for (int row = 0; row < list.rowCount(); ++row) {
        if (y > 270) {
            printer.newPage();
            y = 20;
        }
        const Money amount = list.amount(row, iznos);
        // Each width ends a millimetre before the next column: 19 for the number, 74 for the name
        // and 64 for the account, which stops short of the 30 kept for the amount.
        StampajUSirinu(row + 1, 5, y, kNameAt - 1 - 5);
        StampajUSirinu(list.cell(row, 0), 25, y, kAccountAt - 1 - kNameAt);
        StampajUSirinu(list.cell(row, 2), 100, y, kAmountEnd - kAmountRoom - 1 - kAccountAt);
        StampajIznosUSirinu(amount, kAmountEnd, y, 2, kAmountRoom);
        CrtajHorizontalu(5, 200, y + 4);
        ukupno += amount;
        y += 5;
    }

    // No page break is tested from here on. After a last row at 270 the total stands at 275, the
    // signature captions at 281, their lines at 288 and the date at 293, on a sheet 297 high;
    // raising the row limit would push these off the page.
    printer.setFontBold(true);
    StampajTekst(QStringLiteral("UKUPNO"), 100, y);
    StampajIznosUSirinu(ukupno, kAmountEnd, y, 2, kAmountRoom);
    CrtajHorizontalu(5, 200, y + 4);
    printer.setFontBold(false);

    y += 6;
    printer.setFontSize(10);
    StampajCentrirano(QStringLiteral("Obra~unao:"), 35, y);
    StampajCentrirano(QStringLiteral("[ef ra~unovodstva:"), 103, y);
    StampajCentrirano(QStringLiteral("Direktor:"), 170, y);
    y += 7;
    const QString potpis(28, QLatin1Char('_'));
    StampajCentrirano(potpis, 35, y);
    StampajCentrirano(potpis, 103, y);
    StampajCentrirano(potpis, 170, y);
    y += 5;
    StampajTekst(QStringLiteral("Brevnik ") + Clock::today().toString(QStringLiteral("dd.MM.yyyy")), 5, y);
    job.finish();
}

}  // namespace

bool StampajSpisakBanke(BankPayoutView& view, Database& plate, qint32 idBanka, const BankPrintContext& context)
{
    if (!shownListsTaken(view.stale(), kNotPrinted))
        return false;
    try {
        QString banka, racun;
        Recordset rs = plate.openRecordset(
            QStringLiteral("SELECT banka, tekuci_Racun FROM banke WHERE ID_BAnka = ?"), {idBanka});
        // An id without a row in banke leaves both texts empty, and the list is still printed.
        if (!rs.eof()) {
            banka = rs[0].text();
            racun = rs[1].text();
        }
        // Must come before printList, which takes no bank of its own and prints whatever the view
        // shows.
        view.showBank(idBanka, banka, racun);
        printList(view, context);
        return true;
    } catch (const std::exception& e) {
        // The failure may have come while bold was on, so it is switched off for whatever prints
        // next.
        currentPrinter().setFontBold(false);
        reportError(QStringLiteral("Greska kod stampanja spiska banke!"), e);
        return false;
    }
}

void printChosenBank(BankView& view, Database& plate, const BankPrintContext& context)
{
    if (!shownListsTaken(view.stale(), kNotPrinted))
        return;
    const std::optional<int> row = rowForCommand(view.listBanke);
    // No row, or a bank with 0 in colBroj, ends the command without a message.
    if (!row || view.listBanke.code(*row, BankView::colBroj) == 0)
        return;
    StampajSpisakBanke(view, plate, qint32(view.listBanke.code(*row, BankView::colId)), context);
}

void printAllBanks(BankView& view, Database& plate, const BankPrintContext& context)
{
    // The bank shown before is shown again after, so the list, its
    // highlighted bank and a bank file written next still agree.
    if (!shownListsTaken(view.stale(), kNotPrinted))
        return;
    // Taken before the loop, since each printed bank replaces the one shown.
    const int shown = view.shownRow();
    // Banks with 0 in colBroj are skipped before any printing is tried. The first failure ends the
    // loop with a break and not a return, so the earlier bank is still restored below.
    for (int row = 0; row < view.listBanke.rowCount(); ++row)
        if (view.listBanke.code(row, BankView::colBroj) != 0
            && !StampajSpisakBanke(view, plate, qint32(view.listBanke.code(row, BankView::colId)), context))
            break;
    view.chooseBankRow(shown);
}
