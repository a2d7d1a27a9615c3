/*
 * Exercises the net pay sheet at three levels: number formatting, field storage and clearing, and
 * the context that supplies settings, deductions and user questions. Most tests build a bare
 * NetSheet, write fields as text by name, and read them back as text, double or Money. The last
 * test runs on the database fixture instead, filling the settings table and the shared program
 * state before building a context from them, since that context takes its values from both.
 */
#include "calc/calccontext.h"
#include "calc/netsheet.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

TEST(NetSheetText, PlainAndTwoDecimalForms)
{
    struct Case {
        double value;
        const char* plain;
        const char* two;
    };
    // 0.125 is exact in binary, so it is a true tie, and "0.13" pins rounding half away from zero;
    // half-to-even would give "0.12". The subtraction case checks that floating-point residue
    // never shows up in the plain form.
    const Case cases[] = {
        {1234.5, "1234.5", "1234.50"}, {1200, "1200", "1200.00"},   {-3, "-3", "-3.00"},
        {0, "0", "0.00"},              {-12.3, "-12.3", "-12.30"}, {29140.49 - 12000.37, "17140.12", "17140.12"},
        {0.125, "0.125", "0.13"},      {0.5, "0.5", "0.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainNumber(c.value), QLatin1String(c.plain)) << c.value;
        EXPECT_EQ(twoDecimals(c.value), QLatin1String(c.two)) << c.value;
    }
    EXPECT_EQ(plainNumber(Money::fromDouble(6172.625)), QStringLiteral("6172.625"));
}

TEST(NetSheetText, FieldsReadLeniently)
{
    NetSheet s;
    s.setText(QStringLiteral("txtNeto"), QStringLiteral("1,234.50"));
    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("12 h"));
    s.setText(QStringLiteral("txtOcena"), QStringLiteral("abc"));
    s.setText(QStringLiteral("txtBruto"), QStringLiteral("1,5"));
    EXPECT_EQ(s.number(QStringLiteral("txtNeto")), 1234.5) << "an amount as it is shown";
    EXPECT_EQ(s.number(QStringLiteral("txtRadni_Sati")), 12);
    EXPECT_EQ(s.number(QStringLiteral("txtOcena")), 0);
    // The comma is not a decimal sign: "1,5" gives 1, neither 1.5 nor 15.
    EXPECT_EQ(s.money(QStringLiteral("txtBruto")), Money(1));
    // This field was never written, and an unset field reads as zero money.
    EXPECT_EQ(s.money(QStringLiteral("txtTopli")), Money());
    // Beyond the money range is refused, never read as 0.
    s.setText(QStringLiteral("txtRegres"), QStringLiteral("1e300"));
    EXPECT_THROW(s.money(QStringLiteral("txtRegres")), MoneyRangeError);
}

TEST(NetSheetContext, PartFollowsLeadingNumberOfLblVrsta)
{
    NetSheet s;
    s.setContext(3, 2024, false);
    EXPECT_EQ(s.text(QStringLiteral("lblVrsta")), QStringLiteral("0 - AKONTACIJA"));
    EXPECT_FALSE(s.konacni());
    EXPECT_EQ(s.mesec(), 3);
    EXPECT_EQ(s.godina(), 2024);
    s.setContext(12, 2023, true);
    EXPECT_EQ(s.text(QStringLiteral("lblVrsta")), QStringLiteral("1 - KONA^NI OBRA^UN"));
    EXPECT_TRUE(s.konacni());
}

TEST(NetSheetColumns, ClearSetsBoxesAndBothColumnsButNotBaseNet)
{
    NetSheet s;
    // An unknown box records a failure and returns an empty entry, so the remaining checks still
    // run.
    const auto columnOf = [](NetField box) {
        for (const NetColumns& c : NetFields::amountColumns())
            if (c.box == box)
                return c;
        ADD_FAILURE() << NetSheet::nameOf(box).toStdString();
        return NetColumns{};
    };
    // Label names can't be derived by swapping the prefix: txtZMinuli pairs with lblzMinuliA, and
    // txtOBruto with lblObrutoK. The table has to hold each pairing.
    EXPECT_EQ(NetSheet::nameOf(columnOf(NetField::txtZMinuli).advance), QStringLiteral("lblzMinuliA"));
    EXPECT_EQ(NetSheet::nameOf(columnOf(NetField::txtOBruto).month), QStringLiteral("lblObrutoK"));
    // Not every row has an advance label, so check hasAdvance before using advance.
    EXPECT_FALSE(columnOf(NetField::txtSolidarni).hasAdvance);
    EXPECT_EQ(NetSheet::nameOf(columnOf(NetField::txtSolidarni).month), QStringLiteral("lblSolidarniK"));

    int hookRuns = 0;
    s.onChange(QStringLiteral("txtRadni_Sati"), [&](Sheet&, int) { ++hookRuns; });
    s.setText(QStringLiteral("txtNeto"), QStringLiteral("5"));
    s.setText(QStringLiteral("lblNETOA"), QStringLiteral("5"));
    s.clearAmounts();
    for (const NetColumns& c : NetFields::amountColumns()) {
        EXPECT_EQ(s.text(c.box), QStringLiteral("0")) << NetSheet::nameOf(c.box).toStdString();
        EXPECT_EQ(s.text(c.month), QStringLiteral("0")) << NetSheet::nameOf(c.box).toStdString();
    }
    for (NetField h : NetFields::hours())
        EXPECT_EQ(s.text(h), QStringLiteral("0")) << NetSheet::nameOf(h).toStdString();
    EXPECT_EQ(s.text(QStringLiteral("lblNETOA")), QStringLiteral("0"));
    // Clearing goes through the change hooks, and this box's hook fires exactly once per clear.
    EXPECT_EQ(hookRuns, 1);
    // The base net keeps its unset, empty text instead of becoming "0", though it still reads as
    // the number 0.
    EXPECT_EQ(s.text(QStringLiteral("txtONeto")), QString());
    EXPECT_EQ(s.number(QStringLiteral("txtONeto")), 0);
}

