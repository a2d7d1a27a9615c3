// The run list opens the recapitulation of payment accounts over the month
// it shows.
#include "../payroll/runlistfixture.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/frmZorvik.h"
#include "payments/paymentwindows.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollwindows.h"
#include "payments/paymentrecap.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// The windows are reached through WindowRegistry and the menu actions, so SetUp registers them
// before a test body runs. The tests then press buttons by name, as a user would.
class RunListPaymentRecapTest : public RunListTest {
protected:
    void SetUp() override
    {
        RunListTest::SetUp();
        registerPayrollWindows();
        registerPaymentWindows();
        registerMenuDispatch();
        db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, opstina) VALUES ('160-PLATE', 'Beograd')"));
    }

    // The run list showing the final calculation of 3/2024 of all units.
    frmSpisakZarada* showFinalOfMarch2024()
    {
        // A null return stands for a menu action that did not run as well as for a window that is
        // not open afterwards, so callers check the pointer before they use it.
        if (!WindowRegistry::runAction("mnuSpisObr"))
            return nullptr;
        auto* w = WindowRegistry::find<frmSpisakZarada>();
        if (!w)
            return nullptr;
        // Chooser positions count from zero: position 2 is month 3, and the years start at 2009,
        // so 2024 stands at position 15. The choosers must be set before the click, which loads
        // the list from them.
        w->cmbMEsec->setCurrentIndex(2);
        w->cmbGod->setCurrentIndex(2024 - 2009);
        w->cmbIsplata->setCurrentIndex(0);
        w->cmbRJ->setEditText("");
        w->button("cmdPokazi")->click();
        return w;
    }
};

TEST_F(RunListPaymentRecapTest, RecapitulationReadsTheTotalsAndLabelsOfTheMonthShown)
{
    const qint64 a = addEmployee("Antic", "Ana");
    const qint64 b = addEmployee("Babic", "Bora");
    // Each row adds 100 + 140 + 51.5 + 7.5 + 110 + 51.5 = 460.5, so two rows give the 921.00
    // expected below. The nets differ on purpose: 600.5 + 1200 = 1800.5 cannot come from counting
    // one row twice.
    const QVariantMap common{{"porez_na_zaradu", 100},  {"Doprinosi_PIO", 140},   {"Doprinosi_zo", 51.5},
                             {"doprinosi_nezaposlenost", 7.5}, {"Doprinosi_PIO_F", 110}, {"Doprinosi_zo_F", 51.5}};
    QVariantMap first = common;
    first.insert("BRUTO", 1000);
    first.insert("NETO", 600.5);
    QVariantMap second = common;
    second.insert("BRUTO", 2000);
    second.insert("NETO", 1200);
    postFinal(a, 3, 2024, first);
    postFinal(b, 3, 2024, second);
    addParameters(3, 2024);

    frmSpisakZarada* w = showFinalOfMarch2024();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->button("cmdRekapRacuna")->isEnabled());

    // The reference number is asked for during the click, so its answer has to be queued
    // beforehand.
    ui.answer(QStringLiteral("97-11"));
    bool seen = false;
    // The recapitulation is modal, so click() returns only once it is closed. The timer is armed
    // first and fires inside the modal event loop, where activeModalWidget() finds the window;
    // reject() then lets click() return.
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<frmRekapitulacijaUplatnihRacuna*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        seen = true;
        EXPECT_EQ(r->lblMesec->text(), QStringLiteral("3 - Mart"));
        EXPECT_EQ(r->lblBOP->text(), QStringLiteral("97-11"));
        // Tax and both sides' contributions of the two rows.
        EXPECT_EQ(r->txtPorezi->text(), QStringLiteral("921.00"));
        EXPECT_EQ(r->txtNeto->text(), QStringLiteral("1,800.50"));
        r->reject();
    });
    w->button("cmdRekapRacuna")->click();
    // A failed ASSERT inside the lambda leaves the lambda, not the test. The flag then stays
    // false, and this check fails if the window never came up.
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui.shown().front().text, QStringLiteral("Unesite poziv na broj"));
}

TEST_F(RunListPaymentRecapTest, GrossBasedFinalPaysALinkedAdvanceOnlyOnce)
{
    // A gross-based firm: the final net of 40000 holds an other-income advance
    // of 10000 paid before, so the bank is due 30000.
    programState().gNacinObracuna = false;
    insert(QStringLiteral("banke"), {{"ID_BAnka", 1}, {"banka", "Banka A"}, {"tekuci_Racun", "160-A"}});
    const qint64 a = addEmployee("Antic", "Ana", 0, false, {{"ID_BAnka", 1}});
    const qint64 k = postFinal(a, 3, 2024, {{"BRUTO", 60000}, {"NETO", 40000}});
    linkAdvance(k, a, 10000);
    addParameters(3, 2024);

    frmSpisakZarada* w = showFinalOfMarch2024();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->button("cmdRekapRacuna")->isEnabled());

    ui.answer(QStringLiteral("97-11"));
    QStringList banks;
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<frmRekapitulacijaUplatnihRacuna*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        const auto& listI = r->model();
        for (int i = 0; i < listI.rowCount(); ++i)
            if (listI.cell(i, RecapRow::Sifra) == QStringLiteral("240"))
                banks << listI.cell(i, RecapRow::Iznos);
        r->reject();
    });
    w->button("cmdRekapRacuna")->click();
    // Comparing the whole list catches a wrong amount, such as the full 40000, and also a second
    // row with the code 240.
    EXPECT_EQ(banks, QStringList{QStringLiteral("30000")});
}

TEST_F(RunListPaymentRecapTest, ProseciOpensTheAveragesOfTheRunListEmployees)
{
    const qint64 a = addEmployee("Antic", "Ana");
    const qint64 b = addEmployee("Babic", "Bora");
    postFinal(a, 3, 2024, {{"NETO", 600}});
    postFinal(b, 3, 2024, {{"NETO", 700}});
    postFinal(b, 11, 2023, {{"BRUTO", 1500.5}, {"NETO", 1000}, {"broj_sati", 160}, {"godisnji_s", 16}});
    addParameters(3, 2024);
    frmSpisakZarada* w = showFinalOfMarch2024();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->button("cmdPRoseci")->isHidden());
    // click() works on a hidden button as long as it is enabled, so the test can open the averages
    // this way.
    w->button("cmdPRoseci")->click();
    auto* proseci = WindowRegistry::find<frmZorvikProseci>();
    ASSERT_TRUE(proseci);
    // Both employees are in the run list, but Babic alone has a calculation for 11/2023. The row
    // number counts the rows written, so she gets 1.
    ASSERT_EQ(proseci->model.rowCount(), 1);
    EXPECT_EQ(proseci->model.cell(0, 0), "1");
    EXPECT_EQ(proseci->model.cell(0, 1), "Babic Bora");
    EXPECT_EQ(proseci->model.cell(0, 2), QString::number(b));
    // The hours are a sum: 160 from broj_sati and 16 from godisnji_s.
    EXPECT_EQ(proseci->model.cell(0, 6), "176");
    EXPECT_EQ(proseci->model.cell(0, 7), "1500.5");
}

}  // namespace
