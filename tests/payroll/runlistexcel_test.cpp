/*
 * Checks the fill that turns a run list into two further lists, one with a row for each registered
 * employee and one for those whose additions do not cancel out. The single test stores employees,
 * puts rows naming their ids into the source model and lets PuniExcelListe fill both targets.
 * These are read back twice, as shown text and as the values the cells hold. A last fill from an
 * emptied source proves that old rows go.
 */
#include "monthendfixture.h"
#include "payroll/runlistexcel.h"

namespace {

class ExcelListsTest : public MonthEndTest {
protected:
    RunListModel spisak{spisakColumns(0)};
    RunListModel novi{auxiliaryColumns(2)};
    RunListModel dodaci{auxiliaryColumns(3)};
};

TEST_F(ExcelListsTest, NewListAndAdditionsOfEachEmployee)
{
    const qint64 a = addEmployee("Abi", "Ana", 0, false, {{"JMBG", "0101990715001"}});
    const qint64 b = addEmployee("Bor", "Ban");
    const qint64 c = addEmployee("Cec", "Ceca");
    const qint64 d = addEmployee("Dud", "Dule");
    const qint64 e = addEmployee("Eri", "Ema");
    spisak.setRows({
        row({{0, QString::number(a)}, {27, "1200"}, {32, "800"}, {33, "100"}, {34, "50"}, {35, "30"}, {36, "20"},
             {69, "60"}, {70, "40"}, {68, "1.5"}, {46, "2.25"}, {43, "176"}, {60, "1"}, {61, "2"}, {62, "3"},
             {63, "4"}, {64, "5"}, {65, "6"}, {66, "7"}, {67, "8"}}),
        row({{0, "999"}, {69, "100"}, {32, "1"}}),                                    // not in the register
        row({{0, QString::number(b)}, {69, "-10"}, {70, "5"}, {71, "5"}, {32, "1"}}),  // adds up to 0
        row({{0, QString::number(c)}, {69, "-10"}, {70, "30.5"}, {27, "300"}, {32, "100.5"}}),
        row({{0, QString::number(d)}, {69, "50"}, {27, "100"}, {32, ""}}),  // additions without a net
        // Grossed up exactly: a double holds no 12345678901234.565.
        row({{0, QString::number(e)}, {69, "12345678901234.565"}, {27, "3"}, {32, "3"}}),
    });
    PuniExcelListe(db(), spisak, novi, dodaci);

    // As the lists show them: the amounts in the one form, held as amounts.
    auto shown = [](const RunListModel& list, int r) {
        QStringList texts;
        for (int c = 0; c < list.columnCount(); ++c)
            texts << list.data(list.index(r, c)).toString();
        return texts;
    };
    ASSERT_EQ(novi.rowCount(), 5);
    // The last column is cell 27 plus cells 33 to 36: 1200 + 100 + 50 + 30 + 20 = 1400.
    EXPECT_EQ(shown(novi, 0), (QStringList{"jmbg0101990715001", "Ana", "Abi", "1.5", "2.25", "176", "3", "1", "7",
                                           "4.00", "2.00", "8.00", "5", "6.00", "800.00", "1,200.00", "1,400.00"}));
    EXPECT_EQ(novi.amount(0, 16), Money(1400));
    // The nets go over as amounts, the hours as the run list holds them.
    for (int c : {9, 10, 11, 13, 16})
        EXPECT_TRUE(novi.rows()[0].cells[std::size_t(c)].isAmount()) << c;
    EXPECT_FALSE(novi.rows()[0].cells[6].isAmount());
    // Bor was added without a JMBG, so the prefix stands alone.
    EXPECT_EQ(novi.rows()[1].cells[0], "jmbg");
    for (int c : {3, 9, 10, 11, 13})
        EXPECT_TRUE(novi.rows()[1].cells[std::size_t(c)].isEmpty()) << c;
    EXPECT_EQ(shown(novi, 1).at(16), "0.00");

    // Bor's additions cancel out, so Cec moves up to row 1, Dud to 2 and Eri to 3.
    ASSERT_EQ(dodaci.rowCount(), 4);
    // The additions, 60 + 40 = 100, are scaled by gross over net: 100 * 1200 / 800 = 150, and with
    // the larger gross 100 * 1400 / 800 = 175.
    EXPECT_EQ(shown(dodaci, 0), (QStringList{"jmbg0101990715001", "Ana", "Abi", "60.00", "40.00", "0.00", "0.00",
                                             "100.00", "150.00", "175.00"}));
    // -10 + 30.5 = 20.5, and 20.5 * 300 / 100.5 = 61.194, shown as 61.19.
    EXPECT_EQ(shown(dodaci, 1), (QStringList{"jmbg", "Ceca", "Cec", "-10.00", "30.50", "0.00", "0.00", "20.50",
                                             "61.19", "61.19"}));
    // Units are ten-thousandths, so the held value itself is rounded to two decimals, not just its
    // text.
    EXPECT_EQ(dodaci.amount(1, 8), Money::fromUnits(611900));
    // Net 0: no proportion, and never an infinity.
    EXPECT_EQ(shown(dodaci, 2).at(7), "50.00");
    EXPECT_EQ(dodaci.rows()[2].cells[8], "");
    EXPECT_FALSE(dodaci.rows()[2].cells[8].isAmount());
    EXPECT_EQ(dodaci.rows()[2].cells[9], "");
    // Gross equals net here, so only the rounding of .565 to .57 changes the sum.
    EXPECT_EQ(dodaci.amount(3, 8), readMoney("12345678901234.57"));
    EXPECT_EQ(dodaci.amount(3, 9), readMoney("12345678901234.57"));

    // A second fill replaces the rows.
    spisak.clear();
    PuniExcelListe(db(), spisak, novi, dodaci);
    EXPECT_EQ(novi.rowCount(), 0);
    EXPECT_EQ(dodaci.rowCount(), 0);
}

}  // namespace
