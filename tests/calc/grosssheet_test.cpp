/*
 * Checks how the month's parameters reach the gross sheet and how the sheet and context behave
 * around them. ucitajParametreBruto copies a database row into text fields, and GrossRates::read
 * later takes the rates from those texts, so what is on the sheet is what the calculation uses.
 * The remaining tests need no parameter row: they cover the context built from the program state,
 * the rounding and sharing of the tax-free amount, and the payout with and without a deductions
 * callback.
 */
#include "calc/calccontext.h"
#include "calc/grosssheet.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

class GrossParams : public PayrollDatabaseTest {
protected:
    GrossSheet s;
    GrossContext ctx;
    QStringList errors;

    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        ctx.baza = programState().gBazaPlate.get();
        ctx.mesec = 5;
        ctx.godina = 2015;
        ctx.greska = [this](const QString& m) { errors << m; };
    }
    Database& db() { return *ctx.baza; }

    // Adds the row for May 2015, the month set in the context. The marks start with two for month
    // and year and grow by one for each value, so columns and values must agree in number and
    // order.
    void addMonth(const QString& columns, const QVariantList& values)
    {
        QString marks = QStringLiteral("?,?");
        for (int i = 0; i < values.size(); ++i)
            marks += QStringLiteral(",?");
        QVariantList all = {5, 2015};
        all << values;
        db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, %1) VALUES (%2)")
                         .arg(columns, marks),
                     all);
    }
};

