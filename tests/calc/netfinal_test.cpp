/*
 * Checks the final monthly calculation, from the base net salary through surcharges, leave and
 * seniority to the net, then on to gross, tax, contributions and the amount to pay. Each test
 * changes some boxes of a common employee, runs obracunajKonacni and compares the texts left in
 * the sheet. Fields ending in K hold the whole month, those ending in A the advance, and the plain
 * boxes mostly the difference left to pay. Because one sheet serves several runs in a test, many
 * cases also check that a later run replaces or leaves alone what an earlier one wrote.
 */
#include "calc/netfinal.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// A full-time employee of March 2015 with the rates of the worked examples;
// each test changes what its case needs.
struct NetFinal : ::testing::Test {
    NetSheet s;
    NetContext ctx;
    int deductionRuns = 0;

    void SetUp() override
    {
        s.setContext(3, 2015, true);
        ctx.mesec = 3;
        ctx.godina = 2015;
        ctx.postavke.nacinObracuna = 1;
        // The hook only counts, so tests can tell whether and how often the deductions ran.
        ctx.obustave = [this](NetSheet&, const NetContext&) { ++deductionRuns; };
        s.mFondSati = Money(176);
        set({{"txtRadni_Sati", "176"}, {"txtKOeficijent", "10.5"}, {"txtFD", "0"},
             {"txtOU", "0.5"}, {"txtOcena", "4"}, {"txtCena_rada", "2610"},
             {"lblCenaRadaPreUmanjenja", "2900"}, {"lblMinimalna_Osnovna", "21000"},
             {"txtProsek", "180"}, {"lblNocni", "26"}, {"lblProduzeni", "26"},
             {"lblOdsustvo", "65"}, {"txtGRD", "10"}, {"txtGrd2", "12"}, {"lblMinuli", "0.4"},
             {"lblPO", "11242"}, {"txtminO", "22106"}, {"lblPZ", "10"}, {"lblPIO", "14"},
             {"lblZO", "5.15"}, {"lblNEz", "0.75"}, {"lblPIOF", "11"}, {"lblZOF", "5.15"},
             {"lblNEZF", "0.75"}, {"lblRO", "0"}});
    }

    void set(const std::map<QString, QString>& fields)
    {
        for (const auto& [name, text] : fields) {
            s.setText(name, text);
        }
    }

    void expectTexts(const std::map<QString, QString>& fields)
    {
        for (const auto& [name, text] : fields) {
            EXPECT_EQ(s.text(name), text) << name.toStdString();
        }
    }

    // A net salary of the price alone: coefficient 1, grade 5, no seniority, no minimum.
    void lowNet(const QString& price)
    {
        set({{"txtKOeficijent", "1"}, {"txtOU", "0"}, {"txtOcena", "5"}, {"txtCena_rada", price},
             {"lblCenaRadaPreUmanjenja", price}, {"txtGRD", "0"}});
        // Both prices got the same text, so putting back the price before the reduction changes
        // nothing and the base is the price itself.
        s.setFlag(NetSheet::kChkBezMinimalne, true);
    }
};

