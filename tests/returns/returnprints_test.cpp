/*
 * Prints the PP OPJ, PP OD and PP OD-P returns into a recording printer and compares the recorded
 * texts, fonts and lines with exact positions on the page. A test fills a ReturnRowsModel with the
 * form's rows, overwrites single cells, and hands it with the labels and optional company data to
 * the print function. The helpers then search that record or reduce it to the edges of the grid.
 * Rows have to be set before cells, and the record is read only after printing. Positions grow
 * downwards, so the largest y is the lowest point.
 */
#include "platform/printer.h"
#include "returns/returnprints.h"
#include "returns/returnrows.h"
#include "testsupport.h"
#include <algorithm>

using Kind = RecordingPrinterBackend::Kind;
using Item = RecordingPrinterBackend::Item;

namespace {

// Returns the first match in the order of printing, comparing the whole text, blanks included.
// Page 0 stands for any page, since real pages count from 1. The pointer leads into the record, so
// use it before anything more is printed.
const Item* textAt(const RecordingPrinterBackend& record, const QString& text, int page = 0)
{
    for (const Item& item : record.items())
        if (item.kind == Kind::Text && item.text == text && (page == 0 || item.page == page))
            return &item;
    return nullptr;
}

// Gives copies in the order of printing, so back() is the last item of that kind on the page.
std::vector<Item> itemsOf(const RecordingPrinterBackend& record, Kind kind, int page)
{
    std::vector<Item> list;
    for (const Item& item : record.items())
        if (item.kind == kind && item.page == page)
            list.push_back(item);
    return list;
}

// The lowest end of the vertical lines of a page.
double verticalsEnd(const RecordingPrinterBackend& record, int page, double* top = nullptr)
{
    // The first pass finds the lowest end, the second the highest start among the lines that reach
    // it, so shorter verticals elsewhere do not count. Equality is exact because end was copied
    // from one of these lines. Without verticals the result is 0 and top becomes 1e9.
    double end = 0;
    double start = 1e9;
    for (const Item& line : itemsOf(record, Kind::Line, page))
        if (line.x == line.x2)
            end = std::max(end, line.y2);
    for (const Item& line : itemsOf(record, Kind::Line, page))
        if (line.x == line.x2 && line.y2 == end)
            start = std::min(start, line.y);
    if (top)
        *top = start;
    return end;
}

// A page without horizontal lines gives 0, which fails against any expected grid end.
double lowestHorizontal(const RecordingPrinterBackend& record, int page)
{
    double y = 0;
    for (const Item& line : itemsOf(record, Kind::Line, page))
        if (line.y == line.y2)
            y = std::max(y, line.y);
    return y;
}

// Compares the y at which texts are placed, without adding their height.
double lowestText(const RecordingPrinterBackend& record, int page)
{
    double y = 0;
    for (const Item& text : itemsOf(record, Kind::Text, page))
        y = std::max(y, text.y);
    return y;
}

// Where a text drawn in its own font ends.
double rightEdge(const Item& item)
{
    // Width depends on the font set in the printer, so the item's own name, size and weight are
    // set before measuring. This needs the recording printer to be still the current one.
    Printer& printer = currentPrinter();
    const PrintFont saved = printer.font();
    printer.setFontName(item.font.name);
    printer.setFontSize(item.font.size);
    printer.setFontBold(item.font.bold);
    const double edge = item.x + printer.textWidth(item.text);
    // The font is put back so that measuring one item does not alter what is printed or measured
    // next.
    printer.setFontName(saved.name);
    printer.setFontSize(saved.size);
    printer.setFontBold(saved.bold);
    return edge;
}

// The blanks around month and account are deliberate input: the tests expect "PP OPJ 5 2010" and
// "840-4848-37", so the printout has to trim both.
const ReturnLabels kLabels{" 5 ", "2010", "1", " 840-4848-37 "};

CompanyData firm()
{
    CompanyData data;
    data.naziv = "Preduze}e d.o.o.";
    data.grad = "Beograd";
    data.pib = "100200300";
    data.maticni = "07654321";
    data.sifra = "6201";
    return data;
}

}  // namespace

