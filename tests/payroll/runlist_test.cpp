/*
 * Checks how the month's payroll list is loaded from the database, totalled and repaired. Most
 * tests post final and advance calculations, load the list as the final (0), first part (1) or
 * second part (2), and compare cells by column number. The second part is a join of both
 * calculations, so its expected figures are mostly differences. The totals tests build a list
 * directly from cell texts, while the repair test loads a second-part list and feeds it back,
 * because the correction works from the loaded rows. Tests reload after changing the database,
 * since a loaded list is a snapshot.
 */
#include "payroll/runlistload.h"
#include "payroll/payrollcontext.h"
#include "runlistfixture.h"
#include <QtGui/QColor>

namespace {

class RunListRowsTest : public RunListTest {
protected:
    // Everything one load fills in. The two models have different columns: the main list takes the
    // calculations, the other one the owner's.
    struct Loaded {
        RunListModel spisak{spisakColumns(0)};
        RunListModel pre{preColumns()};
        bool owner = false;
        int isplata = 0;
    };

    std::unique_ptr<Loaded> load(int isplata, qint32 idRJ = 0, const QString& bezRJ = {}, int mesec = 3,
                                 int godina = 2024)
    {
        auto l = std::make_unique<Loaded>();
        // The part is stored first and passed from the struct because the loader may change it: 3
        // comes back as 0.
        l->isplata = isplata;
        UcitajSpisak(db(), readRunListSettings(), mesec, godina, l->isplata, idRJ, bezRJ, l->spisak, l->pre,
                     l->owner);
        return l;
    }

    // The row of an employee by column 0.
    static int rowOf(const RunListModel& m, qint64 id)
    {
        // Ids are compared as text, as the cells hold them. With several rows for one employee the
        // first is returned, and -1 means the employee is not listed.
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.cell(r, 0) == QString::number(id))
                return r;
        return -1;
    }
};

TEST_F(RunListRowsTest, FinalAndFirstPartCellForms)
{
    const qint64 e = addEmployee("Petrovi}", "Ana", 2, false, {{"sss", "VSS"}, {"radno_mesto", "Kuvar"}});
    // The same fields go into the final and the advance, so any difference between the two lists
    // comes from the form of the list and not from the data.
    const QVariantMap hours = {{"broj_sati", 176}, {"produzeni_rad_s", 8}, {"nocni_rad_s", 4},
                               {"BRUTO", 1234.50}, {"NETO", 900}, {"ocena_radnog_ucinka", 100},
                               {"osnovna_bruto", 40000}, {"nocni_rad_i", 10000}, {"ukradni_staz", 12},
                               {"god_staza", 5}, {"tekuci_Racun", "160-1"}, {"KOEFICIJENT", 1.5},
                               {"funkcijski_dodatak", 0.2}, {"doprinosi_ro_f", 12.5}};
    const qint64 k = postFinal(e, 3, 2024, hours);
    postAdvance(e, 3, 2024, hours);

    const auto finalList = load(0);
    ASSERT_EQ(finalList->spisak.rowCount(), 1);
    const RunListModel& f = finalList->spisak;
    EXPECT_EQ(f.cell(0, 0), QString::number(e));
    EXPECT_EQ(f.cell(0, 1), "Petrovi} Ana");
    EXPECT_EQ(f.cell(0, 2), "Kuvar");
    EXPECT_EQ(f.cell(0, 3), "1234.5");   // as stored
    EXPECT_EQ(f.cell(0, 7), "40000");
    EXPECT_EQ(f.cell(0, 9), "");         // an empty field, an empty cell
    // The final list takes overtime and night hours out of the regular hours: 176 - 8 - 4 = 164.
    EXPECT_EQ(f.cell(0, 6), "164");
    EXPECT_EQ(f.cell(0, 43), "176");
    EXPECT_EQ(f.cell(0, 36), "12.5");
    // The final list ends this text and the one in column 45 with a space, even when nothing
    // follows; the first part leaves "VSS" bare.
    EXPECT_EQ(f.cell(0, 39), "160-1 ");
    EXPECT_EQ(f.cell(0, 42), "2");
    EXPECT_EQ(f.cell(0, 45), "VSS ");
    // The coefficient and the function supplement are added: 1.5 + 0.2.
    EXPECT_EQ(f.cell(0, 46), "1.7");
    // The rated net is 0.392 of the rated pay. At a rating of 100 that is (40,000 + 10,000) x
    // 0.392 = 19,600, so night pay belongs to its base.
    EXPECT_EQ(f.cell(0, 49), "19600");
    // Amounts show in the one form of an amount; hours, ids and coefficients as they are.
    auto shown = [&f](int column) { return f.data(f.index(0, column)).toString(); };
    EXPECT_EQ(shown(3), "1,234.50");
    EXPECT_EQ(shown(7), "40,000.00");
    EXPECT_EQ(shown(49), "19,600.00");
    EXPECT_EQ(shown(73), "0.00");
    EXPECT_EQ(shown(9), "");
    EXPECT_EQ(shown(6), "164");
    EXPECT_EQ(shown(0), QString::number(e));
    EXPECT_EQ(shown(46), "1.7");
    // Of the two service figures, 12 and 5, the larger is shown.
    EXPECT_EQ(f.cell(0, 52), "12");
    EXPECT_EQ(f.cell(0, 50), "");        // paid in two parts: the final list leaves it empty
    EXPECT_EQ(f.cell(0, 57), "0");       // as a number
    EXPECT_EQ(f.cell(0, 73), "0");       // no linked advances
    // The last column checked carries the calculation's own number, which differs from the
    // employee id in column 0.
    EXPECT_EQ(f.cell(0, 74), QString::number(k));
    EXPECT_EQ(f.cell(0, 5), "");
    EXPECT_EQ(f.cell(0, 72), "");

    const auto first = load(1);
    ASSERT_EQ(first->spisak.rowCount(), 1);
    // The first part keeps the stored 176 hours and adds overtime only in the total: 176 + 8 =
    // 184. The final list subtracts instead, so the two forms must not be merged.
    EXPECT_EQ(first->spisak.cell(0, 6), "176");
    EXPECT_EQ(first->spisak.cell(0, 43), "184");
    EXPECT_EQ(first->spisak.cell(0, 45), "VSS");
    EXPECT_EQ(first->spisak.cell(0, 50), "0");
    // Linked advances belong to the final list alone; there a missing link reads "0", here the
    // cell is blank.
    EXPECT_EQ(first->spisak.cell(0, 73), "");
}

