// The compensation pay slips: both layouts against their golden pages, the
// payout box, the layout of each calculation mode, missing rows, and the
// slips of one or all rows, unit by unit in the second layout.
#include "compensationprintfixture.h"

namespace {

// Sorted by name the workers run Antic, Babic, Zoric (ids 2, 3, 1), so a run that printed by id
// would fail the expected page order. Worker 3 has unit 0: the list of all units holds that row,
// the list of a single unit does not.
class CompensationSlipTest : public CompensationPrintTest {
protected:
    void SetUp() override
    {
        CompensationPrintTest::SetUp();
        unit(1, "Uprava");
        unit(2, "Prodaja");
        worker(1, "Zoric", "Ana", 1);
        worker(2, "Antic", "Bora", 2);
        worker(3, "Babic", "Ceca", 0);
    }
    // The slips drawn as the run list draws them: which documents, and each
    // slip's employee, by page.
    QStringList slipsPrinted()
    {
        // The employee's id is the item at x 40, y 54, so "1/2:3" reads document 1, page 2,
        // employee 3. A page with nothing drawn there adds no entry, hence an empty result does
        // not mean that no page was printed.
        QStringList out;
        for (const Item* item : texts())
            if (std::abs(item->x - 40) < 0.01 && std::abs(item->y - 54) < 0.01)
                out << QStringLiteral("%1/%2:%3").arg(item->document).arg(item->page).arg(item->text.trimmed());
        return out;
    }
};

TEST_F(CompensationSlipTest, FirstLayoutPagesMatchTheGoldenOne)
{
    // The fixture's net is 70 percent of the amount given: 100,000 makes 70,000.00, and the
    // reduction of 1,000 leaves the 69,000.00 looked for below.
    compensation(1, 100000, false, QStringLiteral(" 160-1-11"), 1000);
    FakeCompensationList view(db(), 0);
    view.show();
    view.select(0);
    cmdObracun_Click(view, context(0));
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().titles().value(0), "Obracun naknade bolovanje 3-2024 1");
    expectGolden(QStringLiteral("slip1"));
    // The account cell holds the account, the amount cell what is paid out:
    // the net less the reduction of high net pay; the cash box 0.00.
    const Item* paid = text(QStringLiteral("69,000.00"));
    ASSERT_TRUE(paid);
    // The amount is checked by its right end because its left edge moves with the number of
    // digits.
    EXPECT_NEAR(rightEnd(*paid), 199, 0.01);
    EXPECT_DOUBLE_EQ(paid->y, 121);
    EXPECT_EQ(paid->font.size, 11.5);
    EXPECT_EQ(textsAt(121), QStringList({" 160-1-11", "69,000.00"}));
    EXPECT_EQ(textsAt(140), QStringList({"0.00"}));
}

TEST_F(CompensationSlipTest, BlankAccountPaysThroughTheCashBox)
{
    // An account of blanks counts as none: nothing is drawn at the account's height, and the whole
    // net, here without a reduction, moves to the cash box line.
    compensation(1, 100000, false, QStringLiteral("   "));
    FakeCompensationList view(db(), 0);
    view.show(QStringLiteral("1 - Uprava"));
    view.select(0);
    cmdObracun_Click(view, context(0));
    EXPECT_TRUE(textsAt(121).isEmpty());
    EXPECT_EQ(textsAt(140), QStringList({"70,000.00"}));
}

TEST_F(CompensationSlipTest, SecondLayoutPagesMatchTheGoldenOne)
{
    // Net 70,000.00 with a reduction of 1,000.00.
    compensation(1, 100000, true, QStringLiteral(" 160-1-11"), 1000);
    compensation(1, 5000, false);  // the other kind of the same month stays off the slip
    FakeCompensationList view(db(), 1);
    view.choice.lblVrsta = QStringLiteral("1 - Porodiljsko");
    view.show(QStringLiteral("1 - Uprava"));
    // The slip takes its percentages from these labels of the list, so they have to be set before
    // the click that draws it.
    view.list().rates.lblNocni = QStringLiteral("26");
    view.list().rates.lblPIOF = QStringLiteral("11");
    view.select(0);
    cmdObracun_Click(view, context(1));
    ASSERT_EQ(record().documentsEnded(), 1);
    expectGolden(QStringLiteral("slip2"));
    EXPECT_TRUE(text(QStringLiteral("Porodiljsko bolovanje")));
    EXPECT_TRUE(text(QStringLiteral("Naknada zarade za vreme porodiljskog bolovanja")));
    const Item* paid = text(QStringLiteral("69,000.00"));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->font.size, 15.5);
    EXPECT_NEAR(rightEnd(*paid), 198, 0.01);
    EXPECT_DOUBLE_EQ(paid->y, 264);
    EXPECT_EQ(textsAt(244), QStringList({"Umanjenje NETO zarada preko 60000din", "1,000.00"}));
    EXPECT_TRUE(text(QStringLiteral("26%")));
    EXPECT_TRUE(text(QStringLiteral("11%")));
}

TEST_F(CompensationSlipTest, TheCalculationModeChoosesTheLayout)
{
    compensation(1, 1000);
    for (int mode : {0, 1, 2}) {
        // Each mode needs an empty record, or text() could still find the labels of the slip drawn
        // for the mode before.
        printed->record().clear();
        FakeCompensationList view(db(), mode);
        view.show();
        view.select(0);
        cmdObracun_Click(view, context(mode));
        EXPECT_EQ(bool(text(QStringLiteral("Efektivno sati"))), mode != 0) << mode;
        EXPECT_EQ(bool(text(QStringLiteral("Redovan rad"))), mode == 0) << mode;
    }
}

