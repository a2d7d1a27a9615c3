#include "app/frmBaze.h"
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <algorithm>

namespace {
bool startsWithUpper(const QString& name, QLatin1String prefix)
{
    return name.left(prefix.size()).toUpper() == prefix;
}

// The engine's own tables (MSysQueries keeps the saved action queries).
bool isSystemTable(const QString& name)
{
    return startsWithUpper(name, QLatin1String("MSYS"));
}

// Working queries of the program, kept as each database has them.
bool isTemporaryQuery(const QString& name)
{
    return startsWithUpper(name, QLatin1String("~TMP"));
}

// The order queue is read by number, so its numbers must be unique: a firm
// table without the key gets it, its rows renumbered 1..N in table order
// when numbers repeat (or are missing), never refused.
void keyOrderNumbers(Database& firma)
{
    const QString tabela = QStringLiteral("nalozi");
    if (!firma.hasTable(tabela) || !firma.primaryKey(tabela).isEmpty())
        return;
    const bool unique = firma.queryValue(QStringLiteral(
        "SELECT NOT EXISTS (SELECT 1 FROM nalozi WHERE Broj IS NULL) AND "
        "(SELECT COUNT(*) FROM nalozi) = (SELECT COUNT(DISTINCT Broj) FROM nalozi)")).toLongLong() != 0;
    if (!unique) {
        // Through numbers no row holds, so a unique index already there never objects.
        firma.execute(QStringLiteral("UPDATE nalozi SET Broj = -rowid"));
        firma.execute(QStringLiteral(
            "UPDATE nalozi SET Broj = (SELECT COUNT(*) FROM nalozi AS n WHERE n.rowid <= nalozi.rowid)"));
    }
    firma.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS nalozi_PrimaryKey ON nalozi (Broj)"));
}

// A saved query that returns rows (a view), as opposed to an action query.
bool isSelect(const QueryDef& query)
{
    static const QRegularExpression select(QStringLiteral("^[\\s(]*(SELECT|WITH|VALUES)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(query.sql).hasMatch();
}

bool hasField(const QList<FieldDef>& fields, const QString& name)
{
    return std::any_of(fields.begin(), fields.end(), [&](const FieldDef& f) {
        return f.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}
}

frmBaze::frmBaze() = default;

frmBaze::~frmBaze()
{
    Zatvori();
}

void frmBaze::Zatvori()
{
    if (m_firma && m_uTransakciji) {
        try {
            m_firma->rollback();
        } catch (...) {
        }
    }
    m_uTransakciji = false;
    m_firma.reset();
    m_sablon.reset();
}

void frmBaze::OtvoriBaze()
{
    Zatvori();
    m_sablon = Database::open(lblB1, true);
    m_firma = Database::open(lblB2, false);
    m_firma->setBusyTimeout(60000);
    m_firma->beginTransaction();
    m_uTransakciji = true;
}

void frmBaze::UporediTabele()
{
    m_lista.clear();
    const QStringList tabele = m_sablon->tableNames();
    for (const QString& tabela : tabele) {
        if (isSystemTable(tabela))
            continue;
        // A table that cannot be read stops the upgrade (DbError): stamping
        // the new version over it would never let a later opening try again.
        if (!m_firma->hasTable(tabela)) {
            // A saved query under the table's name cannot take its place: passed over.
            if (!m_firma->hasQuery(tabela))
                m_lista.append({tabela, {}, {}, 0});
            continue;
        }
        const QList<FieldDef> polja = m_firma->fields(tabela);
        for (const FieldDef& polje : m_sablon->fields(tabela)) {
            if (!hasField(polja, polje.name))
                m_lista.append({tabela, polje.name, polje, 1});
        }
    }
}

void frmBaze::SrediTabele()
{
    const qsizetype n = m_lista.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Stavka& s = m_lista.at(i);
        if (s.TabelaIliPolje != 1) {
            m_firma->createTable(s.Tabela, m_sablon->fields(s.Tabela), m_sablon->primaryKey(s.Tabela));
        } else {
            FieldDef def = s.def;
            // SQLite numbers rows only in a table's first column: a counter
            // that an existing table lacks arrives as a plain long.
            if (def.kind == FieldKind::Counter)
                def.kind = FieldKind::Long;
            m_firma->addField(s.Tabela, def);
        }
    }
    keyOrderNumbers(*m_firma);
}

void frmBaze::UporediQuery()
{
    m_lista.clear();
    QHash<QString, QueryDef> firmine;
    for (const QueryDef& upit : m_firma->queries())
        firmine.insert(upit.name.toLower(), upit);
    for (const QueryDef& upit : m_sablon->queries()) {
        if (isTemporaryQuery(upit.name))
            continue;
        const auto firmin = firmine.constFind(upit.name.toLower());
        if (firmin == firmine.constEnd()) {
            m_lista.append({upit.name, {}, {}, 0});
            continue;
        }
        // Action queries return no rows to compare. A view that cannot be
        // read stops the upgrade (DbError), like a table.
        if (!isSelect(upit) || !isSelect(*firmin))
            continue;
        const Recordset firma = m_firma->openRecordset(upit.name);
        const Recordset sablon = m_sablon->openRecordset(upit.name);
        for (int i = 0; i < sablon.fieldCount(); ++i) {
            if (!firma.hasField(sablon.fieldName(i)))
                m_lista.append({upit.name, sablon.fieldName(i), sablon.fieldDef(i), 1});
        }
    }
}

void frmBaze::SrediQuery()
{
    const QList<QueryDef> firma = m_firma->queries();
    for (qsizetype i = firma.size() - 1; i >= 0; --i) {
        if (!isTemporaryQuery(firma.at(i).name))
            m_firma->dropQuery(firma.at(i).name);
    }
    for (const QueryDef& upit : m_sablon->queries()) {
        if (!isTemporaryQuery(upit.name))
            m_firma->createQuery(upit.name, upit.sql);
    }
}

void frmBaze::Zavrsi()
{
    {
        Recordset sablon = m_sablon->openRecordset(QStringLiteral("AAverzija"));
        const QVariant verzija = sablon.field(QStringLiteral("Verzija")).value();
        Recordset firma = m_firma->openRecordset(QStringLiteral("AAverzija"));
        if (firma.recordCount() < 1) {
            firma.addNew();
        } else {
            firma.moveFirst();
            firma.edit();
        }
        firma.setValue(QStringLiteral("Verzija"), verzija);
        firma.update();
    }
    m_firma->commit();
    m_uTransakciji = false;
}
