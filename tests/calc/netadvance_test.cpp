/*
 * Checks the calculation of an advance from grade, coefficients, price and hours through the net
 * up to the gross, tax, contributions, solidarity reduction and amount to pay. The fixture fills
 * the sheet with one full worked month; a test overwrites a few boxes, runs obracunajAkontaciju
 * and compares the texts it leaves. The sheet keeps its contents between runs, so later steps of a
 * test build on earlier ones. Settings in the context choose between monthly and hourly price and
 * switch the reduction on, and a hook there can take over the deductions.
 */
#include "calc/netadvance.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The advance of the worked example: grade 5, K 2.5, price 20000, 176 of 176
// hours, 10 years at 0.4 %, previous second part 30000.
class NetAdvanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet.setContext(3, 2024, false);
        // Equal to the 176 hours worked below, so nothing is prorated until a test changes one of
        // the two.
        sheet.mFondSati = Money(176);
        set({{"txtID_Radnik", "7"},     {"txtOcena", "5"},      {"txtKOeficijent", "2"},
             {"txtFD", "0.5"},          {"txtOU", ""},          {"txtCena_rada", "20000"},
             {"txtRadni_Sati", "176"},  {"txtGRD", "10"},       {"lblMinuli", "0.4"},
             {"txtIIDeo", "30000"},     {"lblPO", "25000"},     {"txtminO", "40000"},
             {"lblPIO", "14"},          {"lblZO", "5.15"},      {"lblNEz", "0.75"},
             {"lblPZ", "10"},           {"lblPIOF", "10"},      {"lblZOF", "5.15"},
             {"lblNEZF", "0"},          {"lblRO", "0"}});
        ctx.postavke.nacinObracuna = 1;
        ctx.postavke.solidarniPorez = true;
    }

    void set(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        for (const auto& [name, value] : fields)
            sheet.setText(name, value);
    }

    void expectTexts(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        // Compares the text, not the value: 529.60 would not match 529.6.
        for (const auto& [name, value] : fields)
            EXPECT_EQ(sheet.text(name), value) << name;
    }

    NetSheet sheet;
    NetContext ctx;
};

TEST_F(NetAdvanceTest, ExampleMonthGivesItsExactTexts)
{
    // The base is 2.5 x 20000 = 50000, and seniority adds 4 %. The gross is (52000 - 2500) / 0.701
    // = 70613.41, where 2500 is 10 % of the tax-free amount and 0.701 is what 10 % tax and 19.9 %
    // contributions leave. The reduction is 20 % of 82000 - 60000.
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtOBruto", "50000"},
                 {"txtZMinuli", "2000"},
                 {"txtNeto", "52000"},
                 {"txtSviSati", "176"},
                 {"txtOsnovicaUmanjenje", "82000"},
                 {"txtSolidarni", "4400"},
                 {"txtPoreskoOslobodjenje", "25000"},
                 {"txtOsnovica", "70613.41"},
                 {"txtPZ", "4561.34"},
                 {"txtDPIO", "9885.88"},
                 {"txtDZO", "3636.59"},
                 {"txtDNEZ", "529.6"},
                 {"txtDUK", "14052.07"},
                 {"txtBruto", "70613.41"},
                 {"txtDPIOF", "7061.34"},
                 {"txtDZOF", "3636.59"},
                 {"txtDNEZF", "0"},
                 {"txtDRO", "0"},
                 {"txtDUKUF", "10697.93"},
                 {"txtOBAVEZA", "81311.34"},
                 // No deductions hook: nothing deducted, the reduction is.
                 {"txtObustave", "0"},
                 {"txtISplata", "47600"}});
    // The advance writes the boxes only.
    EXPECT_EQ(sheet.text("lblNETOK"), "");
    EXPECT_EQ(sheet.text("lblNETOA"), "");
}

TEST_F(NetAdvanceTest, DeductionsRunOnceThroughTheHookOnTheFinishedNet)
{
    std::vector<QString> seen;
    ctx.obustave = [&](NetSheet& s, const NetContext&) {
        seen.push_back(s.text("txtNeto") + "/" + s.text("txtOBAVEZA") + "/" + QString::number(s.idRadnik())
                       + "/" + QString::number(s.konacni()));
        s.setText("txtObustave", "1500");
        // A hook has to write the amount to pay itself and take the reduction off as well: 52000 -
        // 1500 - 4400 = 46100.
        s.setPlain("txtISplata", s.money("txtNeto") - s.money("txtObustave") - s.money("txtSolidarni"));
    };
    obracunajAkontaciju(sheet, ctx);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "52000/81311.34/7/0");
    EXPECT_EQ(sheet.text("txtISplata"), "46100");
}

