/*
 * Gives run list tests a database they can fill row by row, and makes failed comparisons of texts
 * and cells readable. The helpers that add rows go through insert, which returns the new row's id;
 * tests pass that id on to link employees, calculations, deductions and advances. SetUp also opens
 * the settings record in the shared program state, and TearDown has to release it again before the
 * base class finishes.
 */
#pragma once
// A payroll database with employees, work units, the month's parameters and
// calculation rows written as the postings of the calculation windows write them.
#include "app/programstate.h"
#include "common/textlist.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QVariantMap>
#include <ostream>

// GoogleTest finds PrintTo by the argument's type, so the overload has to stand in the namespace
// of that type, here the global one.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const ListCell& cell, std::ostream* os)
{
    *os << (cell.isAmount() ? "amount " : "") << '"' << cell.text().toStdString() << '"';
}

class RunListTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        setSettings(0, true);
    }

    void TearDown() override
    {
        // Released first, so that no recordset is still open while the base class tears down.
        programState().gPostavke.reset();
        ChildWindowTest::TearDown();
    }

    // The settings record, kept open as the main window keeps it.
    void setSettings(int nacinObracuna, bool naPolaMeseca)
    {
        // The recordset is closed before its row is deleted and opened again on the new one. A
        // pointer to the old recordset is invalid after this call.
        programState().gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca) VALUES (?, ?)"),
                     {nacinObracuna, naPolaMeseca ? 1 : 0});
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
    }

    // Only the values are bound; the table and column names go into the SQL as they are. At least
    // one column is needed, as an empty map would give an empty column list.
    qint64 insert(const QString& table, const QVariantMap& values)
    {
        QStringList marks;
        QVariantList params;
        // The iterator and keys() both walk the map in key order, so each mark and parameter falls
        // on its own column.
        for (auto it = values.begin(); it != values.end(); ++it) {
            marks << QStringLiteral("?");
            params << it.value();
        }
        db().execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + values.keys().join(", ")
                         + QStringLiteral(") VALUES (") + marks.join(", ") + QStringLiteral(")"),
                     params);
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }

    qint64 addUnit(const QString& naziv)
    {
        return insert(QStringLiteral("radne_jedinice"), {{"Naziv", naziv}});
    }

    qint64 addEmployee(const QString& prezime, const QString& ime, int idRj = 0, bool vlasnik = false,
                       const QVariantMap& more = {})
    {
        // The named arguments replace equal keys in `more`, while the job and education defaults
        // below give way to it.
        QVariantMap v = more;
        v.insert("Prezime", prezime);
        v.insert("Ime", ime);
        v.insert("id_rj", idRj);
        v.insert("vlasnik", vlasnik ? 1 : 0);
        if (!v.contains("radno_mesto"))
            v.insert("radno_mesto", "Referent");
        if (!v.contains("sss"))
            v.insert("sss", "VSS");
        return insert(QStringLiteral("radnici"), v);
    }

    // A final calculation (obracuni) or an advance (akontacija_obracuni).
    qint64 post(bool konacni, qint64 idRadnik, int mesec, int godina, const QVariantMap& fields)
    {
        // Map keys are case sensitive: a "mesec" in `fields` would not be replaced by "MEsec" but
        // name the same column a second time.
        QVariantMap v = fields;
        v.insert("ID_RADNIK", idRadnik);
        v.insert("MEsec", mesec);
        v.insert("GODINA", godina);
        return insert(konacni ? QStringLiteral("obracuni") : QStringLiteral("akontacija_obracuni"), v);
    }
    qint64 postFinal(qint64 id, int m, int g, const QVariantMap& f) { return post(true, id, m, g, f); }
    qint64 postAdvance(qint64 id, int m, int g, const QVariantMap& f) { return post(false, id, m, g, f); }

    void addDeduction(qint64 idObracun, bool akontacija, double iznos)
    {
        // Finals and advances are numbered in separate tables, so the flag has to say which of
        // them the id belongs to.
        insert(QStringLiteral("obracun_obustava"),
               {{"id_obracun", idObracun}, {"akontacija", akontacija ? 1 : 0}, {"Iznos", iznos}});
    }

    // An other-income advance of `neto` linked into a final calculation.
    void linkAdvance(qint64 idObracun, qint64 idRadnik, double neto)
    {
        // The order matters: the income row needs the id of the order, and the link needs the id
        // of the income row.
        const qint64 noz = insert(QStringLiteral("nalozi_ostale_Zarade"), {{"tip_noz", 99}});
        const qint64 ooz = insert(QStringLiteral("obracun_ostale_zarade"),
                                  {{"id_noz", noz}, {"id_radnik", idRadnik}, {"NETO", neto}});
        insert(QStringLiteral("Obracuni_Ostale_Zarade_Veza"), {{"ID_obracun", idObracun}, {"ID_OOz", ooz}});
    }

    void addParameters(int mesec, int godina, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert("mesec", mesec);
        v.insert("godina", godina);
        insert(QStringLiteral("parametri_po_mesecima"), v);
    }

    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return db().queryValue(sql, params);
    }
};
