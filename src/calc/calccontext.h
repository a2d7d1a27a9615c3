#pragma once
// The calculations' context taken from the program: the month dialog's
// choice, the settings record, the payroll database and the program's
// dialogs. The engines never read the program state themselves; a window
// builds its context here, once per run.
#include "calc/grosssheet.h"
#include "calc/netsheet.h"

// The settings record of the open payroll database (its start values when
// there is none) and the start-up flags.
PayrollSettings currentPayrollSettings();

// Month dialog choice, settings read now, gBazaPlate and the dialogs through
// the program's message service; the deductions are the real ones.
NetContext currentNetContext();

// As currentNetContext, with gBrutoOsnovna; the taxes step, the gross-up to
// the minimum net and the deductions are the real ones.
GrossContext currentGrossContext();

// A click in txtObustave of the gross-based window: the month's deduction
// view shows a copy of listObustave (its second list hidden) for the
// employee and month on the sheet.
void prikaziObustaveMeseca(const GrossSheet& sheet);
