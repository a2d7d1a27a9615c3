/*
 * Checks how the yearly M-4 list is collected, saved and printed on form M-4K. Sakupi reads one
 * firm's salaries and compensations for a year into a list with one row per person, and further
 * calls merge other firms into the same list. Snimi and Ucitaj store and reload the list by year,
 * and StampajM4K draws it in digit boxes on a recording printer. The list model is the shared
 * state: collecting changes it in place, and the order of calls decides whose name and ID a merged
 * row keeps.
 */
#include "m4fixture.h"
#include "platform/printer.h"
#include "returns/m4kprint.h"
#include <algorithm>

using Item = RecordingPrinterBackend::Item;
using namespace M4;

// The columns are the row number, JMBG, name, months, days, salary and its contributions,
// compensation and its contributions, and the ID. Employee 4 has rows in another year only and is
// left out, as is ID 9, who has no name to show.
TEST_F(M4Test, CollectsOneRowPerPersonSortedByName)
{
    employee(db(), 1, "Petrovi}", "Marko", "1111111111111");
    employee(db(), 2, "^oli}", "Ana", "2222222222222");
    employee(db(), 3, "Cvetkovi}", "Ivan", "3333333333333");
    employee(db(), 4, "Zori}", "Pera", "4444444444444");
    months(db(), 1, 12, 2014, 1000, 100, 110);
    compensation(db(), 1, 3, 2014, 500, 50, 55);
    compensation(db(), 1, 4, 2014, 500, 50, 55, 0, true);
    compensation(db(), 2, 5, 2014, 800, 80, 88);
    months(db(), 3, 7, 2014, 2000, 200, 220);
    months(db(), 4, 12, 2013, 9, 9, 9);  // another year
    salary(db(), 9, 1, 2014, 777);      // not in the register

    TextListModel list(columns());
    Sakupi(db(), 2014, list);
    ASSERT_EQ(list.rowCount(), 3);
    // 7 x 2,000 of salary and 7 x (200 + 220) of contributions. There is no compensation, so its
    // two cells are empty and not 0.
    EXPECT_EQ(row(list, 0), (QStringList{"1", "3333333333333", "Cvetkovi} Ivan", "7", "0", "14000", "2940", "", "", "3"}));
    // The ^ stands for a letter that sorts right after C. By its character code it would come
    // after all the capital letters, so the sort has to know the alphabet.
    EXPECT_EQ(row(list, 1), (QStringList{"2", "2222222222222", "^oli} Ana", "1", "0", "", "", "800", "168", "2"}));
    // 12 months of salary and 2 of compensation stay at 12.
    EXPECT_EQ(row(list, 2), (QStringList{"3", "1111111111111", "Petrovi} Marko", "12", "0", "12000", "2520", "1000",
                                         "210", "1"}));
    // Red marks a person with fewer than 12 months: 7 and 1 here, against a full 12 in the last
    // row.
    EXPECT_EQ(list.cellColor(0, Ime), QColor(Qt::red));
    EXPECT_EQ(list.cellColor(1, Ime), QColor(Qt::red));
    EXPECT_EQ(list.cellColor(2, Ime), QColor(Qt::black));
    // The sums are amounts, shown in the one form; a person without them has none.
    EXPECT_EQ(list.data(list.index(0, Zarada)).toString(), "14,000.00");
    EXPECT_EQ(list.data(list.index(2, DoprinosNaknade)).toString(), "210.00");
    EXPECT_TRUE(list.rows()[2].cells[Naknada].isAmount());
    EXPECT_TRUE(list.rows()[0].cells[Naknada].isEmpty());
}

TEST_F(M4Test, RoundsEachGroupSumToWholeDinarsHalvesToEven)
{
    struct Case {
        double bruto;
        const char* zarada;
    };
    const Case cases[] = {{10.50, "10"}, {11.50, "12"}, {11.51, "12"}, {0.25, "0"}};
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        // The names A1 to A4 sort in the order of the cases, so row r can be compared with
        // cases[r]. The JMBG are padded to 13 digits and differ, otherwise the four would merge
        // into one person.
        employee(db(), id, QString("A%1").arg(id), "X", QString("%1").arg(id, 13, 10, QChar('0')));
        // Two rows whose sum is the case's: the sum is rounded, not each row.
        salary(db(), id, 1, 2014, c.bruto / 2, 0.5, 0.5);
        salary(db(), id, 2, 2014, c.bruto / 2, 0, 0);
    }
    TextListModel list(columns());
    Sakupi(db(), 2014, list);
    ASSERT_EQ(list.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(list.cell(r, Zarada), cases[r].zarada) << r;
        // 0.50 of the employee's share and 0.50 of the employer's, each rounded to 0.
        EXPECT_EQ(list.cell(r, Doprinos), "0") << r;
    }
}

