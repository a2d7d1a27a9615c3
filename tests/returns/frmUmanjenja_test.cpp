/*
 * Tests the window that lists the reductions of net salaries above 60000 and prints a payment
 * order for each. SetUp seeds employees, payer accounts and one month of calculations; a test then
 * picks a kind of salary and clicks cmdPokazi, which fills the model and its total. The later
 * steps work on that list: a double click stores a control number, a click copies the personal
 * number, and cmdNAlog and cmdJedanNalog print orders. Those steps need a listing first, and the
 * ones for a single row a selected row as well.
 */
#include "app/menudispatch.h"
#include "overviewfixture.h"
#include "platform/printer.h"
#include "returns/frmUmanjenja.h"
#include "returns/netreductions.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using Item = RecordingPrinterBackend::Item;

class UmanjenjaTest : public OverviewTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the seeding below goes through its database.
        OverviewTest::SetUp();
        db().execute("INSERT INTO parametri2 (racun_za_isplatu, racun_za_isplatu_bolovanje, "
                      "racun_za_isplatu_porodiljsko) VALUES ('160-1-73', '160-2-70', '160-3-67')");
        employee(db(), 1, "Petrovi}", "Marko", "0101990710011");
        // The blanks around the names are there to be trimmed: the list shows \"Jovanovi} Ana\".
        // The last argument is the control number, which employee 1 is given none of and which
        // then shows as 0.
        employee(db(), 2, " Jovanovi} ", " Ana ", "0202990715022", 5);
        employee(db(), 3, "Ili}", "Zoran", "0303990710033", 12);
        // Month 3/2015 of a salary in two parts, the sick leave and the maternity leave.
        calculation(db(), 1, 3, 2015, 100000, 61000, 1234.5);
        // A reduction of null, like the 0.0 of the next row, keeps the calculation off the list.
        calculation(db(), 2, 3, 2015, 90000, 60000, QVariant());
        calculation(db(), 3, 3, 2015, 80000, 60000, 0.0);
        calculation(db(), 9, 3, 2015, 80000, 60000, 10.0);  // no such employee
        // The second part of employee 2's salary. With the 1,234.50 of employee 1 the month's
        // total is 1,434.75.
        calculation(db(), 2, 3, 2015, 120000, 80000, 200.25);
        // Another month, so its 99 must not appear in the listing of 3/2015.
        calculation(db(), 3, 2, 2015, 120000, 80000, 99.0);
        // Goes to the other table, which is read in place of obracuni when na_pola_meseca is 1.
        calculation(db(), 3, 3, 2015, 50000, 30000, 300.0, 0, "akontacija_obracuni");
        // porodiljsko separates the two leaves: 0 belongs to kind 1 with 11, and 1 to kind 2 with
        // 22 + 33 = 55.
        db().execute("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, solidarni_porez) "
                     "VALUES (0, 1, 3, 2015, 11), (1, 2, 3, 2015, 22), (1, 3, 3, 2015, 33)");
    }

    frmUmanjenja* open()
    {
        return WindowRegistry::openChild<frmUmanjenja>();
    }

    static QStringList names(const frmUmanjenja* w)
    {
        QStringList n;
        // model() cannot be called on a const window, hence the cast; the rows are only read.
        for (const TextListRow& r : const_cast<frmUmanjenja*>(w)->model().rows())
            n << r.cells[NetReductions::Ime];
        return n;
    }

    static void choose(frmUmanjenja* w, int row)
    {
        // Sets the row without running a click handler, so tests call listU_Click or
        // listU_DblClick themselves.
        w->listU->setCurrentIndex(w->model().index(row, 0));
    }
};

TEST_F(UmanjenjaTest, OpensWithItsPresets)
{
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Pregled umanjenja NETO zarada preko 60000");
    EXPECT_EQ(w->cmbGod->count(), 91);
    EXPECT_EQ(w->cmbGod->currentText(), "2015");
    EXPECT_EQ(w->cmbMEsec->currentText(), "3 - Mart");
    // No kind is chosen at first, which is why the payer account below is still empty.
    EXPECT_EQ(w->cmbIsplata->currentIndex(), -1);
    EXPECT_EQ(w->cmbIsplata->itemText(1), "1 -  Bolovanje preko 30 dana");
    EXPECT_EQ(w->txtpoverioc->text(), "840-745111843-14");
    EXPECT_EQ(w->txtDuznik->text(), "");
    EXPECT_EQ(w->txtUK->text(), "0.00");
    EXPECT_EQ(w->model().columnCount(), 5);
}

