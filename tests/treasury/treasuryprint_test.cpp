// The payment request and the ministry report on the recording printer,
// from lists filled in the test.
#include "platform/messages.h"
#include "platform/printer.h"
#include "treasury/treasuryprint.h"
#include <gtest/gtest.h>

namespace {

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

// Cells are read by position, so the order of the strings must match the columns that the print
// functions expect.
TextListRow row(std::vector<QString> cells)
{
    TextListRow r;
    r.cells = std::move(cells);
    return r;
}

class TreasuryPrintTest : public ::testing::Test {
protected:
    // Returns a new copy on each call, so a test cannot carry changes from one print to the next.
    // The fixed date is what makes the expected "02.04.2025" independent of the day the test runs.
    TreasuryPrintout printout() const
    {
        TreasuryPrintout p;
        p.naziv = QStringLiteral("Dom zdravlja");
        p.jibk = QStringLiteral("12345");
        p.txtJed = QStringLiteral("123456");
        p.lblJIBK = QStringLiteral("12345");
        p.danas = QDate(2025, 4, 2);
        return p;
    }
    // Nine summary rows as a load makes them, amounts 100 to 900.
    void summary()
    {
        static const char* opis[] = {"Neto", "Porez", "PIO", "Zdravstveno", "Nezaposlenost", "PIO firma",
                                     "Zdravstveno f", "Nezaposlenost f", "Obustave"};
        std::vector<TextListRow> rows;
        // Row i gets the amount (i + 1) * 100 and the account 2362 followed by i + 10. "Porez" at
        // i = 1 therefore has 200 and 236211, so each printed line can be traced back to its row
        // by amount or account.
        for (int i = 0; i < 9; ++i)
            rows.push_back(row({QString::fromLatin1(opis[i]), QString::number((i + 1) * 100),
                                QStringLiteral("2362%1").arg(i + 10), QStringLiteral("414121")}));
        lists.listNK.setRows(std::move(rows));
    }
    // Payment lines: `revenue` of the public revenue first, then `net` others.
    void payments(int revenue, int net)
    {
        std::vector<TextListRow> rows;
        // Names and references take the number of the whole list, not of the group. With
        // payments(1, 2) the other lines are Radnik 2 and Radnik 3, with the references 10001 and
        // 10002.
        for (int i = 0; i < revenue + net; ++i) {
            const bool r = i < revenue;
            rows.push_back(row({QString::number(i + 1), r ? QStringLiteral("10.00") : QStringLiteral("1234.5"),
                                r ? QStringLiteral("Poreska uprava") : QStringLiteral("Radnik %1").arg(i + 1),
                                r ? QStringLiteral("PiD-3-2025") : QStringLiteral("Bolovanje -3-2025"),
                                r ? QStringLiteral("254") : QStringLiteral("240"),
                                r ? QStringLiteral("840000000000484837") : QStringLiteral("160123"),
                                QStringLiteral("*"), QStringLiteral("97"), QStringLiteral("BOP"),
                                r ? QStringLiteral("99999") : QString::number(10000 + i), QStringLiteral("236121")}));
        }
        lists.listT.setRows(std::move(rows));
    }
    // Replaces the whole list, so liabilities(0) empties it. The lines are identical, which makes
    // position and count the things to check. The fourth cell, "07", is the source that the
    // payment request takes over.
    void liabilities(int n)
    {
        std::vector<TextListRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(row({QStringLiteral("236211"), QStringLiteral("1234.5"), QStringLiteral("0"),
                                QStringLiteral("07"), QString()}));
        lists.listObaveze.setRows(std::move(rows));
    }
    // The text items at x, in order, as "page:y:text".
    QStringList at(double x) const
    {
        // Headings printed at the same x are included and come first, which is why callers skip
        // them with mid(). The small tolerance avoids comparing doubles for equality.
        QStringList out;
        for (const Item& i : printer->items())
            if (i.kind == Kind::Text && qAbs(i.x - x) < 1e-6)
                out << QStringLiteral("%1:%2:%3").arg(i.page).arg(i.y).arg(i.text);
        return out;
    }
    // The argument must be spelled as the program stores the text, brackets and backquotes
    // included, as in "bud`eta".
    const Item* text(const QString& stored) const { return printer->findText(stored); }
    QString where(const QString& stored) const
    {
        // A text that was not printed gives "none", so a failed expectation shows a readable
        // difference instead of following a null pointer.
        const Item* i = text(stored);
        return i ? QStringLiteral("%1:%2").arg(i->page).arg(i->y) : QStringLiteral("none");
    }
    // Takes the page number of the last recorded page, or 0 when nothing was printed.
    int pages() const { return printer->pages().empty() ? 0 : printer->pages().back().page; }

