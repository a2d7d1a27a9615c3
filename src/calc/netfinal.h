#pragma once
// The final calculation of one employee's month on the net-based sheet: the
// price of work and the base net salary, the additions and the month's net
// salary, the solidarity reduction, tax, contributions and the hand-off to
// the deductions. Every amount is a net amount; gross, tax and contributions
// are worked out from the net at the end.
#include "calc/netsheet.h"
#include "platform/money.h"
#include <optional>

// From October 2014 the final puts the month's "Cena rada pre umanjenja" in
// place of a price of work whose month would stay under 25000 dinars; a
// month whose parameter is 0 (as a firm without the reduction keeps it)
// would pay every such employee from a price of 0. The refusal that names
// the parameter and its month, or nothing when the final may be calculated.
std::optional<QString> finalPriceRefusal(const NetSheet& sheet, const NetContext& ctx);

// ObracunajKonacni. Returns false when the agreed-net start was cancelled
// (no amount or 0 confirmed): then nothing in the sheet has changed and no
// deductions were run.
bool obracunajKonacni(NetSheet& sheet, const NetContext& ctx);

// The reduction of a net salary over 60000 dinars, whole dinars.
Money solidarityReduction(double neto);
