/*
 * Checks the steps that prepare a net-based calculation for a month: the hour fund, the month's
 * parameters, the years of service and the presets for one employee. ucitajParametre reads the
 * month's row into fields of a NetSheet, and pripremiObracun builds on those fields, so the
 * parameters have to be loaded first. NetContext carries the database, the month, the part and the
 * settings, while the sheet holds the texts that one step leaves for the next. The fixture sets
 * the month and the part in both of them.
 */
#include "calc/netmonth.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "master/frmParametri_po_mesecima.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace {

class NetMonth : public PayrollDatabaseTest {
protected:
    NetSheet s;
    NetContext ctx;

    void SetUp() override
    {
        // The base class is set up first and the database pointer is taken from programState after
        // it. get returns a plain pointer, so ctx uses the database without owning it.
        PayrollDatabaseTest::SetUp();
        ctx.baza = programState().gBazaPlate.get();
        ctx.mesec = 7;
        ctx.godina = 2024;
        ctx.konacni = true;
        ctx.postavke.nacinObracuna = 1;
        s.setContext(7, 2024, true);
    }
    Database& db() { return *ctx.baza; }

    // Adds one month's row with fixed values. extraColumns is pasted right after the last fixed
    // column, so it has to begin with a comma, and extra needs one value for each column named
    // there, in the same order.
    void addMonth(int mesec, int godina, const QString& extraColumns = {}, const QVariantList& extra = {})
    {
        QVariantList values = {mesec, godina, 14, 5.15, 0.75, 10, 5.15, 0.75, 10, 12345.25, 25000, 26, 26, 110,
                               110, 0.4, 7000, 1500.5, 21000, 40000, 30000};
        values << extra;
        // One question mark is made for each value, so 21 fixed values and one extra give 22
        // marks. A column added to the text below needs its value at the same place in the list
        // above.
        QString marks;
        for (int i = 0; i < values.size(); ++i)
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                    "doprinosi_nezaposlenost_f, porez_zarade, cena_Rada, iznos_poreskog_oslobojenja, "
                                    "produzeni_rad, nocni_rad, rad_na_praznik, rad_nedeljom, minuli_rad, regres, "
                                    "topli_obrok, minimalna_osnovna, minimalna_osnovica, maksimalna_osnovica%1) "
                                    "VALUES (%2)")
                         .arg(extraColumns, marks),
                     values);
    }
};

// The fund counts the days from Monday to Friday, with no holiday taken off, at 8 hours each. July
// 2024 has 23 such days, so 184, and February has 21 in the leap year 2024 but 20 in 2023. A month
// outside 1 to 12 gives 0.
TEST(NetMonthFund, WorkingDaysTimesEight)
{
    struct Case {
        int mesec, godina, fond;
    };
    for (const Case c : {Case{7, 2024, 184}, Case{2, 2024, 168}, Case{2, 2023, 160}, Case{13, 2024, 0},
                         Case{0, 2024, 0}})
        EXPECT_EQ(fondSatiMeseca(c.mesec, c.godina), c.fond) << c.mesec << "/" << c.godina;
}

TEST(NetMonthFund, FlagDecidesWhetherHoursAreSet)
{
    NetSheet s;
    NetContext ctx;
    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("100"));
    // With 0 as the last argument only mFondSati is set and the hours typed before stay at 100;
    // with 1 the fund is written into the hours as well.
    postaviFondSati(s, ctx, 7, 2024, 0);
    EXPECT_EQ(s.mFondSati, Money(184));
    EXPECT_EQ(s.text(QStringLiteral("txtRadni_Sati")), QStringLiteral("100"));
    postaviFondSati(s, ctx, 2, 2024, 1);
    EXPECT_EQ(s.mFondSati, Money(168));
    EXPECT_EQ(s.text(QStringLiteral("txtRadni_Sati")), QStringLiteral("168"));

    // A fixed fund goes into the hours whatever the flag.
    ctx.postavke.fiksniSati = 174;
    // The fixed 174 also takes the place of the 184 that the calendar gives for July 2024.
    postaviFondSati(s, ctx, 7, 2024, 0);
    EXPECT_EQ(s.mFondSati, Money(174));
    EXPECT_EQ(s.text(QStringLiteral("txtRadni_Sati")), QStringLiteral("174"));
}

