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
    spisak.setRows({
        row({{0, QString::number(a)}, {27, "1200"}, {32, "800"}, {33, "100"}, {34, "50"}, {35, "30"}, {36, "20"},
             {69, "60"}, {70, "40"}, {68, "1.5"}, {46, "2.25"}, {43, "176"}, {60, "1"}, {61, "2"}, {62, "3"},
             {63, "4"}, {64, "5"}, {65, "6"}, {66, "7"}, {67, "8"}}),
        row({{0, "999"}, {69, "100"}, {32, "1"}}),                                    // not in the register
        row({{0, QString::number(b)}, {69, "-10"}, {70, "5"}, {71, "5"}, {32, "1"}}),  // adds up to 0
        row({{0, QString::number(c)}, {69, "-10"}, {70, "30.5"}, {27, "300"}, {32, "100.5"}}),
        row({{0, QString::number(d)}, {69, "50"}, {27, "100"}, {32, ""}}),  // additions without a net
    });
    PuniExcelListe(db(), spisak, novi, dodaci);

    ASSERT_EQ(novi.rowCount(), 4);
    EXPECT_EQ(novi.rows()[0].cells,
              (std::vector<QString>{"jmbg0101990715001", "Ana", "Abi", "1.5", "2.25", "176", "3", "1", "7", "4", "2",
                                    "8", "5", "6", "800.00", "1200.00", "1400.00"}));
    EXPECT_EQ(novi.rows()[1].cells[0], "jmbg");
    EXPECT_EQ(novi.rows()[1].cells[3], "");
    EXPECT_EQ(novi.rows()[1].cells[16], "0.00");

    ASSERT_EQ(dodaci.rowCount(), 3);
    EXPECT_EQ(dodaci.rows()[0].cells, (std::vector<QString>{"jmbg0101990715001", "Ana", "Abi", "60", "40", "0", "0",
                                                              "100", "150.00", "175.00"}));
    EXPECT_EQ(dodaci.rows()[1].cells, (std::vector<QString>{"jmbg", "Ceca", "Cec", "-10", "30.5", "0", "0", "20.5",
                                                              "61.19", "61.19"}));
    // Net 0: no proportion, and never an infinity.
    EXPECT_EQ(dodaci.rows()[2].cells[7], "50");
    EXPECT_EQ(dodaci.rows()[2].cells[8], "");
    EXPECT_EQ(dodaci.rows()[2].cells[9], "");

    // A second fill replaces the rows.
    spisak.clear();
    PuniExcelListe(db(), spisak, novi, dodaci);
    EXPECT_EQ(novi.rowCount(), 0);
    EXPECT_EQ(dodaci.rowCount(), 0);
}

}  // namespace
