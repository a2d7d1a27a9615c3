// The three bank payout windows as the user works them: opened from the
// menu, choosers, display, bank click, keys, files and printing.
#include "accounts.h"
#include "app/frmGlavni.h"
#include "calc/frmObracunNeto.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "bankfixture.h"
#include "netmonth.h"
#include "common/texthelpers.h"
#include "payments/frmPregledPoBankama.h"
#include "payments/paymentwindows.h"
#include "platform/numbers.h"
#include "shownrows.h"
#include "platform/yuascii.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

class BankWindowTest : public BankViewTest {
protected:
    // The company's name and town end up in the names of the bank files: "Abc" for Intesa, "Abc
    // doo Beograd" for Direktna. Windows and menu actions are registered here because open()
    // reaches a window through its menu item.
    void SetUp() override
    {
        BankViewTest::SetUp();
        company().execute(QStringLiteral("UPDATE podaci SET naziv = 'Abc doo', grad = 'Beograd'"));
        registerPaymentWindows();
        registerMenuDispatch();
        openOnSmallScreen();
        programWindow->setNatpis(QStringLiteral("Abc doo - Beograd"));
    }
    // Runs the menu action as the program would, then looks the window up by its type. Callers
    // assert the result, since an action that opened nothing leaves no window to work with.
    template <class W>
    W* open(const char* menuItem)
    {
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(menuItem)));
        return WindowRegistry::find<W>();
    }
    bool exists(const QString& name) const { return QFile::exists(path(QStringLiteral("drives/F/") + name)); }
    // The row is scrolled into view first, because a click outside the visible area would miss it.
    // The event goes to the viewport, the child widget in which a table view receives its mouse
    // input.
    static void clickRow(QTableView* view, int row)
    {
        const QModelIndex i = view->model()->index(row, 0);
        view->scrollTo(i);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
    }
};

TEST_F(BankWindowTest, SalaryWindowFromTheMenu)
{
    fillMay();
    auto* w = open<frmPregledPoBankama>("mnuPreBank");
    ASSERT_TRUE(w);
    // The print buttons stay disabled until a display succeeds. The refused "7" below leaves them
    // so, and the first accepted display enables them.
    EXPECT_FALSE(w->cmdObracun->isEnabled());
    EXPECT_FALSE(w->cmdSvi->isEnabled());
    ASSERT_EQ(w->cmbMEsec->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w->cmbMEsec->itemText(i), yuToUnicode(monthChoices()[i]));
    EXPECT_EQ(w->cmbMEsec->currentIndex(), 5);  // June, the month of today
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    EXPECT_EQ(w->cmbIsplata->currentText(), "");

    // Chooser indexes count from 0, so 4 is May, the month that fillMay() fills.
    w->cmbMEsec->setCurrentIndex(4);
    w->cmbIsplata->setEditText(QStringLiteral("7"));
    w->cmdPokazi->click();
    // "7" is no part: the chooser is named, keeps what was typed, nothing is shown.
    EXPECT_EQ(ui.texts().last(), "U polju \"Izaberite isplatu\" mora biti broj od 0 do 2!");
    EXPECT_EQ(w->cmbIsplata->currentText(), "7");
    EXPECT_EQ(w->lblDeo->text(), "");
    EXPECT_FALSE(w->cmdSvi->isEnabled());
    // None chosen is the final calculation.
    w->cmbIsplata->setEditText(QString());
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblDeo->text(), yuToUnicode(QStringLiteral("0 -KONA~NA")));
    // An empty chooser is taken as part 0 and then filled with that choice, so the user can see
    // which part was shown.
    EXPECT_EQ(w->cmbIsplata->currentText(), yuToUnicode(QStringLiteral("0 - Kona~na")));
    EXPECT_EQ(w->lblMesec->text(), "5 mesec");
    EXPECT_EQ(w->txtUkZAIsplatu->text(), "117,500.00");
    EXPECT_EQ(w->txtZaUplatu->text(), "117,500.00");
    EXPECT_EQ(w->lblUKZ->text(), "2");
    EXPECT_TRUE(w->cmdSvi->isEnabled());

    // A month typed as free text is not a choice from the list. The display is refused although
    // part 2 is valid, and the label keeps naming part 0.
    w->cmbMEsec->setEditText(QStringLiteral("Maj"));
    w->cmbIsplata->setCurrentIndex(2);
    w->cmdPokazi->click();
    EXPECT_EQ(ui.texts().last(), "Izaberite mesec!");
    EXPECT_EQ(w->lblDeo->text(), yuToUnicode(QStringLiteral("0 -KONA~NA")));

    w->cmbMEsec->setCurrentIndex(4);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblDeo->text(), "2 deo");
    clickRow(w->listBanke, 1);
    EXPECT_EQ(w->lblBanka->text(), "Kombank");
    // Part 2 of Kombank is B's advance taken back, so the amount is negative.
    EXPECT_EQ(w->txtZaUplatu->text(), "-20,000.00");
    clickRow(w->listBanke, 0);
    // The answer for the drive has to be queued before the click, because the question is asked
    // while the click is being handled.
    ui.answer(QStringLiteral("F"));
    w->cmdSnimi->click();
    // The file name is made of the part, the month, the year and the company: 2, 5, 2024 and "Abc"
    // give "intesa252024Abc.txt". Part 0 of the same month gives "intesa052024Abc.txt".
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: intesa252024Abc.txt");
    EXPECT_TRUE(exists(QStringLiteral("intesa252024Abc.txt")));

    ScopedRecordingPrinter printed;
    w->cmdSvi->click();
    // In part 2 both banks have employees, so printing all gives two documents; the single bank
    // printed next makes the third.
    EXPECT_EQ(printed->documentsEnded(), 2);
    w->listBanke->selectRow(1);
    clickRow(w->listBanke, 1);
    w->cmdObracun->click();
    EXPECT_EQ(printed->documentsEnded(), 3);

    // Ctrl+X exports the bank shown at that moment, here Kombank, and its name goes into the name
    // of the workbook.
    QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("izvozexcel/Spisak Kombank.xlsx"))));

    // The guard turns null if the window is deleted. Deletion by deleteLater waits for an event
    // loop that the test does not run, so the pending deletions are delivered by hand. A window
    // that is merely hidden passes as well.
    QPointer<QWidget> guard(w);
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->isVisible());
}

