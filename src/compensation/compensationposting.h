#pragma once
// The compensation row of bolovanja_obracuni, written from a sheet and read
// back into one through the table's one column list (db/bolovanjaobracuni.h).
// A row is keyed by employee, month, year and kind and has no deduction lines.
#include "platform/money.h"
#include <QtCore/QtGlobal>

class CompensationSheet;
class Database;
class Sheet;

namespace CompensationPosting {

// The amount of sheet field `field` for the column `column`; one beyond the
// money type is a FieldValueError naming the field.
Money amountFor(const Sheet& sheet, int field, const char* column);

// Writes the sheet as the row of its employee, month, year and kind: over the
// first such row, or as a new one, every amount as the money type. One write:
// on a failure the error is thrown and the table is as it was; an amount its
// column cannot hold is a FieldValueError naming the sheet field.
void post(Database& db, const CompensationSheet& sheet);

// Reads the row of the employee, month, year and kind into the sheet's
// fields (its hooks held back); false, with nothing changed, when there is none.
bool read(Database& db, qint32 idRadnik, int mesec, int godina, bool porodiljsko, CompensationSheet& sheet);

}  // namespace CompensationPosting