// Amounts kept beyond a double's digits are summed to the para before the
// whole dinars are taken: 600,000,000,000,000.51 is 600,000,000,000,001.
TEST_F(M4Test, SumsBeyondADoublesDigitsAreExact)
{
    employee(db(), 1, "A", "X", "1111111111111");
    // The amounts are bound as money values, since a double would lose the paras before they
    // reached the database. At 600,000,000,000,000 doubles are 0.125 apart, so .51 would be held
    // as .5, a tie that goes to the even 600,000,000,000,000.
    for (int mesec : {1, 2})
        db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, Doprinosi_PIO) VALUES (1, ?, 2014, ?, ?)",
                     {mesec, QVariant::fromValue(readMoney("300000000000000.03")),
                      QVariant::fromValue(readMoney("100000000000000.26"))});
    salary(db(), 1, 3, 2014, 0.45);
    TextListModel list(columns());
    Sakupi(db(), 2014, list);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, Zarada), "600000000000001");
    // Twice 100,000,000,000,000.26 is 200,000,000,000,000.52, which is just over the half and goes
    // up.
    EXPECT_EQ(list.cell(0, Doprinos), "200000000000001");
}

// The same person works in two firms under different IDs and with a differently written name, so
// the JMBG is the only link. One copy of it has a trailing blank and must still match.
TEST_F(M4Test, MergesThePersonAcrossFirmsByTrimmedJmbg)
{
    std::unique_ptr<Database> prva = otherFirm(1, "Prva");
    employee(*prva, 5, "Ili}", "Jovan", "0101990710011");
    employee(*prva, 6, "Bez", "Jmbg", "");
    months(*prva, 5, 9, 2014, 1000, 100, 100);
    months(*prva, 6, 2, 2014, 10);
    std::unique_ptr<Database> druga = otherFirm(7, "Druga");
    employee(*druga, 40, "Ili}", "J.", "0101990710011 ");
    // Blanks alone count as no JMBG after trimming. Treating the empty text as a key would join
    // this person with the one from the first firm.
    employee(*druga, 41, "Bez", "Broja", "  ");
    months(*druga, 40, 5, 2014, 2000, 200, 200);
    compensation(*druga, 40, 10, 2014, 300, 30, 30);
    months(*druga, 41, 3, 2014, 20);

    TextListModel list(columns());
    Sakupi(*prva, 2014, list);
    Sakupi(*druga, 2014, list);
    ASSERT_EQ(list.rowCount(), 3);
    // Without a JMBG nobody merges.
    EXPECT_EQ(list.cell(0, Ime), "Bez Broja");
    EXPECT_EQ(list.cell(1, Ime), "Bez Jmbg");
    // Name and ID of the first firm; 9 + 5 + 1 months capped at 12, still red.
    EXPECT_EQ(row(list, 2), (QStringList{"3", "0101990710011", "Ili} Jovan", "12", "0", "19000", "3800", "300", "60",
                                         "5"}));
    EXPECT_EQ(list.cellColor(2, Ime), QColor(Qt::red));
    // The merge leaves the colour from the first firm's 9 months. SrediListu sets it again from
    // the months now in the row, so it belongs after the last firm has been collected.
    SrediListu(list);
    EXPECT_EQ(list.cellColor(2, Ime), QColor(Qt::black));

    // The same firm again: its figures a second time.
    Sakupi(*druga, 2014, list);
    // The person without a JMBG cannot be recognised and is added once more, while the other one
    // grows by 10,000 of salary and 300 of compensation.
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.cell(3, Zarada), "29000");
    EXPECT_EQ(list.cell(3, Naknada), "600");
    EXPECT_EQ(list.data(list.index(3, Zarada)).toString(), "29,000.00");
}

