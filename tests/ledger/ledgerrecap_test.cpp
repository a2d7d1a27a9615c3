/*
 * Adds up a month's payroll by ledger account and checks the figures in the two recap lists and on
 * the printed page. SetUp writes the account lines and UcitajKonta loads them into rekap and
 * izvodList; IzracunajRekapitulaciju then puts the sums in those rows, so loading has to come
 * first. Part 1 takes the month's advances, part 2 the final figures less the advances.
 * StampajRekapitulacijuKonta prints the lists, and a recording printer keeps each item with its
 * page and position for the tests.
 */
#include "ledger/ledgerrecap.h"
#include "ledgerfixture.h"
#include "platform/printer.h"

namespace {

using namespace Ledger;

class LedgerRecapTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addKonta(1, 20);
        addKonta(2, 10);
        db().execute("UPDATE konta SET Strana = 5 WHERE tabela = 1 AND Broj = 8");
        UcitajKonta(db(), 1, rekap);
        UcitajKonta(db(), 2, izvodList);
    }

    void addKonta(int tabela, int lines)
    {
        // Written in reverse: the lines are shown by their number.
        for (int b = lines; b >= 1; --b)
            db().execute("INSERT INTO konta (tabela, Broj, konto, Opis, Strana) VALUES (?, ?, ?, ?, 0)",
                         {tabela, b, QString::number(52000000 + b), QStringLiteral("Red %1").arg(b)});
    }

    // The amount of line `broj` (1-based) of a list as the list shows it.
    static QString shown(const TextListModel& list, int broj)
    {
        // Side 0 means the debit column and another value the credit column. The unused column
        // holds only a space, so reading the wrong one would not give an amount.
        const int r = broj - 1;
        return list.data(list.index(r, list.code(r, rStrana) == 0 ? rDug : rPot)).toString();
    }

    TextListModel rekap{listRColumns()};
    TextListModel izvodList{listRColumns()};
};

TEST_F(LedgerRecapTest, LinesLoadInNumberOrderWithTheirSide)
{
    ASSERT_EQ(rekap.rowCount(), 20);
    EXPECT_EQ(rekap.texts(0), QStringList({"1", "52000001", "Red 1", "0", " ", "0"}));
    // The side keeps its stored value, 5, and the zero amount moves to the credit cell.
    EXPECT_EQ(rekap.texts(7), QStringList({"8", "52000008", "Red 8", " ", "0", "5"}));
    EXPECT_EQ(shown(rekap, 1), "0.00");
    EXPECT_EQ(rekap.data(rekap.index(0, rPot)).toString(), " ");
}

TEST_F(LedgerRecapTest, TheFirstPartSpreadsTheGrossOverTheKindsOfPay)
{
    const qint64 a = addEmployee("Antic", "Ana");
    const qint64 b = addEmployee("Babic", "Bora");
    const qint64 adv = postAdvance(a, 5, 2024, {{"BRUTO", 300}, {"NETO", 200}, {"osnovna_bruto", 150},
                                                {"dezurstvo_i", 30}, {"porez_na_zaradu", 20}});
    // One figure is stored as NULL, and the sums below must come out in spite of it.
    postAdvance(b, 5, 2024, {{"BRUTO", 200}, {"NETO", 150}, {"osnovna_bruto", 100}, {"pripravnost_i", 40},
                             {"Doprinosi_PIO_F", 33}, {"odvojeni", QVariant()}});
    // The final calculation of the same month must not enter part 1; its 999 would show in the
    // sums below.
    postFinal(a, 5, 2024, {{"BRUTO", 999}, {"NETO", 999}});
    addDeduction(adv, true, 150);
    IzracunajRekapitulaciju(db(), 5, 2024, 1, rekap, izvodList);
    // The 70 is 30 from dezurstvo_i and 40 from pripravnost_i, and the 500 is the gross of both
    // advances.
    EXPECT_EQ(shown(rekap, 2), "100.00");  // 70 x 500 / 350
    EXPECT_EQ(shown(rekap, 1), "400.00");
    EXPECT_EQ(shown(rekap, 3), "0.00");
    EXPECT_EQ(shown(rekap, 8), "350.00");  // on the credit side
    EXPECT_EQ(rekap.cell(7, rDug), " ");
    EXPECT_EQ(shown(rekap, 9), "20.00");
    // The same contribution stands on two lines, 13 and 16.
    EXPECT_EQ(shown(rekap, 13), "33.00");
    EXPECT_EQ(shown(rekap, 16), "33.00");
    EXPECT_EQ(shown(rekap, 19), "0.00");  // past the 18 sums
    EXPECT_EQ(shown(izvodList, 1), "0.00");
    // Net pay is 200 + 150 = 350, less the deduction of 150.
    EXPECT_EQ(shown(izvodList, 2), "200.00");  // net less the advance deductions
    EXPECT_EQ(shown(izvodList, 3), "150.00");
    EXPECT_EQ(shown(izvodList, 4), "20.00");

    // No part chosen reads as the first.
    TextListModel again{listRColumns()}, againIzvod{listRColumns()};
    UcitajKonta(db(), 1, again);
    UcitajKonta(db(), 2, againIzvod);
    IzracunajRekapitulaciju(db(), 5, 2024, 0, again, againIzvod);
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(again.texts(r), rekap.texts(r)) << r;
}

