/*
 * Checks how a price of work and the hours are turned into gross pay, contributions, tax and net.
 * The fixture holds a sheet with fixed rates and a context with the month's tax-free amount; each
 * test sets the type, price and hours, calls one of the calculation functions and compares the
 * texts left on the sheet. Types 0 to 2 gross up from the net itself, while types 3 and 4 take the
 * contributions from a fixed lowest or highest base. The month row in the database matters for
 * these two, since they read the tax-free amount again.
 */
#include "calc/grossprice.h"
#include "sheetfields.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

class GrossPriceTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        // The base set-up has to come first, because this takes the database from the program
        // state.
        ctx.baza = programState().gBazaPlate.get();
        ctx.mesec = 3;
        ctx.godina = 2024;
        ctx.greska = [this](const QString& m) { errors << m; };
        // Questions go into the same list as errors, so an empty list proves that neither
        // appeared. The answer 2 differs from the 1 that stands for yes.
        ctx.pitajDaNe = [this](const QString& q) {
            errors << q;
            return 2;
        };
        ctx.baza->execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja) "
                                         "VALUES (3, 2024, 25000)"));
        s.setContext(3, 2024);
        s.mFondSati = Money(160);
        set({{"lblPO", "25000"}, {"lblPZ", "10"}, {"lblPIO", "14"}, {"lblZO", "5.15"}, {"lblNEz", "0.75"},
             {"lblPIOF", "10"}, {"lblZOF", "5.15"}, {"lblNEZF", "0"}, {"lblTIP", "0 - Puno radno vreme"},
             {"txtMinNeto", "0"}, {"txtKOeficijent", "1.2"}, {"txtMinBruto", "40000"}, {"txtMaxBruto", "500000"}});
    }
    void set(Fields fields) { setFields(s, fields); }
    void expectTexts(Fields fields) { expectFields(s, fields); }

    GrossSheet s;
    GrossContext ctx;
    QStringList errors;
};

TEST_F(GrossPriceTest, NetHourlyPriceGrossedUpWithTheTaxFreeAmount)
{
    struct Case {
        const char* tip;
        const char* price;
        const char* hours;
        const char* oNeto;
        const char* oBruto;
    };
    // Net is price x hours x coefficient 1.2, so 500 x 160 gives 96000. Gross is (96000 - 10% of
    // 25000) / (1 - 0.10 - 0.199) = 133381. At 80 hours type 0 uses only 12500 of the tax-free
    // amount. For 9600 the tax falls away and the divisor is 0.801, giving 11985.
    const Case cases[] = {
        {"0", "500", "160", "96000", "133381"},
        {"0", "500", "80", "48000", "66690"},    // tax-free amount prorated to the hours
        {"1", "500", "80", "48000", "64907"},    // part time: the full lblPO
        {"2", "500", "80", "48000", "64907"},
        {"0", "50", "160", "9600", "11985"},     // below the tax-free amount: no tax
    };
    for (const Case& c : cases) {
        set({{"lblTIP", c.tip}, {"txtCena_rada", c.price}, {"txtRadni_Sati", c.hours}});
        EXPECT_TRUE(grossFromNetHourlyPrice(s, ctx));
        EXPECT_EQ(s.text("txtONeto"), c.oNeto) << c.tip << " " << c.hours;
        EXPECT_EQ(s.text("txtOBruto"), c.oBruto) << c.tip << " " << c.hours;
        EXPECT_EQ(s.text("lblPO"), "25000");
        EXPECT_FALSE(s.text("txtNeto").isEmpty());
    }
    EXPECT_EQ(s.text("txtPZ"), "0.00");
}

// 100000 x 160 / 176 x 1.2 gives 109091. With brutoOsnovna set, the general entry function treats
// the price as gross.
TEST_F(GrossPriceTest, GrossMonthlyPriceScaledByTheHourFund)
{
    s.mFondSati = Money(176);
    set({{"txtCena_rada", "100000"}, {"txtRadni_Sati", "160"}});
    ctx.brutoOsnovna = true;
    EXPECT_TRUE(grossFromPriceOfWork(s, ctx));
    EXPECT_EQ(s.text("txtOBruto"), "109091");
    EXPECT_FALSE(s.text("txtNeto").isEmpty());

    // An hour fund of zero gives a gross of 0 instead of a division by zero.
    s.mFondSati = Money();
    EXPECT_TRUE(grossFromGrossPrice(s, ctx));
    EXPECT_EQ(s.text("txtOBruto"), "0");
}

