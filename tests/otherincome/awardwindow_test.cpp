// The jubilee and annual award windows as the user works them: the menu,
// the order dialog, the payee, the amounts typed, posting, the list and totals.
#include "app/firmdatabases.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPPPPD.h"
#include "contracts/frmPorezNaZarade.h"
#include "otherincome/awardwindow.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincomefixture.h"
#include "payments/frmRekapitulacijaUplatnihOstale.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace {

using F = AwardField;

// Drives the two award windows through their menu actions, keys and clicks, and compares boxes,
// stored rows, recorded messages and recorded print output with worked figures. An order is
// usually put in the database first, then the window is opened, the order is picked and payees are
// posted one at a time. That sequence matters: the entry panel stays hidden until an order is
// picked, and posting stays disabled until a known payee is typed. Messages gather in ui from step
// to step, so a test clears them before a step whose messages it checks.
class AwardWindowTest : public OtherIncomeTest {
protected:
    // Runs the menu action by its name and then looks the window up by its type, so the menu
    // wiring is tested along with the window. The result is null when no such window is open,
    // which is why callers assert on it before use.
    template <class W>
    W* openAward(const char* menuItem)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // compile in a function that returns a pointer.
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(menuItem)));
        return WindowRegistry::find<W>();
    }
    frmJubilarne* jubilee() { return openAward<frmJubilarne>("mnuObrJub"); }
    frmGodisnje* annual() { return openAward<frmGodisnje>("mnuOGod"); }

    // Finds the order by the "id - " that starts its line in the chooser. The separator belongs to
    // the match, so order 1 is not taken for order 12. A failed ASSERT_GE returns from this helper
    // but not from its caller, which runs on with the failure recorded.
    static void pick(AwardWindow* w, qint64 id)
    {
        const int i = w->cmbNalog->findText(QString::number(id) + QStringLiteral(" - "), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << id;
        w->cmbNalog->setCurrentIndex(i);
    }
    static QString text(AwardWindow* w, const char* box) { return w->box(QString::fromLatin1(box))->text(); }
    // Types the payee and the net or the gross, then posts.
    static void post(AwardWindow* w, const char* id, const char* box, const char* amount)
    {
        // The payee goes in before the amount: typing the id loads a row already stored for that
        // payee and enables posting, so an amount typed earlier would not be the one posted.
        type(w->txtID_Radnik(), QString::fromLatin1(id));
        type(w->box(QString::fromLatin1(box)), QString::fromLatin1(amount));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    }
    // Example B's annual order: nets 40000 and 5000, 10000 free of tax, 10 %
    // tax, 14, 5.15 and 0.75 % contributions, both posted.
    frmGodisnje* annualOfTwo()
    {
        // The order must be stored before the window opens, since the chooser is expected to offer
        // it as soon as pick() runs.
        const qint64 order = addOrder(2, 0, 0, 10000);
        frmGodisnje* w = annual();
        // A plain null check, as ASSERT cannot be used in a function returning a pointer; the
        // caller asserts on the result.
        if (!w)
            return nullptr;
        pick(w, order);
        // Net 40000 gives gross (40000 - 10 % of 10000) / (1 - 0.10 - 0.199) = 39000 / 0.701,
        // about 55634.81. From that come 4563.48 tax and 7788.87, 2865.19 and 417.26
        // contributions. Adding these rounded parts to the net gives the gross of 55634.80.
        post(w, "1", "txtNeto", "40000");
        // Here the amount free of tax is held to the net of 5000, so the gross is 4500 / 0.701,
        // about 6419.40. The parts are 141.94, 898.72, 330.60 and 48.15, and with the net they add
        // up to 6419.41.
        post(w, "2", "txtNeto", "5000");
        return w;
    }
    void addAccounts()
    {
        // id_ostale is the kind of payment: 1 goes with the jubilee awards, while the annual ones
        // look for 2. A row under one kind does not serve the other.
        db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate, "
                                    "poziv_na_broj_porez, isplatni_racun, pozivZad_porez) "
                                    "VALUES (1, '840-4848-37', '97 11', '160-99', '97 22')"));
    }
};