TEST_F(NetFinal, BaseNetSalaryOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        int mesec, godina;
        QString koef, ocena, cena, pre, hours, minimum;
        QString base, price, razlika, prosek;
        bool red;
    };
    // With txtOU at 0.5, a coefficient of 8.5 makes 9. At 2610 that is 23490, below 25000, while
    // the earlier price of 2900 gives 26100, above it, so the price becomes 25000 / 9 = 2777.78.
    // Where even the earlier price stays within 25000, as with 8 x 2900 = 23200, it is put back
    // whole. The comparison is for a full month: 88 of 176 hours keep the 2777.78 and halve only
    // the base, to 12500.
    const Case cases[] = {
        {"no change", 3, 2015, "10.5", "4", "2610", "2900", "176", "21000",
         "28486", "2610", "0", "180", false},
        {"raise to 25000", 3, 2015, "8.5", "5", "2610", "2900", "160", "21000",
         "22727", "2777.78", "0", "180", false},
        {"raise scales with hours", 3, 2015, "8.5", "5", "2610", "2900", "88", "0",
         "12500", "2777.78", "0", "180", false},
        {"price before the reduction put back", 3, 2015, "7.5", "5", "2610", "2900", "176",
         "21000", "23200", "2900", "0", "180", false},
        {"september 2014 keeps the price", 9, 2014, "7.5", "5", "2610", "2900", "176", "0",
         "20880", "2610", "0", "180", false},
        {"october 2014 applies the rule", 10, 2014, "7.5", "5", "2610", "2900", "176", "21000",
         "23200", "2900", "0", "180", false},
        {"VP exactly 25000 puts back", 3, 2015, "9.5", "5", "2400", "2500", "176", "0",
         "25000", "2500", "0", "180", false},
        {"VC exactly 25000 does not raise", 3, 2015, "9.5", "5", "2500", "2600", "176", "0",
         "25000", "2500", "0", "180", false},
        {"raised to the minimum", 3, 2015, "0.5", "5", "18000", "18000", "176", "21000",
         "21000", "18000", "3000", "119.32", true},
        {"no hours", 3, 2015, "10.5", "4", "2610", "2900", "0", "21000",
         "0", "2610", "0", "180", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, so the loop calls it again to put the inputs back
        // before each case.
        SetUp();
        // Only the sheet's month changes while ctx stays at March 2015, so the expected difference
        // between September and October 2014 comes from the sheet.
        s.setContext(c.mesec, c.godina, true);
        set({{"txtKOeficijent", c.koef}, {"txtOcena", c.ocena}, {"txtCena_rada", c.cena},
             {"lblCenaRadaPreUmanjenja", c.pre}, {"txtRadni_Sati", c.hours},
             {"lblMinimalna_Osnovna", c.minimum}});
        ASSERT_TRUE(obracunajKonacni(s, ctx));
        expectTexts({{"lblObrutoK", c.base}, {"txtOBruto", c.base}, {"txtCena_rada", c.price},
                     {"txtRazlikaDoMin", c.razlika}, {"txtProsek", c.prosek}});
        EXPECT_EQ(s.flag(kObrutoKMinimum), c.red);
    }
}

TEST_F(NetFinal, MinimumIsClearedOnARunAboveItAndSkippedWhenTicked)
{
    lowNet("18000");
    // lowNet ticked the box that skips the minimum; here the minimum of 21000 has to apply.
    s.setFlag(NetSheet::kChkBezMinimalne, false);
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("txtRazlikaDoMin"), "3000");
    // Leave is paid at the minimum's hourly rate.
    s.setText("txtSatiBol100", "8");
    // The rate is rounded before it is used: 21000 / 176 = 119.32, and 8 hours of it are 954.56.
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("lblBol100K"), "954.56");

    s.setText("txtCena_rada", "21000");
    s.setText("lblCenaRadaPreUmanjenja", "21000");
    // A base equal to the minimum is not raised, and the difference and the mark of the earlier
    // runs are cleared.
    obracunajKonacni(s, ctx);
    expectTexts({{"lblObrutoK", "21000"}, {"txtRazlikaDoMin", "0"}});
    EXPECT_FALSE(s.flag(kObrutoKMinimum));

    s.setText("txtCena_rada", "18000");
    s.setText("lblCenaRadaPreUmanjenja", "18000");
    s.setFlag(NetSheet::kChkBezMinimalne, true);
    obracunajKonacni(s, ctx);
    expectTexts({{"lblObrutoK", "18000"}, {"txtRazlikaDoMin", "0"}});
}

