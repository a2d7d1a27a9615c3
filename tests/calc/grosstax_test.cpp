/*
 * Checks the calculation from a typed gross to net pay, tax, contributions and the employer's
 * total, on a sheet whose boxes hold text. The fixture fills in rates and amounts, a test puts a
 * gross into txtBruto and calls obracunajIzBruta, and the results are read back as text, so the
 * number of decimals matters. Hooks in the context answer and record the question about the
 * minimum net and let one test count the deduction runs. grossNetShortcut and grossMinimumNet are
 * also called on their own.
 */
#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "sheetfields.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

const QString kQuestion = QStringLiteral(
    "Obracunali ste NETO zaradu koja je manja od minimalne propisane NETO zarade! "
    "Da li zelite novi obracun po minimalnoj NETO zaradi?");

class GrossTaxTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to put back rates that a previous case changed. It
    // does not write txtBruto or txtRadni_Sati, and it does not empty asked.
    void SetUp() override
    {
        set({{"lblPO", "25000"}, {"lblPZ", "10"}, {"lblPIO", "14"}, {"lblZO", "5.15"}, {"lblNEz", "0.75"},
             {"lblPIOF", "10"}, {"lblZOF", "5.15"}, {"lblNEZF", "0"}, {"lblPDodatniPar1", "0"},
             {"lblPDodatniPar2", "0"}, {"lblPDodatniPar3", "0"}, {"lblTIP", "0 - Puno radno vreme"},
             {"txtMinNeto", "0"}});
        s.setContext(3, 2024);
        s.mFondSati = Money(160);
        ctx.pitajDaNe = [this](const QString& q) {
            asked << q;
            return answer;
        };
    }
    void set(Fields fields) { setFields(s, fields); }
    void expectTexts(Fields fields) { expectFields(s, fields); }

    GrossSheet s;
    GrossContext ctx;
    QStringList asked;
    // 1 means yes and makes the calculation run again from the minimum; the default 2 leaves the
    // typed gross as it is.
    int answer = 2;
};

TEST_F(GrossTaxTest, WorkedExampleFromTheGross)
{
    s.setText("txtBruto", "100000");
    obracunajIzBruta(s, ctx);
    expectTexts({{"txtPZ", "7500.00"}, {"txtDPIO", "14000.00"}, {"txtDZO", "5150.00"}, {"txtDNEZ", "750.00"},
                 {"txtDUK", "19900.00"}, {"txtNeto", "72600.00"}, {"txtDPIOF", "10000.00"},
                 {"txtDZOF", "5150.00"}, {"txtDNEZF", "0.00"}, {"txtDodatni1", "0.00"}, {"txtDOdatni2", "0.00"},
                 {"txtDodatni3", "0.00"}, {"txtDUKUF", "15150.00"}, {"txtOBAVEZA", "115150.00"},
                 {"txtObustave", "0"}, {"txtISplata", "72600"}});
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(GrossTaxTest, ContributionsRoundHalvesToEvenExtrasIncluded)
{
    struct Case {
        const char* bruto;
        const char* rateLabel;
        const char* rate;
        const char* box;
        const char* expected;
    };
    // 5 % of 24692.50 is 1234.625 and goes down to the even 1234.62, while 5 % of 27487.50 is
    // 1374.375 and goes up to the even 1374.38. The third product, 407.409975, is no tie.
    const Case cases[] = {
        {"24692.50", "lblZO", "5", "txtDZO", "1234.62"},
        {"27487.50", "lblZO", "5", "txtDZO", "1374.38"},
        {"54321.33", "lblNEZF", "0.75", "txtDNEZF", "407.41"},
        {"100000", "lblPDodatniPar2", "3.5", "txtDOdatni2", "3500.00"},
    };
    for (const Case& c : cases) {
        SetUp();
        set({{"txtBruto", c.bruto}, {c.rateLabel, c.rate}});
        obracunajIzBruta(s, ctx);
        EXPECT_EQ(s.text(c.box), c.expected) << c.bruto;
    }
    // The sheet still holds the last case: 15150 of regular employer contributions plus 3500 for
    // the extra one. The sum fits only because SetUp put lblNEZF back to 0 after the case before.
    EXPECT_EQ(s.text("txtDUKUF"), "18650.00");
    EXPECT_EQ(s.text("txtOBAVEZA"), "118650.00");
}

// Ties of a share round to even on the exact value; through a binary double
// each of these went the other way (1291.105 was 1291.11, 500.045 was 500.05).
TEST_F(GrossTaxTest, TiesOfTheSharesRoundToEvenOnTheExactAmount)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"25070", "txtDZO", "1291.10"},        // 5.15 % is 1291.105
        {"25000.75", "txtDPIOF", "2500.08"},   // 10 % is 2500.075
        {"30000.45", "txtPZ", "500.04"},       // 10 % of 5000.45 above the tax-free amount
        {"30000.35", "txtPZ", "500.04"},       // 500.035
    };
    for (const auto& [bruto, box, expected] : cases) {
        SetUp();
        set({{"txtBruto", bruto}});
        obracunajIzBruta(s, ctx);
        EXPECT_EQ(s.text(box), expected) << bruto;
    }
}

// The formula gives a negative tax below the tax-free amount; there is none.
TEST_F(GrossTaxTest, GrossBelowTheTaxFreeAmountBearsNoTax)
{
    s.setText("txtBruto", "20000");
    obracunajIzBruta(s, ctx);
    // (20000 - 25000) x 10 % would be -500 and would raise the net. With the tax held at 0, only
    // the 19.9 % of contributions come off.
    expectTexts({{"txtPZ", "0.00"}, {"txtDUK", "3980.00"}, {"txtNeto", "16020.00"}});
}

