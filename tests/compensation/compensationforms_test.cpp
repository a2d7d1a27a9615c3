// Form NZ1, the monthly record, the payout list, the disability refund list
// and the Specifikacija page: golden pages, their values, page breaks and the
// record run over the work units.
#include "compensation/compensationhandoffs.h"
#include "common/textlist.h"
#include "compensation/disability.h"
#include "compensationprintfixture.h"
#include "returns/returnpage.h"

namespace {

// The fixture for the form tests. It records printed items instead of printing, so each test can
// ask which text stands at which page, x and y. RefundListTest builds on it and so gets the same
// parametri2 row.
class CompensationFormTest : public CompensationPrintTest {
protected:
    void SetUp() override
    {
        CompensationPrintTest::SetUp();
        // The table is emptied first so that the row inserted next is the only one. Its three
        // accounts differ on purpose: a printed number shows which column the form took it from.
        db().execute(QStringLiteral("DELETE FROM parametri2"));
        db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, racun_za_isplatu_bolovanje, "
                                    "racun_za_isplatu_porodiljsko, poziv_zad_porodiljsko, sifra_opstine, opstina) "
                                    "VALUES ('160-9-99', '160-5-55', '160-7-77', '97 123', '70106', 'Vracar')"));
    }
    // `n` employees of unit 1 with a compensation each, gross 1000 + i.
    void many(int n, int first = 1)
    {
        for (int i = first; i < first + n; ++i) {
            // The list sorts by name and all these employees share a surname, so the first name
            // carries the number padded to three digits. R002 then sorts before R010, and row i of
            // the print is employee i.
            worker(i, "Radnik", qPrintable(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'))), 1);
            compensation(i, 1000 + i);
        }
    }
    // Where the row numbers (centred at x, below `head` on page 1) lie: "page:y" per row.
    QStringList rowNumbers(double x, double head)
    {
        QStringList out;
        int expected = 1;
        // Walks the texts in recorded order and accepts only the next number expected, so a
        // missing or misplaced row number ends the count and the size check in the test fails. The
        // `head` limit applies to page 1 alone, where an equal number higher up would otherwise be
        // taken for a row.
        for (const Item* item : texts())
            if (item->text == QString::number(expected) && std::abs(centreOf(*item) - x) < 0.01
                && (item->page > 1 || item->y > head)) {
                out << QStringLiteral("%1:%2").arg(item->page).arg(item->y);
                ++expected;
            }
        return out;
    }
};

// ---- NZ1 ----

TEST_F(CompensationFormTest, Nz1MatchesTheGoldenForm)
{
    worker(1, "Zoric", "Ana", 1);
    worker(2, "Antic", "Bora", 1);
    // The last argument is the relief. Zoric keeps 100 - 30 = 70 in column 6. Antic's relief of
    // 120 exceeds the gross of 100 and gives 0.00, not -20, so the total is 70 and not 200 - 150 =
    // 50. Antic prints first because rows go by name.
    compensation(1, 100, false, QStringLiteral(" 1"), 0, 30);
    compensation(2, 100, false, QStringLiteral(" 1"), 0, 120);
    FakeCompensationList view(db(), 0);
    view.show();
    cmdNZ1_Click(view, context());
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().titles().value(0), "NZ1 bolovanje 3-2024");
    // The golden comparison covers the whole page. The checks after it spell out the values, so a
    // regenerated golden file can't hide a changed amount.
    expectGolden(QStringLiteral("nz1"));
    // Column 6: the gross less the relief when above 0; the total adds only those.
    EXPECT_EQ(textsAt(89), QStringList({"1", "Antic Bora", "100.00", "0.00", "0.00", "0.00", "10.00", "70.00",
                                        "37.00", "117.00"}));
    EXPECT_EQ(textsAt(93), QStringList({"2", "Zoric Ana", "100.00", "0.00", "0.00", "70.00", "10.00", "70.00",
                                        "37.00", "117.00"}));
    EXPECT_EQ(textsAt(97), QStringList({"SVEGA", "200.00", "0.00", "0.00", "70.00", "20.00", "140.00", "74.00",
                                        "234.00"}));
    // This is a sick leave list, yet the payer's account and reference number come from the
    // maternity columns of parametri2.
    EXPECT_TRUE(text(QStringLiteral("160-7-77")));
    EXPECT_TRUE(text(QStringLiteral("97 123")));
    EXPECT_TRUE(text(QStringLiteral("za mesec: 3/2024")));
}

