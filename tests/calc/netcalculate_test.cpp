/*
 * Exercises the calculations around the net sheet: working an employer's cost back to gross and
 * net, correcting December 2022, and choosing between the advance and the final calculation. The
 * fixture fills a sheet with rates and coefficients, each test sets a few more boxes, calls one
 * function and compares the resulting texts. Deductions, dialogs and database lookups reach the
 * code as callbacks in NetContext and NetCalcServices, so the tests replace them with lambdas that
 * record their calls or return set values.
 */
#include "calc/netcalculate.h"
#include "sheetfields.h"
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

class NetCalculateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument chooses the part of the month: true is the final calculation, false
        // the advance.
        sheet.setContext(3, 2024, true);
        sheet.mFondSati = Money(176);
        set({{"lblPIOF", "10"}, {"lblZOF", "5.15"}, {"lblNEZF", "0"}, {"lblPIO", "14"},
             {"lblZO", "5.15"}, {"lblNEz", "0.75"}, {"lblPZ", "10"}, {"lblPO", "19300"},
             {"txtKOeficijent", "1"}, {"txtFD", "0.5"}, {"txtOU", ""}, {"txtDRO", "77"},
             {"txtGRD", "12"}, {"txtGrd2", "15"}, {"txtZMinuli", "3000"}});
        // No database, dialog or deduction hook is set here, so a test that needs one assigns it
        // itself.
        ctx.postavke.nacinObracuna = 1;
    }

    void set(Fields fields) { setFields(sheet, fields); }

    void expectTexts(Fields fields) { expectFields(sheet, fields); }

    NetSheet sheet;
    NetContext ctx;
};

// Each part is the share of the gross, so the net is the gross less them
// (93,245.67; the parts of the unrounded gross gave 93,245.68).
TEST_F(NetCalculateTest, EmployerCostWorkedBackIntoGrossAndNet)
{
    // The employer's rates add up to 15.15 %, so the gross is 150000 / 1.1515 = 130264.87. Tax is
    // 10 % of 130264.87 - 19300, which is 11096.49, and the employee's contributions come to
    // 25922.71. The net of 93245.67 divided by the coefficients 1 + 0.5 gives the price of work,
    // 62163.78; the empty txtOU counts as zero.
    obracunajIzObaveze(sheet, ctx, Money(150000));
    expectTexts({{"txtBruto", "130264.87"},  {"txtPZ", "11096.49"},   {"txtDPIO", "18237.08"},
                 {"txtDZO", "6708.64"},      {"txtDNEZ", "976.99"},   {"txtDUK", "25922.71"},
                 {"txtNeto", "93245.67"},    {"txtDPIOF", "13026.49"}, {"txtDZOF", "6708.64"},
                 {"txtDNEZF", "0.00"},       {"txtDUKUF", "19735.13"}, {"txtOBAVEZA", "150000.00"},
                 {"txtCena_rada", "62163.78"}, {"txtOBruto", "93245.67"},
                 {"txtGRD", "0"},            {"txtGrd2", "0"},        {"txtZMinuli", "0"},
                 {"txtDRO", "77"},
                 // The month column takes the boxes' texts.
                 {"lblObavezaK", "150000.00"}, {"lblDUKUFK", "19735.13"}, {"lblDPIOFK", "13026.49"},
                 {"lblDUKK", "25922.71"},    {"lblNETOK", "93245.67"}, {"lblBrutoK", "130264.87"},
                 {"lblPZK", "11096.49"},     {"lblzMinuliK", "0"},    {"lblObrutoK", "93245.67"}});

    // Without coefficients the whole net is the price of work at K 1.
    set({{"txtKOeficijent", "0"}, {"txtFD", ""}});
    obracunajIzObaveze(sheet, ctx, Money(150000));
    expectTexts({{"txtKOeficijent", "1"}, {"txtCena_rada", "93245.67"}});
}

