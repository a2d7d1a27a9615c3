#pragma once
// The general rule of an other-income payment: from the net or from the gross
// to the tax, the six contributions, the payer's obligation and the
// contribution base, on the order's rates and limits. The contract-income
// window uses it for its general kinds, the advance window for every payment.
//
// Amounts are exact to the para: every share of an amount, sum and rounding
// is done on Money. The gross-ups written in double stay in double: the gross
// of a net divided by the net's share (B0, B1), the tax grossed up below the
// minimal net, and the normed-cost base of the gross-up from the net or gross.
// A result beyond the money range throws MoneyRangeError.
#include "platform/money.h"

namespace IncomeCalculation {

struct Order {
    // Percentages, to four decimals.
    Money porez, pio, zo, nez, pioF, zoF, nezF;
    Money neoporezivi;    // A: the non-taxable amount
    Money normirani;      // n: the normed-costs percentage
    Money minimalna;      // M: the minimal gross base
    Money minimalnaNeto;  // the net that corresponds to M
};

struct Result {
    Money bruto, neto, porez;
    Money pio, zo, nez, pioF, zoF, nezF;
    Money obaveza;
    Money osnovicaDoprinosi;
    // False when the rates leave a divisor at zero: every amount is 0 then.
    bool valid = true;
};

// The net typed: the gross and the rest.
Result fromNet(const Order& order, Money net);
// The gross typed: the net and the rest; the gross itself stays as typed.
Result fromGross(const Order& order, Money gross);
// The net that corresponds to the minimal base (0 where normed costs leave
// no net share).
Money minimalNet(const Order& order);
// True when the rates leave a divisor of the rule at zero.
bool parametersBroken(const Order& order);

}  // namespace IncomeCalculation