TEST_F(NetFinal, AgreedNetStartsFromTheDialogAndCancelChangesNothing)
{
    ctx.postavke.nacinObracuna = 2;
    ctx.postavke.nacinObracuna2 = true;
    set({{"txtKOeficijent", "9.5"}});
    QString prompt;
    QString question;
    Money answer(50000);
    ctx.unesiBroj = [&](const QString& p, Money preset) {
        prompt = p;
        EXPECT_EQ(preset, Money());  // no payroll database: no stored agreed net
        return answer;
    };
    ctx.pitajDaNe = [&](const QString& q) {
        question = q;
        return 1;
    };
    // Answer 1 means the agreed 50000 already contains seniority. That is 10 x 0.4 = 4 %, so the
    // base is 50000 / 1.04 = 48076.92, and divided by the coefficients 9.5 + 0.5 it gives a price
    // of 4807.69. Answer 2 takes the 50000 as the base itself.
    ASSERT_TRUE(obracunajKonacni(s, ctx));
    EXPECT_EQ(prompt, "Unesite osnovnu neto zaradu!");
    EXPECT_EQ(question, "Da li je u NETO uklju~en i minuli rad?");
    // The grade and the reduction rule play no part.
    expectTexts({{"lblObrutoK", "48076.92"}, {"txtCena_rada", "4807.69"}});
    EXPECT_EQ(deductionRuns, 1);

    ctx.pitajDaNe = [](const QString&) { return 2; };
    obracunajKonacni(s, ctx);
    expectTexts({{"lblObrutoK", "50000"}, {"txtCena_rada", "5000"}});

    answer = Money();
    // A zero answer counts as cancelling. The call must return false before it writes anything, so
    // every text is kept here and compared afterwards.
    std::map<QString, QString> before;
    for (const QString& name : s.names()) {
        before[name] = s.text(name);
    }
    EXPECT_FALSE(obracunajKonacni(s, ctx));
    EXPECT_EQ(deductionRuns, 2);
    for (const QString& name : s.names()) {
        EXPECT_EQ(s.text(name), before[name]) << name.toStdString();
    }
}

TEST_F(NetFinal, AgreedNetDialogIsPresetWithTheEmployeesStoredNet)
{
    // Declared before db, the directory is destroyed after it, so the database is released before
    // its file is removed.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("plate.db"));
    db->execute("CREATE TABLE radnici (id_radnik LONG_INT, NETO CURRENCY)");
    db->execute("INSERT INTO radnici VALUES (7, 61234.5)");
    ctx.baza = db.get();
    ctx.postavke.nacinObracuna2 = true;
    // Starting from -1 shows that a zero seen later really came from the call. The dialog returns
    // zero, so both runs are cancelled once the preset has been passed.
    Money preset(-1);
    ctx.unesiBroj = [&](const QString&, Money p) {
        preset = p;
        return Money();
    };
    s.setText("txtID_Radnik", "7");
    obracunajKonacni(s, ctx);
    EXPECT_EQ(preset.toString(), "61234.5");
    s.setText("txtID_Radnik", "8");
    obracunajKonacni(s, ctx);
    // Employee 8 has no row in radnici, which gives a preset of zero.
    EXPECT_EQ(preset, Money());
}

TEST_F(NetFinal, WorkedExampleThroughTaxesAndContributions)
{
    set({{"txtRadni_Sati", "160"}, {"txtSatiNocni", "8"}, {"txtSatiBol65", "16"}});
    s.setFlag(NetSheet::kLblSolidarniVisible, true);
    ctx.postavke.solidarniPorez = true;
    // The full base of 28486 becomes 25896 for 160 of 176 hours. Night work adds 25896 / 160 x 8 x
    // 26 % = 336.65, sick leave 180 x 16 x 65 % = 1872 and seniority 4 % = 1035.84, which makes
    // the net 29140.49. The base of 39966.19 less contributions of 7953.28 and tax of 2872.42
    // leaves exactly that. The employer's unemployment part is rounded to whole dinars, 299.75 to
    // 300.
    ASSERT_TRUE(obracunajKonacni(s, ctx));
    expectTexts({{"lblObrutoK", "25896"}, {"lblZNocniK", "336.65"}, {"txtZNocni", "336.65"},
                 {"lblBol65K", "1872"}, {"lblzMinuliK", "1035.84"}, {"txtZMinuli", "1035.84"},
                 {"lblNETOK", "29140.49"}, {"txtNeto", "29140.49"}, {"txtSviSati", "176"},
                 {"lblSviSatiK", "176"}, {"txtSolidarni", "0"}, {"lblSolidarniK", "0"},
                 // Each contribution and the tax the share of the base, and the net
                 // exact: the gross-up's parts built 39966.18, whose own parts
                 // leave 29140.48, so the base is the para above.
                 {"txtPoreskoOslobodjenje", "11242"}, {"txtOsnovica", "39966.19"},
                 {"lblPZK", "2872.42"}, {"txtPZ", "2872.42"}, {"lblDPIOK", "5595.27"},
                 {"lblDZOK", "2058.26"}, {"lblDNEZK", "299.75"}, {"lblDUKK", "7953.28"},
                 {"lblBrutoK", "39966.19"}, {"txtBruto", "39966.19"}, {"lblDPIOFK", "4396.28"},
                 {"lblDZOFK", "2058.26"}, {"lblDNEZFK", "300"}, {"lblDROK", "0"},
                 {"lblDUKUFK", "6754.54"}, {"lblObavezaK", "46720.73"},
                 {"txtOBAVEZA", "46720.73"}});
    EXPECT_EQ(deductionRuns, 1);
}

