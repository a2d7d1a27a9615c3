#pragma once
// The columns of bolovanja_obracuni, declared once: the posting writes them
// in this order and the loader reads them back from the same list. A row is
// keyed by employee, month, year and kind (porodiljsko); it has no deduction
// lines.
#include "platform/database.h"
#include <QtCore/QString>
#include <span>

namespace BolovanjaObracuni {

inline const QString kTabela = QStringLiteral("bolovanja_obracuni");

// Where a column's value comes from.
enum class Source {
    Field,      // the sheet field `field`
    Kind,       // the kind: true for maternity leave
    TotalCost,  // gross plus the employer's contributions, as shown
    Zero,       // always 0 (read by others, never calculated here)
};

struct Column {
    const char* name;   // the column of bolovanja_obracuni
    Source source;
    const char* field;  // the sheet field (Source::Field)
    FieldKind kind;     // how it is stored
    bool key;           // part of the row's key (not read back into a sheet)
};

// Every column the posting writes, in the order it writes them.
std::span<const Column> columns();

}  // namespace BolovanjaObracuni