    ScopedRecordingPrinter printer;
    TreasuryLists lists;
};

TEST_F(TreasuryPrintTest, RequestOfAMaternityLoad)
{
    // Portrait is set first so that the landscape page checked below can only come from the print
    // function itself.
    currentPrinter().setOrientation(PrinterOrientation::Portrait);
    summary();
    payments(1, 2);
    liabilities(1);
    lists.txtUkupno = Money::fromDouble(1234.5);
    StampajZahtev(lists, printout());
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->titles().first(), "ZAHTEV ZA PLA]ANJE BEZ PREUZETE OBAVEZE 123456");
    // Stops the test here if the page count is wrong, because the next lines index the first page.
    ASSERT_EQ(printer->pages().size(), 1u);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printer->pages()[0].setup.paperSize, kPaperA4);

    // Section A: the summary's rows 2 to 8; section B: the two other payment lines.
    EXPECT_EQ(at(26), QStringList({"1:43:Broj", "1:46:linije", "1:53:1", "1:60:2", "1:67:3", "1:74:4", "1:81:5",
                                   "1:88:6", "1:95:7", "1:102:8", "1:109:9"}));
    EXPECT_EQ(at(54).mid(3), QStringList({"1:53:236211", "1:60:236212", "1:67:236213", "1:74:236214", "1:81:236215",
                                          "1:88:236216", "1:95:236217", "1:102:236210", "1:109:236210"}));
    // Each line puts two texts at this x, the account and, 3 lower, the name. After two headings,
    // section A takes 7 * 2 = 14 entries, so section B starts at entry 16.
    EXPECT_EQ(at(102).mid(2, 4), QStringList({"1:53:840000000000484837", "1:56:Porez", "1:60:840000000000484837",
                                              "1:63:PIO"}));
    EXPECT_EQ(at(102).mid(16), QStringList({"1:102:160123", "1:105:Radnik 2", "1:109:160123", "1:112:Radnik 3"}));
    // Every line's source is the first liability line's.
    EXPECT_EQ(at(74).mid(1).filter(QStringLiteral(":07")).size(), 9);
    const Item* amount = text(QStringLiteral("200.00"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->y, 53);
    EXPECT_DOUBLE_EQ(amount->font.size, 6.5);
    // 1234.5 with a comma between thousands: twice in section B, the total in the header and the total line.
    int thousands = 0;
    // The printed total comes from txtUkupno and is not added up from the lines: these would give
    // 3,500.00 in section A plus 2,469.00 in section B.
    for (const Item& i : printer->items())
        thousands += i.text == "1,234.50";
    EXPECT_EQ(thousands, 4);
    EXPECT_EQ(where(QStringLiteral("UKUPNO:")), "1:116");
    EXPECT_EQ(text(QStringLiteral("Republika Srbija"))->font.size, 11);
    EXPECT_EQ(where(QStringLiteral("Naziv indirektnog korisnika bud`eta: Dom zdravlja")), "1:28");
    EXPECT_EQ(where(QStringLiteral("[ifra indirektnog korisnika bud`eta:  12345")), "1:32");
    EXPECT_TRUE(text(QStringLiteral("UKUPAN IZNOS OBAVEZE: "))->font.bold);
    EXPECT_EQ(at(261).size(), 11);  // two headings and the date of each line
    EXPECT_EQ(at(261).last(), "1:109:02.04.2025");
    EXPECT_EQ(at(44).last(), "1:109:070");
    EXPECT_EQ(at(11).last(), "1:109:123456");
}

