#pragma once
// Parameter helpers over the payroll database of PayrollDatabaseTest.
#include "app/programstate.h"
#include "db/schema.h"
#include "db/parametri.h"
#include "platform/database.h"
#include "testsupport.h"
#include <algorithm>


inline QString name(const char* s)
{
    return QString::fromLatin1(s);
}

// A distinct value for every parameter, so a value in the wrong column
// shows, each within what its column means (a rate up to 100, the average
// grade up to 10).
inline QVariant sampleValue(const Parametri::Column& c)
{
    if (c.unit == Parametri::Unit::Text)
        return QStringLiteral("Doprinos %1 ^").arg(c.k);
    if (c.unit == Parametri::Unit::Number)
        return 5.5;
    const double value = 10.0 * (c.k + 1) + 0.25;
    if (c.unit == Parametri::Unit::Percent && value > 100)
        return c.k + 0.75;
    return value;
}

inline void fillParametri(Database& db)
{
    Recordset rs = db.openRecordset(Parametri::kTabela);
    rs.addNew();
    for (const Parametri::Column& c : Parametri::columns())
        rs.setValue(name(c.parametri), sampleValue(c));
    rs.update();
}

inline void setParametar(Database& db, const QString& column, const QVariant& value)
{
    Recordset rs = db.openRecordset(Parametri::kTabela);
    rs.edit();
    rs.setValue(column, value);
    rs.update();
}

inline QVariant snapshotValue(Database& db, int mesec, int godina, const QString& column)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM parametri_po_mesecima WHERE mesec = ? AND godina = ?"), {mesec, godina});
    return rs.eof() ? QVariant() : rs[column].value();
}

inline int snapshotRows(Database& db)
{
    return db.queryValue(QStringLiteral("SELECT COUNT(*) FROM parametri_po_mesecima")).toInt();
}

// The snapshot table as an upgraded firm may hold it: the leading columns in
// another order, an older set of parameters in reverse order, the rest
// appended later in yet another order, one name in other letter case.
inline void shuffleSnapshotTable(Database& db)
{
    const QList<FieldDef> par = db.fields(Parametri::kTabela);
    db.execute(QStringLiteral("DROP TABLE parametri_po_mesecima"));
    QList<FieldDef> cols = {{QStringLiteral("godina"), FieldKind::Long},
                            {QStringLiteral("rb"), FieldKind::Long},
                            {QStringLiteral("mesec"), FieldKind::Long}};
    for (int i = 19; i >= 0; --i)
        cols << par[i];
    QList<FieldDef> appended = par.mid(20);
    std::sort(appended.begin(), appended.end(),
              [](const FieldDef& a, const FieldDef& b) { return a.name.toLower() > b.name.toLower(); });
    cols << appended;
    for (FieldDef& f : cols)
        if (f.name == QLatin1String("porez_zarade"))
            f.name = QStringLiteral("POREZ_ZARADE");
    db.createTable(Parametri::kTabelaPoMesecima, cols);
}
