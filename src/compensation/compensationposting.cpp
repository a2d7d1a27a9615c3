/*
 * Turns a compensation sheet into one database row and such a row back into sheet fields, both
 * driven by the list from columns(). Writing asks valueOf for each column, which picks the value
 * by the column's source and type and sends money through amountFor, so that an overflow names its
 * field. Writing and reading find the row by the same condition and key, and take the lowest rowid
 * when several rows match.
 */
#include "compensation/compensationposting.h"
#include "calc/postingmap.h"
#include "compensation/compensationsheet.h"
#include "db/bolovanjaobracuni.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QStringList>

namespace CompensationPosting {

namespace {

using namespace BolovanjaObracuni;

// IFNULL makes a row without a kind count as sick leave, and any number but 0 counts as maternity.
// The four marks are filled from keyOf, so its order must stay the order here.
const QString kRowOfKey = QStringLiteral(
    " WHERE ID_RADNIK = ? AND mesec = ? AND godina = ? AND (IFNULL(porodiljsko, 0) <> 0) = ?");

// An amount of `field` that its column cannot hold, told with the field.
FieldValueError beyondMoney(int field, const char* column, const MoneyRangeError& e)
{
    return FieldValueError(field, DbError::NumericOverflow,
                           QStringLiteral("numeric overflow in field %1: %2")
                               .arg(QString::fromLatin1(column), QString::fromUtf8(e.what())));
}

QVariant valueOf(const Column& c, const CompensationSheet& s)
{
    using F = CompensationField;
    switch (c.source) {
    case Source::Kind:
        return s.porodiljsko();
    case Source::TotalCost: {
        const Money bruto = amountFor(s, int(F::txtBruto), c.name);
        const Money doprinosi = amountFor(s, int(F::txtDUKF), c.name);
        // Two amounts that fit can still have a sum that does not; that error is put on the gross
        // field. The amountFor calls stay outside the try because their errors already name their
        // own field.
        try {
            return QVariant::fromValue(bruto + doprinosi);
        } catch (const MoneyRangeError& e) {
            throw beyondMoney(int(F::txtBruto), c.name, e);
        }
    }
    case Source::Zero:
        return 0;
    case Source::Field:
        break;
    }
    const int field = s.fieldId(QString::fromLatin1(c.field));
    switch (c.kind) {
    case FieldKind::Text:
        return s.text(field);
    case FieldKind::Currency:
        return QVariant::fromValue(amountFor(s, field, c.name));
    case FieldKind::Integer:
    case FieldKind::Long:
        // The cast drops a fraction: 7.9 is stored as 7.
        return qint64(s.number(field));
    default:
        return s.number(field);
    }
}

QVariantList keyOf(qint32 idRadnik, int mesec, int godina, bool porodiljsko)
{
    return {idRadnik, mesec, godina, porodiljsko ? 1 : 0};
}

}  // namespace

Money amountFor(const Sheet& sheet, int field, const char* column)
{
    try {
        return sheet.money(field);
    } catch (const MoneyRangeError& e) {
        throw beyondMoney(field, column, e);
    }
}

void post(Database& db, const CompensationSheet& sheet)
{
    QStringList names;
    QVariantList values;
    for (const Column& c : columns()) {
        names << QString::fromLatin1(c.name);
        values << valueOf(c, sheet);
    }
    // The values are complete by now, so an amount out of range throws before the table is
    // touched.
    Transaction t(db);
    const QVariant rowid =
        db.queryValue(QStringLiteral("SELECT rowid FROM %1").arg(kTabela) + kRowOfKey + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                      keyOf(sheet.idRadnik(), sheet.mesec(), sheet.godina(), sheet.porodiljsko()));
    if (rowid.isValid()) {
        values << rowid;
        // For names a and b the join gives "a = ?, b", which the template closes to "a = ?, b =
        // ?". The rowid appended last to the values fills the mark after WHERE.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(kTabela, names.join(QStringLiteral(" = ?, "))),
                   values);
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(kTabela, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    }
    t.commit();
}

bool read(Database& db, qint32 idRadnik, int mesec, int godina, bool porodiljsko, CompensationSheet& sheet)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1").arg(kTabela) + kRowOfKey
                                        + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                    keyOf(idRadnik, mesec, godina, porodiljsko));
    if (rs.eof())
        return false;
    // Every column looked up before anything is written, so a missing one changes nothing.
    std::vector<std::pair<const Column*, Field>> values;
    // Key columns are left out because the row was found by them; columns that valueOf computes or
    // fixes have no sheet field to go back to.
    for (const Column& c : columns())
        if (c.source == Source::Field && !c.key)
            values.emplace_back(&c, rs[QString::fromLatin1(c.name)]);
    const Sheet::HeldHooks held(sheet);
    for (const auto& [c, f] : values) {
        const QString field = QString::fromLatin1(c->field);
        if (c->kind == FieldKind::Text)
            sheet.setText(field, f.text());
        else if (c->kind == FieldKind::Currency)
            sheet.setPlain(field, f.money());
        else
            sheet.setPlain(field, f.number());
    }
    return true;
}

}  // namespace CompensationPosting
