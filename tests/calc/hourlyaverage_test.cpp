/*
 * Checks the average hourly pay worked out from an employee's previous twelve months, using rows
 * the tests insert into a database. Helpers add final calculations and compensations, and prosek()
 * runs izracunajProsek and returns the txtProsek box. The average is pay over hours; when the
 * history holds no hours, it comes from the price of work on the sheet. Further tests cover the
 * difference between a final calculation and its advance, and a history read at once for all
 * employees, which must give the same averages as single reads.
 */
#include "calc/hourlyaverage.h"
#include "calc/netsheet.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

class HourlyAverage : public PayrollDatabaseTest {
protected:
    NetSheet s;
    NetContext ctx;

    void SetUp() override
    {
        // The base set-up runs before the pointer is taken from the program state, which keeps
        // ownership; ctx.baza only borrows it.
        PayrollDatabaseTest::SetUp();
        ctx.baza = programState().gBazaPlate.get();
        ctx.postavke.nacinObracuna = 1;
        s.setContext(1, 2024, true);
        s.setText(QStringLiteral("txtID_Radnik"), QStringLiteral("7"));
        // A marker: if this text is still there after a run, no average was written.
        s.setText(QStringLiteral("txtProsek"), QStringLiteral("keep"));
    }
    Database& db() { return *ctx.baza; }

    // A final calculation: regular, overtime, 65 %, 100 %, leave hours, net and 65 % pay.
    void obracun(int mesec, int godina, double sati, double neto, double bol65s = 0, double bol65i = 0,
                 qint32 id = 7)
    {
        // The values follow the column order, not the parameter order: bol65s goes in before neto.
        // Overtime, 100 % sick leave and annual leave are fixed at 0 hours.
        db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, produzeni_rad_s, "
                                    "bolovnje65_s, bolovanje100_s, godisnji_s, NETO, bolovnje65_i) "
                                    "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?, ?)"),
                     {id, mesec, godina, sati, bol65s, neto, bol65i});
    }
    void bolovanje(int mesec, int godina, double sati, double neto, bool porodiljsko = false)
    {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, "
                                    "broj_sati, NETO) VALUES (?, 7, ?, ?, ?, ?)"),
                     {porodiljsko ? 1 : 0, mesec, godina, sati, neto});
    }
    QString prosek()
    {
        izracunajProsek(s, ctx);
        return s.text(QStringLiteral("txtProsek"));
    }
};

TEST_F(HourlyAverage, TwelveMonthsBeforeTheSheetMonth)
{
    // 12/2023 back to 1/2023 count; 1/2024 itself, 12/2022 and other employees do not.
    for (int m = 1; m <= 12; ++m)
        obracun(m, 2023, 50, 10000);
    obracun(1, 2024, 1000, 1);
    obracun(12, 2022, 1000, 1);
    obracun(6, 2023, 1000, 1, 0, 0, 8);
    // 12 x 10000 over 12 x 50 hours is 200; a single one of the 1000-hour rows above would pull it
    // down to about 75. With the third context argument false, the same rows give 100.
    EXPECT_EQ(prosek(), QStringLiteral("200"));
    s.setContext(1, 2024, false);
    EXPECT_EQ(prosek(), QStringLiteral("100"));
}

TEST_F(HourlyAverage, EveryHourKindAndCompensationsCount)
{
    // Written out in full because obracun() fixes some of these hour columns at 0 and omits
    // others. The 40 hours at 65 % and their pay of 4000 must both stay out of the average.
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, produzeni_rad_s, "
                                "bolovnje65_s, bolovanje100_s, godisnji_s, placeno_odsustvo_s, dezurstvo_s, NETO, "
                                "bolovnje65_i) VALUES (7, 12, 2023, 100, 10, 40, 8, 16, 4, 2, 52380, 4000)"));
    bolovanje(12, 2023, 60, 12000);
    bolovanje(12, 2023, 999, 999999, true);  // only the first row of a month counts
    // (52380 - 4000 + 12000) / (100 + 10 + 8 + 16 + 4 + 2 + 60) = 60380 / 200
    EXPECT_EQ(prosek(), QStringLiteral("301.9"));
}

TEST_F(HourlyAverage, RoundsHalvesToEven)
{
    obracun(12, 2023, 4, 2.5);  // 0.625 exactly: to even
    EXPECT_EQ(prosek(), QStringLiteral("0.62"));
}

TEST_F(HourlyAverage, FallbackFromThePriceOfWork)
{
    s.setText(QStringLiteral("txtKOeficijent"), QStringLiteral("2"));
    s.setText(QStringLiteral("txtFD"), QStringLiteral("0"));
    s.setText(QStringLiteral("txtOU"), QStringLiteral("0"));
    s.setText(QStringLiteral("txtCena_rada"), QStringLiteral("60000"));
    s.setText(QStringLiteral("lblMinuli"), QStringLiteral("0.4"));
    s.setText(QStringLiteral("txtGRD"), QStringLiteral("10"));

    // No hours at all: nothing is written.
    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("0"));
    EXPECT_EQ(prosek(), QStringLiteral("keep"));

    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("176"));
    // 2 x 60000 / 176 is 681.82 an hour, and 10 years at 0.4 % add 4 %, which gives 709.09.
    EXPECT_EQ(prosek(), QStringLiteral("709.09"));

    // Months of sick leave at 65 % only give amount but no hours: still no history.
    obracun(12, 2023, 0, 30000, 176, 20000);
    obracun(11, 2023, 0, 30000, 176, 20000);
    EXPECT_EQ(prosek(), QStringLiteral("709.09"));

    // The hourly-price variant does not divide by the hours.
    ctx.postavke.nacinObracuna = 0;
    s.setText(QStringLiteral("txtCena_rada"), QStringLiteral("300"));
    EXPECT_EQ(prosek(), QStringLiteral("624"));
}

