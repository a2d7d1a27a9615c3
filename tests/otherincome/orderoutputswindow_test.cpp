// The contract window's output buttons as the user presses them: the PPP-PD
// and PP OPJ windows filled, the payout list printed, the recapitulation
// handed the order.
#include "goldenlayout.h"
#include "otherincome/contractlist.h"
#include "otherincomefixture.h"
#include "payments/paymentrecap.h"
#include "payments/recapwindow.h"
#include "platform/numbers.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/frmPorezNaZarade.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// Adds to the other-income fixture what the outputs read: a payer record and the payees'
// municipality. Both tests start from orderOfTwo, so every expected count of 2 comes from the two
// payees posted there.
class OrderOutputsWindowTest : public OtherIncomeTest {
protected:
    void SetUp() override
    {
        // The base goes first: it opens gBazaPreduzeca and inserts the two employees, which the
        // statements below need.
        OtherIncomeTest::SetUp();
        registerReturnWindows();
        programState().gBazaPreduzeca->execute(
            QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, maticni, PIB) "
                           "VALUES ('Firma d.o.o.', 'Glavna 1', 'Beograd', '07654321', '101234567')"));
        // With no WHERE, both employees get the number 16, which the PPP-PD rows are later
        // expected to show as 016.
        db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = 16"));
    }

    // The kind-3 window from the menu with order `id` chosen and two payees posted.
    frmUgovorODelu* orderOfTwo(qint64 id)
    {
        frmUgovorODelu* w = open();
        // ASSERT macros need a void function, so a window that did not open is handed back as null
        // and the caller's ASSERT_TRUE ends the test.
        if (!w)
            return nullptr;
        choose(w, id);
        // The nets are typed and each click posts one row; the gross, tax and contributions are
        // left to the window to work out from the order's rates.
        for (const auto& [payee, net] : {std::pair{"1", "40000"}, std::pair{"2", "20000"}}) {
            type(w->txtID_Radnik(), QString::fromLatin1(payee));
            type(w->box(QStringLiteral("txtNeto")), QString::fromLatin1(net));
            QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        }
        EXPECT_EQ(w->rows().rowCount(), 2);
        return w;
    }
};

