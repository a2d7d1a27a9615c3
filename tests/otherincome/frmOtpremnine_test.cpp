// The severance window as the accountant works it: the menu, the order
// dialog, the chooser, the employee, the net typed and posted, deletion,
// rate overrides and the outputs it hands to other windows.
#include "app/firmdatabases.h"
#include "common/datebox.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincome/frmOtpremnine.h"
#include "payments/recapwindow.h"
#include "otherincomefixture.h"
#include "platform/numbers.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

namespace cl = ContractList;

// Drives the severance window through its own controls and checks the boxes, the list, the
// database rows and the messages that result. A test puts an order in with addSeverance, opens the
// window from the menu, picks the order, names an employee and types a net. That order matters,
// because choosing an order loads its rates and naming an employee resets the amounts. Answers to
// dialogs are queued in ui ahead of the click that asks for them.
class OtpremnineTest : public OtherIncomeTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first. The return windows are then registered because the export
        // button opens the PPP-PD return, which the tests look up in the registry.
        OtherIncomeTest::SetUp();
        registerReturnWindows();
    }

    // Writes the order straight into the table, past the order dialog. The bound values follow the
    // SQL columns, so normirani comes before porez, unlike in the parameter list. The contribution
    // rates are fixed and mostly not zero, so zero contributions in a posted row show that the
    // window left them out, not that the order lacked them. kind lets a test add an order this
    // window must not list.
    qint64 addSeverance(qint64 id, double neoporezivi = 20000, double porez = 20, double normirani = 0,
                        int kind = 11, const char* datum = "2024-03-15")
    {
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum, neoporezivi_deo, "
                                    "normirani_troskovi, porez_zarade, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                    "doprinosi_nezaposlenost_f, obrisan) "
                                    "VALUES (?, ?, 'Penzija', ?, ?, ?, ?, 14, 5.15, 0.75, 11, 5.15, 0, 0)"),
                     {id, kind, QString::fromLatin1(datum), neoporezivi, normirani, porez});
        return id;
    }

    // The EXPECT records a failed menu action without stopping, so the pointer returned can still
    // be null.
    frmOtpremnine* window()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuOstPenzija")));
        return WindowRegistry::find<frmOtpremnine>();
    }
    // The dash after the number belongs to the search: without it, 1 would also match the entry of
    // order 12. A failed ASSERT leaves just this helper, which has to return void for that, and
    // the calling test goes on.
    static void pick(frmOtpremnine* w, qint64 id)
    {
        const int i = w->cmbNalog->findText(QString::number(id) + QStringLiteral(" - "), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << id;
        w->cmbNalog->setCurrentIndex(i);
    }
    // A name that is no text box is looked up among the labels, so tests can read both kinds by
    // name. It has to be one of the two.
    static QString text(frmOtpremnine* w, const char* name)
    {
        if (QLineEdit* b = w->box(QString::fromLatin1(name)))
            return b->text();
        return w->label(QString::fromLatin1(name))->text();
    }
    // The employee goes in before the net, because naming an employee sets the amounts back and
    // would wipe a net typed earlier.
    static void post(frmOtpremnine* w, const char* id, const char* net)
    {
        type(w->txtID_Radnik(), QString::fromLatin1(id));
        type(w->box(QStringLiteral("txtNeto")), QString::fromLatin1(net));
        w->cmdKnjizi->click();
    }
    // Expected values are plain numbers such as 135000, while a box may show separators and
    // decimals, as in 1,088.24; showsAsStored compares across that difference.
    void expectBoxes(frmOtpremnine* w, const std::vector<std::pair<const char*, const char*>>& expected)
    {
        for (const auto& [name, value] : expected)
            EXPECT_TRUE(showsAsStored(text(w, name), QString::fromLatin1(value))) << name;
    }
};

