/*
 * Checks that `postavkePrograma` reads the settings afresh when called again: start values without
 * a row, the stored values with one, and start values plus one recorded message when a column is
 * missing.
 */
#include "app/menudispatch.h"
#include "platform/database.h"
#include "testsupport.h"

namespace {

using SettingsRecord = PayrollDatabaseTest;

TEST_F(SettingsRecord, StartValuesWithoutARecordAndAMissingColumnIsReportedNotReadAsZero)
{
    Records::Postavke p = postavkePrograma();
    EXPECT_EQ(p.nacinObracuna, 0);
    EXPECT_FALSE(p.naPolaMeseca);

    db().execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca) VALUES (2, 1)"));
    p = postavkePrograma();
    EXPECT_EQ(p.nacinObracuna, 2);
    EXPECT_TRUE(p.naPolaMeseca);
    EXPECT_TRUE(ui.shown().empty());

    // The row still holds 2 in the other column, so the 0 below shows that one missing column
    // discards the whole record.
    db().execute(QStringLiteral("ALTER TABLE postavke DROP COLUMN na_pola_meseca"));
    p = postavkePrograma();
    EXPECT_EQ(p.nacinObracuna, 0);
    EXPECT_FALSE(p.naPolaMeseca);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Greska kod citanja postavki programa!")));
    EXPECT_EQ(ui.shown()[0].detail, QStringLiteral("postavke has no column na_pola_meseca"));
}

}  // namespace
