/*
 * Tests the readers that turn the first row of four settings tables into typed records. One test
 * follows them from empty tables, where they give no value, to filled ones, where text, numbers
 * and NULLs have to arrive in the right field and type. The other removes a column from each table
 * in turn and expects an error instead of a quietly empty field.
 */
#include "db/records.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <functional>

namespace {

// Each test gets its own new template database, so dropping columns in one cannot disturb the
// other.
class RecordsTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        Schema::createTemplateDatabase(path("plate.mdb"));
        db = Database::open(path("plate.mdb"));
    }

    std::unique_ptr<Database> db;
};

TEST_F(RecordsTest, EachTableGivesItsFirstRecordTypedAndNothingWithoutOne)
{
    // Nothing has been inserted yet. A missing row has to be distinguishable from a row of zeros
    // and empty texts, hence the optional.
    EXPECT_FALSE(Records::postavke(*db).has_value());
    EXPECT_FALSE(Records::parametri2(*db).has_value());
    EXPECT_FALSE(Records::parametri3(*db).has_value());
    EXPECT_FALSE(Records::podaciPPPPD(*db).has_value());

    // The first in the table's order counts; numbers are read leniently, money to four decimals.
    db->execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati, x_pomeranje_nalog) "
                               "VALUES ('2 kom', -1, '168', 1.23456)"));
    // A second row with other values. Were it picked, nacinObracuna would be 0 and not 2.
    db->execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna) VALUES (0)"));
    db->execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, opstina, racun_nezaposlenost_firma) "
                               "VALUES ('160-1', 'Ni{', '840-9')"));
    db->execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu) VALUES ('drugi')"));
    db->execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_banke) VALUES ('97-11')"));
    db->execute(QStringLiteral("INSERT INTO podaci_ppppd (tip_isplatioca, uk_radnika, sifra_opstine, email) "
                               "VALUES (3, NULL, '015', 'a@b.rs')"));

    const auto p = Records::postavke(*db);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->nacinObracuna, 2);
    EXPECT_TRUE(p->naPolaMeseca);
    EXPECT_EQ(p->fiksniSati, 168);
    // The same column is offered twice, as a number and as the text that was stored.
    EXPECT_EQ(p->fiksniSatiText, QStringLiteral("168"));
    EXPECT_EQ(p->xPomeranjeNalog, Money::fromDouble(1.2346));

    const auto p2 = Records::parametri2(*db);
    ASSERT_TRUE(p2.has_value());
    EXPECT_EQ(p2->racunZaIsplatu, QStringLiteral("160-1"));
    EXPECT_EQ(p2->opstina, QStringLiteral("Ni{"));
    EXPECT_EQ(p2->racunNezaposlenostFirma, QStringLiteral("840-9"));
    // The column was never set. QString() equals any empty string, so this accepts null and empty
    // alike.
    EXPECT_EQ(p2->sifraOpstine, QString());

    const auto p3 = Records::parametri3(*db);
    ASSERT_TRUE(p3.has_value());
    EXPECT_EQ(p3->pozivNaBrojBanke, QStringLiteral("97-11"));
    EXPECT_EQ(p3->pozivNaBrojKrediti, QString());

    const auto pp = Records::podaciPPPPD(*db);
    ASSERT_TRUE(pp.has_value());
    EXPECT_EQ(pp->tipIsplatioca, 3);
    // NULL in a number column reads as 0.
    EXPECT_EQ(pp->ukRadnika, 0);
    // Kept as text, since as a number 015 would lose its leading zero.
    EXPECT_EQ(pp->sifraOpstine, QStringLiteral("015"));
    EXPECT_EQ(pp->email, QStringLiteral("a@b.rs"));
}

TEST_F(RecordsTest, AGuaranteedColumnTheTableLacksIsAnErrorNamingColumnAndTable)
{
    // Pairs each reader with one column it depends on. The readers return different types, so each
    // is wrapped in a lambda that drops the result and fits one signature.
    const struct {
        const char* table;
        const char* column;
        std::function<void(Database&)> read;
    } cases[] = {
        {"postavke", "x_pomeranje_nalog", [](Database& d) { Records::postavke(d); }},
        {"parametri2", "racun_zo_firma", [](Database& d) { Records::parametri2(d); }},
        {"parametri3", "poziv_na_broj_krediti", [](Database& d) { Records::parametri3(d); }},
        {"podaci_ppppd", "email", [](Database& d) { Records::podaciPPPPD(d); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The row makes sure there is a record to read, so the error asked for concerns the column
        // and not an empty table. SQL parameters cannot stand for table or column names, hence the
        // text substitution.
        db->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(c.table)));
        db->execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(c.table), QLatin1String(c.column)));
        try {
            c.read(*db);
            ADD_FAILURE() << "read without the column";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), DbError::ItemNotFound);
            // The whole message is compared, for instance "postavke has no column
            // x_pomeranje_nalog", so its wording is part of what callers may rely on.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("%1 has no column %2").arg(QLatin1String(c.table), QLatin1String(c.column)));
        }
    }
}

}  // namespace
