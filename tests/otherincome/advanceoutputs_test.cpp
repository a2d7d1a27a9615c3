// The advance window's outputs as the accountant presses them: the payout
// list, PP OPJ-6 and the Specifikacija page printed, the M-UN forms, the PPP-PD
// rows of a return of advances and the recapitulation of kind 99.
#include "goldenlayout.h"
#include "otherincome/contractlist.h"
#include "otherincome/frmAkontacije.h"
#include "otherincomefixture.h"
#include "payments/recapwindow.h"
#include "platform/numbers.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace {

class AdvanceOutputsTest : public OtherIncomeTest {
protected:
    // The base set-up runs first because the insert below goes through the company database held
    // in programState().
    void SetUp() override
    {
        OtherIncomeTest::SetUp();
        registerReturnWindows();
        programState().gBazaPreduzeca->execute(
            QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, maticni, PIB) "
                           "VALUES ('Firma d.o.o.', 'Glavna 1', 'Beograd', '07654321', '101234567')"));
        programState().gGodina = 2024;
    }

    // An advance order of January 2024 with two advances posted.
    qint64 advanceOrder()
    {
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (tip_noz, Naziv, Datum, neoporezivi_deo, "
                                    "normirani_troskovi, porez_zarade, minimalna_osnovica, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                    "doprinosi_nezaposlenost_f, racun_poreza, poziv_poreza, obrisan) "
                                    "VALUES (99, 'Akontacije', '2024-01-15', 11000, 0, 10, 30000, 14, 5.15, 0.75, "
                                    "11, 5.15, 0.75, '840-1', '97-1', 0)"));
        // The highest id belongs to the order just inserted, as long as ids only grow.
        const qint64 id = db().queryValue(QStringLiteral("SELECT max(id_noz) FROM nalozi_ostale_Zarade")).toLongLong();
        // Values follow the column list of the insert below. In the second advance the tax is
        // (27746 - 11000) x 10 % = 1674.6, PIO is 14 % of the gross, 3884.44, and the total
        // obligation is the gross plus the three employer contributions: 27746 + 3052.06 + 1428.92
        // + 208.1 = 32435.08.
        const QVariantList advances[] = {
            {id, 1, 40000, 55492, 10, 4449.2, 11000, 7768.88, 2857.84, 416.19, 6104.12, 2857.84, 416.19, 64870.15, 0,
             184, 23},
            {id, 2, 20549.94, 27746, 10, 1674.6, 11000, 3884.44, 1428.92, 208.1, 3052.06, 1428.92, 208.1, 32435.08, 0,
             184, 23},
        };
        for (const QVariantList& a : advances)
            db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, POrez_stopa, "
                                        "POrez_iznos, neoporezivi_deo, Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, "
                                        "Doprinosi_PIO_F, Doprinosi_zo_F, Doprinosi_nez_F, ukupno_obaveza, "
                                        "normirani_troskovi, broj_sati, broj_dana) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         a);
        return id;
    }
    // Opens the window through its menu action and selects the order. It returns null when no
    // window came up, since a fatal assertion cannot be used in a function that returns a value;
    // callers must therefore assert on the result.
    frmAkontacije* openAdvances(qint64 order)
    {
        openOnSmallScreen();
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuAkont")));
        frmAkontacije* w = WindowRegistry::find<frmAkontacije>();
        if (w)
            choose(w, order);
        return w;
    }
};