TEST_F(NetAdvanceTest, PartTimeProratesTaxFreeAmountAndMinimumBaseAndTaxNeverNegative)
{
    set({{"txtRadni_Sati", "88"}});
    obracunajAkontaciju(sheet, ctx);
    EXPECT_EQ(sheet.text("txtPoreskoOslobodjenje"), "12500");
    EXPECT_EQ(sheet.text("txtNeto"), "26000");

    // A net below the minimum net of the hours takes the prorated minimum base.
    set({{"txtCena_rada", "1000"}});
    obracunajAkontaciju(sheet, ctx);
    // Half the hours give 2.5 x 1000 / 2 = 1250, or 1300 with seniority. The minimum base is
    // halved too, to 20000, and contributions are taken from it: 14 % is 2800.
    expectTexts({{"txtNeto", "1300"}, {"txtOsnovica", "20000"}, {"txtDPIO", "2800"}, {"txtPZ", "0"}});

    // One hour short of the fund prorates as well; the full fund does not.
    set({{"txtRadni_Sati", "175"}, {"txtCena_rada", "20000"}});
    obracunajAkontaciju(sheet, ctx);
    EXPECT_EQ(sheet.text("txtPoreskoOslobodjenje"), "24857.9545");
}

TEST_F(NetAdvanceTest, NetEqualToTheMinimumNetIsGrossedUp)
{
    // NMIN of the full month: 25000 * 10 / 100 + 40000 * 70.1 / 100 = 30540.
    set({{"txtCena_rada", "0"}, {"txtTopli", "30540"}});
    obracunajAkontaciju(sheet, ctx);
    EXPECT_EQ(sheet.text("txtOsnovica"), "40000");  // (3054000 - 250000) / 70.1
    set({{"txtTopli", "30539"}});
    obracunajAkontaciju(sheet, ctx);
    EXPECT_EQ(sheet.text("txtOsnovica"), "40000");  // the minimum base itself
    // The tax does not follow the minimum base. Contributions are 19.9 % of 40000 = 7960, so the
    // gross is (30539 + 7960 - 2500) / 0.9 = 39998.89, and 10 % of the part above 25000 is
    // 1499.89.
    EXPECT_EQ(sheet.text("txtPZ"), "1499.89");
}

// The advance's base is its gross wherever the net was grossed up: the base
// rounded on its own used to stand a para or two apart from it.
TEST_F(NetAdvanceTest, BaseIsTheGrossWhereNoMinimumApplies)
{
    // (31006 - 2500) / 0.701 rounds to 40664.76, yet the gross whose rounded parts leave this net
    // is 40664.78. The nets lie above the minimum net of 30540, so the minimum base plays no part.
    const std::pair<const char*, const char*> cases[] = {
        {"31000", "40656.2"}, {"31006", "40664.78"}, {"31012", "40673.33"}};
    for (const auto& [net, gross] : cases) {
        SCOPED_TRACE(net);
        set({{"txtCena_rada", "0"}, {"txtTopli", net}});
        obracunajAkontaciju(sheet, ctx);
        expectTexts({{"txtNeto", net}, {"txtBruto", gross}, {"txtOsnovica", gross}});
    }
}

TEST_F(NetAdvanceTest, SolidarityReductionBands)
{
    set({{"txtCena_rada", "0"}, {"txtIIDeo", "0"}});
    // The amounts fit 20 % of the part between 60000 and 100000 and 25 % above that: 120000 gives
    // 8000 + 5000. For 75000.50 the 3000.10 is written in whole dinars.
    const std::pair<const char*, const char*> cases[] = {
        {"60000", "0"}, {"75000.50", "3000"}, {"100000", "8000"}, {"120000", "13000"}, {"0", "0"}};
    for (const auto& [net, reduction] : cases) {
        set({{"txtTopli", net}});
        obracunajAkontaciju(sheet, ctx);
        EXPECT_EQ(sheet.text("txtSolidarni"), reduction) << net;
    }
    // The previous month's second part counts towards the base.
    set({{"txtTopli", "40000"}, {"txtIIDeo", "35000.5"}});
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtOsnovicaUmanjenje", "75000.5"}, {"txtSolidarni", "3000"}});

    // With the setting off, the reduction is written as 0 and its base box is not touched, as the
    // marker shows.
    ctx.postavke.solidarniPorez = false;
    set({{"txtOsnovicaUmanjenje", "x"}});
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtSolidarni", "0"}, {"txtOsnovicaUmanjenje", "x"}});
}

