// The contract-income window as the user works it: the menu, the chooser, the
// payee, the calculation from typed amounts, posting, deleting and the list.
#include "common/textlist.h"
#include "otherincome/contractlist.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincomefixture.h"
#include "platform/clock.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>

namespace {

using F = ContractField;

// Gives the contract window's tests their suite name; the database, the scripted dialogs in ui and
// the set-up come from OtherIncomeTest. A typical test adds its orders, opens the window from the
// menu, chooses an order, names the payee and then types an amount. The steps depend on each
// other: the rates come with the order, and posting stays disabled until a payee is found.
class ContractWindowTest : public OtherIncomeTest {};

TEST_F(ContractWindowTest, EndToEndFromTheMenu)
{
    openOnSmallScreen();
    frmUgovorODelu* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ugovor o privremenim i povremenim poslovima"));
    EXPECT_EQ(w->lblNaziv->text(), QStringLiteral("Isplate po ugovoru o privremenim i povremenim poslovima"));
    EXPECT_TRUE(w->fraNalog->isHidden());

    // "Novi nalog": the dialog gets order A's rates.
    QTimer::singleShot(0, [] {
        // Runs from the dialog's own event loop while the click on cmdNovi below is still waiting
        // for the dialog to close.
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblTIP->text(), QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
        d->txtNAZIV->setText(QStringLiteral("Ugovori maj"));
        // One rate is typed with a decimal comma, 5,15; the label checked after the order is
        // chosen shows it as 5.15.
        const std::pair<QLineEdit*, const char*> rates[] = {
            {d->txtPorez, "10"}, {d->txtPIO, "14"}, {d->txtZO, "5,15"}, {d->txtNEZ, "0.75"},
            {d->txtPIOF, "11"},  {d->txtZOF, "5.15"}, {d->txtNEZF, "0"}, {d->txtMinimalna, "34000"}};
        for (const auto& [box, value] : rates) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(value));
        }
        QTest::mouseClick(d->cmdSnimi, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdNovi, Qt::LeftButton);
    ASSERT_EQ(w->cmbNalog->count(), 1);
    EXPECT_TRUE(w->cmbNalog->itemText(0).startsWith(QStringLiteral("1 - ")));
    EXPECT_TRUE(w->cmbNalog->itemText(0).endsWith(QStringLiteral(" - Ugovori maj")));

    choose(w, 1);
    ASSERT_FALSE(w->fraNalog->isHidden());
    EXPECT_EQ(w->label(QStringLiteral("lblZO"))->text(), QStringLiteral("5.15"));
    // The net that belongs to the minimal base of 34000: the deductions add up to 10 + 14 + 5.15 +
    // 0.75 = 29.9 percent, and 34000 * 0.701 = 23834.
    EXPECT_EQ(text(w, "txtMinimalnaN"), QStringLiteral("23,834.00"));
    type(w->txtID_Radnik(), QStringLiteral("1"));
    EXPECT_EQ(text(w, "txtPrezime"), yuToUnicode(QStringLiteral("Petrovi}")));
    EXPECT_TRUE(w->cmdKnjizi->isEnabled());
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    // 40000 / 0.701 is 57061.34, but each deduction is a whole number: 5706 + 7989 + 2939 + 428 =
    // 17062, and 40000 + 17062 = 57062. The contributions on top of the gross, at 11 and 5.15
    // percent, are 6277 and 2939, which makes the obligation 66278.
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("57,062.00"));
    EXPECT_EQ(text(w, "txtOBAVEZA"), QStringLiteral("66,278.00"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));

    QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
    // Delivers the deferred deletion of the closed window, so that the next open builds a new one
    // and reads the posted row from the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find<frmUgovorODelu>());
    w = open();
    ASSERT_TRUE(w);
    choose(w, 1);
    ASSERT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(w->rows().cell(0, ContractList::kBruto), QStringLiteral("57062"));
    EXPECT_EQ(w->rows().cell(0, ContractList::kObaveza), QStringLiteral("66278"));
    EXPECT_EQ(text(w, "txtUObaveza"), QStringLiteral("66,278.00"));
    const qint64 row = w->rows().cell(0, ContractList::kIdOoz).toLongLong();
    EXPECT_EQ(stored("POrez_stopa", row).toDouble(), 10);
    EXPECT_EQ(stored("neoporezivi_deo", row).toDouble(), 0);