class ReturnPrintTest : public BaseFolderTest {
protected:
    ScopedRecordingPrinter printed;
};

TEST_F(ReturnPrintTest, PPOPJPrintsEveryRowAsItStands)
{
    ReturnRowsModel model(PPOPJ::columns());
    model.setRows(PPOPJ::rows());
    model.setCell(1, 2, "10");
    model.setCell(1, 3, "900");
    model.setCell(4, 2, "3");
    model.setCell(4, 3, "12.5");
    model.setCell(6, 3, "-50");
    model.setCell(15, 3, "7");  // an amount on a heading prints plain

    StampajPPOPJ(model, kLabels, firm());

    const RecordingPrinterBackend& r = printed.record();
    // The assertions stop the test before titles or pages are read from an empty record.
    ASSERT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(r.titles().first(), "PP OPJ 5 2010");
    ASSERT_EQ(r.pages().size(), 1u);
    EXPECT_EQ(r.pages()[0].setup.paperSize, kPaperA4);
    EXPECT_EQ(r.pages()[0].setup.orientation, PrinterOrientation::Portrait);

    const Item* first = textAt(r, "I");
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->y, 89);
    EXPECT_TRUE(first->font.bold);
    const Item* last = textAt(r, "15.");
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->y, 239);
    EXPECT_FALSE(last->font.bold);
    // The last row stands at 239 and the grid closes 4 below it, at 243. The verticals must end at
    // the same height, or lines would stick out or fall short.
    EXPECT_DOUBLE_EQ(lowestHorizontal(r, 1), 243);
    double top = 0;
    EXPECT_DOUBLE_EQ(verticalsEnd(r, 1, &top), 243);
    EXPECT_DOUBLE_EQ(top, 78);
    EXPECT_DOUBLE_EQ(lowestText(r, 1), 274);
    EXPECT_EQ(r.texts().last(), "2._______________________________");

    // Line 2.2 is a two-line row: its count and amount stand on its second line.
    const Item* key22 = textAt(r, "2.2.");
    const Item* amount = textAt(r, "12.5");
    const Item* count = textAt(r, "3");
    ASSERT_TRUE(key22 && amount && count);
    EXPECT_DOUBLE_EQ(amount->y, key22->y + 4);
    EXPECT_DOUBLE_EQ(count->y, key22->y + 4);
    // Figures are aligned on the right, so their x changes with the text and only the right edge
    // is fixed. The small tolerance covers rounding in x plus width.
    EXPECT_NEAR(rightEdge(*amount), 198, 1e-3);
    EXPECT_NEAR(rightEdge(*count), 168, 1e-3);
    EXPECT_TRUE(textAt(r, "-50"));
    const Item* heading = textAt(r, "7");
    ASSERT_TRUE(heading);
    EXPECT_FALSE(heading->font.bold);
    EXPECT_TRUE(textAt(r, "UGOVORENA NAKNADA I DRUGA PRIMANJA ZA PRIVREMENE I POVREMENE POSLOVE")->font.bold);

    EXPECT_TRUE(textAt(r, "Uplatni ra~un poreza na zarade: 840-4848-37"));
    EXPECT_TRUE(textAt(r, "Uplata za mesec: 5 2010"));
    EXPECT_TRUE(textAt(r, "Redni broj isplate: 1"));
    const Item* naziv = textAt(r, "Preduze}e d.o.o.");
    ASSERT_TRUE(naziv);
    // The next test relies on this x: company values stand at 35.
    EXPECT_DOUBLE_EQ(naziv->x, 35);
    EXPECT_DOUBLE_EQ(naziv->y, 11);
}