TEST_F(LedgerRecapTest, TheGrossConversionRoundsHalvesToEvenAndLineOneTakesTheRest)
{
    RecapSums s;
    s.line[7] = Money(2);
    s.bruto = Money(5);
    s.line[1] = Money::fromUnits(10000);  // 1 x 5 / 2 = 2.5
    s.line[2] = Money::fromUnits(14000);  // 1.4 x 5 / 2 = 3.5
    s.line[3] = Money::fromUnits(-6000);  // -0.6 x 5 / 2 = -1.5
    preracunajUBruto(s);
    EXPECT_EQ(s.line[1], Money(2));
    EXPECT_EQ(s.line[2], Money(4));
    EXPECT_EQ(s.line[3], Money(-2));
    // The rest makes up for the rounding: 5 - 2 - 4 + 2 = 1, so the converted lines add up to the
    // gross exactly.
    EXPECT_EQ(s.line[0], Money(1));

    RecapSums zero;
    zero.bruto = Money(10);
    zero.line[1] = Money::fromUnits(12345);
    preracunajUBruto(zero);
    EXPECT_EQ(zero.line[1], Money::fromUnits(12345));
    EXPECT_EQ(zero.line[0], Money());
}

TEST_F(LedgerRecapTest, TheSecondPartShowsTheFinalLessTheAdvanceAndBothDeductions)
{
    const qint64 a = addEmployee("Antic", "Ana");
    const qint64 adv = postAdvance(a, 5, 2024, {{"BRUTO", 500}, {"NETO", 400}, {"osnovna_bruto", 500},
                                                {"porez_na_zaradu", 50}});
    const qint64 fin = postFinal(a, 5, 2024, {{"BRUTO", 1000}, {"NETO", 800}, {"osnovna_bruto", 1000},
                                              {"porez_na_zaradu", 40}});
    addDeduction(adv, true, 100);
    addDeduction(fin, false, 300);
    IzracunajRekapitulaciju(db(), 5, 2024, 2, rekap, izvodList);
    EXPECT_EQ(shown(rekap, 1), "500.00");
    // A difference may be negative: tax of 40 in the final less 50 in the advance.
    EXPECT_EQ(shown(rekap, 9), "-10.00");
    EXPECT_EQ(shown(izvodList, 2), "200.00");  // (800 - 300) - (400 - 100)
    // Deductions of both parts are added here, 100 + 300, and not subtracted from each other.
    EXPECT_EQ(shown(izvodList, 3), "400.00");
    EXPECT_EQ(shown(izvodList, 4), "-10.00");

    // A firm paying once: the month's final figures.
    db().execute("DELETE FROM akontacija_obracuni");
    // The lists are used again without reloading, so the new sums must replace the old ones;
    // adding to them would give 1,500.00.
    IzracunajRekapitulaciju(db(), 5, 2024, 2, rekap, izvodList);
    EXPECT_EQ(shown(rekap, 1), "1,000.00");
    // With no advance to take off, what remains is 800 - 300.
    EXPECT_EQ(shown(izvodList, 2), "500.00");
}

