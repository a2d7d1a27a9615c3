/*
 * Checks how booked deduction lines are gathered for a month and summed. The fixture books lines
 * against advances and finals whose ids overlap, so a line finds its employee and month only
 * through its id together with the akontacija flag. The tests then read the lines by month and
 * part, narrow the sums to one unit, and total an assignment over its whole life. The last one
 * adds lines too large for a double and expects the different readers to agree on the exact sum.
 */
#include "db/bookeddeductions.h"
#include "db/obustave.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"

namespace {

// Starts each test from a fresh template database with the same few lines, which the expected sums
// below are worked out from.
class BookedDeductionsTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        Schema::createTemplateDatabase(path("plate.mdb"));
        db = Database::open(path("plate.mdb"));
        // Employee 1 in unit 3, employee 2 in unit 4; employee 9 is gone.
        db->execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, id_rj) VALUES "
                                   "(1, 'A', 'a', 3), (2, 'B', 'b', 4)"));
        // Assignment 70 supplies the model and reference number that its lines are expected to
        // carry.
        db->execute(QStringLiteral("INSERT INTO obustave_radnici (id_or, ID_RADNIK, id_obustava, model, "
                                   "POziv_na_broj) VALUES (70, 1, 5, '97', '11-22')"));
        // May 2024: advances 10 (emp 1) and 20 (emp 9); finals 11, 12 (emp 1), 13 (emp 2).
        db->execute(QStringLiteral("INSERT INTO akontacija_obracuni (id_obracun, ID_RADNIK, MEsec, GODINA) VALUES "
                                   "(10, 1, 5, 2024), (20, 9, 5, 2024), (30, 1, 4, 2024)"));
        db->execute(QStringLiteral("INSERT INTO obracuni (id_obracun, ID_RADNIK, MEsec, GODINA) VALUES "
                                   "(10, 2, 5, 2024), (11, 1, 5, 2024), (12, 1, 6, 2024)"));
        // In column order: id_obracun, akontacija, id_obustava, id_or, Iznos, Kurs. Id 10 occurs
        // with flag 1 and with flag 0, which are two unrelated calculations.
        const char* lines[] = {
            "(10, 1, 5, 70, 500, 117.5)",  // advance of emp 1, the loan
            "(20, 1, 5, 0, 250, 1)",       // advance of a gone employee
            "(30, 1, 5, 70, 1000, 1)",     // April's advance
            "(10, 0, 6, 0, 40, NULL)",     // final of emp 2: id 10 is the finals' own row
            "(11, 0, 5, 70, 500, 117.5)",  // final of emp 1
            "(12, 0, 5, 70, 1000, 1)",     // June's final
        };
        for (const char* l : lines)
            db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, id_or, "
                                       "Iznos, Kurs) VALUES ") +
                        QString::fromLatin1(l));
    }

    std::unique_ptr<Database> db;
};

TEST_F(BookedDeductionsTest, EachPartTakesItsOwnTableAndMonth)
{
    // Part 0 takes both kinds of May line: kind 5 gives 500 + 250 + 500 = 1250 and kind 6 gives
    // 40. Part 1 keeps the advances, 500 + 250 = 750; part 2 the finals, 500 and 40. Part 3
    // matches neither and yields no lines, with sums of 0 and not an error.
    struct Case {
        int deo;
        int count;
        const char* kind5;
        const char* kind6;
    } cases[] = {{0, 4, "1250", "40"}, {1, 2, "750", "0"}, {2, 2, "500", "40"}, {3, 0, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deo);
        const BookedDeductions b = readBookedDeductions(*db, 5, 2024, c.deo);
        EXPECT_EQ(int(b.lines.size()), c.count);
        EXPECT_EQ(b.sum(5).toString(), QString::fromLatin1(c.kind5));
        EXPECT_EQ(b.sums().value(6).toString(), QString::fromLatin1(c.kind6));
    }
}

