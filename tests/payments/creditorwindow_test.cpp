// The creditor payout window as the user works it: opened from the menu,
// shown, a creditor clicked, printed, orders and the chamber file; and the
// run list's way to the averages export.
#include "app/frmGlavni.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "calc/frmObracunNeto.h"
#include "creditorfixture.h"
#include "netmonth.h"
#include "payments/frmPregledPoKreditima.h"
#include "payments/frmZorvik.h"
#include "payments/paymentwindows.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "shownrows.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// Works the creditor payout window with clicks and keys and checks what it shows, prints and
// writes. Each creditor test gets it from open(), picks a month, presses cmdPokazi and then clicks
// a creditor with clickRow(), which fills listR. Answers to dialogs are queued in ui before the
// step that asks for them, and the messages shown are read back from the same object. The second
// fixture builds on the first, but its deductions come from calculation runs instead of being
// booked directly.
class CreditorWindowTest : public CreditorTest {
protected:
    void SetUp() override
    {
        CreditorTest::SetUp();
        company().execute(QStringLiteral("UPDATE podaci SET naziv = 'Abc doo', grad = 'Beograd'"));
        registerPaymentWindows();
        registerMenuDispatch();
        openOnSmallScreen();
        programWindow->setNatpis(QStringLiteral("Abc doo - Beograd"));
    }
    // Goes through the menu action, so the registration done in SetUp() is tested along the way. A
    // failed action is only noted here, because a fatal assertion cannot be used in a function
    // that returns a value; callers therefore assert the pointer before using it.
    frmPregledPoKreditima* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPreKre")));
        return WindowRegistry::find<frmPregledPoKreditima>();
    }
    // The row is scrolled into view first, since visualRect() is in viewport coordinates and a row
    // out of sight would be clicked outside the visible area. The click goes to the viewport
    // because that is the widget which receives an item view's mouse events.
    static void clickRow(QTableView* view, int row)
    {
        const QModelIndex i = view->model()->index(row, 0);
        view->scrollTo(i);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
    }
    // Reads the bytes untranslated, one character each, and splits only at CR LF, so a file
    // written with bare line feeds would come back as a single line. A file that cannot be opened
    // gives one marker line, which shows in a failed comparison instead of looking like an empty
    // file.
    QStringList fileLines(const QString& name)
    {
        QFile file(path(QStringLiteral("drives/F/") + name));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(CreditorWindowTest, FromTheMenuShowClickAndKeys)
{
    fillMay();
    frmPregledPoKreditima* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Pregled isplata po kreditima");
    // Before the first showing there are no lists to print, so both list buttons are off, while
    // the orders button is already on.
    EXPECT_FALSE(w->cmdObracun->isEnabled());
    EXPECT_FALSE(w->cmdSvi->isEnabled());
    EXPECT_TRUE(w->cmdNAlog->isEnabled());
    EXPECT_EQ(w->cmbGod->count(), 91);
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    // The month chooser counts from 0: index 5 is June, and index 4, set below, shows as "5 -
    // Maj".
    EXPECT_EQ(w->cmbMEsec->currentIndex(), 5);
    EXPECT_EQ(w->cmbIsplata->currentText(), "");
    EXPECT_EQ(w->txtSviUkupno->text(), "0.00");
    for (QWidget* c : {static_cast<QWidget*>(w->cmdSnimi), static_cast<QWidget*>(w->cmdIzlaz),
                       static_cast<QWidget*>(w->listR)})
        EXPECT_TRUE(shownWhole(c, area)) << c->objectName().toStdString();
    EXPECT_EQ(w->listBanke->model()->columnCount(), 13);
    EXPECT_TRUE(w->listBanke->isColumnHidden(3));
    EXPECT_FALSE(w->listBanke->isColumnHidden(2));
    EXPECT_TRUE(w->listR->isColumnHidden(7));

    w->cmbMEsec->setCurrentIndex(4);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblDeo->text(), yuToUnicode(QStringLiteral("0 -KONA~NA")));
    EXPECT_EQ(w->lblMesec->text(), "5 - Maj");
    EXPECT_EQ(w->lblGodina->text(), "2024");
    EXPECT_EQ(w->txtSviUkupno->text(), "1,650.00");
    EXPECT_TRUE(w->cmdSvi->isEnabled());

    // The choosers changed afterwards do not change what a click shows, nor
    // what is written: the labels' month.
    w->cmbMEsec->setCurrentIndex(0);
    clickRow(w->listBanke, 1);
    EXPECT_EQ(w->lblBanka->text(), "Banka kredit");
    EXPECT_EQ(w->txtUkupno->text(), "1,000.00");
    EXPECT_EQ(w->listR->model()->rowCount(), 2);

    // The answers are taken in the order in which the window asks: first the drive, then the date.
    ui.answer(QStringLiteral("F"));
    ui.answer(QDate(2024, 6, 15));
    w->cmdPokazi->setFocus();
    w->listBanke->setFocus();
    // Return in the creditor list writes the chamber file. Its name has 05 although the month
    // chooser now stands at January, and its three lines are the two of the chosen creditor and
    // one more.
    QTest::keyClick(w->listBanke, Qt::Key_Return);
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: komora052024Abc.txt");
    EXPECT_EQ(fileLines(QStringLiteral("komora052024Abc.txt")).size(), 3);

    // Closing may destroy the window or just hide it. Deferred deletions are carried out at once,
    // and the guarded pointer turns null if the window is gone, so either outcome can be checked
    // without touching a dead object.
    QPointer<QWidget> guard(w);
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->isVisible());
}

