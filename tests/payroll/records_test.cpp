/*
 * Prints the payroll record in its two layouts from a list built in memory and checks what the
 * recording printer received. The fixture supplies the list, the print context and the database;
 * each test adds rows, adjusts the totals or the part paid, and calls one of the print procedures.
 * Whole printouts are compared with golden records, while page breaks, group totals and column
 * ends are checked by the page and position of single texts and lines. Rows and printed items
 * accumulate within a test, so a test that prints repeatedly has to clear both.
 */
#include "printfixture.h"

namespace {

class RecordTest : public PrintTest {
protected:
    // n rows of unit `unit` with net 50,000, gross 70,000, deductions 2,000
    // and a linked advance (column 73) of 1,000.
    void rows(int n, int unit = 1, int firstId = 1)
    {
        // Rows are appended to those already there, so several calls build a list of mixed units.
        // Ids run on from firstId and also form the name, id 10 giving P010.
        for (int i = 0; i < n; ++i) {
            const int id = firstId + i;
            list.month.push_back(listRow(id, QStringLiteral("P%1").arg(id, 3, 10, QLatin1Char('0')),
                                         QStringLiteral("I"), unit,
                                         {{2, QStringLiteral("Radnik")}, {3, QStringLiteral("70000")},
                                          {4, QStringLiteral("50000")}, {6, QStringLiteral("168")},
                                          {7, QStringLiteral("45000")}, {16, QStringLiteral("900")},
                                          {27, QStringLiteral("70000")}, {28, QStringLiteral("5000")},
                                          {29, QStringLiteral("9800")}, {30, QStringLiteral("3600")},
                                          {31, QStringLiteral("525")}, {32, QStringLiteral("50000")},
                                          {33, QStringLiteral("7000")}, {34, QStringLiteral("3600")},
                                          {43, QStringLiteral("168")}, {44, QStringLiteral("12")},
                                          {45, QStringLiteral("VII")}, {46, QStringLiteral("2.5")},
                                          {47, QStringLiteral("2000")}, {49, QStringLiteral("1000.00")},
                                          {50, QStringLiteral("0")}, {58, QStringLiteral("300")},
                                          {73, QStringLiteral("1000")}}));
        }
        list.showAll();
        // Each row pays 50,000 - 2,000 - 1,000 = 47,000. The box is overwritten, so after several
        // calls it covers the last batch only.
        list.totalBoxes.txtZaIsplatu = Money(47000 * n);
    }

    double yOf(const QString& s, int page = 0)
    {
        // Page 0 searches all pages and returns the first match; -1 means the text was not
        // printed, which no expected position equals.
        for (const Item* item : textItems(printed->record()))
            if (item->text == s && (page == 0 || item->page == page))
                return item->y;
        return -1;
    }