    // It fits the small screen, every part of it.
    for (QWidget* c : {static_cast<QWidget*>(w->cmdKnjizi), static_cast<QWidget*>(w->cmdIzlaz),
                       static_cast<QWidget*>(w->cmdIZvoz), static_cast<QWidget*>(w->cmdAzur),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtOBAVEZA"))),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtUObaveza")))})
        EXPECT_TRUE(shownWhole(c, area)) << qPrintable(c->objectName());
}

TEST_F(ContractWindowTest, KindSetUpAndAnotherKindWhileOpen)
{
    // One order of each of two kinds. The chooser lists just those of the kind opened, so its
    // count shows which kind is in force.
    const qint64 a = addOrder(3);
    addOrder(4);
    frmUgovorODelu* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cmdOD->isHidden());
    EXPECT_FALSE(w->cmdOPJ->isHidden());
    EXPECT_TRUE(w->cmdSpisak->isHidden());
    EXPECT_TRUE(w->cmdObracun->isEnabled());
    EXPECT_TRUE(w->cmdSpeciFikacija->isEnabled());
    EXPECT_FALSE(w->mImaRacune());
    ASSERT_EQ(w->cmbNalog->count(), 1);
    // An order and a payee are chosen before the kind changes, so that anything left over from
    // them would show in the checks below.
    choose(w, a);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    ASSERT_FALSE(w->fraNalog->isHidden());

    // Another menu item reuses the open window and the pointer stays the same, so the window has
    // to reset its own chooser, frame, payee and boxes.
    ASSERT_EQ(open("mnuStrPr"), w);
    EXPECT_EQ(w->kind(), 7);
    EXPECT_TRUE(w->cmdOD->isHidden());
    EXPECT_EQ(w->cmbNalog->count(), 0);
    EXPECT_TRUE(w->fraNalog->isHidden());
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_EQ(text(w, "txtPrezime"), QString());
    // For kind 7 the gross is a result and cannot be typed; the next kind opened has to unlock the
    // box again.
    EXPECT_TRUE(w->box(QStringLiteral("txtBruto"))->isReadOnly());
    open("mnuOSAutor");
    EXPECT_FALSE(w->box(QStringLiteral("txtBruto"))->isReadOnly());
    EXPECT_EQ(w->cmbNalog->count(), 1);
}

TEST_F(ContractWindowTest, ChooserFollowsTheTypedNumber)
{
    // Order 5 is of another kind: its number exists in the database but must not be accepted by
    // this chooser.
    for (int i = 1; i <= 12; ++i)
        addOrder(i == 5 ? 4 : 3, i);
    frmUgovorODelu* w = open();
    ASSERT_TRUE(w);
    w->cmbNalog->setFocus();
    QTest::keyClicks(w->cmbNalog, QStringLiteral("1"));
    // Each key chooses on its own, so order 1 is already loaded when the second key moves the
    // choice on to 12.
    EXPECT_EQ(w->chosenOrder(), 1);
    QTest::keyClicks(w->cmbNalog, QStringLiteral("2"));
    EXPECT_EQ(w->chosenOrder(), 12);
    EXPECT_FALSE(w->fraNalog->isHidden());
    w->cmbNalog->setEditText(QStringLiteral("5 - another kind"));
    EXPECT_EQ(w->chosenOrder(), 0);
    EXPECT_TRUE(w->fraNalog->isHidden());
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ContractWindowTest, PostingStoresNormedCostsAndTheSmallerNonTaxablePart)
{
    struct Case {
        double normirani, neoporezivi;
        const char* gross;
        double costs, nonTaxable;
    };
    // 20 percent of 6170 is exactly 1234; of 6172.5 it is 1234.5, which goes to the even 1234 and
    // not up to 1235. In the third case 5000 could stay untaxed but the gross is just 4000, so
    // 4000 is stored.
    for (const Case& k : {Case{20, 0, "6170", 1234, 0}, Case{20, 0, "6172.5", 1234, 0},
                          Case{0, 5000, "4000", 0, 4000}}) {
        // The order is added before the menu action runs, so that the chooser can list it.
        const qint64 order = addOrder(3, 0, k.normirani, k.neoporezivi);
        frmUgovorODelu* w = open();
        choose(w, order);
        type(w->txtID_Radnik(), QStringLiteral("1"));
        type(w->box(QStringLiteral("txtBruto")), QString::fromLatin1(k.gross));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        ASSERT_EQ(w->rows().rowCount(), 1) << k.gross;
        const qint64 row = w->rows().cell(0, ContractList::kIdOoz).toLongLong();
        EXPECT_EQ(stored("normirani_troskovi", row).toDouble(), k.costs) << k.gross;
        EXPECT_EQ(stored("neoporezivi_deo", row).toDouble(), k.nonTaxable) << k.gross;
    }
}