TEST_F(NetMonth, ParametersOfTheMonth)
{
    addMonth(7, 2024);
    ASSERT_TRUE(ucitajParametre(s, ctx));
    // A column that addMonth doesn't fill shows as 0, as lblDezurstvo does, except the average
    // grade, which becomes 5. The minimum base of 40000 goes into two fields, txtMinBruto and
    // txtminO.
    const std::pair<const char*, const char*> expected[] = {
        {"lblPIO", "14"},        {"lblZO", "5.15"},      {"lblNEz", "0.75"},       {"lblPIOF", "10"},
        {"lblZOF", "5.15"},      {"lblNEZF", "0.75"},    {"lblPZ", "10"},          {"lblCena", "12345.25"},
        {"lblPO", "25000"},      {"lblProduzeni", "26"}, {"lblNocni", "26"},       {"lblPraznik", "110"},
        {"lblNedelja", "110"},   {"lblNedeljaStvarno", "0"}, {"lblMinuli", "0.4"}, {"lblRegres", "7000"},
        {"lblTopli", "1500.5"},  {"lblDezurstvo", "0"},  {"lblPripravnost", "0"},  {"lblRO", "0"},
        {"lblOdsustvo", "0"},    {"lblMinimalna_Osnovna", "21000"}, {"lblCenaRadaPreUmanjenja", "0"},
        {"txtMinBruto", "40000"}, {"txtminO", "40000"},  {"lblOcena", "5"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(s.text(QLatin1String(field)), QLatin1String(text)) << field;
    EXPECT_EQ(s.mPoreskoOslobodjenje, Money(25000));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(NetMonth, AdvanceHalvesThePriceToEvenCents)
{
    addMonth(7, 2024, QStringLiteral(", prosecna_ocena_RU"), {4.5});
    ctx.konacni = false;
    ASSERT_TRUE(ucitajParametre(s, ctx));
    // Half of 12345.25 is 6172.625, a tie between two cents that goes to the even one, 6172.62.
    // The grade and the minimum base are not halved for the advance.
    EXPECT_EQ(s.text(QStringLiteral("lblCena")), QStringLiteral("6172.62"));
    EXPECT_EQ(s.text(QStringLiteral("lblOcena")), QStringLiteral("4.5"));
    EXPECT_EQ(s.text(QStringLiteral("txtminO")), QStringLiteral("40000"));
}

TEST_F(NetMonth, MissingMonthIsReported)
{
    // Only June is stored while the context asks for July, so a neighbouring month must not be
    // taken in its place.
    addMonth(6, 2024);
    EXPECT_FALSE(ucitajParametre(s, ctx));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Dralen"));
}

// A month whose average grade and pay grade's price are empty, corrected in
// the monthly parameter window and saved: the net-based calculation still
// presets the grade 5 and takes the month's price for the pay grade; a grade
// typed there is the one it presets.
TEST_F(NetMonth, AMonthSavedInItsWindowKeepsWhatAnEmptyGradeAndGradePriceMean)
{
    addMonth(7, 2024);
    db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, platni_razred) VALUES (1, 4)"));
    frmParametri_po_mesecima form;
    // The month box counts from 0, so index 6 is July. The month is brought into the window before
    // a box is changed, so the save works on its values with the grade and the grade's price still
    // empty.
    form.cmbMEsec->setCurrentIndex(6);
    form.cmbGod->setCurrentText(QStringLiteral("2024"));
    form.cmdObracun_Click();
    form.txtPar.value(0)->setText(QStringLiteral("30000"));
    form.cmdSnimi_Click();
    ASSERT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});

    ASSERT_TRUE(ucitajParametre(s, ctx));
    EXPECT_EQ(s.text(QStringLiteral("lblPO")), QStringLiteral("30000"));
    EXPECT_EQ(s.text(QStringLiteral("lblOcena")), QStringLiteral("5"));
    // Employee 1 has pay grade 4, and the month holds no price for it, so the month's own price is
    // taken.
    pripremiObracun(s, ctx, 1);
    EXPECT_EQ(s.text(QStringLiteral("txtCena_rada")), QStringLiteral("12345.25"));

    // Box 18 is the average grade. It is typed with a decimal comma, and the sheet shows it with a
    // point.
    form.txtPar.value(18)->setText(QStringLiteral("4,5"));
    form.cmdSnimi_Click();
    ASSERT_TRUE(ucitajParametre(s, ctx));
    EXPECT_EQ(s.text(QStringLiteral("lblOcena")), QStringLiteral("4.5"));
}

// Service is counted in whole months and the day of the start is ignored. March 2005 to February
// 2023 makes 215 months, so 17 years, and one month later 216 months make 18, even for a start on
// the 31st.
TEST(NetMonthService, YearsOfService)
{
    struct Case {
        const char* pocetak;
        int mesec, godina;
        const char* pg;
        const char* pm;
        bool ukupan;
        const char* grd;
        const char* grd2;
    };
    // A start after the month gives a negative count rounded down: 1 and 12 months ahead give -1,
    // 13 give -2. May 2020 to July 2024 is 50 months, so 4 years; with 1 year and 11 months of
    // earlier service it is 73, so 6. txtGrd2 takes the sum in both cases, txtGRD only when
    // ukupanMinuliRad is set. A start that is empty or no date gives 0 in both fields, even with 3
    // earlier years.
    const Case cases[] = {
        {"15.03.2005", 2, 2023, "0", "0", false, "17", "17"},
        {"31.03.2005", 3, 2023, "0", "0", false, "18", "18"},
        {"2005-03-01", 3, 2023, "0", "0", false, "18", "18"},
        {"01.08.2024", 7, 2024, "0", "0", false, "-1", "-1"},
        {"01.07.2025", 7, 2024, "0", "0", false, "-1", "-1"},
        {"01.08.2025", 7, 2024, "0", "0", false, "-2", "-2"},  // 13 months later
        {"01.05.2020", 7, 2024, "1", "11", false, "4", "6"},
        {"01.05.2020", 7, 2024, "1", "11", true, "6", "6"},
        {"", 7, 2024, "3", "0", false, "0", "0"},
        {"nije datum", 7, 2024, "3", "0", true, "0", "0"},
    };
    for (const Case& c : cases) {
        NetSheet s;
        NetContext ctx;
        ctx.postavke.ukupanMinuliRad = c.ukupan;
        s.setContext(c.mesec, c.godina, true);
        s.setText(QStringLiteral("txtPocetak"), QLatin1String(c.pocetak));
        s.setText(QStringLiteral("txtPG"), QLatin1String(c.pg));
        s.setText(QStringLiteral("txtPM"), QLatin1String(c.pm));
        izracunajStaz(s, ctx);
        EXPECT_EQ(s.text(QStringLiteral("txtGRD")), QLatin1String(c.grd)) << c.pocetak << " " << c.mesec;
        EXPECT_EQ(s.text(QStringLiteral("txtGrd2")), QLatin1String(c.grd2)) << c.pocetak << " " << c.mesec;
    }
}