TEST_F(RunListRowsTest, ServiceYearsRatedNetAndBaseRules)
{
    // Each case sets just the fields its rule reads. A rating of 5 on 100,000 gives 5,000 x 0.392
    // = 1960, and a contribution base of 0 falls back to the gross, while a stored base is used
    // even when it exceeds the gross.
    struct Case {
        QVariantMap fields;
        int column;
        QString expected;
    } cases[] = {
        {{{"ukradni_staz", 12}, {"god_staza", 5}}, 52, "12"},
        {{{"ukradni_staz", 0}, {"god_staza", 5}}, 52, "5"},
        {{{"ukradni_staz", 7}, {"god_staza", 7}}, 52, "7"},
        {{{"ocena_radnog_ucinka", 5}, {"osnovna_bruto", 100000}}, 49, "1960"},
        {{{"osnovica_doprinosa", 0}, {"BRUTO", 55000.25}}, 51, "55000.25"},
        {{{"osnovica_doprinosa", 60000}, {"BRUTO", 55000}}, 51, "60000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Calculations of the previous case would still be listed for the month; the employees may
        // stay, since the row is looked up by id.
        db().execute("DELETE FROM obracuni");
        const qint64 e = addEmployee("A", "B");
        postFinal(e, 3, 2024, c.fields);
        const auto l = load(0);
        EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, e), c.column), c.expected);
    }
}