    // The lowest end of the vertical rules drawn at x on a page.
    double verticalEnd(double x, int page)
    {
        // A column rule may be drawn in several pieces, so the lowest end is kept. Both x values
        // must match exactly, which leaves out horizontal lines that merely start there; -1 means
        // no rule was found.
        double end = -1;
        for (const Item& item : printed->record().items())
            if (item.kind == RecordingPrinterBackend::Kind::Line && item.page == page && item.x == x && item.x2 == x)
                end = std::max(end, item.y2);
        return end;
    }
};

TEST_F(RecordTest, FirstLayoutMatchesItsGoldenRecord)
{
    const qint64 id = employee(QStringLiteral("P001"), QStringLiteral("I"),
                               {{QStringLiteral("KOEFICIJENT"), 2.3}, {QStringLiteral("otezani_uslovi"), 0.2}});
    // The rows start at the stored employee's id, so the first row has a matching employee with
    // the coefficients above.
    rows(2, 1, int(id));
    list.owner.push_back({QStringLiteral("9"), QString(), QStringLiteral("PREDUZETNIK"), QStringLiteral("80000"),
                          QString(), QStringLiteral("4000"), QStringLiteral("8000"), QStringLiteral("3000"),
                          QStringLiteral("500"), QStringLiteral("60000"), QStringLiteral("Vlasnik"),
                          QStringLiteral("Vlada"), QStringLiteral("1")});
    list.ownerShown = true;
    list.pip = true;
    list.picture = QImage(10, 10, QImage::Format_RGB32);
    logo = QImage(20, 5, QImage::Format_RGB32);
    StampajEvidenciju(list, context());
    expectGolden(printed->record(), QStringLiteral("record1"));
    // The column to pay adds up: each row pays net - deductions - advance.
    EXPECT_EQ(printed->record().titles(), QStringList{QStringLiteral("Evidencija zarada 3-2024")});
    EXPECT_TRUE(text(printed->record(), QStringLiteral("47,000.00")));
    EXPECT_TRUE(text(printed->record(), QStringLiteral("154,000.00")));  // 2 x 47,000 + the owner's 60,000
}

TEST_F(RecordTest, FirstLayoutBreaksPagesAndMovesTheTotals)
{
    struct Case {
        int n;
        int ukupnoPage;
        double ukupnoY;
    } cases[] = {{17, 1, 175}, {18, 2, 26}, {22, 2, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Both the record and the month carry over between cases; left uncleared, the 18-row case
        // would hold 35 rows and the search could find an old total.
        printed->record().clear();
        list.month.clear();
        rows(c.n);
        StampajEvidenciju(list, context());
        const Item* ukupno = text(printed->record(), QStringLiteral("UKUPNO"));
        ASSERT_TRUE(ukupno);
        EXPECT_EQ(ukupno->page, c.ukupnoPage);
        EXPECT_DOUBLE_EQ(ukupno->y, c.ukupnoY);
        if (c.n == 22) {
            // With 22 rows the first page's rule runs down to 201 and the text "22" stands at the
            // top of page 2. With 18 rows only the totals move over.
            EXPECT_DOUBLE_EQ(verticalEnd(280, 1), 201);
            EXPECT_DOUBLE_EQ(yOf(QStringLiteral("22"), 2), 10);
        }
    }
}

TEST_F(RecordTest, UnitRunPrintsEveryUnitThenTheRowsOfNoUnitAndShowsAllAgain)
{
    rows(2, 1, 1);
    rows(1, 0, 10);
    rows(1, 7, 20);  // a unit no longer in the chooser
    list.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja");
    list.owner.push_back({QStringLiteral("9"), QString(), QStringLiteral("PREDUZETNIK"), QStringLiteral("80000"),
                          QString(), QString(), QString(), QString(), QString(), QStringLiteral("60000"),
                          QStringLiteral("Vlasnik"), QStringLiteral("Vlada"), QStringLiteral("0")});
    list.ownerShown = true;
    list.totalBoxes.txtObustave = Money(8000);
    // The run prints one document per unit in the chooser, even for unit 2 which has no rows, then
    // one for the rest. That last one collects unit 0, the unlisted unit 7 and the owner, whose
    // unit is 0.
    cmdSpisak_Click(list, context());

    const RecordingPrinterBackend& r = printed->record();
    EXPECT_EQ(r.titles(), (QStringList{QStringLiteral("Evidencija zarada 3-2024 RJ 1 - Uprava"),
                                       QStringLiteral("Evidencija zarada 3-2024 RJ 2 - Prodaja"),
                                       QStringLiteral("Evidencija zarada 3-2024 bez radne jedinice")}));
    EXPECT_TRUE(text(r, QStringLiteral("Radna jedinica: 2 - Prodaja"), 2));
    EXPECT_TRUE(text(r, QStringLiteral("Radna jedinica: bez radne jedinice"), 3));
    EXPECT_TRUE(text(r, QStringLiteral("P010 I"), 3) || text(r, QStringLiteral("P010"), 3));
    EXPECT_TRUE(text(r, QStringLiteral("P020"), 3));
    EXPECT_TRUE(text(r, QStringLiteral("Vlasnik"), 3));
    // Totals of the group: net 2 x 50,000 (+ owner 60,000), gross 140,000 (+ 80,000),
    // to pay 2 x (50,000 - 2,000 - 1,000) (+ 60,000).
    EXPECT_TRUE(text(r, QStringLiteral("160,000.00"), 3));
    // Gross is 2 x 70,000 + 80,000. These totals come from the group's own rows, not from the
    // whole list's boxes set above.
    EXPECT_TRUE(text(r, QStringLiteral("220,000.00"), 3));
    EXPECT_TRUE(text(r, QStringLiteral("154,000.00"), 3));
    // One showing is made for each of the two units and one for the remainder, the last carrying
    // "0" as its fourth value. Afterwards all 2 + 1 + 1 rows are shown again.
    EXPECT_EQ(list.showings.size(), 3u);
    EXPECT_EQ(list.showings.back().at(3), QStringLiteral("0"));
    EXPECT_EQ(list.shown.size(), 4u);
}

TEST_F(RecordTest, SecondLayoutMatchesItsGoldenRecord)
{
    const qint64 a = employee(QStringLiteral("P001"), QStringLiteral("I"));
    const qint64 b = employee(QStringLiteral("P002"), QStringLiteral("I"));
    calculation(QStringLiteral("obracuni"), a, 3, 2024,
                {{QStringLiteral("dezurstvo_i"), 1000}, {QStringLiteral("produzeni_rad_i"), 2000},
                 {QStringLiteral("pripravnost_i"), 300}, {QStringLiteral("bolovnje65_i"), 4000},
                 {QStringLiteral("regres"), 500}, {QStringLiteral("ocena_radnog_ucinka"), 1.2}});
    // The advance's on-call is above the final's: the second part prints it negative.
    calculation(QStringLiteral("akontacija_obracuni"), a, 3, 2024,
                {{QStringLiteral("dezurstvo_i"), 1500}, {QStringLiteral("bolovnje65_i"), 1000}});
    calculation(QStringLiteral("obracuni"), b, 3, 2024, {{QStringLiteral("dezurstvo_i"), 200}});
    rows(2, 1, int(a));
    // The second part subtracts the advance item by item, so the on-call pay of the first employee
    // prints as 1,000 - 1,500 = -500.00.
    list.isplata = QStringLiteral("2 - Drugi deo");
    gNacinObracuna = true;
    list.totalBoxes.txtSolidarni = Money();
    list.totalBoxes.txtPIOF = Money(14000);
    StampajEvidenciju2(list, context());
    expectGolden(printed->record(), QStringLiteral("record2"));
    const RecordingPrinterBackend& r = printed->record();
    EXPECT_TRUE(text(r, QStringLiteral("-500.00")));
    // With these settings the column and its total are captioned as solidarity tax; the empty list
    // in the next test prints the advance captions instead.
    EXPECT_TRUE(text(r, QStringLiteral("Sol.porez")));
    EXPECT_TRUE(text(r, QStringLiteral("Solidarni porez:")));
    const Item* bruto = text(r, QStringLiteral("70,000.00"));
    ASSERT_TRUE(bruto);
    EXPECT_TRUE(bruto->font.bold);
    // The rated net in the form of every other amount, ending at its column.
    const Item* rated = text(r, QStringLiteral("1,000.00"));
    ASSERT_TRUE(rated);
    // The cell holds "1000.00" without a separator. The right end is compared with a tolerance
    // because it is computed from a measured text width.
    EXPECT_NEAR(rightEnd(*rated), 181, 0.01);
    EXPECT_FALSE(text(r, QStringLiteral("1000.00")));
}

TEST_F(RecordTest, SecondLayoutOfAnEmptyListPrintsHeadsAndClosingBlock)
{
    list.showAll();
    StampajEvidenciju2(list, context());
    // With no rows the totals line stands at 56, just below the column rules, which end at 54. The
    // closing block still prints its zero amounts.
    EXPECT_DOUBLE_EQ(yOf(QStringLiteral("UKUPNO")), 56);
    EXPECT_DOUBLE_EQ(verticalEnd(282, 1), 54);
    EXPECT_TRUE(text(printed->record(), QStringLiteral("Akontacija")));
    EXPECT_TRUE(text(printed->record(), QStringLiteral("Akontacije:")));
    EXPECT_TRUE(text(printed->record(), QStringLiteral("(0.00)")));
    EXPECT_EQ(printed->record().documentsEnded(), 1);
}

}  // namespace
