#pragma once
// The company data `podaci` of a firm's company database (tardralen.mdb): one
// record, the first in the table's order, read by every letterhead, return
// and order, and written here field by field.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <utility>

class Database;

namespace Podaci {

inline const QString kTabela = QStringLiteral("podaci");

// Field name and value (stored form), in the order given.
using Values = QList<std::pair<QString, QString>>;

// The fields of `podaci`, spelled as the table spells them. DbError
// TableNotFound when the database has no such table.
QStringList fields(Database& preduzece);

// Writes the values into the record in one transaction, adding it when the
// table has none; its other fields stay as they are. Names are matched without
// regard to case. A name the table lacks: DbError ItemNotFound naming it, and
// nothing is written.
void write(Database& preduzece, const Values& values);

// The record's fields that hold a text, in the table's order; empty without a
// record.
Values read(Database& preduzece);

}  // namespace Podaci