TEST_F(RunListRowsTest, DeductionsOfBothPartsAndLinkedAdvancesInTheFinalList)
{
    const qint64 a = addEmployee("A", "A");
    const qint64 b = addEmployee("B", "B");
    const qint64 ka = postFinal(a, 3, 2024, {{"NETO", 50000}});
    const qint64 aa = postAdvance(a, 3, 2024, {{"NETO", 20000}});
    const qint64 kb = postFinal(b, 3, 2024, {{"NETO", 40000}});
    addDeduction(ka, false, 1000);
    addDeduction(ka, false, 250.5);
    // The flag says which table the number belongs to, final or advance, as both tables number
    // their own rows.
    addDeduction(aa, true, 300);
    addDeduction(kb, true, 777);    // an advance line under a final calculation's number
    linkAdvance(ka, a, 3000);
    linkAdvance(ka, a, 1500.25);
    // The April row must neither appear in the March list nor add to it.
    postFinal(a, 4, 2024, {});  // another month

    auto l = load(0);
    // The final list joins the deductions of both parts: 1000 + 250.5 + 300 = 1550.5. B has no
    // advance, so the 777 flagged as an advance line is not taken.
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 47), "1550.5");
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, b), 47), "0");
    // The two links add up: 3000 + 1500.25.
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 73), "4500.25");
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, b), 73), "0");

    // Each part shows only its own deductions, 300 and 1250.5, which together make the final
    // list's 1550.5.
    l = load(1);
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 47), "300");
    l = load(2);
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 47), "1250.5");

    setSettings(1, false);  // net-based, paid once
    // In this setting linked advances are ignored although the links still exist, and column 50 is
    // filled with "0" where the two-part setting left it blank.
    l = load(0);
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 73), "0");
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 50), "0");
}

TEST_F(RunListRowsTest, OwnerGoesToItsOwnListInTheFinalAndIsBlueInTheParts)
{
    const qint64 o = addEmployee("Vlasnik", "Vera", 3, true);
    const qint64 e = addEmployee("Radnik", "Rade", 3);
    postFinal(o, 3, 2024, {{"BRUTO", 50000}, {"NETO", 35000}, {"porez_na_zaradu", 1500}, {"Oslobodjenje", 2500.5}});
    postAdvance(o, 3, 2024, {{"BRUTO", 20000}});
    postFinal(e, 3, 2024, {{"BRUTO", 1}});

    auto l = load(0);
    EXPECT_TRUE(l->owner);
    // The employee is the one row left in the main list; the owner is moved out, not copied, so
    // totals over the main list do not include the owner.
    ASSERT_EQ(l->spisak.rowCount(), 1);
    ASSERT_EQ(l->pre.rowCount(), 1);
    // The exemption comes before the tax, and fields that were never posted stay empty. The name
    // appears joined and again in its two pieces, with the unit last.
    EXPECT_EQ(l->pre.rows()[0].cells,
              (std::vector<QString>{QString::number(o), "Vlasnik Vera", "PREDUZETNIK", "50000", "2500.5", "1500",
                                    "", "", "", "35000", "Vlasnik", "Vera", "3"}));

    // In both parts the owner stays among the employees and is marked by colour instead. The
    // colour covers column 2 but stops before column 3, and other rows have an invalid colour,
    // meaning none.
    for (int part : {1, 2}) {
        SCOPED_TRACE(part);
        l = load(part);
        EXPECT_TRUE(l->owner);
        EXPECT_EQ(l->pre.rowCount(), 0);
        const int r = rowOf(l->spisak, o);
        ASSERT_GE(r, 0);
        EXPECT_EQ(l->spisak.cellColor(r, 2), QColor(0, 0, 255));
        EXPECT_FALSE(l->spisak.cellColor(r, 3).isValid());
        EXPECT_FALSE(l->spisak.cellColor(rowOf(l->spisak, e), 0).isValid());
    }
    // The flag stays set when the unit filter removes the owner.
    l = load(0, 4);
    EXPECT_TRUE(l->owner);
    EXPECT_EQ(l->pre.rowCount(), 0);
}

