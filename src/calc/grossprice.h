#pragma once
// The calculate buttons of the gross-based window: from the price of work
// (a gross monthly price, cmdNoviBruto, or a net hourly price, cmdObracun),
// and the calculations of the whole month on the minimum or maximum
// contribution base (types 3 and 4).
#include "calc/grosssheet.h"

// The button the window shows: cmdNoviBruto when ctx.brutoOsnovna, else
// cmdObracun. False only when a calculation on a base found no month row
// (the message is shown; the window closes).
bool grossPriceCalculate(GrossSheet& sheet, const GrossContext& ctx);

// Both buttons end in IzracunajDodatke(0) and obracunajIzBruta.
// cmdNoviBruto: txtOBruto = round0(coefficient x price x hours / hour fund).
bool cmdNoviBruto(GrossSheet& sheet, const GrossContext& ctx);
// cmdObracun: txtONeto from the hourly net price, txtOBruto its gross-up.
bool cmdObracun(GrossSheet& sheet, const GrossContext& ctx);

// ObracunajNaNajnizu / ObracunajNaNajvisu: the month on the minimum
// (txtMinBruto) or maximum (txtMaxBruto) base, with lblPO prorated to the
// hours from the month's tax-free amount in ctx.baza. False, after
// "Greska kod pronalazenja parametara za izabrani mesec!", when the month
// has no row; nothing is written then.
bool obracunajNaNajnizu(GrossSheet& sheet, const GrossContext& ctx);
bool obracunajNaNajvisu(GrossSheet& sheet, const GrossContext& ctx);
