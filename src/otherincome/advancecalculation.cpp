#include "otherincome/advancecalculation.h"
#include <cmath>
#include <exception>

namespace IncomeCalculation {

namespace {

double R(double x, int decimals)
{
    return roundHalfEven(x, decimals);
}

// A rate taken to four decimals, as the currency type holds it.
Money m4(double x)
{
    return Money::fromDoubleOrZero(x);
}

// The net's share of the gross in hundredths of a per cent where normed costs
// take part: 10000 - (100 - n)(p + z + u) - (100 - n)t, to four decimals.
double netShare(const Order& o)
{
    const Money rest = Money(100) - m4(o.normirani);
    const Money sum = m4(o.pio) + m4(o.zo) + m4(o.nez);
    return (Money(10000) - rest * sum - rest * m4(o.porez)).toDouble();
}

double regularDivisor(const Order& o)
{
    return 100 - o.porez - o.pio - o.zo - o.nez;
}

Result broken()
{
    Result r;
    r.valid = false;
    return r;
}

// Above the typed amount the non-taxable part leaves nothing to tax, and no
// contribution is due on a payment that is taxed at nothing.
Result untaxed(double amount)
{
    Result r;
    r.bruto = r.neto = r.obaveza = amount;
    return r;
}

// The amount less the normed costs.
double lessCosts(const Order& o, double amount)
{
    return (100 - m4(o.normirani).toDouble()) * amount / 100;
}

// The tax (to `taxDecimals`) and the recipient's contributions on `f`, the
// amount less the normed costs, at the rates taken to four decimals.
void withheldOnCosts(const Order& o, double f, int taxDecimals, Result& r)
{
    r.porez = R(m4(o.porez).toDouble() * f / 100, taxDecimals);
    r.pio = R(m4(o.pio).toDouble() * f / 100, 0);
    r.zo = R(m4(o.zo).toDouble() * f / 100, 0);
    r.nez = R(m4(o.nez).toDouble() * f / 100, 0);
}

// The payer's contributions on `base` and the obligation over the gross.
void payer(const Order& o, double base, Result& r)
{
    r.pioF = R(o.pioF * base / 100, 0);
    r.zoF = R(o.zoF * base / 100, 0);
    r.nezF = R(o.nezF * base / 100, 0);
    r.obaveza = r.bruto + r.pioF + r.zoF + r.nezF;
}

}  // namespace

bool parametersBroken(const Order& o)
{
    try {
        if (o.normirani > 0)
            return netShare(o) == 0;
        // To four decimals, so that rates adding up to 100 are caught
        // whatever the binary fractions of their sum.
        return Money(100) - m4(o.porez) - m4(o.pio) - m4(o.zo) - m4(o.nez) == Money();
    } catch (const std::exception&) {
        return true;  // rates beyond the currency range
    }
}

Result fromNet(const Order& o, double net)
{
    if (parametersBroken(o))
        return broken();
    Result r;
    r.neto = net;
    if (o.normirani > 0) {
        const double D = netShare(o);
        const double B1 = net * (10000 / D);
        const double f = lessCosts(o, B1);
        withheldOnCosts(o, f, 2, r);
        r.bruto = net + r.porez + r.pio + r.zo + r.nez;
        payer(o, f, r);
        r.osnovicaDoprinosi = m4(r.bruto * (100 - o.normirani) / 100);
        return r;
    }
    const double A = o.neoporezivi;
    if (A > net)
        return untaxed(net);
    if (net < o.minimalnaNeto) {
        // The contributions are due on the minimal base whatever the net.
        const double M = o.minimalna;
        const Money T = m4(o.porez / 100);
        const Money TC = T * m4((o.pio + o.zo + o.nez) / 100);
        r.porez = T != Money(1)
                      ? R((TC.toDouble() * M + T.toDouble() * net - T.toDouble() * A) / (1 - T.toDouble()), 0)
                      : 0;
        r.pio = R(o.pio * M / 100, 0);
        r.zo = R(o.zo * M / 100, 0);
        r.nez = R(o.nez * M / 100, 0);
        r.bruto = net + r.porez + r.pio + r.zo + r.nez;
        payer(o, M, r);
        r.osnovicaDoprinosi = m4(M);
        return r;
    }
    const double B0 = R((100 * net - o.porez * A) / regularDivisor(o), 2);
    r.porez = R((B0 - A) * o.porez / 100, 0);
    r.pio = R(o.pio * B0 / 100, 0);
    r.zo = R(o.zo * B0 / 100, 0);
    r.nez = R(o.nez * B0 / 100, 0);
    r.bruto = net + r.porez + r.pio + r.zo + r.nez;
    payer(o, B0, r);
    r.osnovicaDoprinosi = m4(r.bruto);
    return r;
}

Result fromGross(const Order& o, double gross)
{
    if (parametersBroken(o))
        return broken();
    Result r;
    r.bruto = gross;
    if (o.normirani > 0) {
        const double D = netShare(o);
        const double f = lessCosts(o, gross);
        r.neto = R(gross / (10000 / D), 0);
        withheldOnCosts(o, f, 0, r);
        payer(o, f, r);
        r.osnovicaDoprinosi = m4(f);
        return r;
    }
    if (o.neoporezivi > gross)
        return untaxed(gross);
    r.porez = R((gross - o.neoporezivi) * o.porez / 100, 0);
    r.pio = R(o.pio * gross / 100, 0);
    r.zo = R(o.zo * gross / 100, 0);
    r.nez = R(o.nez * gross / 100, 0);
    r.neto = R(gross - r.porez - r.pio - r.zo - r.nez, 0);
    payer(o, gross, r);
    r.osnovicaDoprinosi = m4(gross);
    return r;
}

double minimalNet(const Order& o)
{
    const double M = o.minimalna;
    if (o.normirani > 0) {
        const double D = netShare(o);
        return D == 0 ? 0 : R(M / (10000 / D), 0);
    }
    if (o.neoporezivi > M)
        return M;
    const Money tax = m4(R(o.porez * (M - o.neoporezivi) / 100, 0));
    const Money pio = m4(R(o.pio * M / 100, 0));
    const Money zo = m4(R(o.zo * M / 100, 0));
    const Money nez = m4(R(o.nez * M / 100, 0));
    return (m4(M) - tax - pio - zo - nez).rounded(0).toDouble();
}

}  // namespace IncomeCalculation