TEST_F(CompensationFormTest, Nz1OfTheMaternityListHasTheSamePayer)
{
    worker(1, "Zoric", "Ana", 1);
    compensation(1, 100, true);
    FakeCompensationList view(db(), 0);
    // The kind has to be set before show(), which fills the list by the choice made at that
    // moment.
    view.choice.lblVrsta = QStringLiteral("1 - Porodiljsko");
    view.show();
    cmdNZ1_Click(view, context());
    EXPECT_TRUE(text(QStringLiteral("160-7-77")));
    // 160-5-55 is the sick leave account of parametri2. NZ1 must not print it for either kind.
    EXPECT_FALSE(text(QStringLiteral("160-5-55")));
}

TEST_F(CompensationFormTest, Nz1BreaksAfter28RowsAndMovesTheSignatures)
{
    many(29);
    FakeCompensationList view(db(), 0);
    view.show();
    cmdNZ1_Click(view, context());
    const QStringList rows = rowNumbers(10, 85);
    ASSERT_EQ(rows.size(), 29);
    // Rows are 4 apart: the first at 89, the 28th at 89 + 27 x 4 = 197. The 29th opens page 2 at
    // 20.
    EXPECT_EQ(rows[0], "1:89");
    EXPECT_EQ(rows[27], "1:197");
    EXPECT_EQ(rows[28], "2:20");
    // The vertical rules only on the page of the totals, from 18 down.
    int rulesPage1 = 0;
    // A line with the same x at both ends is vertical. On page 2 each such line must start at 18.
    // On page 1 those that start below 82 are counted, and none may be there.
    for (const Item& item : record().items())
        if (item.kind == RecordingPrinterBackend::Kind::Line && item.page == 2 && item.x == item.x2)
            EXPECT_DOUBLE_EQ(item.y, 18);
        else if (item.kind == RecordingPrinterBackend::Kind::Line && item.page == 1 && item.x == item.x2 && item.y > 82)
            ++rulesPage1;
    EXPECT_EQ(rulesPage1, 0);
}

TEST_F(CompensationFormTest, Nz1With28RowsPutsTheSignaturesOnPageTwo)
{
    // The edge case of the page: 28 rows still leave room for the totals line on page 1, at 197 +
    // 4 = 201, but not for the signature block under it.
    many(28);
    FakeCompensationList view(db(), 0);
    view.show();
    cmdNZ1_Click(view, context());
    const Item* svega = text(QStringLiteral("SVEGA"));
    ASSERT_TRUE(svega);
    EXPECT_EQ(svega->page, 1);
    EXPECT_DOUBLE_EQ(svega->y, 201);
    const Item* sign = text(QStringLiteral("obra~un naknade zarade"));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->page, 2);
    EXPECT_DOUBLE_EQ(sign->y, 25);
}

TEST_F(CompensationFormTest, Nz1OfAnEmptyListIsTheWholeForm)
{
    FakeCompensationList view(db(), 0);
    view.show();
    cmdNZ1_Click(view, context());
    ASSERT_EQ(record().documentsEnded(), 1);
    // With no rows the totals line takes the place of the first row, at 89, and the signatures
    // follow 5 below it.
    EXPECT_DOUBLE_EQ(text(QStringLiteral("SVEGA"))->y, 89);
    EXPECT_DOUBLE_EQ(text(QStringLiteral("obra~un naknade zarade"))->y, 94);
    QStringList rules;
    // The filter keeps lines that start at 82 or lower down the page and reach past 87, in the
    // order they were drawn. The entry "115 92-92" is a horizontal line, which closes the totals.
    // The verticals at 5 and 15 stop at 88, above the totals, while the others run on to 92.
    for (const Item& item : record().items())
        if (item.kind == RecordingPrinterBackend::Kind::Line && item.y >= 82 && item.y2 > 87)
            rules << QStringLiteral("%1 %2-%3").arg(item.x).arg(item.y).arg(item.y2);
    EXPECT_EQ(rules, QStringList({"115 92-92", "5 82-88", "15 82-88", "115 82-92", "135 82-92", "175 82-92",
                                  "195 82-92", "215 82-92", "235 82-92", "255 82-92", "275 82-92"}));
}

