#pragma once
// The sheet of the net-based calculation window: its fields (netfields.h),
// the visibility flags the engines read, the deduction lines of both parts,
// and the context every net-based engine runs in.
#include "calc/netfields.h"
#include "calc/paysheet.h"
#include "db/deductionlines.h"
#include <functional>
#include <optional>
#include <span>

const SheetFields& sheetFields(NetField);

class NetSheet : public PaySheet<NetSheet, NetField> {
public:
    // Visibility flags, kept as flags of the sheet.
    static constexpr NetField kFraSolidarni = NetField::fraSolidarni;
    static constexpr NetField kLblSolidarniVisible = NetField::lblSolidarni;
    static constexpr NetField kTxtSolidarniVisible = NetField::txtSolidarni;
    // The check box "Bez min. NETO zarade", ticked.
    static constexpr NetField kChkBezMinimalne = NetField::chkBezMinimalne;

    DeductionList listObustave;   // deduction lines of the advance
    DeductionList listObustave2;  // deduction lines of the final part

    // lblVrsta's leading number is not 0: the final part.
    bool konacni() const;
    bool solidarniShown() const { return flag(kFraSolidarni); }

    // Month and year into lblMesec/lblGodina, the part into lblVrsta
    // ("1 - KONA^NI OBRA^UN" or "0 - AKONTACIJA").
    void setContext(int mesec, int godina, bool konacni);

    // Sets to "0" every field the window clears on a change of employee:
    // the hours, amounts, results and both columns.
    void clearAmounts();
};

// Sheet flag: lblObrutoK shows light red because the base was raised to the
// minimum net salary (cleared when the base stands on its own).
inline constexpr NetField kObrutoKMinimum = NetField::lblObrutoK;

// The sheet's table: an amount box with its advance column (none for
// txtSolidarni) and its month column.
struct NetColumns {
    NetField box;
    NetField month;
    NetField advance;
    bool hasAdvance = true;
};

// A row of hours by kind as the window shows it.
struct NetHourRow {
    const char* caption;  // stored form
    NetField hours;
    NetField amount;
};

namespace NetFields {
// Hours boxes of the rows by kind.
std::span<const NetField> hours();
// The amount boxes of the rows by kind, the seniority addition, the other
// items and results, in the sheet's order.
std::span<const NetColumns> amountColumns();
// The rows of hours by kind, in the window's order.
std::span<const NetHourRow> hourRows();
}  // namespace NetFields

// The caption the user sees at a field (stored form): a box's own, an hours
// row's followed by " (sati)" or " (iznos)", a month or advance label's that
// of its box followed by " (mesec)" or " (akontacija)", a rate's its name
// without the prefix. Empty for a field the user never reads by a caption.
QString netCaption(NetField field);

class AverageHistory;
namespace Obustave {
struct ObustaveMeseca;
}

struct NetContext : CalcContext {
    bool konacni = true;  // gKonacniObracun
    // The hourly averages' history of a whole batch, read at once; unset:
    // each average reads its employee's months itself.
    const AverageHistory* history = nullptr;
    // The deduction rows and kinds of a whole batch, read at once; unset (or
    // of another month): each calculation reads its employee's.
    const Obustave::ObustaveMeseca* obustaveMeseca = nullptr;
    // The seniority pay of the part the user typed for the employee shown:
    // the calculation takes it in place of the one it works out. Unset: worked out.
    std::optional<Money> minuliRad;

    // The deductions of the part (the final calculation or the advance by
    // sheet.konacni()). They write txtObustave and txtISplata (and for the
    // final part lblObustaveK and lblIsplataK) from txtNeto and txtSolidarni.
    // Unset: netNoDeductions.
    std::function<void(NetSheet& sheet, const NetContext& ctx)> obustave;

    // Runs the hook, or netNoDeductions when there is none.
    void runDeductions(NetSheet& sheet) const;
};

// No deductions: txtObustave 0 and txtISplata = txtNeto - txtSolidarni
// (Money, plain number); for the final part also the month column totals.
void netNoDeductions(NetSheet& sheet, const NetContext& ctx);