// Net is 150 x 160 = 24000 without the coefficient, and contributions are 19.9% of the 40000 base,
// 7960. Gross is (24000 - 2500 + 7960) / 0.9 = 32733.33, whichever way brutoOsnovna is set. The 1
// put in lblPO must give way to the month's 25000.
TEST_F(GrossPriceTest, MinimumBaseMonthFromEitherButton)
{
    for (bool bruto : {false, true}) {
        SCOPED_TRACE(bruto);
        ctx.brutoOsnovna = bruto;
        set({{"lblTIP", "3 - minimalna bruto"}, {"txtCena_rada", "150"}, {"txtRadni_Sati", "160"}, {"lblPO", "1"},
             {"txtMinNeto", "90000"}});
        EXPECT_TRUE(grossFromPriceOfWork(s, ctx));
        expectTexts({{"txtONeto", "24000"}, {"lblPO", "25000"}, {"txtOBruto", "32733.33"}, {"txtZMinuli", "0"},
                     {"txtBruto", "32733.33"}, {"txtPZ", "773.33"}, {"txtDPIO", "5600.00"}, {"txtDZO", "2060.00"},
                     {"txtDNEZ", "300.00"}, {"txtDUK", "7960.00"}, {"txtNeto", "24000.00"}, {"txtDPIOF", "4000.00"},
                     {"txtDZOF", "2060.00"}, {"txtDNEZF", "0.00"}, {"txtDUKUF", "6060.00"},
                     {"txtOBAVEZA", "38793.33"}, {"txtISplata", "24000"}});
    }
    EXPECT_TRUE(errors.isEmpty());  // no minimum-net question on a base
}

TEST_F(GrossPriceTest, MaximumBaseProratesTheTaxFreeAmountAndKeepsTheHourAdditions)
{
    set({{"lblTIP", "4"}, {"txtCena_rada", "1000"}, {"txtRadni_Sati", "80"}, {"txtZProduzeni", "1000"},
         {"txtGRD", "10"}, {"lblMinuli", "0.4"}});
    // Contributions stay at 19.9% of the full 500000 although only half the hours were worked. Ten
    // years at 0.4% add 7922 to the base gross, and the overtime of 1000 comes on top, making
    // 206977.56.
    EXPECT_TRUE(obracunajNaNajvisu(s, ctx));
    // PO 12500; base gross (80000 - 1250 + 99500) x 100 / 90 = 198055.56
    expectTexts({{"lblPO", "12500"}, {"txtOBruto", "198055.56"}, {"txtZMinuli", "7922"},
                 {"txtBruto", "206977.56"}, {"txtPZ", "19447.76"}, {"txtDUK", "99500.00"},
                 {"txtNeto", "88029.80"}, {"txtDUKUF", "75750.00"}, {"txtOBAVEZA", "282727.56"}});
}

// Below the tax-free amount the month bears no tax.
TEST_F(GrossPriceTest, BaseMonthBelowTheTaxFreeAmountBearsNoTax)
{
    set({{"lblTIP", "3"}, {"txtCena_rada", "50"}, {"txtRadni_Sati", "160"}});
    // 8000 net plus 7960 contributions is 15960, which is under 25000, so there is no tax and no
    // division by 0.9.
    EXPECT_TRUE(grossFromNetHourlyPrice(s, ctx));
    expectTexts({{"txtOBruto", "15960"}, {"txtBruto", "15960"}, {"txtPZ", "0.00"}, {"txtNeto", "8000.00"}});
}

TEST_F(GrossPriceTest, MissingMonthRowStopsBeforeWritingAnything)
{
    // Only March has a parameter row. The lookup must come before the first write, so that a
    // failed month leaves the sheet as it was.
    ctx.mesec = 4;
    set({{"lblTIP", "3"}, {"txtCena_rada", "150"}, {"txtRadni_Sati", "160"}});
    EXPECT_FALSE(grossFromNetHourlyPrice(s, ctx));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!")});
    expectTexts({{"txtONeto", ""}, {"lblPO", "25000"}, {"txtBruto", ""}});
}

// Outside a batch a parameter saved in between is read fresh; a batch uses
// the amount (or the missing row) it read once.
TEST_F(GrossPriceTest, TaxFreeAmountReadEachTimeUnlessTheBatchReadIt)
{
    set({{"lblTIP", "3"}, {"txtCena_rada", "150"}, {"txtRadni_Sati", "80"}});
    // 80 of 160 hours halves the amount each time: 25000 shows as 12500, and 30000 as 15000 after
    // the update.
    EXPECT_TRUE(obracunajNaNajnizu(s, ctx));
    EXPECT_EQ(s.text("lblPO"), "12500");
    ctx.baza->execute(QStringLiteral("UPDATE parametri_po_mesecima SET iznos_poreskog_oslobojenja = 30000"));
    EXPECT_TRUE(obracunajNaNajnizu(s, ctx));
    EXPECT_EQ(s.text("lblPO"), "15000");

    const std::optional<Exact> batch = Exact(20000);
    // A null pointer means read the database; a pointer to a value means use that value, here
    // 20000 against the 30000 now stored. A pointer to an empty optional stands for a month
    // already found missing and gives the same error.
    ctx.oslobodjenjeMeseca = &batch;
    EXPECT_TRUE(obracunajNaNajnizu(s, ctx));
    EXPECT_EQ(s.text("lblPO"), "10000");
    const std::optional<Exact> noRow;
    ctx.oslobodjenjeMeseca = &noRow;
    EXPECT_FALSE(obracunajNaNajnizu(s, ctx));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!")});
}

}  // namespace
