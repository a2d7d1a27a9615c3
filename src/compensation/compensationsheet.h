#pragma once
// The compensation sheet (fields in compensationfields.h) and its arithmetic:
// the hours of the month scale the case's net amount and the tax-free part
// and minimum base; a compensation is calculated from the net or from the
// gross amount with the rates in the sheet's labels, then reduced when the
// reduction of high net amounts is on. Amounts and rates are read exactly
// from their texts and kept to four decimals between steps; every product,
// share and rounding (halves to even) works on the exact amounts; results are
// plain numbers. A result beyond the money range throws MoneyRangeError and
// leaves the results empty, the input as typed.
#include "calc/paysheet.h"
#include <array>
#include <optional>
#include "compensation/compensationfields.h"

const SheetFields& sheetFields(CompensationField);

class CompensationSheet : public PaySheet<CompensationSheet, CompensationField> {
public:
    // The kind in lblRZ: its leading number is not 0 for maternity leave.
    bool porodiljsko() const;
};

namespace Compensation {

// The tax-free part and the minimum contribution base for the hours in
// txtSati of the basis in lblOSNSati: in proportion (two decimals) when the
// basis exceeds the hours, else the month's amounts whole.
struct HoursShare {
    Money oslobodjenje;
    Money minimalna;
};
HoursShare shareOfHours(const CompensationSheet& s);

// PobrisiObracun: "0" into the results and the inputs NETO and BRUTO; the
// hours and the tax-free part applied stay.
void PobrisiObracun(CompensationSheet& s);

// The calculation that made the results shown: from NETO or from BRUTO.
enum class From { Nothing, Net, Gross };

// The calculation from NETO (txtNeto). False, with nothing changed, when the
// rates leave no gross (PZ + PIO + ZO + NEZ reach 100).
bool ObracunajNaknaduIzNeta(CompensationSheet& s, bool solidarniPorez);
// Why a gross leaves no net: the employee's contributions (on the minimum
// base of the hours where that is larger than the gross) and the tax would
// take all of it.
struct GrossShortfall {
    std::optional<Money> minimalna;  // the base of the contributions, when it is the minimum's
    Money doprinosi;
    Money porez;
    Money neto;  // 0 or below
};
// The calculation from BRUTO (txtBruto). A gross that leaves no net above 0
// is refused: the results are reset ("0"), BRUTO stays as typed, and the
// shortfall comes back.
std::optional<GrossShortfall> ObracunajNaknaduIzBruta(CompensationSheet& s, bool solidarniPorez);

// The tax and contributions shown, any of them corrected by hand after the
// calculation `from` (Net or Gross), with that calculation's input: the two
// sums, the other of NETO and BRUTO (the gross is the net, the tax and the
// employee's contributions), the reduction and the amount to pay. Nothing
// else is worked out again. A part left empty (a box emptied, or refused
// while typed) works out nothing: what it implies is emptied, and the answer
// is false. A result beyond the money range throws MoneyRangeError and
// leaves what the correction works out empty.
bool applyCorrections(CompensationSheet& s, From from, bool solidarniPorez);

// The typed hours: NETO = hours x the case's full-month net ÷ basis, whole;
// nothing when the basis is 0 or the hours are not (yet) one number of 0 or more.
void scaleNetToHours(CompensationSheet& s);

// The reduction of a net amount over 60000 (whole).
Money reductionOf(Money neto);

}  // namespace Compensation
