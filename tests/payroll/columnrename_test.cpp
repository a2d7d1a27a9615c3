/*
 * Runs payroll code against a database whose salary columns have been renamed, and checks that
 * values are still written and found. Each rename has two halves that must agree: ALTER TABLE
 * changes the database, and a CalcTable::Rename object changes the declared name for as long as it
 * lives. The first test sends one gross amount through posting, both calculation sheets and the
 * run list. The second goes through a table of cases, each with its own renames and its own check,
 * and puts the names back after each case so that the next one starts from the usual columns.
 */
#include "app/adminprocedures.h"
#include "calc/grossaverage.h"
#include "calc/grossposting.h"
#include "calc/hourlyaverage.h"
#include "calc/netload.h"
#include "calc/postingmap.h"
#include "db/calctables.h"
#include "db/radnici.h"
#include "payroll/payrollcontext.h"
#include "payroll/runlistload.h"
#include "runlistfixture.h"
#include <functional>
#include <memory>

namespace {

using ColumnRenameTest = RunListTest;

// The column's name lives in its declaration alone: the posting, the loaders
// and the run list follow a rename there with no other change.
TEST_F(ColumnRenameTest, AColumnRenamedInItsDeclarationIsWrittenReadAndListedUnderTheNewName)
{
    db().execute(QStringLiteral("ALTER TABLE obracuni RENAME COLUMN BRUTO TO BRUTO_NOVI"));
    // The object must have a name: a temporary would end at the semicolon, and the declared name
    // would no longer match the database for the steps below.
    const CalcTable::Rename renamed(obracuniTable(), int(SalaryColumn::BRUTO), QStringLiteral("BRUTO_NOVI"));
    const qint64 e = addEmployee(QStringLiteral("Petrovi}"), QStringLiteral("Ana"));

    GrossSheet s;
    s.setText(GrossField::txtID_Radnik, QString::number(e));
    s.setText(GrossField::lblMesec, QStringLiteral("3"));
    s.setText(GrossField::lblGodina, QStringLiteral("2024"));
    s.setText(GrossField::txtBruto, QStringLiteral("123456.5"));
    const qint64 id = postGrossCalculation(db(), s, {});
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT BRUTO_NOVI FROM obracuni")).toDouble(), 123456.5);

    GrossSheet gross;
    ASSERT_TRUE(grossPostingMap().read(db(), id, gross));
    EXPECT_EQ(gross.text(GrossField::txtBruto), QStringLiteral("123456.5"));

    NetSheet net;
    // ucitajKonacni() is given the employee but no month, so the sheet has to be set to 3/2024,
    // the month posted above, before the load.
    net.setContext(3, 2024, true);
    ASSERT_TRUE(ucitajKonacni(net, db(), qint32(e)));
    EXPECT_EQ(net.text(NetField::lblBrutoK), QStringLiteral("123456.5"));

    RunListModel spisak{spisakColumns(0)};
    RunListModel pre{preColumns()};
    bool owner = false;
    int isplata = 0;
    UcitajSpisak(db(), readRunListSettings(), 3, 2024, isplata, 0, {}, spisak, pre, owner);
    ASSERT_EQ(spisak.rowCount(), 1);
    EXPECT_EQ(spisak.cell(0, 3), QStringLiteral("123456.5"));
}

// The readers that build their own SQL take table and column names from the
// declaration too: each case renames columns in the database and in their
// declaration alone, and the reader still finds its value.
TEST_F(ColumnRenameTest, ReadersThatBuildTheirOwnQueriesFollowARenamedColumn)
{
    using S = SalaryColumn;
    const CalcTable& k = obracuniTable();
    const CalcTable& a = akontacijaObracuniTable();
    // A row of `t` for employee `e` under the columns' declared names.
    auto row = [this](const CalcTable& t, qint64 e, int m, int g, const QList<std::pair<S, QVariant>>& values) {
        QVariantMap v{{t.column(S::ID_RADNIK), e}, {t.column(S::MEsec), m}, {t.column(S::GODINA), g}};
        for (const auto& [column, value] : values)
            v.insert(t.column(column), value);
        return insert(t.name(), v);
    };
    struct Rename {
        const CalcTable* table;
        S column;
    };
    // check returns void because the ASSERT macros need a void function. A failed ASSERT leaves
    // the check alone, so the loop below still gets to put the names back.
    struct Case {
        const char* name;
        std::vector<Rename> renames;
        std::function<void(qint64 e)> check;
    };
    const Case cases[] = {
        {"second part: final and advance NETO",
         {{&k, S::NETO}, {&a, S::NETO}},
         [&](qint64 e) {
             row(k, e, 3, 2024, {{S::NETO, 1000}});
             row(a, e, 3, 2024, {{S::NETO, 300}});
             // The second part is the final net less the advance net, 1000 - 300 = 700. If either
             // table were read wrongly, the difference would change.
             EXPECT_EQ(izracunajDrugiDeo(db(), qint32(e), 3, 2024), Money(700));
         }},
        {"net average history: hours and month",
         {{&k, S::broj_sati}, {&k, S::MEsec}},
         [&](qint64 e) {
             row(k, e, 2, 2024, {{S::broj_sati, 160}, {S::NETO, 8000}});
             const AverageHistory h = AverageHistory::read(db(), 3, 2024);
             const AverageHistory::Months* months = h.months(qint32(e));
             ASSERT_NE(months, nullptr);
             // Index 0 is the month just before the one asked for: for 3/2024 that is February,
             // where the row was posted.
             ASSERT_TRUE((*months)[0].obracun.has_value());
             EXPECT_EQ((*months)[0].obracun->brojSati, 160);
             int visited = 0;
             forEachOfPrevious12Months(db(), qint32(e), 3, 2024, [&](const Recordset& o, const Recordset&) {
                 // Months without a calculation arrive as a recordset at its end and add nothing,
                 // so February alone makes the count 1.
                 visited += o.eof() ? 0 : 1;
             });
             EXPECT_EQ(visited, 1);
         }},
        {"gross average history: BRUTO and year",
         {{&k, S::BRUTO}, {&k, S::GODINA}},
         [&](qint64 e) {
             row(k, e, 2, 2024, {{S::broj_sati, 160}, {S::BRUTO, 5000}});
             Money sati;
             Money iznos;
             GrossHistory::read(db(), 3, 2024).sums(qint32(e), &sati, &iznos);
             EXPECT_EQ(sati, Money(160));
             EXPECT_EQ(iznos, Money(5000));
         }},
        {"an employee kept by his calculations",
         {{&k, S::ID_RADNIK}},
         [&](qint64 e) {
             EXPECT_FALSE(Radnici::radnikSeKoristi(db(), e));
             row(k, e, 3, 2024, {});
             EXPECT_TRUE(Radnici::radnikSeKoristi(db(), e));
         }},
        {"final calculations moved into new advances",
         {{&k, S::MEsec}, {&a, S::MEsec}, {&k, S::ID_RADNIK}, {&a, S::ID_RADNIK}},
         [&](qint64 e) {
             const qint64 other = addEmployee(QStringLiteral("Drugi"), QStringLiteral("Ivan"));
             row(k, e, 3, 2024, {{S::NETO, 100}});
             row(k, other, 3, 2024, {{S::NETO, 200}});
             row(a, e, 3, 2024, {{S::NETO, 50}});
             // Year comes before month here, unlike in the other calls. The employee who already
             // has an advance is skipped: one calculation is moved, the other employee's 200, and
             // one final calculation stays in the table.
             EXPECT_EQ(AdminProcedures::PrebaciKonacniUNoveAvanse(db(), 2024, 3, true), 1);
             EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(a.column(S::NETO), a.name(), a.column(S::ID_RADNIK)),
                             {other})
                           .toDouble(),
                       200);
             EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + k.name()).toInt(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so leftovers would upset checks such as the COUNT(*) of 1.
        // Employees are not deleted; each case adds a new one.
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        db().execute(QStringLiteral("DELETE FROM akontacija_obracuni"));
        // The renames live until the end of this pass. They are held by pointer, so a growing
        // vector moves the pointers and leaves the objects where they are.
        std::vector<std::unique_ptr<CalcTable::Rename>> renamed;
        for (const Rename& r : c.renames) {
            // The old name is taken before the Rename object exists; afterwards column() gives the
            // new one, and the ALTER statement could not name the existing column.
            const QString old = r.table->column(r.column);
            db().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_novi").arg(r.table->name(), old));
            renamed.push_back(std::make_unique<CalcTable::Rename>(*r.table, int(r.column), old + QStringLiteral("_novi")));
        }
        c.check(addEmployee(QStringLiteral("Petrovi}"), QStringLiteral("Ana")));
        for (const Rename& r : c.renames) {
            // The declaration still gives the new name here, and "_novi" has five characters, so
            // "MEsec_novi" is cut back to "MEsec". MEsec of the final table is renamed in two
            // cases, and the second needs the old name back in both places.
            const QString now = r.table->column(r.column);
            db().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                             .arg(r.table->name(), now, now.chopped(5)));
        }
    }
}

}  // namespace