TEST_F(ReturnPrintTest, PPOPJWithoutCompanyDataOrAccountPrintsTheFormAlone)
{
    ReturnRowsModel model(PPOPJ::columns());
    model.setRows(PPOPJ::rows());
    StampajPPOPJ(model, {"3", "2015", "1", ""}, std::nullopt);
    const RecordingPrinterBackend& r = printed.record();
    EXPECT_EQ(r.documentsEnded(), 1);
    EXPECT_TRUE(textAt(r, "Uplatni ra~un poreza na zarade: "));
    EXPECT_TRUE(textAt(r, "ISPLATIOC:"));
    // With no company data, nothing may stand at x 35, where the company name is printed
    // otherwise; the label ISPLATIOC: remains.
    for (const Item& item : r.items())
        if (item.kind == Kind::Text)
            EXPECT_NE(item.x, 35) << item.text.toStdString();
}

TEST_F(ReturnPrintTest, PPODPPrintsTheElevenRowsOnTheirGrid)
{
    // The middle account is left empty to see what the form prints in its place.
    OwnerParameters vlasnik{"840-11", "", "840-13", Money(), Money()};
    ReturnRowsModel model(PPOD::columns());
    model.setRows(PPOD::rowsODP(vlasnik));
    model.setCell(0, 3, "120000.5");

    ASSERT_TRUE(StampajPPODP(model, kLabels, firm()));
    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(r.titles().first(), "PP OD-P 5 2010");
    EXPECT_EQ(r.pages().size(), 1u);
    EXPECT_TRUE(textAt(r, "za mesec: 5 2010(kona~na isplata/deo*)"));

    // Rows are not evenly spaced: the first and the tenth take 7, those between take 4, as in 132
    // to 139 and then 143.
    const double expected[] = {132, 139, 143, 147, 151, 155, 159, 163, 167, 171, 178};
    const char* keys[] = {"1.", "2.", "2.1.", "2.2.", "2.3.", "3.", "3.1", "3.2", "3.3", "3.4", "4."};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(keys[i]);
        const Item* key = nullptr;
        // Searched by hand instead of with textAt, because a key such as "1." may also occur
        // elsewhere on the page; x == 6 limits the match to the key column.
        for (const Item& item : r.items())
            if (item.kind == Kind::Text && item.text == keys[i] && item.x == 6)
                key = &item;
        ASSERT_TRUE(key);
        EXPECT_DOUBLE_EQ(key->y, expected[i]);
    }
    EXPECT_DOUBLE_EQ(lowestHorizontal(r, 1), 184);
    double top = 0;
    EXPECT_DOUBLE_EQ(verticalsEnd(r, 1, &top), 184);
    EXPECT_DOUBLE_EQ(top, 112);
    EXPECT_DOUBLE_EQ(lowestText(r, 1), 181 + 56);

    // Accounts print with a blank after them, so the search text needs it too. Its y of 159 is
    // that of row 3.1 in the table above.
    const Item* account = textAt(r, "840-11 ");
    ASSERT_TRUE(account);
    EXPECT_DOUBLE_EQ(account->x, 161);
    EXPECT_DOUBLE_EQ(account->y, 159);
    EXPECT_TRUE(textAt(r, " "));  // the empty health account
    const Item* amount = textAt(r, "120000.5");
    ASSERT_TRUE(amount);
    EXPECT_NEAR(rightEdge(*amount), 117, 1e-3);
    EXPECT_EQ(r.texts().last(), "2._______________________________");
}