// Each amount a payout view shows, in its list and its totals, is the stored
// amount in the one form of an amount, and its list holds it whole.
TEST_F(BankWindowTest, AmountsShownAreTheStoredOnesInTheOneForm)
{
    addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
    employee(1, 1, "A", "160-0000000000001-73");
    employee(2, 1, "B", "160-0000000000003-67");
    line(calc(true, 1, 112198.3), false, 37854);
    // Four decimals and a reduction of 0.05 show that nothing is rounded on the way: 1234567.8912
    // - 0.05 = 1234567.8412. Amounts with fewer decimals are filled up to two, as in "112,198.30".
    calc(true, 2, 1234567.8912, 0.05);
    order(7, "Ugovor", QDate(2024, 5, 2));
    otherIncome(7, 1, 53333.33);
    otherIncome(7, 2, 83333);

    auto* w = open<frmPregledPoBankama>("mnuPreBank");
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(4);
    w->cmdPokazi->click();
    // Column 0 is the name and 3 to 6 are net, deductions, reduction and the amount to pay. A gets
    // 112198.3 - 37854 = 74344.30.
    EXPECT_EQ(shownRows(*w->listR->model(), {0, 3, 4, 5, 6}),
              (QStringList{"A I|112,198.30|37,854.00|0.00|74,344.30", "B I|1,234,567.8912|0.00|0.05|1,234,567.8412"}));
    // The model is compared as an amount too, not just as text, so a value cut off behind its
    // formatted text would be noticed.
    EXPECT_EQ(w->view().listR.amount(0, 3), readMoney("112198.3"));
    EXPECT_EQ(w->view().listR.amount(1, 6), readMoney("1234567.8412"));
    const struct {
        QLineEdit* box;
        const char* shown;
    } totals[] = {{w->txtNeto, "1,346,766.1912"},    {w->txtObustave, "37,854.00"},  {w->txtSolidarni, "0.05"},
                  {w->txtZaUplatu, "1,308,912.1412"}, {w->txtUkNeto, "1,346,766.1912"}, {w->txtUkObustave, "37,854.00"},
                  {w->txtUkSolidarni, "0.05"},         {w->txtUkZAIsplatu, "1,308,912.1412"}};
    for (const auto& t : totals)
        EXPECT_EQ(t.box->text(), t.shown) << t.box->objectName().toStdString();

    auto* ostale = open<frmPregledPoBankamaOstale>("mnuPrePoBOstale");
    ASSERT_TRUE(ostale);
    ostale->cmbNalog->setCurrentIndex(0);
    ostale->cmdPokazi->click();
    // This window has no reduction column, so the amount to pay is in column 5. The total is
    // 53333.33 + 83333 = 136666.33.
    EXPECT_EQ(shownRows(*ostale->listR->model(), {0, 3, 4, 5}),
              (QStringList{"A I|53,333.33|0.00|53,333.33", "B I|83,333.00|0.00|83,333.00"}));
    EXPECT_EQ(ostale->txtUkZAIsplatu->text(), "136,666.33");
}

