// The payment-order window as the user meets it: opened from the menu,
// browsed, corrected, saved and printed.
#include "accounts.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "payments/frmNalogZaPrenos.h"
#include "payments/paymentwindows.h"
#include "paymentsfixture.h"
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

// Checks the payment-order window against the nalozi table: what it shows, what it saves and what
// it prints. A test inserts orders with addOrders(), gets the window from open(), moves and edits
// through its buttons and boxes, and then reads the table with row(), the messages from ui or the
// pages from a recording printer. Orders must be inserted before open(), because the count and the
// total are taken at opening and an empty table opens no window. Two ways of printing run through
// these tests: the current order as it stands in the boxes, and all orders as stored.
class NalogZaPrenosTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        registerPaymentWindows();
        registerMenuDispatch();
    }
    // Every field is derived from the number n, so a value shows which order it came from: order 3
    // has the amount 300, "Svrha 3" and "Primalac 3". The rows go in as listed, which lets a test
    // place them out of order or leave a gap. The payee's account is built by shortAccount(),
    // since printing all orders checks the accounts.
    void addOrders(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            db().execute(QStringLiteral("INSERT INTO nalozi (Broj, nalogododavac, SVRHA, poverilac, SIFRA, Iznos, "
                                        "racun_duznika, racun_poverioca, POziv_na_broj) "
                                        "VALUES (?, 'Dralen', ?, ?, '254', ?, '160-1-73', ?, ?)"),
                         {n, QStringLiteral("Svrha %1").arg(n), QStringLiteral("Primalac %1").arg(n), 100.0 * n,
                          shortAccount(840, n), QStringLiteral("P%1").arg(n)});
    }
    // The action counts as run even when the window declines to open, so the expectation holds for
    // an empty table too and the result is then null.
    frmNalogZaPrenos* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuNalozi")));
        return WindowRegistry::find<frmNalogZaPrenos>();
    }
    // Reads the table itself, past the window, so the texts come in their stored form and unsaved
    // edits do not appear.
    QStringList row(int broj)
    {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT SVRHA, Iznos, poverilac FROM nalozi WHERE Broj = ?"),
                                          {broj});
        return {rs[0].text(), rs[1].text(), rs[2].text()};
    }
    // Counts over everything logged since the last clear, so the number grows through a test.
    int beeps() const
    {
        int n = 0;
        for (const auto& s : ui.shown())
            n += s.kind == ScriptedMessageService::Shown::Beep;
        return n;
    }
};

TEST_F(NalogZaPrenosTest, BrowseCorrectSaveAndReopen)
{
    addOrders({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("1 od 15"));
    // 100 times the sum of 1 to 15, which is 120.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("12,000.00"));
    EXPECT_EQ(w->txtMesto->text(), QStringLiteral("Beograd"));
    EXPECT_EQ(w->dtDatum->date(), QDate(2015, 3, 14));
    // Stepping past either end beeps and stays where it is; it does not wrap round.
    w->cmdPrethodni->click();
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("1 od 15"));
    w->cmdZadnji->click();
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("15 od 15"));
    w->cmdSledeci->click();
    EXPECT_EQ(beeps(), 2);

    w->cmdPrvi->click();
    w->cmdSledeci->click();
    w->cmdSledeci->click();
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("3 od 15"));
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("300.00"));
    // addOrders() stores no model, yet the box shows 97.
    EXPECT_EQ(w->txtModelP->text(), QStringLiteral("97"));
    // This box is not saved with the order: after moving away and back it is empty again, while
    // the amount and the purpose have been kept.
    w->txtpozivD->setText(QStringLiteral("typed"));
    w->txtIZnos->setText(QStringLiteral("1234,56"));
    w->txtSvrha->setText(QStringLiteral("Nova svrha \u0161"));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Promene na nalogu su snimljene!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
    // The total is the one of the opening.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("12,000.00"));
    w->cmdSledeci->click();
    w->cmdPrethodni->click();
    EXPECT_TRUE(w->txtpozivD->text().isEmpty());
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("1,234.56"));
    w->cmdIzlaz->click();
    // The window is deleted through a posted event; sending it now lets the registry be asked at
    // once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmNalogZaPrenos")));

    // The purpose is stored in the old character form, where "{" stands for the letter typed. The
    // neighbours are read as well, to show that saving touches only its own order.
    EXPECT_EQ(row(3), (QStringList{QStringLiteral("Nova svrha {"), QStringLiteral("1234.56"),
                                   QStringLiteral("Primalac 3")}));
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("Svrha 2"), QStringLiteral("200"), QStringLiteral("Primalac 2")}));
    EXPECT_EQ(row(4), (QStringList{QStringLiteral("Svrha 4"), QStringLiteral("400"), QStringLiteral("Primalac 4")}));

    w = open();
    ASSERT_TRUE(w);
    // Reopening sums anew: 12000 less the old 300 plus 1234.56.
    EXPECT_EQ(w->txtUkupno->text(), QStringLiteral("12,934.56"));
    w->cmdSledeci->click();
    w->cmdSledeci->click();
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("1,234.56"));
    EXPECT_EQ(w->txtSvrha->text(), QStringLiteral("Nova svrha \u0161"));
}