TEST_F(TreasuryPrintTest, EmptyRequestIsOnePage)
{
    StampajZahtev(lists, printout());
    EXPECT_EQ(pages(), 1);
    // The total takes the place of the first line at y 53, and the signatures start 5 below it.
    EXPECT_EQ(where(QStringLiteral("UKUPNO:")), "1:53");
    EXPECT_EQ(at(20), QStringList({"1:58:Priprema: ________________________", "1:65:Overava:  ________________________",
                                   "1:72:Odobrava :  ________________________"}));
    EXPECT_EQ(where(QStringLiteral("Potpis: _________________________")), "1:58");
    EXPECT_EQ(where(QStringLiteral("Datum: _______________")), "1:58");
    EXPECT_EQ(where(QStringLiteral("Zahtev odobren") + QString(68, QLatin1Char(' ')) + QStringLiteral("Zahtev odbijen")),
              "1:77");
    // With no lines and no liabilities, the heading is all that stands in the source column.
    EXPECT_EQ(at(74), QStringList({"1:43:Izvor"}));
}

TEST_F(TreasuryPrintTest, RequestBreaksSectionBAndTheSignatures)
{
    // A regular load: six public-revenue lines, then 13 other lines: lines 8 to 20.
    summary();
    payments(6, 13);
    StampajZahtev(lists, printout());
    QStringList numbers = at(26);
    // Two headings and 20 lines: 7 from the summary and 13 others. The six public-revenue lines
    // get no line of their own, as section A stands in for them.
    EXPECT_EQ(numbers.size(), 2 + 20);
    EXPECT_EQ(numbers.last(), "1:186:20");
    EXPECT_EQ(where(QStringLiteral("UKUPNO:")), "1:193");
    EXPECT_EQ(where(QStringLiteral("Priprema: ________________________")), "2:10");

    // Line 21 opens the next page at y 21 under the headings.
    printer.record().clear();
    payments(6, 14);
    StampajZahtev(lists, printout());
    numbers = at(26);
    // The last four entries show the break itself: the last line of page 1, the two repeated
    // headings and the first line of page 2.
    EXPECT_EQ(numbers.mid(numbers.size() - 4),
              QStringList({"1:186:20", "2:11:Broj", "2:14:linije", "2:21:21"}));
    EXPECT_EQ(where(QStringLiteral("UKUPNO:")), "2:28");
    int rules = 0;
    for (const Item& i : printer->items())
        rules += i.kind == Kind::Line && i.page == 2 && (i.y == 10 || i.y == 20);
    EXPECT_EQ(rules, 2);

    // Without a public-revenue line first there is no section A.
    printer.record().clear();
    payments(0, 2);
    StampajZahtev(lists, printout());
    // The summary is still filled here, so it is the missing first public-revenue line that drops
    // section A, and numbering starts at 1 with the payments.
    EXPECT_EQ(at(26).mid(2), QStringList({"1:53:1", "1:60:2"}));
    EXPECT_EQ(at(102).mid(2, 2), QStringList({"1:53:160123", "1:56:Radnik 1"}));
}