TEST_F(BankWindowTest, CompensationWindowWritesIntesaOnEnter)
{
    fillMay();
    compensation(1, true, 30000, 500);
    auto* w = open<frmPregledPoBankamaNaknade>("mnuPreBannak");
    ASSERT_TRUE(w);
    // The button's object name differs from the member's name, so code that looks the widget up by
    // name needs "cmdKombank".
    EXPECT_EQ(w->cmdKomercijalna->objectName(), "cmdKombank");
    // Index 2 is March, the month in which compensation() stores its rows by default. The amount
    // to pay is 30000 - 500 = 29500.
    w->cmbMEsec->setCurrentIndex(2);
    w->cmbIsplata->setEditText(QStringLiteral("1"));
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblDeo->text(), "Porodiljsko odsustvo");
    EXPECT_EQ(w->txtZaUplatu->text(), "29,500.00");
    ui.answer(QStringLiteral("F"));
    // Enter anywhere in this window stands for its Intesa button, while in the window for other
    // income it writes the Direktna file.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(exists(QStringLiteral("intesaNZ_032024Abc.txt")));
}

TEST_F(BankWindowTest, OtherIncomeWindowWritesDirektnaOnEnter)
{
    fillMay();
    order(7, "Ugovor", QDate(2024, 5, 2));
    otherIncome(7, 1, 10000);
    otherIncome(7, 1, 5000);
    auto* w = open<frmPregledPoBankamaOstale>("mnuPrePoBOstale");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->cmbNalog->count(), 1);
    // Nothing is preselected even when there is a single order; the user has to choose one.
    EXPECT_EQ(w->cmbNalog->currentIndex(), -1);
    // The window for other income has no box for the solidarity tax, so the member stays null.
    // Code shared by the three windows must test it before use.
    EXPECT_EQ(w->txtSolidarni, nullptr);
    w->cmbNalog->setCurrentIndex(0);
    w->cmdPokazi->click();
    EXPECT_EQ(w->txtNeto->text(), "15,000.00");
    // The month comes from the fixed clock, not from the order, which is dated 2 May. The date in
    // the file name, 050624, is likewise today's, 5 June 2024.
    EXPECT_EQ(w->lblMesec->text(), "6 mesec");
    ui.answer(QStringLiteral("F"));
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(exists(QStringLiteral("OZ_Abc doo Beograd 050624.txt")));
}

