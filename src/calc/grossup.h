#pragma once
// The gross-up from net of the gross-based window (cmdIzNEto): the gross that
// yields txtNeto, its taxes and contributions, and the breakdown worked back
// (hour additions, seniority, base gross, base net); for types 3 and 4 the
// calculations on the minimum or maximum contribution base instead.
#include "calc/grosssheet.h"
#include "calc/grosstax.h"
#include "platform/money.h"
#include <optional>

// The gross, to the para, whose tax and contributions (each rounded once)
// leave exactly `neto` at the rates; where none does, the gross-up rounded to
// two decimals. Where the taxed result falls below the tax-free amount the net
// bears no tax and the gross-up is made without it. Rates that leave nothing
// of the gross (a divisor of 0 or less) give 0.
Money grossUpNet(const Exact& neto, const GrossRates& rates);

// The gross-up of txtNeto (the window's cmdIzNEto).
void grossFromNet(GrossSheet& sheet, const GrossContext& ctx);

// The gross-up after "DA" to the minimum-net question: txtNeto holds the
// minimum; no further question, and the gross is raised in steps of 0.01
// until the net reaches `minimum`.
void grossFromNetToMinimum(GrossSheet& sheet, const GrossContext& ctx, Money minimum);

// ObracunajIzNetaNaNajnizu / ObracunajIzNetaNaNajvisu: tax and contributions
// on the minimum (txtMinBruto) or maximum (txtMaxBruto) base, txtBruto from
// txtNeto; txtOBAVEZA is the gross plus the employer's contributions.
void obracunajIzNetaNaNajnizu(GrossSheet& sheet, const GrossContext& ctx);
void obracunajIzNetaNaNajvisu(GrossSheet& sheet, const GrossContext& ctx);

// Whether the minimum-net question may be asked. It is asked once: the
// calculation that answers it (the gross-up from the minimum) runs with Skip.
enum class MinimumCheck { Ask, Skip };

// ObracunajIzBruta: grossTaxesFromGross, then the minimum-net check. After
// "DA" the calculation is made again from the minimum net, the gross raised
// by the smallest step that brings the net to the minimum.
void obracunajIzBruta(GrossSheet& sheet, const GrossContext& ctx, MinimumCheck check = MinimumCheck::Ask);
