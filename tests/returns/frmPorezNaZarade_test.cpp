#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/frmPorezNaZarade.h"
#include "returns/returnrows.h"
#include "returns/returnwindows.h"
#include "listwidth.h"
#include "testsupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

using Form = PorezNaZaradeForm;

namespace {

// Rows of the form by line key.
constexpr int kLine1 = 2, kLine2 = 3, kLine21 = 4, kLine22 = 5, kLine3 = 7, kLine5 = 9, kLine8 = 15, kLine9 = 17,
              kLine10 = 18, kLine15 = 27;

}  // namespace

// Adds to the base fixture the return windows, a standard fill with known totals and a double
// click made of mouse events.
class PorezNaZaradeTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerReturnWindows();
    }

    // Looks the window up anew on each call, so it gives null once the window is closed and
    // deleted; the closing test relies on this.
    frmPorezNaZarade* window() { return WindowRegistry::find<frmPorezNaZarade>(); }

    // What the regular run list writes.
    void regularFill(Form& f)
    {
        f.setCell(kLine21, Form::Opis, "Poresko oslobo|enje od 11242 dinara (~l 15a st.2 Zakona)");
        f.setCell(kLine1, Form::BrojZaposlenih, "10");
        f.setCell(kLine1, Form::Iznos, "900");
        f.setCell(kLine21, Form::BrojZaposlenih, "10");
        f.setCell(kLine21, Form::Iznos, "150");
        f.setCell(kLine5, Form::Iznos, "75");
        f.setCell(kLine15, Form::BrojZaposlenih, "10");
        f.setLabel(Form::Label::Godina, "2015");
        f.setLabel(Form::Label::Mesec, "3 - Mart");
        f.setLabel(Form::Label::ISplata, "1");
        f.setLabel(Form::Label::PZ, "10");
        // Comes last because it computes the totals from the cells written above.
        f.SaberiPZ();
    }

    // Takes a row number counted from 1, as cell() does, while the model counts from 0, hence red
    // - 1.
    void doubleClick(int red)
    {
        frmPorezNaZarade* w = window();
        QTableView* list = w->listPP;
        // Must come before visualRect, which answers in viewport coordinates: a row still scrolled
        // out of view would put the click outside the viewport.
        list->scrollTo(w->model().index(red - 1, 0));
        const QRect rect = list->visualRect(w->model().index(red - 1, 1));
        // A real double click: the first click selects the row, the second is the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(PorezNaZaradeTest, OpensOnceWithTheAccountAndKeepsItsRowsWhenShownAgain)
{
    // Inserted before the window opens, since the account is expected in the label straight after
    // opening.
    db().execute("INSERT INTO parametri2 (racun_porez_na_plate) VALUES ('840-4848-37')");
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rowCount(), 27);
    EXPECT_EQ(f->label(Form::Label::Racun), "840-4848-37");
    EXPECT_EQ(window()->lblRacun->text(), "840-4848-37");
    EXPECT_FALSE(window()->lblPZ->isVisibleTo(window()));
    EXPECT_TRUE(window()->listPP->isColumnHidden(Form::DvaReda));
    EXPECT_TRUE(window()->listPP->isColumnHidden(Form::Zakljucan));
    EXPECT_FALSE(window()->listPP->isColumnHidden(Form::Iznos));

    f->setCell(kLine1, Form::Iznos, "900");
    // A value that differs from the database shows whether reopening reads the account again; it
    // must not, or a filler's label would be lost.
    f->setLabel(Form::Label::Racun, "drugi");
    f->setCell(28, Form::Iznos, "1");  // no such row
    f->setCell(kLine1, 6, "1");        // no such column
    // A second opening hands back the same object, which lets a later fill add to an earlier one.
    EXPECT_EQ(otvoriPorezNaZarade(), f);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(f->cell(kLine1, Form::Iznos), "900");
    EXPECT_EQ(f->label(Form::Label::Racun), "drugi");
    EXPECT_EQ(f->rowCount(), 27);
    EXPECT_TRUE(ui.shown().empty());
}

