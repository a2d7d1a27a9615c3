/*
 * Checks the disability compensation from the arithmetic up to its storage. A net amount and the
 * rates give gross, tax, contribution and refund; the control record keeps the rates and reference
 * amounts, the register keeps each employee's net, and a posting stores one result for an employee
 * and month. The month's list joins the postings with the employees and the control values, and
 * its totals are added up from the list model. The last test brings an older firm database up to
 * the template and repeats the same writes on it.
 */
#include "app/frmBaze.h"
#include "compensation/disability.h"
#include "db/schema.h"
#include "compensationfixture.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>

namespace {

// Amounts are parsed from text, so the expected values carry no binary rounding from a double.
Money m(const char* text)
{
    return readMoney(QString::fromLatin1(text));
}

TEST(DisabilityCalculation, GrossTaxContributionAndRefund)
{
    // The gross is the net divided by one less the tax rate: 20000 / 0.9 = 22222.22, of which
    // 2222.22 is tax. The contribution is 10.3 percent of the net, 2060, and the refund is the
    // sum, 24282.22. The adjusted amount of 25000 is the same in each case and does not change the
    // result.
    const struct {
        const char *neto, *porezStopa, *bruto, *porez, *doprinos, *refundacija;
    } cases[] = {
        {"20000", "10", "22222.22", "2222.22", "2060", "24282.22"},
        {"25000", "10", "27777.78", "2777.78", "2575", "30352.78"},
        // Above the adjusted amount the net paid is grossed up: the tax stays positive.
        {"30000", "10", "33333.33", "3333.33", "3090", "36423.33"},
        {"0", "10", "0", "0", "0", "0"},
        // Ties rounded once, halves to even, on the exact amounts: the gross
        // 1250.025 and 1250.475, the contributions 130.295 and 133.385.
        {"1000.02", "20", "1250.02", "250", "103", "1353.02"},
        {"1000.38", "20", "1250.48", "250.1", "103.04", "1353.52"},
        {"1265", "10", "1405.56", "140.56", "130.3", "1535.86"},
        {"1295", "20", "1618.75", "323.75", "133.38", "1752.13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.neto);
        const auto r = Disability::izracunaj(m(c.neto), m("25000"), m(c.porezStopa), m("10.3"));
        ASSERT_TRUE(r);
        EXPECT_EQ(plainNumber(r->bruto), QLatin1String(c.bruto));
        EXPECT_EQ(plainNumber(r->porez), QLatin1String(c.porez));
        EXPECT_EQ(plainNumber(r->doprinos), QLatin1String(c.doprinos));
        EXPECT_EQ(plainNumber(r->refundacija), QLatin1String(c.refundacija));
        // The refund is the sum of the parts after rounding, so the printed figures add up to the
        // para.
        EXPECT_EQ(r->refundacija, m(c.neto) + r->porez + r->doprinos);
    }
    // At 100 percent the divisor is zero and above it negative, so there is no gross to return and
    // the result is empty.
    EXPECT_FALSE(Disability::izracunaj(m("20000"), m("25000"), m("100"), m("10.3")));
    EXPECT_FALSE(Disability::izracunaj(m("20000"), m("25000"), m("120"), m("10.3")));
    // A negative rate never gives a negative tax.
    const auto negative = Disability::izracunaj(m("20000"), m("25000"), m("-10"), Money());
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->porez, Money());
    // A rate of -10 counts as 0, so the gross is the net itself; dividing by 1.1 would have put it
    // below what is paid out.
    EXPECT_EQ(negative->bruto, Money(20000));
    // A gross beyond the money range is an error, never a row of zeros.
    EXPECT_THROW(Disability::izracunaj(Money::max(), Money(), m("10"), m("10.3")), MoneyRangeError);
}

class DisabilityTest : public CompensationTest {};

TEST_F(DisabilityTest, ControlRecordIsCreatedOnceAndReadBack)
{
    EXPECT_FALSE(Disability::readKontrol(db()));
    Disability::saveKontrol(db(), {m("100"), m("200"), "3.5", m("25000"), "12.5", "840-1"});
    // The second save replaces the only row. Its missing p2003 is stored as 0 and does not leave
    // the earlier 200 standing.
    Disability::saveKontrol(db(), {m("101"), std::nullopt, "3,5", m("25000"), "10.3", "840-2"});
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_kontrol")).toInt(), 1);
    const auto k = Disability::readKontrol(db());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->m2003, m("101"));
    EXPECT_EQ(k->p2003, Money());
    EXPECT_EQ(k->zadnjiProcenat, "3");
    EXPECT_EQ(k->doprinosiZo, "10.3");
    EXPECT_EQ(k->tekuciZo, "840-2");
}