TEST_F(ContractWindowTest, PostingRefusals)
{
    const qint64 order = addOrder(13);
    frmUgovorODelu* w = open("mnuOstDnevnice");
    choose(w, order);
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);  // disabled without a payee
    // Called directly, past the disabled button, to reach the check for a payee. The click before
    // it adds no message, as the three texts expected below confirm.
    w->calculation().post();
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("12000"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    // The refusals come one at a time: payee, then days, then net. With the days entered, the net
    // of 0 is the next thing refused.
    type(w->box(QStringLiteral("txtBrojDana")), QStringLiteral("2"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("0"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Niste izabrali radnika!"),
                                       QStringLiteral("Niste uneli broj dnevnica!"),
                                       QStringLiteral("Polje \"NETO IZNOS\" je prazno ili 0! "
                                                      "Unesite iznos pa proknji`ite.")}));
    EXPECT_EQ(rowCount(), 0);

    // Internship at or above the minimal base: nothing to post.
    ui.clear();
    const qint64 seven = addOrder(7);
    open("mnuStrPr");
    choose(w, seven);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // The limit itself, a net equal to the minimal base. The gross comes out as 0, so posting
    // complains about missing data and not about the net.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("34000"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("0.00"));
    EXPECT_EQ(text(w, "txtPorez"), QStringLiteral("0.00"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste uneli potrebne podatke!")});
    EXPECT_EQ(rowCount(), 0);

    // An unknown payee: cleared, posting disabled, nothing said.
    ui.clear();
    type(w->txtID_Radnik(), QStringLiteral("77"));
    EXPECT_EQ(text(w, "txtIme"), QString());
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ContractWindowTest, SecondRowOrUpdateOfTheFirstThenDeleteOne)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    // Naming a payee who already has a row raises a question at once, so a test has to queue the
    // answer before the number is typed.
    auto post = [&](const char* net) {
        type(w->txtID_Radnik(), QStringLiteral("1"));
        type(w->box(QStringLiteral("txtNeto")), QString::fromLatin1(net));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    };
    post("40000");
    ui.answer(1);  // DA: a further row
    post("20000");
    ASSERT_EQ(w->rows().rowCount(), 2);
    // The net 20000 is below 23834, the net of the minimal base, so its contributions come from
    // 34000: 4760 + 1751 + 255 = 6766. The tax is 10 percent of the gross, hence (20000 + 6766) /
    // 0.9 = 29740.
    EXPECT_EQ(text(w, "txtUkBruto"), QStringLiteral("86,802.00"));  // 57062 + 29740
    EXPECT_EQ(text(w, "txtUkNeto"), QStringLiteral("60,000.00"));
    const qint64 first = w->rows().cell(0, ContractList::kIdOoz).toLongLong();
    const qint64 second = w->rows().cell(1, ContractList::kIdOoz).toLongLong();

    ui.answer(2);  // NE: the first row is loaded and updated
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // Goes with a stored row having been loaded: the posting below then updates that row and
    // inserts nothing.
    EXPECT_EQ(w->label(QStringLiteral("lblStari"))->text(), QStringLiteral("1"));
    EXPECT_EQ(text(w, "txtNeto"), QStringLiteral("40,000.00"));
    EXPECT_EQ(text(w, "txtPIOF"), QStringLiteral("6,277.00"));
    EXPECT_EQ(text(w, "txtOBAVEZA"), QStringLiteral("66,278.00"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("30000"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(stored("NETO", first).toDouble(), 30000);
    EXPECT_EQ(stored("NETO", second).toDouble(), 20000);

    // Delete the second: the question, then only that row goes.
    ui.clear();
    ui.answer(true);
    w->listNalog->setCurrentIndex(w->rows().index(1, 0));
    w->listNalog_DblClick();
    EXPECT_EQ(ui.shown()[0].text,
              QStringLiteral("Da li ste sigurni da zelite da obrisete obracun za radnika: Petrovi} Marko u nalogu ")
                  + unicodeToYu(w->cmbNalog->currentText()));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Brisanje je zavrseno!"));
    EXPECT_TRUE(stored("id_ooz", first).isValid());
    EXPECT_FALSE(stored("id_ooz", second).isValid());
    ASSERT_EQ(w->rows().rowCount(), 1);

    // A row another workstation removed meanwhile: nothing happens, nothing said.
    ui.clear();
    ui.answer(true);
    db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
    w->listNalog->setCurrentIndex(w->rows().index(0, 0));
    w->listNalog_DblClick();
    // The one text is the question. With no row left to delete, the closing message is not shown
    // and the list stays as it was.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(w->rows().rowCount(), 1);
}

TEST_F(ContractWindowTest, StoredRowLoadedWithNoAndPostedAgainKeepsEveryColumn)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtBrojSAti")), QStringLiteral("8"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    // The whole row with its id_ooz, so the comparison at the end fails on a changed column and
    // also on a row deleted and inserted anew.
    const QStringList before = w->rows().texts(0);

    // Another payee's amounts first, so stale boxes would show.
    type(w->txtID_Radnik(), QStringLiteral("2"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("20000"));
    // The answer NE loads the stored row. It is then posted with nothing typed, so each value has
    // to survive the way from the database to the boxes and back, the 8 hours included.
    ui.answer(2);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(w->rows().texts(0), before);
}

// An order that cannot be read leaves nothing of the order shown before: no
// rows, no frame with its totals and outputs under the other order's name.
TEST_F(ContractWindowTest, AnOrderThatCannotBeReadLeavesNothingOfTheOneBefore)
{
    const qint64 first = addOrder();
    const qint64 second = addOrder();
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO) VALUES (?, 1, 200, 300)"),
                 {first});
    frmUgovorODelu* w = open();
    ASSERT_TRUE(w);
    choose(w, first);
    ASSERT_EQ(w->rows().rowCount(), 1);
    ASSERT_FALSE(w->fraNalog->isHidden());
    // Makes the next read of an order fail, while the chooser, filled earlier, still offers the
    // second order.
    db().execute(QStringLiteral("ALTER TABLE nalozi_ostale_Zarade RENAME TO nalozi_drugde"));
    ui.clear();
    choose(w, second);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Greska kod citanja naloga!"))) << ui.texts()[0].toStdString();
    // Back to 0, the value for no order, although the chooser was just set to the second one.
    EXPECT_EQ(w->chosenOrder(), 0);
    EXPECT_EQ(w->rows().rowCount(), 0);
    EXPECT_TRUE(w->fraNalog->isHidden());
}

TEST_F(ContractWindowTest, ListColumnsTotalsAndAMissingEmployee)
{
    // An order without rows, whose totals have to read 0.00 and not stay empty.
    const qint64 empty = addOrder();
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, empty);
    for (const char* total : {"txtUkBruto", "txtUkNormirani", "txtUkPorez", "txtUPio", "txtUZO", "txtUNEZ",
                              "txtUPioF", "txtUZOF", "txtUNEzF", "txtUkNeto", "txtUObaveza"})
        EXPECT_EQ(text(w, total), QStringLiteral("0.00")) << total;
    EXPECT_FALSE(w->box(QStringLiteral("txtUkNormirani"))->isHidden());

    // Employee 55 does not exist. The list stops at that row, so the fourth is left out too
    // although its employee is known: the totals are 150 + 300 = 450 and 100 + 200 = 300.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO) VALUES "
                                "(?, 2, 100, 150), (?, 1, 200, 300), (?, 55, 1000, 2000), (?, 1, 5, 5)"),
                 {order, order, order, order});
    choose(w, order);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Greska pronalazenja radnika u bazi!")});
    ASSERT_EQ(w->rows().rowCount(), 2);
    // The rows listed are totalled, never an earlier order's.
    EXPECT_EQ(text(w, "txtUkBruto"), QStringLiteral("450.00"));
    EXPECT_EQ(text(w, "txtUkNeto"), QStringLiteral("300.00"));
    const QStringList ana = w->rows().texts(0);
    ASSERT_EQ(ana.size(), 23);
    EXPECT_EQ(ana[0], QStringLiteral("Jovanovi} Ana"));
    EXPECT_EQ(ana[ContractList::kBanka], QString());
    EXPECT_EQ(ana[ContractList::kTekuciBanke], QString());
    EXPECT_EQ(ana[ContractList::kPartija], QStringLiteral("P-2"));
    EXPECT_EQ(ana[ContractList::kPorez], QString());  // empty in the database
    EXPECT_EQ(ana[ContractList::kNormirani], QStringLiteral("0"));
    EXPECT_EQ(ana[ContractList::kSati], QStringLiteral("0"));
    EXPECT_EQ(w->rows().cell(1, ContractList::kBanka), QStringLiteral("Banka Intesa"));
    EXPECT_EQ(w->rows().cell(1, ContractList::kTekuciBanke), QStringLiteral("160-1"));
}

