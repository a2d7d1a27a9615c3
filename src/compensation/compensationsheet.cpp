#include "compensation/compensationsheet.h"
#include "calc/netgross.h"
#include "platform/numbers.h"
#include <algorithm>
#include <optional>

namespace {
constexpr const char* kNames[] = {PLATE_COMPENSATION_FIELDS(PLATE_SHEET_FIELD_NAME)};
using enum CompensationField;

// A field's amount or rate, exactly as its text gives it.
Money amount(const CompensationSheet& s, CompensationField f)
{
    return s.money(f);
}

struct Rates {
    Money pio, zo, nez;
};

// The three contributions at the rates and their sum, each to two decimals.
struct Contributions {
    Money a, b, c;
    Money sum() const { return a + b + c; }
};

Contributions contributions(Money base, Rates rates)
{
    return {base.share(rates.pio, 2), base.share(rates.zo, 2), base.share(rates.nez, 2)};
}

void show(CompensationSheet& s, const Contributions& c, std::array<CompensationField, 4> boxes)
{
    s.setPlain(boxes[0], c.a);
    s.setPlain(boxes[1], c.b);
    s.setPlain(boxes[2], c.c);
    s.setPlain(boxes[3], c.sum());
}

Rates employeeRates(const CompensationSheet& s)
{
    return {amount(s, lblPIO), amount(s, lblZO), amount(s, lblNEz)};
}

Rates employerRates(const CompensationSheet& s)
{
    return {amount(s, lblPIOF), amount(s, lblZOF), amount(s, lblNEZF)};
}

// Everything a calculation writes, worked out before anything is shown, so a
// result beyond the money range leaves no half of it behind.
struct Result {
    Money oslobodjenje, porez, bruto, neto;
    Contributions employee, employer;
    std::optional<Money> solidarni;  // written only when the reduction is on
    Money zaIsplatu;
};

Result finished(const CompensationSheet& s, Result r, bool solidarniPorez)
{
    if (solidarniPorez)
        r.solidarni = Compensation::reductionOf(r.neto);
    r.zaIsplatu = r.neto - r.solidarni.value_or(amount(s, txtSolidarni));
    // The posting stores the employer's whole cost beside them: an amount too.
    (void)(r.bruto + r.employer.sum());
    return r;
}

void show(CompensationSheet& s, const Result& r)
{
    s.setPlain(txtNeoporezivo, r.oslobodjenje);
    s.setPlain(txtPZ, r.porez);
    show(s, r.employee, {txtDPIO, txtDZO, txtDNEZ, txtDUK});
    s.setPlain(txtBruto, r.bruto);
    s.setPlain(txtNeto, r.neto);
    show(s, r.employer, {txtDPIOF, txtDZOF, txtDNEZF, txtDUKF});
    if (r.solidarni)
        s.setPlain(txtSolidarni, *r.solidarni);
    s.setPlain(txtZaIsplatu, r.zaIsplatu);
}

// Every result of a calculation (NETO and BRUTO too) written as `text`, but `input`.
void writeResults(CompensationSheet& s, const QString& text, std::optional<CompensationField> input = std::nullopt)
{
    for (CompensationField f : {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF,
                                txtDUKF, txtBruto, txtSolidarni, txtZaIsplatu})
        if (f != input)
            s.setText(f, text);
}

// The results of a calculation that left the money range: empty, the input kept.
void emptyResults(CompensationSheet& s, CompensationField input)
{
    writeResults(s, QString(), input);
}

// Runs a calculation; beyond the money range its results stay empty and the
// error goes on to the caller, who tells the user.
template <class Calculation>
auto guardedRange(CompensationSheet& s, CompensationField input, Calculation calculation)
{
    try {
        return calculation();
    } catch (const MoneyRangeError&) {
        emptyResults(s, input);
        throw;
    }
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
    const Money basis = amount(s, lblOSNSati);
    const Money hours = amount(s, txtSati);
    if (basis > hours)
        return {amount(s, lblPO).mulDiv(hours, basis, 2), amount(s, lblMinimalna).mulDiv(hours, basis, 2)};
    return {amount(s, lblPO), amount(s, lblMinimalna)};
}

void PobrisiObracun(CompensationSheet& s)
{
    writeResults(s, QStringLiteral("0"));
}

bool ObracunajNaknaduIzNeta(CompensationSheet& s, bool solidarniPorez)
{
    return guardedRange(s, txtNeto, [&] {
        const Money neto = amount(s, txtNeto);
        if (neto == Money()) {
            PobrisiObracun(s);
            return true;
        }
        const Money pz = amount(s, lblPZ);
        const Rates rates = employeeRates(s);
        if (Money(100) - rates.pio - rates.zo - rates.nez - pz <= Money())
            return false;
        const HoursShare h = shareOfHours(s);
        Result r;
        r.oslobodjenje = h.oslobodjenje;
        const WithholdingRates withholding{rates.pio, rates.zo, rates.nez, pz, r.oslobodjenje};
        // The gross whose tax and contributions, each rounded once, leave the
        // net to the para. Where that gross falls below the minimum base the
        // contributions are the minimum's, as they are from a gross typed;
        // where no gross leaves the net the net is kept and the gross is the
        // net and the parts of the rounded gross-up.
        const NetBasedGross g = netBasedGross(neto, h.minimalna, withholding);
        r.porez = g.parts.tax;
        r.employee = {g.parts.pio, g.parts.zo, g.parts.nez};
        r.neto = neto;
        r.bruto = neto + r.employee.sum() + r.porez;
        r.employer = contributions(g.base, employerRates(s));
        show(s, finished(s, r, solidarniPorez));
        return true;
    });
}

std::optional<GrossShortfall> ObracunajNaknaduIzBruta(CompensationSheet& s, bool solidarniPorez)
{
    return guardedRange(s, txtBruto, [&]() -> std::optional<GrossShortfall> {
        const Money bruto = amount(s, txtBruto);
        if (bruto == Money()) {
            PobrisiObracun(s);
            return std::nullopt;
        }
        const HoursShare h = shareOfHours(s);
        Result r;
        r.oslobodjenje = h.oslobodjenje;
        r.porez = std::max((bruto - h.oslobodjenje).share(amount(s, lblPZ), 2), Money());
        const Money base = std::max(bruto, h.minimalna);
        r.employee = contributions(base, employeeRates(s));
        r.bruto = bruto;
        r.neto = bruto - r.employee.sum() - r.porez;
        // No compensation is paid of a gross the minimum base's contributions take whole.
        if (r.neto <= Money()) {
            writeResults(s, QStringLiteral("0"), txtBruto);
            return GrossShortfall{base > bruto ? std::optional<Money>(base) : std::nullopt, r.employee.sum(), r.porez,
                                  r.neto};
        }
        r.employer = contributions(base, employerRates(s));
        show(s, finished(s, r, solidarniPorez));
        return std::nullopt;
    });
}

bool applyCorrections(CompensationSheet& s, From from, bool solidarniPorez)
{
    const CompensationField derived = from == From::Net ? txtBruto : txtNeto;
    auto emptyImplied = [&s, derived] {
        for (CompensationField f : {txtDUK, txtDUKF, derived, txtSolidarni, txtZaIsplatu})
            s.setText(f, QString());
    };
    for (CompensationField f : {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDPIOF, txtDZOF, txtDNEZF})
        if (s.text(f).isEmpty()) {
            emptyImplied();
            return false;
        }
    Result r;
    try {
        r.oslobodjenje = amount(s, txtNeoporezivo);
        r.porez = amount(s, txtPZ);
        r.employee = {amount(s, txtDPIO), amount(s, txtDZO), amount(s, txtDNEZ)};
        r.employer = {amount(s, txtDPIOF), amount(s, txtDZOF), amount(s, txtDNEZF)};
        if (from == From::Net) {
            r.neto = amount(s, txtNeto);
            r.bruto = r.neto + r.employee.sum() + r.porez;
        } else {
            r.bruto = amount(s, txtBruto);
            r.neto = r.bruto - r.employee.sum() - r.porez;
        }
        r = finished(s, r, solidarniPorez);
    } catch (const MoneyRangeError&) {
        emptyImplied();
        throw;
    }
    // The corrected parts stay as typed.
    s.setPlain(txtDUK, r.employee.sum());
    s.setPlain(txtDUKF, r.employer.sum());
    s.setPlain(derived, from == From::Net ? r.bruto : r.neto);
    if (r.solidarni)
        s.setPlain(txtSolidarni, *r.solidarni);
    s.setPlain(txtZaIsplatu, r.zaIsplatu);
    return true;
}

void scaleNetToHours(CompensationSheet& s)
{
    // Hours being typed scale nothing until they are one number.
    const std::optional<TypedNumber> hours = readTypedNumber(s.text(txtSati), NumberRange::hours());
    const Money basis = amount(s, lblOSNSati);
    if (!hours || !holds(NumberRange::hours(), *hours) || basis == Money())
        return;
    try {
        s.setPlain(txtNeto, amount(s, lblNETO).mulDiv(hours->money, basis, 0));
    } catch (const MoneyRangeError&) {
        s.setText(txtNeto, QString());
        throw;
    }
}

Money reductionOf(Money neto)
{
    const Money first = neto > Money(100000) ? Money(40000) : (neto > Money(60000) ? neto - Money(60000) : Money());
    const Money second = neto > Money(100000) ? neto - Money(100000) : Money();
    // 0.2 x first + 0.25 x second, whole.
    return (first * Money(20) + second * Money(25)).mulDiv(Money(1), Money(100), 0);
}

}  // namespace Compensation