// Every amount of the record comes back to its para, up to the top of the
// money type; a value the record holds none of stays none.
TEST_F(DisabilityTest, ControlRecordKeepsItsAmountsWhole)
{
    // The last amount is the hard one: near 800 trillion a double moves in steps of 0.125 and
    // would lose the 0.05, so the value must travel without passing through one.
    for (const char* amount : {"0.05", "1234.5678", "25000", "123456789012.3456", "800000000000000.05"}) {
        SCOPED_TRACE(amount);
        Disability::saveKontrol(db(), {m(amount), m(amount), "3.5", m(amount), "10.3", "840"});
        const auto k = Disability::readKontrol(db());
        ASSERT_TRUE(k);
        for (const std::optional<Money>& read : {k->m2003, k->p2003, k->uskladjen})
            EXPECT_EQ(read.value_or(Money()).toString(), QString::fromLatin1(amount));
    }
    db().execute(QStringLiteral("UPDATE invalidi_kontrol SET p2003 = NULL"));
    EXPECT_FALSE(Disability::readKontrol(db())->p2003);
}

TEST_F(DisabilityTest, RegisterAddsEachEmployeeOnce)
{
    employee(7, "Petrovi}", "Ana ");
    employee(8, "Jovanovi}");
    // The result tells whether a row was added. A second add for the same employee returns false
    // and leaves the first amount, which is why 20000.5 is read back and not 1.
    EXPECT_TRUE(Disability::addToRegister(db(), 8, Money::fromDouble(15000)));
    EXPECT_TRUE(Disability::addToRegister(db(), 7, Money::fromDouble(20000.5)));
    EXPECT_FALSE(Disability::addToRegister(db(), 7, Money::fromDouble(1)));
    EXPECT_TRUE(Disability::addToRegister(db(), 99, Money::fromDouble(1)));  // no such employee: not listed
    const auto rows = Disability::readRegister(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].idRadnik, 8);
    EXPECT_EQ(rows[1].imePrezime, "Petrovi} Ana");
    EXPECT_EQ(rows[1].kategorija, "2");
    EXPECT_EQ(plainNumber(rows[1].naknada), "20000.5");
    EXPECT_TRUE(Disability::setNaknada(db(), 8, Money::fromDouble(16000)));
    EXPECT_FALSE(Disability::setNaknada(db(), 5, Money::fromDouble(16000)));
    EXPECT_EQ(plainNumber(*Disability::naknadaOf(db(), 8)), "16000");
    Disability::removeFromRegister(db(), 8);
    EXPECT_FALSE(Disability::naknadaOf(db(), 8));
}