// An existing but empty parametri2 is a normal case: no account and no message, unlike a table
// that cannot be read.
TEST_F(PorezNaZaradeTest, WithoutParametersTheAccountStaysEmpty)
{
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->label(Form::Label::Racun), "");
    EXPECT_EQ(f->rowCount(), 27);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PorezNaZaradeTest, LockedRowsRefuseTheEdit)
{
    ASSERT_TRUE(otvoriPorezNaZarade());
    regularFill(*window());
    const int locked[] = {1, 3, 7, 9, 10, 15, 16, 18, 19, 21, 24, 25, 26, 27};
    for (int red : locked) {
        SCOPED_TRACE(red);
        // Drops the message of the previous row, so that the size check below counts this row's
        // message alone.
        ui.clear();
        window()->listPP_DblClick(red - 1);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Message);
        EXPECT_EQ(ui.shown()[0].text, "Izabrani red je zaklju~an!");
        EXPECT_EQ(ui.shown()[0].title, "Dralen");
    }
    EXPECT_EQ(window()->cell(kLine2, Form::Iznos), "150");
    ui.clear();
    // Index -1 stands for no row selected; it must bring up neither a message nor a question.
    window()->listPP_DblClick(-1);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PorezNaZaradeTest, AClosedDialogLeavesTheRowAsItWas)
{
    ASSERT_TRUE(otvoriPorezNaZarade());
    regularFill(*window());
    // Closed at the first question, then at the second after a count was typed.
    ui.answer(std::monostate{});
    // The first double click uses up the one empty answer queued above; the second takes this
    // count of 4 and then the empty answer to the amount question.
    ui.answer(Money(4));
    ui.answer(std::monostate{});
    window()->listPP_DblClick(kLine21 - 1);
    window()->listPP_DblClick(kLine21 - 1);
    EXPECT_EQ(ui.texts(), QStringList({"Broj zaposlenih/anga`ovanih lica!", "Broj zaposlenih/anga`ovanih lica!",
                                       "Iznos!"}));
    // The count of 4 was typed but must not be stored: count and amount are written only once both
    // questions are answered.
    EXPECT_EQ(window()->cell(kLine21, Form::BrojZaposlenih), "10");
    EXPECT_EQ(window()->cell(kLine21, Form::Iznos), "150");
    EXPECT_EQ(window()->cell(kLine3, Form::Iznos), "750");

    // Answers of 0 empty the cells and the computed lines follow.
    ui.answer(Money(0));
    ui.answer(Money(0));
    window()->listPP_DblClick(kLine21 - 1);
    EXPECT_EQ(window()->cell(kLine21, Form::BrojZaposlenih), "");
    EXPECT_EQ(window()->cell(kLine21, Form::Iznos), "");
    EXPECT_EQ(window()->cell(kLine2, Form::Iznos), "");
    EXPECT_EQ(window()->cell(kLine3, Form::Iznos), "900");
}

// A sum beyond the money range leaves the row and every total as they were,
// and a return whose totals cannot be made is not printed.
TEST_F(PorezNaZaradeTest, TotalsBeyondTheMoneyRangeChangeNothingAndPrintNothing)
{
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    regularFill(*f);
    // Takes each row's count and amount as one "count|amount" string, so a single comparison shows
    // whether any of the 27 rows changed.
    auto cells = [f] {
        QStringList all;
        for (int red = 1; red <= f->rowCount(); ++red)
            all << f->cell(red, Form::BrojZaposlenih) + QLatin1Char('|') + f->cell(red, Form::Iznos);
        return all;
    };
    const QStringList before = cells();
    const Money top = readMoney(QStringLiteral("922337203685477"));

    ui.answer(Money(3));
    ui.answer(top);
    window()->listPP_DblClick(kLine22 - 1);
    EXPECT_TRUE(ui.allAnswersUsed());
    // Two questions come first, so the range message is the third entry, at index 2.
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_TRUE(ui.shown()[2].text.contains(moneyOutOfRangeText())) << ui.shown()[2].text.toStdString();
    EXPECT_EQ(cells(), before);

    // A fill whose sums leave the range: the totals stay, the print is refused.
    f->setCell(kLine22, Form::Iznos, plainNumber(top));
    // setCell accepts the amount because it fits; the failure only appears when the totals are
    // made, and it reaches the filler as an exception.
    EXPECT_THROW(f->SaberiPZ(), MoneyRangeError);
    QStringList filled = before;
    // Nothing precedes the bar because this fill sets no count. The totals must still be the old
    // ones, with no half-finished update.
    filled[kLine22 - 1] = QLatin1Char('|') + plainNumber(top);
    EXPECT_EQ(cells(), filled);
    ui.clear();
    ScopedRecordingPrinter printed;
    window()->cmdObracun->click();
    EXPECT_EQ(printed->documentsEnded(), 0);
    EXPECT_TRUE(printed.record().items().empty());
    // From the button the same failure arrives as a message instead of an exception, and no
    // document is begun or ended.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.contains(moneyOutOfRangeText())) << ui.shown()[0].text.toStdString();

    // Set right, it prints.
    f->setCell(kLine22, Form::Iznos, QString());
    ui.clear();
    window()->cmdObracun->click();
    EXPECT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(cells(), before);
}