// Creates the order in the dialog, posts two payees, then closes and reopens the window, so the
// totals checked at the end must come from the database and not from what the first window still
// held.
TEST_F(AwardWindowTest, AnnualEndToEndFromTheMenu)
{
    openOnSmallScreen();
    frmGodisnje* w = annual();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Godisnje  nagrade"));
    // The entry panel stays out of sight until an order is picked; the same check is turned round
    // after pick() below.
    EXPECT_TRUE(w->fraNalog->isHidden());

    // Queued before the click, because the click opens a modal dialog and does not return until
    // that dialog closes. The zero timer fires inside the dialog's own event loop, where
    // activeModalWidget() finds it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblTIP->text(), yuToUnicode(QStringLiteral("2 - Godi{nje nagrade")));
        d->txtNAZIV->setText(QStringLiteral("Godisnje 2024"));
        const std::pair<QLineEdit*, const char*> rates[] = {{d->txtPorez, "10"},  {d->txtPIO, "14"},
                                                           {d->txtZO, "5.15"},   {d->txtNEZ, "0.75"},
                                                           {d->txtNeoporezivi, "10000"}};
        // Real key presses are sent, so the boxes' own key handling takes part. Selecting the
        // whole text first makes the keys replace what the box already shows instead of adding to
        // it.
        for (const auto& [box, value] : rates) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(value));
        }
        // Saving ends the modal dialog, which lets the outer click on cmdNovi return and the
        // checks after it run.
        QTest::mouseClick(d->cmdSnimi, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdNovi, Qt::LeftButton);
    // The chooser must offer the saved order without the window being reopened; in an empty
    // database its id is 1.
    ASSERT_EQ(w->cmbNalog->count(), 1);
    pick(w, 1);
    ASSERT_FALSE(w->fraNalog->isHidden());
    EXPECT_EQ(w->label(QStringLiteral("lblZO"))->text(), QStringLiteral("5.15"));
    EXPECT_EQ(text(w, "txtNeoporezivi"), QStringLiteral("10,000.00"));

    post(w, "1", "txtNeto", "40000");
    // A successful post lists the row, empties the payee and disables posting again, so the next
    // payee has to be typed before anything more can be stored.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_EQ(text(w, "txtPrezime"), QString());
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    post(w, "2", "txtNeto", "5000");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));

    QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
    // Widgets given to deleteLater() are destroyed by the event loop, which does not run between
    // these statements. Delivering the pending deletions by hand makes the window really go, so
    // that the next menu call builds a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find<frmGodisnje>());
    w = annual();
    ASSERT_TRUE(w);
    pick(w, 1);
    // Sums of the two rows worked out at annualOfTwo(): tax 4563.48 + 141.94 = 4705.42, gross
    // 55634.80 + 6419.41 = 62054.21. The free part is 10000 + 5000, as the second payee's is held
    // to the net. The whole obligation adds the employer's equal contributions: 62054.21 + 8687.59
    // + 3195.79 + 465.41 = 74403.
    const std::pair<const char*, const char*> totals[] = {
        {"txtUkBroj", "2"},       {"txtUkNeto", "45000"},   {"txtUkNeoporezivo", "15000"}, {"txtUkPorez", "4705.42"},
        {"txtUPio", "8687.59"},   {"txtUZO", "3195.79"},    {"txtUNEZ", "465.41"},         {"txtUkBruto", "62054.21"},
        {"txtUObaveza", "74403"},
    };
    for (const auto& [box, value] : totals)
        EXPECT_TRUE(showsAsStored(text(w, box), QString::fromLatin1(value))) << box;
    ASSERT_EQ(w->rows().rowCount(), 2);
    // The row ids are read from a list column and not assumed, so the stored values below are
    // looked up for the payee in that place in the list.
    const qint64 first = w->rows().cell(0, AwardList::kaIdOoz).toLongLong();
    const qint64 second = w->rows().cell(1, AwardList::kaIdOoz).toLongLong();
    EXPECT_EQ(stored("Doprinosi_PIO_F", first).toDouble(), 7788.87);
    EXPECT_EQ(stored("Doprinosi_zo_F", first).toDouble(), 2865.19);
    // Gross 55634.80 plus the employer's side, 7788.87 + 2865.19 + 417.26, gives 66706.12.
    EXPECT_EQ(stored("ukupno_obaveza", first).toDouble(), 66706.12);
    EXPECT_EQ(stored("neoporezivi_deo", first).toDouble(), 10000);
    // The order allows 10000 free of tax, but this payee's net is 5000, and no more than that is
    // stored as free.
    EXPECT_EQ(stored("neoporezivi_deo", second).toDouble(), 5000);
    EXPECT_EQ(stored("POrez_stopa", second).toDouble(), 10);
    EXPECT_EQ(w->rows().cell(0, AwardList::kaIme), QStringLiteral("Petrovi} Marko"));
    EXPECT_EQ(w->rows().cell(0, AwardList::kaBanka), QStringLiteral("Banka Intesa"));
    EXPECT_EQ(w->rows().cell(0, AwardList::kaPartija), QStringLiteral("P-1"));
    EXPECT_EQ(w->rows().columnCount(), 14);

    // Besides the posting and closing buttons, the list takes in the last boxes of the entry and
    // totals groups, so a layout that outgrows the small screen shows up here.
    for (QWidget* c : {static_cast<QWidget*>(w->cmdKnjizi), static_cast<QWidget*>(w->cmdIzlaz),
                       static_cast<QWidget*>(w->cmdSpisak), static_cast<QWidget*>(w->cmdAzur),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtOBAVEZA"))),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtUObaveza")))})
        EXPECT_TRUE(shownWhole(c, area)) << qPrintable(c->objectName());
    EXPECT_FALSE(w->cmdSpisak->isHidden());
    EXPECT_TRUE(w->cmdSpisak->isEnabled());
}

