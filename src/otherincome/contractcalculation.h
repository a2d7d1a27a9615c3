#pragma once
// The calculation of one payee of a contract-income order, on a sheet of the
// window's fields: the order's rates in the labels, the payee's amounts in the
// boxes. Each step reads its inputs from the sheet when it needs them and
// writes each result at once, so a later step reads what an earlier one
// wrote, as shown. The caller runs fromNet or fromGross when the user typed
// into the net or the gross box; nothing the calculation writes recalculates.
#include "db/ostalezarade.h"
#include "otherincome/advancecalculation.h"
#include "otherincome/contractfields.h"
#include "otherincome/orderinput.h"
#include "otherincome/payeestamp.h"
#include "platform/money.h"
#include <functional>

class Database;

class ContractCalculation {
public:
    // The kind of the advances paid during a month.
    static constexpr int kAdvanceKind = 99;

    ContractCalculation();
    ContractCalculation(const ContractCalculation&) = delete;
    ContractCalculation& operator=(const ContractCalculation&) = delete;

    ContractSheet sheet;

    // The database the payee choice and the posting read and write; while
    // none is set, a change of the employee number finds nobody.
    void setDatabase(Database* db) { db_ = db; }
    // The kind: the leading number of lblID_TIp.
    int kind() const;

    // The chosen order into the labels and boxes, the payee cleared, then the
    // minimal net. Rates that leave a divisor at zero are told once, and the
    // minimal net is 0.
    void setOrder(const OstaleZarade::Nalog& order);
    // No order: the rates and order boxes at 0, the payee cleared.
    void clearOrder();
    qint64 order() const { return idNoz_; }

    // Net to gross and gross to net by the kind's rule. A result beyond the
    // money range leaves the results empty, refuses the posting and throws
    // MoneyRangeError for the caller to tell.
    void fromNet();
    void fromGross();
    // txtMinimalnaN from the minimal base.
    void minimalNet();

    // The payee of txtID_Radnik (runs on every change of that box); a
    // stored row shown as it was stored, or worked out from its net at the
    // order's values where they no longer give it.
    void choosePayee();

    // The number dialog overrides a contribution rate (one of the six rate
    // labels) or, for kinds 3 and 13, the non-taxable amount. A dialog closed
    // without accepting, or an answer refused, changes nothing.
    void overrideRate(ContractField label, const AskNumber& ask);
    void overrideNonTaxable(const AskNumber& ask);

    // The contribution base of the last calculation (or of the row loaded
    // for correction); a payee choice leaves it.
    Money osnovicaDoprinosi() const { return osnovicaDoprinosi_; }

    // Posts the payee's row through the guard of PayeeStamp; false, after
    // the warning, when something needed is missing (nothing is written
    // then). After a change of a rate, the non-taxable amount or the days
    // since the last calculation it calculates again from the box that
    // calculation started from, and posts only when that gives the amounts
    // shown. A database failure is thrown.
    bool post();
    // The last calculation's results left the money range: they are empty.
    bool outOfRange() const { return stamp_.outOfRange(); }
    PayeeStamp& payeeStamp() { return stamp_; }

private:
    // A label or box as an amount, exactly as it reads.
    Money m(ContractField f) const;
    void put(ContractField f, Money value);
    void daysRule();
    // Runs a rule; a result beyond the money range empties the results
    // (`other` being the driving box the user did not type into).
    void calculated(ContractField other, const std::function<void()>& rule);
    // The stored row `row` into the boxes, as the calculation it is.
    void showStored(const OstaleZarade::Obracun& row);
    bool parametersBroken() const;
    // The results at "0" where a divisor is zero, `other` being the driving
    // box the user did not type into.
    void zeroResults(ContractField other);
    IncomeCalculation::Order generalOrder() const;
    void writeResult(const IncomeCalculation::Result& r, ContractField other);
    void publicWorks(Money net);
    void internship(Money net);
    void closing(Money net);
    void clearPayee();

    PayeeStamp stamp_;
    Database* db_ = nullptr;
    qint64 idNoz_ = 0;
    Money neoporeziviDeo_;  // the order's non-taxable amount (per day for kind 13)
    Money osnovicaDoprinosi_;
};