TEST_F(ContractWindowTest, CtrlTSearchesOnlyWithAnOrder)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    bool searched = false;
    // Queued before the key press, because that press does not return until the search window is
    // closed. Whatever modal window is found gets closed, so a wrong one cannot block the test;
    // searched tells whether it was the right one.
    auto closeSearch = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                searched = d->objectName() == QLatin1String("frmTraziZaposlenog");
                d->close();
            }
        });
    };
    QTest::keyClick(w->cmbNalog, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    choose(w, order);
    // With Shift held it is a different key combination, and no search opens even though an order
    // is now chosen.
    QTest::keyClick(w->cmbNalog, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    closeSearch();
    QTest::keyClick(w->cmbNalog, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(searched);
}

TEST_F(ContractWindowTest, DatabaseFailureWhilePostingKeepsTheTypedValues)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    // Inserts are refused while reads still work, so the failure comes at the write itself.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON obracun_ostale_zarade "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno.")));
    EXPECT_EQ(rowCount(), 0);
    // The text as typed, not the 40,000.00 shown for a row loaded from the database, so nothing
    // was cleared or loaded over it.
    EXPECT_EQ(text(w, "txtNeto"), QStringLiteral("40000"));
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("1"));
}

// Every typed text into every number box of the payee: taken whole, or
// refused with a message naming the box, the box keeping the text and the
// stored rows unchanged.
TEST_F(ContractWindowTest, TypedTextsTakenWholeOrRefusedNamingTheBox)
{
    const qint64 order = addOrder();
    // The steps below do not touch employee 2's row, so a stray write to it would show when the
    // rows are compared.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO) VALUES (?, 2, 1, 2)"),
                 {order});
    frmUgovorODelu* w = open();
    choose(w, order);
    // For each box: its name, the caption a refusal has to quote, the column it is stored in and,
    // as a pointer to member, which expectation in TypedText applies, since a text taken as an
    // amount need not be taken as days or hours. The days and the hours share one caption.
    const struct {
        const char* box;
        const char* caption;
        const char* column;
        std::optional<double> TypedText::*taken;
    } boxes[] = {{"txtNeto", "NETO IZNOS", "NETO", &TypedText::amount},
                 {"txtBruto", "Bruto", "BRUTO", &TypedText::amount},
                 {"txtBrojDana", "Broj dana/sati", "broj_dana", &TypedText::days},
                 {"txtBrojSAti", "Broj dana/sati", "broj_sati", &TypedText::hours}};
    for (const auto& b : boxes) {
        for (const TypedText& t : kTypedTexts) {
            const QString typed = QString::fromUtf8(t.text);
            SCOPED_TRACE(std::string(b.box) + " <" + t.text + ">");
            // A row left from the round before would raise the question about a second row as soon
            // as employee 1 is named.
            db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade WHERE id_radnik = 1"));
            w->txtID_Radnik()->clear();
            type(w->txtID_Radnik(), QStringLiteral("1"));
            // Days or hours alone cannot be posted, so a net goes in first. For the two amount
            // boxes the text under test is itself the amount.
            if (QLatin1String(b.column).startsWith(QLatin1String("broj")))
                type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
            ui.clear();
            QLineEdit* box = w->box(QString::fromLatin1(b.box));
            type(box, typed);
            const QStringList before = tableRows("obracun_ostale_zarade");
            QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
            // Looks at all the boxes, since an overflow would show in the results and not in the
            // box typed into.
            for (QLineEdit* shown : w->findChildren<QLineEdit*>())
                EXPECT_FALSE(shown->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
            // Reads amount, days or hours from this text's expectations; an empty optional means
            // the text has to be refused.
            const std::optional<double> taken = t.*(b.taken);
            if (!taken) {
                EXPECT_EQ(refusalsNaming(b.caption), 1) << qPrintable(warnings().join(QLatin1Char('|')));
                EXPECT_EQ(tableRows("obracun_ostale_zarade"), before);
                EXPECT_EQ(box->text(), typed);
                continue;
            }
            // Counts refusals that name this box and does not demand silence, because a small
            // gross may be refused for the net it leaves.
            EXPECT_EQ(refusalsNaming(b.caption), 0) << qPrintable(warnings().join(QLatin1Char('|')));
            const QVariant stored = db().queryValue(
                QStringLiteral("SELECT %1 FROM obracun_ostale_zarade WHERE id_radnik = 1").arg(QString::fromLatin1(b.column)));
            // A gross of 0.5 leaves a net of 0: refused for that, not for the box.
            if (QLatin1String(b.box) != QLatin1String("txtBruto") || *taken >= 1)
                EXPECT_EQ(stored.toDouble(), *taken);
        }
    }
}