// Recalculates on an edit that makes the amount smaller, then posts. Contributions worked out for
// the longer number must not stay in the boxes or reach the stored row.
TEST_F(AwardWindowTest, AnnualStoredRowLoadsWholeAndErasedNetStoresNoStaleContributions)
{
    const qint64 order = addOrder(2, 0, 0, 10000);
    frmGodisnje* w = annual();
    pick(w, order);
    // Typing 40000, then erasing back to 4000.
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // The value checked next, 14 % of the gross of about 55634.81, proves that contributions were
    // there before the digit is erased; without it the zeros below would prove nothing.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    EXPECT_EQ(text(w, "txtPIO"), QStringLiteral("7,788.87"));
    // One Backspace turns 40000 into 4000. At that net no tax or contributions are expected, so
    // the gross and the whole obligation both equal the net.
    QTest::keyClick(w->box(QStringLiteral("txtNeto")), Qt::Key_Backspace);
    for (const auto& [box, value] : {std::pair{"txtPIO", "0"}, std::pair{"txtZO", "0"}, std::pair{"txtNEZ", "0"},
                                     std::pair{"txtBruto", "4000"}, std::pair{"txtOBAVEZA", "4000"}})
        EXPECT_TRUE(showsAsStored(text(w, box), QString::fromLatin1(value))) << box;
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_EQ(rowCount(), 1);
    const qint64 row = w->rows().cell(0, AwardList::kaIdOoz).toLongLong();
    // The columns are checked as well as the boxes, since a box showing 0 does not prove that 0
    // was stored. The _F columns hold the employer's side.
    for (const char* column : {"Doprinosi_PIO", "Doprinosi_PIO_F", "Doprinosi_nez_F", "POrez_iznos"})
        EXPECT_EQ(stored(column, row).toDouble(), 0) << column;
    EXPECT_EQ(stored("ukupno_obaveza", row).toDouble(), 4000);

    // Posted again at 40000, the stored row comes back with its contributions.
    post(w, "1", "txtNeto", "40000");
    // Still one row: posting a payee again within the same order replaces the earlier row.
    ASSERT_EQ(rowCount(), 1);
    // Typing the id alone must bring the stored row back into the boxes, contributions included;
    // no amount is typed here.
    type(w->txtID_Radnik(), QStringLiteral("1"));
    for (const auto& [box, value] : {std::pair{"txtNeto", "40000"}, std::pair{"txtPIO", "7788.87"},
                                     std::pair{"txtOBAVEZA", "66706.12"}, std::pair{"txtBruto", "55634.8"}})
        EXPECT_TRUE(showsAsStored(text(w, box), QString::fromLatin1(value))) << box;
}

// A payee whose row would take the order's totals beyond the money range is
// not posted, and says so; the row corrected in its place is.
TEST_F(AwardWindowTest, APayeeTakingTheOrdersTotalsBeyondTheMoneyRangeIsNotPosted)
{
    const qint64 order = addOrder(2, 0, 0, 10000);
    frmGodisnje* w = annual();
    pick(w, order);
    // Large, yet within range alone: the gross is about 713 million million, and with the
    // employer's side the obligation is about 855 million million.
    post(w, "1", "txtNeto", "500000000000000");
    ASSERT_EQ(rowCount(), 1) << qPrintable(ui.texts().join(QLatin1Char('|')));
    ui.clear();
    // This payee would also fit alone. Together the two gross amounts come to about 1,284 million
    // million, so the refusal has to come from checking the order's sums and not just the row.
    post(w, "2", "txtNeto", "400000000000000");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(ui.texts(), QStringList{"Ukupni iznosi naloga sa ovim obra~unom bili bi van opsega koji program "
                                      "mo`e da ra~una! Obra~un nije proknji`en."});
    // A refused post leaves the payee in the box, whereas a successful one empties it.
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("2"));

    // The first payee's row corrected in place leaves room for the second.
    post(w, "1", "txtNeto", "40000");
    // The same amount that was refused now goes in. The check must therefore count the first
    // payee's replaced row at its new value and not add the old one to it.
    post(w, "2", "txtNeto", "400000000000000");
    EXPECT_EQ(rowCount(), 2) << qPrintable(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT NETO FROM obracun_ostale_zarade WHERE id_radnik = 1")).toDouble(),
              40000);
}

