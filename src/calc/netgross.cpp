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

// The amount of a rate that is a decimal of at most four places.
std::optional<Money> amountOf(const Exact& value)
{
    try {
        const Money amount = value.money();
        if (Exact(amount) == value)
            return amount;
    } catch (const MoneyRangeError&) {
    }
    return std::nullopt;
}

// The tax of a gross: on what exceeds the tax-free amount, never below 0.
Money taxOf(Money gross, const WithholdingRates& r, int decimals)
{
    if (r.amounts) {
        const Money taxed = gross > r.poAmount ? (gross - r.poAmount).share(r.pzAmount, decimals) : Money();
        return taxed < Money() ? Money() : taxed;
    }
    const Exact taxed = (gross - r.po) * r.pz / 100;
    return taxed < 0 ? Money() : taxed.rounded(decimals);
}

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

Withholding partsOf(Money gross, const WithholdingRates& r, int decimals)
{
    Withholding w;
    if (r.amounts) {
        w.pio = gross.share(r.pioAmount, decimals);
        w.zo = gross.share(r.zoAmount, decimals);
        w.nez = gross.share(r.nezAmount, decimals);
    } else {
        w.pio = (gross * r.pio / 100).rounded(decimals);
        w.zo = (gross * r.zo / 100).rounded(decimals);
        w.nez = (gross * r.nez / 100).rounded(decimals);
    }
    w.tax = taxOf(gross, r, decimals);
    return w;
}

}  // namespace

WithholdingRates::WithholdingRates(const Exact& pio, const Exact& zo, const Exact& nez, const Exact& pz,
                                   const Exact& po)
    : pio(pio), zo(zo), nez(nez), pz(pz), po(po)
{
    const Exact* exact[] = {&pio, &zo, &nez, &pz, &po};
    Money* amount[] = {&pioAmount, &zoAmount, &nezAmount, &pzAmount, &poAmount};
    for (int i = 0; i < 5; ++i) {
        const std::optional<Money> a = amountOf(*exact[i]);
        if (!a)
            return;
        *amount[i] = *a;
    }
    amounts = true;
}

WithholdingRates::WithholdingRates(Money pio, Money zo, Money nez, Money pz, Money po)
    : pio(pio), zo(zo), nez(nez), pz(pz), po(po), amounts(true), pioAmount(pio), zoAmount(zo), nezAmount(nez),
      pzAmount(pz), poAmount(po)
{
}

Withholding withholdingOf(Money gross, const WithholdingRates& r, int decimals)
{
    return partsOf(gross, r, decimals);
}

std::optional<GrossOfNet> grossForNet(Money net, const WithholdingRates& r, int decimals, std::optional<Money> first)
{
    // A gross is the net and its parts, so it differs from the net by whole
    // steps; the search starts from the net and the rounded parts of the
    // gross-up (kept to four decimals), the gross those parts build.
    const Money start = first ? *first : net + partsOf(grossUp(net, r).money(), r, decimals).total();
    GrossOfNet found;
    const auto reached = walk(start, net, stepOf(decimals), [&](Money gross) {
        found.parts = partsOf(gross, r, decimals);
        return gross - found.parts.total();
    });
    // A net reached only by passing over it is not reached.
    if (!reached || !reached->exact)
        return std::nullopt;
    found.gross = reached->gross;
    return found;
}

Money grossedUpNet(Money net, const WithholdingRates& r, int decimals)
{
    return grossUp(net, r).rounded(decimals);
}

std::optional<Money> taxOfUntaxedGross(Money untaxed, const WithholdingRates& r, int decimals)
{
    if (!(r.pz < 100))
        return std::nullopt;
    // Where the search starts: the tax grossed up before it is rounded.
    Money start;
    if (r.amounts) {
        if (untaxed > r.poAmount)
            start = (untaxed - r.poAmount).mulDiv(r.pzAmount, Money(100) - r.pzAmount, decimals);
    } else {
        start = ((Exact(untaxed) - r.po) * r.pz / (Exact(100) - r.pz)).rounded(decimals);
    }
    if (start < Money())
        start = Money();
    // T less its own tax rises by 0 or 1 step a step: it meets 0 exactly.
    const auto found = walk(start, Money(), stepOf(decimals),
                            [&](Money tax) { return tax - taxOf(untaxed + tax, r, decimals); });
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
    // The net that belongs to a gross equal to the minimum base, with its own
    // parts: below the tax-free amount it bears no tax, and a month without a
    // minimum (0) sends no net to the minimum.
    const Money minimumBase = minimum.rounded(2);
    const Money minimumNet = minimumBase - partsOf(minimumBase, r, 2).total();
    NetBasedGross g;
    if (net >= minimumNet) {
        g.grossedUp = true;
        if (const std::optional<GrossOfNet> found = grossForNet(net, r)) {
            if (found->gross >= minimumBase) {
                g.base = g.gross = found->gross;
                g.parts = found->parts;
                return g;
            }
        } else {
            g.base = grossedUpNet(net, r);
            g.parts = partsOf(g.base, r, 2);
            g.gross = net + g.parts.total();
            return g;
        }
        g.grossedUp = false;
    }
    g.base = minimumBase;
    g.parts = partsOf(minimumBase, r, 2);
    const Money untaxed = net + g.parts.contributions();
    g.parts.tax = taxOfUntaxedGross(untaxed, r).value_or(Money());
    g.gross = untaxed + g.parts.tax;
    return g;
}