TEST_F(PorezNaZaradeTest, AnOtherIncomeFillAddsToTheRegularOne)
{
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    regularFill(*f);

    // The second filler opens the return again and must get the filled one, not a blank one.
    Form* again = otvoriPorezNaZarade();
    ASSERT_EQ(again, f);
    f->setCell(kLine9, Form::Opis, "Obra~unati porez na zarade zaposlenih (3+4) x 10%");
    f->setCell(kLine9, Form::BrojZaposlenih, "2");
    f->setCell(kLine9, Form::Iznos, "500");
    f->setCell(kLine10, Form::Iznos, "50");
    f->setCell(kLine15, Form::BrojZaposlenih, "2");
    f->setLabel(Form::Label::Mesec, "4");
    f->SaberiPZ();

    EXPECT_EQ(f->cell(kLine1, Form::BrojZaposlenih), "10");
    EXPECT_EQ(f->cell(kLine1, Form::Iznos), "900");
    EXPECT_EQ(f->cell(kLine21, Form::Iznos), "150");
    EXPECT_EQ(f->cell(kLine5, Form::Iznos), "75");
    EXPECT_EQ(f->cell(kLine9, Form::Iznos), "500");
    EXPECT_EQ(f->cell(kLine10, Form::Iznos), "50");
    EXPECT_EQ(f->cell(kLine8, Form::Iznos), "75");
    EXPECT_EQ(f->cell(kLine15, Form::BrojZaposlenih), "2");
    EXPECT_EQ(f->cell(kLine15, Form::Iznos), "125");
    EXPECT_EQ(f->cell(kLine9, Form::Opis), "Obra~unati porez na zarade zaposlenih (3+4) x 10%");
    EXPECT_EQ(f->label(Form::Label::Godina), "2015");
    EXPECT_EQ(f->label(Form::Label::Mesec), "4");
}

TEST_F(PorezNaZaradeTest, FillEditPrintAndCloseAsAUserWould)
{
    // The printout takes the firm's name from this company database, so it has to be open before
    // printing.
    Schema::createCompanyDatabase(path("tardralen.mdb"));
    programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
    programState().gBazaPreduzeca->execute("INSERT INTO podaci (naziv, grad) VALUES ('Firma', 'Ni{')");
    mainWindow->show();
    mainWindow->activateWindow();
    // The test goes on with real mouse events, so it waits until the window system has made the
    // main window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));

    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    f->setCell(kLine1, Form::BrojZaposlenih, "10");
    f->setCell(kLine1, Form::Iznos, "9000");
    f->setCell(kLine21, Form::BrojZaposlenih, "10");
    f->setCell(kLine21, Form::Iznos, "1500");
    f->setCell(kLine5, Form::Iznos, "750");
    f->setLabel(Form::Label::Godina, "2015");
    f->setLabel(Form::Label::Mesec, "3");
    f->setLabel(Form::Label::ISplata, "1");
    f->SaberiPZ();

    ui.answer(Money(3));
    ui.answer(Money(1200));
    doubleClick(kLine22);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(f->cell(kLine22, Form::BrojZaposlenih), "3");
    EXPECT_EQ(f->cell(kLine22, Form::Iznos), "1200");
    EXPECT_EQ(f->cell(kLine2, Form::BrojZaposlenih), "13");
    EXPECT_EQ(f->cell(kLine2, Form::Iznos), "2700");
    EXPECT_EQ(f->cell(kLine3, Form::Iznos), "6300");

    ScopedRecordingPrinter printed;
    QTest::mouseClick(window()->cmdObracun, Qt::LeftButton);
    ASSERT_EQ(printed->documentsEnded(), 1);
    ASSERT_EQ(printed->pages().size(), 1u);
    EXPECT_EQ(printed->titles().first(), "PP OPJ 3 2015");
    EXPECT_TRUE(printed->findText("Firma"));
    EXPECT_TRUE(printed->findText("Uplata za mesec: 3 2015"));
    // Every filled cell prints as the window holds it, in the window's order.
    QStringList cells;
    for (int red = 1; red <= 27; ++red)
        for (int c : {Form::BrojZaposlenih, Form::Iznos})
            if (!f->cell(red, c).isEmpty())
                cells << f->cell(red, c);
    QStringList printedCells;
    // The position limits keep only text from the count and amount columns within the table's
    // rows, leaving out headings and descriptions.
    for (const auto& item : printed->items())
        if (item.kind == RecordingPrinterBackend::Kind::Text && item.x > 140 && item.y > 86 && item.y < 245)
            printedCells << item.text;
    EXPECT_EQ(printedCells, cells);
    EXPECT_EQ(f->cell(kLine3, Form::Iznos), "6300");

    QTest::mouseClick(window()->cmdIzlaz, Qt::LeftButton);
    // Closing deletes the window through a deferred delete event; unless it is delivered here,
    // window() could still find the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window());
    // After a real close the next opening starts blank, in contrast to reopening a window that is
    // still there.
    Form* fresh = otvoriPorezNaZarade();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->rowCount(), 27);
    for (int red = 1; red <= 27; ++red) {
        EXPECT_EQ(fresh->cell(red, Form::BrojZaposlenih), "");
        EXPECT_EQ(fresh->cell(red, Form::Iznos), "");
    }
    EXPECT_EQ(fresh->label(Form::Label::Mesec), "");
}