TEST_F(OtpremnineTest, EndToEndFromTheMenu)
{
    openOnSmallScreen();
    frmOtpremnine* w = window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), yuToUnicode(QStringLiteral("Obra~un otpremnine za odlazak u penziju")));
    EXPECT_EQ(text(w, "lblID_TIp"), QStringLiteral("11"));
    EXPECT_EQ(w->lblNaziv->text(), QStringLiteral("Otpremnina za odlazak u penziju"));
    EXPECT_TRUE(w->fraNalog->isHidden());

    // The click on cmdNovi does not return while the modal dialog is open. The dialog's part is
    // therefore queued first and runs from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblTIP->text(), QStringLiteral("11 - Otpremnina za odlazak u penziju"));
        EXPECT_TRUE(d->cmdObrisi->isHidden());
        d->txtNAZIV->setText(QStringLiteral("Penzija 2024"));
        // Selecting the whole box first makes the keys replace what it holds instead of adding to
        // it.
        for (const auto& [box, value] : {std::pair{d->txtPorez, "20"}, std::pair{d->txtNeoporezivi, "20000"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(value));
        }
        QTest::mouseClick(d->cmdSnimi, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdNovi, Qt::LeftButton);
    ASSERT_EQ(w->cmbNalog->count(), 1);
    pick(w, 1);
    ASSERT_FALSE(w->fraNalog->isHidden());
    expectBoxes(w, {{"lblPOrez", "20"}, {"txtNeoporezivi", "20000"}, {"lblNorm", "0"}});

    // Net 100000 with 20000 free of tax and a tax of 20 percent: the gross is (100000 - 20000) /
    // 0.8 + 20000 = 120000 and the tax 20000. Posting then empties the employee number and
    // disables the button until another employee is named.
    post(w, "1", "100000");
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    type(w->txtID_Radnik(), QStringLiteral("2"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("15000"));
    // 15000 lies below the 20000 free of tax, so nothing is left to tax: txtBruto1 is 0, and the
    // gross and the obligation equal the net.
    expectBoxes(w, {{"txtBruto1", "0.00"}, {"txtPorez", "0.00"}, {"txtBruto", "15000.00"}, {"txtOBAVEZA", "15000.00"}});
    w->cmdKnjizi->click();
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));

    w->cmdIzlaz->click();
    // The closed window is deleted by a deferred event, delivered by hand here because the test
    // runs no event loop at this point. The window opened next is a new one, so what it shows has
    // come from the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find<frmOtpremnine>());
    w = window();
    ASSERT_TRUE(w);
    pick(w, 1);
    ASSERT_EQ(w->rows().rowCount(), 2);
    EXPECT_EQ(w->rows().columnCount(), 21);
    // The two rows added up: 120000 + 15000 gross, 20000 + 0 tax and 100000 + 15000 net. Without
    // contributions the obligation equals the gross.
    expectBoxes(w, {{"txtUkBruto", "135000"}, {"txtUkPorez", "20000"}, {"txtUkNeto", "115000"},
                    {"txtUObaveza", "135000"}, {"txtUPio", "0"}, {"txtUPioF", "0"}, {"txtUkNormirani", "0"}});
    EXPECT_FALSE(w->box(QStringLiteral("txtUkNormirani"))->isHidden());
    const qint64 first = w->rows().cell(0, cl::kIdOoz).toLongLong();
    const qint64 second = w->rows().cell(1, cl::kIdOoz).toLongLong();
    EXPECT_EQ(stored("BRUTO", first).toDouble(), 120000);
    EXPECT_EQ(stored("POrez_stopa", first).toDouble(), 20);
    EXPECT_EQ(stored("neoporezivi_deo", first).toDouble(), 20000);
    // The row keeps the part actually used, the smaller of the order's 20000 and the employee's
    // 15000.
    EXPECT_EQ(stored("neoporezivi_deo", second).toDouble(), 15000);
    // The list holds names in the YU letter code as stored, whereas the window's boxes show them
    // in Unicode.
    EXPECT_EQ(w->rows().cell(0, 0), QStringLiteral("Petrovi} Marko"));
    EXPECT_EQ(w->rows().cell(0, cl::kBanka), QStringLiteral("Banka Intesa"));
    // A bank missing from the register: no bank and no bank account.
    EXPECT_EQ(w->rows().cell(1, cl::kBanka), QString());
    EXPECT_EQ(w->rows().cell(1, cl::kTekuciBanke), QString());
    EXPECT_EQ(w->rows().cell(1, cl::kPartija), QStringLiteral("P-2"));

    for (QWidget* c : std::initializer_list<QWidget*>{w->cmdKnjizi, w->cmdIzlaz, w->cmdIZvoz, w->cmdAzur,
                                                      w->box(QStringLiteral("txtOBAVEZA")),
                                                      w->box(QStringLiteral("txtUObaveza"))})
        EXPECT_TRUE(shownWhole(c, area)) << qPrintable(c->objectName());

    // The rows go to the PPP-PD return with the code typed, for the month of the date shown.
    w->dtDatum->setDate(QDate(2024, 3, 15));
    // Queued before the click, since the question for the income code comes up inside it.
    ui.answer(QStringLiteral("101"));
    w->cmdIZvoz->click();
    auto* pd = WindowRegistry::find<frmPPPPD>();
    ASSERT_TRUE(pd);
    ASSERT_EQ(pd->model().rowCount(), 2);
    EXPECT_EQ(pd->model().cell(0, 6), QStringLiteral("101"));
    // The taxable base: gross 120000 less the 20000 free of tax.
    EXPECT_EQ(pd->model().cell(0, 11), QStringLiteral("100000"));
    EXPECT_TRUE(pd->model().isChecked(1));
    EXPECT_EQ(pd->POD121->currentText(), QStringLiteral("03 - Mart"));
    EXPECT_EQ(pd->POD122->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(pd->POD11->currentText(), QStringLiteral("1 - Prijava"));
    EXPECT_EQ(pd->POD123->currentText(), QStringLiteral("K"));
    EXPECT_TRUE(pd->lblAkontacija->isHidden());
    EXPECT_TRUE(pd->lblKonacna->isHidden());

    // A closed code dialog leaves the return as it was.
    ui.answer(std::monostate());
    w->cmdIZvoz->click();
    EXPECT_EQ(pd->model().rowCount(), 2);
    EXPECT_EQ(pd->model().cell(0, 6), QStringLiteral("101"));
}