// A net the money type cannot gross up: no "Inf" anywhere, one sentence that
// says why, nothing posted; the gross the other way too.
TEST_F(ContractWindowTest, NetBeyondTheMoneyRangeShowsNoInfAndPostsNothing)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    auto noInfinity = [&] {
        for (QLineEdit* b : w->findChildren<QLineEdit*>())
            EXPECT_FALSE(b->text().contains(QLatin1String("inf"), Qt::CaseInsensitive)) << qPrintable(b->objectName());
    };
    // Two ways out of the range: 1e308 is too large as typed, while 900000000000000 fits but its
    // gross, roughly that divided by 0.701, does not.
    for (const char* typed : {"1e308", "900000000000000"}) {
        ui.clear();
        type(w->box(QStringLiteral("txtNeto")), QString::fromLatin1(typed));
        noInfinity();
        EXPECT_EQ(text(w, "txtBruto"), QString());
        EXPECT_EQ(text(w, "txtPorez"), QString());
        // Typing is not interrupted at every key; posting says why.
        EXPECT_TRUE(warnings().isEmpty()) << typed;
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        EXPECT_EQ(warnings().size(), 1) << typed;
        EXPECT_EQ(rowCount(), 0) << typed;
    }
    // The last text is a number within the range: refused for its result, naming the box.
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Obra~un iz polja \"NETO IZNOS\" daje iznos van opsega koji "
                                                     "program mo`e da ra~una! Ispravite ga pa izra~unajte ponovo.")});
    ui.clear();
    // The opposite direction, from the gross down to the net, and a number below zero.
    type(w->box(QStringLiteral("txtBruto")), QStringLiteral("-1e308"));
    noInfinity();
    EXPECT_EQ(text(w, "txtNeto"), QString());
    // A number again: the results come back and posting works.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("57,062.00"));
    ui.clear();
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(rowCount(), 1);
}