// An order's amount and the total as the window shows them, in the one form
// of an amount; saved untouched, the stored amount stays to its last digit.
TEST_F(NalogZaPrenosTest, AmountsShownInTheOneFormAndKeptWhole)
{
    addOrders({1, 2});
    db().execute(QStringLiteral("UPDATE nalozi SET Iznos = 945700.3 WHERE Broj = 1"));
    db().execute(QStringLiteral("UPDATE nalozi SET Iznos = 1234.5678 WHERE Broj = 2"));
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtIZnos->text(), "945,700.30");
    EXPECT_EQ(w->txtUkupno->text(), "946,934.8678");
    w->cmdSledeci->click();
    EXPECT_EQ(w->txtIZnos->text(), "1,234.5678");
    w->txtSvrha->setText(QStringLiteral("Nova svrha"));
    // Only the purpose was changed, so the amount is read back from its shown text; a box limited
    // to two decimals would have stored 1234.57.
    w->cmdSnimi->click();
    EXPECT_EQ(row(2), (QStringList{"Nova svrha", "1234.5678", "Primalac 2"}));
    ScopedRecordingPrinter printed;
    w->cmdSpisak->click();
    // Paper has two decimals, so 1234.5678 is rounded there and only there.
    EXPECT_TRUE(findText(printed.record(), QStringLiteral("= 1,234.57")));
}

TEST_F(NalogZaPrenosTest, EmptyTableOpensNoWindow)
{
    EXPECT_FALSE(open());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste generisali naloge! Generisite ih iz pregleda obracuna!")});
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(NalogZaPrenosTest, CountIsTheHighestNumberWhereverItsRowStands)
{
    // Order 1 is neither the first row nor the last, so starting with it shows that orders are
    // found by number and not by position.
    addOrders({3, 1, 2});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("1 od 3"));
    EXPECT_EQ(w->txtSvrha->text(), QStringLiteral("Svrha 1"));
}

TEST_F(NalogZaPrenosTest, SaveAfterAFailedSearchWritesNothing)
{
    addOrders({1, 2, 4});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    // The count is the highest number, 4, although there are three rows.
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("1 od 4"));
    w->cmdSledeci->click();
    // Order 3 does not exist. The label stays at order 2, but the boxes are emptied and no longer
    // belong to any order.
    w->cmdSledeci->click();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Nije pronadjen nalog broj 3 u bazi!"));
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("2 od 4"));
    EXPECT_TRUE(w->txtSvrha->text().isEmpty());
    w->txtIZnos->setText(QStringLiteral("5"));
    // If the window went by its label, the 5 would land in order 2; saving is refused instead.
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Greska kod pronalazenja naloga u bazi!"));
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("Svrha 2"), QStringLiteral("200"), QStringLiteral("Primalac 2")}));
}

TEST_F(NalogZaPrenosTest, AmountThatIsNotWhollyAnAmountIsRefusedNamingItsBox)
{
    addOrders({1});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    // No negative sum, and no thousand read from "0,001".
    for (const char* typed : {"12a", "1.2.3", "", "- 5x", "12,34,5", "1,23.5", "-5", "-1,000.5", "0,001", "0.001"}) {
        SCOPED_TRACE(typed);
        // Each round must give exactly one message, so those of the round before are dropped.
        ui.clear();
        w->txtSvrha->setText(QStringLiteral("changed"));
        w->txtIZnos->setText(QString::fromLatin1(typed));
        w->cmdSnimi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Iznos\""))) << ui.texts()[0].toStdString();
        // The refused text stays in the box to be corrected, and nothing of the order is saved,
        // not even the changed purpose.
        EXPECT_EQ(w->txtIZnos->text(), QString::fromLatin1(typed));
        EXPECT_EQ(row(1), (QStringList{QStringLiteral("Svrha 1"), QStringLiteral("100"), QStringLiteral("Primalac 1")}));
    }
    // A decimal comma is the decimal sign, never a thousands sign that
    // multiplies the amount. A text with thousands signs is the amount meant
    // or refused by the box's name, never another amount.
    struct Case {
        const char* typed;
        const char* stored;
        // Marks texts with thousands signs, for which a refusal is accepted as well as the amount
        // meant.
        bool grouped;
    };
    const Case cases[] = {{"1234,56", "1234.56", false},    {"12,5", "12.5", false},
                          {"99.5", "99.5", false},          {"1,234", "1234", true},
                          {" 1,234,567.8", "1234567.8", true}, {"1,000.5", "1000.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts back a value that no case stores, so that 100 found afterwards means the save was
        // refused.
        db().execute(QStringLiteral("UPDATE nalozi SET Iznos = 100 WHERE Broj = 1"));
        ui.clear();
        w->txtIZnos->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(w->txtIZnos, Qt::Key_Return);  // Enter saves
        // For "1,234" the row holds either 1234, checked below, or still 100 together with a
        // message naming the box; 1.234 would fail.
        if (c.grouped && row(1).value(1) == QLatin1String("100")) {
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Iznos\""))) << ui.texts()[0].toStdString();
            continue;
        }
        EXPECT_EQ(row(1).value(1), QString::fromLatin1(c.stored));
    }
    // The purpose left in the box by the refused rounds was saved along with the first accepted
    // amount.
    EXPECT_EQ(row(1).value(0), QStringLiteral("changed"));
    QTest::keyClick(w->txtSvrha, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmNalogZaPrenos")));
}