TEST_F(UmanjenjaTest, ListsTheReductionsOfTheChosenKind)
{
    struct Case {
        const char* kind;
        QVariant naPolaMeseca;
        QStringList names;
        const char* total;
    };
    // An empty kind lists the same as kind 0, and a missing postavke row the same as
    // na_pola_meseca 0. A value of 2 lists nothing. The number alone is enough to name a kind,
    // with or without blanks around it.
    const Case cases[] = {
        {"", 0, {"Petrovi} Marko", "Jovanovi} Ana"}, "1,434.75"},
        {"0 - Redovna zarada", QVariant(), {"Petrovi} Marko", "Jovanovi} Ana"}, "1,434.75"},
        {"0 - Redovna zarada", 1, {"Ili} Zoran"}, "300.00"},
        {"0", 2, {}, "0.00"},
        {"1", 0, {"Petrovi} Marko"}, "11.00"},
        {"2 -  Porodiljsko odsustvo", 0, {"Jovanovi} Ana", "Ili} Zoran"}, "55.00"},
        {" 2 ", 0, {"Jovanovi} Ana", "Ili} Zoran"}, "55.00"},
    };
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Leaves at most one settings row for each case; a null value stands for no row at all.
        db().execute("DELETE FROM postavke");
        if (!c.naPolaMeseca.isNull())
            db().execute("INSERT INTO postavke (na_pola_meseca) VALUES (?)", {c.naPolaMeseca});
        // Setting the text does not emit activated, the signal that fills in the payer account.
        w->cmbIsplata->setEditText(c.kind);
        w->cmdPokazi->click();
        EXPECT_EQ(names(w), c.names);
        EXPECT_EQ(w->txtUK->text(), c.total);
    }
    // Typing a kind leaves the payer account alone.
    EXPECT_EQ(w->txtDuznik->text(), "");
    EXPECT_TRUE(ui.shown().empty());

    // A kind that is none of the three names the chooser and leaves the list and its total.
    for (const char* kind : {"3", "x", "1x", "1,5"}) {
        SCOPED_TRACE(kind);
        ui.clear();
        w->cmbIsplata->setEditText(kind);
        w->cmdPokazi->click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].text.startsWith("U polju \"Izaberite vrstu zarade\"")) << ui.shown()[0].text.toStdString();
        // Still the rows of the last good case, kind \" 2 \", with their 22 + 33. The refused text
        // also stays in the box.
        EXPECT_EQ(names(w), (QStringList{"Jovanovi} Ana", "Ili} Zoran"}));
        EXPECT_EQ(w->txtUK->text(), "55.00");
        EXPECT_EQ(w->cmbIsplata->currentText(), kind);
    }
    ui.clear();

    db().execute("DELETE FROM postavke");
    w->cmbIsplata->setEditText("");
    w->cmdPokazi->click();
    // The reduction is the stored amount, shown in the one form.
    const QStringList petrovic = w->model().texts(0);
    // The cells in order are name, employee number, personal number, control number and reduction.
    // The stored text is 1234.5, and the grouping and second decimal come from the model's display
    // data.
    EXPECT_EQ(petrovic, (QStringList{"Petrovi} Marko", "1", "0101990710011", "0", "1234.5"}));
    EXPECT_EQ(w->model().amount(0, NetReductions::Umanjenje), readMoney("1234.5"));
    EXPECT_EQ(w->model().data(w->model().index(0, NetReductions::Umanjenje)).toString(), "1,234.50");
    EXPECT_EQ(w->model().cell(1, NetReductions::Kontrolni), "5");
}

TEST_F(UmanjenjaTest, PickingAKindSetsThePayerAccount)
{
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    const char* accounts[] = {"160-1-73", "160-2-70", "160-3-67"};
    for (int k = 0; k < 3; ++k) {
        w->cmbIsplata->setCurrentIndex(k);
        // Qt emits activated for a user's choice only, not for setCurrentIndex, so the test sends
        // it itself.
        emit w->cmbIsplata->activated(k);
        EXPECT_EQ(w->txtDuznik->text(), accounts[k]);
    }
}

TEST_F(UmanjenjaTest, AMonthOutsideTheYearWarnsAndKeepsTheList)
{
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    // A good listing comes first, so that there are rows for the failed attempts to keep.
    ASSERT_EQ(w->model().rowCount(), 2);
    for (const char* month : {"13", "0", "Mart"}) {
        ui.clear();
        w->cmbMEsec->setEditText(month);
        w->cmdPokazi->click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, "Izaberite mesec!");
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(ui.shown()[0].title, "Dralen");
        // The total is back to 0.00 although both rows stay listed.
        EXPECT_EQ(w->txtUK->text(), "0.00");
        EXPECT_EQ(w->model().rowCount(), 2);
    }
}