// Fixed: the new net used to leave the deductions and the amount to pay of
// the earlier net in the sheet; they now follow the new net.
TEST_F(NetCalculateTest, EmployerCostRunsTheDeductionsAgainOnTheNewNet)
{
    std::vector<QString> nets;
    // The hook records each net it is handed, so the size of nets counts the runs and its content
    // shows that the new net was already in the sheet.
    ctx.obustave = [&](NetSheet& s, const NetContext&) {
        nets.push_back(s.text("txtNeto"));
        s.setText("txtObustave", "1000");
        s.setPlain("txtISplata", s.money("txtNeto") - s.money("txtObustave") - s.money("txtSolidarni"));
        s.setPlain("lblIsplataK", s.money("txtISplata") + s.money("lblISplataA"));
    };
    set({{"txtObustave", "5000"}, {"txtISplata", "1"}});
    // The 5000 and the 1 set above must be gone afterwards: 93245.67 - 1000 leaves 92245.67 to
    // pay.
    obracunajIzObaveze(sheet, ctx, Money(150000));
    ASSERT_EQ(nets, std::vector<QString>{"93245.67"});
    expectTexts({{"txtObustave", "1000"}, {"txtISplata", "92245.67"}, {"lblIsplataK", "92245.67"}});

    // The advance reruns its own deductions too.
    sheet.setContext(3, 2024, false);
    obracunajIzObaveze(sheet, ctx, Money(150000));
    EXPECT_EQ(nets.size(), 2u);

    // A final calculation made without deductions keeps none: net paid in full.
    sheet.setContext(3, 2024, true);
    // The count stays at 2 because this switch keeps the hook from running, although it is still
    // assigned.
    ctx.postavke.bezObustava = true;
    obracunajIzObaveze(sheet, ctx, Money(150000));
    EXPECT_EQ(nets.size(), 2u);
    EXPECT_EQ(sheet.text("txtISplata"), "93245.67");
}

TEST_F(NetCalculateTest, ObligationDialogAsksAndAnUnconfirmedDialogIsZero)
{
    QString asked;
    ctx.unesiBroj = [&](const QString& prompt, Money) {
        asked = prompt;
        return Money(150000);
    };
    netFromAskedObligation(sheet, ctx);
    EXPECT_EQ(asked, "Unesite ukupnu obavezu firme!");
    EXPECT_EQ(sheet.text("txtBruto"), "130264.87");

    // With no dialog assigned the obligation is zero, and the figures of the 150000 run are
    // overwritten with 0.00.
    ctx.unesiBroj = nullptr;
    netFromAskedObligation(sheet, ctx);
    expectTexts({{"txtOBAVEZA", "0.00"}, {"txtBruto", "0.00"}, {"txtPZ", "0.00"}, {"txtNeto", "0.00"}});
}

// Fixed: a gross below the tax-free amount gave a negative tax that raised the net.
TEST_F(NetCalculateTest, GrossBelowTheTaxFreeAmountPaysNoTax)
{
    // The gross of 17368.65 lies under the 19300 free of tax, so only the contributions come off:
    // 17368.65 - 3456.36 = 13912.29.
    obracunajIzObaveze(sheet, ctx, Money(20000));
    // 20000 / 1.1515 = 17368.6496; contributions 19.9 % of it.
    expectTexts({{"txtBruto", "17368.65"}, {"txtPZ", "0.00"}, {"txtDUK", "3456.36"}, {"txtNeto", "13912.29"}});
}

class NetDecemberTest : public NetCalculateTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first because it sets the context to March 2024, which the next
        // line replaces.
        NetCalculateTest::SetUp();
        sheet.setContext(12, 2022, true);
        set({{"txtDZOF", "6708.64"}, {"txtDNEZF", "0"}, {"txtDRO", "0"}, {"lblDPIOFA", "1000"},
             {"lblDZOFK", "6708.64"}, {"lblDNEZFK", "0"}, {"lblDROK", "0"}, {"lblDUKUFA", "1500"},
             {"lblBrutoK", "130264.87"}, {"lblObavezaA", "20000"}, {"txtDUKUF", "1"}, {"lblDUKUFK", "1"}});
    }
};

TEST_F(NetDecemberTest, FinalCalculationCorrectsPensionContributionAndTotals)
{
    // The contribution is 10 % of lblBrutoK, 13026.49, and the month column adds the advance's
    // 1000. With lblDZOFK the month's total is 14026.49 + 6708.64 = 20735.13, and its box is that
    // less the advance's 1500. The month's obligation is 130264.87 + 20735.13 = 151000, and less
    // the advance's 20000 its box is 131000.
    netDecember2022Correction(sheet);
    expectTexts({{"txtDPIOF", "13026.49"},
                 {"lblDPIOFK", "14026.49"},
                 // Fixed: the totals follow the new contribution.
                 {"lblDUKUFK", "20735.13"},
                 {"txtDUKUF", "19235.13"},
                 {"lblObavezaK", "151000"},
                 {"txtOBAVEZA", "131000"}});
}