TEST(NetSheetDeductions, WithoutHookPayIsNetLessReduction)
{
    NetSheet s;
    NetContext ctx;
    s.setContext(3, 2024, true);
    s.setText(QStringLiteral("txtNeto"), QStringLiteral("70000.5"));
    s.setText(QStringLiteral("txtSolidarni"), QStringLiteral("1000.25"));
    s.setText(QStringLiteral("lblISplataA"), QStringLiteral("30000"));
    s.setText(QStringLiteral("lblObustaveA"), QStringLiteral("500"));
    // With no obustave hook, deductions are 0 and pay is 70000.5 - 1000.25 = 69000.25. The month
    // column adds the advance: 69000.25 + 30000 = 99000.25 for pay, and 0 + 500 = 500 for
    // deductions.
    ctx.runDeductions(s);
    EXPECT_EQ(s.text(QStringLiteral("txtObustave")), QStringLiteral("0"));
    EXPECT_EQ(s.text(QStringLiteral("txtISplata")), QStringLiteral("69000.25"));
    EXPECT_EQ(s.text(QStringLiteral("lblIsplataK")), QStringLiteral("99000.25"));
    EXPECT_EQ(s.text(QStringLiteral("lblObustaveK")), QStringLiteral("500"));

    int runs = 0;
    ctx.obustave = [&](NetSheet&, const NetContext&) { ++runs; };
    ctx.runDeductions(s);
    EXPECT_EQ(runs, 1);
    // Without a user interface attached, a yes/no question yields 2, and a number question yields
    // zero, not the offered preset of 5.
    EXPECT_EQ(ctx.askYesNo(QStringLiteral("?")), 2);
    EXPECT_EQ(ctx.askNumber(QStringLiteral("?"), Money(5)), Money());
}

using NetSheetSettings = PayrollDatabaseTest;

TEST_F(NetSheetSettings, ReadFromSettingsRecordAndProgramState)
{
    ProgramState& ps = programState();
    // Emptying the table first leaves the inserted row as the only settings record to read.
    ps.gBazaPlate->execute(QStringLiteral("DELETE FROM postavke"));
    ps.gBazaPlate->execute(
        QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (2, 1, 174)"));
    ps.gUkupanMinuliRad = true;
    // The month is held as text in the program state and must arrive in the context as the integer
    // 7.
    ps.gMesecObracuna = QStringLiteral("7");
    ps.gGodinaObracuna = 2024;
    ps.gKonacniObracun = false;

    const NetContext ctx = currentNetContext();
    EXPECT_EQ(ctx.postavke.nacinObracuna, 2);
    EXPECT_TRUE(ctx.postavke.naPolaMeseca);
    EXPECT_EQ(ctx.postavke.fiksniSati, 174);
    EXPECT_TRUE(ctx.postavke.ukupanMinuliRad);
    EXPECT_EQ(ctx.mesec, 7);
    EXPECT_EQ(ctx.godina, 2024);
    EXPECT_FALSE(ctx.konacni);
    EXPECT_EQ(ctx.baza, ps.gBazaPlate.get());

    // A setting saved meanwhile counts in the next run.
    ps.gBazaPlate->execute(QStringLiteral("UPDATE postavke SET fiksni_sati = 0"));
    EXPECT_EQ(currentPayrollSettings().fiksniSati, 0);

    // The reply is queued before the question because the ask call returns it directly.
    ui.answer(1);
    EXPECT_EQ(ctx.askYesNo(QStringLiteral("Da li je u NETO uklju~en i minuli rad?")), 1);
    ui.answer(Money(1500));
    EXPECT_EQ(ctx.askNumber(QStringLiteral("Unesite"), Money(2)), Money(1500));
    // A fatal assertion, because the next line indexes the second entry. That entry's preset,
    // Money(2), reaches the prompt in two-decimal form.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].preset, QStringLiteral("2.00"));
}

}  // namespace
