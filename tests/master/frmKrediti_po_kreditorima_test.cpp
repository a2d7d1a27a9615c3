// The loans of one creditor party: which loans a month shows, the columns,
// sorting and total, the party choice, and the openings of the loan editor.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/frmKrediti.h"
#include "master/frmKrediti_po_kreditorima.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

using W = frmKrediti_po_kreditorima;

// Runs the window against the fixture's database with both it and the loan editor registered, so a
// test can click from one to the other. Tests write rows straight to the tables through the
// helpers below, which leaves an open list unaware of them: it has to be refilled, by a button or
// a change of party, before its rows are checked.
class PoKreditorimaTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        // The buttons of the tested window open the editor through this name, so it has to be
        // registered before a test clicks them.
        WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new frmKrediti; });
        WindowRegistry::registerWindow(QStringLiteral("frmKrediti_po_kreditorima"), [] { return new W; });
        // The closing brace stands for ć in stored text: "Jovi}" is expected in the list as
        // "Jović". The IDs 9 and 10 are of different length, so sorting them as text and as
        // numbers gives different orders.
        employee(9, "Petrovi}", "Ana");
        employee(10, "Jovi}", "Mara");
        mainWindow->show();
        // The focus checks and typed keys need an active main window. A failure here is fatal, so
        // the test body is not run without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    }
    void employee(qint32 id, const char* prezime, const char* ime)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime) VALUES (?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(ime)});
    }
    // Adds a party of Tip 3 and returns its ID. The highest ID is the new row's as long as the
    // database hands out rising numbers.
    qint32 party(const char* naziv, bool obrisana = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, tekuci_Racun, obrisana) VALUES (?, 3, '160-9', ?)"),
                     {QString::fromLatin1(naziv), obrisana ? 1 : 0});
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toInt();
    }
    // Here iznos is one monthly instalment, not the whole debt: 50.5 over 6 months is listed with
    // a total of 303.00. The months are stored as given and not worked out from the two dates, so
    // they may disagree. As a QVariant, valuta can also be NULL.
    qint32 loan(qint32 party, qint32 radnik, const char* od, const char* doo, double iznos, QVariant valuta = 0,
                int meseci = 6)
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, valuta, "
                                    "ukupno_meseci, POziv_na_broj) VALUES (?, ?, ?, ?, ?, ?, ?, '55-1')"),
                     {party, radnik, QString::fromLatin1(od), QString::fromLatin1(doo), iznos, valuta, meseci});
        return db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toInt();
    }
    // Reads the shown text from top to bottom, so one comparison checks the values, their number
    // and their order.
    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            texts << list->topLevelItem(r)->text(c);
        return texts;
    }
    // Takes a month from 1 to 12, while the box counts from 0: 3 selects index 2, "3 - Mart". It
    // sets the two boxes and presses nothing, so the caller triggers the refill.
    static void month(W* w, int mesec, const char* godina)
    {
        w->cmbMEsec->setCurrentIndex(mesec - 1);
        w->cmbGod->setEditText(QString::fromLatin1(godina));
    }
};

