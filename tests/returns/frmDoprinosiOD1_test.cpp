/*
 * Drives the twelve-row PP OD-1 window through its filler interface and then inspects the stored
 * cells, the model's display text, the column geometry and the recorded printout. Set-up puts one
 * company row into a fresh database, which the printed heading draws on. Fillers address rows from
 * 1 and columns from 0, while the model behind the list counts both from 0. An amount therefore
 * has three forms to keep apart: the plain stored text, the grouped text on screen and the
 * two-decimal text on paper.
 */
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "common/textlist.h"
#include "db/schema.h"
#include "contracts/frmDoprinosiOD1.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/returnwindows.h"
#include "listwidth.h"
#include "testsupport.h"
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QTableView>

using Kind = RecordingPrinterBackend::Kind;
using Item = RecordingPrinterBackend::Item;

class DoprinosiOD1 : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        // The database is opened into the shared program state because printing reads the company
        // record from there; one test empties podaci through the same handle to reach the refusal.
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        programState().gBazaPreduzeca->execute(QStringLiteral(
            "INSERT INTO podaci (naziv, grad, PIB, maticni, sifra) VALUES ('Mlin', '^a~ak', '1002', '0765', '1071')"));
        registerReturnWindows();
    }
};

TEST_F(DoprinosiOD1, FillersWriteTheirOwnColumnsOfTwelveFixedRows)
{
    DoprinosiOD1Filler* filler = openDoprinosiOD1Filler();
    ASSERT_TRUE(filler);
    auto* w = dynamic_cast<frmDoprinosiOD1*>(filler);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->model().rowCount(), 12);
    ASSERT_EQ(w->model().columnCount(), 8);
    // Columns 0 to 4 are visible; 5 to 7 hold data for the form itself and stay hidden, yet celija
    // still reads them.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(w->listPP->isColumnHidden(c), c >= 5) << c;
    EXPECT_EQ(w->celija(10, 0), QStringLiteral("3.2.1."));
    EXPECT_EQ(w->celija(12, 0), QStringLiteral("3.2.3."));
    EXPECT_EQ(w->celija(9, 7), QStringLiteral(" (red.br. 3.2.1. do 3.2.3.)"));
    EXPECT_EQ(w->celija(5, 7), QStringLiteral("(red.br. 3.1.1. do 3.1.3.)"));
    EXPECT_EQ(w->celija(4, 5), QStringLiteral("1"));
    EXPECT_EQ(w->celija(2, 5), QString());

    filler->PostaviNatpise(QStringLiteral("3 - Mart"), QStringLiteral("2016"), QStringLiteral("1"));
    filler->PostaviCeliju(2, 3, QStringLiteral("12"));
    // Row 0 does not exist and column 5 is not a filler's to write, so neither this call nor the
    // next may leave a trace; cell (2, 5) is checked below to be still empty.
    filler->PostaviCeliju(0, 3, QStringLiteral("x"));
    filler->PostaviCeliju(2, 5, QStringLiteral("x"));
    // Opening again must hand back the same window with its contents, so that a second filler can
    // add its column: the 12 in column 3 survives the later write to column 2.
    EXPECT_EQ(openDoprinosiOD1Filler(), filler);
    filler->PostaviCeliju(2, 2, QStringLiteral("4"));
    EXPECT_EQ(w->celija(2, 3), QStringLiteral("12"));
    EXPECT_EQ(w->celija(2, 2), QStringLiteral("4"));
    EXPECT_EQ(w->celija(2, 5), QString());
    EXPECT_EQ(w->lblMesec->text(), QStringLiteral("3 - Mart"));
}

