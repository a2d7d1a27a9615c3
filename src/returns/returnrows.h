#pragma once
// The rows of the monthly returns: a plain table of cells that the return
// windows show, their fillers write and the printouts read, and the fixed
// rows each form is built with. Texts are in the stored form; amounts are
// held as the money type, shown in the one form of an amount and printed
// in their plain form.
#include "platform/money.h"
#include "common/textlist.h"
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

class Database;

// The return rows are a list of stored text and amounts; a heading row is
// bold in its description (column 1).
using ReturnColumn = TextListColumn;
using ReturnRow = TextListRow;
using ReturnRowsModel = TextListModel;

// What an amount cell holds of a filler's text: the amount it reads as when
// the whole text is one ("12757.7", "12,757.70", "-50"); an empty text, or
// any other text as it stands (the totals read that as the lenient rule does).
ListCell amountCell(const QString& text);

namespace PPOPJ {
const std::vector<ReturnColumn>& columns();
// The 27 rows of the form with empty counts and amounts.
std::vector<ReturnRow> rows();
// Lines 2, 3, 6, 8, 12, 13 and 15 from the cells as they stand, the amounts
// added exactly and written as amounts; then every count or amount cell that
// reads as 0 is emptied.
// A total beyond the money range throws MoneyRangeError with every row as
// it was.
void SaberiPZ(ReturnRowsModel& model);
// `racun_porez_na_plate` of the first record of `parametri2`; nothing without a record.
std::optional<QString> racunPoreza(Database& db);
}  // namespace PPOPJ

// The payee accounts of the six contributions: employee PIO, health and
// unemployment, then the employer's.
struct ContributionAccounts {
    QString pio, zo, nezaposlenost, pioFirma, zoFirma, nezaposlenostFirma;
};

struct OwnerParameters {
    QString pio, zo, nezaposlenost;
    Money najnizaOsnovica, najvisaOsnovica;
};

namespace PPOD {
const std::vector<ReturnColumn>& columns();
// The 66 rows of PP OD, the accounts on the twelve payment rows.
std::vector<ReturnRow> rows(const ContributionAccounts& racuni);
// Whether row `red` (from 1) of the 66 PP OD rows counts persons (lines 2 to
// 2.2.5 and 5) rather than amounts.
bool holdsCount(int red);
// The 11 rows of PP OD-P: the owner's accounts each followed by one blank, and
// the minimum and maximum base on rows 4 and 5 (empty when 0).
std::vector<ReturnRow> rowsODP(const OwnerParameters& vlasnik);
// The first record of `parametri2` / `parametri_vlasnik`; nothing without one.
std::optional<ContributionAccounts> racuniDoprinosa(Database& db);
std::optional<OwnerParameters> parametriVlasnika(Database& db);
}  // namespace PPOD
