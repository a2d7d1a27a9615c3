/*
 * Checks how the gross sheet turns hours, price, coefficient and seniority into base net, base
 * gross, additions and total gross. Most tests install the handlers and then set fields, so each
 * change recalculates what depends on it; others call a single step directly. The fund of hours
 * and the full tax-free amount sit in mFondSati and mPoreskoOslobodjenje, and the prorated share
 * is shown in lblPO. Gross is found from net as (net - 10 % of lblPO) / 0.701 at the fixture's
 * rates.
 */
#include "calc/grossinputs.h"
#include <gtest/gtest.h>

namespace {

QString t(const GrossSheet& s, const char* name)
{
    return s.text(QString::fromLatin1(name));
}

void set(GrossSheet& s, const char* name, const char* text)
{
    s.setText(QString::fromLatin1(name), QString::fromLatin1(text));
}

// May 2015: PIO 14, ZO 5.15, NEZ 0.75, PZ 10, PO 15000, overtime and night
// 26 %, seniority 0.4 % a year, fund 168 hours.
class GrossInputs : public ::testing::Test {
protected:
    GrossSheet s;
    GrossContext ctx;

    void SetUp() override
    {
        s.setContext(5, 2015);
        for (const auto& [name, text] : {std::pair{"lblPIO", "14"}, {"lblZO", "5.15"}, {"lblNEz", "0.75"},
                                         {"lblPZ", "10"}, {"lblPO", "15000"}, {"lblProduzeni", "26"},
                                         {"lblNocni", "26"}, {"lblMinuli", "0.4"}, {"lblTIP", "0 - Puno radno vreme"}})
            set(s, name, text);
        // The full monthly amount is kept apart from lblPO, which proration overwrites. Each share
        // is worked out from this one, so it can rise again after falling.
        s.mPoreskoOslobodjenje = Money(15000);
        s.mFondSati = Money(168);
    }
    // Not part of SetUp, so that a test can choose the type or the price mode before any handler
    // reacts.
    void install()
    {
        installHourEntryHandlers(s);
        installGrossHourHandlers(s, ctx);
    }
};

TEST(GrossFund, FundOfHoursAndRegularHoursReset)
{
    GrossSheet s;
    installHourEntryHandlers(s);
    set(s, "txtPreProduzeni", "10");
    // The fund is 8 hours for each weekday: May 2015 has 21, which gives 168. With a last argument
    // of 0 the entered hours are left alone.
    izracunajFondSatiBruto(s, 5, 2015, 0);
    EXPECT_EQ(s.mFondSati, Money(168));
    EXPECT_EQ(t(s, "txtPreProduzeni"), QStringLiteral("10"));
    // With 1 the regular hours are set to the new fund and overtime is cleared, in the entry
    // fields and in the paid hours behind them.
    izracunajFondSatiBruto(s, 2, 2015, 1);
    EXPECT_EQ(s.mFondSati, Money(160));
    EXPECT_EQ(t(s, "txtPreProduzeni"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtSatiProduzeni"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtpreRedovan"), QStringLiteral("160"));
    EXPECT_EQ(t(s, "txtRadni_Sati"), QStringLiteral("160"));
    izracunajFondSatiBruto(s, 3, 2015, 0);
    EXPECT_EQ(s.mFondSati, Money(176));
    // A leap year: 29 February 2024 is a Thursday and adds a 21st working day.
    izracunajFondSatiBruto(s, 2, 2024, 0);
    EXPECT_EQ(s.mFondSati, Money(168));
}

TEST(GrossFund, HandlersSeeThePreviousFund)
{
    GrossSheet s;
    GrossContext ctx;
    installHourEntryHandlers(s);
    set(s, "lblTIP", "1");
    set(s, "lblPO", "0");
    s.mPoreskoOslobodjenje = Money(16000);
    s.mFondSati = Money(160);
    installGrossHourHandlers(s, ctx);
    izracunajFondSatiBruto(s, 5, 2015, 1);  // 168 hours against the old fund of 160
    // lblPO started at 0, so this shows that the handler ran. The share 168 / 160 is above 1 and
    // is held at the full 16000.
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("16000"));
    EXPECT_EQ(s.mFondSati, Money(168));
}