TEST_F(DisabilityTest, PostingTwiceKeepsOneRowWithTheSecondResult)
{
    Disability::Obracun o;
    o.idRadnik = 7;
    o.mesec = 3;
    o.godina = 2024;
    o.neto = Money::fromDouble(20000);
    o.bruto = Money::fromDouble(22222.22);
    // The key is employee, month and year: the same key updates the row, another month adds one.
    // Nothing is calculated here, so the gross of 22222.22 stays beside the new net of 25000.
    Disability::post(db(), o);
    o.neto = Money::fromDouble(25000);
    o.tekuciRacun = QStringLiteral(" 160-1");
    o.dzoProcenat = 10.3;
    Disability::post(db(), o);
    o.mesec = 4;
    Disability::post(db(), o);
    EXPECT_EQ(rows(QStringLiteral("SELECT id_radnik, mesec, NETO, BRUTO, tekuci_Racun, DZO_Procenat FROM "
                                  "invalidi_obracuni ORDER BY mesec")),
              QStringList({"7|3|25000|22222.22| 160-1|10.3", "7|4|25000|22222.22| 160-1|10.3"}));
    const auto back = Disability::read(db(), 7, 3, 2024);
    ASSERT_TRUE(back);
    EXPECT_EQ(plainNumber(back->neto), "25000");
    EXPECT_FALSE(Disability::read(db(), 7, 5, 2024));

    // A write that fails changes no row.
    db().execute(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON invalidi_obracuni "
                                "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    // The month is still 4, which is already posted, so this goes through an UPDATE and meets the
    // trigger; an insert would pass it.
    o.neto = Money::fromDouble(30000);
    EXPECT_THROW(Disability::post(db(), o), DbError);
    EXPECT_EQ(plainNumber(Disability::read(db(), 7, 4, 2024)->neto), "25000");
}

TEST_F(DisabilityTest, MonthListShowsControlValuesAndTotals)
{
    employee(7, "Petrovi}", "Ana", "160-7");
    employee(8, "Jovanovi}", "Mika", "160-8");
    const Disability::Kontrol k{m("100"), m("200"), "3.5", m("25000"), "10.3", "840"};
    auto post = [&](qint32 id, double neto, double porez, double zo, double ref, int mesec = 3) {
        Disability::Obracun o;
        o.idRadnik = id;
        o.mesec = mesec;
        o.godina = 2024;
        o.brojSati = 160;
        o.neto = Money::fromDouble(neto);
        o.porez = Money::fromDouble(porez);
        o.doprinosZO = Money::fromDouble(zo);
        o.refundacija = Money::fromDouble(ref);
        // The list is expected to show the employee's present account, 160-8, and not this text
        // from the posting.
        o.tekuciRacun = QStringLiteral("stored");
        Disability::post(db(), o);
    };
    post(8, 30000, 3333.33, 3090, 36423.33);
    post(7, 20000, 2222.22, 2060, 24282.22);
    post(7, 1, 1, 1, 1, 4);
    post(55, 1, 1, 1, 1);  // the employee is gone
    TextListModel list(Disability::listColumns());
    list.setRows(Disability::readList(db(), 3, 2024, k));
    // Two of the four postings remain: the April row is of another month, and employee 55 has no
    // row to take a name from.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.texts(0), QStringList({"8", "Jovanovi} Mika", "0101990710123", "160", "100", "200", "3.5", "30000",
                                          "0", "25000", "160", "30000", "3333.33", "3090", "36423.33", "160-8"}));
    const Disability::ListTotals t = Disability::saberi(list);
    // The totals cover the listed rows: 30000 + 20000 for the net, 3333.33 + 2222.22 for the tax.
    EXPECT_EQ(t.txtNeto, m("50000"));
    EXPECT_EQ(t.txtPorez, m("5555.55"));
    EXPECT_EQ(t.txtZO, m("5150"));
    EXPECT_EQ(t.txtREF, m("60705.55"));
    list.setRows(Disability::readList(db(), 5, 2024, k));
    EXPECT_EQ(Disability::saberi(list).txtNeto, Money());
}

class UpgradedDisabilityFirm : public BaseFolderTest {};

TEST_F(UpgradedDisabilityFirm, UpgradeAddsTheDisabilityTablesAndColumns)
{
    const QString templatePath = path(QStringLiteral("sablon.mdb"));
    const QString firmPath = path(QStringLiteral("plate.mdb"));
    Schema::createTemplateDatabase(templatePath);
    {
        auto firm = Database::create(firmPath);
        firm->executeScript(Schema::ddl(QStringLiteral("schema_plate")));
        // The firm is set back to an older state: two tables are gone, the control table has a
        // single column with one row, and the version is 12. The upgrade thus has to create tables
        // as well as add columns to one that holds data. The enclosing block closes the database
        // before the upgrade opens it.
        firm->executeScript(QStringLiteral("DROP TABLE invalidi; DROP TABLE invalidi_obracuni; DROP TABLE invalidi_kontrol;"
                                           "CREATE TABLE invalidi_kontrol (tekuci_zo TEXT(50));"
                                           "INSERT INTO invalidi_kontrol (tekuci_zo) VALUES ('840-1');"
                                           "UPDATE aaverzija SET Verzija = 12;"));
    }
    {
        frmBaze baze;
        baze.lblB1 = templatePath;
        baze.lblB2 = firmPath;
        // The steps run in this order, tables before queries, and the databases are closed before
        // the firm is opened again below.
        baze.OtvoriBaze();
        baze.UporediTabele();
        baze.SrediTabele();
        baze.UporediQuery();
        baze.SrediQuery();
        baze.Zavrsi();
        baze.Zatvori();
    }
    auto firm = Database::open(firmPath);
    EXPECT_EQ(firm->queryValue(QStringLiteral("SELECT Verzija FROM aaverzija")).toInt(), Schema::templateVersion());
    Disability::saveKontrol(*firm, {m("1"), m("2"), "3", m("25000"), "10.3", "840-2"});
    EXPECT_EQ(Disability::readKontrol(*firm)->doprinosiZo, "10.3");
    EXPECT_TRUE(Disability::addToRegister(*firm, 7, Money::fromDouble(1)));
    // The rule of one row for each employee has to hold in the table the upgrade created, too.
    EXPECT_FALSE(Disability::addToRegister(*firm, 7, Money::fromDouble(1)));
    Disability::Obracun o;
    o.idRadnik = 7;
    o.mesec = 3;
    o.godina = 2024;
    Disability::post(*firm, o);
    EXPECT_TRUE(Disability::read(*firm, 7, 3, 2024));
}

}  // namespace