// Works the jubilee calculation from both ends, net to gross and gross to net, with tax and no
// contributions, and posts one payee twice.
TEST_F(AwardWindowTest, JubileeAccountsCalculationPostingAndTotals)
{
    addAccounts();
    const qint64 order = addOrder(1);
    // An order of the other kind, which must not appear in the jubilee chooser; the count of 1
    // below depends on it.
    addOrder(2);
    frmJubilarne* w = jubilee();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Jubilarne nagrade"));
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->label(QStringLiteral("lblRacun_Porez"))->text(), QStringLiteral("840-4848-37"));
    EXPECT_EQ(w->label(QStringLiteral("lblPOziv_Porez"))->text(), QStringLiteral("97 11"));
    EXPECT_EQ(text(w, "txtRAcun"), QStringLiteral("160-99"));
    EXPECT_EQ(text(w, "txtPBR"), QStringLiteral("97 22"));
    EXPECT_TRUE(w->cmdSpisak->isHidden());
    ASSERT_EQ(w->cmbNalog->count(), 1);
    pick(w, order);
    EXPECT_EQ(w->rows().columnCount(), 10);

    type(w->txtID_Radnik(), QStringLiteral("1"));
    // With 10 % tax and nothing free of it, the gross is 90000 / 0.9 = 100000 and the tax 10000.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("90000"));
    EXPECT_EQ(text(w, "txtPorez"), QStringLiteral("10,000.00"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("100,000.00"));
    // Typing the gross works backwards over the same boxes: tax 100.04, net 1000.40 - 100.04 =
    // 900.36.
    type(w->box(QStringLiteral("txtBruto")), QStringLiteral("1000.40"));
    EXPECT_EQ(text(w, "txtNeto"), QStringLiteral("900.36"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    post(w, "2", "txtBruto", "1000.40");
    // Twice for one payee keeps one row.
    post(w, "2", "txtBruto", "1000.40");
    ASSERT_EQ(rowCount(), 2);
    // These totals are expected as whole numbers: 2 x 1000.40 = 2000.80 shows 2001, 2 x 100.04 =
    // 200.08 shows 200, and 2 x 900.36 = 1800.72 shows 1801. A third row from the repeated post
    // would give about 3001.
    for (const auto& [box, value] : {std::pair{"txtUkBroj", "2"}, std::pair{"txtUkBruto", "2001"},
                                     std::pair{"txtUkPorez", "200"}, std::pair{"txtUkNeto", "1801"},
                                     std::pair{"txtUkNeoporezivo", "0"}, std::pair{"txtUkOsnovica", "2001"}})
        EXPECT_TRUE(showsAsStored(text(w, box), QString::fromLatin1(value))) << box;
    const qint64 row = w->rows().cell(0, AwardList::kjIdOoz).toLongLong();
    // The stored tax keeps its decimals; the rounding to whole numbers appears in the totals.
    EXPECT_EQ(stored("POrez_iznos", row).toDouble(), 100.04);
    // A jubilee row has no contributions, so both a null column and a zero are accepted.
    EXPECT_TRUE(stored("Doprinosi_PIO", row).isNull() || stored("Doprinosi_PIO", row).toDouble() == 0);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

TEST_F(AwardWindowTest, JubileeWithoutAccountsAndBadInput)
{
    const qint64 order = addOrder(1);
    const qint64 other = addOrder(2);
    frmJubilarne* w = jubilee();
    ASSERT_TRUE(w);
    // Opening the window without an account row gives this one warning, but the window still opens
    // and can be used.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite uplatne racune za Jubilarne nagrade!")});
    EXPECT_EQ(text(w, "txtRAcun"), QString());
    ui.clear();

    // A real order, but of the annual kind, typed by hand instead of chosen from the list. The
    // window must not open its entry panel for it.
    w->cmbNalog->setEditText(QString::number(other) + QStringLiteral(" - another kind"));
    EXPECT_TRUE(w->fraNalog->isHidden());
    pick(w, order);
    ASSERT_FALSE(w->fraNalog->isHidden());
    // An unknown payee: silent, posting disabled.
    type(w->txtID_Radnik(), QStringLiteral("77"));
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    EXPECT_TRUE(ui.texts().isEmpty());
    type(w->txtID_Radnik(), QStringLiteral("1"));
    ASSERT_TRUE(w->cmdKnjizi->isEnabled());
    // Nothing typed: the box that gives no gross is named.
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Polje \"NETO IZNOS\" je prazno ili 0, pa obra~un nema bruto "
                                                     "iznos! Unesite iznos pa proknji`ite.")});
    EXPECT_EQ(rowCount(), 0);

    // Ctrl+Shift+T and Ctrl+Alt+T do nothing.
    for (auto mods : {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier}) {
        // The chooser has the focus here, so its editable text may take the key; that is why the
        // order is picked again after the loop.
        QTest::keyClick(w->cmbNalog, Qt::Key_T, mods);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A letter the keys left in the chooser names no order: the order is picked again.
    pick(w, order);

    // A row whose employee is gone stops the list; the rows listed are totalled.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, neoporezivi_deo) "
                                "VALUES (?, 1, 90, 100, 0), (?, 55, 900, 1000, 0), (?, 2, 9, 10, 0)"),
                 {order, order, order});
    // The opening warnings and the empty-amount message are dropped, leaving just what the reload
    // says.
    ui.clear();
    w->UcitajObracuneNaloga();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Greska pronalazenja radnika u bazi!")});
    // Payee 2 after the missing one is valid, yet is not listed. A gross of 100 shows that the
    // total follows the list; skipping the bad row would give 110, and summing the table 1110.
    EXPECT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(text(w, "txtUkBruto"), QStringLiteral("100.00"));
}

// Opens the window while a second connection holds the database. The account row exists, so a
// message that it is missing would be wrong; the lock has to be what is reported.
TEST_F(AwardWindowTest, JubileeUnderALockHeldElsewhereSaysThatAlone)
{
    addAccounts();
    // A short wait in milliseconds, so that the statements refused because of the lock fail
    // quickly instead of holding up the test.
    db().setBusyTimeout(20);
    auto other = Database::open(path("plate.mdb"));
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    other->execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET isplatni_racun = isplatni_racun"));
    ASSERT_TRUE(jubilee());
    // The lock is let go before the messages are examined, so later database work in the fixture
    // is not held up by it.
    other->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    const QStringList said = ui.texts();
    ASSERT_FALSE(said.isEmpty());
    for (const QString& text : said)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Baza je zauzeta na drugom ra~unaru!"))) << qPrintable(text);
}

TEST_F(AwardWindowTest, AnnualPayerAccountIsTheLastFlaggedOne)
{
    Database& firma = bazaPreduzeca();
    // Two banks are flagged, the first and the third, so taking the first match would show 111 and
    // ignoring the flag could show 222.
    firma.execute(QStringLiteral("INSERT INTO Banke (ID_BAnka, Naziv, Podrazumevana, Racun) VALUES "
                                 "(1, 'Prva', 1, '111'), (2, 'Druga', 0, '222'), (3, 'Treca', 1, '333')"));
    frmGodisnje* w = annual();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label(QStringLiteral("lblRacun"))->text(), QStringLiteral("333"));
    EXPECT_TRUE(w->cmbRacun->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmJubilarne* j = jubilee();
    // The jubilee window leaves this label empty even though flagged accounts exist.
    EXPECT_EQ(j->label(QStringLiteral("lblRacun"))->text(), QString());
}