TEST_F(NetFinal, BoxesAreTheMonthLessTheAdvance)
{
    set({{"txtRadni_Sati", "160"}, {"txtSatiNocni", "8"}, {"txtSatiBol65", "16"},
         {"lblOBrutoA", "12000"}, {"lblNETOA", "12000.37"}, {"lblZNocniA", "400"},
         {"txtProcStimulacija", "10"}, {"lblStimulacijaA", "300"}, {"txtUredba", "500"},
         {"lblUredbaA", "200"}, {"txtTopli", "1000"}, {"lblTopliA", "1000"},
         {"lblPZA", "3000"}});
    // The base box is 25896 - 12000 = 13896, and a box can go negative, as with night work at
    // 336.65 - 400. Stimulation is 2589.60 rounded to 2590, less the advance's 300. Typed
    // additions work the other way round: the box stays and the month is box plus advance, 500 +
    // 200 = 700. The month's net is 29140.49 + 2590 + 700 + 2000 = 34430.49.
    ASSERT_TRUE(obracunajKonacni(s, ctx));
    // Stimulation is whole dinars of the base; the decree addition stays as typed.
    expectTexts({{"txtOBruto", "13896"}, {"txtZNocni", "-63.35"},
                 {"lblStimulacijaK", "2590"}, {"txtStimulacija", "2290"},
                 {"lblUredbaK", "700"}, {"txtUredba", "500"}, {"lblTopliK", "2000"},
                 {"lblNETOK", "34430.49"}, {"txtNeto", "22430.12"}});
    // Tax of the month (47512.54 - 11242) x 10% = 3627.05, less the advance's 3000.
    expectTexts({{"txtOsnovica", "47512.54"}, {"lblPZK", "3627.05"}, {"txtPZ", "627.05"}});
}

TEST_F(NetFinal, SeniorityIsSplitInSeptember2014)
{
    // In this month seniority takes two counts: 30000 x 12 x 0.4 % x 0.6 = 864 from txtGrd2 and
    // 30000 x 10 x 0.4 % x 0.4 = 480 from txtGRD. From October txtGRD alone counts, giving 1200,
    // and lblDo18 is not written.
    s.setContext(9, 2014, true);
    lowNet("30000");
    set({{"txtSatiNocni", "8"}, {"txtSatiGod", "8"}, {"txtGRD", "10"}});
    obracunajKonacni(s, ctx);
    // Surcharges and leave earn no seniority.
    expectTexts({{"lblDo18", "864"}, {"lblOd19", "480"}, {"lblzMinuliK", "1344"}});

    s.setContext(10, 2014, true);
    s.setText("lblDo18", "0");
    obracunajKonacni(s, ctx);
    expectTexts({{"lblzMinuliK", "1200"}, {"lblDo18", "0"}});
}