TEST_F(RunListRowsTest, SecondPartIsFinalLessAdvance)
{
    const qint64 e = addEmployee("A", "A", 0);
    // Final and advance differ in nearly every field, so a column that took the wrong side or
    // skipped the subtraction would show it.
    const qint64 k = postFinal(e, 3, 2024,
                               {{"BRUTO", 100000}, {"NETO", 70000}, {"broj_sati", 176}, {"produzeni_rad_s", 10},
                                {"osnovica_doprinosa", 90000}, {"Oslobodjenje", 1000}, {"ocena_radnog_ucinka", 5},
                                {"osnovna_bruto", 100000}, {"solidarni_porez", 10}, {"stimulacije_uredba", 300},
                                {"god_staza", 25}, {"ukradni_staz", 20}});
    postAdvance(e, 3, 2024,
                {{"BRUTO", 40000}, {"NETO", 30000}, {"broj_sati", 88}, {"produzeni_rad_s", 4},
                 {"osnovica_doprinosa", 0}, {"Oslobodjenje", 400}, {"ocena_radnog_ucinka", 5},
                 {"osnovna_bruto", 50000}, {"stimulacije_uredba", 100}});
    addDeduction(k, false, 500);

    const auto l = load(2);
    ASSERT_EQ(l->spisak.rowCount(), 1);
    const RunListModel& s = l->spisak;
    // Amounts are differences: gross 100,000 - 40,000 and net 70,000 - 30,000.
    EXPECT_EQ(s.cell(0, 3), "60000");
    EXPECT_EQ(s.cell(0, 27), "60000");
    EXPECT_EQ(s.cell(0, 32), "40000");
    // Regular hours and the overtime in column 8 are the final's own, while column 62 has the
    // overtime difference, 10 - 4 = 6.
    EXPECT_EQ(s.cell(0, 6), "176");
    EXPECT_EQ(s.cell(0, 8), "10");
    EXPECT_EQ(s.cell(0, 62), "6");
    // The advance's base is 0, so its gross stands in: 90,000 - 40,000 = 50,000.
    EXPECT_EQ(s.cell(0, 51), "50000");
    EXPECT_EQ(s.cell(0, 41), "600");
    EXPECT_EQ(s.cell(0, 42), "-1");
    // Each side is rated separately and then subtracted: 1,960 for 100,000 less 980 for 50,000.
    EXPECT_EQ(s.cell(0, 49), "980");
    EXPECT_EQ(s.cell(0, 50), "");
    EXPECT_EQ(s.cell(0, 52), "25");
    EXPECT_EQ(s.cell(0, 58), "200");
    EXPECT_EQ(s.cell(0, 47), "500");
    EXPECT_EQ(s.cell(0, 73), "");

    // Without an advance the row carries the final calculation whole.
    db().execute("DELETE FROM akontacija_obracuni");
    const auto whole = load(2);
    EXPECT_EQ(whole->spisak.cell(0, 3), "100000");
    EXPECT_EQ(whole->spisak.cell(0, 49), "1960");
    EXPECT_EQ(whole->spisak.cell(0, 51), "90000");
    EXPECT_EQ(whole->spisak.cell(0, 42), "0");
    EXPECT_EQ(whole->spisak.cell(0, 50), "10");
    // Total hours are 176 + 10 of overtime.
    EXPECT_EQ(whole->spisak.cell(0, 43), "186");
}

TEST_F(RunListRowsTest, SecondPartBaseCasesAndAdvanceOnly)
{
    const qint64 a = addEmployee("A", "A");
    const qint64 b = addEmployee("B", "B");
    const qint64 c = addEmployee("C", "C");
    // A final base of 0 switches both sides to gross, so A gets 100,000 - 40,000 = 60,000 and the
    // advance's base of 45,000 is not used. B has both bases and gets 110,000 - 45,000 = 65,000.
    postFinal(a, 3, 2024, {{"BRUTO", 100000}, {"osnovica_doprinosa", 0}});
    postAdvance(a, 3, 2024, {{"BRUTO", 40000}, {"osnovica_doprinosa", 45000}});
    postFinal(b, 3, 2024, {{"BRUTO", 100000}, {"osnovica_doprinosa", 110000}});
    postAdvance(b, 3, 2024, {{"BRUTO", 40000}, {"osnovica_doprinosa", 45000}});
    postAdvance(c, 3, 2024, {{"BRUTO", 1}});  // an advance only: not listed

    const auto l = load(2);
    ASSERT_EQ(l->spisak.rowCount(), 2);
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 51), "60000");
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, b), 51), "65000");
    EXPECT_EQ(rowOf(l->spisak, c), -1);
}