TEST_F(HourlyAverage, SecondPartOfAMonth)
{
    struct Case {
        double konacni;  // < 0: no row
        double akontacija;
        const char* drugiDeo;
    };
    const Case cases[] = {{90000, 40000, "50000"}, {-1, 40000, "-40000"}, {-1, -1, "0"}, {55000.55, -1, "55000.55"}};
    for (const Case& c : cases) {
        // Empties both tables so that a row of the previous case cannot take the place of one this
        // case lacks. A missing row counts as 0, hence -40000 for an advance alone.
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        db().execute(QStringLiteral("DELETE FROM akontacija_obracuni"));
        if (c.konacni >= 0)
            obracun(12, 2023, 176, c.konacni);
        if (c.akontacija >= 0)
            db().execute(QStringLiteral("INSERT INTO akontacija_obracuni (ID_RADNIK, MEsec, GODINA, NETO) "
                                        "VALUES (7, 12, 2023, ?)"),
                         {c.akontacija});
        obracun(11, 2023, 176, 12345);  // another month
        EXPECT_EQ(plainNumber(izracunajDrugiDeo(db(), 7, 12, 2023)), QLatin1String(c.drugiDeo)) << c.drugiDeo;
    }
    int m = 0, y = 0;
    previousMonth(1, 2024, &m, &y);
    // Month and year are packed into one number so that one check covers both: 12 and 2023 give
    // 122023.
    EXPECT_EQ(m * 10000 + y, 122023);
    previousMonth(3, 2024, &m, &y);
    EXPECT_EQ(m * 10000 + y, 22024);
}

TEST_F(HourlyAverage, HistoryReadAtOnceGivesEachEmployeeTheSameAverage)
{
    // Employees 1 to 6 over a year boundary (sheet month 3/2024): full and
    // sparse years, a second row in a month, months just outside, rows
    // whose month is stored oddly, compensations, one with no history.
    for (int m = 1; m <= 12; ++m)
        obracun(m, 2023, 160 + m, 90000.37 + m * 11.11, m % 3, m * 7.5, 1);
    obracun(1, 2024, 170, 95000, 0, 0, 1);
    obracun(2, 2024, 171, 95500.55, 2, 300, 1);
    obracun(3, 2024, 999, 1, 0, 0, 1);   // the month itself
    obracun(2, 2023, 999, 1, 0, 0, 1);   // thirteen months back
    obracun(3, 2023, 999, 999, 0, 0, 1); // a second row of 3/2023: not counted
    obracun(7, 2023, 100, 50000.5, 0, 0, 2);
    obracun(12, 2023, 80, 40000, 8, 2000, 2);
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, NETO) "
                                "VALUES (0, 2, 12, 2023, 16, 7000.25), (1, 2, 12, 2023, 500, 1), "
                                "(0, 3, 1, 2024, 40, 12000), (0, 2, 2, 2023, 500, 1)"));
    // Employee 4 must still get an average, which the row with month 6.0 can give. Employee 5 has
    // only months 0 and 13 and must end without one, like employee 6, who has no rows.
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, NETO) VALUES "
                                "(4, 'x', 2024, 500, 1), (4, NULL, 2024, 500, 1), (4, 6.0, 2023, 100, 30000), "
                                "(NULL, 6, 2023, 100, 30000), (5, 0, 2024, 500, 1), (5, 13, 2023, 500, 1)"));
    s.setContext(3, 2024, true);
    // Zero hours shut off the fallback from the price of work, so an employee without history
    // leaves the marker in the box.
    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("0"));
    const AverageHistory history = AverageHistory::read(db(), 3, 2024);
    for (int id = 1; id <= 6; ++id) {
        s.setText(QStringLiteral("txtID_Radnik"), QString::number(id));
        s.setText(QStringLiteral("txtProsek"), QStringLiteral("none"));
        // With no history set, the employee's months are read from the database; that result is
        // the yardstick for the second run.
        ctx.history = nullptr;
        const QString own = prosek();
        EXPECT_EQ(own == QLatin1String("none"), id >= 5) << id;
        s.setText(QStringLiteral("txtProsek"), QStringLiteral("none"));
        ctx.history = &history;
        EXPECT_EQ(prosek(), own) << id;
    }
    // Another month's history is not used for this one.
    EXPECT_FALSE(history.covers(4, 2024));
    // An employee without rows still gets a list of months, with no calculation in it, unlike the
    // null pointer that the next test expects for an unreadable amount.
    EXPECT_EQ(history.months(6)->at(0).obracun.has_value(), false);
}

TEST_F(HourlyAverage, HistoryLeavesAnUnreadableAmountToTheEmployeesOwnRead)
{
    obracun(12, 2023, 100, 1e30, 0, 0, 7);
    s.setContext(1, 2024, true);
    const AverageHistory history = AverageHistory::read(db(), 1, 2024);
    // The joint read does not throw on 1e30 but returns null for this employee, so one bad row
    // does not stop the read for the others. The error comes up when the average of employee 7 is
    // calculated.
    EXPECT_EQ(history.months(7), nullptr);
    ctx.history = &history;
    EXPECT_THROW(prosek(), DbError);
}

}  // namespace