// The receivers counted in row 2 stay a count; every other row holds the
// amount the filler hands over, shown in the one form and read back whole.
TEST_F(DoprinosiOD1, AmountsAreHeldAsAmountsAndShownInTheOneForm)
{
    auto* w = dynamic_cast<frmDoprinosiOD1*>(openDoprinosiOD1Filler());
    ASSERT_TRUE(w);
    const TextListModel& m = w->model();
    // Takes the filler's row number, counted from 1, and turns it into the model's row, counted
    // from 0.
    auto shown = [&m](int red, int kolona) { return m.data(m.index(red - 1, kolona)).toString(); };
    w->PostaviCeliju(2, 3, QStringLiteral("12"));
    w->PostaviCeliju(3, 3, QStringLiteral("945700.3"));
    w->PostaviCeliju(4, 3, QStringLiteral("12,757.70"));
    w->PostaviCeliju(5, 3, QStringLiteral("0"));
    // A double of this size moves in steps of 0.125 and could not hold .58, so reading the value
    // back exactly shows that no floating-point step intervenes.
    w->PostaviIznos(6, 3, readMoney("922337203685477.58"));
    w->PostaviIznos(2, 4, Money(7));
    // Text that is no number is kept and shown as it came.
    w->PostaviCeliju(7, 3, QStringLiteral("x"));
    EXPECT_EQ(shown(2, 3), "12");
    EXPECT_EQ(shown(3, 3), "945,700.30");
    EXPECT_EQ(shown(4, 3), "12,757.70");
    EXPECT_EQ(shown(5, 3), "0.00");
    EXPECT_EQ(shown(6, 3), "922,337,203,685,477.58");
    EXPECT_EQ(shown(2, 4), "7");
    EXPECT_EQ(shown(7, 3), "x");
    // Here the row counts from 0, so 3 is the filler's row 4, which was handed over as 12,757.70.
    EXPECT_EQ(m.amount(3, 3), readMoney("12757.7"));
    EXPECT_EQ(m.amount(5, 3), readMoney("922337203685477.58"));
    // The stored texts as the printout reads them: an amount in its plain form.
    EXPECT_EQ(w->celija(3, 3), "945700.3");
    EXPECT_EQ(w->celija(4, 3), "12757.7");
}

// The three amount columns show whole in the window as it opens: the
// description gives way.
TEST_F(DoprinosiOD1, TheAmountColumnsShowWholeWithinTheWindow)
{
    mainWindow->show();
    auto* w = dynamic_cast<frmDoprinosiOD1*>(openDoprinosiOD1Filler());
    ASSERT_TRUE(w);
    for (int kolona = 2; kolona <= 4; ++kolona)
        w->PostaviIznos(3, kolona, readMoney("922337203685477.58"));
    // Pending layout and resize events must be handled first, or the rectangles below would be
    // measured before the columns have their final widths.
    QCoreApplication::processEvents();
    for (int kolona = 2; kolona <= 4; ++kolona) {
        SCOPED_TRACE(kolona);
        // The cell's rectangle is in viewport coordinates, so a right edge beyond the viewport
        // width would mean the column is cut off or needs scrolling.
        EXPECT_LE(w->listPP->visualRect(w->model().index(2, kolona)).right(), w->listPP->viewport()->width());
        const QModelIndex cell = w->model().index(2, kolona);
        EXPECT_LE(widthNeeded(w->listPP, cell), w->listPP->visualRect(cell).width());
    }
}