// A loan belongs to a month when it starts on or before the first day and ends on or after it. For
// March 2025 the loan starting on 2025-03-01 and the one ending on 2025-03-01 are both in, and
// their neighbours one month away are out.
TEST_F(PoKreditorimaTest, MonthShowsTheLoansRunningOnItsFirstDay)
{
    const qint32 p = party("Banka");
    const qint32 other = party("Druga");
    const qint32 pocinje = loan(p, 10, "2025-03-01", "2025-08-01", 50.5, 1, 6);
    const qint32 zavrsava = loan(p, 9, "2024-10-01", "2025-03-01", 70, 1, 6);
    loan(p, 9, "2024-09-01", "2025-02-01", 80, 1);   // ended the month before
    loan(p, 9, "2025-04-01", "2025-09-01", 90, 1);   // starts the month after
    loan(p, 77, "2025-01-01", "2025-12-01", 1000, 1);  // nobody in radnici
    loan(other, 9, "2025-01-01", "2025-12-01", 1000, 1);

    auto* w = WindowRegistry::openChild<W>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbGod->itemText(0), QStringLiteral("2009"));
    EXPECT_EQ(w->cmbGod->itemText(w->cmbGod->count() - 1), QStringLiteral("2099"));
    EXPECT_EQ(w->cmbGod->currentText(), QStringLiteral("2015"));
    EXPECT_EQ(w->cmbMEsec->currentText(), QStringLiteral("3 - Mart"));
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 0);

    // Choosing the party shows all its loans.
    w->txtId_Kredit()->setText(QString::number(p));
    // Setting the ID text is enough to look up the party and fill the list; no button is pressed.
    EXPECT_EQ(w->txtKNaziv->text(), QStringLiteral("Banka"));
    EXPECT_EQ(w->txtKTekuci->text(), QStringLiteral("160-9"));
    EXPECT_EQ(w->lblZbir->text(), QStringLiteral("0 - Plaćanje preko pojedinačnih naloga"));
    // Five loans were stored for this party. The one for worker 77 has no row in radnici and is
    // left out, of the list and of the total: 50.50 + 70 + 80 + 90 = 290.50.
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 4);
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("290.50"));

    month(w, 3, "2025");
    w->cmdPokazi->click();
    EXPECT_EQ(column(w->listKrediti, W::kIdOr), QStringList({QString::number(pocinje), QString::number(zavrsava)}));
    QTreeWidgetItem* row = w->listKrediti->topLevelItem(0);
    // The sixth value is the instalment times the months, 50.50 * 6. The blank after "55-1" is
    // part of the expected text.
    const QStringList expected = {"Jović Mara", "10", "50.50", "01.03.2025", "01.08.2025", "303.00", "55-1 ", "10010",
                                  QString::number(pocinje)};
    for (int c = 0; c < W::kBrojKolona; ++c)
        EXPECT_EQ(row->text(c), expected[c]) << c;
    // The sum follows the filtered rows: 50.50 + 70.00.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("120.50"));

    // "ID_Radnik" sorts by number, and a refill stays sorted.
    w->listKrediti->header()->sectionClicked(W::kIdRadnik);
    // Compared as text, "10" would come before "9".
    EXPECT_EQ(column(w->listKrediti, W::kIdRadnik), QStringList({"9", "10"}));
    w->cmdCelaGodina->click();
    EXPECT_EQ(column(w->listKrediti, W::kIdRadnik), QStringList({"9", "9", "9", "10"}));
    // Under the previous sort the 50.50 loan, worker 10's, stood last, so the click has to reorder
    // the rows.
    w->listKrediti->header()->sectionClicked(W::kRata);
    EXPECT_EQ(column(w->listKrediti, W::kRata), QStringList({"50.50", "70.00", "80.00", "90.00"}));
}

// A loan's total is its instalment times its months to the para; in
// doubles its plain text kept fifteen digits and read 1000000000000.
TEST_F(PoKreditorimaTest, LoanTotalIsExact)
{
    const qint32 p = party("Banka");
    // The helper takes a double, so the loan goes in with 0 and the exact amount is written
    // afterwards as Money.
    loan(p, 9, "2025-01-01", "2025-03-01", 0, 0, 3);
    // Units are ten-thousandths: 3333333333333333 is 333,333,333,333.3333, and three months make
    // 999,999,999,999.9999. The update has no WHERE, so it must run while this is the sole loan in
    // the table.
    db().execute(QStringLiteral("UPDATE obustave_radnici SET Iznos = ?"),
                 {QVariant::fromValue(Money::fromUnits(3333333333333333))});
    auto* w = WindowRegistry::openChild<W>();
    ASSERT_NE(w, nullptr);
    w->txtId_Kredit()->setText(QString::number(p));
    ASSERT_EQ(w->listKrediti->topLevelItemCount(), 1);
    EXPECT_EQ(w->listKrediti->topLevelItem(0)->text(W::kUkupno), QStringLiteral("999,999,999,999.9999"));
    // Nothing has been reported so far, so the single message counted below comes from the
    // oversized loan.
    EXPECT_TRUE(ui.texts().isEmpty());

    // A total beyond the money range is told once; every loan stays listed,
    // that one without its total.
    loan(p, 10, "2025-01-01", "2025-03-01", 500000000000000.0, 0, 3);
    w->cmdCelaGodina->click();
    ASSERT_EQ(w->listKrediti->topLevelItemCount(), 2);
    EXPECT_EQ(column(w->listKrediti, W::kIdRadnik), QStringList({"9", "10"}));
    EXPECT_EQ(column(w->listKrediti, W::kUkupno), QStringList({"999,999,999,999.9999", ""}));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Greska kod racunanja ukupnog iznosa kredita! Iznos je van "
                                                        "opsega koji program mo`e da ra~una.")))
        << ui.texts()[0].toStdString();
    // This field adds instalments, not loan totals, so the loan without a total still counts:
    // 500,000,000,000,000 + 333,333,333,333.3333.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("500,333,333,333,333.3333"));
}