// What the user types into the part (or kind) chooser: one of its numbers
// typed whole is taken; anything else names the chooser, keeps the text and
// leaves the last display, which the bank files and printouts read, as it was.
TEST_F(BankWindowTest, TypedPartIsOneOfItsNumbersOrTheDisplayStays)
{
    fillMay();
    compensation(1, true, 30000, 500);
    struct Case {
        const char* typed;
        int deo;  // -1: refused
    };
    // Accepted are an empty text as 0, a number with spaces around it, and "1," with nothing after
    // the comma. A fraction is refused even when it is zero, as in "2,0", and so are signs,
    // exponents, hexadecimal and digits of other scripts. " 12 " is a proper number but out of the
    // range 0 to 2.
    const Case cases[] = {
        {"1x00", -1}, {"12a", -1}, {"1.2.3", -1}, {"-5", -1},  {"0,001", -1}, {"1e308", -1},
        {"1e20", -1}, {"99999999999999999999", -1}, {"", 0},  {"1,000.50", -1}, {" 12 ", -1},
        {"12.", -1},  {".5", -1}, {"1e3", -1},   {"0x10", -1}, {"\u0661\u0662", -1}, {"12 500", -1},
        {"7", -1},    {" 2 ", 2}, {"1,", 1},     {"2,0", -1},
    };
    for (const char* meni : {"mnuPreBank", "mnuPreBannak"}) {
        SCOPED_TRACE(meni);
        // QByteArray compares the characters; comparing the two char pointers would compare
        // addresses.
        const bool naknade = QByteArray(meni) == "mnuPreBannak";
        // The two windows are of different types, and both branches of the conditional need one
        // common type, hence the casts to the shared base.
        BankViewWindow* w = naknade ? static_cast<BankViewWindow*>(open<frmPregledPoBankamaNaknade>(meni))
                                    : static_cast<BankViewWindow*>(open<frmPregledPoBankama>(meni));
        ASSERT_TRUE(w);
        // Each window is set to the month that has data for it: March for the compensation, May
        // for the salaries.
        w->cmbMEsec->setCurrentIndex(naknade ? 2 : 4);
        const QStringList labels = naknade ? QStringList{QStringLiteral("Bolovanje preko 30 dana"),
                                                         QStringLiteral("Porodiljsko odsustvo"),
                                                         QStringLiteral("Invalidi II i III kategorije")}
                                           : QStringList{QStringLiteral("0 -KONA~NA"), QStringLiteral("1 deo"),
                                                         QStringLiteral("2 deo")};
        for (const Case& c : cases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(typed.toStdString());
            // Every case starts from a good display of choice 1, so a refusal can be recognised by
            // the label and total of choice 1 staying in place.
            w->cmbIsplata->setCurrentIndex(1);
            w->cmdPokazi->click();
            ASSERT_EQ(w->lblDeo->text(), yuToUnicode(labels[1]));
            const QString totals = w->txtUkZAIsplatu->text();
            // Messages are cleared after that good display, so that the single message expected
            // below can come only from the typed text.
            ui.clear();
            w->cmbIsplata->setEditText(typed);
            w->cmdPokazi->click();
            if (c.deo < 0) {
                ASSERT_EQ(ui.texts().size(), 1);
                EXPECT_TRUE(ui.texts()[0].startsWith(naknade ? QStringLiteral("U polju \"Izaberite vrstu naknade\"")
                                                             : QStringLiteral("U polju \"Izaberite isplatu\"")))
                    << ui.texts()[0].toStdString();
                EXPECT_EQ(w->cmbIsplata->currentText(), typed);
                EXPECT_EQ(w->lblDeo->text(), yuToUnicode(labels[1]));
                EXPECT_EQ(w->txtUkZAIsplatu->text(), totals);
            } else {
                EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(w->lblDeo->text(), yuToUnicode(labels[c.deo]));
                // An accepted text is replaced by the matching entry of the list: " 2 " leaves
                // index 2 chosen.
                EXPECT_EQ(w->cmbIsplata->currentIndex(), c.deo);
            }
        }
    }
}