TEST_F(AdvanceOutputsTest, EveryOutputOfTheAdvanceWindow)
{
    // The payment accounts of kind 99 are stored before the window is used. The recapitulation
    // refuses to open without them, as the next test shows.
    UplatniRacuniOstale::Racuni racuni;
    racuni.isplatni = QStringLiteral("160-99");
    // The sets are numbered from zero, so set 0 gets 840-990, the account looked for on the
    // printed form below.
    for (int i = 0; i < UplatniRacuniOstale::kBrojSetova; ++i)
        racuni.racun[std::size_t(i)] = QStringLiteral("840-99%1").arg(i);
    UplatniRacuniOstale::snimi(db(), 99, racuni);
    frmAkontacije* w = openAdvances(advanceOrder());
    ASSERT_TRUE(w);
    ASSERT_EQ(w->rows().rowCount(), 2);
    for (QPushButton* b : {w->cmdObracun, w->cmdIZvoz, w->cmdRekapRacuna, w->cmdSpeciFikacija, w->cmdPrijavaDoprinosi,
                           w->cmdPoreska_Porez})
        EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
    // isHidden() reads the button's own hidden state, so the check does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(w->cmdOD->isHidden());
    EXPECT_TRUE(w->cmdOPJ->isHidden());

    // The payout list, PP OPJ-6 and the Specifikacija page, as recorded before; two M-UN pages.
    {
        // The block limits the recorder's life to the printing steps. Three presses must give
        // three finished documents, in the order in which the golden layout expects them.
        ScopedRecordingPrinter printer;
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        QTest::mouseClick(w->cmdPoreska_Porez, Qt::LeftButton);
        QTest::mouseClick(w->cmdSpeciFikacija, Qt::LeftButton);
        ASSERT_EQ(printer->documentsEnded(), 3);
        expectGoldenLayout(printer.record(), QStringLiteral(OTHERINCOME_GOLDEN_DIR "/advance_printouts.txt"));
        EXPECT_TRUE(printer->findText(QStringLiteral("Vrsta prihoda: _______________________")));
        EXPECT_TRUE(printer->findText(QStringLiteral("840-990 ")));

        // Clearing restarts the count of documents, so the next check sees the M-UN printout
        // alone.
        printer.record().clear();
        // The answer is queued before the press because the click is handled synchronously and
        // asks for the date before it returns.
        ui.answer(QDate(2024, 1, 20));
        QTest::mouseClick(w->cmdPrijavaDoprinosi, Qt::LeftButton);
        ASSERT_EQ(printer->documentsEnded(), 1);
        // One page for either advance, both bearing the title of the year.
        EXPECT_EQ(printer->pages().size(), 2u);
        EXPECT_EQ(printer->texts().count(QStringLiteral("NAKNADE ZA 2024 GODINU")), 2);
    }

    // PPP-PD: the code preset accepted, the rows, then the marker.
    ui.answer(QStringLiteral("101101000"));
    QTest::mouseClick(w->cmdIZvoz, Qt::LeftButton);
    // The cast gives null both when the window is not open and when the name belongs to another
    // class.
    auto* ppppd = qobject_cast<frmPPPPD*>(WindowRegistry::find(QStringLiteral("frmPPPPD")));
    ASSERT_TRUE(ppppd);
    // Finds the first text prompt shown, to prove that the code was already offered as a preset
    // and not merely accepted from the queued answer. The iterator points into the message list,
    // so it must be used before the ui.clear() further down.
    const auto code = std::find_if(ui.shown().begin(), ui.shown().end(),
                                   [](const auto& s) { return s.kind == ScriptedMessageService::Shown::Text; });
    ASSERT_NE(code, ui.shown().end());
    EXPECT_EQ(code->preset, QStringLiteral("101101000"));
    ASSERT_EQ(ppppd->model().rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(ppppd->model().cell(r, 6), QStringLiteral("101101000"));
    // The tax base of the second advance: gross 27746 less the non-taxable 11000.
    EXPECT_EQ(ppppd->model().cell(1, 11), QStringLiteral("16746"));
    EXPECT_FALSE(ppppd->lblAkontacija->isHidden());
    EXPECT_TRUE(ppppd->header().akontacija);

    // The recapitulation of kind 99: tax, contributions and the bank's net.
    QStringList vrste;
    // The recapitulation is modal and blocks the click until it closes. The timer is therefore set
    // before the press and fires inside the dialog's own event loop, where it copies the rows and
    // then rejects the dialog so that the click can return. A failed assertion in the lambda
    // leaves only the lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* recap = qobject_cast<RecapWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(recap);
        for (int r = 0; r < recap->model().rowCount(); ++r)
            vrste << recap->model().cell(r, RecapRow::Vrsta) + QLatin1Char('=') + recap->model().cell(r, RecapRow::Iznos);
        recap->reject();
    });
    // Drops the messages of the earlier steps, so that the check for no texts covers this press
    // only.
    ui.clear();
    QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    const QString all = vrste.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Porez na zarade="))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Doprinosi za PIO - poslodavac="))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("Banka Intesa"))) << qPrintable(all);
}

TEST_F(AdvanceOutputsTest, WithoutAccountsOfKind99)
{
    frmAkontacije* w = openAdvances(advanceOrder());
    ASSERT_TRUE(w);
    // Two presses must give the same message twice: the refusal leaves the window usable and is
    // not silenced after the first time.
    for (int press = 0; press < 2; ++press)
        QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList(2, QStringLiteral("Unesite uplatne racune za ovaj tip isplata!")));
    // Missing accounts stop the recapitulation but not the tax form, which still prints as one
    // document.
    ScopedRecordingPrinter printer;
    QTest::mouseClick(w->cmdPoreska_Porez, Qt::LeftButton);
    ASSERT_EQ(printer->documentsEnded(), 1);
    // In the band strictly between y 140 and 210 no text may start at x 160 or further right when
    // no accounts are stored.
    for (const auto& i : printer->items())
        if (i.kind == RecordingPrinterBackend::Kind::Text && i.y > 140 && i.y < 210)
            EXPECT_LT(i.x, 160) << qPrintable(i.text);
}

}  // namespace