// Naming an employee who already has a row in the order loads that row, and posting then
// overwrites it under the same id_ooz, so the count stays at 1.
TEST_F(OtpremnineTest, PostingTwiceKeepsOneRowWithoutContributions)
{
    addSeverance(1, 20000, 20, 20);
    frmOtpremnine* w = window();
    pick(w, 1);
    // With costs of 20 percent the tax takes 0.2 * 0.8 = 0.16 of the part above 20000. That part
    // is (100000 - 20000) / 0.84 = 95238.1, the costs are 19047.62, the tax is 0.2 * 76190.48 =
    // 15238.1 and the gross 115238.1.
    post(w, "1", "100000");
    ASSERT_EQ(rowCount(), 1);
    const qint64 id = w->rows().cell(0, cl::kIdOoz).toLongLong();
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // The stored row fills every box.
    expectBoxes(w, {{"txtNeto", "100000"}, {"txtBruto", "115238.1"}, {"txtPorez", "15238.1"},
                    {"txtNeoporezivi", "20000"}, {"txtNormirani", "19047.62"}, {"txtBruto1", "95238.1"},
                    {"txtOBAVEZA", "115238.1"}});
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("50000"));
    w->cmdKnjizi->click();
    ASSERT_EQ(rowCount(), 1);
    ASSERT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(w->rows().cell(0, cl::kIdOoz).toLongLong(), id);
    EXPECT_EQ(stored("NETO", id).toDouble(), 50000);
    // The obligation is the gross itself, here (50000 - 20000) / 0.84 + 20000, about 55714.29.
    EXPECT_EQ(stored("BRUTO", id).toDouble(), readNumber(stored("ukupno_obaveza", id).toString()));
    // The order carries rates such as 14 and 5.15, yet a severance row has to store zero for all
    // six contributions.
    for (const char* c : {"Doprinosi_PIO", "Doprinosi_zo", "Doprinosi_nez", "Doprinosi_PIO_F", "Doprinosi_zo_F",
                          "Doprinosi_nez_F"})
        EXPECT_EQ(stored(c, id).toDouble(), 0) << c;

    // The next employee: the order's non-taxable part, no figures of the one before.
    type(w->txtID_Radnik(), QStringLiteral("2"));
    expectBoxes(w, {{"txtNeto", "0"}, {"txtNeoporezivi", "20000"}, {"txtNormirani", "0"}, {"txtBruto1", "0"},
                    {"txtOBAVEZA", "0"}});
    EXPECT_EQ(text(w, "txtPrezime"), yuToUnicode(QStringLiteral("Jovanovi}")));
    // A net that reads as nothing, and no employee: nothing is written.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("abc"));
    w->cmdKnjizi->click();
    type(w->txtID_Radnik(), QStringLiteral("77"));
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    // A click on the disabled button would do nothing, so the handler is called directly to reach
    // its own check for an employee.
    w->cmdKnjizi_Click();
    EXPECT_EQ(ui.texts(), (QStringList{"U polju \"NETO IZNOS\" nije ispravan broj: abc", "Niste izabrali radnika!"}));
    EXPECT_EQ(rowCount(), 1);
    // A decimal comma reads as a point.
    type(w->txtID_Radnik(), QStringLiteral("2"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("1000,50"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("1,000.50"));
}

TEST_F(OtpremnineTest, ChooserRatesAndDeletion)
{
    addSeverance(1, 1000, 20, 10);
    addSeverance(12, 500, 15, 0, 11, "2024-06-01");
    addSeverance(3, 0, 10, 0, 3);
    frmOtpremnine* w = window();
    EXPECT_EQ(w->cmbNalog->count(), 2);
    // Typing 12 passes through order 1.
    w->cmbNalog->setEditText(QString());
    // Each key is a choice of its own: 1 loads order 1 with its costs of 10, then the second key
    // replaces it with order 12, its rates and its date.
    QTest::keyClicks(w->cmbNalog->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(w->chosenOrder(), 1);
    EXPECT_EQ(text(w, "lblNorm"), QStringLiteral("10"));
    QTest::keyClicks(w->cmbNalog->lineEdit(), QStringLiteral("2"));
    EXPECT_EQ(w->chosenOrder(), 12);
    expectBoxes(w, {{"lblPOrez", "15"}, {"lblPIO", "14"}, {"txtNeoporezivi", "500"}});
    EXPECT_EQ(w->dtDatum->date(), QDate(2024, 6, 1));
    // An order of another kind: the frame hidden, every rate "0".
    w->cmbNalog->setEditText(QStringLiteral("3"));
    EXPECT_TRUE(w->fraNalog->isHidden());
    expectBoxes(w, {{"lblPOrez", "0"}, {"lblPIO", "0"}, {"lblNorm", "0"}, {"lblNEZF", "0"}, {"txtNeoporezivi", "0"}});

    // A rate override lasts until the order is chosen again; a closed dialog keeps the rate.
    pick(w, 12);
    QLabel* pio = w->label(QStringLiteral("lblPIO"));
    ui.answer(QStringLiteral("9"));
    QTest::mouseDClick(pio, Qt::LeftButton);
    EXPECT_EQ(pio->text(), QStringLiteral("9"));
    // std::monostate stands for a dialog closed without an answer. The last thing shown is then
    // the question itself, with the current rate 9 as its preset, so no message followed it.
    ui.answer(std::monostate());
    QTest::mouseDClick(pio, Qt::LeftButton);
    EXPECT_EQ(pio->text(), QStringLiteral("9"));
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Unesite vrednost doprinosa za PIO"));
    EXPECT_EQ(ui.shown().back().preset, QStringLiteral("9"));
    // Setting the index that is already current would signal no change. Going by way of order 1
    // makes the window read order 12 afresh.
    pick(w, 1);
    pick(w, 12);
    EXPECT_EQ(pio->text(), QStringLiteral("14"));

    // Deleting the only row leaves totals 0.
    post(w, "1", "1000");
    ASSERT_EQ(w->rows().rowCount(), 1);
    // Order 12 has 500 free of tax and a tax of 15 percent: (1000 - 500) / 0.85 + 500 = 1088.24.
    EXPECT_EQ(text(w, "txtUkBruto"), QStringLiteral("1,088.24"));
    // The handler works on the current row of the list, so one has to be made current before the
    // call.
    w->listNalog->setCurrentIndex(w->rows().index(0, 0));
    ui.clear();
    ui.answer(true);
    w->listNalog_DblClick();
    EXPECT_EQ(ui.texts(), (QStringList{
                              QStringLiteral("Da li ste sigurni da zelite da obrisete obracun za radnika: "
                                             "Petrovi} Marko u nalogu ")
                                  + unicodeToYu(w->cmbNalog->currentText()),
                              "Brisanje je zavrseno!"}));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(w->rows().rowCount(), 0);
    expectBoxes(w, {{"txtUkBruto", "0"}, {"txtUkPorez", "0"}, {"txtUkNeto", "0"}, {"txtUObaveza", "0"}});
}

TEST_F(OtpremnineTest, BrokenRatesMissingEmployeeAndFailedPosting)
{
    // At a tax of 100 percent no gross leaves a net, as the gross-up would divide by 1 - 1 = 0.
    // The window says so as soon as the order is chosen, then shows zeros and posts nothing. Order
    // 2 has a workable rate for the later steps.
    addSeverance(1, 0, 100, 0);
    addSeverance(2, 0, 20, 0);
    frmOtpremnine* w = window();
    pick(w, 1);
    EXPECT_EQ(ui.texts(), QStringList{"GRESKA! Parametri nisu dobri!"});
    post(w, "1", "1000");
    expectBoxes(w, {{"txtPorez", "0.00"}, {"txtBruto", "0.00"}});
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Niste uneli potrebne podatke!"));
    EXPECT_EQ(rowCount(), 0);

    // A posting the database refuses: nothing stored, the payee still on screen.
    pick(w, 2);
    // The trigger aborts inserts into this table while reading still works, so the failure comes
    // at the write itself.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON obracun_ostale_zarade "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ui.clear();
    post(w, "1", "1000");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts().first().startsWith(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno.")));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("1"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("1,250.00"));
    // With the trigger gone the next click posts without anything typed again, because the refused
    // posting kept the employee and the amounts.
    db().execute(QStringLiteral("DROP TRIGGER refuse"));

    // A row whose employee is gone.
    w->cmdKnjizi->click();
    ASSERT_EQ(rowCount(), 1);
    db().execute(QStringLiteral("DELETE FROM radnici WHERE id_radnik = 1"));
    ui.clear();
    // Order 2 is already chosen, so order 1 is picked in between to have the rows read again.
    // Order 1 brings its own message about the rates, which is why the last text is checked and
    // not the whole list.
    pick(w, 1);
    pick(w, 2);
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Greska pronalazenja radnika u bazi!"));
    EXPECT_EQ(w->rows().rowCount(), 0);
}

TEST_F(OtpremnineTest, RecapitulationReadsTheKindsAccountsWhenItOpens)
{
    addSeverance(1);
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos, NETO, "
                                "neoporezivi_deo, ukupno_obaveza) VALUES (1, 1, 125000, 25000, 100000, 0, 125000)"));
    frmOtpremnine* w = window();
    pick(w, 1);
    // A value other than this window's kind 11, so the checks below can tell that a refused
    // recapitulation left the program state alone.
    programState().gVrstaIsplateRekapitulacije = 4;
    w->cmdRekapRacuna->click();
    EXPECT_EQ(ui.texts(), QStringList{"Unesite uplatne racune za ovaj tip isplata!"});
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 4);

    // A row without its payer account: told which account, still no recapitulation.
    db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate) VALUES (11, '840-4848-37')"));
    // The banks now have an account, yet the message still comes: the payer account is
    // isplatni_racun in the kind's own row, and a bank's account does not stand in for it.
    db().execute(QStringLiteral("UPDATE banke SET tekuci_Racun = '160-1-73'"));
    ui.clear();
    w->cmdRekapRacuna->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite isplatni ra~un za ovaj tip isplata!")});
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 4);

    // Entered while the order window stays open: the next press takes it.
    db().execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET isplatni_racun = '160-77-39' WHERE id_ostale = 11"));
    ui.clear();
    const OtherIncomeRecapInput in = w->otherIncomeRecapInput();
    EXPECT_EQ(in.vrsta, 11);
    EXPECT_EQ(in.cmbNalog, QStringLiteral("1 - 15.03.2024 - Penzija"));
    EXPECT_EQ(in.txtUPioF, Money());
    QString payer;
    // Has to exist before the click, so that what the dialog prints is recorded.
    ScopedRecordingPrinter printer;
    // Runs inside the modal recapitulation. Rejecting the dialog lets the click below return, and
    // payer outlives the lambda because the click does not return earlier.
    QTimer::singleShot(0, [&payer] {
        auto* recap = qobject_cast<RecapWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(recap);
        EXPECT_EQ(recap->objectName(), QStringLiteral("frmRekapitulacijaUplatnihOstale"));
        payer = recap->tekuci();
        recap->cmdNAlog->click();
        recap->reject();
    });
    w->cmdRekapRacuna->click();
    EXPECT_EQ(payer, QStringLiteral("160-77-39 "));
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 11);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    // The orders carry it as the debtor's account.
    ASSERT_GT(printer->pages().size(), 0u);
    // Each page has to carry the account, so one match in the whole print is not enough. The text
    // is 160-77-39 without dashes, its middle part filled with zeros to 13 digits: 160,
    // 0000000000077, 39.
    for (const auto& page : printer->pages()) {
        bool carried = false;
        for (const auto& item : printer->items())
            carried = carried || (item.document == page.document && item.page == page.page
                                  && item.text == QStringLiteral("160000000000007739"));
        EXPECT_TRUE(carried) << page.document << " " << page.page;
    }
}