TEST_F(BookedDeductionsTest, LinesCarryTheAssignmentAndThePresentEmployee)
{
    const BookedDeductions b = readBookedDeductions(*db, 5, 2024, 0);
    // Stops here if a line is missing, since the checks below index into the vector. They also
    // rely on the order: advances first, then finals.
    ASSERT_EQ(b.lines.size(), 4u);
    const BookedDeduction& first = b.lines[0];
    EXPECT_TRUE(first.prviDeo);
    EXPECT_EQ(first.idRadnik, 1);
    EXPECT_EQ(first.idOr, 70);
    EXPECT_EQ(first.model, QStringLiteral("97"));
    EXPECT_EQ(first.pozivNaBroj, QStringLiteral("11-22"));
    EXPECT_DOUBLE_EQ(first.kurs, 117.5);
    EXPECT_EQ(first.idRj, 3);
    EXPECT_FALSE(b.lines[1].radnikPostoji);  // gone, yet counted for all units
    EXPECT_EQ(b.lines[2].idRadnik, 2);       // the finals' row 10 is not the advance's
    EXPECT_FALSE(b.lines[2].prviDeo);
    // Its rate was stored as NULL and reads as 0.
    EXPECT_DOUBLE_EQ(b.lines[2].kurs, 0.0);
    // One unit: only its present employees' lines.
    EXPECT_EQ(b.sum(5, 0, 3).toString(), QStringLiteral("1000"));
    // Unit 3 holds employee 1 alone, so both parts give 500 + 500 = 1000 and the advance 500. The
    // 250 of employee 9 drops out, as no present employee ties it to a unit.
    EXPECT_EQ(b.sum(5, 1, 3).toString(), QStringLiteral("500"));
    EXPECT_EQ(b.sum(6, 0, 3).toString(), QStringLiteral("0"));
    EXPECT_TRUE(b.has(6, 2));
    EXPECT_FALSE(b.has(6, 1));
}

TEST_F(BookedDeductionsTest, AssignmentSumsCoverEveryMonthAndBothParts)
{
    const QHash<qint32, Money> sums = bookedSumsByAssignment(*db);
    // April's advance and June's final count along with May: 500 + 1000 + 500 + 1000 = 3000.
    EXPECT_EQ(sums.value(70).toString(), QStringLiteral("3000"));
}

// Lines kept beyond a double's digits, and a sum a double cannot hold: every
// reader of booked lines gives it to the para.
TEST_F(BookedDeductionsTest, EverySumOfLinesIsExactBeyondADoublesDigits)
{
    // At this size doubles are 0.125 apart, so 0.05, 0.03 and 0.01 would vanish or be distorted if
    // the lines were added as doubles.
    const QString amounts[] = {QStringLiteral("800000000000000.05"), QStringLiteral("0.03"),
                               QStringLiteral("50000000000000.01")};
    const int obracuni[] = {10, 11, 12};
    // The first line goes to advance 10, the others to finals 11 and 12. These belong to employee
    // 1, in May, May and June, under kind 7 and assignment 71, which the fixture leaves unused.
    for (int i = 0; i < 3; ++i)
        db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, id_or, Iznos) "
                                   "VALUES (?, ?, 7, 71, ?)"),
                    {obracuni[i], i == 0 ? 1 : 0, QVariant::fromValue(readMoney(amounts[i]))});
    const Money total = readMoney(QStringLiteral("850000000000000.09"));
    EXPECT_EQ(bookedLinesSum(*db, QStringLiteral("id_or = ?"), {71}), total);
    // Advance 10 also holds the fixture's line of 500. The flag in the condition keeps out the 40
    // booked on final 10.
    EXPECT_EQ(bookedLinesSum(*db, QStringLiteral("id_obracun = ? AND akontacija <> 0"), {10}),
              readMoney(QStringLiteral("800000000000000.05")) + Money(500));
    EXPECT_EQ(bookedSumsByAssignment(*db).value(71), total);
    EXPECT_EQ(Obustave::uplacenoKredit(*db, 71), total);
    EXPECT_EQ(Obustave::uplacenoStalna(*db, 1, 7, 2024), total);
    // May takes the lines of 10 and 11, so .05 + .03 = .08; the third belongs to June.
    EXPECT_EQ(readBookedDeductions(*db, 5, 2024, 0).sum(7), readMoney(QStringLiteral("800000000000000.08")));
}

}  // namespace
