// A month calculated and posted through the net-based calculation window,
// advance first and final after, as the run list then shows it.
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "calc/frmObracunNeto.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollwindows.h"
#include "platform/numbers.h"
#include "netmonth.h"
#include "runlistfixture.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <cmath>

namespace {

// Three employees in two units are calculated through the real window, and the run list is then
// compared with the rows stored by it. Expected amounts are read from the tables, not written here
// as constants, so the test holds whatever the calculation yields.
class RunListOfNetPostings : public RunListTest {
protected:
    void SetUp() override
    {
        RunListTest::SetUp();
        // The firm and the window registrations have to be in place before postMonth and show open
        // anything.
        setUpNetFirmInTwoParts();
        registerNetCalculationWindow();
        registerPayrollWindows();
        registerMenuDispatch();
        proizvodnja = addUnit(QStringLiteral("Proizvodnja"));
        prodaja = addUnit(QStringLiteral("Prodaja"));
        const QVariantMap common{{"KOEFICIJENT", 1}, {"Datum", "2020-01-01"}};
        addEmployee(QStringLiteral("Ili}"), QStringLiteral("Ana"), int(proizvodnja), false, common);
        // Bora's higher coefficient gives one row that can differ from the others, so a mix-up of
        // rows can be noticed.
        QVariantMap higher = common;
        higher.insert("KOEFICIJENT", 1.5);
        addEmployee(QStringLiteral("Babi}"), QStringLiteral("Bora"), int(proizvodnja), false, higher);
        addEmployee(QStringLiteral("@ivkovi}"), QStringLiteral("Zoran"), int(prodaja), false, common);
    }

    void postMonth(bool konacni) { postNetMarch2024(ui, konacni); }

    // Brings the window to March 2024 with the given part and unit. Unit 0 shows all employees,
    // and 1 shows Proizvodnja.
    frmSpisakZarada* show(int isplata, int rj)
    {
        // An open window is used again, so the cases of one test run in the same window. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        if (!WindowRegistry::find(QStringLiteral("frmSpisakZarada")))
            EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuSpisObr")));
        auto* w = WindowRegistry::find<frmSpisakZarada>();
        // The month box counts from 0, so 2 is March; the year box starts at 2009, which puts 2024
        // at index 15.
        w->cmbMEsec->setCurrentIndex(2);
        w->cmbGod->setCurrentIndex(2024 - 2009);
        w->cmbIsplata->setCurrentIndex(isplata);
        w->selectRJ(rj);
        EXPECT_TRUE(w->showMonth());
        return w;
    }

    // The stored gross of an employee's row in `table`, 0 when he has none.
    double stored(const char* table, const QString& idRadnik, const char* column)
    {
        // Table and column are put into the text, since SQL cannot bind names; the employee's id
        // is bound.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE ID_RADNIK = ? AND MEsec = 3 AND GODINA = 2024")
                         .arg(QString::fromLatin1(column), QString::fromLatin1(table)),
                     {idRadnik.toLongLong()})
            .toDouble();
    }

    qint64 proizvodnja = 0;
    qint64 prodaja = 0;
};

TEST_F(RunListOfNetPostings, EachPartShowsTheStoredRowsAndTheirTotals)
{
    // The advance has to be posted first, so that the final calculation finds it.
    postMonth(false);
    postMonth(true);
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM akontacija_obracuni")).toInt(), 3);
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 3);

    struct Case {
        int isplata;
        const char* label;
    };
    for (const Case c : {Case{1, "1 - Prvi deo"}, Case{2, "2 - Drugi deo"}, Case{0, "0 - Kona~na"}}) {
        SCOPED_TRACE(c.label);
        frmSpisakZarada* w = show(c.isplata, 0);
        EXPECT_EQ(w->runList().lblISplata, QString::fromLatin1(c.label));
        const RunListModel& m = *w->runList().listSpisak;
        ASSERT_EQ(m.rowCount(), 3);
        double bruto = 0;
        double neto = 0;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString id = m.cell(r, 0);
            const double konacni = stored("obracuni", id, "BRUTO");
            const double akontacija = stored("akontacija_obracuni", id, "BRUTO");
            // The second part is the month less its advance.
            const double expected = c.isplata == 1 ? akontacija : c.isplata == 0 ? konacni : konacni - akontacija;
            EXPECT_GT(expected, 0) << "employee " << id.toStdString();
            EXPECT_NEAR(readNumber(m.cell(r, 3)), expected, 0.005) << "employee " << id.toStdString();
            EXPECT_GT(readNumber(m.cell(r, 4)), 0);
            // The totals are checked against the sum of the shown cells, so they must agree with
            // what the user sees.
            bruto += readNumber(m.cell(r, 3));
            neto += readNumber(m.cell(r, 4));
        }
        EXPECT_NEAR(w->runList().totals.txtBruto.toDouble(), bruto, 0.005);
        EXPECT_NEAR(w->runList().totals.txtNeto.toDouble(), neto, 0.005);
    }

    // One work unit: its two employees alone.
    frmSpisakZarada* w = show(0, 1);
    EXPECT_EQ(w->runList().lblRJ, QString::number(proizvodnja) + QStringLiteral(" - Proizvodnja"));
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 2);
}

}  // namespace