// Amounts are summed per currency and the sums joined in the order of the currency codes, 0 RSD, 1
// EUR, 2 CHF, although the EUR loan is stored first. With one currency, as in the first test, the
// amount stands without a label.
TEST_F(PoKreditorimaTest, TotalNeverAddsDifferentCurrencies)
{
    const qint32 p = party("Banka");
    loan(p, 9, "2025-01-01", "2025-12-01", 1000, 1);
    loan(p, 10, "2025-01-01", "2025-12-01", 5000, 0);
    // A NULL currency counts as RSD: 5,000 + 250 = 5,250.00.
    loan(p, 10, "2025-01-01", "2025-12-01", 250, QVariant());
    const qint32 prazna = party("Prazna");
    auto* w = WindowRegistry::openChild<W>();
    w->txtId_Kredit()->setText(QString::number(p));
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("5,250.00 RSD; 1,000.00 EUR"));
    // A negative instalment is kept with its sign, not dropped or offset against another currency.
    loan(p, 9, "2025-01-01", "2025-12-01", -2000.5, 2);
    w->cmdCelaGodina->click();
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("5,250.00 RSD; 1,000.00 EUR; -2,000.50 CHF"));
    w->txtId_Kredit()->setText(QString::number(prazna));
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 0);
    // With no loans there is no currency to name, so a plain zero is shown.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("0.00"));
}

