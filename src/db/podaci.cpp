/*
 * Keeps the company record by taking the column list from the live table, so no list of fields has
 * to be maintained here. A write first resolves the given names against that list and only then
 * opens its transaction, in which it updates the row with the lowest rowid or inserts one. A read
 * walks the same list over the recordset's first row.
 */
#include "db/podaci.h"
#include "platform/database.h"
#include <algorithm>

namespace Podaci {

QStringList fields(Database& preduzece)
{
    QStringList names;
    for (const FieldDef& field : preduzece.fields(kTabela))
        names.append(field.name);
    return names;
}

void write(Database& preduzece, const Values& values)
{
    const QStringList known = fields(preduzece);
    QStringList columns;
    QVariantList params;
    for (const auto& [name, value] : values) {
        const auto found = std::find_if(known.begin(), known.end(),
                                        [&](const QString& k) { return k.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == known.end())
            throw DbError(DbError::ItemNotFound,
                          QStringLiteral("U tabeli podaci nema polja %1!").arg(name));
        // The names come from the table itself, never from the input.
        columns.append(QLatin1Char('"') + *found + QLatin1Char('"'));
        params.append(value);
    }
    // An empty list would leave INSERT and UPDATE without columns, which is not valid SQL; an
    // empty table therefore stays without a record.
    if (columns.isEmpty())
        return;

    Transaction transaction(preduzece);
    // MIN over an empty table still returns a row, holding NULL, so a null here means there is no
    // record yet.
    const QVariant first = preduzece.queryValue(QStringLiteral("SELECT MIN(rowid) FROM podaci"));
    if (first.isNull()) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        preduzece.execute(QStringLiteral("INSERT INTO podaci (%1) VALUES (%2)")
                              .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          params);
    } else {
        QStringList sets;
        for (const QString& column : columns)
            sets.append(column + QStringLiteral(" = ?"));
        // The rowid is bound last because its placeholder follows those of the SET list.
        params.append(first);
        preduzece.execute(
            QStringLiteral("UPDATE podaci SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), params);
    }
    transaction.commit();
}

Values read(Database& preduzece)
{
    Values values;
    Recordset record = preduzece.openRecordset(kTabela);
    if (record.eof())
        return values;
    for (const QString& name : fields(preduzece)) {
        const Field field = record.field(name);
        // Null fields are left out, so a record with nothing but Nulls reads the same as no
        // record.
        if (!field.isNull())
            values.append({name, field.text()});
    }
    return values;
}

}  // namespace Podaci
