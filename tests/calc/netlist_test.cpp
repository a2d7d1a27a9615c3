/*
 * Checks which employees NetEmployeeList shows for a month, which of them are red or black, and
 * how its counters follow. The tests write rows through the fixture's helpers, call load with a
 * month, a year and a flag, and compare the list as short texts of number and colour. The flag
 * picks the table that decides the colour: obracuni when true, akontacija_obracuni when false. An
 * employee with a row there for the month is black, one without it is red or hidden.
 */
#include "calc/netlist.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

class NetListTest : public PayrollDatabaseTest {
protected:
    void employee(int id, const char* prezime, bool nijeURo = false)
    {
        db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, nije_u_ro) VALUES (?, ?, 'I', ?)",
                     {id, QString::fromLatin1(prezime), nijeURo});
    }
    void leave(const char* table, int id, const char* od, const char* doDana, bool obrisano = false)
    {
        // A table name can't be bound to a placeholder, so arg puts it into the text, while the
        // values stay bound.
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, datum_otvaranja, datum_zatvaranja, obrisano) "
                                    "VALUES (?, ?, ?, ?)")
                         .arg(QString::fromLatin1(table)),
                     {id, QString::fromLatin1(od), QString::fromLatin1(doDana), obrisano});
    }
    void stored(const char* table, int id, int mesec, int godina)
    {
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA) VALUES (?, ?, ?)")
                         .arg(QString::fromLatin1(table)),
                     {id, mesec, godina});
    }
    // "id:r" for a red item, "id:b" for a black one.
    static QStringList shown(const NetEmployeeList& l)
    {
        QStringList out;
        for (const NetListItem& i : l.items())
            out << QStringLiteral("%1:%2").arg(i.idRadnik).arg(i.red ? 'r' : 'b');
        return out;
    }
};

TEST_F(NetListTest, LeaveCoveringTheMonthAndLeavingTheFirmHideOnlyEmployeesNotYetCalculated)
{
    employee(1, "Prvi");
    leave("bolovanja", 1, "2024-02-01", "2099-12-31");   // open from the 1st: hidden
    employee(2, "Drugi");
    leave("bolovanja", 2, "2024-02-02", "2099-12-31");   // from the 2nd: red
    employee(3, "Treci");
    leave("bolovanjaPOR", 3, "2024-01-10", "2024-02-28");  // February 2024 needs the 29th
    employee(4, "Cetvrti");
    leave("bolovanjaPOR", 4, "2024-01-10", "2024-02-29");  // maternity over the month: hidden
    employee(5, "Peti", true);                            // left, nothing stored: hidden
    employee(6, "Sesti", true);
    stored("obracuni", 6, 2, 2024);                       // left but calculated: black
    employee(7, "Sedmi");
    leave("bolovanja", 7, "2024-01-01", "2099-12-31", true);  // a deleted case counts for nothing
    employee(8, "Osmi");
    leave("bolovanja", 8, "2024-01-01", "2099-12-31");
    stored("obracuni", 8, 2, 2024);                       // on leave but calculated: black
    stored("akontacija_obracuni", 2, 2, 2024);            // the other part's row does not count

    NetEmployeeList l;
    l.load(db(), 2, 2024, true);
    // Leave hides 1 and 4 and the left flag hides 5, which leaves 2, 3 and 7 red and 6 and 8
    // black.
    EXPECT_EQ(shown(l), (QStringList{"2:r", "3:r", "6:b", "7:r", "8:b"}));
    EXPECT_EQ(l.items().at(0).ime, "Drugi I");
    EXPECT_EQ(l.notCalculated(), 3);
    EXPECT_EQ(l.calculated(), 2);

    // For the advance the rows of 6 and 8 in obracuni don't count, so both are hidden now, and the
    // advance row of 2 turns him black.
    l.load(db(), 2, 2024, false);
    EXPECT_EQ(shown(l), (QStringList{"2:b", "3:r", "7:r"}));
}

TEST_F(NetListTest, FiltersKeepTheCountersAndAPostingRecountsTheListAsItStands)
{
    for (int id = 1; id <= 8; ++id) {
        employee(id, "R");
        if (id > 3)
            stored("akontacija_obracuni", id, 5, 2025);
    }
    NetEmployeeList l;
    l.load(db(), 5, 2025, false);
    // keepRed takes the five black entries off the list but leaves the counters as load set them,
    // so the total is still 3 + 5 = 8.
    l.keepRed();
    EXPECT_EQ(shown(l), (QStringList{"1:r", "2:r", "3:r"}));
    EXPECT_EQ(l.notCalculated(), 3);
    EXPECT_EQ(l.calculated(), 5);
    EXPECT_EQ(l.ukText(), "Uk:8");

    // markPosted counts only what is still listed: three entries, one of them now black, give 2, 1
    // and a total of 3.
    l.markPosted(2);
    EXPECT_EQ(shown(l), (QStringList{"1:r", "2:b", "3:r"}));
    EXPECT_EQ(l.notCalculated(), 2);
    EXPECT_EQ(l.calculated(), 1);
    EXPECT_EQ(l.ukText(), "Uk:3");

    // Counted once a list is whole again: a black entry marked again, or a number not listed, counts nothing.
    l.load(db(), 5, 2025, false);
    // Only the first 1 changes anything, moving one from red to black: 3 and 5 become 2 and 6.
    for (qint32 id : {1, 1, 4, 99})
        l.markPosted(id);
    EXPECT_EQ(shown(l), (QStringList{"1:b", "2:r", "3:r", "4:b", "5:b", "6:b", "7:b", "8:b"}));
    EXPECT_EQ(l.notCalculated(), 2);
    EXPECT_EQ(l.calculated(), 6);
    EXPECT_EQ(l.ukText(), "Uk:8");
}

TEST_F(NetListTest, SortingByNumberComparesText)
{
    for (int id : {9, 10, 2})
        employee(id, "R");
    NetEmployeeList l;
    l.load(db(), 1, 2025, true);
    // Compared as text, "10" comes before "2" because its first character is smaller.
    l.sortByColumn(1);
    EXPECT_EQ(shown(l), (QStringList{"10:r", "2:r", "9:r"}));
}

}  // namespace