// Takes one posted annual order through its outputs in turn: the tax return, the contribution
// return, the recapitulation, the payment orders and the Specifikacija page. They share the same
// two rows, so their figures must agree with each other.
TEST_F(AwardWindowTest, AnnualOrderFillsItsReturnsRecapitulatesAndPays)
{
    openOnSmallScreen();
    registerReturnWindows();
    db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, racun_porez_na_plate, racun_pio, racun_zo, "
                                "racun_nezaposlenost, racun_pio_firma, racun_zo_firma, racun_nezaposlenost_firma) "
                                "VALUES ('205-9', '840-P', 'p', 'z', 'n', 'pf', 'zf', 'nf')"));
    Database& firma = bazaPreduzeca();
    // This account differs from the 205-9 in parametri2 on purpose of the checks below: the
    // recapitulation takes 205-9, while the payment orders take this one.
    firma.execute(QStringLiteral("INSERT INTO Banke (ID_BAnka, Naziv, Podrazumevana, Racun) VALUES (1, 'Prva', 1, '111-1-47')"));
    // The payees' accounts, as payment orders take them.
    db().execute(QStringLiteral("UPDATE radnici SET tekuci_Racun = CASE id_radnik WHEN 1 THEN '160-1-73' ELSE '160-2-70' END"));
    firma.execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad) VALUES ('Firma', 'Ulica 1', 'Beograd')"));
    frmGodisnje* w = annualOfTwo();
    ASSERT_TRUE(w);
    ASSERT_EQ(text(w, "txtUkPorez"), QStringLiteral("4,705.42"));
    ui.clear();

    QTest::mouseClick(w->cmdPoreska_Porez, Qt::LeftButton);
    auto* opj = dynamic_cast<PorezNaZaradeForm*>(WindowRegistry::find(kPorezNaZaradeWindow));
    ASSERT_TRUE(opj);
    using P = PorezNaZaradeForm;
    // The return shows whole amounts: gross 62054.21 as 62054, less 15000 free of tax leaves
    // 47054, and the tax 4705.42 shows as 4705.
    const std::tuple<int, int, const char*> opjCells[] = {
        {2, P::BrojZaposlenih, "2"},
        {2, P::Iznos, "62054"},
        {4, P::Opis, "Poresko oslobo|enje od 10,000.00 dinara (~l 15a st.2 Zakona)"},
        {4, P::BrojZaposlenih, "2"},
        {4, P::Iznos, "15000"},
        {7, P::Iznos, "47054"},
        {9, P::Opis, "Obra~unati porez na zarade zaposlenih (3+4) x 10%"},
        {9, P::Iznos, "4705"},
        {15, P::BrojZaposlenih, "2"},
        {15, P::Iznos, "4705"},
        {18, P::Opis, "Obra~unati i pla}eni porez na zarade za privremene  i povremene poslove (10 x 10%)"},
        {27, P::Iznos, "4705"},
    };
    for (const auto& [red, kolona, value] : opjCells)
        EXPECT_EQ(opj->cell(red, kolona), QString::fromLatin1(value)) << red << " " << kolona;
    EXPECT_EQ(opj->label(P::Label::ISplata), QStringLiteral("1"));
    EXPECT_EQ(opj->label(P::Label::PZ), QStringLiteral("10"));
    EXPECT_EQ(opj->label(P::Label::Mesec), QString());
    EXPECT_EQ(opj->label(P::Label::Racun), QStringLiteral("840-P"));

    // A return left showing the owner's PP OD-P becomes a PP OD.
    DoprinosiForm* od = otvoriDoprinose();
    ASSERT_TRUE(od);
    od->setLabel(DoprinosiForm::Label::TIP, DoprinosiForm::naslovODP());
    od->popuniNatpiseODP();
    ui.clear();
    QTest::mouseClick(w->cmdPrijavaDoprinosi, Qt::LeftButton);
    EXPECT_EQ(od->label(DoprinosiForm::Label::TIP), DoprinosiForm::naslovOD());
    ASSERT_EQ(od->rowCount(), DoprinosiForm::kRowCountOD);
    // One side's contributions are 8688 + 3196 + 465 = 12349, and both sides together 24697.58,
    // shown as 24698. Doubling the rounded 12349 gives the same result here.
    const std::pair<int, const char*> odCells[] = {{2, "62054"},  {3, "2"},     {11, "62054"}, {12, "24698"},
                                                   {13, "12349"}, {14, "8688"}, {15, "3196"},  {16, "465"},
                                                   {17, "12349"}, {18, "8688"}, {45, "465"},   {66, "465"}};
    for (const auto& [red, value] : odCells) {
        EXPECT_EQ(od->cell(red, DoprinosiForm::Ukupno), QString::fromLatin1(value)) << red;
        EXPECT_EQ(od->cell(red, DoprinosiForm::ObrNaIsplZaradu), QString::fromLatin1(value)) << red;
    }
    EXPECT_EQ(od->cell(39, DoprinosiForm::Racun), QStringLiteral("p"));
    EXPECT_EQ(od->cell(4, DoprinosiForm::Ukupno), QString());

    // Without the kind's accounts: the warning, and nothing handed over.
    programState().gVrstaIsplateRekapitulacije = 5;
    QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite uplatne racune za ovaj tip isplata!")});
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 5);
    EXPECT_TRUE(programState().gPozivalacRekapitulacije.isNull());
    // The row for kind 2 is what was lacking; with it the same click opens the dialog.
    db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate) VALUES (2, '840-2-25')"));
    ui.clear();
    QMap<QString, QString> recap;
    QString payer;
    // The dialog is modal, so its contents are copied out from inside its event loop and then it
    // is rejected, which lets the click below return. The copies are needed because the dialog is
    // not used after that.
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<frmRekapitulacijaUplatnihOstale*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        for (int i = 0; i < r->model().rowCount(); ++i)
            recap[r->model().cell(i, RecapRow::Vrsta)] = r->model().cell(i, RecapRow::Iznos);
        payer = r->tekuci();
        r->reject();
    });
    QTest::mouseClick(w->cmdRekapRacuna, Qt::LeftButton);
    EXPECT_EQ(recap.value(QStringLiteral("Doprinosi za PIO - poslodavac")), QStringLiteral("8687.59"));
    EXPECT_EQ(recap.value(QStringLiteral("Doprinosi za PIO")), QStringLiteral("8687.59"));
    EXPECT_EQ(recap.value(QStringLiteral("Doprinosi za Zdravstveno osiguranje - poslodavac")), QStringLiteral("3195.79"));
    EXPECT_EQ(recap.value(QStringLiteral("Doprinosi za osig.za slu~aj nezaposlenosti - poslodavac")),
              QStringLiteral("465.41"));
    EXPECT_EQ(recap.value(QStringLiteral("****** UKUPNA OBAVEZA  ******")), QStringLiteral("74403"));
    EXPECT_EQ(payer, QStringLiteral("205-9"));
    // Once the accounts are there, the kind and the calling window are handed over through the
    // shared program state.
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 2);
    EXPECT_EQ(programState().gPozivalacRekapitulacije.data(), static_cast<QWidget*>(w));

    // Payment orders: a closed dialog prints nothing; one copy gives the two payees and the tax.
    programState().gAdresaFirme = QStringLiteral("Ulica 1, Beograd");
    ScopedRecordingPrinter printer;
    ui.clear();
    // No answer is queued, so the question about copies counts as closed, and the preset 1 must
    // not be taken as consent to print.
    QTest::mouseClick(w->cmdSpisak, Qt::LeftButton);
    EXPECT_EQ(printer->documentsEnded(), 0);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Broj kopija"));
    EXPECT_EQ(ui.shown()[0].preset, QStringLiteral("1"));
    ui.answer(QStringLiteral("1"));
    QTest::mouseClick(w->cmdSpisak, Qt::LeftButton);
    ASSERT_EQ(printer->documentsEnded(), 3);
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("Petrovi} Marko")));
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("= 40,000.00")));
    // The account 111-1-47 is printed in its full 18 digits: the middle part is filled with zeros
    // to 13 places between the three leading digits and the two last ones.
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("111000000000000147")));
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("Ulica 1, Beograd")));
    // The third document is the tax order, after those of the two payees, and carries the order's
    // total tax.
    EXPECT_TRUE(printer->texts(3).contains(QStringLiteral("= 4,705.42")));
    // Copies: one whole number from 1 to 3, or refused naming the question, nothing printed.
    const std::pair<const char*, int> copies[] = {{"2", 6},   {" 3 ", 9}, {"4", 0},   {"1000", 0}, {"1.5", 0},
                                                  {"2,5", 0}, {"0", 0},   {"-2", 0},  {"abc", 0},  {"", 0},
                                                  {"1e0", 0}, {"0x1", 0}};
    for (const auto& [typed, documents] : copies) {
        // The recorder keeps counting until it is cleared, so without this the documents of
        // earlier inputs would be added to the next.
        printer.record().clear();
        ui.clear();
        ui.answer(QString::fromLatin1(typed));
        QTest::mouseClick(w->cmdSpisak, Qt::LeftButton);
        EXPECT_EQ(printer->documentsEnded(), documents) << typed;
        const QStringList said = warnings();
        EXPECT_EQ(said.size(), documents ? 0 : 1) << typed;
        if (!documents && !said.isEmpty())
            EXPECT_TRUE(said[0].contains(QStringLiteral("\"Broj kopija\""))) << qPrintable(said[0]);
    }

    // The Specifikacija page upright after the landscape orders, with the tax to two decimals.
    printer.record().clear();
    ui.clear();
    QTest::mouseClick(w->cmdSpeciFikacija, Qt::LeftButton);
    ASSERT_EQ(printer->documentsEnded(), 1);
    // The orders printed just before were landscape, so the page has to set its own orientation
    // and not inherit the last one.
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    EXPECT_EQ(printer->texts(1).count(QStringLiteral(" 4,705.42")), 2);
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("PP OPJ1")));
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

