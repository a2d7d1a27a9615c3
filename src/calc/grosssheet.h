#pragma once
// The sheet of the gross-based calculation window (frmObracunJed): its fields
// (grossfields.h), the visibility flags of the extra employer contributions,
// the month's rates as the engines read them, and the context every
// gross-based engine runs in.
#include "calc/grossfields.h"
#include "calc/paysheet.h"
#include "db/deductionlines.h"
#include <functional>
#include <optional>

const SheetFields& sheetFields(GrossField);

class GrossSheet : public PaySheet<GrossSheet, GrossField> {
public:
    DeductionList listObustave;  // the calculation's deduction lines

    // Visibility flags of the extra employer contributions, k = 1 to 3:
    // the caption (lblDodatni1..3) and the result box (txtDodatni1, txtDOdatni2, txtDodatni3).
    static GrossField dodatniCaption(int k);
    static GrossField dodatniBox(int k);
    // The name (lblPDodatni1..3) and rate (lblPDodatniPar1..3) of an extra contribution.
    static GrossField dodatniName(int k);
    static GrossField dodatniRate(int k);
    // The check box "chkTekuci", ticked: the pay goes to the current account.
    static constexpr GrossField kChkTekuci = GrossField::chkTekuci;

    int tip() const;  // lblTIP's leading number; empty: 0

    // Month and year into lblMesec/lblGodina.
    void setContext(int mesec, int godina) { setMonth(mesec, godina); }

    // The share of the month's tax-free amount lblPO holds since the hours
    // set it (shareTaxFree): the paid hours and the fund it was worked out
    // from, and the text it wrote. Another text in lblPO is no share.
    struct TaxFreeShare {
        Exact sati;
        Exact fond;
        bool capped = true;
        QString text;
        bool operator==(const TaxFreeShare&) const = default;
    };
    std::optional<TaxFreeShare> taxFreeShare;
};

// The month's rates as the sheet holds them now (labels read leniently; the
// user may have overwritten some by hand).
// Exact as the labels write them, so shares of amounts round on the decimals.
struct GrossRates {
    Exact pio, zo, nez;     // employee contributions, % (lblPIO, lblZO, lblNEz)
    Exact piof, zof, nezf;  // employer contributions, % (lblPIOF, lblZOF, lblNEZF)
    Exact pz;               // tax on salary, % (lblPZ)
    Exact po;               // tax-free amount of this calculation (lblPO)
    Exact dodatni[3];       // extra employer contributions, % (lblPDodatniPar1..3)

    static GrossRates read(const GrossSheet& sheet);
};

struct GrossContext;
class GrossHistory;
namespace Obustave {
struct ObustaveMeseca;
}
using GrossStep = std::function<void(GrossSheet& sheet, const GrossContext& ctx)>;

struct GrossContext : CalcContext {
    bool brutoOsnovna = false;  // gBrutoOsnovna: the price of work is a gross month of mFondSati hours
    // The hourly averages' history of a whole batch, read at once; unset:
    // each average reads its employee's months itself.
    const GrossHistory* history = nullptr;
    // The deduction rows and kinds of a whole batch, read at once; unset (or
    // of another month): each calculation reads its employee's.
    const Obustave::ObustaveMeseca* obustaveMeseca = nullptr;
    // The month's full tax-free amount of a whole batch, read at once (empty:
    // the month has no row); unset: each calculation on a base reads it.
    const std::optional<Exact>* oslobodjenjeMeseca = nullptr;

    // ObracunajIzBruta: taxes, contributions and the amount to pay from
    // txtBruto. The preparing engines end in it. Unset: nothing.
    GrossStep izBruta;
    // The deductions of a gross-based calculation: they fill listObustave and
    // write txtObustave and txtISplata from txtNeto. Unset: grossNoDeductions.
    GrossStep obustave;

    void runIzBruta(GrossSheet& sheet) const
    {
        if (izBruta)
            izBruta(sheet, *this);
    }
    void runDeductions(GrossSheet& sheet) const;
};

// No deductions: txtObustave "0" and txtISplata = txtNeto (plain number).
void grossNoDeductions(GrossSheet& sheet, const GrossContext& ctx);

// UcitajParametre: the month's row of parametri_po_mesecima (ctx.mesec,
// ctx.godina) into the rate fields, mPoreskoOslobodjenje and the extra
// contributions' captions. With no row it shows
// "Greska kod pronalazenja parametara za izabrani mesec!" and returns false,
// changing nothing: the window then closes.
bool ucitajParametreBruto(GrossSheet& sheet, const GrossContext& ctx);

// What UcitajParametre wrote, as `sheet` holds it now, kept in `asRead`.
void keepParametreBruto(const GrossSheet& sheet, GrossSheet& asRead);
// The month's row as stored now, for a calculation: each field UcitajParametre
// writes that still holds what `asRead` kept takes the row's value; one set
// since by hand (a rate, the tax-free amount) stays. The month's full
// tax-free amount is the row's, and a share of it the hours set is worked out
// again from it, as choosing the employee now would. `asRead` keeps the row.
// Without a row, as UcitajParametre, the message and false, nothing written.
bool osveziParametreBruto(GrossSheet& sheet, const GrossContext& ctx, GrossSheet& asRead);

// lblPO = the share of the month's full tax-free amount (mPoreskoOslobodjenje)
// for `sati` paid hours of the fund `fond` (not 0), in whole dinars; `capped`:
// never more than the full amount, however many hours. Kept in taxFreeShare.
void shareTaxFree(GrossSheet& sheet, const Exact& sati, const Exact& fond, bool capped);