TEST_F(NalogZaPrenosTest, FourOrdersOnA4)
{
    addOrders({1, 2, 3, 4});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    ScopedRecordingPrinter printed;
    w->cmdNAlog->click();
    const auto& r = printed.record();
    EXPECT_EQ(r.documentsEnded(), 1);
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(r.pages()[0].setup.orientation, PrinterOrientation::Portrait);
    // Each order's title lies 5 mm below its offset, its payee 56 mm.
    std::vector<std::pair<int, double>> titles;
    std::vector<std::pair<int, double>> cuts;
    for (const Item& item : r.items()) {
        // Subtracting the 5 mm turns a title's position into the offset of its order on the page.
        if (item.kind == Kind::Text && item.text == QStringLiteral("NALOG ZA PRENOS"))
            titles.push_back({item.page, item.y - 5});
        // Only lines running from 5 to 200 are cutting lines; others belong to the forms.
        if (item.kind == Kind::Line && item.x == 5 && item.x2 == 200)
            cuts.push_back({item.page, item.y});
    }
    // Three orders fit on a page, 90 mm apart, and the fourth starts again at 5 on the next. There
    // is a cut between neighbours only, so none below the third order and none on the second page.
    EXPECT_EQ(titles, (std::vector<std::pair<int, double>>{{1, 5}, {1, 95}, {1, 185}, {2, 5}}));
    EXPECT_EQ(cuts, (std::vector<std::pair<int, double>>{{1, 97}, {1, 187}}));
    const Item* payee4 = findText(r, QStringLiteral("Primalac 4"));
    ASSERT_TRUE(payee4);
    EXPECT_EQ(payee4->page, 2);
    EXPECT_DOUBLE_EQ(payee4->x, 20);
    // The offset of 5 and the payee's 56.
    EXPECT_DOUBLE_EQ(payee4->y, 61);
    // No address line and a place without date.
    EXPECT_FALSE(findText(r, QStringLiteral("Glavna 1, Beograd")));
    EXPECT_TRUE(findText(r, QStringLiteral("Beograd")));
    // The run goes through the orders in the window and leaves it at the last one.
    EXPECT_EQ(w->lblBr->text(), QStringLiteral("4 od 4"));
}

TEST_F(NalogZaPrenosTest, CurrentOrderPrintsUnsavedEditsAllOrdersPrintStored)
{
    addOrders({1, 2, 3});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    w->txtSvrha->setText(QStringLiteral("unsaved"));
    w->txtModelD->setText(QStringLiteral("11"));
    {
        ScopedRecordingPrinter printed;
        w->cmdSpisak->click();
        const auto& r = printed.record();
        EXPECT_EQ(r.documentsEnded(), 1);
        EXPECT_TRUE(findText(r, QStringLiteral("unsaved")));
        EXPECT_TRUE(findText(r, QStringLiteral("Beograd 14.03.2015")));
        EXPECT_TRUE(findText(r, QStringLiteral("Glavna 1, Beograd")));
        const Item* model = findText(r, QStringLiteral("11"));
        ASSERT_TRUE(model);
        EXPECT_DOUBLE_EQ(model->y, 55 + 40);
        // A single order is printed across the page, unlike the sheet of several orders, which is
        // upright.
        EXPECT_EQ(r.pages()[0].setup.orientation, PrinterOrientation::Landscape);
    }
    ScopedRecordingPrinter printed;
    w->cmdObracun->click();
    const auto& r = printed.record();
    // One document for each order, read from the table: the edits are still in the boxes but do
    // not reach the paper.
    EXPECT_EQ(r.documentsEnded(), 3);
    EXPECT_FALSE(findText(r, QStringLiteral("unsaved")));
    EXPECT_TRUE(findText(r, QStringLiteral("Svrha 1")));
}