TEST_F(NetFinal, EffectiveHoursLeaveOutNightSundayHolidayAndPassiveStandby)
{
    set({{"txtRadni_Sati", "100"}, {"txtSatiNocni", "5"}, {"txtSatiNedeljaStvarno", "5"},
         {"txtsatiPraznik", "5"}, {"txtSatiNedelja", "5"}, {"txtSatiPripravnost", "5"},
         {"txtSatiDezurstvo", "1"}, {"txtSatiProduzeni", "2"}, {"txtSatiPripravnostAktivna", "2"},
         {"txtSatiBol65", "8"}, {"txtSatiBol100", "16"}, {"txtSatiGod", "32"},
         {"txtSAtiODsustvo", "1.5"}});
    // Counted are 100 regular hours, 1 of duty, 2 of overtime, 2 of active standby and 8 + 16 + 32
    // + 1.5 of leave, together 162.5. The five entries of 5 hours are left out.
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("txtSviSati"), "162.5");
    // Active standby is paid at the overtime rate.
    EXPECT_EQ(s.text("lblZPripravnostAktivnaK"), s.text("lblZProduzeniK"));
    // The equality above would also hold if both amounts were zero.
    EXPECT_NE(s.text("lblZProduzeniK"), "0");
}

TEST_F(NetFinal, TaxFreeAmountAndMinimumBaseFollowTheHours)
{
    struct Case {
        const char* name;
        QString hours, overtime, price;
        QString taxFree, base, tax;
    };
    const Case cases[] = {
        // Half the hours halve both, and a low net takes the minimum base.
        {"half month", "88", "0", "5000", "5621", "11053", "0"},
        // More effective hours than the fund never take more than the month's amounts.
        {"above the fund", "176", "40", "5000", "11242", "22106", "0"},
        // Tax would be negative: it is 0 and the gross is net plus contributions.
        {"negative tax", "176", "0", "5000", "11242", "22106", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // This has to follow SetUp, which would otherwise put the fixture's price and coefficients
        // back.
        lowNet(c.price);
        set({{"txtRadni_Sati", c.hours}, {"txtSatiProduzeni", c.overtime}, {"lblProduzeni", "0"}});
        obracunajKonacni(s, ctx);
        expectTexts({{"txtPoreskoOslobodjenje", c.taxFree}, {"txtOsnovica", c.base},
                     {"lblPZK", c.tax}});
        // Formatting with 15 significant digits hides the noise of adding doubles, so the sum
        // reads like the sheet's text.
        EXPECT_EQ(s.text("lblBrutoK"),
                  QString::number(s.number("lblNETOK") + s.number("lblDUKK"), 'g', 15));
    }
    // The sheet still holds the last case. Contributions are taken from the minimum base, 22106 x
    // 14 % = 3094.84, and all three make 4399.1, while the gross is only the net of 5000 plus that
    // sum.
    expectTexts({{"lblNETOK", "5000"}, {"lblDPIOK", "3094.84"}, {"lblDUKK", "4399.1"},
                 {"lblBrutoK", "9399.1"}});
}

TEST_F(NetFinal, NetAtTheMinimumNetIsGrossedUp)
{
    // NMIN of the example is 16620.506; a net of 16620.51 lies above it.
    lowNet("16000");
    // The minimum base of 22106 leaves 22106 - 4399.094 - 1086.4 = 16620.506. The base net is in
    // whole dinars, so the meal allowance supplies the para that puts the net just above or just
    // below that limit.
    s.setText("txtTopli", "620.51");
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("txtOsnovica"), "22106.01");
    s.setText("txtTopli", "620.5");
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("txtOsnovica"), "22106");
}

// Where no minimum raised the base, the base is the gross to the para: the
// grossed-up base rounded on its own stood a para or two off the gross built
// from the rounded tax and contributions (41192.30 under a gross of 41192.29).
TEST_F(NetFinal, BaseIsTheGrossWhereNoMinimumApplies)
{
    // For 30000 the gross of 41192.29 carries contributions of 5766.92, 2121.40 and 308.94 and tax
    // of 2995.03, together 11192.29, which leaves the net exactly. One para more of gross would
    // leave 30000.01.
    const std::pair<const char*, const char*> cases[] = {
        {"30000", "41192.29"}, {"30004", "41198.01"}, {"30021", "41222.27"}};
    for (const auto& [net, gross] : cases) {
        SCOPED_TRACE(net);
        SetUp();
        lowNet(net);
        ASSERT_TRUE(obracunajKonacni(s, ctx));
        expectTexts({{"lblNETOK", net}, {"lblBrutoK", gross}, {"txtOsnovica", gross}});
    }
}

