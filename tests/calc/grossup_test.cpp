#include "calc/grosstax.h"
#include "sheetfields.h"
#include "calc/grossup.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

class GrossUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set({{"lblPO", "25000"}, {"lblPZ", "10"}, {"lblPIO", "14"}, {"lblZO", "5.15"}, {"lblNEz", "0.75"},
             {"lblPIOF", "10"}, {"lblZOF", "5.15"}, {"lblNEZF", "0"}, {"lblTIP", "0 - Puno radno vreme"},
             {"txtMinNeto", "0"}});
        s.setContext(3, 2024);
        s.mFondSati = Money(160);
        ctx.pitajDaNe = [this](const QString& q) {
            asked << q;
            return 1;
        };
    }
    void set(Fields fields) { setFields(s, fields); }
    void expectTexts(Fields fields) { expectFields(s, fields); }

    GrossSheet s;
    GrossContext ctx;
    QStringList asked;
};

TEST_F(GrossUpTest, GrossToNetAndBackGivesTheSameGross)
{
    s.setText("txtBruto", "100000");
    obracunajIzBruta(s, ctx);
    ASSERT_EQ(s.text("txtNeto"), "72600.00");
    s.setText("txtBruto", "");
    grossFromNet(s, ctx);
    expectTexts({{"txtBruto", "100000.00"}, {"txtNeto", "72600.00"}, {"txtOBAVEZA", "115150.00"}});
}

// The rounded gross-up may miss the net by a para (net 49,338 at the rates of
// February 2025 grossed up to 66,327.68, which leaves 49,337.99): the gross
// is then the para whose parts leave the net typed.
TEST_F(GrossUpTest, GrossLeavesExactlyTheNetTyped)
{
    set({{"lblPO", "28423"}, {"txtNeto", "49338"}});
    grossFromNet(s, ctx);
    expectTexts({{"txtBruto", "66327.69"}, {"txtDPIO", "9285.88"}, {"txtNeto", "49338.00"}});
    for (int i = 0; i < 1500; ++i) {
        const Money net = Money(40000 + 3 * i) + Money::fromUnits(100 * (i % 100));
        s.setPlain("txtNeto", net);
        grossFromNet(s, ctx);
        EXPECT_EQ(s.money("txtNeto"), net) << net.toString().toStdString();
    }
}

