#pragma once
// The printouts of an award order: the payout list with a signature rule per
// payee (both kinds), and the jubilee's recapitulation of the public-revenue
// accounts. Without company data the letterhead's texts are left out, without
// a logo the picture.
#include "common/printing.h"
#include <optional>

class AwardOrderView;
class QImage;

void StampajSpisakOstalih(const AwardOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo);
void StampajRekapitulacijuJubilarnih(const AwardOrderView& view, const std::optional<CompanyData>& podaci);