TEST(NetFinalSolidarity, ReductionBands)
{
    // Nothing is taken up to 60000, then 20 % up to 100000 and 25 % above that: 120000 gives 8000
    // + 5000 = 13000. The results are whole dinars, so the 50 para of 75000.50 do not show in its
    // 3000.
    const std::pair<const char*, QString> cases[] = {
        {"60000", "0"}, {"75000.50", "3000"}, {"100000", "8000"}, {"120000", "13000"},
        {"150000.40", "20500"}};
    for (const auto& [neto, reduction] : cases) {
        EXPECT_EQ(solidarityReduction(readMoney(QString::fromLatin1(neto))).toString(), reduction) << neto;
    }
}

TEST_F(NetFinal, SolidarityOnlyWhenShownAndSwitchedOn)
{
    lowNet("120000");
    // The flag and the setting are both needed. The reduction has its own fields and does not
    // lower lblNETOK.
    s.setFlag(NetSheet::kLblSolidarniVisible, true);
    ctx.postavke.solidarniPorez = true;
    obracunajKonacni(s, ctx);
    expectTexts({{"txtSolidarni", "13000"}, {"lblSolidarniK", "13000"}, {"lblNETOK", "120000"}});

    // The final part of a month paid in two parts: the fields are not in force.
    s.setFlag(NetSheet::kLblSolidarniVisible, false);
    // The setting is still on, so hiding the fields alone must bring the earlier 13000 back to
    // zero.
    obracunajKonacni(s, ctx);
    expectTexts({{"txtSolidarni", "0"}, {"lblSolidarniK", "0"}});
}

TEST_F(NetFinal, WithoutDeductionsTheAmountToPayStays)
{
    // 123 is a marker that the run must leave alone when deductions are switched off.
    s.setText("txtISplata", "123");
    ctx.postavke.bezObustava = true;
    obracunajKonacni(s, ctx);
    EXPECT_EQ(deductionRuns, 0);
    EXPECT_EQ(s.text("txtISplata"), "123");

    // Without a hook the amount to pay is the net less the reduction.
    ctx.postavke.bezObustava = false;
    // The reduction is zero in this fixture, so the amount to pay equals the net.
    ctx.obustave = nullptr;
    obracunajKonacni(s, ctx);
    EXPECT_EQ(s.text("txtISplata"), s.text("txtNeto"));
}

TEST_F(NetFinal, HourlyPriceVariant)
{
    // In this mode the price is per hour: 150 x (10.5 + 0.5) x 160 = 264000, with neither the
    // grade nor the hour fund in it.
    ctx.postavke.nacinObracuna = 0;
    set({{"txtCena_rada", "150"}, {"lblCenaRadaPreUmanjenja", "150"}, {"txtRadni_Sati", "160"},
         {"txtSatiNocni", "8"}, {"txtSatiBol65", "16"}, {"txtProsek", "180.33"},
         {"txtGRD", "3"}, {"lblMinimalna_Osnovna", "900000"}, {"txtSolidarni", "77"}});
    // The minimum of the hours still raises the hourly average before the variant.
    s.mFondSati = Money(100);
    s.setFlag(NetSheet::kLblSolidarniVisible, true);
    ctx.postavke.solidarniPorez = true;
    // Night work is 264000 / 160 x 8 x 26 % = 3432, sick leave 9000 x 16 x 65 % = 93600 and
    // seniority 264000 x 3 x 0.4 % = 3168. The 77 in txtSolidarni and the empty txtRazlikaDoMin
    // show that the variant does not write those fields, even with the reduction shown and
    // switched on.
    obracunajKonacni(s, ctx);
    // Whole dinars everywhere, no hour fund, no minimum, no reduction.
    expectTexts({{"lblObrutoK", "264000"}, {"txtRazlikaDoMin", ""}, {"lblZNocniK", "3432"},
                 {"lblBol65K", "93600"}, {"lblzMinuliK", "3168"}, {"txtSolidarni", "77"},
                 {"txtProsek", "9000"}});
}

}  // namespace