TEST(GrossSeniority, YearsOfService)
{
    struct Case {
        const char* pocetak;
        int mesec, godina;
        bool ukupan;
        const char *pg, *pm, *grd;
    };
    // March 2010 to February 2015 is 4 full years, not 5. With ukupanMinuliRad the earlier 3 years
    // and 6 months are added, and the months carry into another year: 8, not 7. A start after the
    // calculated month gives -1, while an empty or unreadable date gives 0 even if earlier service
    // is entered.
    for (const Case& c : {Case{"15.03.2010", 2, 2015, false, "3", "6", "4"},
                          Case{"15.03.2010", 2, 2015, true, "3", "6", "8"},
                          Case{"2015-03-01", 2, 2015, false, "0", "0", "-1"},
                          Case{"01.02.2014", 2, 2015, false, "0", "0", "1"},
                          Case{"", 2, 2015, true, "3", "6", "0"},
                          Case{"abc", 2, 2015, false, "0", "0", "0"}}) {
        GrossSheet s;
        GrossContext ctx;
        ctx.postavke.ukupanMinuliRad = c.ukupan;
        s.setContext(c.mesec, c.godina);
        set(s, "txtGRD", "9");
        set(s, "txtPocetak", c.pocetak);
        set(s, "txtPG", c.pg);
        set(s, "txtPM", c.pm);
        izracunajStazBruto(s, ctx);
        EXPECT_EQ(t(s, "txtGRD"), QString::fromLatin1(c.grd)) << c.pocetak << " " << c.ukupan;
    }
}

TEST_F(GrossInputs, FullTimeAboveTheFundKeepsGrossInProportion)
{
    install();
    set(s, "txtCena_rada", "150");
    set(s, "txtKOeficijent", "1.2");
    set(s, "txtGRD", "5");
    set(s, "txtTopli", "4000");
    set(s, "txtRegres", "1500");
    set(s, "txtpreRedovan", "160");
    set(s, "txtPreProduzeni", "10");
    set(s, "txtPreNocni", "8");
    EXPECT_EQ(t(s, "txtRadni_Sati"), QStringLiteral("178"));
    EXPECT_EQ(t(s, "txtONeto"), QStringLiteral("32040"));
    // Full time: the gross is found for the 168 hours of the fund and then scaled, (30240 - 1500)
    // / 0.701 x 178 / 168 = 43439. The tax-free amount thus grows with the hours.
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("43439"));
    EXPECT_EQ(t(s, "txtZProduzeni"), QStringLiteral("529"));
    EXPECT_EQ(t(s, "txtZNocni"), QStringLiteral("423"));
    EXPECT_EQ(t(s, "txtZMinuli"), QStringLiteral("869"));
    // 43439 + 529 + 423 + 869 + 4000 + 1500.
    EXPECT_EQ(t(s, "txtBruto"), QStringLiteral("50760"));
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("15000"));  // full time: not prorated

    // Part time above the fund: the plain gross-up.
    set(s, "lblTIP", "2");
    set(s, "txtPreNocni", "7");
    set(s, "txtPreNocni", "8");
    // (32040 - 1500) / 0.701 = 43566. Going to 7 night hours and back gives the handlers a change
    // to act on while the total stays at 178.
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("43566"));
}

TEST_F(GrossInputs, PartTimeProratesTaxFreeAndPaysLeave)
{
    set(s, "lblTIP", "1 - Nepuno radno vreme");
    install();
    set(s, "txtCena_rada", "150");
    set(s, "txtKOeficijent", "1.2");
    set(s, "txtpreRedovan", "80");
    set(s, "txtSatiBol65", "16");
    // Sick hours count towards the share: 15000 x (80 + 16) / 168 = 8571.
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("8571"));
    EXPECT_EQ(t(s, "txtONeto"), QStringLiteral("14400"));
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("19319"));
    // Without an average the hourly base is 19319 / 96 = 201.2396, and sick leave pays 65 % of it:
    // x 16 x 0.65 = 2093.
    EXPECT_EQ(t(s, "txtBol65"), QStringLiteral("2093"));  // H 201.2396

    set(s, "lblProsek", "250.00");
    set(s, "txtSatiBol100", "8");
    // A known average replaces that base, also for hours entered earlier: 250 x 16 x 0.65 = 2600.
    EXPECT_EQ(t(s, "txtBol65"), QStringLiteral("2600"));
    EXPECT_EQ(t(s, "txtBol100"), QStringLiteral("2000"));
}

TEST_F(GrossInputs, TaxFreeShareNeverExceedsTheMonthsAmount)
{
    set(s, "lblTIP", "1");
    install();
    set(s, "txtpreRedovan", "168");
    set(s, "txtSatiGod", "16");  // 184 paid hours against a fund of 168
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("15000"));
    set(s, "txtSatiGod", "0");
    set(s, "txtpreRedovan", "84");
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("7500"));
}

TEST_F(GrossInputs, WhichHoursProrateByType)
{
    set(s, "lblTIP", "2");
    install();
    set(s, "txtpreRedovan", "84");
    // Under type 2 short regular hours alone do not reduce the tax-free amount. Once leave is
    // entered the share follows all paid hours: 15000 x (84 + 42) / 168 = 11250.
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("15000"));
    set(s, "txtSatiGod", "42");
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("11250"));

    // No fund yet: nothing is prorated.
    s.mFondSati = Money();
    set(s, "lblPO", "15000");
    set(s, "txtSatiGod", "0");
    EXPECT_EQ(t(s, "lblPO"), QStringLiteral("15000"));
}