TEST_F(NetDecemberTest, AdvanceCorrectsItsBoxesOnly)
{
    sheet.setContext(12, 2022, false);
    set({{"txtBruto", "130264.87"}, {"lblObavezaK", "x"}});
    // An advance starts from txtBruto instead: 13026.49 + 6708.64 = 19735.13, and with the gross
    // that makes 150000. The "x" shows that the month column is not written.
    netDecember2022Correction(sheet);
    expectTexts({{"txtDPIOF", "13026.49"}, {"txtDUKUF", "19735.13"}, {"txtOBAVEZA", "150000"},
                 {"lblObavezaK", "x"}, {"lblDPIOFK", ""}});
}

TEST_F(NetDecemberTest, AnyOtherMonthChangesNothing)
{
    // Month and year must both match: a neighbouring month of 2022 and the Decembers on either
    // side leave the preset 1 in txtDUKUF.
    for (const auto& [mesec, godina] : {std::pair{11, 2022}, std::pair{12, 2023}, std::pair{12, 2021}}) {
        sheet.setContext(mesec, godina, true);
        netDecember2022Correction(sheet);
        expectTexts({{"txtDPIOF", ""}, {"lblDPIOFK", ""}, {"txtDUKUF", "1"}, {"txtOBAVEZA", ""}});
    }
}

TEST_F(NetCalculateTest, AdvanceTakesThePreviousMonthsSecondPartWhileTheReductionIsShown)
{
    std::vector<std::tuple<qint32, int, int>> calls;
    NetCalcServices services;
    // The stub records what it is asked and returns 12345.5, as a Money unit is a ten-thousandth.
    services.drugiDeo = [&](qint32 id, int mesec, int godina) {
        calls.emplace_back(id, mesec, godina);
        return Money::fromUnits(123455000);
    };
    sheet.setContext(1, 2024, false);
    set({{"txtID_Radnik", "42"}, {"txtIIDeo", "7"}});
    // The setting alone is not enough: the lookup also needs the frame's flag, which is still off
    // in the first run.
    ctx.postavke.solidarniPorez = true;

    // Hidden frame: the second part stays as the window left it.
    EXPECT_TRUE(netCalculate(sheet, ctx, services));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sheet.text("txtIIDeo"), "7");

    // January looks back at December of the year before.
    sheet.setFlag(NetSheet::kFraSolidarni, true);
    EXPECT_TRUE(netCalculate(sheet, ctx, services));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(42, 12, 2023));
    EXPECT_EQ(sheet.text("txtIIDeo"), "12345.5");

    sheet.setContext(6, 2024, false);
    netCalculate(sheet, ctx, services);
    EXPECT_EQ(calls.back(), std::make_tuple(42, 5, 2024));
}

TEST_F(NetCalculateTest, FinalPartRunsTheFinalCalculation)
{
    NetCalcServices services;
    bool askedSecondPart = false;
    services.drugiDeo = [&](qint32, int, int) {
        askedSecondPart = true;
        return Money();
    };
    // The flag that makes an advance ask for the second part is on here, so only the final context
    // can explain that the service is not called.
    sheet.setFlag(NetSheet::kFraSolidarni, true);
    set({{"txtOcena", "5"}, {"txtCena_rada", "20000"}, {"txtRadni_Sati", "176"}, {"lblCena", "20000"}});
    netCalculate(sheet, ctx, services);
    EXPECT_FALSE(askedSecondPart);
    // Only the final calculation fills the month column.
    EXPECT_NE(sheet.text("lblNETOK"), "");
}

TEST_F(NetCalculateTest, WiredServicesWithoutADatabaseGiveNoSecondPart)
{
    const NetCalcServices services = netCalcServices(ctx);
    // Both services are wired even though ctx has no database; the lookup then answers zero.
    ASSERT_TRUE(services.drugiDeo && services.prosek);
    EXPECT_EQ(services.drugiDeo(42, 12, 2023), Money());
}

TEST_F(NetCalculateTest, AverageButtonRunsTheAverage)
{
    NetCalcServices services;
    netHourlyAverage(sheet, ctx, services);  // nothing wired: nothing happens
    services.prosek = [](NetSheet& s, const NetContext&) { s.setText("txtProsek", "512.25"); };
    netHourlyAverage(sheet, ctx, services);
    EXPECT_EQ(sheet.text("txtProsek"), "512.25");
}

}  // namespace