// Nothing is written, printed or exported of a display that a refused one
// has left: each output says to show the lists again; shown again, they are
// written. A chooser changed since a display leaves the outputs to the month
// its labels name.
TEST_F(BankWindowTest, NothingOfAnEarlierDisplayIsWrittenOrPrinted)
{
    fillMay();
    order(7, "Ugovor", QDate(2024, 5, 2));
    order(8, "Drugi", QDate(2024, 5, 3));
    otherIncome(7, 1, 10000);
    auto* w = open<frmPregledPoBankama>("mnuPreBank");
    ASSERT_TRUE(w);
    ScopedRecordingPrinter printed;
    // All three choosers are set each time, because the cases below leave an invalid text in one
    // of them.
    auto display = [w] {
        w->cmbGod->setEditText(QStringLiteral("2024"));
        w->cmbMEsec->setCurrentIndex(4);
        w->cmbIsplata->setCurrentIndex(0);
        w->cmdPokazi->click();
    };
    // Runs the four outputs in a fixed order: file, chosen bank, all banks, export. refused()
    // lists its messages in the same order. A drive is queued only when a file is expected, since
    // an answer nobody asks for could be taken by a later question.
    auto outputs = [this, w](const QString& drive = QString()) {
        ui.clear();
        if (!drive.isEmpty())
            ui.answer(drive);
        w->cmdSnimi->click();
        w->cmdObracun->click();
        w->cmdSvi->click();
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
        return ui.texts();
    };
    auto refused = [](const char* why) {
        // Messages are compared in the program's own letter coding, where a backquote or a brace
        // stands for a Serbian letter. Texts read from widgets are already converted, so those are
        // compared through yuToUnicode.
        const QString again = QString::fromLatin1(why) + QStringLiteral(" Prika`ite spiskove ponovo!");
        return QStringList{"Fajl nije napravljen! " + again, "Spisak nije od{tampan! " + again,
                           "Spisak nije od{tampan! " + again, "Spisak nije izvezen! " + again};
    };
    const struct {
        const char* what;
        std::function<void()> change;
        const char* why;
    } cases[] = {
        {"no month, refused",
         [w] {
             w->cmbMEsec->setEditText(QStringLiteral("Maj"));
             w->cmdPokazi->click();
         },
         "Poslednji prikaz spiskova nije uspeo."},
        {"a part that is none, refused",
         [w] {
             w->cmbIsplata->setEditText(QStringLiteral("7"));
             w->cmdPokazi->click();
         },
         "Poslednji prikaz spiskova nije uspeo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display();
        ASSERT_EQ(w->lblMesec->text(), "5 mesec");
        c.change();
        EXPECT_EQ(outputs(), refused(c.why));
        // Not even the folders may exist, so the refusal has to come before an output prepares its
        // destination.
        EXPECT_FALSE(QDir(path(QStringLiteral("drives/F"))).exists());
        EXPECT_FALSE(QDir(path(QStringLiteral("izvozexcel"))).exists());
        // The recorder is shared by both cases, so 0 here means that none of the prints so far has
        // produced a document.
        EXPECT_EQ(printed->documentsEnded(), 0);
    }
    // Shown again, everything is made.
    display();
    const QStringList made = outputs(QStringLiteral("F"));
    EXPECT_EQ(made[1], "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: intesa052024Abc.txt");
    EXPECT_EQ(printed->documentsEnded(), 2);  // Intesa, chosen and among all; Kombank has no one in part 0
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("izvozexcel/Spisak Intesa.xlsx"))));

    // Another month chosen since: the file is of the month the labels name.
    w->cmbMEsec->setCurrentIndex(3);
    ui.clear();
    ui.answer(QStringLiteral("F"));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: intesa052024Abc.txt");
}

// A net-based firm paying in two parts posts March 2024 through the
// calculation window's batch, advances first, then finals.
class BankViewOfNetPostings : public BankWindowTest {
protected:
    void SetUp() override
    {
        BankWindowTest::SetUp();
        setUpNetFirmInTwoParts();
        programState().gNacinObracuna = true;
        registerNetCalculationWindow();
        // SetUp of the base class has already registered the menu once; it is registered again
        // after the calculation window has been added.
        registerMenuDispatch();
        addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
        addBank(2, QStringLiteral("Kombank"), QStringLiteral("205-2"));
        for (int id : {1, 2, 3})
            db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum, ID_BAnka, "
                                        "tekuci_Racun, JMBG) VALUES (?, ?, 'I', ?, '2020-01-01', ?, ?, ?)"),
                         {id, QStringLiteral("R%1").arg(id), 1 + 0.5 * id, id == 3 ? 2 : 1,
                          fullAccount(160, id), QStringLiteral("010199071012%1").arg(id)});
    }

    // Reads the stored net of March 2024 as Money, so that differences and sums are not worked out
    // in floating point. The table name is put into the text because SQL cannot bind a name as a
    // parameter; the employee's number is bound.
    Money stored(const char* table, int radnik)
    {
        return Money::fromDouble(
            db().queryValue(QStringLiteral("SELECT NETO FROM %1 WHERE ID_RADNIK = ? AND MEsec = 3 AND GODINA = 2024")
                                .arg(QString::fromLatin1(table)),
                            {radnik})
                .toDouble());
    }
};