TEST_F(GrossInputs, GrossMonthlyPriceMode)
{
    ctx.brutoOsnovna = true;
    install();
    set(s, "txtCena_rada", "84000");
    set(s, "txtKOeficijent", "1");
    set(s, "txtONeto", "5");
    set(s, "txtpreRedovan", "168");
    // In this mode the price is a gross for the whole month, scaled by hours: 84000 x 168 / 168,
    // and below 84000 x 120 / 168 = 60000. The base net is emptied, as it plays no part.
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("84000"));
    EXPECT_EQ(t(s, "txtONeto"), QString());
    set(s, "txtpreRedovan", "120");
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("60000"));
    set(s, "txtSatiBol65", "8");
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("60000"));
    EXPECT_EQ(t(s, "txtBol65"), QStringLiteral("0"));  // no base net: no hourly base, no average
    set(s, "lblProsek", "500");
    set(s, "txtSatiBol65", "10");
    EXPECT_EQ(t(s, "txtBol65"), QStringLiteral("3250"));
}

TEST_F(GrossInputs, AdditionsFromTheBaseGross)
{
    // A typed base net of 30000 grossed up, with 168 hours, per hour of work.
    set(s, "txtRadni_Sati", "168");
    set(s, "txtOBruto", "40656");
    set(s, "txtSatiProduzeni", "10");
    izracunajDodatke(s, 1);
    // 40656 / 168 = 242 an hour, and 10 hours at 26 % give 629.2.
    EXPECT_EQ(t(s, "txtZProduzeni"), QStringLiteral("629"));  // H 242
    EXPECT_EQ(t(s, "txtBruto"), QStringLiteral("41285"));

    // poSatu 0 without a base net: no surcharge.
    set(s, "txtONeto", "");
    izracunajDodatke(s, 0);
    EXPECT_EQ(t(s, "txtZProduzeni"), QStringLiteral("0"));

    // A negative base gross becomes 0 first; a typed seniority amount is replaced.
    set(s, "txtOBruto", "-100");
    set(s, "txtGRD", "5");
    set(s, "txtZMinuli", "777");
    set(s, "txtFiksna", "1000.5");
    izracunajDodatke(s, 1);
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtZMinuli"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtBruto"), QStringLiteral("1000.5"));
}

TEST_F(GrossInputs, NewCalculationAndGivenBaseGross)
{
    install();
    set(s, "lblCena", "150");
    set(s, "lblTopli", "4000");
    set(s, "lblRegres", "1500");
    set(s, "txtKOeficijent", "1.2");
    set(s, "txtPocetak", "01.05.2010");
    set(s, "txtSatiBol65", "16");
    set(s, "txtStimulacija", "2000");
    s.mFondSati = Money();
    QStringList steps;
    // Stands in for the step that follows the total gross and notes the total it is given, so the
    // list shows both the amount and how often the step ran.
    ctx.izBruta = [&steps](GrossSheet& sh, const GrossContext&) { steps << sh.text(QStringLiteral("txtBruto")); };
    // Hours, seniority, price and allowances are filled in from the month and the lbl fields,
    // while sick hours and stimulation from before are cleared. Although many fields change,
    // izBruta runs once, at the end.
    pripremiObracunBruto(s, ctx);
    EXPECT_EQ(s.mFondSati, Money(168));
    EXPECT_EQ(t(s, "txtGRD"), QStringLiteral("5"));
    EXPECT_EQ(t(s, "txtRadni_Sati"), QStringLiteral("168"));
    EXPECT_EQ(t(s, "txtCena_rada"), QStringLiteral("150"));
    EXPECT_EQ(t(s, "txtONeto"), QStringLiteral("30240"));
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("40999"));  // (30240 - 1500) / 0.701
    EXPECT_EQ(t(s, "txtSatiBol65"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtStimulacija"), QStringLiteral("0"));
    EXPECT_EQ(t(s, "txtZMinuli"), QStringLiteral("820"));
    EXPECT_EQ(steps, QStringList{QStringLiteral("47319")});  // 40999 + 820 + 4000 + 1500

    steps.clear();
    // The given base is kept with its decimals; seniority is recalculated from it, 2 % of 50000.5,
    // rounded to 1000.
    postaviOsnovnuBruto(s, ctx, Money::fromDouble(50000.5));
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("50000.5"));
    EXPECT_EQ(steps, QStringList{QStringLiteral("56500.5")});  // + 1000 seniority
}

TEST_F(GrossInputs, NewCalculationInGrossMonthlyPriceMode)
{
    ctx.brutoOsnovna = true;
    install();
    set(s, "lblCena", "84000");
    set(s, "txtKOeficijent", "1.5");
    set(s, "txtONeto", "123");
    pripremiObracunBruto(s, ctx);
    // A new calculation starts with the full fund of hours, so the monthly gross is not reduced:
    // 84000 x 1.5.
    EXPECT_EQ(t(s, "txtOBruto"), QStringLiteral("126000"));
}

}  // namespace