// The list is filled once before the failure, so a half-done second run would show as doubled
// figures.
TEST_F(M4Test, AFailedReadLeavesTheListAsItWas)
{
    employee(db(), 1, "Petrovi}", "Marko", "1111111111111");
    months(db(), 1, 3, 2014, 1000);
    TextListModel list(columns());
    Sakupi(db(), 2014, list);
    const QStringList before = row(list, 0);

    // The salaries can still be read, only the compensations cannot. The salary stays at 3,000 and
    // does not become 6,000 only if everything is read before the list is changed.
    db().execute("DROP TABLE bolovanja_obracuni");
    EXPECT_THROW(Sakupi(db(), 2014, list), std::exception);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(row(list, 0), before);  // the salary part was not added
}

// A year without data still goes through the sorting, numbering and capping, which apply to the
// rows already in the list as well.
TEST_F(M4Test, AYearWithoutRowsStillSortsAndNumbers)
{
    TextListModel list(columns());
    // The rows carry only their first four cells; the missing ones read as empty.
    list.appendRow({{"9", "", "Zori} Pera", "12"}});
    list.appendRow({{"9", "", "Ani} Ana", "15"}});
    Sakupi(db(), 0, list);
    // The number 9 is replaced by the new position, and 15 months are cut to 12.
    EXPECT_EQ(row(list, 0), (QStringList{"1", "", "Ani} Ana", "12", "", "", "", "", "", ""}));
    EXPECT_EQ(row(list, 1).mid(0, 4), (QStringList{"2", "", "Zori} Pera", "12"}));
    EXPECT_FALSE(list.cellColor(0, Ime).isValid());  // above 12: the colour stays
    EXPECT_EQ(list.cellColor(1, Ime), QColor(Qt::black));
}

// Saving replaces the rows of the given year and touches no other year. The two years are made to
// differ in their number of rows and in the months, so a mix-up would show.
TEST_F(M4Test, SavesAYearOverItsOwnRowsOnlyAndLoadsThemBack)
{
    TextListModel list(columns());
    list.appendRow({{"1", "1111111111111", "Petrovi} Marko", "12", "3", "1000.5", "210", "", "", "7"}});
    // The amount has 19 significant digits, more than a double can hold, so it survives only if it
    // is stored and read as an exact decimal.
    list.appendRow({{"2", "2222222222222", "^oli} Ana", "4", "0", "", "", "123456789012345.6789", "168", ""}});
    Snimi(db(), 2022, list);
    list.removeListRow(1);
    list.setCell(0, Meseci, "11");
    Snimi(db(), 2023, list);
    Snimi(db(), 2023, list);  // replaces, never adds
    EXPECT_EQ(snimljenihRedova(db(), 2022), 2);
    EXPECT_EQ(snimljenihRedova(db(), 2023), 1);

    const std::vector<TextListRow> rows = Ucitaj(db(), 2022);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<QString>{"1", "1111111111111", "Petrovi} Marko", "12", "3", "1000.5", "210",
                                                  "0", "0", "7"}));
    // Empty cells are stored as 0; an amount comes back to its last para, as an amount.
    EXPECT_EQ(rows[1].cells, (std::vector<QString>{"2", "2222222222222", "^oli} Ana", "4", "0", "0", "0",
                                                   "123456789012345.6789", "168", "0"}));
    // The four sum columns come back as amounts, which keeps their money format in the list, while
    // the months come back as plain text.
    for (int c : {Zarada, Doprinos, Naknada, DoprinosNaknade})
        EXPECT_TRUE(rows[1].cells[std::size_t(c)].isAmount()) << c;
    EXPECT_FALSE(rows[1].cells[Meseci].isAmount());
    EXPECT_EQ(Ucitaj(db(), 2023)[0].cells[Meseci], "11");
    // A year that was never saved gives an empty result and no exception.
    EXPECT_TRUE(Ucitaj(db(), 2021).empty());
}

// The first row of the second save is fine and the second one fails. The earlier row must still be
// there afterwards, so removing the old rows and writing the new ones has to succeed or fail as a
// whole.
TEST_F(M4Test, AFailedSaveKeepsTheStoredRows)
{
    TextListModel list(columns());
    list.appendRow({{"1", "1", "A", "12"}});
    Snimi(db(), 2023, list);
    list.appendRow({{"2", "2", "B", "12", "99999"}});  // days beyond the column
    EXPECT_THROW(Snimi(db(), 2023, list), std::exception);
    ASSERT_EQ(snimljenihRedova(db(), 2023), 1);
    EXPECT_EQ(Ucitaj(db(), 2023)[0].cells[Ime], "A");
}