TEST_F(CompensationFormTest, Nz1WithoutCompanyDataPrintsNothing)
{
    FakeCompensationList view(db(), 0);
    view.show();
    PayrollPrintContext ctx = context();
    // The context is a copy with its company data taken out. The click must stop at the message
    // before a document is begun, so the count of ended documents stays 0.
    ctx.podaci.reset();
    cmdNZ1_Click(view, ctx);
    EXPECT_EQ(record().documentsEnded(), 0);
    EXPECT_EQ(ui.texts(), QStringList({"Unesite podatke u bazu tarvelin!"}));
}

// ---- The monthly record ----

TEST_F(CompensationFormTest, RecordMatchesTheGoldenPage)
{
    worker(1, "Zoric", "Ana", 1);
    worker(2, "Antic", "Bora", 1);
    // The fixture's net is 70 % of the gross. Here that is 70,000, less the reduction of 1,000, so
    // 69,000 is paid out. The second row gives 35,000, and the total is 69,000 + 35,000 = 104,000.
    compensation(1, 100000, false, QStringLiteral(" 1"), 1000);
    compensation(2, 50000);
    FakeCompensationList view(db(), 1);
    view.units << QStringLiteral("1 - Uprava");
    view.show(QStringLiteral("1 - Uprava"));
    // The same click serves three prints, told apart by the number given to the view and the
    // context: 0 is the payout list, 1 the record of the list as shown, 2 the run over the work
    // units.
    cmdSpisak_Click(view, context(1));
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().titles().value(0), "Evidencija naknada bolovanje 3-2024 RJ 1 - Uprava");
    // A single record prints the list already on show, so the click may not ask for another
    // showing. Only the run does that.
    EXPECT_TRUE(view.showings.empty());
    expectGolden(QStringLiteral("record"));
    // What a row pays out is its net less the reduction, as the total says.
    const Item* paid = text(QStringLiteral("69,000.00"));
    ASSERT_TRUE(paid);
    // Amounts are right-aligned. The row and the total must end at the same x, which shows that
    // both stand in the same column.
    EXPECT_NEAR(rightEnd(*paid), 245, 0.01);
    const Item* total = text(QStringLiteral("104,000.00"));
    ASSERT_TRUE(total);
    EXPECT_NEAR(rightEnd(*total), 245, 0.01);
}

TEST_F(CompensationFormTest, RecordRunPrintsEveryUnitThenTheRowsOfNone)
{
    unit(1, "Uprava");
    unit(2, "Prodaja");
    unit(3, "Magacin");
    worker(1, "Zoric", "Ana", 1);
    worker(2, "Antic", "Bora", 2);
    worker(3, "Babic", "Ceca", 0);
    worker(4, "Jovic", "Dule", 7);  // a unit deleted since
    compensation(1, 1000);
    compensation(2, 2000);
    compensation(3, 3000);
    compensation(4, 4000);
    FakeCompensationList view(db(), 2);
    // The run follows this list of units and not the employees. Neither unit 0 nor the deleted
    // unit 7 is in it, so Babic and Jovic would be left out without the extra pass at the end.
    view.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja") << QStringLiteral("3 - Magacin");
    view.show();
    cmdSpisak_Click(view, context(2));
    // The final 0 stands for the rows of no listed unit. It comes last, after the units in their
    // listed order.
    EXPECT_EQ(view.showings, std::vector<int>({1, 2, 3, 0}));
    EXPECT_EQ(record().titles(), QStringList({"Evidencija naknada bolovanje 3-2024 RJ 1 - Uprava",
                                              "Evidencija naknada bolovanje 3-2024 RJ 2 - Prodaja",
                                              "Evidencija naknada bolovanje 3-2024 RJ 3 - Magacin",
                                              "Evidencija naknada bolovanje 3-2024 RJ bez radne jedinice"}));
    EXPECT_TRUE(text(QStringLiteral("Radna jedinica: 3 - Magacin"), 3));
    // Unit 3 has no compensations but still gets its own document, with the totals line at zero.
    EXPECT_EQ(textsAt(56, 3), QStringList({"UKUPNO", "0.00", "0.00", "0.00"}));
    // The rows of no unit, with the totals of those rows.
    EXPECT_TRUE(text(QStringLiteral("Babic"), 4));
    EXPECT_TRUE(text(QStringLiteral("Jovic"), 4));
    EXPECT_FALSE(text(QStringLiteral("Zoric"), 4));
    EXPECT_TRUE(text(QStringLiteral("4,900.00"), 4));  // 2,100.00 + 2,800.00 paid out
    // After the run the view's list holds all four compensations, not just the two rows of the
    // last pass.
    EXPECT_EQ(view.runList().listSpisak->rowCount(), 4);
}