TEST_F(AwardWindowTest, AnnualOrdersArePaidFromTheFirmsAccountAndNeverWithoutOne)
{
    openOnSmallScreen();
    db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate) VALUES (2, '840-2-25')"));
    db().execute(QStringLiteral("UPDATE radnici SET tekuci_Racun = CASE id_radnik WHEN 1 THEN '160-1-73' ELSE '160-2-70' END"));
    Database& firma = bazaPreduzeca();
    // A bank exists, but with its default flag at 0. Its account 222 must not be used, which
    // leaves the account in the company data.
    firma.execute(QStringLiteral("INSERT INTO Banke (ID_BAnka, Naziv, Podrazumevana, Racun) VALUES (1, 'Prva', 0, '222')"));
    firma.execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, ziroracun) "
                                 "VALUES ('Firma', 'Ulica 1', 'Beograd', '160-0000000012345-95')"));
    frmGodisnje* w = annualOfTwo();
    ASSERT_TRUE(w);
    ui.clear();

    // No account flagged as the default: the company data's account pays every order.
    ScopedRecordingPrinter printer;
    ui.answer(QStringLiteral("1"));
    QTest::mouseClick(w->cmdSpisak, Qt::LeftButton);
    // One copy makes three documents, and the loop below looks for the paying account in the tax
    // order as well as in the payees' orders.
    ASSERT_EQ(printer->documentsEnded(), 3);
    for (int d = 1; d <= 3; ++d)
        EXPECT_TRUE(printer->texts(d).contains(QStringLiteral("160000000001234595"))) << d;
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("160000000000000173")));
    EXPECT_TRUE(printer->texts(3).contains(QStringLiteral("840000000000000225")));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Broj kopija")});

    // Without it: no order, and one sentence, before any copies are asked for.
    firma.execute(QStringLiteral("UPDATE podaci SET ziroracun = NULL"));
    printer.record().clear();
    ui.clear();
    // The expected list holds the warning alone. "Broj kopija" would appear in it too if the
    // copies were asked for before the account was checked.
    QTest::mouseClick(w->cmdSpisak, Qt::LeftButton);
    EXPECT_EQ(printer->documentsEnded(), 0);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite ra~un firme (podrazumevani ra~un firme ili ziroracun u "
                                                     "podacima o firmi), bez njega se nalozi ne {tampaju!")});
}