TEST_F(UmanjenjaTest, ADoubleClickStoresTheControlNumber)
{
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    // Without a selected row the handler returns before asking anything.
    w->listU_DblClick();  // no row selected
    EXPECT_TRUE(ui.shown().empty());

    choose(w, 1);
    ui.answer(Money::fromDouble(5.5));  // no whole number: asked again
    ui.answer(Money(6));
    w->listU_DblClick();
    // The number dialog with the stored 5, the refusal of 5.5, and the dialog again with 5.5 as
    // its preset.
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Number);
    EXPECT_EQ(ui.shown()[0].text, "Unesite kontrolni broj za: Jovanovi} Ana");
    EXPECT_EQ(ui.shown()[0].preset, QString("5"));
    EXPECT_EQ(ui.shown()[1].text, "U polju \"Unesite kontrolni broj za: Jovanovi} Ana\" mora biti ceo broj!");
    EXPECT_EQ(ui.shown()[2].preset, QString("5.5"));
    // The new number has to reach both the list and the employee's record, since the orders are
    // printed from what was listed.
    EXPECT_EQ(w->model().cell(1, NetReductions::Kontrolni), "6");
    EXPECT_EQ(db().queryValue("SELECT Kontrolni FROM radnici WHERE id_radnik = 2").toInt(), 6);

    // A closed dialog, and a number beyond the stored column or below 0
    // refused and the dialog then closed, keep the stored number.
    struct Case {
        ScriptedMessageService::Answer answer;
        // Null where the dialog is closed at once and no refusal is shown.
        const char* message;
    };
    const Case kept[] = {
        {std::monostate{}, nullptr},
        {Money(32768), "U polju \"Unesite kontrolni broj za: Jovanovi} Ana\" mora biti broj od 0 do 32767!"},
        {Money(-1), "U polju \"Unesite kontrolni broj za: Jovanovi} Ana\" broj ne sme biti negativan!"}};
    for (const Case& c : kept) {
        ui.clear();
        ui.answer(c.answer);
        w->listU_DblClick();
        // A refusal makes three: the dialog, the message and a second dialog, which has no queued
        // answer left and so closes. A plain close makes one.
        ASSERT_EQ(ui.shown().size(), c.message ? 3u : 1u);
        if (c.message)
            EXPECT_EQ(ui.shown()[1].text, c.message);
        EXPECT_EQ(w->model().cell(1, NetReductions::Kontrolni), "6");
        EXPECT_EQ(db().queryValue("SELECT Kontrolni FROM radnici WHERE id_radnik = 2").toInt(), 6);
    }
    ui.clear();
    // The largest number accepted, one below the 32768 refused above.
    ui.answer(Money(32767));
    w->listU_DblClick();
    EXPECT_EQ(db().queryValue("SELECT Kontrolni FROM radnici WHERE id_radnik = 2").toInt(), 32767);

    // The employee left the register since the showing.
    db().execute("DELETE FROM radnici WHERE id_radnik = 1");
    choose(w, 0);
    ui.clear();
    ui.answer(Money(7));
    w->listU_DblClick();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].text, "GRESKA!");
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::None);
    EXPECT_EQ(ui.shown()[1].title, QCoreApplication::applicationName());
    // The update finds no employee, so the list keeps its old 0 instead of showing a 7 that was
    // not stored.
    EXPECT_EQ(w->model().cell(0, NetReductions::Kontrolni), "0");
}

TEST_F(UmanjenjaTest, AClickCopiesThePersonalNumber)
{
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    choose(w, 1);
    w->listU_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0202990715022");
}