TEST_F(OtpremnineTest, SpecifikacijaCarriesTheOrdersTax)
{
    addSeverance(1);
    // The tax of the order is 25000 + 12500 = 37500. The window's totals add up what the rows hold
    // and do not calculate again from the order's rates or its 20000 free of tax.
    for (const auto& [radnik, bruto, porez, neto] : {std::tuple{1, 125000, 25000, 100000}, std::tuple{2, 62500, 12500, 50000}})
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos, NETO, "
                                    "neoporezivi_deo, ukupno_obaveza) VALUES (1, ?, ?, ?, ?, 0, ?)"),
                     {radnik, bruto, porez, neto, bruto});
    frmOtpremnine* w = window();
    pick(w, 1);
    EXPECT_EQ(text(w, "txtUkPorez"), QStringLiteral("37,500.00"));
    ScopedRecordingPrinter printer;
    w->cmdSpeciFikacija->click();
    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->texts().count(QStringLiteral(" 37,500.00")), 2);
    EXPECT_TRUE(printer->texts().contains(QStringLiteral("PP OPJ6")));
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

TEST_F(OtpremnineTest, PPPPDRowsOfTheOrder)
{
    addSeverance(1);
    // One municipality code shorter than three digits and one longer: 7 goes out as 007 and 1234
    // as its last three digits, 234.
    db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = 7 WHERE id_radnik = 1"));
    db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = 1234 WHERE id_radnik = 2"));
    addEmployee(3, "Ili}", "Mira", 1);
    db().execute(QStringLiteral("DELETE FROM postavke"));
    db().execute(QStringLiteral("INSERT INTO postavke (fiksni_sati) VALUES (168)"));
    // Gross 900 with 300 free of tax gives a base of 600 in column 11. The second row's costs of
    // 100 bring its base down to 500 and column 13 to 900 - 100 = 800.
    for (const auto& [radnik, normirani] : {std::pair{1, 0}, std::pair{2, 100}, std::pair{3, 0}})
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos, NETO, "
                                    "neoporezivi_deo, normirani_troskovi, ukupno_obaveza, Doprinosi_PIO, Doprinosi_zo, "
                                    "Doprinosi_nez, Doprinosi_PIO_F, Doprinosi_zo_F, Doprinosi_nez_F) "
                                    "VALUES (1, ?, 900, 60, 840, 300, ?, 900, 0, 0, 0, 0, 0, 0)"),
                     {radnik, normirani});
    frmOtpremnine* w = window();
    pick(w, 1);
    ASSERT_EQ(w->rows().rowCount(), 3);
    // An employee gone since the list was loaded: the row's number alone.
    db().execute(QStringLiteral("DELETE FROM radnici WHERE id_radnik = 3"));
    ui.answer(QStringLiteral("101"));
    w->cmdIZvoz->click();
    auto* pd = WindowRegistry::find<frmPPPPD>();
    ASSERT_TRUE(pd);
    ASSERT_EQ(pd->model().rowCount(), 3);
    const QStringList first = {"1",   "1",   "010199071001", yuToUnicode(QStringLiteral("Petrovi}")), "Marko", "007",
                               "101", "0",   "0",             "168",                                   "900",   "600",
                               "60",  "900", "0",             "0",                                     "0"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(yuToUnicode(pd->model().cell(0, c)), first[c]) << c;
    EXPECT_EQ(pd->model().cell(1, 5), QStringLiteral("234"));
    EXPECT_EQ(pd->model().cell(1, 11), QStringLiteral("500"));
    EXPECT_EQ(pd->model().cell(1, 13), QStringLiteral("800"));
    EXPECT_EQ(pd->model().cell(2, 1), QString());
    EXPECT_EQ(pd->model().cell(2, 10), QString());
    // Severance asks for no hours, also without a fixed fund.
    db().execute(QStringLiteral("UPDATE postavke SET fiksni_sati = 0"));
    ui.clear();
    ui.answer(QStringLiteral("101"));
    w->cmdIZvoz->click();
    // The question for the income code is the one text shown, so no question about hours came up.
    EXPECT_EQ(ui.texts(), QStringList{"Unesite {ifru vrste prihoda"});
    EXPECT_EQ(pd->model().cell(0, 9), QStringLiteral("0"));
}