TEST_F(BankViewOfNetPostings, SecondPartFileAndListsOfEachBank)
{
    // The advances are posted first, because the second part is the final amount less the advance
    // already stored.
    postNetMarch2024(ui, false);
    postNetMarch2024(ui, true);
    auto* w = open<frmPregledPoBankama>("mnuPreBank");
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(2);
    w->cmbIsplata->setCurrentIndex(2);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblUKZ->text(), "3");
    // The count of 3 covers both banks, but a file holds one bank. Choosing Intesa limits it to
    // employees 1 and 2.
    clickRow(w->listBanke, 0);
    ui.answer(QStringLiteral("F"));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: intesa232024Abc.txt");
    QFile file(path(QStringLiteral("drives/F/intesa232024Abc.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two employees and a closing line with their sum. The empty piece after the last line end is
    // skipped by the split.
    ASSERT_EQ(lines.size(), 3);
    Money ukupno;
    for (int id : {1, 2}) {
        // The expected amount is worked out from the two tables and not from the view, so an error
        // in the view cannot hide in the expectation.
        const Money drugiDeo = stored("obracuni", id) - stored("akontacija_obracuni", id);
        EXPECT_GT(drugiDeo, Money());
        ukupno += drugiDeo;
        EXPECT_EQ(lines[id - 1].mid(31, 25).trimmed(), QString::number(drugiDeo.rounded(2).units() / 100));
        EXPECT_TRUE(lines[id - 1].endsWith(QStringLiteral(" JMB 010199071012%1").arg(id)));
    }
    // The total adds the amounts as stored and is rounded once at the end, rather than adding
    // rounded ones.
    EXPECT_EQ(lines[2].mid(24, 16).trimmed(), QString::number(ukupno.rounded(2).units() / 100));

    ScopedRecordingPrinter printed;
    w->cmdSvi->click();
    EXPECT_EQ(printed->documentsEnded(), 2);
}

TEST_F(BankWindowTest, TheHighlightedBankIsTheBankShownAndItsFileHoldsItsEmployees)
{
    fillMay();
    auto* w = open<frmPregledPoBankama>("mnuPreBank");
    ASSERT_TRUE(w);
    // Gives -1 unless exactly one row is selected, so a double selection fails the comparisons
    // just as no selection does.
    auto highlighted = [w] {
        const QModelIndexList rows = w->listBanke->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    };
    // Pairs the bank's label with the employee numbers in column 1 of the list, so that a label
    // and a list of different banks cannot pass together. In part 2 Intesa has 1 and 3, and
    // Kombank has 2.
    auto shown = [w] { return std::make_pair(w->lblBanka->text(), listColumn(w->view().listR, 1)); };
    const auto intesa = std::make_pair(QStringLiteral("Intesa"), QStringList{"1", "3"});
    const auto kombank = std::make_pair(QStringLiteral("Kombank"), QStringList{"2"});
    EXPECT_EQ(highlighted(), -1);

    // A bank chosen before the display; the display shows the first bank, highlighted.
    clickRow(w->listBanke, 1);
    EXPECT_EQ(highlighted(), 1);
    w->cmbMEsec->setCurrentIndex(4);
    w->cmbIsplata->setCurrentIndex(2);
    w->cmdPokazi->click();
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(shown(), intesa);

    // Printing every bank shows the bank shown before again.
    ScopedRecordingPrinter printed;
    // Printing passes through each bank in turn. The bank shown before must come back afterwards,
    // or the file written next would hold the employees of the last bank printed.
    w->cmdSvi->click();
    EXPECT_EQ(printed->documentsEnded(), 2);
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(shown(), intesa);
    ui.answer(QStringLiteral("F"));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: intesa252024Abc.txt");
    QFile file(path(QStringLiteral("drives/F/intesa252024Abc.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = file.readAll().split('\n');
    // Three lines, for two employees and the total, plus the empty piece after the last line end,
    // which this split keeps.
    ASSERT_EQ(records.size(), 4);
    // The 13 characters from position 18 are the middle group of the account:
    // "160-0000000000001-73" gives "0000000000001".
    EXPECT_EQ(records[0].mid(18, 13), "0000000000001");
    EXPECT_EQ(records[1].mid(18, 13), "0000000000003");

    // Keys move the highlight and the bank shown together; a click on the
    // highlighted bank shows it; the one bank printed is the one highlighted.
    w->listBanke->setFocus();
    QTest::keyClick(w->listBanke, Qt::Key_Down);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(shown(), kombank);
    // The row is highlighted already, so the click changes no selection. The bank must stay shown
    // all the same.
    clickRow(w->listBanke, 1);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(shown(), kombank);
    // Two documents came from printing all banks, so the highlighted bank alone makes the third,
    // and its title names Kombank.
    w->cmdObracun->click();
    EXPECT_EQ(printed->documentsEnded(), 3);
    EXPECT_TRUE(printed->titles().last().contains(QStringLiteral("Kombank")));
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(shown(), kombank);

    // A new display shows, and highlights, the first bank again.
    w->cmdPokazi->click();
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(shown(), intesa);
}

}  // namespace
