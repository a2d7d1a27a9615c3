#pragma once
// The general rule of an other-income payment: from the net or from the gross
// to the tax, the six contributions, the payer's obligation and the
// contribution base, on the order's rates and limits. The contract-income
// window uses it for its general kinds, the advance window for every payment.
#include "platform/money.h"

namespace IncomeCalculation {

struct Order {
    double porez = 0, pio = 0, zo = 0, nez = 0, pioF = 0, zoF = 0, nezF = 0;  // percentages
    double neoporezivi = 0;  // A: the non-taxable amount
    double normirani = 0;    // n: the normed-costs percentage
    double minimalna = 0;    // M: the minimal gross base
    double minimalnaNeto = 0;  // the net that corresponds to M
};

struct Result {
    double bruto = 0, neto = 0, porez = 0;
    double pio = 0, zo = 0, nez = 0, pioF = 0, zoF = 0, nezF = 0;
    double obaveza = 0;
    Money osnovicaDoprinosi;
    // False when the rates leave a divisor at zero: every amount is 0 then.
    bool valid = true;
};

// The net typed: the gross and the rest.
Result fromNet(const Order& order, double net);
// The gross typed: the net and the rest; the gross itself stays as typed.
Result fromGross(const Order& order, double gross);
// The net that corresponds to the minimal base (0 where normed costs leave
// no net share).
double minimalNet(const Order& order);
// True when the rates leave a divisor of the rule at zero.
bool parametersBroken(const Order& order);

}  // namespace IncomeCalculation