TEST_F(OrderOutputsWindowTest, ContractOrderIntoReturnsAndPayoutList)
{
    openOnSmallScreen();
    frmUgovorODelu* w = orderOfTwo(addOrder(3));
    ASSERT_TRUE(w);
    for (QPushButton* b : {w->cmdObracun, w->cmdIZvoz, w->cmdRekapRacuna, w->cmdOPJ, w->cmdOD})
        EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
    // The gross is taken from the window's own totals, so the checks below test that each output
    // agrees with the window, not that the gross itself is right.
    const QString bruto = plainNumber(w->totals().bruto);
    EXPECT_EQ(text(w, "txtUkBruto"), shownAmount(bruto));

    // "PPP-PD u XML format": the code asked, the rows, period and payer filled.
    ui.answer(QStringLiteral("101110000"));
    // The code is queued before the click because the question comes up while the click is still
    // being handled.
    QTest::mouseClick(w->cmdIZvoz, Qt::LeftButton);
    auto* ppppd = qobject_cast<frmPPPPD*>(WindowRegistry::find(QStringLiteral("frmPPPPD")));
    ASSERT_TRUE(ppppd);
    EXPECT_TRUE(ui.allAnswersUsed());
    PPPPDRowList& rows = ppppd->model();
    ASSERT_EQ(rows.rowCount(), 2);
    // Row numbers count from 1 while the model counts from 0. The gross must equal the order
    // list's cell as text, not just as a number.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rows.cell(r, 0), QString::number(r + 1));
        EXPECT_EQ(rows.cell(r, 5), QStringLiteral("016"));
        EXPECT_EQ(rows.cell(r, 6), QStringLiteral("101110000"));
        EXPECT_EQ(rows.cell(r, 10), w->rows().cell(r, ContractList::kBruto));
        EXPECT_TRUE(ppppd->model().isChecked(r));
    }
    // Payee 1 was posted first and so is row 0; the surname keeps the stored 7-bit spelling, where
    // } stands for ć.
    EXPECT_EQ(rows.cell(0, 3), QStringLiteral("Petrovi}"));
    EXPECT_EQ(ppppd->POD121->currentText(), QStringLiteral("05 - Maj"));
    EXPECT_EQ(ppppd->POD122->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(ppppd->POD22->text(), QStringLiteral("101234567"));
    EXPECT_TRUE(showsAsStored(ppppd->txtUk[0]->text(), bruto)) << qPrintable(ppppd->txtUk[0]->text());
    EXPECT_TRUE(ppppd->lblAkontacija->isHidden());

    // "Poreska prijava Por.na zarade OPJ": section II and its total.
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("5"));
    // Two answers are taken in the order queued, first the year and then the month.
    QTest::mouseClick(w->cmdOPJ, Qt::LeftButton);
    auto* opj = qobject_cast<frmPorezNaZarade*>(WindowRegistry::find(QStringLiteral("frmPorezNaZarade")));
    ASSERT_TRUE(opj);
    EXPECT_EQ(opj->cell(17, PorezNaZaradeForm::BrojZaposlenih), QStringLiteral("2"));
    // The form holds whole amounts, so the expected text is formatted without decimals or
    // grouping.
    EXPECT_EQ(opj->cell(17, PorezNaZaradeForm::Iznos), formatNumber(readNumber(bruto), QStringLiteral("###0")));
    const QString porez = formatNumber(w->totals().porez, QStringLiteral("###0"));
    EXPECT_EQ(opj->cell(18, PorezNaZaradeForm::Iznos), porez);
    // Only this section is filled, so the total in row 27 repeats the count of row 17 and the tax
    // of row 18.
    EXPECT_EQ(opj->cell(27, PorezNaZaradeForm::BrojZaposlenih), QStringLiteral("2"));
    EXPECT_EQ(opj->cell(27, PorezNaZaradeForm::Iznos), porez);
    EXPECT_EQ(opj->lblGodina->text(), QStringLiteral("2024"));

    // "Spisak": the payout list as recorded before.
    {
        // The printer lives only in this block, so the record compared with the golden file holds
        // this one document.
        ScopedRecordingPrinter printer;
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        ASSERT_EQ(printer->documentsEnded(), 1);
        expectGoldenLayout(printer.record(), QStringLiteral(OTHERINCOME_GOLDEN_DIR "/contract_payout.txt"));
    }

    // "Rekapitulacija uplatnih ra~una" without the kind's accounts: the warning, no window.
    ui.clear();
    // The earlier questions were cleared above, so the exact one-item list proves this click gave
    // the warning and nothing else.
    QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite uplatne racune za ovaj tip isplata!")});
}

TEST_F(OrderOutputsWindowTest, RecapitulationTakesTheKindsPayerAccount)
{
    UplatniRacuniOstale::Racuni racuni;
    racuni.isplatni = QStringLiteral("160-123");
    // Saved under kind 3, the kind of the order added below, and before the window opens, so the
    // account is there whenever it is read. The other accounts stay empty, and no warning is
    // expected for them.
    UplatniRacuniOstale::snimi(db(), 3, racuni);
    openOnSmallScreen();
    frmUgovorODelu* w = orderOfTwo(addOrder(3));
    ASSERT_TRUE(w);
    const OtherIncomeRecapInput in = w->otherIncomeRecapInput();
    EXPECT_EQ(in.payer, OtherIncomeRecapInput::Payer::Kind);
    EXPECT_EQ(in.vrsta, 3);
    EXPECT_EQ(in.txtUkBruto, w->totals().bruto);
    EXPECT_EQ(in.txtUPioF, w->totals().pioF);
    EXPECT_EQ(text(w, "txtUkBruto"), shownAmount(in.txtUkBruto));
    // The input carries the order's text in the 7-bit spelling, so the chooser's Unicode text is
    // converted before comparing.
    EXPECT_EQ(in.cmbNalog, unicodeToYu(w->cmbNalog->currentText()));

    // The button opens it with the account and its blank, as the orders take it trimmed.
    QString shown;
    // The recapitulation is modal and holds the click until it closes. The timer must therefore be
    // set first: it fires inside the dialog's event loop, reads the account and rejects the
    // dialog, which lets the click return.
    QTimer::singleShot(0, [&] {
        auto* recap = qobject_cast<RecapWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(recap);
        shown = recap->tekuci();
        recap->reject();
    });
    QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("160-123 "));
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

}  // namespace