TEST_F(GrossUpTest, WorkedExampleWorksBackSeniorityAndBases)
{
    set({{"txtNeto", "72600"}, {"txtGRD", "10"}, {"lblMinuli", "0.4"}});
    grossFromNet(s, ctx);
    expectTexts({{"txtBruto", "100000.00"}, {"txtNeto", "72600.00"}, {"txtZMinuli", "3846"}, {"txtOBruto", "96154"},
                 {"txtONeto", "69904"}, {"txtZProduzeni", "0"}});
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(GrossUpTest, HourAdditionsFromThePriceAndLeaveOutsideTheSeniorityBase)
{
    set({{"lblTIP", ""}, {"txtNeto", "72600"}, {"txtCena_rada", "500"}, {"txtSatiProduzeni", "10"},
         {"lblProduzeni", "26"}, {"txtGRD", "10"}, {"lblMinuli", "0.4"}, {"txtGod", "4000"}, {"txtTopli", "2000"}});
    grossFromNet(s, ctx);
    // Seniority: 0.04 x (100000 - 1300 - 2000) / 1.04 = 3719.23; leave stays inside.
    expectTexts({{"txtBruto", "100000.00"}, {"txtZProduzeni", "1300"}, {"txtZMinuli", "3719"},
                 {"txtOBruto", "88981"}});
}

TEST_F(GrossUpTest, NoSeniorityLeavesTheBaseGrossEqualToTheGross)
{
    s.setText("txtNeto", "50000");
    grossFromNet(s, ctx);
    EXPECT_EQ(s.text("txtZMinuli"), "0");
    EXPECT_EQ(s.number("txtOBruto"), s.number("txtBruto"));
}

// A net whose gross lies beyond the money range is refused as such; it used
// to come out as a gross of zeros with every tax and contribution 0.
TEST_F(GrossUpTest, GrossBeyondTheMoneyRangeIsRefusedNotZero)
{
    for (const char* net : {"100000000000000000000", "1e20", "900000000000000"}) {
        SetUp();
        s.setText("txtNeto", net);
        EXPECT_THROW(grossFromNet(s, ctx), MoneyRangeError) << net;
        EXPECT_NE(s.text("txtBruto"), "0.00") << net;
    }
}

// Below the tax-free amount the net bears no tax, so the gross-up leaves it out.
TEST_F(GrossUpTest, NetBelowTheTaxFreeAmountIsGrossedUpWithoutTax)
{
    s.setText("txtNeto", "10000");
    grossFromNet(s, ctx);
    expectTexts({{"txtBruto", "12484.39"}, {"txtPZ", "0.00"}, {"txtNeto", "10000.00"}, {"txtONeto", "10000"}});
    GrossRates r = GrossRates::read(s);
    r.pz = 100;
    EXPECT_EQ(grossUpNet(72600, r), Money());  // rates leave nothing of the gross
}

TEST_F(GrossUpTest, TypeThreeOnTheMinimumBase)
{
    set({{"lblTIP", "3 - minimalna bruto"}, {"txtMinBruto", "40000"}, {"txtNeto", "30000"}, {"txtMinNeto", "45000"},
         {"txtRegres", "1000"}, {"txtZMinuli", "460"}, {"txtZProduzeni", "77"}, {"txtONeto", "5"}});
    grossFromNet(s, ctx);
    // Contributions on the minimum base, the tax on the gross: (39,400 - 25,000) x 10 %.
    expectTexts({{"txtPZ", "1440.00"}, {"txtDPIO", "5600.00"}, {"txtDZO", "2060.00"}, {"txtDNEZ", "300.00"},
                 {"txtDUK", "7960.00"}, {"txtBruto", "39400.00"}, {"txtNeto", "30000"}, {"txtDPIOF", "4000.00"},
                 {"txtDZOF", "2060.00"}, {"txtDNEZF", "0.00"}, {"txtDUKUF", "6060.00"},
                 // the gross plus the employer's contributions, never less than the gross
                 {"txtOBAVEZA", "45460.00"}, {"txtOBruto", "37940"}, {"txtZProduzeni", "77"}, {"txtONeto", "5"},
                 {"txtISplata", "30000"}});
    EXPECT_EQ(s.money("txtBruto") - s.money("txtDUK") - s.money("txtPZ"), Money(30000));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(GrossUpTest, TypeFourOnTheMaximumBase)
{
    set({{"lblTIP", "4 - maksimalna bruto"}, {"txtMaxBruto", "500000"}, {"txtNeto", "600000"}});
    grossFromNet(s, ctx);
    expectTexts({{"txtDUK", "99500.00"}, {"txtBruto", "774444.44"}, {"txtPZ", "74944.44"}, {"txtNeto", "600000"},
                 {"txtDPIOF", "50000.00"}, {"txtDUKUF", "75750.00"}, {"txtOBAVEZA", "850194.44"},
                 {"txtOBruto", "774444.44"}});
    EXPECT_EQ(s.money("txtBruto") - s.money("txtDUK") - s.money("txtPZ"), Money(600000));
}

TEST_F(GrossUpTest, TypeFourBelowTheTaxFreeAmountBearsNoTax)
{
    set({{"lblTIP", "4"}, {"txtMaxBruto", "10000"}, {"txtNeto", "5000"}});
    grossFromNet(s, ctx);
    expectTexts({{"txtDUK", "1990.00"}, {"txtBruto", "6990.00"}, {"txtPZ", "0.00"}, {"txtOBAVEZA", "8505.00"}});
}

}  // namespace