TEST_F(OtpremnineTest, PrintedReturnsOfTheOrder)
{
    addSeverance(1);
    // The two rows add up to 187500 gross, 37500 tax and 150000 net, the sums looked for in the
    // first printed form.
    for (const auto& [radnik, bruto, porez, neto] : {std::tuple{1, 125000, 25000, 100000}, std::tuple{2, 62500, 12500, 50000}})
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos, NETO, "
                                    "neoporezivi_deo, ukupno_obaveza, Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, "
                                    "Doprinosi_PIO_F, Doprinosi_zo_F, Doprinosi_nez_F) VALUES (1, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0)"),
                     {radnik, bruto, porez, neto, bruto});
    programState().gBazaPreduzeca->execute(QStringLiteral("INSERT INTO podaci (Naziv, grad, PIB) VALUES ('Firma', 'Beograd', '100')"));
    frmOtpremnine* w = window();
    pick(w, 1);
    ScopedRecordingPrinter printer;
    w->cmdPoreska_Porez->click();
    ASSERT_EQ(printer->documentsEnded(), 1);
    // The first document alone, so the counts are not mixed with the forms printed after it.
    const QStringList opj6 = printer->texts(1);
    EXPECT_EQ(opj6.count(QStringLiteral("187,500.00")), 2);
    EXPECT_EQ(opj6.count(QStringLiteral("37,500.00")), 1);
    EXPECT_EQ(opj6.count(QStringLiteral("150,000.00")), 1);
    EXPECT_TRUE(opj6.contains(QStringLiteral("Vrsta prihoda: _______________________")));
    EXPECT_TRUE(opj6.filter(QStringLiteral("20%)")).size() >= 1);

    w->cmdObracun->click();
    ASSERT_EQ(printer->documentsEnded(), 2);
    EXPECT_TRUE(printer->texts(2).contains(QStringLiteral("Vrsta prihoda: _______________________")));

    // The form asks for the date of payment, so the date is queued first; the question is then
    // found among the texts.
    ui.answer(QDate(2024, 4, 1));
    w->cmdPrijavaDoprinosi->click();
    EXPECT_EQ(printer->documentsEnded(), 3);
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("Unesite datum isplate!"))) << qPrintable(ui.texts().join('|'));
}

