#pragma once
// The gross of a net. A gross's tax and contributions are each their base
// times their rate, rounded once; the gross grossed up from a net is the one,
// to the step of that rounding, whose rounded parts leave exactly that net.
// The grossed-up value rounded on its own may miss the net by a para (net
// 49,338 grossed up to 66,327.68 leaves 49,337.99; 66,327.69 leaves 49,338),
// and parts worked out from the unrounded value stand beside a stored base
// they are not the share of. Every engine that grosses a net up stores the
// parts of the gross found here.
#include "calc/exact.h"
#include <optional>
#include <span>

// The employee's side of a gross: contribution rates and the tax rate in
// percent, and the tax-free amount the tax is not taken from. Where all five
// are decimals of at most four places (as a month's rates are) the shares are
// worked out on amounts alone, one exact product each.
class WithholdingRates {
public:
    WithholdingRates(const Exact& pio, const Exact& zo, const Exact& nez, const Exact& pz, const Exact& po);
    WithholdingRates(Money pio, Money zo, Money nez, Money pz, Money po);

    const Exact pio, zo, nez, pz, po;
    bool amounts = false;  // the same five as amounts below
    Money pioAmount, zoAmount, nezAmount, pzAmount, poAmount;
};

// What is withheld from a gross: each part its base times its rate, rounded
// once.
struct Withholding {
    Money pio, zo, nez, tax;
    Money contributions() const { return pio + zo + nez; }
    Money total() const { return contributions() + tax; }
};

// The parts of `gross`: the contributions on the gross, the tax on what
// exceeds the tax-free amount (never below 0), each rounded to `decimals`.
Withholding withholdingOf(Money gross, const WithholdingRates& rates, int decimals = 2);

// A gross and what is withheld from it.
struct GrossOfNet {
    Money gross;
    Withholding parts;
};

// The gross whose withholding (each part rounded to `decimals`) leaves
// exactly `net`. It starts from the gross that the net and the rounded parts
// of the gross-up build (with the tax, or without it where the taxed gross-up
// falls below the tax-free amount), kept where its own parts leave the net,
// else moved by the last of `decimals` places towards the net until they do.
// None within a hundred steps (rates that leave nothing of a gross): nullopt.
// A caller whose rule grosses up otherwise gives its own first gross in `first`.
std::optional<GrossOfNet> grossForNet(Money net, const WithholdingRates& rates, int decimals = 2,
                                      std::optional<Money> first = std::nullopt);

// The gross-up of `net` rounded to `decimals`, for the rules that keep it
// where no gross leaves the net exactly.
Money grossedUpNet(Money net, const WithholdingRates& rates, int decimals = 2);

// The tax of a gross made of `untaxed` (the net and the contributions, both
// fixed) and of the tax itself: the T that is (untaxed + T - po) x pz / 100
// rounded once to `decimals`, never below 0. For a contribution base that does
// not follow the net (a minimum base). A tax rate of 100 % or more leaves no
// such T: nullopt.
std::optional<Money> taxOfUntaxedGross(Money untaxed, const WithholdingRates& rates, int decimals = 2);

// The result of a search for a gross that reaches a total exactly.
struct GrossForTotal {
    Money gross;
    bool exact = false;  // false: no gross reaches it, `gross` is the largest that stays below
};

// The gross, to the para, that with the employer's contributions at the
// `employerRates` (percent, each share rounded once to two decimals) costs
// exactly `cost`. The cost rises by a para or more a para of gross (more where
// a contribution rounds up), so some costs no gross reaches: then the largest
// gross whose cost stays below. nullopt when the rates leave no gross within reach.
std::optional<GrossForTotal> grossForCost(Money cost, std::span<const Exact> employerRates);
// The employer's contributions of a gross at those rates, each rounded once to two decimals.
Money employerShareOf(Money gross, std::span<const Exact> employerRates);

// The gross of the net-based calculation. A net at or above the net of the
// minimum base (`minimum`) is grossed up: the base is the gross found for it.
// Below, or where that gross would fall under the minimum base, the minimum
// base holds: the contributions are its shares and the gross is the net, the
// contributions and the tax on that gross. Where no gross leaves the net
// exactly, the net is kept: the base is the rounded gross-up, the parts its
// shares, and the gross the net plus the parts.
struct NetBasedGross {
    bool grossedUp = false;
    Money base;  // the contribution base, two decimals
    Withholding parts;
    Money gross;  // net + contributions + tax
};
NetBasedGross netBasedGross(Money net, Money minimum, const WithholdingRates& rates);