namespace {

// The characters printed at y on `page`, left to right, with the first one's x.
std::pair<QString, double> boxed(const RecordingPrinterBackend& r, int page, double y, double from, double to)
{
    std::vector<const Item*> found;
    for (const Item& i : r.items())
        if (i.kind == RecordingPrinterBackend::Kind::Text && i.page == page && std::abs(i.y - y) < 1e-6
            && i.x >= from && i.x < to)
            found.push_back(&i);
    std::sort(found.begin(), found.end(), [](const Item* a, const Item* b) { return a->x < b->x; });
    QString text;
    for (const Item* i : found)
        text += i->text;
    return {text, found.empty() ? 0.0 : found.front()->x};
}

// The vertical lines of the boxes at y on page 1 between two x.
std::pair<double, double> boxEdges(const RecordingPrinterBackend& r, double y, double from, double to)
{
    double lo = 1e9, hi = -1e9;
    for (const Item& i : r.items())
        if (i.kind == RecordingPrinterBackend::Kind::Line && i.page == 1 && std::abs(i.y - y) < 1e-6
            && std::abs(i.y2 - (y + 3.5)) < 1e-6 && i.x == i.x2 && i.x >= from && i.x <= to) {
            lo = std::min(lo, i.x);
            hi = std::max(hi, i.x);
        }
    return {lo, hi};
}

}  // namespace

// 21 rows are one more than a page takes. The rows are alike except for the number, the name and
// the emptied months cell of the first, so the second row at y 79 serves for checking the usual
// values.
TEST_F(M4Test, PrintsFormM4KTwentyRowsAPage)
{
    TextListModel list(columns());
    for (int i = 1; i <= 21; ++i)
        list.appendRow({{QString::number(i), "0101990710011", QString("Radnik %1").arg(i), "12", "0", "700002",
                         "10.505", "", "5", ""}});
    list.setCell(0, Meseci, "");
    ZaglavljeM4K z{"2014", "Prva firma", "Beograd", " 123456789 ", "07654321", "6201"};
    ScopedRecordingPrinter printed;
    // The printer is left in portrait and bold, so the test shows that the form sets its own
    // orientation and font and does not take over what was there.
    currentPrinter().setOrientation(PrinterOrientation::Portrait);
    currentPrinter().setFontBold(true);
    StampajM4K(z, list);

    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->titles()[0], "Obrazac M-4K 2014");
    ASSERT_EQ(printed->pages().size(), 2u);
    for (const auto& page : printed->pages()) {
        EXPECT_EQ(page.setup.orientation, PrinterOrientation::Landscape);
        EXPECT_EQ(page.setup.paperSize, kPaperA4);
    }
    const Item* title = printed->findText(
        "PRIJAVA PODATAKA ZA UTVR\\IVANJE STA@A, OSIGURANJA, ZARADE, NAKNADE ZARADE ODNOSNO OSNOVICE OSIGURANJA I "
        "VISINE UPLA]ENOG DOPRINOSA ZA VI[E LICA ZA 2014 GODINU");
    ASSERT_TRUE(title);
    // Shrunk from 8 pt to the frame's width, 15 to 282 mm.
    EXPECT_GE(title->font.size, 7);
    EXPECT_LT(title->font.size, 8);
    // Text width depends on the current font, so the printer is set to the title's size and weight
    // before measuring.
    currentPrinter().setFontSize(title->font.size);
    currentPrinter().setFontBold(false);
    EXPECT_GE(title->x, 15);
    EXPECT_LE(title->x + currentPrinter().textWidth(title->text), 282);
    EXPECT_FALSE(title->font.bold);
    EXPECT_EQ(title->font.name, "Yuoptimar");
    EXPECT_TRUE(printed->findText("PREZIME I IME"));

    // Row 21 on the first line of page 2.
    const auto broj = std::find_if(printed->items().begin(), printed->items().end(),
                                   [](const Item& i) { return i.text == " 21"; });
    ASSERT_NE(broj, printed->items().end());
    EXPECT_EQ(broj->page, 2);
    EXPECT_DOUBLE_EQ(broj->x, 16);
    // Rows start at 74 on each page and are 5 apart, so row 21 stands where row 1 does on page 1.
    EXPECT_DOUBLE_EQ(broj->y, 74);
    EXPECT_EQ(broj->font.size, 6);

    // The JMBG in 13 boxes from 21.25 to 53.75; the PIB, trimmed, from 162 to 198.
    EXPECT_EQ(boxed(printed.record(), 1, 74, 20, 55).first, "0101990710011");
    // Thirteen boxes of 2.5 take up 32.5.
    EXPECT_EQ(boxEdges(printed.record(), 74, 20, 55), std::make_pair(21.25, 53.75));
    EXPECT_EQ(boxed(printed.record(), 1, 45, 159, 200).first, "123456789");
    EXPECT_EQ(boxEdges(printed.record(), 45, 159, 200), std::make_pair(162.0, 198.0));

    // Gross in para centred on 120.5; a typed contribution keeps its decimals.
    const auto bruto = boxed(printed.record(), 1, 79, 106, 135);
    // 700,002 dinars are 70,000,200 para, filled with zeros to ten boxes.
    EXPECT_EQ(bruto.first, "0070000200");
    // Ten boxes of 2.5 are 25 wide, so they start 12.5 left of the centre, and the digit stands 1
    // inside its box.
    EXPECT_DOUBLE_EQ(bruto.second, 120.5 - 12.5 + 1);
    // 10.505 dinars are 1050.5 para; the point takes a box like a digit, and zeros fill the field
    // to nine.
    EXPECT_EQ(boxed(printed.record(), 1, 79, 135, 161).first, "0001050.5");
    // An empty amount is printed as zeros in all ten boxes, not left blank.
    EXPECT_EQ(boxed(printed.record(), 1, 79, 161, 190).first, "0000000000");
    EXPECT_EQ(boxed(printed.record(), 1, 79, 190, 216).first, "000000500");
    // An empty months cell, the days, the fixed fields.
    EXPECT_EQ(boxed(printed.record(), 1, 74, 92, 99).first, "00");
    EXPECT_EQ(boxed(printed.record(), 1, 79, 92, 99).first, "12");
    EXPECT_EQ(boxed(printed.record(), 1, 79, 99, 106).first, "00");
    EXPECT_EQ(boxed(printed.record(), 1, 79, 216, 230).first, "0000");
    EXPECT_EQ(boxed(printed.record(), 1, 79, 258, 282).first, "000000000");
    // The frame on both pages; the name in bold on each.
    for (int page : {1, 2}) {
        int frames = 0, names = 0;
        for (const Item& i : printed->items()) {
            frames += i.page == page && i.text == "Obrazac M-4K";
            names += i.page == page && i.text == "Prva firma" && i.font.bold;
        }
        EXPECT_EQ(frames, 1) << page;
        EXPECT_EQ(names, 1) << page;
    }
}

