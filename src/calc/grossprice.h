#pragma once
// The gross-based calculation from the price of work (a gross monthly price
// or a net hourly price), and the calculations of the whole month on the
// minimum or maximum contribution base (types 3 and 4).
#include "calc/grosssheet.h"
#include <optional>

// The calculation the window's calculate button runs: from the gross price
// when ctx.brutoOsnovna, else from the net hourly price. False only when a calculation on a base found no month row
// (the message is shown; the window closes).
bool grossFromPriceOfWork(GrossSheet& sheet, const GrossContext& ctx);

// Both end in IzracunajDodatke(0) and obracunajIzBruta.
// From the gross price (the window's cmdNoviBruto): txtOBruto = round0(coefficient x price x hours / hour fund),
// txtONeto empty.
bool grossFromGrossPrice(GrossSheet& sheet, const GrossContext& ctx);
// From the net hourly price (cmdObracun): txtONeto from it, txtOBruto its gross-up.
bool grossFromNetHourlyPrice(GrossSheet& sheet, const GrossContext& ctx);

// The month's full tax-free amount from parametri_po_mesecima of ctx.baza;
// nothing when the month has no row.
std::optional<Exact> readMonthTaxFree(const GrossContext& ctx);

// ObracunajNaNajnizu / ObracunajNaNajvisu: the month on the minimum
// (txtMinBruto) or maximum (txtMaxBruto) base, with lblPO prorated to the
// hours from the month's tax-free amount in ctx.baza. False, after
// "Greska kod pronalazenja parametara za izabrani mesec!", when the month
// has no row; nothing is written then.
bool obracunajNaNajnizu(GrossSheet& sheet, const GrossContext& ctx);
bool obracunajNaNajvisu(GrossSheet& sheet, const GrossContext& ctx);