// The lines show each sum as it was added up, to the para, and the page
// prints them as the list shows them.
TEST_F(LedgerRecapTest, EachSumShowsAndPrintsToTheParaInTheOneForm)
{
    // Gross and net are equal here, so converting to gross leaves the amounts unchanged.
    const qint64 a = addEmployee("Antic", "Ana");
    postAdvance(a, 5, 2024, {{"BRUTO", QVariant::fromValue(Money::fromUnits(12345678950))},
                             {"NETO", QVariant::fromValue(Money::fromUnits(12345678950))},
                             {"porez_na_zaradu", QVariant::fromValue(Money::fromUnits(123456700))},
                             {"Doprinosi_PIO_F", QVariant::fromValue(Money::fromUnits(1234))}});
    IzracunajRekapitulaciju(db(), 5, 2024, 1, rekap, izvodList);
    struct Case {
        const TextListModel* list;
        int broj;
        Money stored;
        // Four decimals are shown when the last two are not zero, as in 0.1234, and otherwise two,
        // as in 12,345.67.
        const char* shown;
    } cases[] = {
        {&rekap, 8, Money::fromUnits(12345678950), "1,234,567.8950"},
        {&rekap, 9, Money::fromUnits(123456700), "12,345.67"},
        {&rekap, 13, Money::fromUnits(1234), "0.1234"},
        {&izvodList, 2, Money::fromUnits(12345678950), "1,234,567.8950"},
        {&izvodList, 1, Money(), "0.00"},
    };
    // The recording printer has to be in place before the page is printed.
    ScopedRecordingPrinter rec;
    StampajRekapitulacijuKonta(rekap, izvodList, "5", "2024", "1", std::nullopt, QImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const int r = c.broj - 1;
        const int side = c.list->code(r, rStrana) == 0 ? rDug : rPot;
        EXPECT_EQ(c.list->amount(r, side), c.stored);
        EXPECT_EQ(shown(*c.list, c.broj), QString::fromLatin1(c.shown));
        EXPECT_NE(rec->findText(QString::fromLatin1(c.shown)), nullptr);
    }
}

TEST_F(LedgerRecapTest, ThePrintoutIsAnA4PageWithItsOwnCompanyBlock)
{
    ScopedRecordingPrinter rec;
    currentPrinter().setOrientation(PrinterOrientation::Landscape);  // left by an earlier printout
    CompanyData podaci;
    podaci.naziv = "Firma";
    podaci.adresa = "Ulica 1";
    podaci.grad = "Beograd";
    podaci.pib = "101";
    // The empty part is printed as "Isplata: 0" in the heading below.
    StampajRekapitulacijuKonta(rekap, izvodList, "5", "2024", "", podaci, QImage());
    ASSERT_EQ(rec->documentsEnded(), 1);
    // The printout must set portrait itself and not keep the landscape left on the printer.
    EXPECT_EQ(rec->pages().front().setup.orientation, PrinterOrientation::Portrait);
    EXPECT_EQ(rec->pages().front().setup.paperSize, kPaperA4);
    const auto* address = rec->findText("Ulica 1 Beograd");
    ASSERT_NE(address, nullptr);
    EXPECT_DOUBLE_EQ(address->y, 12);
    const auto* heading = rec->findText("Mesec: 5 Godina: 2024 Isplata: 0");
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->y, 45);
    const auto* first = rec->findText("52000001");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->y, 68);
    for (const auto& item : rec->items())
        if (item.kind == RecordingPrinterBackend::Kind::Line)
            EXPECT_NE(item.x2, 200) << "no letterhead rules";
}

TEST_F(LedgerRecapTest, ALinePastTheFootOfThePageGoesToTheNext)
{
    // The lines are added after SetUp has loaded the list, so it has to be loaded again to hold
    // them.
    addKonta(1, 60);  // tabela 1 now holds 80 lines
    UcitajKonta(db(), 1, rekap);
    ScopedRecordingPrinter rec;
    StampajRekapitulacijuKonta(rekap, izvodList, "5", "2024", "1", std::nullopt, QImage());
    ASSERT_EQ(rec->documentsEnded(), 1);
    const auto& items = rec->items();
    int pages = 0;
    // A negative value means that no text of page 2 has been met yet, so only the first one sets
    // it.
    double firstOnPage2 = -1;
    for (const auto& item : items) {
        pages = std::max(pages, item.page);
        if (item.page == 2 && item.kind == RecordingPrinterBackend::Kind::Text && firstOnPage2 < 0)
            firstOnPage2 = item.y;
        if (item.kind == RecordingPrinterBackend::Kind::Text)
            EXPECT_LE(item.y, 280) << item.text.toStdString();
    }
    EXPECT_GE(pages, 2);
    // The second page starts its text at 20, well above the 68 where the first account line stands
    // on page 1.
    EXPECT_DOUBLE_EQ(firstOnPage2, 20);
}

}  // namespace