// 123,456,789.00 is eleven digits in para: one box more than the form has,
// none of them lost, within the column's rules.
TEST_F(M4Test, AnAmountWiderThanItsBoxesPrintsWhole)
{
    // The field gets more boxes than usual instead of dropping digits, and the boxes must still
    // fit between the column's rules. A minus sign takes a box as well.
    TextListModel list(columns());
    list.appendRow({{"1", "0101990710011", "Radnik", "12", "0", "123456789.00", "12345678.90", "123456789.00",
                     "-12345678.90"}});
    ScopedRecordingPrinter printed;
    StampajM4K({"2014", "", "", "", "", ""}, list);
    ASSERT_EQ(printed->documentsEnded(), 1);
    const std::pair<const char*, std::pair<double, double>> fields[] = {{"12345678900", {106, 135}},
                                                                        {"1234567890", {135, 161}},
                                                                        {"12345678900", {161, 190}},
                                                                        {"-1234567890", {190, 216}}};
    for (const auto& [digits, column] : fields) {
        EXPECT_EQ(boxed(printed.record(), 1, 74, column.first, column.second).first, digits);
        const auto [left, right] = boxEdges(printed.record(), 74, column.first, column.second);
        // The last column is 26 wide, and eleven boxes of 2.5 would need 27.5, so the boxes there
        // have to become narrower.
        EXPECT_GT(left, column.first) << digits;
        EXPECT_LT(right, column.second) << digits;
    }
}

// Without rows the form is still one complete page with its frame and stamp place, and no row
// number is printed.
TEST_F(M4Test, AnEmptyListPrintsTheFrameAlone)
{
    TextListModel list(columns());
    ScopedRecordingPrinter printed;
    StampajM4K({"2014", "", "", "", "", ""}, list);
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->pages().size(), 1u);
    EXPECT_TRUE(printed->findText("M.P."));
    EXPECT_FALSE(printed->findText(" 1"));
}