TEST_F(DoprinosiOD1, PrintsTheFormOnOneLandscapePage)
{
    // The recorder has to exist before the button is clicked, so that the output lands in it and
    // can be inspected item by item.
    ScopedRecordingPrinter printed;
    DoprinosiOD1Filler* filler = openDoprinosiOD1Filler();
    ASSERT_TRUE(filler);
    filler->PostaviNatpise(QStringLiteral(" 3 - Mart "), QStringLiteral("2016"), QStringLiteral("1"));
    filler->PostaviCeliju(2, 3, QStringLiteral("12"));
    filler->PostaviCeliju(3, 4, QStringLiteral("0"));
    filler->PostaviCeliju(12, 2, QStringLiteral("1234.5"));
    // Two blanks count as no amount, unlike the 0 in row 3, which does print as 0.00.
    filler->PostaviCeliju(5, 2, QStringLiteral("  "));
    dynamic_cast<frmDoprinosiOD1*>(filler)->cmdObracun->click();
    EXPECT_TRUE(ui.shown().empty());

    ASSERT_EQ(printed->pages().size(), 1u);
    EXPECT_EQ(printed->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printed->pages()[0].setup.paperSize, kPaperA4);

    struct Amount {
        const char* text;
        double right;
        double y;
    };
    std::vector<const Item*> amounts;
    // Picks out the amounts by position: right of the description and inside the table's height.
    // Four cells were written and one is blank, so three items remain.
    for (const Item& item : printed->items())
        if (item.kind == Kind::Text && item.x > 95 && item.y >= 109 && item.y < 169)
            amounts.push_back(&item);
    ASSERT_EQ(amounts.size(), 3u);  // an empty or blank cell prints nothing
    // In print order, row by row. The right edges 140, 200 and 260 belong to columns 2, 3 and 4.
    // Row 2 prints 12.00 although the window shows it as the count 12.
    const Amount expected[] = {{"12.00", 200, 116}, {"0.00", 260, 120}, {"1,234.50", 140, 165}};
    for (size_t i = 0; i < amounts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(amounts[i]->text, QString::fromLatin1(expected[i].text));
        // The recorded x is the left edge, so adding the printed width gives the edge on which the
        // amounts are aligned, whatever their length.
        EXPECT_NEAR(amounts[i]->x + printedWidth(*amounts[i]), expected[i].right, 1e-3);
        EXPECT_DOUBLE_EQ(amounts[i]->y, expected[i].y);
        EXPECT_DOUBLE_EQ(amounts[i]->font.size, 7.5);
        EXPECT_TRUE(amounts[i]->font.bold);
    }

    // Coordinates grow downwards, so the largest y is the lowest mark; a line's two ends are both
    // considered because either may be the lower one.
    double lowestLine = 0;
    double lowestText = 0;
    for (const Item& item : printed->items()) {
        if (item.kind == Kind::Line)
            lowestLine = std::max({lowestLine, item.y, item.y2});
        else
            lowestText = std::max(lowestText, item.y);
    }
    EXPECT_DOUBLE_EQ(lowestLine, 169);
    EXPECT_DOUBLE_EQ(lowestText, 199);

    const Item* form = printed->findText(QStringLiteral("Obrazac PP OD-1"));
    ASSERT_TRUE(form);
    EXPECT_NEAR(form->x + printedWidth(*form), 275, 1e-3);
    EXPECT_DOUBLE_EQ(form->font.size, 8);
    const Item* naziv = printed->findText(QStringLiteral("Mlin"));
    ASSERT_TRUE(naziv);
    EXPECT_DOUBLE_EQ(naziv->font.size, 10);
    EXPECT_FALSE(naziv->font.bold);
    EXPECT_DOUBLE_EQ(naziv->y, 16);
    // The month was handed over with blanks around it and prints without them, while the ~ stays
    // in the stored letter form.
    EXPECT_TRUE(printed->findText(QStringLiteral(
        "NAKNADE ZARADA NA TERET DRUGIH ISPLATILACA ZA MESEC 3 - Mart (kona~na isplata/deo* _____) 2016 godine")));
    const Item* drugiRed = printed->findText(QStringLiteral("(3.1+3.2)"));
    ASSERT_TRUE(drugiRed);
    EXPECT_DOUBLE_EQ(drugiRed->y, 127);
    EXPECT_DOUBLE_EQ(drugiRed->x, 17);
}

TEST_F(DoprinosiOD1, NoCompanyRecordPrintsNothingAndSaysSo)
{
    ScopedRecordingPrinter printed;
    // The window is opened after the record is gone and still opens; the refusal comes at the
    // click, before anything reaches the printer.
    programState().gBazaPreduzeca->execute(QStringLiteral("DELETE FROM podaci"));
    auto* w = dynamic_cast<frmDoprinosiOD1*>(openDoprinosiOD1Filler());
    ASSERT_TRUE(w);
    w->cmdObracun->click();
    EXPECT_TRUE(printed->items().empty());
    EXPECT_EQ(ui.texts(), QStringList{"Unesite podatke u bazu tarvelin!"});
}