// Without the account row in parametri2 the contribution return still opens, but it gets the
// warning and stays without rows instead of showing a half-filled table.
TEST_F(AwardWindowTest, AnnualContributionReturnWithoutAccountsGetsNoCells)
{
    openOnSmallScreen();
    registerReturnWindows();
    const qint64 order = addOrder(2);
    frmGodisnje* w = annual();
    ASSERT_TRUE(w);
    pick(w, order);
    ui.clear();
    QTest::mouseClick(w->cmdPrijavaDoprinosi, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste uneli uplatne racune!")});
    DoprinosiForm* od = dynamic_cast<DoprinosiForm*>(WindowRegistry::find(kDoprinosiWindow));
    ASSERT_TRUE(od);
    EXPECT_EQ(od->rowCount(), 0);
}

TEST_F(AwardWindowTest, JubileeOrderPrintsItsReturnsAndFillsThePPPPD)
{
    openOnSmallScreen();
    registerReturnWindows();
    addAccounts();
    addEmployee(3, "Ili}", "Jovan", 1);
    db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = 7 WHERE id_radnik = 1"));
    const qint64 order = addOrder(1, 0, 0, 20000);
    frmJubilarne* w = jubilee();
    ASSERT_TRUE(w);
    pick(w, order);
    // Taxed 0, 1000 and 2000 above the 20000 free of tax.
    post(w, "1", "txtNeto", "20000");
    post(w, "2", "txtNeto", "29000");
    post(w, "3", "txtNeto", "38000");
    ASSERT_EQ(text(w, "txtUkPorez"), QStringLiteral("3,000.00"));
    ui.clear();

    ScopedRecordingPrinter printer;
    // The company data row is still missing, so the first click must warn and print nothing; the
    // same click is repeated once the row is there.
    QTest::mouseClick(w->cmdPoreska_Porez, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite podatke u bazu tarvelin!")});
    EXPECT_EQ(printer->documentsEnded(), 0);
    bazaPreduzeca().execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, PIB, maticni, telefon) "
                                           "VALUES ('Firma', 'Ulica 1', 'Beograd', '100200300', '0808', '011-22')"));
    ui.clear();
    QTest::mouseClick(w->cmdPoreska_Porez, Qt::LeftButton);
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("Uplatni ra~un poreza na zarade: 840-4848-37")));
    // 60000 is the part free of tax, 20000 for each of three payees.
    EXPECT_TRUE(printer->texts(1).contains(QStringLiteral("60000")));

    // The Specifikacija page upright after the landscape return.
    printer.record().clear();
    QTest::mouseClick(w->cmdSpeciFikacija, Qt::LeftButton);
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    // Counts the matching amounts, because the checks inside the loop would pass unnoticed if the
    // text were not printed at all.
    int amounts = 0;
    for (const auto& item : printer->items()) {
        EXPECT_LE(item.y, 103) << qPrintable(item.text);
        if (item.text == QStringLiteral(" 3,000.00")) {
            // An item's x is its left edge, so half the printed width is added to compare the
            // centre; this holds however wide the font makes the text.
            EXPECT_NEAR(item.x + printedWidth(item) / 2, 167.5, 1e-3);
            EXPECT_TRUE(item.y == 85 || item.y == 95);
            ++amounts;
        }
    }
    EXPECT_EQ(amounts, 2);
    const auto* code = printer->findText(QStringLiteral("PP OPJ1"));
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->x + printedWidth(*code) / 2, 150, 1e-3);
    EXPECT_DOUBLE_EQ(code->y, 45);

    // A run list's fill left its marker showing; this fill starts without it.
    PPPPDFiller* filler = openPPPPDFiller();
    ASSERT_TRUE(filler);
    filler->PokaziOznaku(PPPPDFiller::Oznaka::Akontacija);
    QTest::mouseClick(w->cmdIZvoz, Qt::LeftButton);
    auto* ppppd = WindowRegistry::find<frmPPPPD>();
    ASSERT_TRUE(ppppd);
    const PPPPDListModel& rows = ppppd->model();
    ASSERT_EQ(rows.rowCount(), 3);
    // Pairs of payee id and tax base: the gross amounts 20000, 30000 and 40000 less 20000 each.
    // The payee without tax is still listed, with a base of 0.
    const char* expected[3][2] = {{"1", "0"}, {"2", "10000"}, {"3", "20000"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows.cell(r, 0), QString::fromLatin1(expected[r][0]));
        EXPECT_EQ(rows.cell(r, 10), QString::fromLatin1(expected[r][1]));
        EXPECT_EQ(rows.cell(r, 11), QString::fromLatin1(expected[r][1]));
        EXPECT_EQ(rows.cell(r, 6), QStringLiteral("101110000"));
        EXPECT_TRUE(rows.isChecked(r));
    }
    EXPECT_EQ(rows.cell(0, 3), QStringLiteral("Petrovi}"));
    // The municipality code stored as the number 7 must come out padded to three digits.
    EXPECT_EQ(rows.cell(0, 5), QStringLiteral("007"));
    EXPECT_EQ(rows.cell(1, 12), QStringLiteral("1000"));
    // The marker switched on before the fill has to be hidden by it, or it would describe this
    // order wrongly.
    EXPECT_TRUE(ppppd->lblAkontacija->isHidden());
    EXPECT_TRUE(ppppd->lblKonacna->isHidden());
    EXPECT_EQ(ppppd->POD121->currentText(), QStringLiteral("05 - Maj"));
    EXPECT_EQ(ppppd->POD122->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(ppppd->POD22->text(), QStringLiteral("100200300"));
    EXPECT_EQ(ppppd->POD25->text(), QStringLiteral("0808"));
    EXPECT_EQ(ppppd->POD28->text(), QStringLiteral("011-22"));
    EXPECT_EQ(ppppd->POD29->text(), QStringLiteral("Ulica 1"));
    // The bases 0 + 10000 + 20000 and the taxes 0 + 1000 + 2000, added up by the form.
    EXPECT_EQ(ppppd->txtUk[0]->text(), QStringLiteral("30,000.00"));
    EXPECT_EQ(ppppd->txtUk[2]->text(), QStringLiteral("3,000.00"));
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

// Every typed text into the net and gross boxes of both award windows: taken
// whole, or refused naming the box, the box keeping the text and the stored
// rows unchanged; no result ever "inf".
TEST_F(AwardWindowTest, TypedTextsTakenWholeOrRefusedNamingTheBox)
{
    for (int kind : {1, 2}) {
        const qint64 order = addOrder(kind);
        // A row for another payee gives the table something to lose, so that comparing the stored
        // rows after a refusal is not a comparison of two empty tables.
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO) VALUES (?, 2, 1, 2)"),
                     {order});
        AwardWindow* w = kind == 1 ? static_cast<AwardWindow*>(jubilee()) : static_cast<AwardWindow*>(annual());
        ASSERT_TRUE(w);
        pick(w, order);
        // The refusal must name the box by its caption, and the gross box is captioned differently
        // in the two windows.
        const std::pair<const char*, const char*> boxes[] = {{"txtNeto", "NETO IZNOS"},
                                                             {"txtBruto", kind == 1 ? "Bruto obaveza" : "Bruto"}};
        for (const auto& [name, caption] : boxes) {
            for (const TypedText& t : kTypedTexts) {
                const QString typed = QString::fromUtf8(t.text);
                SCOPED_TRACE(std::to_string(kind) + " " + name + " <" + t.text + ">");
                // The previous text's row would otherwise be loaded with the payee. The delete
                // covers every order, so the later query by payee finds just the row posted in
                // this round.
                db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade WHERE id_radnik = 1"));
                // Emptying the id before typing it again makes the window load the payee afresh,
                // even when the last text was refused and the id stayed in place.
                w->txtID_Radnik()->clear();
                type(w->txtID_Radnik(), QStringLiteral("1"));
                ui.clear();
                QLineEdit* box = w->box(QString::fromLatin1(name));
                type(box, typed);
                // Taken after the typing and right before the click, so a difference can come from
                // the post alone.
                const QStringList before = tableRows("obracun_ostale_zarade");
                QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                for (QLineEdit* shown : w->findChildren<QLineEdit*>())
                    EXPECT_FALSE(shown->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
                // A text without an amount is one to be refused: one warning naming the box, no
                // change in the table, and the typed text left for correction.
                if (!t.amount) {
                    EXPECT_EQ(refusalsNaming(caption), 1) << qPrintable(warnings().join(QLatin1Char('|')));
                    EXPECT_EQ(tableRows("obracun_ostale_zarade"), before);
                    EXPECT_EQ(box->text(), typed);
                    continue;
                }
                EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
                const QString column = QLatin1String(name) == QLatin1String("txtNeto") ? QStringLiteral("NETO")
                                                                                       : QStringLiteral("BRUTO");
                // The column read is that of the box typed into, so the amount must be stored
                // exactly as typed and not come back altered from the net and gross calculation.
                EXPECT_EQ(db().queryValue(QStringLiteral("SELECT %1 FROM obracun_ostale_zarade WHERE id_radnik = 1")
                                              .arg(column))
                              .toDouble(),
                          *t.amount);
            }
        }
    }
}

}  // namespace