// The party's ID, its descriptive fields and the list change separately: losing the party's
// details does not clear the rows.
TEST_F(PoKreditorimaTest, DeletedOrTypedPartyEmptiesTheFieldsAndKeepsTheList)
{
    const qint32 p = party("Banka");
    const qint32 obrisana = party("Alfa", true);
    loan(p, 9, "2025-01-01", "2025-12-01", 100);
    loan(obrisana, 9, "2025-01-01", "2025-12-01", 100);
    auto* w = WindowRegistry::openChild<W>();
    // A deleted party is still offered. "Alfa" was stored second yet sits at index 0, before
    // "Banka".
    ASSERT_EQ(w->cmbPartija->count(), 2);
    EXPECT_EQ(w->cmbPartija->currentIndex(), -1);
    EXPECT_EQ(w->cmbPartija->currentText(), QStringLiteral("Odaberite kreditora - kreditnu partiju sa liste ili unesite ID"));
    w->cmbPartija->setCurrentIndex(1);
    EXPECT_EQ(w->txtId_Kredit()->text(), QString::number(p));
    ASSERT_EQ(w->listKrediti->topLevelItemCount(), 1);

    // The deleted party's ID is taken over, but its name and lblZbir stay blank.
    w->cmbPartija->setCurrentIndex(0);
    EXPECT_EQ(w->txtId_Kredit()->text(), QString::number(obrisana));
    EXPECT_TRUE(w->txtKNaziv->text().isEmpty());
    EXPECT_TRUE(w->lblZbir->text().isEmpty());
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 1);

    // Fills the fields again, so that finding them empty below is the effect of typing.
    w->txtId_Kredit()->setText(QString::number(p));
    w->cmbPartija->setFocus();
    // Typing into the box gives up the chosen party, even though "B" begins the name "Banka".
    QTest::keyClicks(w->cmbPartija, QStringLiteral("B"));
    EXPECT_TRUE(w->txtId_Kredit()->text().isEmpty());
    EXPECT_TRUE(w->txtKTekuci->text().isEmpty());
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 1);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PoKreditorimaTest, ButtonsOpenTheEditorAndItsSaveShowsTheListAgain)
{
    const qint32 p = party("Banka");
    const qint32 id = loan(p, 9, "2015-01-01", "2015-06-01", 100, 0);
    auto* w = WindowRegistry::openChild<W>();
    // With no row to change, the button opens no editor and the click is harmless.
    w->cmdAzurKredit->click();  // nothing listed
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmKrediti")), nullptr);

    w->txtId_Kredit()->setText(QString::number(p));
    // Index 4 is May. The editor must take it over into both of its month boxes, along with the
    // year.
    w->cmbMEsec->setCurrentIndex(4);
    w->cmdSvi->click();
    auto* editor = WindowRegistry::find<frmKrediti>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->txtId_Kredit()->text(), QString::number(p));
    EXPECT_EQ(editor->txtKNaziv->text(), QStringLiteral("Banka"));
    EXPECT_EQ(editor->cmbMEsec->currentText(), QStringLiteral("5 - Maj"));
    EXPECT_EQ(editor->cmBMesec2->currentText(), QStringLiteral("5 - Maj"));
    EXPECT_EQ(editor->cmbGod->currentText(), QStringLiteral("2015"));
    EXPECT_TRUE(editor->txtID_Radnik()->hasFocus());
    // The opening window is recorded as the editor's caller.
    EXPECT_EQ(programState().gPozivalacKrediti.data(), w);

    // Changing the listed loan: the save shows the window's own month again.
    WindowRegistry::openChild<W>();
    // The boxes are changed without pressing cmdPokazi, so the refill after the save has to read
    // them itself.
    month(w, 2, "2015");
    w->cmdAzurKredit->click();
    EXPECT_EQ(editor->lblID->text(), QString::number(id));
    EXPECT_EQ(editor->txtIme->text(), QStringLiteral("Ana"));
    editor->txtIZnos->setText(QStringLiteral("120"));
    // Listing the whole party would now give two rows; a single row shows that the February filter
    // was applied.
    loan(p, 9, "2015-07-01", "2015-09-01", 100, 0);  // not running in February
    editor->cmdSnimi_Click();
    EXPECT_EQ(w->listKrediti->topLevelItemCount(), 1);
    // The new instalment shows that the row was read again after the save.
    EXPECT_EQ(w->listKrediti->topLevelItem(0)->text(W::kRata), QStringLiteral("120.00"));
}

// Return depends on where the focus is: in the party ID box it opens the picker, in the list it
// opens the loan editor.
TEST_F(PoKreditorimaTest, EnterAsksThePickerInThePartyBoxAndAddsElsewhere)
{
    int pickers = 0;
    // A bare widget stands in for the picker, and the factory counts how often it is asked for. It
    // captures a local by reference, so it must not be called after this test ends.
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveKrediti"), [&pickers] {
        ++pickers;
        return new QWidget;
    });
    auto* w = WindowRegistry::openChild<W>();
    w->txtId_Kredit()->setFocus();
    // As a default button, cmdSvi could react to Return and open the editor instead of the picker.
    EXPECT_FALSE(w->cmdSvi->isDefault());
    QTest::keyClick(w->txtId_Kredit(), Qt::Key_Return);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(programState().gPozivalacObustaveKrediti.data(), w);
    // The flag goes with the recorded caller: the picker was opened to choose a party for this
    // window.
    EXPECT_TRUE(programState().gIzborObustaveKrediti);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmKrediti")), nullptr);

    QTest::keyClick(w->listKrediti, Qt::Key_Return);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmKrediti")), nullptr);
    QTest::keyClick(w->listKrediti, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
