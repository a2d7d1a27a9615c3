#pragma once
// The outputs of an other-income order as its window shows it: the payout
// list, the PPP-PD rows, the monthly PP OPJ and PP OD returns and what the
// public-revenue recapitulation takes. Each reads the window through its read
// interface at the click and writes nothing back; the contract, advance and
// severance windows share them.
#include "common/printing.h"
#include "contracts/frmPPPPD.h"
#include <functional>
#include <optional>

class ContractOrderView;
class Database;
class DoprinosiForm;
class PorezNaZaradeForm;
class QImage;
struct OtherIncomeRecapInput;

namespace OrderOutputs {

// "Vrsta prihoda: ..." of the printed forms: kinds 3 to 6 by name, every
// other kind the line to fill in by hand.
QString vrstaPrihoda(int kind);
// The taxable part of row `row`: its gross less the non-taxable part and the
// normed costs (the PPP-PD tax base).
Money oporezivo(const ContractOrderView& view, int row);

}  // namespace OrderOutputs

// The payout list the payees sign, on the current printer. Without company
// data the company lines print empty.
void StampajSpisakOstalih(const ContractOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo);

// What the PPP-PD fill reads besides the order: the payer from the company
// record, `postavke.fiksni_sati` as stored, and the preset of the income-code
// prompt.
struct OrderPPPPDSettings {
    std::optional<PPPPDIsplatilac> isplatilac;
    QString fiksniSati;
    QString sifraPredlog = QStringLiteral("0");
};
// The PPP-PD window's rows replaced by one row per order row, the period
// from the order's date, the payer, every row ticked. Asks the income code
// and, when the fund of hours is 0, the month's hours; false, with nothing
// written, when the code prompt was closed.
bool PuniPPPPD(const ContractOrderView& view, Database& plate, const OrderPPPPDSettings& settings,
               PPPPDFiller& filler);

// The order into the PP OPJ return: `open` shows the return window (nullptr:
// it could not, the user has been told). Year and month are asked after it
// opens; a closed prompt ends the fill with nothing written.
void PuniPPOPJ(const ContractOrderView& view, const std::function<PorezNaZaradeForm*()>& open);

// The order into the PP OD return: year and month are asked first (a closed
// prompt: nothing opened, nothing written), then `open` shows the return
// window for the kind; the return's rows are built anew and the order's
// totals and the kind's accounts written into them.
void PuniPPOD(const ContractOrderView& view, const std::function<DoprinosiForm*()>& open);

// The PP OPJ-6 return of the order, one A4 portrait page. Without company
// data the user is told and nothing is printed.
void StampajOPJ6(const ContractOrderView& view, const std::optional<CompanyData>& podaci);

// The M-UN form, one page per order row in one document, for the working
// year `godina`; the payment date is asked once. Nothing is asked or printed
// for an order without rows; without company data, with an amount the boxes
// cannot hold, or with the date prompt closed the user is told or nothing
// happens, and nothing is printed.
void StampajMUN(const ContractOrderView& view, const std::optional<CompanyData>& podaci, int godina);

// The kind, totals and chooser's text the public-revenue recapitulation reads
// of the window; it reads the kind's payer account itself when it opens.
OtherIncomeRecapInput otherIncomeRecapInput(const ContractOrderView& view);