// Nothing is printed or written of a showing that a refused or failed one
// has left: each output says to show the lists again.
TEST_F(CreditorWindowTest, NothingOfAnEarlierShowingIsPrintedOrWritten)
{
    fillMay();
    frmPregledPoKreditima* w = open();
    ASSERT_TRUE(w);
    ScopedRecordingPrinter printed;
    const QString refused = QStringLiteral("Poslednji prikaz spiskova nije uspeo.");
    const struct {
        const char* what;
        std::function<void()> change;
        // The sentence that each of the four messages must give as its reason.
        QString why;
    } cases[] = {
        {"a part that is none, refused",
         [w] {
             w->cmbIsplata->setEditText(QStringLiteral("7"));
             w->cmdPokazi->click();
         },
         refused},
        {"a read that fails",
         [this, w] {
             // The table is not put back, and every round starts with a showing that must succeed,
             // so this case has to stay last.
             db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
             w->cmdPokazi->click();
         },
         refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->cmbMEsec->setCurrentIndex(4);
        w->cmbIsplata->setCurrentIndex(0);
        w->cmdPokazi->click();
        // Makes sure the lists really were filled; otherwise the refusals below could come from a
        // window that had never shown anything.
        ASSERT_EQ(w->txtSviUkupno->text(), "1,650.00");
        clickRow(w->listBanke, 1);
        c.change();
        // Drops the message that the failed showing itself gave, so that only those of the four
        // buttons are compared, in the order of the clicks.
        ui.clear();
        for (QPushButton* b : {w->cmdObracun, w->cmdSvi, w->cmdNAlog, w->cmdSnimi})
            b->click();
        const QString again = c.why + QStringLiteral(" Prika`ite spiskove ponovo!");
        EXPECT_EQ(ui.texts(), QStringList({"Spisak nije od{tampan! " + again, "Spisak nije od{tampan! " + again,
                                           "Nalozi nisu od{tampani! " + again, "Fajl nije napravljen! " + again}));
        EXPECT_EQ(printed->documentsEnded(), 0);
        EXPECT_FALSE(QDir(path(QStringLiteral("drives/F"))).exists());
    }
}

// Each amount the creditor view shows, in its lists and its totals, is the
// stored amount in the one form of an amount, and its lists hold it whole.
TEST_F(CreditorWindowTest, AmountsShownAreTheStoredOnesInTheOneForm)
{
    kind(2, "Sindikat", 0, "200-2-16");
    kind(7, "Banka kredit", 3, "300-7-60");
    person(1, "Anti}", "Ana");
    // Twelve instalments of 12757.7 make 153092.4; the April and May bookings take off 25515.4,
    // which leaves 127577.
    assignment(10, 1, 7, 12757.7, 12, "2024-03-01", "2025-02-28");
    assignment(11, 1, 2, 0, 0, "2000-01-01", "2099-12-31", 0, "clanarina");
    booked(addCalc(true, 1, 70000, 0, 4, 2024), false, 7, 10, 12757.7);
    const qint64 maj = addCalc(true, 1, 945700.3, 0, 5, 2024);
    booked(maj, false, 7, 10, 12757.7);
    // Four decimals, to show that the lists and the total do not round to two: 12757.7 + 1234.5678
    // is 13992.2678.
    booked(maj, false, 2, 11, 1234.5678);
    frmPregledPoKreditima* w = open();
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(4);
    w->cmdPokazi->click();
    EXPECT_EQ(shownRows(*w->listBanke->model(), {0, 2}),
              (QStringList{"Sindikat|1,234.5678", "Banka kredit|12,757.70"}));
    EXPECT_EQ(w->txtSviUkupno->text(), "13,992.2678");
    clickRow(w->listBanke, 1);
    // The instalment, the loan's value and what is left of it after two months.
    EXPECT_EQ(shownRows(*w->listR->model(), {0, 2, 4, 5}),
              (QStringList{QString::fromUtf8("Antić Ana|12,757.70|153,092.40|127,577.00")}));
    EXPECT_EQ(w->txtUkupno->text(), "12,757.70");
    const CreditorView& v = w->view();
    // The shown text could hide a rounding, so the amounts kept in the view are compared as well.
    EXPECT_EQ(v.listR.amount(0, CreditorView::colPreostalo), readMoney("127577"));
    EXPECT_EQ(v.listR.amount(0, CreditorView::colNeto), readMoney("945700.3"));
    clickRow(w->listBanke, 0);
    EXPECT_EQ(shownRows(*w->listR->model(), {2}), QStringList{"1,234.5678"});
}

TEST_F(CreditorWindowTest, RunListOpensTheAveragesExport)
{
    // The window is asked for by its name; without a run list its table has columns but no rows.
    ASSERT_TRUE(WindowRegistry::openChild(QStringLiteral("frmZorvikProseci")));
    auto* w = WindowRegistry::find<frmZorvikProseci>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Zorvik - proseci");
    EXPECT_EQ(w->model.rowCount(), 0);  // no run list open
    EXPECT_EQ(w->model.columnCount(), 9);
}

// A net-based firm paying in two parts posts March 2024 with a loan and a
// standing deduction through the calculation window's batch.
class CreditorViewOfNetPostings : public CreditorWindowTest {
protected:
    void SetUp() override
    {
        CreditorWindowTest::SetUp();
        setUpNetFirmInTwoParts();
        programState().gNacinObracuna = true;
        registerNetCalculationWindow();
        registerMenuDispatch();
        // The number ends in the employee's id, so employee 1 has 0101990710121, which the chamber
        // file must repeat.
        for (int id : {1, 2, 3})
            db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum, JMBG) "
                                        "VALUES (?, ?, 'I', ?, '2020-01-01', ?)"),
                         {id, QStringLiteral("R%1").arg(id), 1 + 0.5 * id, QStringLiteral("010199071012%1").arg(id)});
        kind(5, "Sindikat", 1, "200-2-16");
        db().execute(QStringLiteral("UPDATE obustaveproc SET procenat = 500 WHERE id_obustava_proc = 5"));
        kind(7, "Banka kredit", 3, "300-7-60");
        for (int id : {1, 2}) {
            assignment(id, id, 7, 1000, 12, "2024-01-01", "2024-12-31", 0, "", "97", "55");
            // The instalment of 1000 is split over the two parts, 400 and 600. The loan's row
            // number equals the employee's id, which is what the condition relies on.
            db().execute(QStringLiteral("UPDATE obustave_radnici SET prvi_deo = 400, drugi_deo = 600 WHERE id_or = ?"),
                         {id});
        }
        for (int id : {1, 2, 3})
            assignment(10 + id, id, 5, 500, 0, "2000-01-01", "2099-12-31");
    }
    // Sums all that was posted for one kind, whatever the month or part; TOTAL gives 0 rather than
    // null when there are no rows. Inside this fixture the name hides the booked() with more
    // arguments that the other tests use.
    QString booked(int kind)
    {
        return db().queryValue(QStringLiteral("SELECT TOTAL(Iznos) FROM obracun_obustava WHERE id_obustava = ?"), {kind})
            .toString();
    }
    // Counts over all months too, so it equals the rows of the view only as long as March alone
    // has been posted.
    int lines(int kind)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obracun_obustava WHERE id_obustava = ?"), {kind})
            .toInt();
    }
};

