#pragma once
// Taxes and contributions of the gross-based calculation from its gross
// salary, and the window's gross-to-net shortcut (cmdNetoMetod). Both work on
// the sheet only; the minimum-net offer that follows is in grossup.h.
#include "calc/grosssheet.h"
#include "platform/money.h"

// Tax, employee contributions and net from txtBruto, the employer's
// contributions (extras included), their totals, the total obligation and the
// deductions (ctx.runDeductions). The tax is never below 0.
void grossTaxesFromGross(GrossSheet& sheet, const GrossContext& ctx);

// The minimum net the check compares (Money of txtMinNeto; for type 1 with an
// hour fund, prorated to txtRadni_Sati in whole dinars).
Money grossMinimumNet(const GrossSheet& sheet);

// cmdNetoMetod ("..."): txtNeto in whole dinars from txtBruto and the rates,
// and txtISplata = txtNeto - txtObustave; nothing else changes.
void grossNetShortcut(GrossSheet& sheet);

// Shared by the calculations on a base:
// tax on `base` at the sheet's rate above the tax-free amount `po`, never below 0 (not rounded).
Exact grossTaxOn(const Exact& base, const Exact& po, const Exact& pz);
// The six employer boxes, each round2(base x rate / 100), then txtDUKUF as
// their sum read back; returns that sum.
Money grossEmployerPart(GrossSheet& sheet, const GrossRates& rates, const Exact& base);