class NetMonthPrepare : public NetMonth {
protected:
    void SetUp() override
    {
        NetMonth::SetUp();
        // Pay grade 3 gets a price of its own here, the same amount as the month's price. The
        // three employees cover a grade that has a price, grade 0 and grade 11.
        addMonth(7, 2024, QStringLiteral(", cena_rada3"), {12345.25});
        db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, platni_razred) VALUES (1, 3), (2, 0), (3, 11)"));
        s.clearAmounts();
        s.setText(QStringLiteral("txtID_Radnik"), QStringLiteral("1"));
        s.setText(QStringLiteral("txtPocetak"), QStringLiteral("01.03.2014"));
        s.setText(QStringLiteral("txtKOeficijent"), QStringLiteral("1"));
        s.setText(QStringLiteral("txtProcUredba"), QStringLiteral("12"));
        s.setText(QStringLiteral("txtSatiPripravnost"), QStringLiteral("4"));
    }
};

TEST_F(NetMonthPrepare, GradePriceFinalAndAdvance)
{
    ASSERT_TRUE(ucitajParametre(s, ctx));
    // An amount left from an earlier calculation: preparing has to reset it to 0, while inputs
    // such as txtProcUredba and txtSatiPripravnost keep what was entered.
    s.setText(QStringLiteral("txtZNocni"), QStringLiteral("99"));
    pripremiObracun(s, ctx, 1);
    EXPECT_EQ(s.text(QStringLiteral("txtGRD")), QStringLiteral("10"));
    EXPECT_EQ(s.text(QStringLiteral("txtRadni_Sati")), QStringLiteral("184"));
    EXPECT_EQ(s.mFondSati, Money(184));
    EXPECT_EQ(s.text(QStringLiteral("txtCena_rada")), QStringLiteral("12345.25"));
    EXPECT_EQ(s.text(QStringLiteral("txtTopli")), QStringLiteral("1500.5"));
    EXPECT_EQ(s.text(QStringLiteral("txtRegres")), QStringLiteral("7000"));
    EXPECT_EQ(s.text(QStringLiteral("txtZNocni")), QStringLiteral("0"));
    EXPECT_EQ(s.text(QStringLiteral("txtProcUredba")), QStringLiteral("12"));
    EXPECT_EQ(s.text(QStringLiteral("txtSatiPripravnost")), QStringLiteral("4"));
    // No history: the average from the price of work, 12345.25 * 1 * 1.04 / 184.
    EXPECT_EQ(s.text(QStringLiteral("txtProsek")), QStringLiteral("69.78"));

    ctx.konacni = false;
    // The part is held in the context and in the sheet, so both are switched before the parameters
    // are read again.
    s.setContext(7, 2024, false);
    ASSERT_TRUE(ucitajParametre(s, ctx));
    pripremiObracun(s, ctx, 1);
    // Half of the grade's price keeps its third decimal, unlike the month's price in lblCena,
    // which is rounded to 6172.62. The two texts show which price was used.
    EXPECT_EQ(s.text(QStringLiteral("txtCena_rada")), QStringLiteral("6172.625"));
}

TEST_F(NetMonthPrepare, WithoutUsableGradeTheMonthPriceStays)
{
    ctx.konacni = false;
    ASSERT_TRUE(ucitajParametre(s, ctx));
    // Grade 0, grade 11 and a number not in radnici fall back on lblCena, already halved and
    // rounded for the advance. The price is set to 1 before each call, so a value left by the
    // previous round can't pass for the result.
    for (qint32 id : {2, 3, 99}) {
        s.setText(QStringLiteral("txtCena_rada"), QStringLiteral("1"));
        pripremiObracun(s, ctx, id);
        EXPECT_EQ(s.text(QStringLiteral("txtCena_rada")), QStringLiteral("6172.62")) << id;
    }
}

}  // namespace