TEST_F(RunListRowsTest, RowsKeepTheOrderTheyWereWrittenAndTheFirstAdvanceWins)
{
    // Written for the later employee first, so the month's index reads them the other way.
    const qint64 a = addEmployee("A", "A");
    const qint64 b = addEmployee("B", "B");
    postFinal(b, 3, 2024, {{"BRUTO", 200}});
    postFinal(a, 3, 2024, {{"BRUTO", 100}});
    postAdvance(b, 3, 2024, {{"BRUTO", 20}});
    // A second advance for the same employee: the first part lists both, while the second part
    // must neither double the row nor subtract the two together.
    postAdvance(b, 3, 2024, {{"BRUTO", 50}});
    postAdvance(a, 3, 2024, {{"BRUTO", 10}});

    for (int isplata : {0, 1, 2}) {
        const auto l = load(isplata);
        QStringList ids;
        for (int r = 0; r < l->spisak.rowCount(); ++r)
            ids << l->spisak.cell(r, 0);
        const QString first = QString::number(b), second = QString::number(a);
        // The first part has one row per advance, so B comes twice; the other lists have one row
        // per final calculation.
        const QStringList expected = isplata == 1 ? QStringList{first, first, second} : QStringList{first, second};
        EXPECT_EQ(ids, expected) << isplata;
        if (isplata == 2) {
            // B's first advance is the one used: 200 - 20 = 180, where the second would give 150.
            // A gets 100 - 10 = 90.
            EXPECT_EQ(l->spisak.cell(0, 3), "180");
            EXPECT_EQ(l->spisak.cell(1, 3), "90");
        }
    }
}

TEST_F(RunListRowsTest, MissingEmployeeIsReportedOncePerRowAndTheRestLoads)
{
    const qint64 e = addEmployee("A", "A");
    postFinal(e, 3, 2024, {});
    // Neither number has an employee, so each row gives one message and is skipped.
    postFinal(4711, 3, 2024, {});
    postFinal(4712, 3, 2024, {});

    auto l = load(3);
    // A part outside the known ones is treated as the final and the caller's variable is set to 0.
    EXPECT_EQ(l->isplata, 0);
    EXPECT_EQ(l->spisak.rowCount(), 1);
    EXPECT_EQ(ui.texts(), (QStringList{"Greska kod pronalazenja ranika sa ID: 4711 u bazi!",
                                       "Greska kod pronalazenja ranika sa ID: 4712 u bazi!"}));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");
}