// Every typed text into the net box: taken whole, or refused naming the box,
// the box keeping the text and the stored rows unchanged; a net whose
// gross-up leaves the money range shows no "inf" and posts nothing.
TEST_F(OtpremnineTest, TypedNetTakenWholeOrRefusedNamingTheBox)
{
    addSeverance(1, 0);
    // Employee 2's row is there to show that a refused text leaves other rows as they were.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO) VALUES (1, 2, 1, 2)"));
    frmOtpremnine* w = window();
    pick(w, 1);
    for (const TypedText& t : kTypedTexts) {
        const QString typed = QString::fromUtf8(t.text);
        SCOPED_TRACE(std::string("<") + t.text + ">");
        // Each text starts without a row for employee 1. After a refusal the number box still
        // holds 1, so it is emptied below for the employee to be named anew.
        db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade WHERE id_radnik = 1"));
        w->txtID_Radnik()->clear();
        type(w->txtID_Radnik(), QStringLiteral("1"));
        ui.clear();
        type(w->box(QStringLiteral("txtNeto")), typed);
        // Taken after the deletion and right before the click, so a difference can come from the
        // posting alone.
        const QStringList before = tableRows("obracun_ostale_zarade");
        w->cmdKnjizi->click();
        for (QLineEdit* shown : w->findChildren<QLineEdit*>())
            EXPECT_FALSE(shown->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
        if (!t.amount) {
            EXPECT_EQ(refusalsNaming("NETO IZNOS"), 1) << qPrintable(warnings().join(QLatin1Char('|')));
            EXPECT_EQ(tableRows("obracun_ostale_zarade"), before);
            EXPECT_EQ(text(w, "txtNeto"), typed);
            continue;
        }
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT NETO FROM obracun_ostale_zarade WHERE id_radnik = 1")).toDouble(),
                  *t.amount);
    }
    // Within the range, but its gross is not: empty results, one sentence at posting, nothing posted.
    w->txtID_Radnik()->clear();
    type(w->txtID_Radnik(), QStringLiteral("1"));
    db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade WHERE id_radnik = 1"));
    ui.clear();
    // Nothing is free of tax in this order, so the gross would be 900000000000000 / 0.8 =
    // 1125000000000000.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("900000000000000"));
    expectBoxes(w, {{"txtBruto1", ""}, {"txtPorez", ""}, {"txtBruto", ""}, {"txtOBAVEZA", ""}});
    // Typing is not interrupted at every key; posting says why.
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
    w->cmdKnjizi->click();
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Obra~un iz polja \"NETO IZNOS\" daje iznos van opsega koji "
                                                     "program mo`e da ra~una! Ispravite ga pa izra~unajte ponovo.")});
    EXPECT_EQ(rowCount(), 1);
}

}  // namespace
