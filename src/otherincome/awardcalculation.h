#pragma once
// The calculation of one payee of a jubilee (kind 1) or annual (kind 2) award
// order, on a sheet of the window's fields, and the order's totals. Jubilee
// awards bear tax only; annual awards tax and the three employee
// contributions, the employer's taken equal to them. Every result is written
// at once, so a later step reads what an earlier one wrote, as shown.
// Amounts are exact to the para on Money; only the annual gross-up of a net
// (a net divided by the net's share of the gross) is done in double.
#include "calc/sheet.h"
#include "common/textlist.h"
#include "db/ostalezarade.h"
#include "otherincome/payeestamp.h"
#include "platform/money.h"
#include <cstdint>
#include <functional>
#include <vector>

class Database;

#define PLATE_AWARD_FIELDS(X)                                                                                    \
    X(lblPOrez) X(lblPIO) X(lblZO) X(lblNEz) X(lblRacun_Porez) X(lblPOziv_Porez) X(txtID_Radnik) X(txtPrezime) \
    X(txtIme) X(txtJMBG) X(txtOpis) X(txtNeto) X(txtNeoporezivi) X(txtPorez) X(txtPIO) X(txtZO) X(txtNEZ)       \
    X(txtBruto) X(txtOBAVEZA) X(cmdKnjizi)

enum class AwardField : std::uint16_t { PLATE_AWARD_FIELDS(PLATE_SHEET_FIELD_ID) };

const SheetFields& sheetFields(AwardField);

class AwardSheet : public SheetOf<AwardSheet, AwardField> {};

class AwardCalculation {
public:
    // `kind` 1 (jubilee) or 2 (annual).
    explicit AwardCalculation(int kind);
    AwardCalculation(const AwardCalculation&) = delete;
    AwardCalculation& operator=(const AwardCalculation&) = delete;

    AwardSheet sheet;

    int kind() const { return kind_; }
    bool annual() const { return kind_ == 2; }
    // The database the payee choice and the posting read and write; while
    // none is set, a change of the employee number finds nobody.
    void setDatabase(Database* db) { db_ = db; }

    // The chosen order into the labels and boxes, the payee cleared. Rates
    // that leave a divisor at zero are told once; the results are "0" then.
    void setOrder(const OstaleZarade::Nalog& order);
    void clearOrder();
    qint64 order() const { return idNoz_; }
    // A divisor of the net-to-gross rule is zero at the shown rates.
    bool parametersBroken() const;

    // A result beyond the money range leaves the results empty, refuses the
    // posting and throws MoneyRangeError for the caller to tell.
    void fromNet();
    void fromGross();
    // The payee of txtID_Radnik (runs on every change of that box); his
    // stored row shown as it was stored, or worked out from its net at the
    // order's rates and non-taxable part where they changed since.
    void choosePayee();
    // Posts the payee's row in one transaction through the guard of
    // PayeeStamp: the calculation shown, or one made again from the box it
    // started from when an input changed since and it gives the amounts
    // shown. False, after the warning, when something needed is missing, or
    // when the order's totals with this row would leave the money range. A
    // database failure is thrown.
    bool post();
    // The last calculation's results left the money range: they are empty.
    bool outOfRange() const { return stamp_.outOfRange(); }
    PayeeStamp& payeeStamp() { return stamp_; }

private:
    // A label or box as an amount, exactly as it reads.
    Money m(AwardField f) const;
    void put(AwardField f, Money value);
    void zeroResults(AwardField other);
    void clearPayee();
    void calculated(AwardField other, const std::function<void()>& rule);
    void netToGross();
    void grossToNet();
    // The order's totals with the payee's row holding these amounts, in place
    // of the row the posting replaces: false when they leave the money range.
    bool orderTotalsInRange(Money neto, Money neoporezivi, Money bruto) const;

    // The stored row `row` into the boxes, as the calculation it is.
    void showStored(const OstaleZarade::Obracun& row);

    int kind_;
    PayeeStamp stamp_;
    Database* db_ = nullptr;
    qint64 idNoz_ = 0;
    std::optional<qint64> payee_;
};

// The row lists of the two windows and their totals.
namespace AwardList {

// Jubilee columns.
enum JubileeColumn { kjIme, kjId, kjBruto, kjNeoporezivi, kjPorez, kjNeto, kjBanka, kjTekuciBanke, kjPartija, kjIdOoz,
                     kjBrojKolona };
// Annual columns.
enum AnnualColumn { kaIme, kaId, kaBruto, kaNeoporezivi, kaPorez, kaPio, kaZo, kaNez, kaNeto, kaObaveza, kaBanka,
                    kaTekuciBanke, kaPartija, kaIdOoz, kaBrojKolona };

std::vector<TextListColumn> columns(int kind);

struct Load {
    std::vector<TextListRow> rows;
    std::optional<qint64> missingEmployee;
};
Load load(Database& db, int kind, qint64 idNoz);

// The order's totals, named as their boxes.
struct Totals {
    int broj = 0;
    Money neto, neoporezivo, bruto, porez, osnovica, pio, zo, nez, obaveza;
};
// Jubilee: the rounded column sums and the tax of their difference at `rate`.
Totals jubilee(const std::vector<TextListRow>& rows, Money rate);
// Annual: the net-to-gross rule once on the summed net and non-taxable amounts.
Totals annual(const std::vector<TextListRow>& rows, Money t, Money p, Money z, Money n);

}  // namespace AwardList