TEST_F(CreditorViewOfNetPostings, ShowPrintOrdersAndChamberFile)
{
    postNetMarch2024(ui, false);
    postNetMarch2024(ui, true);
    // Without posted lines the later comparisons would be between zeros and prove nothing.
    ASSERT_GT(lines(7), 0);
    ASSERT_GT(lines(5), 0);
    frmPregledPoKreditima* w = open();
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(2);
    w->cmbIsplata->setCurrentIndex(0);
    w->cmdPokazi->click();
    const CreditorView& v = w->view();
    ASSERT_EQ(v.listBanke.rowCount(), 2);
    // Compared as amounts, since the two texts may write the same number differently.
    EXPECT_EQ(Money::fromDouble(readNumber(v.listBanke.cell(1, 2))), Money::fromDouble(readNumber(booked(7))));
    EXPECT_EQ(w->txtSviUkupno->text(), shownAmount(readMoney(booked(7)) + readMoney(booked(5))));

    clickRow(w->listBanke, 1);
    EXPECT_EQ(w->lblBanka->text(), "Banka kredit");
    ASSERT_EQ(v.listR.rowCount(), lines(7));
    EXPECT_EQ(v.listR.cell(0, CreditorView::colPeriod), "1/2024 do 12/2024");

    ScopedRecordingPrinter printed;
    w->cmdSvi->click();
    EXPECT_EQ(printed->documentsEnded(), 2);
    // Forgets the two lists just printed, one for each creditor, so that only the pages of the
    // orders are counted: two for each line of the chosen creditor.
    printed.record().clear();
    w->cmdNAlog->click();
    EXPECT_EQ(int(printed->pages().size()), 2 * lines(7));

    ui.answer(QStringLiteral("F"));
    ui.answer(QDate(2024, 4, 10));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: komora032024Abc.txt");
    const QStringList file = fileLines(QStringLiteral("komora032024Abc.txt"));
    // One opening line, then one for each line of the chosen creditor; the union's are not in it.
    ASSERT_EQ(file.size(), 1 + lines(7));
    EXPECT_TRUE(file[1].startsWith(QStringLiteral("1;R1 I;0101990710121;")));
}

}  // namespace