TEST_F(TreasuryPrintTest, MinistryReportPages)
{
    currentPrinter().setOrientation(PrinterOrientation::Portrait);
    liabilities(33);
    lists.txtUkupnoD = Money::fromDouble(4321.5);
    StampajIzvestaj(lists, printout());
    EXPECT_EQ(printer->titles().first(), "IZVE[TAJ ZA MINISTARSTVO - NALOZI 123456");
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    const QStringList numbers = at(31);
    // Guards the indexes below. The size also shows that the two headings are not repeated on page
    // 2, unlike in the request.
    ASSERT_EQ(numbers.size(), 2 + 33);
    EXPECT_EQ(numbers[2], "1:29:1");
    EXPECT_EQ(numbers[33], "1:184:32");
    EXPECT_EQ(numbers[34], "2:10:33");
    EXPECT_EQ(where(QStringLiteral("Dom zdravlja")), "1:10");
    EXPECT_EQ(where(QStringLiteral("1,234.50")), "1:29");
    // It is txtUkupnoD that is printed, since 33 lines of 1,234.50 would add up to 40,738.50.
    EXPECT_EQ(where(QStringLiteral("4,321.50")), "2:15");  // the debit total as the box shows it
    EXPECT_EQ(where(QStringLiteral("Ukupno:")), "2:15");
    EXPECT_EQ(at(131).mid(2, 1), QStringList({"1:29:236211"}));
    EXPECT_EQ(at(256).last(), "2:10:02.04.2025");
    EXPECT_EQ(at(106).last(), "2:10:0005");

    // After a last line at 184 the signatures go to a new page.
    printer.record().clear();
    liabilities(32);
    StampajIzvestaj(lists, printout());
    // The total still fits on page 1, 5 below the last line, although the signatures move on.
    EXPECT_EQ(where(QStringLiteral("Ukupno:")), "1:189");
    EXPECT_EQ(at(20), QStringList({"1:10:Dom zdravlja", "2:10:Overava:  ________________________",
                                   "2:17:Odobrava :  ________________________"}));

    // No line: the total at 29, the signatures at 36 and 43.
    printer.record().clear();
    liabilities(0);
    StampajIzvestaj(lists, printout());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(where(QStringLiteral("Ukupno:")), "1:29");
    EXPECT_EQ(at(20).mid(1), QStringList({"1:36:Overava:  ________________________",
                                          "1:43:Odobrava :  ________________________"}));
}

// Nothing is printed of lists that a failed load left, nor after a refused
// one; the report leaves out the liability lines of an earlier load.
TEST_F(TreasuryPrintTest, NothingOfAFailedLoad)
{
    payments(6, 2);
    liabilities(2);
    lists.showing.refused();
    // Both functions must keep the same signature, or this braced list has no common type and does
    // not compile.
    for (auto print : {&StampajZahtev, &StampajIzvestaj})
        EXPECT_THROW(print(lists, printout()), RefusedError);
    // Discarding the lists does not lift the refusal: both prints must still throw.
    discardFailedLoad(lists);
    for (auto print : {&StampajZahtev, &StampajIzvestaj})
        EXPECT_THROW(print(lists, printout()), RefusedError);
    // No title and no item means the refusal comes before a document is begun, so no partial page
    // is left behind.
    EXPECT_TRUE(printer->titles().isEmpty());
    EXPECT_TRUE(printer->items().empty());
}

TEST_F(TreasuryPrintTest, NoLiabilityLineOfAnEarlierLoad)
{
    liabilities(3);
    markEarlierLiabilities(lists.listObaveze);
    // Reuses the first of the three marked lines, which makes it count again. The other two stay
    // in the list with their mark and must not be printed.
    setLiabilityLine(lists.listObaveze, 0, QStringLiteral("231111"), Money(5), Money(), QStringLiteral("04"));
    SaberiObaveze(lists);
    StampajIzvestaj(lists, printout());
    EXPECT_EQ(at(131).mid(2), QStringList({"1:29:231111"}));
    EXPECT_EQ(at(31).mid(2), QStringList({"1:29:1"}));
    // One printed line at 29 puts the total at 34. Had the two marked lines been printed as well,
    // it would be at 44.
    EXPECT_EQ(where(QStringLiteral("Ukupno:")), "1:34");
    EXPECT_TRUE(text(QStringLiteral("5.00")));
    // The request's source is that of the first line that counts.
    payments(1, 1);
    StampajZahtev(lists, printout());
    // The summary is empty in this test, so the one line with a source is the payment that is not
    // public revenue.
    EXPECT_EQ(at(74).filter(QStringLiteral(":04")).size(), 1);
    EXPECT_TRUE(at(74).filter(QStringLiteral(":07")).isEmpty());
}

}  // namespace
