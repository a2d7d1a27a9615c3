#pragma once
// The advance of a month ("0 - AKONTACIJA") on the net-based sheet: a month of
// its own on the advance's inputs (the window has already halved the price of
// work and the hourly average), grossed up from the net at the end, then
// handed to the advance deductions through the context's hook.
#include "calc/netsheet.h"

// ObracunajAkontaciju: writes the boxes of the part (never the advance or
// month columns) and ends with ctx.runDeductions(sheet).
// ctx.postavke.nacinObracuna 0 is the hourly price: no grade factor and no
// solidarity reduction (txtSolidarni keeps its text).
void obracunajAkontaciju(NetSheet& sheet, const NetContext& ctx);