TEST_F(GrossParams, CopiesTheMonthRowInItsTextForms)
{
    // Columns not named here stay unset on purpose: they show which fields turn into 0, such as
    // txtMaxBruto, and which stay blank, such as lblPraznik.
    addMonth(QStringLiteral("Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                            "doprinosi_nezaposlenost_f, porez_zarade, iznos_poreskog_oslobojenja, produzeni_rad, "
                            "nocni_rad, minuli_rad, cena_Rada, regres, topli_obrok, minimalna_osnovica, "
                            "minimalna_osnovna, Naziv_doprinosi_ro, doprinosi_ro, Naziv_doprinosi_ro2, doprinosi_ro2"),
             {14, 5.15, 0.75, 19.9, 5.15, 0.75, 10, 15000, 26, 26, 0.4, 150.5, 1500, 4000, 23000, 21000,
              QStringLiteral("Beneficirani"), 3.5, QStringLiteral("Drugi"), 0});
    ASSERT_TRUE(ucitajParametreBruto(s, ctx));
    EXPECT_TRUE(errors.isEmpty());
    const std::pair<const char*, const char*> expected[] = {
        {"lblPIO", "14"},       {"lblZO", "5.15"},       {"lblNEz", "0.75"},        {"lblPIOF", "19.9"},
        {"lblPZ", "10"},        {"lblPO", "15000"},      {"lblProduzeni", "26"},    {"lblMinuli", "0.4"},
        {"lblCena", "150.5"},   {"lblRegres", "1500"},   {"lblTopli", "4000"},      {"txtMinBruto", "23000"},
        {"txtMinNeto", "21000"}, {"txtMaxBruto", "0"},   {"lblPraznik", ""},        {"lblNedelja", ""},
        {"lblPDodatni1", "Beneficirani"}, {"lblPDodatniPar1", "3.5"}, {"lblDodatni1", "Beneficirani"},
        {"lblPDodatni2", "Drugi"}, {"lblPDodatniPar2", "0"}, {"lblDodatni2", ""},
        {"lblPDodatni3", ""},   {"lblPDodatniPar3", "0"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(s.text(QString::fromLatin1(field)), QString::fromLatin1(text)) << field;
    EXPECT_EQ(s.mPoreskoOslobodjenje, Money(15000));
    // The first extra contribution has a rate of 3.5 and is shown. The second has a name but a
    // rate of 0, so its parameter name is kept while its caption stays blank and its fields are
    // hidden.
    EXPECT_TRUE(s.flag(GrossSheet::dodatniCaption(1)));
    EXPECT_TRUE(s.flag(QStringLiteral("txtDodatni1")));
    EXPECT_FALSE(s.flag(GrossSheet::dodatniCaption(2)));
    EXPECT_FALSE(s.flag(QStringLiteral("txtDOdatni2")));
    EXPECT_FALSE(s.flag(QStringLiteral("txtDodatni3")));

    const GrossRates r = GrossRates::read(s);
    // The rates come back from the texts as exact decimals, 199 with one decimal place being 19.9,
    // so no binary rounding enters the calculation.
    EXPECT_EQ(r.piof, Exact::decimal(199, 1));
    EXPECT_EQ(r.dodatni[0], Exact::decimal(35, 1));
}

TEST_F(GrossParams, RunningAgainRestoresRatesChangedByHand)
{
    addMonth(QStringLiteral("porez_zarade, iznos_poreskog_oslobojenja"), {10, 15000});
    ASSERT_TRUE(ucitajParametreBruto(s, ctx));
    // A rate typed over on the sheet counts at once, because GrossRates reads the text. It lasts
    // only until the parameters are loaded again.
    s.setText(QStringLiteral("lblPZ"), QStringLiteral("12"));
    EXPECT_EQ(GrossRates::read(s).pz, Exact(12));
    ASSERT_TRUE(ucitajParametreBruto(s, ctx));
    EXPECT_EQ(s.text(QStringLiteral("lblPZ")), QStringLiteral("10"));
}

TEST_F(GrossParams, NoRowForTheMonthShowsTheErrorAndChangesNothing)
{
    addMonth(QStringLiteral("porez_zarade"), {10});
    // A row exists for May but not for June, so the lookup has to match the month and must not
    // fall back to another row.
    ctx.mesec = 6;
    s.setText(QStringLiteral("lblPZ"), QStringLiteral("7"));
    EXPECT_FALSE(ucitajParametreBruto(s, ctx));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!")});
    EXPECT_EQ(s.text(QStringLiteral("lblPZ")), QStringLiteral("7"));
    EXPECT_EQ(s.mPoreskoOslobodjenje, Money());
}

TEST_F(GrossParams, ProgramContextRunsTheTaxesAndAsksTheMinimumInAYesNoBox)
{
    programState().gMesecObracuna = QStringLiteral("3");
    // The program state keeps the month as text and the year as a number; the context carries the
    // month as the number 3.
    programState().gGodinaObracuna = 2024;
    GrossContext program = currentGrossContext();
    EXPECT_EQ(program.mesec, 3);
    ASSERT_TRUE(program.izBruta);
    // The answer has to be prepared before the question is asked. Yes comes back as 1, and the box
    // must be of the confirming kind.
    ui.answer(true);
    EXPECT_EQ(program.askYesNo(QStringLiteral("Da li?")), 1);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().kind, ScriptedMessageService::Shown::Confirm);
}

TEST(GrossSheetForms, WholeAndTaxFreeCap)
{
    // Halves go to the even neighbour, so 2092.5 becomes 2092 but 2093.5 becomes 2094. A small
    // negative value must give 0 without a minus sign.
    EXPECT_EQ(wholeNumber(2092.5), QStringLiteral("2092"));
    EXPECT_EQ(wholeNumber(2093.5), QStringLiteral("2094"));
    EXPECT_EQ(wholeNumber(-0.4), QStringLiteral("0"));
    GrossSheet s;
    s.mPoreskoOslobodjenje = Money(15000);
    const struct {
        int sati;
        bool capped;
        const char* po;
    } cases[] = {{96, true, "8571"}, {178, true, "15000"}, {178, false, "15893"}};
    for (const auto& c : cases) {
        // 15000 x 96 / 168 is 8571. For 178 hours the share would be 15893, more than the whole
        // amount, and the cap holds it at 15000.
        shareTaxFree(s, Exact(c.sati), Exact(168), c.capped);
        EXPECT_EQ(s.text(GrossField::lblPO), QLatin1String(c.po));
    }
}

TEST(GrossSheetForms, ContextAndNoDeductions)
{
    GrossSheet s;
    GrossContext ctx;
    s.setContext(2, 2015);
    s.setText(QStringLiteral("lblTIP"), QStringLiteral("2 - Promenjene stope"));
    s.setText(QStringLiteral("txtNeto"), QStringLiteral("30123.45"));
    EXPECT_EQ(s.mesec(), 2);
    EXPECT_EQ(s.godina(), 2015);
    EXPECT_EQ(s.tip(), 2);
    // Without a callback the deductions are 0 and the payout equals the net text, decimals
    // included.
    ctx.runDeductions(s);
    EXPECT_EQ(s.text(QStringLiteral("txtObustave")), QStringLiteral("0"));
    EXPECT_EQ(s.text(QStringLiteral("txtISplata")), QStringLiteral("30123.45"));
    int called = 0;
    // Once a callback is set, runDeductions hands the work to it, exactly once for each run.
    ctx.obustave = [&called](GrossSheet&, const GrossContext&) { ++called; };
    ctx.runDeductions(s);
    EXPECT_EQ(called, 1);
}

}  // namespace