// A rate changed after the calculation takes effect in what is posted, and
// only as the screen shows it: the click calculates again from the amount
// typed, shows it and says so, and the next click posts it. A stored row
// shown again is calculated again from its net the same way.
TEST_F(ContractWindowTest, ARateChangedAfterTheCalculationIsCalculatedIn)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    QLabel* pio = w->label(QStringLiteral("lblPIO"));
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    const QString bruto = text(w, "txtBruto");
    // Raising this rate from 14 to 20 brings the deductions to 35.9 percent, so the recalculated
    // gross is about 40000 / 0.641 = 62402 instead of 57062.
    ui.answer(QStringLiteral("20"));
    QTest::mouseDClick(pio, Qt::LeftButton);
    ASSERT_EQ(pio->text(), QStringLiteral("20"));
    EXPECT_EQ(text(w, "txtBruto"), bruto);  // nothing calculated at once
    ui.clear();
    // Posts in two clicks and returns the row's id. The first click has to write nothing and show
    // the one message; the gross and the PIO then on screen are noted, and the second click has to
    // store just those. The checks are EXPECT throughout, because ASSERT cannot be used in a
    // function that returns a value.
    auto postShown = [&] {
        const QStringList before = tableRows("obracun_ostale_zarade");
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        EXPECT_EQ(tableRows("obracun_ostale_zarade"), before);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Posle obra~una je promenjeno polje \"PIO\", pa je obra~un "
                                                         "ponovljen! Proverite iznose na ekranu pa proknji`ite ponovo.")});
        ui.clear();
        const QString shown = text(w, "txtBruto");
        const QString shownPio = text(w, "txtPIO");
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(w->rows().rowCount(), 1);
        const qint64 row = w->rows().cell(0, ContractList::kIdOoz).toLongLong();
        // The stored number is rounded to four places and formatted for display, so that it can be
        // compared with the text read from the screen.
        EXPECT_EQ(shownAmount(Money::fromDouble(stored("BRUTO", row).toDouble()).rounded(4)), shown);
        EXPECT_EQ(shownAmount(Money::fromDouble(stored("Doprinosi_PIO", row).toDouble()).rounded(4)), shownPio);
        return row;
    };
    const qint64 row = postShown();
    const double gross = stored("BRUTO", row).toDouble();
    EXPECT_GT(gross, readNumber(bruto));
    EXPECT_EQ(stored("NETO", row).toDouble(), 40000);
    // The new 20 percent of the new gross, rounded half to even to a whole number.
    EXPECT_DOUBLE_EQ(stored("Doprinosi_PIO", row).toDouble(), roundHalfEven(gross * 0.2, 0));

    // The stored row shown again ("NE"), a rate changed: its net calculated again.
    ui.answer(2);
    // Uses up the answer queued above, which leaves the next one, 25, for the rate dialog.
    type(w->txtID_Radnik(), QStringLiteral("1"));
    ui.answer(QStringLiteral("25"));
    QTest::mouseDClick(pio, Qt::LeftButton);
    ui.clear();
    // The same id shows that the loaded row was updated and no second one added. At 25 percent the
    // deductions come to 40.9 percent, so the gross rises again, to about 40000 / 0.591 = 67682.
    EXPECT_EQ(postShown(), row);
    const double regrossed = stored("BRUTO", row).toDouble();
    EXPECT_GT(regrossed, gross);
    EXPECT_EQ(stored("NETO", row).toDouble(), 40000);
    EXPECT_DOUBLE_EQ(stored("Doprinosi_PIO", row).toDouble(), roundHalfEven(regrossed * 0.25, 0));
}