TEST_F(UmanjenjaTest, PrintsTwoCopiesOfEveryOrder)
{
    ScopedRecordingPrinter printed;
    programState().gAdresaFirme = "Glavna 1, Beograd";
    frmUmanjenja* w = open();
    ASSERT_TRUE(w);
    w->cmdNAlog->click();
    w->cmdJedanNalog->click();
    // Neither click prints on an empty list, and the two together give a single message.
    EXPECT_EQ(printed->documentsEnded(), 0);  // nothing listed yet
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
    ui.clear();

    db().execute("INSERT INTO postavke (na_pola_meseca, x_pomeranje_nalog) VALUES (0, 30)");
    // A third row for the list. Two copies of three orders make the 6 pages expected below.
    calculation(db(), 3, 3, 2015, 150000, 90000, 7.0);
    w->cmbIsplata->setCurrentIndex(0);
    emit w->cmbIsplata->activated(0);
    w->cmdPokazi->click();
    ASSERT_EQ(w->model().rowCount(), 3);
    // The heading takes the month from the box at printing time, so it reads 4/2015 while the
    // amounts remain those listed for 3/2015.
    w->cmbMEsec->setCurrentIndex(3);  // changed after the showing
    w->cmdNAlog->click();
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->titles()[0], "Umanjenje NETO 4/2015");
    ASSERT_EQ(printed->pages().size(), 6u);
    for (const auto& page : printed->pages()) {
        EXPECT_EQ(page.setup.orientation, PrinterOrientation::Landscape);
        EXPECT_EQ(page.setup.paperSize, kPaperA4);
    }
    // Gathers text and position of a page's items, so two pages are equal when they print the same
    // words at the same places.
    auto pageItems = [&](int page) {
        std::vector<std::tuple<QString, double, double>> items;
        for (const Item& i : printed->items())
            if (i.page == page)
                items.emplace_back(i.text, i.x, i.y);
        return items;
    };
    // The copies of an order follow each other: pages 1 and 2 are the first order, 3 and 4 the
    // second, 5 and 6 the third.
    EXPECT_EQ(pageItems(1), pageItems(2));
    EXPECT_NE(pageItems(2), pageItems(3));

    auto at = [&](int page, const QString& text) -> const Item* {
        for (const Item& i : printed->items())
            if (i.page == page && i.text == text)
                return &i;
        return nullptr;
    };
    struct Expected {
        const char* text;
        double x, y;
    };
    // The x positions hold for the x_pomeranje_nalog of 30 stored above. Accounts are written
    // without dashes, the middle part filled with zeros to 13 digits: 160-1-73 becomes 160,
    // 0000000000001 and 73.
    const Expected first[] = {
        {"Prva firma", 105, 66},
        {"Glavna 1, Beograd", 105, 71},
        {"Umanjenje NETO 4/2015", 105, 89},
        {"Dodatni porez na dohodak -Petrovi} Marko", 105, 110},
        {"253", 199, 73},
        {"= 1,234.50", 250, 71},
        {"160000000000000173", 225, 84},  // each account as its 18 digits
        {"97", 198, 97},
        {"79-07316-411111-00-01-721", 225, 97},
        {"840000074511184314", 225, 108},
        {"0601" "0101990710011", 225, 121},
        {"Brevnik 14.03.2015", 139, 131},
        {"1", 111, 142},
    };
    for (const Expected& e : first) {
        SCOPED_TRACE(e.text);
        const Item* i = at(1, e.text);
        ASSERT_TRUE(i);
        EXPECT_NEAR(i->x, e.x, 1e-9);
        EXPECT_NEAR(i->y, e.y, 1e-9);
    }
    // The reference begins with the control number, followed by 601 and the personal number: 0
    // gives 0601 on page 1, and employee 2's 5 gives 5601 here.
    EXPECT_TRUE(at(3, "5601" "0202990715022"));
    EXPECT_TRUE(at(5, "3"));
    EXPECT_TRUE(at(5, "= 7.00"));

    // One order: the selected row, twice.
    choose(w, 1);
    w->cmdJedanNalog->click();
    ASSERT_EQ(printed->documentsEnded(), 2);
    int pages = 0;
    // Pages of both printouts stay in the recording, so those of the second document are counted
    // apart.
    for (const auto& page : printed->pages())
        pages += page.document == 2;
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(UmanjenjaTest, FromTheMenuTheStoredNumberShowsAgain)
{
    registerMenuDispatch();
    ASSERT_TRUE(WindowRegistry::runAction("mnupreUmanj"));
    auto* w = WindowRegistry::find<frmUmanjenja>();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    choose(w, 0);
    ui.answer(Money(5));
    w->listU_DblClick();
    WindowRegistry::closeChild(w);
    // Handles the events left by the closing before the action opens the window again.
    QCoreApplication::processEvents();

    ASSERT_TRUE(WindowRegistry::runAction("mnupreUmanj"));
    // Looked up anew, because the earlier pointer belongs to the closed window.
    w = WindowRegistry::find<frmUmanjenja>();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    EXPECT_EQ(w->model().cell(0, NetReductions::Kontrolni), "5");
    ScopedRecordingPrinter printed;
    w->cmdNAlog->click();
    // The order carries the stored 5 as well. Without it, employee 1's reference would begin with
    // 0601.
    EXPECT_TRUE(printed->findText("5601" "0101990710011"));
}
