/*
 * Lets the print commands work on the run list window through a narrow adapter. Most methods pass
 * straight through to the view, so they give its state at the moment of the call, while the rates
 * and totals are gathered into the print code's own structures. The registration at the end ties
 * five button names to their commands; each press builds a fresh print context and a fresh adapter
 * around the pressed view.
 */
#include "payroll/runlistprint.h"
#include "payroll/payrollprint.h"
#include "payroll/runlistview.h"
#include "platform/messages.h"

int RunListPrint::rowCount() const { return view_.listSpisakModel().rowCount(); }
QString RunListPrint::cell(int row, int column) const { return view_.listSpisakModel().cell(row, column); }
int RunListPrint::selectedRow() const { return view_.listSpisakModel().selectedRow(); }
int RunListPrint::ownerRowCount() const { return view_.listPREModel().rowCount(); }
QString RunListPrint::ownerCell(int row, int column) const { return view_.listPREModel().cell(row, column); }
bool RunListPrint::ownerListShown() const { return view_.listPREShown(); }
QString RunListPrint::lblMesecText() const { return view_.lblMesecText(); }
QString RunListPrint::lblGodinaText() const { return view_.lblGodinaText(); }
QString RunListPrint::lblISplataText() const { return view_.lblISplataText(); }
QString RunListPrint::lblRJText() const { return view_.lblRJText(); }
bool RunListPrint::cmbIsplataEnabled() const { return view_.cmbIsplataEnabled(); }
int RunListPrint::cmbRJCount() const { return view_.cmbRJCount(); }
// Changes the selection in the window itself, not in a copy held for printing.
void RunListPrint::selectRJ(int index) { view_.selectRJ(index); }
bool RunListPrint::optIspl1Selected() const { return view_.optIspl1Selected(); }
QDate RunListPrint::dtIspl1Date() const { return view_.dtIspl1Date(); }
QDate RunListPrint::dtIspl2Date() const { return view_.dtIspl2Date(); }
QString RunListPrint::txtRazlogText() const { return view_.txtRazlogText(); }
bool RunListPrint::chkPiPChecked() const { return view_.chkPiPChecked(); }
QImage RunListPrint::pPiPPicture() const { return view_.pPiPPicture(); }
// Returned by reference, as is mNeisplaceno: what a command assigns lands in the view's slip
// values. It has to, because the adapter lasts for a single press and keeps nothing itself.
QDate& RunListPrint::mDatumIsplate() { return view_.slipValues().mDatumIsplate; }
bool& RunListPrint::mNeisplaceno() { return view_.slipValues().mNeisplaceno; }

bool RunListPrint::showMonth(const QString& mesec, const QString& godina, const QString& isplata)
{
    return view_.showMonth(mesec, godina, isplata);
}

// Copied field by field, so a rate added to both structures reaches the print only when it gets a
// line here too. The result is built at each call; after showMonth it has to be fetched again to
// match the new month.
PrintRates RunListPrint::rates() const
{
    const MonthRates& r = view_.rates();
    PrintRates p;
    p.lblPZ = r.lblPZ;
    p.lblPIO = r.lblPIO;
    p.lblZO = r.lblZO;
    p.lblNEz = r.lblNEz;
    p.lblPIOF = r.lblPIOF;
    p.lblZOF = r.lblZOF;
    p.lblNEZF = r.lblNEZF;
    p.lblRO = r.lblRO;
    p.lblRo2 = r.lblRo2;
    p.lblRo3 = r.lblRo3;
    p.lblNocni = r.lblNocni;
    p.lblPraznik = r.lblPraznik;
    p.lblNedelja = r.lblNedelja;
    p.lblNedeljaStvarno = r.lblNedeljaStvarno;
    p.lblMinuli = r.lblMinuli;
    p.lblDezurstvo = r.lblDezurstvo;
    p.lblProduzeni = r.lblProduzeni;
    p.lblPripravnost = r.lblPripravnost;
    p.lblDodatni1 = r.lblDodatni1;
    p.lblDodatni2 = r.lblDodatni2;
    p.lblDodatni3 = r.lblDodatni3;
    return p;
}

// The same hand-made copy as in rates(), with the same duty to extend it for a new total.
PrintTotals RunListPrint::totals() const
{
    const RunListTotals& t = view_.totals();
    PrintTotals p;
    p.txtBruto = t.txtBruto;
    p.txtNeto = t.txtNeto;
    p.txtPZ = t.txtPZ;
    p.txtPIO = t.txtPIO;
    p.txtZDR = t.txtZDR;
    p.txtNEZ = t.txtNEZ;
    p.txtPIOF = t.txtPIOF;
    p.txtZDRF = t.txtZDRF;
    p.txtNEZF = t.txtNEZF;
    p.txtROF = t.txtROF;
    p.txtRof2 = t.txtRof2;
    p.txtRoF3 = t.txtRoF3;
    p.txtObustave = t.txtObustave;
    p.txtSolidarni = t.txtSolidarni;
    p.txtZaIsplatu = t.txtZaIsplatu;
    return p;
}

void registerRunListPrintActions()
{
    using Command = void (*)(PrintRunList&, const PayrollPrintContext&);
    // The names are the keys under which the actions are registered, so they must match the ones
    // the window uses for its buttons.
    const std::pair<const char*, Command> buttons[] = {{"cmdObracun", cmdObracun_Click},
                                                       {"cmdSvi", cmdSvi_Click},
                                                       {"cmdStampPRed", cmdStampPRed_Click},
                                                       {"cmdSpisak", cmdSpisak_Click},
                                                       {"cmdNoviSpisak", cmdNoviSpisak_Click}};
    for (const auto& [name, command] : buttons) {
        // The command is captured by value because the table and the loop variable are gone by the
        // time a button is pressed.
        RunListActions::registerAction(QString::fromLatin1(name), [command](RunListView& view) {
            PayrollPrintContext ctx;
            try {
                // Built at the press, not at registration, so a failure is reported then and the
                // command does not run. Only this step is inside the try; an exception from the
                // command itself passes on to the caller.
                ctx = payrollPrintContext();
            } catch (const std::exception& e) {
                reportError(QStringLiteral("Greska kod stampanja!"), e);
                return;
            }
            RunListPrint print(view);
            command(print, ctx);
        });
    }
}
