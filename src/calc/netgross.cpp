#include "calc/netgross.h"

namespace {

// No sane month needs more than a step or two; the bound only ends the
// search on rates that leave nothing of a gross.
constexpr int kMaxSteps = 100;

Money stepOf(int decimals)
{
    std::int64_t units = Money::kScale;
    for (int i = 0; i < decimals; ++i)
        units /= 10;
    return Money::fromUnits(units);
}

// From `start`, step by step towards the gross whose value is `target`.
// The value may rise by several paras a step (then a target can be passed
// over) or fall a little; it is found exactly or passed over.
template <class Value>
std::optional<GrossForTotal> walk(Money start, Money target, Money step, const Value& valueOf)
{
    Money gross = start;
    Money value = valueOf(gross);
    if (value == target)
        return GrossForTotal{gross, true};
    const bool up = value < target;
    for (int i = 0; i < kMaxSteps; ++i) {
        const Money next = up ? gross + step : gross - step;
        value = valueOf(next);
        if (value == target)
            return GrossForTotal{next, true};
        if (up ? value > target : value < target)
            return GrossForTotal{up ? gross : next, false};
        gross = next;
    }
    return std::nullopt;
}

}  // namespace

Withholding withholdingOf(Money gross, const WithholdingRates& r, int decimals)
{
    Withholding w;
    w.pio = (gross * r.pio / 100).rounded(decimals);
    w.zo = (gross * r.zo / 100).rounded(decimals);
    w.nez = (gross * r.nez / 100).rounded(decimals);
    const Exact taxed = (gross - r.po) * r.pz / 100;
    w.tax = taxed < 0 ? Money() : taxed.rounded(decimals);
    return w;
}

namespace {

// The gross whose unrounded parts leave `net`: with the tax, or without it
// where the taxed gross falls below the tax-free amount.
Exact grossUp(Money net, const WithholdingRates& r)
{
    const Exact kept = Exact(100) - r.pio - r.zo - r.nez;
    const Exact divisor = kept - r.pz;
    if (divisor > 0) {
        const Exact taxed = (Exact(net) * 100 - r.po * r.pz) / divisor;
        if (taxed >= r.po)
            return taxed;
    }
    return kept > 0 ? Exact(net) * 100 / kept : Exact(net);
}

}  // namespace

Money grossedUpNet(Money net, const WithholdingRates& r, int decimals)
{
    return grossUp(net, r).rounded(decimals);
}

std::optional<Money> grossForNet(Money net, const WithholdingRates& r, int decimals, std::optional<Money> first)
{
    // A gross is the net and its parts, so it differs from the net by whole
    // steps; the search starts from the net and the rounded parts of the
    // gross-up (kept to four decimals), the gross those parts build.
    const Money start = first ? *first : net + withholdingOf(grossUp(net, r).money(), r, decimals).total();
    const auto found = walk(start, net, stepOf(decimals),
                            [&](Money gross) { return gross - withholdingOf(gross, r, decimals).total(); });
    // A net reached only by passing over it is not reached.
    if (!found || !found->exact)
        return std::nullopt;
    return found->gross;
}

std::optional<Money> taxOfUntaxedGross(Money untaxed, const Exact& po, const Exact& pz, int decimals)
{
    if (!(pz < 100))
        return std::nullopt;
    const auto taxOf = [&](Money tax) {
        const Exact taxed = (Exact(untaxed) + Exact(tax) - po) * pz / 100;
        return taxed < 0 ? Money() : taxed.rounded(decimals);
    };
    const Exact start = (Exact(untaxed) - po) * pz / (Exact(100) - pz);
    const Money first = start < 0 ? Money() : start.rounded(decimals);
    // T less its own tax rises by 0 or 1 step a step: it meets 0 exactly.
    const auto found = walk(first, Money(), stepOf(decimals), [&](Money tax) { return tax - taxOf(tax); });
    if (!found || !found->exact)
        return std::nullopt;
    return found->gross;
}

Money employerShareOf(Money gross, std::span<const Exact> rates)
{
    Money share;
    for (const Exact& rate : rates)
        share += (Exact(gross) * rate / 100).rounded(2);
    return share;
}

std::optional<GrossForTotal> grossForCost(Money cost, std::span<const Exact> rates)
{
    Exact factor = 100;
    for (const Exact& rate : rates)
        factor += rate;
    if (!(factor > 0))
        return std::nullopt;
    const Money start = (Exact(cost) * 100 / factor).rounded(2);
    return walk(start, cost, stepOf(2), [&](Money gross) { return gross + employerShareOf(gross, rates); });
}

NetBasedGross netBasedGross(Money net, Money minimum, const WithholdingRates& r)
{
    // The net that belongs to a gross equal to the minimum base.
    const Money minimumNet = (r.po * r.pz / 100 + Exact(minimum) * (Exact(100) - r.pio - r.zo - r.nez - r.pz) / 100).money();
    const Money minimumBase = minimum.rounded(2);
    NetBasedGross g;
    if (net >= minimumNet) {
        g.grossedUp = true;
        if (const std::optional<Money> gross = grossForNet(net, r)) {
            if (*gross >= minimumBase) {
                g.base = *gross;
                g.parts = withholdingOf(*gross, r);
                g.gross = *gross;
                return g;
            }
        } else {
            g.base = grossedUpNet(net, r);
            g.parts = withholdingOf(g.base, r);
            g.gross = net + g.parts.total();
            return g;
        }
        g.grossedUp = false;
    }
    g.base = minimumBase;
    g.parts = withholdingOf(minimumBase, r);
    const Money untaxed = net + g.parts.contributions();
    g.parts.tax = taxOfUntaxedGross(untaxed, r.po, r.pz).value_or(Money());
    g.gross = untaxed + g.parts.tax;
    return g;
}