TEST_F(GrossTaxTest, ZeroGrossGivesZerosAndAsksForTheMinimum)
{
    set({{"txtBruto", "0"}, {"lblPO", "0"}, {"txtMinNeto", "30000"}});
    obracunajIzBruta(s, ctx);
    expectTexts({{"txtPZ", "0.00"}, {"txtDUK", "0.00"}, {"txtNeto", "0.00"}, {"txtDUKUF", "0.00"},
                 {"txtOBAVEZA", "0.00"}});
    EXPECT_EQ(asked, QStringList{kQuestion});
}

TEST_F(GrossTaxTest, MinimumComparedByTypeAndHours)
{
    struct Case {
        const char* tip;
        const char* hours;
        int fund;
        const char* minimum;
        bool asks;
    };
    // Gross 100000 gives a net of 72600.
    const Case cases[] = {
        {"0", "160", 160, "72600", false},        // equal: no question
        {"0", "160", 160, "72600.01", true},
        {"", "80", 160, "100000", true},         // types other than 1 never prorate
        {"1 - Nepuno", "80", 160, "145200", false},  // prorated to 72600
        {"1 - Nepuno", "80", 160, "145202", true},   // 72601
        {"1 - Nepuno", "80", 0, "80000", true},  // no hour fund: the full minimum
        {"4", "80", 160, "80000", true},
        {"0", "160", 160, "", false},
    };
    // The 80-hour rows of other types have minimums that would fall below 72600 if halved (100000
    // to 50000, 80000 to 40000), so a question there shows that the full minimum was compared.
    for (const Case& c : cases) {
        SetUp();
        s.mFondSati = Money(c.fund);
        set({{"txtBruto", "100000"}, {"lblTIP", c.tip}, {"txtRadni_Sati", c.hours}, {"txtMinNeto", c.minimum}});
        obracunajIzBruta(s, ctx);
        EXPECT_EQ(!asked.isEmpty(), c.asks) << c.tip << " " << c.minimum;
        EXPECT_EQ(s.text("txtNeto"), "72600.00");
        // SetUp leaves this list alone, so without the clearing one question would also count for
        // the cases after it.
        asked.clear();
    }
}

TEST_F(GrossTaxTest, TypeOneMinimumIsProratedInWholeDinars)
{
    set({{"lblTIP", "1"}, {"txtRadni_Sati", "80"}, {"txtMinNeto", "40000"}});
    EXPECT_EQ(grossMinimumNet(s), Money(20000));
    set({{"txtRadni_Sati", "33"}, {"txtMinNeto", "40001"}});
    EXPECT_EQ(grossMinimumNet(s), Money(8250));  // 8250.20625
}

// After "DA" the gross rises by the smallest step that reaches the minimum,
// and the question is not asked again.
TEST_F(GrossTaxTest, YesRecalculatesOnceFromTheMinimum)
{
    int deductions = 0;
    ctx.obustave = [&](GrossSheet& sheet, const GrossContext& c) {
        ++deductions;
        grossNoDeductions(sheet, c);
    };
    answer = 1;
    set({{"txtBruto", "50000"}, {"txtMinNeto", "45000"}});
    obracunajIzBruta(s, ctx);
    EXPECT_EQ(asked, QStringList{kQuestion});
    // (45000 - 2500) / 0.701 is about 60627.67, but the tax and the shares are rounded one by one,
    // and at 60627.67 and 60627.68 the net comes to 44999.99. At 60627.69 they add up to 15627.69,
    // which leaves 45000.00.
    expectTexts({{"txtBruto", "60627.69"}, {"txtPZ", "3562.77"}, {"txtDPIO", "8487.88"}, {"txtDZO", "3122.33"},
                 {"txtDNEZ", "454.71"}, {"txtNeto", "45000.00"}, {"txtISplata", "45000"}, {"txtOBruto", "60627.69"},
                 {"txtONeto", "45000"}});
    // The gross that leaves the minimum exactly is found at once: one
    // calculation from the typed gross, one from the minimum.
    EXPECT_EQ(deductions, 2);
}

TEST_F(GrossTaxTest, NoLeavesTheNetBelowTheMinimum)
{
    set({{"txtBruto", "50000"}, {"txtMinNeto", "45000"}});
    obracunajIzBruta(s, ctx);
    EXPECT_EQ(asked.size(), 1);
    expectTexts({{"txtBruto", "50000"}, {"txtNeto", "37550.00"}});
}

TEST_F(GrossTaxTest, ShortcutWritesWholeNetAndAmountToPayOnly)
{
    set({{"txtBruto", "100000"}, {"txtObustave", "1500.5"}, {"txtPZ", "keep"}});
    // The deductions already on the sheet come off the net: 72600 - 1500.5 = 71099.5. The marker
    // in txtPZ shows that the tax box is not touched.
    grossNetShortcut(s);
    expectTexts({{"txtNeto", "72600"}, {"txtISplata", "71099.5"}, {"txtPZ", "keep"}});

    // Below the tax-free amount: contributions only, no negative tax.
    set({{"txtBruto", "20000"}, {"txtObustave", "0"}});
    grossNetShortcut(s);
    EXPECT_EQ(s.text("txtNeto"), "16020");
}

}  // namespace

namespace {

TEST(GrossNetShortcut, GrossBeyondTheCurrencyRangeDoesNotThrow)
{
    // A sheet of its own with a single rate: the tax and the other contributions are left empty
    // and take nothing, so 86 % of the gross remains.
    GrossSheet s;
    s.setText("lblPIO", "14");
    s.setText("txtBruto", "90000000000000");
    EXPECT_NO_THROW(grossNetShortcut(s));
    EXPECT_EQ(s.text("txtNeto"), "77400000000000");
}

}  // namespace