TEST_F(RunListRowsTest, WorkUnitFilterUsesTheEmployeesPresentUnit)
{
    const qint64 a = addEmployee("A", "A", 3);
    const qint64 b = addEmployee("B", "B", 5);
    const qint64 o = addEmployee("O", "O", 5, true);
    for (qint64 id : {a, b, o})
        postFinal(id, 3, 2024, {});

    // The unit comes either as a number or, when that is 0, as text. The text "3" selects unit 3
    // just as the number does; it does not exclude it, or the owner of unit 5 would be listed.
    // "0", an empty text and one that is no number mean no filter.
    struct Case {
        qint32 unit;
        QString bez;
        int rows;
        int pre;
    } cases[] = {{3, "", 1, 0}, {0, "3", 1, 0}, {5, "", 1, 1}, {0, "", 2, 1}, {0, "0", 2, 1}, {0, "abc", 2, 1},
                 {7, "", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        SCOPED_TRACE(c.bez.toStdString());
        const auto l = load(0, c.unit, c.bez);
        EXPECT_EQ(l->spisak.rowCount(), c.rows);
        // The filter applies to the owner's list too: unit 5 keeps its owner, units 3 and 7 give
        // none.
        EXPECT_EQ(l->pre.rowCount(), c.pre);
    }
}

TEST(RunListModelTest, SortByNameFollowsTheSerbianAlphabet)
{
    RunListModel m(preColumns());
    std::vector<RunListModel::Row> rows;
    for (const char* name : {"@ivkovi} A", "{ari} A", "Zec Z", "abel A", "[ota S", "Bara B", "^a~ak C",
                             "Cvetkovi} C", "Sava S", "Tomi} T", "\\uri} D", "Du{an D", "Ana B"})
        rows.push_back({{"1", QString::fromLatin1(name)}, false});
    m.setRows(std::move(rows));
    m.sortByText(1);
    QStringList order;
    for (int r = 0; r < m.rowCount(); ++r)
        order << m.cell(r, 1);
    EXPECT_EQ(order, (QStringList{"abel A", "Ana B", "Bara B", "Cvetkovi} C", "^a~ak C", "Du{an D", "\\uri} D",
                                  "Sava S", "{ari} A", "[ota S", "Tomi} T", "Zec Z", "@ivkovi} A"}));
}

// ---- totals ---------------------------------------------------------------

std::unique_ptr<RunListModel> listOf(const std::vector<std::map<int, QString>>& rows)
{
    auto m = std::make_unique<RunListModel>(spisakColumns(0));
    std::vector<RunListModel::Row> r;
    for (const auto& cells : rows) {
        RunListModel::Row row;
        // Rows are sized to the full column count first, so any column can be set by index and
        // those not given stay empty.
        row.cells.resize(kSpisakColumns);
        for (const auto& [c, text] : cells)
            row.cells[std::size_t(c)] = text;
        r.push_back(std::move(row));
    }
    m->setRows(std::move(r));
    return m;
}

TEST(RunListTotalsTest, BothLayouts)
{
    // The second row covers the gaps: an empty advance cell, no contribution base at all, and an
    // account of just a space.
    const auto m = listOf({{{4, "50000.5"}, {47, "1000"}, {73, "10000"}, {41, "1234.5"}, {28, "100"},
                                    {39, "160-1 "}, {51, "70000"}},
                                   {{4, "40000"}, {47, "0"}, {73, ""}, {41, "1000"}, {28, "50"}, {39, " "}}});
    RunListTotals bruto;
    SaberiZarade(*m, bruto);
    EXPECT_EQ(bruto.txtNeto, readMoney("90000.5"));
    EXPECT_EQ(bruto.txtObustave, Money(1000));
    // In the gross-based layout this box is the sum of column 73, and it is deducted too: 90,000.5
    // - 1,000 - 10,000 = 79,000.5.
    EXPECT_EQ(bruto.txtSolidarni, Money(10000));
    EXPECT_EQ(bruto.txtZaIsplatu, readMoney("79000.5"));
    // Here the exemption of each row is brought to a whole number before adding, so 1,234.5 counts
    // as 1,234; the net-based layout below keeps the half.
    EXPECT_EQ(bruto.txtZbirOSlobodjen, Money(2234));
    EXPECT_EQ(bruto.txtPZ, Money(150));
    // The gross-based sum leaves the base unset, which is different from a sum of zero.
    EXPECT_FALSE(bruto.txtOsnov);

    RunListTotals neto;
    SaberiPlate(*m, neto);
    EXPECT_EQ(neto.txtNeto, readMoney("90000.50"));
    EXPECT_EQ(neto.txtObustave, Money(1000));
    // The net-based layout does not read column 73 for this box, so the 10,000 is not deducted and
    // 89,000.5 remains.
    EXPECT_EQ(neto.txtSolidarni, Money());
    EXPECT_EQ(neto.txtZaIsplatu, readMoney("89000.50"));
    EXPECT_EQ(neto.txtZbirOSlobodjen, readMoney("2234.50"));
    // The tax of a row without an account counts too.
    EXPECT_EQ(neto.txtPZ, Money(150));
    EXPECT_EQ(neto.txtOsnov, Money(70000));

    // An empty list must give zero amounts and not unset ones. The same totals object is used for
    // both layouts.
    RunListTotals empty;
    SaberiZarade(*listOf({}), empty);
    EXPECT_EQ(empty.txtBruto, Money());
    SaberiPlate(*listOf({}), empty);
    EXPECT_EQ(empty.txtZaIsplatu, Money());
}

// The gross-based layout keeps the four decimals of its sums; the net-based
// one holds whole para, halves away from zero, and its amount to pay comes
// from the sums before that rounding.
TEST(RunListTotalsTest, DecimalsOfEachLayout)
{
    // The values sit below one para so that the moment of rounding shows in the result.
    const auto m = listOf({{{4, "100.0050"}, {47, "0.0025"}, {50, "0.0025"}, {28, "-0.005"}}});
    RunListTotals bruto;
    SaberiZarade(*m, bruto);
    EXPECT_EQ(bruto.txtNeto, readMoney("100.005"));
    EXPECT_EQ(bruto.txtPZ, readMoney("-0.005"));
    // 100.0050 - 0.0025 = 100.0025; column 50 plays no part in this layout.
    EXPECT_EQ(bruto.txtZaIsplatu, readMoney("100.0025"));
    RunListTotals neto;
    SaberiPlate(*m, neto);
    EXPECT_EQ(neto.txtNeto, readMoney("100.01"));
    EXPECT_EQ(neto.txtPZ, readMoney("-0.01"));
    EXPECT_EQ(neto.txtObustave, Money());
    // The unrounded sums give 100.0050 - 0.0025 - 0.0025 = 100. Taken from the rounded boxes,
    // 100.01 - 0 - 0, it would be a para too much.
    EXPECT_EQ(neto.txtZaIsplatu, Money(100));
}

TEST_F(RunListRowsTest, SaberiObustaveCountsOnlyItsPart)
{
    addDeduction(7, false, 100.25);
    addDeduction(7, false, 50);
    addDeduction(7, true, 999);
    // Money counts in ten-thousandths, so 1502500 units are 150.25, the sum of 100.25 and 50. A
    // number without lines gives zero.
    EXPECT_EQ(SaberiObustave(db(), 7, false), Money::fromUnits(1502500));
    EXPECT_EQ(SaberiObustave(db(), 7, true), Money(999));
    EXPECT_EQ(SaberiObustave(db(), 8, false), Money());

    // Lines kept beyond a double's digits, and a sum a double cannot hold.
    for (const char* iznos : {"800000000000000.05", "0.03", "0.01"})
        insert(QStringLiteral("obracun_obustava"), {{"id_obracun", 9}, {"akontacija", 0},
                                                    {"Iznos", QVariant::fromValue(readMoney(iznos))}});
    EXPECT_EQ(SaberiObustave(db(), 9, false), readMoney("800000000000000.09"));
}

// ---- rates ----------------------------------------------------------------

TEST_F(RunListRowsTest, MonthRatesTextAndNumberForms)
{
    // The month mixes filled, zero and missing fields, since text rates, number rates and
    // visibility treat a missing value differently.
    addParameters(3, 2024, {{"Doprinosi_PIO", 14}, {"porez_zarade", 10.5}, {"doprinosi_ro2", 0},
                            {"doprinosi_ro3", 2}, {"Naziv_doprinosi_ro", "Komora"},
                            {"Naziv_doprinosi_ro3", "Fond"}, {"cena_Rada", 250.75}});
    addParameters(4, 2024, {});
    MonthRates r;
    ASSERT_TRUE(UcitajParametre(db(), 3, 2024, r));
    EXPECT_EQ(r.lblPIO, "14");
    EXPECT_EQ(r.lblPZ, "10.5");
    EXPECT_EQ(r.lblCenaRada, Money::fromUnits(2507500));
    // Neither Sunday rate was posted: one is kept as text and stays empty, the other is read as a
    // number and becomes 0.
    EXPECT_EQ(r.lblNedelja, "");
    EXPECT_EQ(r.lblNedeljaStvarno, "0");
    EXPECT_EQ(r.lblRo3, "2");
    // An additional contribution is visible when its rate is not zero: ro2 was posted as 0, ro3 as
    // 2.
    EXPECT_FALSE(r.ro2Visible);
    EXPECT_TRUE(r.ro3Visible);
    EXPECT_EQ(r.lblDodatni3, "Fond");
    EXPECT_EQ(r.lblDodatni1, "Komora");

    // The same object is filled again on purpose, to show what carries over from the month before.
    ASSERT_TRUE(UcitajParametre(db(), 4, 2024, r));
    EXPECT_EQ(r.lblDodatni1, "Komora");  // an empty name keeps the last one
    EXPECT_FALSE(r.ro3Visible);

    const MonthRates before = r;
    // A month without parameters returns false and leaves the earlier rates as they were, so the
    // caller must look at the result to know whose rates it holds.
    EXPECT_FALSE(UcitajParametre(db(), 5, 2024, r));
    EXPECT_EQ(r.lblPIO, before.lblPIO);
}

// ---- the repair -----------------------------------------------------------

TEST_F(RunListRowsTest, RepairBringsTheSecondPartTo11PercentInOneTransaction)
{
    const qint64 a = addEmployee("A", "A");
    const qint64 b = addEmployee("B", "B");
    // A's second part has a base of 160,000 - 60,000 = 100,000 and a contribution of 17,550 -
    // 6,600 = 10,950. Eleven percent would be 11,000, so 50 is missing.
    const qint64 ka = postFinal(a, 3, 2024, {{"osnovica_doprinosa", 160000}, {"Doprinosi_PIO_F", 17550},
                                             {"ukupno_doprinosa_F", 20000}, {"ukupno_obaveza", 180000}});
    postAdvance(a, 3, 2024, {{"osnovica_doprinosa", 60000}, {"Doprinosi_PIO_F", 6600}});
    const qint64 kb = postFinal(b, 3, 2024, {{"osnovica_doprinosa", 12345.65}, {"Doprinosi_PIO_F", 1000}});

    auto l = load(2);
    ASSERT_EQ(l->spisak.cell(rowOf(l->spisak, a), 33), "10950");
    // The result is the number of rows corrected.
    EXPECT_EQ(SrediDoprinosPIO(db(), l->spisak, 3, 2024), 2);
    auto field = [this](qint64 id, const char* f) {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; the id is
        // bound.
        return value(QStringLiteral("SELECT %1 FROM obracuni WHERE id_obracun = ?").arg(f), {id}).toDouble();
    };
    // The missing 50 goes onto the final calculation, and both totals that contain the
    // contribution rise by the same 50. The advance stays as it was paid.
    EXPECT_EQ(field(ka, "Doprinosi_PIO_F"), 17600);
    EXPECT_EQ(field(ka, "ukupno_doprinosa_F"), 20050);
    EXPECT_EQ(field(ka, "ukupno_obaveza"), 180050);
    // B has no advance, so the whole base counts: 12,345.65 x 0.11 = 1,358.0215, stored as
    // 1,358.02. The difference of 358.02 is added to a total that was never filled.
    EXPECT_DOUBLE_EQ(field(kb, "Doprinosi_PIO_F"), 1358.02);
    EXPECT_DOUBLE_EQ(field(kb, "ukupno_doprinosa_F"), 358.02);
    // Reloading confirms the repair from the list's side: 17,600 - 6,600 = 11,000.
    l = load(2);
    EXPECT_EQ(l->spisak.cell(rowOf(l->spisak, a), 33), "11000");

    // A failure on the second row leaves the first unchanged too.
    db().execute("UPDATE obracuni SET Doprinosi_PIO_F = 17550 WHERE id_obracun = " + QString::number(ka));
    db().execute("UPDATE obracuni SET Doprinosi_PIO_F = 1000 WHERE id_obracun = " + QString::number(kb));
    // The repair reads the list it is given, so the reset values have to be loaded again or it
    // would work from corrected rows.
    l = load(2);
    // The trigger refuses whichever calculation stands second in the list, so that the first
    // update has already been made when the error comes and must be rolled back.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON obracuni WHEN old.id_obracun = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(rowOf(l->spisak, a) == 0 ? kb : ka));
    EXPECT_THROW(SrediDoprinosPIO(db(), l->spisak, 3, 2024), DbError);
    EXPECT_EQ(field(ka, "Doprinosi_PIO_F"), 17550);
    EXPECT_EQ(field(kb, "Doprinosi_PIO_F"), 1000);
}

// The amounts are stored as amounts, to the para, however many digits they have.
TEST_F(RunListRowsTest, RepairStoresTheAmountsToThePara)
{
    const qint64 a = addEmployee("A", "A");
    // At this size neighbouring doubles are 0.125 apart, so a total that passed through a double
    // would lose its last para.
    const qint64 k = postFinal(a, 3, 2024, {{"osnovica_doprinosa", 100000}, {"Doprinosi_PIO_F", 10950},
                                            {"ukupno_doprinosa_F", QVariant::fromValue(readMoney("800000000000000.05"))},
                                            {"ukupno_obaveza", QVariant::fromValue(readMoney("900000000000000.07"))}});
    auto l = load(2);
    EXPECT_EQ(SrediDoprinosPIO(db(), l->spisak, 3, 2024), 1);
    Recordset rs = db().openRecordset(
        QStringLiteral("SELECT Doprinosi_PIO_F, ukupno_doprinosa_F, ukupno_obaveza FROM obracuni WHERE id_obracun = ?"),
        {k});
    // Eleven percent of 100,000 is 11,000, which is 50 more than stored. Both totals rise by
    // exactly 50 with their para intact, and they are read as money because a double would hide an
    // error.
    EXPECT_EQ(rs[0].money(), Money(11000));
    EXPECT_EQ(rs[1].money(), readMoney("800000000000050.05"));
    EXPECT_EQ(rs[2].money(), readMoney("900000000000050.07"));
}

}  // namespace
