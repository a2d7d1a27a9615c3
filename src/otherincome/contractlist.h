#pragma once
// The row list of a contract-income order (`listNalog`) and its totals: one
// row per payee row of the order, the columns fixed because the printouts
// and returns read them by index. The amounts are cells of the money type
// (an amount the database holds no value for, an empty cell); readers take
// them with amount().
#include "common/textlist.h"
#include "platform/money.h"
#include <optional>
#include <vector>

class Database;

namespace ContractList {

enum Column {
    kIme, kId, kBruto, kNeoporezivi, kPorez, kPio, kZo, kNez, kPioF, kZoF, kNezF, kNeto, kObaveza, kBanka,
    kTekuciBanke, kPartija, kIdOoz, kNormirani, kJmbg, kPrezime, kImeRadnika, kSati, kDani, kBrojKolona
};

std::vector<TextListColumn> columns();

struct Load {
    std::vector<TextListRow> rows;
    // The id of a payee the employee register lacks: the rows before it only.
    std::optional<qint64> missingEmployee;
};
// The rows of order `idNoz`; the order's employees and the banks are read once.
Load load(Database& db, qint64 idNoz);

struct Totals {
    Money bruto, neoporezivo, porez, pio, zo, nez, pioF, zoF, nezF, neto, normirani;
    // The gross and the employer contributions.
    Money obaveza() const { return bruto + pioF + zoF + nezF; }
};
// The column sums, each cell's amount added as currency.
Totals sum(const std::vector<TextListRow>& rows);

}  // namespace ContractList
