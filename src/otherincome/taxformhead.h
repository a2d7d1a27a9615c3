#pragma once
// The head the tax office's forms of an order share: the payer's box (five
// captions, the company's values beside them) and the tax office's box.
#include "common/printing.h"

// The captions at 8 pt from x 6, the first at `top` and each 5 mm below the
// one before; the company's values at 10 pt from x 35, a millimetre higher,
// none without company data. A caption is shrunk to end before its value, a
// value to end before the box's side at `desno`. Leaves 10 pt regular.
void StampajIsplatioca(const CompanyData* podaci, double top, double desno);

// "REPUBLIKA SRBIJA", "MINISTARSTVO FINANSIJA", "-poreska uprava-" and
// "organizaciona jedinica" at 10 pt bold, centred on x from `top`, each within
// the box's `sirina`. Leaves 10 pt regular.
void StampajPoreskuUpravu(double x, double top, double sirina);