TEST_F(PorezNaZaradeTest, AnUnreadableAccountIsReportedAndTheReturnStillOpens)
{
    // Makes the account query itself fail; the error is reported once, and the form still opens
    // with its 27 rows.
    db().execute("DROP TABLE parametri2");
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rowCount(), 27);
    EXPECT_EQ(f->label(Form::Label::Racun), "");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod citanja uplatnog racuna poreza na zarade!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
}

// Whatever form a filler hands an amount in, the return holds the amount: the
// list shows it in the one form, the counts plainly, and the printout prints
// it plainly, as the form asks.
TEST_F(PorezNaZaradeTest, AmountsShowInTheOneFormAndPrintPlainly)
{
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    f->setCell(kLine1, Form::BrojZaposlenih, "12");
    f->setCell(kLine1, Form::Iznos, "945700.3");
    f->setCell(kLine21, Form::Iznos, "1,234.50");  // a total as a list shows it
    f->setAmount(kLine5, readMoney("7357.7"));
    f->setCell(kLine9, Form::Iznos, "922337203685477.58");
    f->SaberiPZ();

    const ReturnRowsModel& m = window()->model();
    auto shown = [&m](int red, int kolona) { return m.data(m.index(red - 1, kolona)).toString(); };
    // Pairs the text in the list with the text in the cell: 945700.3 - 1234.5 = 944465.8 shows as
    // "944,465.80" but is stored without separators or trailing zeros.
    const struct {
        int red;
        const char* shown;
        const char* stored;
    } cases[] = {
        {kLine1, "945,700.30", "945700.3"},     {kLine21, "1,234.50", "1234.5"},
        {kLine2, "1,234.50", "1234.5"},         {kLine3, "944,465.80", "944465.8"},
        {kLine5, "7,357.70", "7357.7"},         {kLine8, "7,357.70", "7357.7"},
        {kLine9, "922,337,203,685,477.58", "922337203685477.58"},
        {kLine15, "7,357.70", "7357.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.red);
        EXPECT_EQ(shown(c.red, Form::Iznos), c.shown);
        EXPECT_EQ(f->cell(c.red, Form::Iznos), c.stored);
        EXPECT_EQ(f->amount(c.red), readMoney(c.stored));
    }
    EXPECT_EQ(shown(kLine1, Form::BrojZaposlenih), "12");

    ScopedRecordingPrinter printed;
    window()->cmdObracun_Click();
    ASSERT_EQ(printed->documentsEnded(), 1);
    QStringList amounts;
    // The limit of 170 leaves out the counts as well, where the 140 of the earlier test lets them
    // through.
    for (const auto& item : printed->items())
        if (item.kind == RecordingPrinterBackend::Kind::Text && item.x > 170 && item.y > 86 && item.y < 245)
            amounts << item.text;
    EXPECT_EQ(amounts, (QStringList{"945700.3", "1234.5", "1234.5", "944465.8", "7357.7", "7357.7",
                                    "922337203685477.58", "7357.7"}));

    // The double click writes the amount typed, shown in the one form.
    ui.answer(Money(3));
    ui.answer(readMoney("60000.5"));
    window()->listPP_DblClick(kLine22 - 1);
    EXPECT_EQ(shown(kLine22, Form::Iznos), "60,000.50");
    // 1234.50 + 60000.50 = 61235.00, so the total follows the typed amount at once.
    EXPECT_EQ(shown(kLine2, Form::Iznos), "61,235.00");
}

// The window is narrower than the list's columns as laid out: the
// description gives way, so every count and amount shows whole without
// scrolling.
TEST_F(PorezNaZaradeTest, CountsAndAmountsShowWholeWithinTheWindow)
{
    mainWindow->show();
    Form* f = otvoriPorezNaZarade();
    ASSERT_TRUE(f);
    f->setAmount(kLine1, readMoney("922337203685477.58"));
    // Lets pending resize and layout events run, since the column widths are measured right after.
    QCoreApplication::processEvents();
    QTableView* list = window()->listPP;
    const QModelIndex iznos = window()->model().index(kLine1 - 1, Form::Iznos);
    EXPECT_LE(list->visualRect(iznos).right(), list->viewport()->width());
    // The cell must be at least as wide as its longest expected text needs; fitting the viewport
    // alone would also pass with a cut-off amount.
    EXPECT_LE(widthNeeded(list, iznos), list->visualRect(iznos).width());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}
