/*
 * Writes compensations straight into bolovanja_obracuni and checks which rows showCompensations
 * loads, by kind, month and work unit, and what totals it forms from them. The tests reuse one
 * list object for several showings, so each showing has to replace the rows and totals of the one
 * before. A month with rates but no rows still counts as shown; one without rates does not.
 */
#include "compensation/compensationlist.h"
#include "compensationfixture.h"
#include <gtest/gtest.h>

namespace {

class CompensationListTest : public CompensationTest {
protected:
    void booked(bool porodiljsko, int id, double neto, double solidarni = 0, double oslobodjenje = 0,
                int mesec = 3, const QVariant& racun = QStringLiteral("160-9"))
    {
        // The gross is 1.4 times the net. The tax of 100 and the PIO of 14 are the same in each
        // row, so a total of them reveals how many rows were added: two rows give a tax of 200.
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, "
                                    "NETO, BRUTO, solidarni_porez, porez_na_zaradu, Doprinosi_PIO, Oslobodjenje, "
                                    "tekuci_Racun) VALUES (?, ?, ?, 2024, 168, ?, ?, ?, 100, 14, ?, ?)"),
                     {porodiljsko ? 1 : 0, id, mesec, neto, neto * 1.4, solidarni, oslobodjenje, racun});
    }
    void unit(int id, int rj) { db().execute(QStringLiteral("UPDATE radnici SET id_rj = ? WHERE ID_RADNIK = ?"), {rj, id}); }
};

TEST_F(CompensationListTest, RowsOfTheKindSortedWithTotals)
{
    employee(1, "Zoric", "Ana");
    employee(2, "Antic", "Bora");
    employee(3, "Maric", "Cane");
    booked(false, 1, 70000, 1000, 3000.25);
    // Only two of the five rows may show. The others are of the maternity kind, of April, or of an
    // employee who no longer exists. The last is reported through the callback and left out of the
    // totals too.
    booked(false, 2, 50000, 0, 0.25, 3, QVariant());
    booked(true, 3, 40000);
    booked(false, 3, 1, 0, 0, 4);
    booked(false, 9, 1);  // the employee is gone
    auto list = makeCompensationList(0);
    QStringList missing;
    const bool shown = showCompensations(db(), {"0 - Bolovanje", "3 - Mart", "2024", "0 - Kona~na", ""}, *list,
                                         [&](const QString& id) { missing << id; });
    ASSERT_TRUE(shown);
    EXPECT_EQ(missing, QStringList({"9"}));
    const RunListModel& rows = *list->listSpisak;
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columnCount(), 49);
    EXPECT_EQ(rows.column(7).header, "Bruto.osn");
    EXPECT_EQ(rows.cell(0, 1), "Antic Bora");
    // Antic's account is null and leaves just the trailing space that follows the number in the
    // other row.
    EXPECT_EQ(rows.cell(0, 39), " ");
    EXPECT_EQ(rows.cell(1, 39), "160-9 ");
    EXPECT_EQ(rows.cell(1, 5), "");
    EXPECT_EQ(rows.cell(1, 46), "1");
    EXPECT_EQ(rows.cell(1, 48), "1000");
    EXPECT_EQ(rows.cell(1, 3), "98000");
    EXPECT_EQ(rows.cell(1, 27), "98000");
    EXPECT_EQ(rows.cell(1, 43), "168");
    const RunListTotals& t = list->totals;
    EXPECT_EQ(t.txtNeto, Money(120000));
    EXPECT_EQ(t.txtSolidarni, Money(1000));
    EXPECT_EQ(t.txtObustave, Money());
    // 120000 less the 1000 of solidarity tax.
    EXPECT_EQ(t.txtZaIsplatu, Money(119000));
    EXPECT_EQ(t.txtZbirOSlobodjen, Money(3000));  // 3000.5, halves to even
    EXPECT_EQ(t.txtPZ, Money(200));
    EXPECT_EQ(t.txtROF, Money());
    EXPECT_EQ(list->rates.lblPZ, "10");
    EXPECT_EQ(list->lblGodina, "2024");
    EXPECT_EQ(list->lblMesec, "3 - Mart");

    // The maternity kind, and a relief total of 3001.5.
    booked(true, 2, 10000, 0, 3001.5);
    ASSERT_TRUE(showCompensations(db(), {"1 - Porodiljsko", "3 - Mart", "2024", "", ""}, *list, {}));
    EXPECT_EQ(list->listSpisak->rowCount(), 2);
    // Half goes up here and down in the sick leave list, each time to the even number. A rule that
    // rounds halves one way would fail one of the two.
    EXPECT_EQ(list->totals.txtZbirOSlobodjen, Money(3002));
    EXPECT_EQ(makeCompensationList(1)->listSpisak->column(7).header, "Osn.zarada");
}

TEST_F(CompensationListTest, WorkUnitFilterAndMonthWithoutRates)
{
    employee(1, "Zoric");
    employee(2, "Antic");
    unit(1, 5);
    booked(false, 1, 100);
    booked(false, 2, 200);
    auto list = makeCompensationList(0);
    // The choices are read by their leading number, so "5 - Uprava" and a bare "77" both work as
    // units. A unit without rows gives an empty list with zero totals, not a failure.
    ASSERT_TRUE(showCompensations(db(), {"0", "3", "2024", "", "5 - Uprava"}, *list, {}));
    ASSERT_EQ(list->listSpisak->rowCount(), 1);
    EXPECT_EQ(list->listSpisak->cell(0, 42), "5");
    ASSERT_TRUE(showCompensations(db(), {"0", "3", "2024", "", "77"}, *list, {}));
    EXPECT_EQ(list->listSpisak->rowCount(), 0);
    EXPECT_EQ(list->totals.txtNeto, Money());
    EXPECT_FALSE(showCompensations(db(), {"0", "5", "2024", "", ""}, *list, {}));
}

}  // namespace
