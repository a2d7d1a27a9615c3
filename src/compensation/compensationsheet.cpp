#include "compensation/compensationsheet.h"
#include <algorithm>

namespace {
constexpr const char* kNames[] = {PLATE_COMPENSATION_FIELDS(PLATE_SHEET_FIELD_NAME)};
using enum CompensationField;

Money money(double value)
{
    return Money::fromDoubleOrZero(value);
}

// An amount x rate ÷ 100, to two decimals.
Money share(Money amount, double rate)
{
    return money(roundHalfEven(amount.toDouble() * rate / 100, 2));
}

struct Rates {
    double pio, zo, nez;
};

// The three contributions at the rates, and their sum, into the four boxes.
void contributions(CompensationSheet& s, Money base, Rates rates, std::array<CompensationField, 4> boxes)
{
    const Money a = share(base, rates.pio);
    const Money b = share(base, rates.zo);
    const Money c = share(base, rates.nez);
    s.setPlain(boxes[0], a);
    s.setPlain(boxes[1], b);
    s.setPlain(boxes[2], c);
    s.setPlain(boxes[3], a + b + c);
}

Rates employeeRates(const CompensationSheet& s)
{
    return {s.number(lblPIO), s.number(lblZO), s.number(lblNEz)};
}

Rates employerRates(const CompensationSheet& s)
{
    return {s.number(lblPIOF), s.number(lblZOF), s.number(lblNEZF)};
}

// The reduction (when on) and the amount to pay.
void finish(CompensationSheet& s, bool solidarniPorez)
{
    const Money neto = s.money(txtNeto);
    if (solidarniPorez)
        s.setPlain(txtSolidarni, Compensation::reductionOf(neto));
    s.setPlain(txtZaIsplatu, neto - s.money(txtSolidarni));
}

}  // namespace

const SheetFields& sheetFields(CompensationField)
{
    static const SheetFields fields("compensation", kNames);
    return fields;
}

bool CompensationSheet::porodiljsko() const
{
    return number(lblRZ) != 0;
}

namespace Compensation {

HoursShare shareOfHours(const CompensationSheet& s)
{
    const double basis = s.number(lblOSNSati);
    const double hours = s.number(txtSati);
    if (basis > hours)
        return {money(roundHalfEven(s.number(lblPO) * hours / basis, 2)),
                money(roundHalfEven(s.number(lblMinimalna) * hours / basis, 2))};
    return {s.money(lblPO), s.money(lblMinimalna)};
}

void PobrisiObracun(CompensationSheet& s)
{
    for (CompensationField f : {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF,
                                txtDUKF, txtBruto, txtSolidarni, txtZaIsplatu})
        s.setText(f, QStringLiteral("0"));
}

bool ObracunajNaknaduIzNeta(CompensationSheet& s, bool solidarniPorez)
{
    const Money neto = s.money(txtNeto);
    if (neto == Money()) {
        PobrisiObracun(s);
        return true;
    }
    const double pz = s.number(lblPZ);
    const Rates r = employeeRates(s);
    const double divisor = 100 - pz - r.pio - r.zo - r.nez;
    // Rates are typed to a few decimals: a sum of 100 leaves a divisor of
    // nothing but the doubles' rounding.
    if (roundHalfEven(divisor, 6) <= 0)
        return false;
    const Money o = shareOfHours(s).oslobodjenje;
    s.setPlain(txtNeoporezivo, o);
    Money g = money((neto.toDouble() * 100 - o.toDouble() * pz) / divisor);
    Money porez = share(g - o, pz);
    if (porez < Money()) {
        // A gross below the tax-free part bears no tax: it is the gross of the net alone.
        porez = Money();
        g = money(neto.toDouble() * 100 / (100 - r.pio - r.zo - r.nez));
    }
    s.setPlain(txtPZ, porez);
    contributions(s, g, r, {txtDPIO, txtDZO, txtDNEZ, txtDUK});
    s.setPlain(txtBruto, neto + s.money(txtDUK) + porez);
    contributions(s, g, employerRates(s), {txtDPIOF, txtDZOF, txtDNEZF, txtDUKF});
    finish(s, solidarniPorez);
    return true;
}

void ObracunajNaknaduIzBruta(CompensationSheet& s, bool solidarniPorez)
{
    const Money bruto = s.money(txtBruto);
    if (bruto == Money()) {
        PobrisiObracun(s);
        return;
    }
    const HoursShare h = shareOfHours(s);
    s.setPlain(txtNeoporezivo, h.oslobodjenje);
    Money porez = share(bruto - h.oslobodjenje, s.number(lblPZ));
    if (porez < Money())
        porez = Money();
    s.setPlain(txtPZ, porez);
    const Money base = std::max(bruto, h.minimalna);
    contributions(s, base, employeeRates(s), {txtDPIO, txtDZO, txtDNEZ, txtDUK});
    s.setPlain(txtNeto, bruto - s.money(txtDUK) - porez);
    contributions(s, base, employerRates(s), {txtDPIOF, txtDZOF, txtDNEZF, txtDUKF});
    finish(s, solidarniPorez);
}

void scaleNetToHours(CompensationSheet& s)
{
    const double basis = s.number(lblOSNSati);
    if (basis == 0)
        return;
    s.setWhole(txtNeto, s.number(txtSati) * s.number(lblNETO) / basis);
}

Money reductionOf(Money neto)
{
    const double n = neto.toDouble();
    const double first = n > 100000 ? 40000 : (n > 60000 ? n - 60000 : 0);
    const double second = n > 100000 ? n - 100000 : 0;
    return money(roundHalfEven(0.2 * first + 0.25 * second, 0));
}

}  // namespace Compensation
