#include "calc/grossposting.h"
#include "calc/netload.h"
#include "calc/postingmap.h"
#include "db/calctables.h"
#include "payroll/payrollcontext.h"
#include "payroll/runlistload.h"
#include "runlistfixture.h"

namespace {

using ColumnRenameTest = RunListTest;

// The column's name lives in its declaration alone: the posting, the loaders
// and the run list follow a rename there with no other change.
TEST_F(ColumnRenameTest, AColumnRenamedInItsDeclarationIsWrittenReadAndListedUnderTheNewName)
{
    db().execute(QStringLiteral("ALTER TABLE obracuni RENAME COLUMN BRUTO TO BRUTO_NOVI"));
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

}  // namespace
