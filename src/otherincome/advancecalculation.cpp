#include "otherincome/advancecalculation.h"
#include "calc/netgross.h"
#include <exception>

namespace IncomeCalculation {

namespace {

double d(Money m)
{
    return m.toDouble();
}

// A value of a rule written in double, rounded to `decimals` as an amount;
// beyond the money range (or not a number) it throws MoneyRangeError.
Money rounded(double x, int decimals)
{
    return Money::fromDouble(roundHalfEven(x, decimals));
}

// The net's share of the gross in hundredths of a per cent where normed costs
// take part: 10000 - (100 - n)(p + z + u) - (100 - n)t, to four decimals.
Money netShare(const Order& o)
{
    const Money rest = Money(100) - o.normirani;
    return Money(10000) - rest * (o.pio + o.zo + o.nez) - rest * o.porez;
}

Money regularDivisor(const Order& o)
{
    return Money(100) - o.porez - o.pio - o.zo - o.nez;
}

Result broken()
{
    Result r;
    r.valid = false;
    return r;
}

// Above the typed amount the non-taxable part leaves nothing to tax, and no
// contribution is due on a payment that is taxed at nothing.
Result untaxed(Money amount)
{
    Result r;
    r.bruto = r.neto = r.obaveza = amount;
    return r;
}

// The amount less the normed costs, unrounded as the normed-cost rule has it.
double lessCosts(const Order& o, double amount)
{
    return (100 - d(o.normirani)) * amount / 100;
}

// The tax (to `taxDecimals`) and the recipient's contributions on `f`, the
// amount less the normed costs, and the payer's on the same base.
void withheldOnCosts(const Order& o, double f, int taxDecimals, Result& r)
{
    r.porez = rounded(d(o.porez) * f / 100, taxDecimals);
    r.pio = rounded(d(o.pio) * f / 100, 0);
    r.zo = rounded(d(o.zo) * f / 100, 0);
    r.nez = rounded(d(o.nez) * f / 100, 0);
    r.pioF = rounded(f * d(o.pioF) / 100, 0);
    r.zoF = rounded(f * d(o.zoF) / 100, 0);
    r.nezF = rounded(f * d(o.nezF) / 100, 0);
}

// The recipient's and the payer's contributions on `base`, in whole dinars.
void contributionsOn(const Order& o, Money base, Result& r)
{
    r.pio = base.share(o.pio, 0);
    r.zo = base.share(o.zo, 0);
    r.nez = base.share(o.nez, 0);
    r.pioF = base.share(o.pioF, 0);
    r.zoF = base.share(o.zoF, 0);
    r.nezF = base.share(o.nezF, 0);
}

// The gross as the net plus what is withheld, and the payer's obligation over it.
void closing(Result& r)
{
    r.bruto = r.neto + r.porez + r.pio + r.zo + r.nez;
    r.obaveza = r.bruto + r.pioF + r.zoF + r.nezF;
}

}  // namespace

bool parametersBroken(const Order& o)
{
    try {
        if (o.normirani > Money())
            return netShare(o) == Money();
        return regularDivisor(o) == Money();
    } catch (const std::exception&) {
        return true;  // rates beyond the currency range
    }
}

Result fromNet(const Order& o, Money net)
{
    if (parametersBroken(o))
        return broken();
    Result r;
    r.neto = net;
    if (o.normirani > Money()) {
        const double B1 = d(net) * (10000 / d(netShare(o)));
        withheldOnCosts(o, lessCosts(o, B1), 2, r);
        closing(r);
        r.osnovicaDoprinosi = r.bruto.mulDiv(Money(100) - o.normirani, Money(100));
        return r;
    }
    const Money A = o.neoporezivi;
    if (A > net)
        return untaxed(net);
    if (net < o.minimalnaNeto) {
        // The contributions are due on the minimal base whatever the net.
        const Money M = o.minimalna;
        const Money T = o.porez.mulDiv(Money(1), Money(100));
        const Money TC = T * (o.pio + o.zo + o.nez).mulDiv(Money(1), Money(100));
        r.porez = T != Money(1) ? rounded((d(TC) * d(M) + d(T) * d(net) - d(T) * d(A)) / (1 - d(T)), 0) : Money();
        contributionsOn(o, M, r);
        closing(r);
        r.osnovicaDoprinosi = M;
        return r;
    }
    const Money B0 = rounded((100 * d(net) - d(o.porez) * d(A)) / d(regularDivisor(o)), 2);
    // The gross whose whole-dinar tax and contributions leave the net
    // exactly, so the contributions are the shares of the base stored with
    // them; where none does, those of the gross-up.
    const WithholdingRates rates{o.pio, o.zo, o.nez, o.porez, A};
    const std::optional<GrossOfNet> found = grossForNet(net, rates, 0, net + withholdingOf(B0, rates, 0).total());
    const Money B = found ? found->gross : B0;
    r.porez = (B - A).share(o.porez, 0);
    contributionsOn(o, B, r);
    closing(r);
    r.osnovicaDoprinosi = r.bruto;
    return r;
}

Result fromGross(const Order& o, Money gross)
{
    if (parametersBroken(o))
        return broken();
    Result r;
    r.bruto = gross;
    if (o.normirani > Money()) {
        // The gross over 10000 / L, exactly.
        r.neto = gross.mulDiv(netShare(o), Money(10000), 0);
        withheldOnCosts(o, lessCosts(o, d(gross)), 0, r);
        r.obaveza = gross + r.pioF + r.zoF + r.nezF;
        r.osnovicaDoprinosi = gross.mulDiv(Money(100) - o.normirani, Money(100));
        return r;
    }
    if (o.neoporezivi > gross)
        return untaxed(gross);
    r.porez = (gross - o.neoporezivi).share(o.porez, 0);
    contributionsOn(o, gross, r);
    r.neto = (gross - r.porez - r.pio - r.zo - r.nez).rounded(0);
    r.obaveza = gross + r.pioF + r.zoF + r.nezF;
    r.osnovicaDoprinosi = gross;
    return r;
}

Money minimalNet(const Order& o)
{
    const Money M = o.minimalna;
    if (o.normirani > Money()) {
        const Money L = netShare(o);
        return L == Money() ? Money() : M.mulDiv(L, Money(10000), 0);
    }
    if (o.neoporezivi > M)
        return M;
    const Money tax = (M - o.neoporezivi).share(o.porez, 0);
    return (M - tax - M.share(o.pio, 0) - M.share(o.zo, 0) - M.share(o.nez, 0)).rounded(0);
}

}  // namespace IncomeCalculation
