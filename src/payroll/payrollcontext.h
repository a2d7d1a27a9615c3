#pragma once
// The payroll's context taken from the program: the firm's payroll database
// and the settings the run list and its outputs read. The engines never read
// the program state themselves; the windows pass on what these give.
#include "payroll/runlistload.h"
#include "payroll/runlistppppd.h"

class Database;

// The settings record of the open payroll database; start values without one.
RunListSettings readRunListSettings();

// gNacinObracuna and fiksni_sati of the settings record of `plate`.
PPPPDFillSettings readPPPPDFillSettings(Database& plate);