TEST_F(CompensationFormTest, RecordBreaksAfter21RowsAndMovesTheTotals)
{
    many(22);
    FakeCompensationList view(db(), 1);
    view.show();
    cmdSpisak_Click(view, context(1));
    const QStringList rows = rowNumbers(10, 54);
    ASSERT_EQ(rows.size(), 22);
    // Rows are 7 apart, so the 21st stands at 55 + 20 x 7 = 195. The 22nd opens page 2 at 10 and
    // the totals follow 8 below it.
    EXPECT_EQ(rows[20], "1:195");
    EXPECT_EQ(rows[21], "2:10");
    // No head on page 2, one rule at its top.
    EXPECT_FALSE(text(QStringLiteral("Red.br"))->page == 2);
    EXPECT_DOUBLE_EQ(text(QStringLiteral("UKUPNO"))->y, 18);

    // Rows up to y 181 and past: "UKUPNO" on a new page at 26.
    printed->record().clear();
    // Leaves 19 rows, the last at 55 + 18 x 7 = 181. All of them fit on page 1, but the totals and
    // signatures no longer do. The list has to be shown again, since the click prints the rows
    // loaded before the delete.
    db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni WHERE ID_RADNIK > 19"));
    view.show();
    cmdSpisak_Click(view, context(1));
    const Item* ukupno = text(QStringLiteral("UKUPNO"));
    ASSERT_TRUE(ukupno);
    EXPECT_EQ(ukupno->page, 2);
    EXPECT_DOUBLE_EQ(ukupno->y, 26);
    EXPECT_DOUBLE_EQ(text(QStringLiteral("Obra~unao:"))->y, 31);
}

// ---- The payout list ----

TEST_F(CompensationFormTest, PayoutListMatchesTheGoldenPage)
{
    worker(1, "Zoric", "Ana", 1);
    db().execute(QStringLiteral("UPDATE radnici SET radno_mesto = 'Samostalni referent za poslove naplate' "
                                "WHERE ID_RADNIK = 1"));
    compensation(1, 100000, true, QStringLiteral(" 1"), 1000);
    FakeCompensationList view(db(), 0);
    view.choice.lblVrsta = QStringLiteral("1 - Porodiljsko");
    view.show();
    cmdSpisak_Click(view, context(0));
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().titles().value(0), "Spisak za isplatu naknada porodiljsko 3-2024");
    expectGolden(QStringLiteral("payout"));
    EXPECT_TRUE(text(QStringLiteral("Radnici koji se nalaze na porodiljskom odsustvu")));
    // The net under "NETO", what is paid out under "ZA ISPLATU".
    const Item* paid = text(QStringLiteral("69,000.00"));
    ASSERT_TRUE(paid);
    // The net of 70,000 less the reduction of 1,000. The position matters as much as the value:
    // 282.5 is the right edge of the last amount column, so the figure can't have landed under the
    // net.
    EXPECT_NEAR(rightEnd(*paid), 282.5, 0.01);
}

