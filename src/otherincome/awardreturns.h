#pragma once
// What an award order hands to the returns and the recapitulation: the
// annual order's tax return PP OPJ and contribution return PP OD, its
// recapitulation input, and the jubilee order's rows of the PPP-PD return.
// Amounts go in whole dinars, counts whole, the rate in its plain form.
#include "otherincome/otherincomereturns.h"
#include "payments/paymentrecap.h"
#include <optional>

class AwardOrderView;
class Database;
class PorezNaZaradeForm;

// Line 1, the exemption, the employees' tax, the count of line 8 and the
// caption of line 10 into the open return, then its payout number and rate,
// and the return totals itself. Month, year and account stay as shown.
void PuniPorezGodisnjih(const AwardOrderView& view, PorezNaZaradeForm& form);

// The PP OD amounts of an annual order: the employer's lines declare the
// employees' contributions, as the order posts them; the sum S of the
// contributions is rounded once.
PPODIznosi doprinosiGodisnjih(const AwardOrderView& view);

// The recapitulation of an annual order: its totals, the employer's
// contributions equal to the employees', paid from the salaries' payer account.
OtherIncomeRecapInput rekapitulacijaGodisnjih(const AwardOrderView& view);

// The PPP-PD payees of a jubilee order: code "101110000", gross less the
// non-taxable part as gross and tax base, the tax as listed.
std::vector<PPPPDStavka> ppppdJubilarnih(const AwardOrderView& view);
