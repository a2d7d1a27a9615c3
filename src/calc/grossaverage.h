#pragma once
// The average gross per hour of the twelve months before the calculated one,
// which pays sick leave and annual leave on the gross-based sheet.
#include "calc/grosssheet.h"

// IzracunajProsek: lblProsek (two decimals) from the employee's stored
// calculations and compensations, or from the price of work when there is no
// history; unchanged when there is none and txtRadni_Sati reads 0.
void izracunajProsekBruto(GrossSheet& sheet, const GrossContext& ctx);