TEST_F(CompensationFormTest, PayoutListPagesItsTwoTables)
{
    FakeCompensationList view(db(), 0);
    view.show();
    cmdSpisak_Click(view, context(0));
    QStringList heads;
    // Each table head contains the text "Red." printed 1 below the top of the head, so y - 1 gives
    // the place of the head. An empty list still prints both heads, one under the other on page 1.
    for (const Item* item : texts())
        if (item->text == "Red.")
            heads << QStringLiteral("%1:%2").arg(item->page).arg(item->y - 1);
    EXPECT_EQ(heads, QStringList({"1:47", "1:66"}));

    // 20 and 21 rows lie on either side of the page break. many() numbers its employees from 1
    // each time, so both tables and the record are emptied first, or the second round would insert
    // the same numbers again.
    for (int n : {20, 21}) {
        printed->record().clear();
        db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
        db().execute(QStringLiteral("DELETE FROM radnici"));
        many(n);
        view.show();
        cmdSpisak_Click(view, context(0));
        heads.clear();
        for (const Item* item : texts())
            if (item->text == "Red.")
                heads << QStringLiteral("%1:%2").arg(item->page).arg(item->y - 1);
        // With 20 rows the first table ends on page 1 and the next head stands at 25 on page 2.
        // With 21 a head is already needed at the top, at 10. Only the first two heads are
        // compared there, so the place of a later one is not checked.
        if (n == 20)
            EXPECT_EQ(heads, QStringList({"1:47", "2:25"})) << n;
        else
            EXPECT_EQ(heads.mid(0, 2), QStringList({"1:47", "2:10"})) << n;
        const Item* row = nullptr;
        // Takes the first surname printed on page 2, which is the first row there: at 36 under the
        // lower head, at 17 under the one at the top.
        for (const Item* item : texts())
            if (item->text == QStringLiteral("Radnik") && item->page == 2 && !row)
                row = item;
        ASSERT_TRUE(row) << n;
        EXPECT_DOUBLE_EQ(row->y, n == 20 ? 36 : 17) << n;
    }
}

// ---- The disability refund list ----

class RefundListTest : public CompensationFormTest {
protected:
    // A disability list row: number, name, JMBG and the amounts of columns 3 to 14.
    static TextListRow refundRow(int id, const QString& ime, std::vector<QString> amounts)
    {
        TextListRow row;
        row.cells = {QString::number(id), ime, QStringLiteral("0101990710123")};
        for (QString& a : amounts)
            row.cells.push_back(a);
        // Three leading cells and twelve amounts make 15. The resize adds an empty sixteenth, the
        // row width the disability list is given in the other tests too.
        row.cells.resize(16);
        return row;
    }
    // Prints `rows` identical rows with fixed totals. The totals don't follow the number of rows,
    // so a test can tell whether the page prints the sums it was handed or adds up the rows. `ref`
    // is the amount the letter asks for.
    void print(int rows, const QString& ref = QStringLiteral("60705.55"))
    {
        std::vector<TextListRow> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(refundRow(i + 1, QStringLiteral("Petrovic Ana"),
                                     {"160", "24282.22", "30000", "3.5", "25000", "0", "24282.22", "160", "25000",
                                      "2777.78", "1288", "29065.78"}));
        model.setRows(std::move(list));
        DisabilityShown shown{&model,          QStringLiteral("3 - Mart"), QStringLiteral("2024"), {}, {},
                              Money(25000),    readMoney(QStringLiteral("2777.78")), Money(1288),
                              readMoney(ref)};
        StampajSpisakRefundacije(shown, context(), QStringLiteral("160-9-99"));
    }
    TextListModel model{Disability::listColumns()};
};