TEST_F(CompensationSlipTest, MissingRowsLeaveTheFrameAlone)
{
    compensation(1, 1000);
    compensation(2, 1000);
    FakeCompensationList view(db(), 1);
    view.show();
    // The rows go after the listing, so the list still holds both workers while the database lacks
    // one's own row and the other's calculation. The run goes by name, so Antic's missing
    // calculation is reported before Zoric's missing row. Neither failure ends the run: both pages
    // come out, without an employee on them.
    db().execute(QStringLiteral("DELETE FROM radnici WHERE ID_RADNIK = 1"));
    db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni WHERE ID_RADNIK = 2"));
    cmdSvi_Click(view, context(0));
    EXPECT_EQ(ui.texts(), QStringList({"Greska kod pronalazenja obracuna u bazi!",
                                      "Greska kod pronalazenja radnika u bazi!"}));
    ASSERT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().pages().size(), 2u);
    EXPECT_TRUE(slipsPrinted().isEmpty());
    EXPECT_TRUE(text(QStringLiteral("UKUPNO ZA ISPLATU PREKO BLAGAJNE")));
}

TEST_F(CompensationSlipTest, PrintOneNeedsASelectedRow)
{
    compensation(1, 1000);
    FakeCompensationList view(db(), 0);
    view.show();
    cmdObracun_Click(view, context(0));
    EXPECT_EQ(record().documentsEnded(), 0);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
}

TEST_F(CompensationSlipTest, SlipsTakeTheMonthAndKindOfTheLastListing)
{
    compensation(1, 1000);
    // Both decoys, April and the other kind in March, have a net of 9, so a slip that read either
    // would show 9.00 in place of the listed 700.00.
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO) "
                                "VALUES (0, 1, 4, 2024, 9), (1, 1, 3, 2024, 9)"));
    FakeCompensationList view(db(), 0);
    view.show();
    // A later choice that was not listed reaches no slip.
    view.choice.mesec = QStringLiteral("4 - April");
    view.choice.lblVrsta = QStringLiteral("1 - Porodiljsko");
    cmdSvi_Click(view, context(0));
    EXPECT_TRUE(text(QStringLiteral("Isplata za mesec: 3 - Mart - 2024")));
    EXPECT_TRUE(text(QStringLiteral("700.00")));
    EXPECT_FALSE(text(QStringLiteral("9.00")));
}

TEST_F(CompensationSlipTest, PrintAllInTheFirstLayoutIsOneDocument)
{
    compensation(1, 1000);
    compensation(2, 2000);
    compensation(3, 3000);
    FakeCompensationList view(db(), 0);
    view.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja");
    view.show();
    cmdSvi_Click(view, context(0));
    // One document, a page for each worker in the order of names. The units in the chooser play no
    // part here, so the run asks for no listing of its own.
    EXPECT_EQ(slipsPrinted(), QStringList({"1/1:2", "1/2:3", "1/3:1"}));
    EXPECT_TRUE(view.showings.empty());
}

TEST_F(CompensationSlipTest, PrintAllInTheSecondLayoutPrintsUnitByUnit)
{
    unit(4, "Magacin");  // no one works there: no document
    compensation(1, 1000);
    compensation(2, 2000);
    compensation(3, 3000);
    FakeCompensationList view(db(), 1);
    view.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja") << QStringLiteral("4 - Magacin");
    view.show();
    cmdSvi_Click(view, context(1));
    // These are positions in the unit chooser, not ids: Magacin has id 4 but stands third, and 0
    // is the entry for all units, listed again at the end. Magacin's empty listing gives no
    // document, so the third one belongs to Babic, who has no unit.
    EXPECT_EQ(view.showings, std::vector<int>({1, 2, 3, 0}));
    EXPECT_EQ(slipsPrinted(), QStringList({"1/1:1", "2/1:2", "3/1:3"}));
    EXPECT_EQ(record().titles(), QStringList({"Obracuni naknada bolovanje 3-2024 RJ 1 - Uprava",
                                              "Obracuni naknada bolovanje 3-2024 RJ 2 - Prodaja",
                                              "Obracuni naknada bolovanje 3-2024 bez radne jedinice"}));
    EXPECT_EQ(view.runList().listSpisak->rowCount(), 3);  // all units again

    // One unit listed: its slips, one document, nothing listed again.
    printed->record().clear();
    view.showings.clear();
    view.show(QStringLiteral("2 - Prodaja"));
    cmdSvi_Click(view, context(1));
    EXPECT_EQ(slipsPrinted(), QStringList({"1/1:2"}));
    EXPECT_TRUE(view.showings.empty());
}

TEST_F(CompensationSlipTest, AListingThatClosesTheWindowEndsTheRun)
{
    compensation(1, 1000);
    compensation(2, 2000);
    FakeCompensationList view(db(), 2);
    view.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja");
    view.closeAt = 2;
    view.show();
    cmdSvi_Click(view, context(2));
    // The second listing closes the window, and the run must not go on with its list: no document
    // for Prodaja, none without a unit, no return to all units. Uprava's document had already
    // ended and stays.
    EXPECT_EQ(view.showings, std::vector<int>({1, 2}));
    EXPECT_EQ(record().documentsEnded(), 1);
    EXPECT_EQ(record().documentsAborted(), 0);
}

TEST_F(CompensationSlipTest, AnEmptyListPrintsNothing)
{
    FakeCompensationList view(db(), 1);
    view.units << QStringLiteral("1 - Uprava");
    view.show();
    cmdSvi_Click(view, context(1));
    // With no rows listed the run stops before it walks through the units, even in the layout that
    // prints unit by unit.
    EXPECT_EQ(record().documentsEnded(), 0);
    EXPECT_TRUE(view.showings.empty());
}

}  // namespace