// The number dialog's answers for the rate overrides and the non-taxable
// amount: one number in the range of a rate or an amount, or refused naming
// the question, the label or box unchanged.
TEST_F(ContractWindowTest, OverrideAnswersTakenWholeOrRefused)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    QLabel* pio = w->label(QStringLiteral("lblPIO"));
    QLineEdit* neoporezivi = w->box(QStringLiteral("txtNeoporezivi"));
    // The same answers go to both dialogs, which have different limits: 101 is too high for a rate
    // but a valid amount, and 0,125 is a valid rate but has too many decimals for an amount. Both
    // refuse an exponent, a space inside the number and an empty text, and both ignore spaces
    // around it.
    const struct {
        const char* typed;
        const char* rate;     // nullptr: refused
        const char* amount;   // nullptr: refused
    } answers[] = {{"1x00", nullptr, nullptr}, {"-5", nullptr, nullptr},  {"101", nullptr, "101.00"},
                   {"1e3", nullptr, nullptr},  {"", nullptr, nullptr},    {"5,5", "5.5", "5.50"},
                   {"0,125", "0.125", nullptr}, {" 0 ", "0", "0.00"},       {"1e308", nullptr, nullptr},
                   {"99999999999999999999", nullptr, nullptr}, {"12 500", nullptr, nullptr}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed);
        // Both fields start each round from a known value, so a refused answer shows as that value
        // unchanged. The label is set through the sheet, since the dialog is the thing being
        // tested.
        w->calculation().sheet.setText(ContractField::lblPIO, QStringLiteral("14"));
        neoporezivi->clear();
        ui.clear();
        ui.answer(QString::fromLatin1(a.typed));
        QTest::mouseDClick(pio, Qt::LeftButton);
        EXPECT_EQ(pio->text(), QString::fromLatin1(a.rate ? a.rate : "14"));
        EXPECT_EQ(refusalsNaming("Unesite vrednost doprinosa za PIO"), a.rate ? 0 : 1);
        ui.clear();
        // One dialog uses up one answer, so the text is queued a second time.
        ui.answer(QString::fromLatin1(a.typed));
        QTest::mouseDClick(neoporezivi, Qt::LeftButton);
        EXPECT_EQ(neoporezivi->text(), QString::fromLatin1(a.amount ? a.amount : ""));
        EXPECT_EQ(refusalsNaming("Unesite neoporezivi deo!"), a.amount ? 0 : 1);
    }
}