TEST_F(NetAdvanceTest, GradeFactorIsHeldWithFourDecimals)
{
    // 0.99224 and 1.00776 kept as Money are 0.9922 and 1.0078.
    set({{"txtKOeficijent", "1"}, {"txtFD", "0"}, {"txtCena_rada", "10000"}, {"txtGRD", "0"}});
    // With K 1, full hours, no seniority and a price of 10000, the base shows the grade factor
    // directly, times ten thousand.
    const std::pair<const char*, const char*> cases[] = {{"5", "10000"}, {"4", "9922"}, {"6", "10078"}};
    for (const auto& [grade, base] : cases) {
        set({{"txtOcena", grade}});
        obracunajAkontaciju(sheet, ctx);
        EXPECT_EQ(sheet.text("txtOBruto"), base) << grade;
    }
}

TEST_F(NetAdvanceTest, HoursByKindLeaveAndWhatCountsAsWorkedTime)
{
    // 100 dinars an hour at K 1 and grade 5.
    set({{"txtKOeficijent", "1"}, {"txtFD", "0"}, {"txtCena_rada", "17600"}, {"txtGRD", "0"},
         {"lblProduzeni", "26"}, {"lblPripravnost", "10"}, {"lblNocni", "26"}, {"lblOdsustvo", "45"},
         {"txtSatiPripravnostAktivna", "10"}, {"txtSatiPripravnost", "10"}, {"txtSatiNocni", "3"},
         {"txtSatiProduzeni", "2"}, {"txtProsek", "500"}, {"txtSatiBol65", "8"},
         {"txtSatiBol100", "8"}, {"txtSatiGod", "16"}, {"txtSAtiODsustvo", "8"},
         {"txtRadni_Sati", "136"}});
    // An hour costs 17600 / 176 = 100. Regular hours and the additions use that price, while leave
    // uses the average of 500 from txtProsek: 8 x 500 x 65 % = 2600.
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtOBruto", "13600"},
                 {"txtZPripravnostAktivna", "260"},  // the overtime rate
                 {"txtZPripravnost", "100"},
                 {"txtZNocni", "78"},
                 {"txtZProduzeni", "52"},
                 {"txtBol65", "2600"},
                 {"txtBol100", "4000"},
                 {"txtGod", "8000"},
                 {"txtZOdsustvo", "1800"},
                 // 136 + 2 + 10 + 8 + 8 + 16 + 8: passive standby and night hours do not count.
                 {"txtSviSati", "188"},
                 {"txtNeto", "30490"}});
}

TEST_F(NetAdvanceTest, StimulationAndDecreeFromPercentOrTypedAmount)
{
    set({{"txtProcStimulacija", "10"}, {"txtStimulacija", "999"}, {"txtProcUredba", "0"},
         {"txtUredba", "12,5"}});
    // A percentage above 0 wins over the typed amount, so 10 % of 50000 replaces 999. At 0 the
    // typed amount stands: it is read with its decimal comma, and 12.5 goes to the even 12.
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtStimulacija", "5000"}, {"txtUredba", "12"}, {"txtNeto", "57012"}});
    set({{"txtProcStimulacija", ""}, {"txtStimulacija", ""}});
    obracunajAkontaciju(sheet, ctx);
    EXPECT_EQ(sheet.text("txtStimulacija"), "0");
}

TEST_F(NetAdvanceTest, HourlyPriceHasNoGradeFactorAndLeavesTheReductionAlone)
{
    // The price now counts per hour: 2.5 x 100 x 176 = 44000, with no factor for grade 4. The 123
    // stays in its box although solidarniPorez is on.
    ctx.postavke.nacinObracuna = 0;
    set({{"txtOcena", "4"}, {"txtCena_rada", "100"}, {"txtSolidarni", "123"}, {"lblNocni", "26"},
         {"txtSatiNocni", "4"}, {"txtGRD", "0"}});
    obracunajAkontaciju(sheet, ctx);
    expectTexts({{"txtOBruto", "44000"}, {"txtZNocni", "260"}, {"txtSolidarni", "123"}});
}

TEST_F(NetAdvanceTest, NoFundOfHoursGivesZeroAmountsInsteadOfFailing)
{
    // The monthly price is divided by this fund, so 0 needs its own path: the base pay becomes 0
    // and nothing is thrown.
    sheet.mFondSati = Money();
    EXPECT_NO_THROW(obracunajAkontaciju(sheet, ctx));
    EXPECT_EQ(sheet.text("txtOBruto"), "0");
}

}  // namespace