TEST_F(RefundListTest, MatchesTheGoldenPage)
{
    print(1);
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().titles().value(0), "Spisak za refundaciju invalida 3-2024");
    expectGolden(QStringLiteral("refund"));
    // Amounts are formatted for print whatever the cell text looks like: "160" becomes 160.00,
    // "3.5" becomes 3.50 and "24282.22" becomes 24,282.22. The last one is the sum 25,000 +
    // 2,777.78 + 1,288 = 29,065.78.
    EXPECT_EQ(textsAt(81), QStringList({"Petrovic Ana", "160.00", "24,282.22", "30,000.00", "3.50", "25,000.00",
                                        "0.00", "24,282.22", "160.00", "25,000.00", "2,777.78", "1,288.00",
                                        "29,065.78"}));
    // The letter takes the amount handed over, 60,705.55, although the only row adds up to
    // 29,065.78.
    EXPECT_TRUE(text(QStringLiteral("Molimo Vas da iznos od: 60,705.55 uplatite na Ra~un: 160-9-99")));
    EXPECT_TRUE(text(QStringLiteral("Beograd 12.03.2024")));
}

TEST_F(RefundListTest, TheLetterWritesAnAmountBelowOneDinarWithItsZero)
{
    print(1, QStringLiteral("0.5"));
    EXPECT_TRUE(text(QStringLiteral("Molimo Vas da iznos od: 0.50 uplatite na Ra~un: 160-9-99")));
}

TEST_F(RefundListTest, TheThirteenthRowStartsPageTwo)
{
    print(13);
    const QStringList pages = [&] {
        QStringList out;
        for (const Item* item : texts())
            if (item->text == QStringLiteral("Petrovic Ana"))
                out << QStringLiteral("%1:%2").arg(item->page).arg(item->y);
        return out;
    }();
    ASSERT_EQ(pages.size(), 13);
    // Rows are 10 apart: the first at 81, the twelfth at 81 + 11 x 10 = 191. That fills page 1.
    EXPECT_EQ(pages[11], "1:191");
    EXPECT_EQ(pages[12], "2:40");
    EXPECT_EQ(text(QStringLiteral("Petrovic Ana"))->font.size, 7);
}

TEST_F(RefundListTest, AFullPageMovesTheClosingBlockToTheNext)
{
    // Twelve rows fit on page 1 exactly, but the totals after them do not, so page 2 holds the
    // closing block without a single row.
    print(12);
    const Item* ukupno = text(QStringLiteral("UKUPNO:"));
    ASSERT_TRUE(ukupno);
    EXPECT_EQ(ukupno->page, 2);
    EXPECT_DOUBLE_EQ(ukupno->y, 20);
}

TEST_F(RefundListTest, AnEmptyListAsksForNothingBelowOne)
{
    print(0, QStringLiteral("0"));
    EXPECT_TRUE(text(QStringLiteral("Molimo Vas da iznos od: 0.00 uplatite na Ra~un: 160-9-99")));
    // The first three sums are the ones print() hands over, printed as given even though the list
    // has no rows. The refund of 0 is written as 0.00 and the letter is still printed.
    EXPECT_EQ(textsAt(77), QStringList({"UKUPNO:", "25,000.00", "2,777.78", "1,288.00", "0.00"}));
}

// ---- The Specifikacija page ----

TEST_F(CompensationFormTest, SpecifikacijaComesOutPortraitAfterALandscapeRecord)
{
    FakeCompensationList view(db(), 1);
    view.show();
    cmdSpisak_Click(view, context(1));
    // Printed to the same recorder right after a landscape page, so a page setup left over from
    // the record would show up here as a landscape second page.
    StampajSpecifikaciju(QStringLiteral("PP OPJ"), Money::fromDouble(1234.5), true, nullptr, &db(), logo);
    ASSERT_EQ(record().pages().size(), 2u);
    EXPECT_EQ(record().pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(record().pages()[1].setup.orientation, PrinterOrientation::Portrait);
    int found = 0;
    // The amount, with its leading space, is expected twice on page 2, each time centred on 167.5
    // and at height 85 or 95. The count catches a copy that is missing.
    for (const Item* item : texts(2))
        if (item->text == QStringLiteral(" 1,234.50")) {
            EXPECT_NEAR(centreOf(*item), 167.5, 0.01);
            EXPECT_TRUE(item->y == 85 || item->y == 95);
            ++found;
        }
    EXPECT_EQ(found, 2);
}

}  // namespace
