#pragma once
// The printouts of an award order: the payout list with a signature rule per
// payee (both kinds), the jubilee's recapitulation of the public-revenue
// accounts and its tax return PP OPJ-1, and the annual order's payment
// orders. Without company data the letterhead's texts are left out, without
// a logo the picture.
#include "common/printing.h"
#include "platform/money.h"
#include <optional>

class AwardOrderView;
class QImage;
struct PaymentOrderFirm;

void StampajSpisakOstalih(const AwardOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo);
void StampajRekapitulacijuJubilarnih(const AwardOrderView& view, const std::optional<CompanyData>& podaci);

// The annual order's payment orders, each a print job of its own: `kopija`
// copies of every list row's net in whole dinars, row after row, then of the
// order's tax. An order whose amount is 0 or less after its rounding is left
// out. Returns the number of pages printed.
int StampajNalogeOstalih(const AwardOrderView& view, const PaymentOrderFirm& firma, int kopija);
// The jubilee order's tax return PP OPJ-1 on one A4 landscape page.
void StampajOPJ1(const AwardOrderView& view, const CompanyData& podaci);
