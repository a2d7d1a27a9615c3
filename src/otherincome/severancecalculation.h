#pragma once
// Retirement severance (orders of kind 11): the net typed for a retiring
// employee is grossed up for income tax alone, with the order's non-taxable
// part and normed costs; severance bears no contributions. The calculation
// works on a sheet of the window's fields; the row list is the contract
// list's first 21 columns, so the shared outputs read it by the same indexes.
#include "calc/sheet.h"
#include "common/textlist.h"
#include "db/ostalezarade.h"
#include "otherincome/orderinput.h"
#include "otherincome/payeestamp.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <vector>

class Database;

#define PLATE_SEVERANCE_FIELDS(X)                                                                                   \
    X(lblID_TIp) X(lblPOrez) X(lblPIO) X(lblZO) X(lblNEz) X(lblPIOF) X(lblZOF) X(lblNEZF) X(lblNorm) X(txtID_Radnik) \
    X(txtPrezime) X(txtIme) X(txtJMBG) X(txtOpis) X(txtNeto) X(txtNeoporezivi) X(txtBruto1) X(txtNormirani)        \
    X(txtPorez) X(txtBruto) X(txtOBAVEZA) X(cmdKnjizi)

enum class SeveranceField : std::uint16_t { PLATE_SEVERANCE_FIELDS(PLATE_SHEET_FIELD_ID) };

const SheetFields& sheetFields(SeveranceField);

class SeveranceSheet : public SheetOf<SeveranceSheet, SeveranceField> {};

// The amounts of one gross-up, each with the two decimals its box shows.
struct SeveranceGrossUp {
    Money oporezivo;  // txtBruto1
    Money normirani;  // txtNormirani
    Money porez;      // txtPorez
    Money bruto;      // txtBruto and txtOBAVEZA
};

// A tax rate and normed costs that leave nothing of the gross untaxed
// (100 - X <= 0): no gross-up exists.
bool severanceRatesBroken(double porez, double normirani);

// The gross-up of net `neto` with non-taxable part `neoporezivi`, tax rate
// `porez` and normed-cost percentage `normirani` (both in per cent). Broken
// rates give 0 everywhere. The taxable amount is kept to four decimals,
// halves to even; the normed costs, the tax and the gross are rounded to two
// decimals, halves away from zero; every step is exact, whatever the size of
// the amount. A taxable amount beyond the money range throws MoneyRangeError.
SeveranceGrossUp severanceGrossUp(Money neto, Money neoporezivi, double porez, double normirani);

class SeveranceCalculation {
public:
    static constexpr int kKind = 11;

    SeveranceCalculation();
    SeveranceCalculation(const SeveranceCalculation&) = delete;
    SeveranceCalculation& operator=(const SeveranceCalculation&) = delete;

    SeveranceSheet sheet;

    // The database the payee choice and the posting read and write; while
    // none is set, a change of the employee number finds nobody.
    void setDatabase(Database* db) { db_ = db; }

    // The chosen order into the labels, the payee cleared; broken rates told.
    // The order's non-taxable part is the one every payee is calculated
    // with, a stored row's too.
    void setOrder(const OstaleZarade::Nalog& order);
    // No order: every rate and the order's boxes "0", the payee cleared.
    void clearOrder();
    qint64 order() const { return idNoz_; }

    // The gross-up of what the net box holds. A result beyond the money range
    // leaves the results empty, refuses the posting and throws
    // MoneyRangeError for the caller to tell.
    void fromNet();
    // The payee of txtID_Radnik (runs on every change of that box); his
    // stored row shown as it was stored, or grossed up again from its net
    // where the order's rates or non-taxable part changed since.
    void choosePayee();
    // The number dialog overrides a contribution rate label; a dialog closed
    // without accepting, or an answer refused, leaves it.
    void overrideRate(SeveranceField label, const AskNumber& ask);

    // Posts the payee's row in one transaction through the guard of
    // PayeeStamp: the gross-up shown, or one made again from the net when
    // an input changed since and it gives the amounts shown. False, after
    // the warning, when something needed is missing. A database failure is
    // thrown.
    bool post();
    // The last calculation's results left the money range: they are empty.
    bool outOfRange() const { return stamp_.outOfRange(); }
    PayeeStamp& payeeStamp() { return stamp_; }

private:
    // A label or box as an amount, exactly as it reads.
    Money m(SeveranceField f) const;
    void clearPayee();
    // The stored row `row` into the boxes, as the calculation it is.
    void showStored(const OstaleZarade::Obracun& row);

    PayeeStamp stamp_;
    Database* db_ = nullptr;
    qint64 idNoz_ = 0;
    Money neoporezivi_;
    std::optional<qint64> payee_;
};

namespace SeveranceList {

// The 21 columns of `listNalog`: those of the contract list without hours and days.
std::vector<TextListColumn> columns();

struct Load {
    std::vector<TextListRow> rows;
    std::optional<qint64> missingEmployee;
};
Load load(Database& db, qint64 idNoz);

}  // namespace SeveranceList
