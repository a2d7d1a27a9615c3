#pragma once
// The payer's data for the PPP-PD return, read from the company record.
#include "contracts/frmPPPPD.h"
#include <optional>

class Database;

// The first record of `podaci` of the company database; nothing when the
// table is empty.
std::optional<PPPPDIsplatilac> readPPPPDIsplatilac(Database& preduzece);
