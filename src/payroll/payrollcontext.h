#pragma once
// The payroll's context taken from the program: the firm's payroll database
// and the settings the run list and its outputs read. The engines never read
// the program state themselves; the windows pass on what these give.
#include "payroll/runlistload.h"
#include "payroll/runlistppppd.h"

class Database;

// The first record of the kept settings (or of `postavke` in the payroll database).
RunListSettings readRunListSettings();

// gNacinObracuna and fiksni_sati of the kept settings record (or of `postavke`).
PPPPDFillSettings readPPPPDFillSettings(Database& plate);