// A run of all orders checks every order's accounts first: one that is no
// account keeps the whole run from the printer, and each is named.
TEST_F(NalogZaPrenosTest, AllOrdersPrintNoneWhileAnAccountIsWrong)
{
    addOrders({1, 2, 3, 4});
    // Three different states: wrong control digits, a text that is not of the account's form, and
    // an empty account, which is no error because it is filled in by hand.
    db().execute(QStringLiteral("UPDATE nalozi SET racun_poverioca = '840-2-00' WHERE Broj = 2"));
    db().execute(QStringLiteral("UPDATE nalozi SET nalogododavac = 'Mlin', racun_duznika = '160-1' WHERE Broj = 4"));
    db().execute(QStringLiteral("UPDATE nalozi SET racun_duznika = '' WHERE Broj = 3"));  // filled in by hand
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    for (QPushButton* all : {w->cmdObracun, w->cmdNAlog}) {
        SCOPED_TRACE(all->objectName().toStdString());
        ui.clear();
        ScopedRecordingPrinter printed;
        all->click();
        EXPECT_EQ(printed->documentsEnded(), 0);
        EXPECT_TRUE(printed->pages().empty());
        // All wrong accounts come in one message, by order number, each with its side and the
        // party's name, so they can be corrected in one go.
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_EQ(ui.texts()[0],
                  "Greska kod stampanja naloga! Nijedan nalog nije od{tampan, jer ra~uni nisu ispravni:\n"
                  "nalog 2, ra~un poverioca - primaoca za Primalac 2: ra~un \"840-2-00\" ima pogre{ne kontrolne "
                  "cifre (poslednje dve)\n"
                  "nalog 4, ra~un du`nika - nalogodavca za Mlin: ra~un \"160-1\" nije oblika 3 cifre banke, do 13 "
                  "cifara i 2 kontrolne cifre (160-0000000012345-95)");
    }

    // The refused runs have left the window at order 1, so one step leads to order 2.
    w->cmdSledeci->click();
    w->txtRacunP->setText(shortAccount(840, 2));
    w->cmdSnimi->click();
    w->cmdZadnji->click();
    w->txtRacunD->setText(QStringLiteral("160-1-73"));
    w->cmdSnimi->click();
    ScopedRecordingPrinter printed;
    w->cmdObracun->click();
    // Order 3 is printed as well, with its payer's account still empty.
    EXPECT_EQ(printed->documentsEnded(), 4);
    // On paper the account stands as digits, not in the short form with dashes that is stored.
    EXPECT_TRUE(findText(printed.record(), accountDigits(840, 2)));
}

TEST_F(NalogZaPrenosTest, AnOrderPrintsItsAmountInPrintedFormNeverAsTyped)
{
    addOrders({1, 2});
    frmNalogZaPrenos* w = open();
    ASSERT_TRUE(w);
    // Collects the printed texts that begin with "=", the mark in front of an amount.
    auto amounts = [](const RecordingPrinterBackend& r) {
        QStringList texts;
        for (const Item& item : r.items())
            if (item.kind == Kind::Text && item.text.startsWith(QLatin1Char('=')))
                texts << item.text;
        return texts;
    };
    struct Case {
        const char* typed;
        const char* printed;  // nullptr: refused, nothing printed
        bool grouped = false;  // the amount meant or refused
    } cases[] = {{"=12a", nullptr}, {"-5", nullptr}, {"0,001", nullptr}, {"1234,5", "= 1,234.50"},
                 {" 1,000", "= 1,000.00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        w->txtIZnos->setText(QString::fromLatin1(c.typed));
        ScopedRecordingPrinter printed;
        w->cmdSpisak->click();
        // " 1,000" may be printed as 1,000.00 or refused. With nothing printed it falls to the
        // other branch, which demands the message naming the box.
        if (c.printed && !(c.grouped && printed->documentsEnded() == 0)) {
            EXPECT_EQ(printed->documentsEnded(), 1);
            EXPECT_EQ(amounts(printed.record()), QStringList{QString::fromLatin1(c.printed)});
        } else {
            EXPECT_EQ(printed->documentsEnded(), 0);
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Iznos\""))) << ui.texts()[0].toStdString();
        }
    }
    // Every order printed from the list carries its stored amount.
    w->txtIZnos->setText(QStringLiteral("=12a"));
    ScopedRecordingPrinter printed;
    w->cmdNAlog->click();
    EXPECT_EQ(amounts(printed.record()), (QStringList{"= 100.00", "= 200.00"}));
}

}  // namespace