TEST_F(ReturnPrintTest, PPODPrintsTwoPagesBrokenAfterRow33)
{
    ReturnRowsModel model(PPOD::columns());
    model.setRows(PPOD::rows({"840-1", "840-2", "840-3", "840-4", "840-5", "840-6"}));
    model.setCell(1, 3, "1000.5");
    // The same figure stands in columns 3 and 4. textAt returns the one printed first, which is
    // expected to end at 120.
    model.setCell(1, 4, "1000.5");
    model.setCell(2, 3, "0");

    ASSERT_TRUE(StampajPPOD(model, kLabels, firm()));
    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(r.titles().first(), "PP OD 5 2010");
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_TRUE(textAt(r, "Uplata za mesec: 5 2010", 1));
    EXPECT_TRUE(textAt(r, "Kona~na isplata / deo*: 1", 1));

    EXPECT_DOUBLE_EQ(verticalsEnd(r, 1), 269);
    EXPECT_DOUBLE_EQ(lowestHorizontal(r, 1), 269);
    EXPECT_TRUE(textAt(r, "8.2.3.", 1));
    // Row 9. must be missing from page 1 and present on page 2, which together fix the place of
    // the break.
    EXPECT_FALSE(textAt(r, "9.", 1));
    const Item* row34 = textAt(r, "9.", 2);
    ASSERT_TRUE(row34);
    EXPECT_DOUBLE_EQ(row34->y, 27);
    double top = 0;
    EXPECT_DOUBLE_EQ(verticalsEnd(r, 2, &top), 188);
    EXPECT_DOUBLE_EQ(top, 20);
    EXPECT_DOUBLE_EQ(lowestText(r, 2), 241);

    // Cells print as written: no thousands sign, no suppressed zero.
    const Item* ukupno = textAt(r, "1000.5");
    ASSERT_TRUE(ukupno);
    EXPECT_NEAR(rightEdge(*ukupno), 120, 1e-3);
    const Item* zero = textAt(r, "0");
    ASSERT_TRUE(zero);
    EXPECT_NEAR(rightEdge(*zero), 120, 1e-3);
    const Item* account = textAt(r, "840-6", 2);
    ASSERT_TRUE(account);
    EXPECT_DOUBLE_EQ(account->x, 171);
    EXPECT_EQ(itemsOf(r, Kind::Text, 2).back().font.size, 8);
    EXPECT_FALSE(itemsOf(r, Kind::Text, 2).back().font.bold);
}

TEST_F(ReturnPrintTest, PPODOfExactly33RowsPrintsTheSecondPageHeadAndFooter)
{
    ReturnRowsModel model(PPOD::columns());
    std::vector<ReturnRow> rows = PPOD::rows({});
    // Exactly as many rows as page 1 takes, so no row is left for page 2, which must still be
    // printed.
    rows.resize(33);
    model.setRows(rows);

    ASSERT_TRUE(StampajPPOD(model, kLabels, std::nullopt));
    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.pages().size(), 2u);
    double top = 0;
    // Only the head remains of the grid, from 20 to 26. With all rows present it reaches 188.
    EXPECT_DOUBLE_EQ(verticalsEnd(r, 2, &top), 26);
    EXPECT_DOUBLE_EQ(top, 20);
    EXPECT_EQ(itemsOf(r, Kind::Line, 2).size(), 2u + 9u);
    const Item* note = textAt(r, "* Ako se zarada/naknada ispla}uje u delovima, unosi se broj isplate zarade koja se "
                                 "ispla}uje za mesec;");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->page, 2);
    // The note follows 1 below the end of the grid, at the height where row 9. stands when there
    // are more rows.
    EXPECT_DOUBLE_EQ(note->y, 27);
    EXPECT_EQ(note->font.size, 7);
    const Item* number8 = textAt(r, "8", 2);
    ASSERT_TRUE(number8);
    EXPECT_DOUBLE_EQ(number8->y, 21);
}

TEST_F(ReturnPrintTest, TooFewRowsPrintNothing)
{
    ReturnRowsModel od(PPOD::columns());
    std::vector<ReturnRow> rows = PPOD::rows({});
    // One row short of the 33 that the test above prints.
    rows.resize(32);
    od.setRows(rows);
    EXPECT_FALSE(StampajPPOD(od, kLabels, firm()));

    ReturnRowsModel odp(PPOD::columns());
    // The same vector is cut further, to one row short of the eleven that PP OD-P prints.
    rows.resize(10);
    odp.setRows(rows);
    EXPECT_FALSE(StampajPPODP(odp, kLabels, firm()));
    // A refusal must leave no trace: no text or line recorded and no document finished, besides
    // the false return value.
    EXPECT_TRUE(printed->items().empty());
    EXPECT_EQ(printed->documentsEnded(), 0);
}