// An employee number is one whole number as typed: "12a" is not employee 1.
TEST_F(ContractWindowTest, EmployeeNumberIsTheWholeText)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    // A lenient conversion could read 1a, 1.5, 1e0 or 0x1 as 1 and bring up employee 1 by mistake.
    for (const char* typed : {"1a", "1.5", "1e0", "0x1", "-1"}) {
        w->txtID_Radnik()->clear();
        type(w->txtID_Radnik(), QString::fromLatin1(typed));
        EXPECT_EQ(text(w, "txtPrezime"), QString()) << typed;
        EXPECT_FALSE(w->cmdKnjizi->isEnabled()) << typed;
    }
    // Blanks around the number are allowed, so this one does find employee 1.
    type(w->txtID_Radnik(), QStringLiteral(" 1 "));
    EXPECT_EQ(text(w, "txtPrezime"), yuToUnicode(QStringLiteral("Petrovi}")));
    EXPECT_TRUE(ui.texts().isEmpty());
}

// Tab goes from the days to the hours, then to the net.
TEST_F(ContractWindowTest, TabGoesFromTheDaysToTheHoursAndTheNet)
{
    const qint64 order = addOrder();
    frmUgovorODelu* w = open();
    choose(w, order);
    // The focus chain also holds widgets the Tab key passes over, so those without TabFocus,
    // hidden or disabled are skipped. isVisibleTo(w) asks about visibility relative to the window,
    // so the result does not depend on the window being on screen. Coming back to from ends the
    // walk after one full round.
    auto next = [w](QWidget* from) {
        QWidget* n = from->nextInFocusChain();
        while (n != from && (!(n->focusPolicy() & Qt::TabFocus) || !n->isVisibleTo(w) || !n->isEnabled()))
            n = n->nextInFocusChain();
        return n;
    };
    QLineEdit* days = w->box(QStringLiteral("txtBrojDana"));
    EXPECT_EQ(next(days), w->box(QStringLiteral("txtBrojSAti")));
    EXPECT_EQ(next(next(days)), w->box(QStringLiteral("txtNeto")));
}

}  // namespace
