/*
 * Drives GrossCalculation as a user would, by setting sheet fields, double-clicking them and
 * choosing employees, then reads the results back as text. Dialogs and messages are callbacks
 * replaced in the fixtures, so a test queues its answers before the click that asks for them.
 * Setting txtID_Radnik is what chooses an employee: it loads his data, asks for the type or opens
 * the owner's dialog, and calculates. Later tests cover posting, which is refused once the sheet
 * differs from the last calculation, and the hourly average read from a history loaded at once.
 */
#include "calc/grossaverage.h"
#include "calc/grosscalculation.h"
#include "platform/database.h"
#include "testsupport.h"
#include <deque>

namespace {

using enum GrossField;

// PIO 14, ZO 5.15, NEZ 0.75, PZ 10, PO 19300; the number dialog answers from a queue.
class GrossOverrides : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, cena_Rada) "
                                    "VALUES (3, 2025, 14, 5.15, 0.75, 10, 19300, 250)"));
        calc = std::make_unique<GrossCalculation>(GrossContext{});
        calc->ctx.baza = &db();
        // The month is set before ucitajParametre, which has to find the rates in the row inserted
        // above for 3/2025.
        calc->setMonth(3, 2025);
        calc->askNumber = [this](const QString& prompt, const std::optional<QString>& preset) {
            prompts.push_back(prompt);
            presets.push_back(preset.value_or(QStringLiteral("<none>")));
            std::optional<Money> a = answers.empty() ? std::nullopt : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return a;
        };
        calc->plainMessage = [this](const QString& m) { messages.push_back(m); };
        calc->notice = [this](const QString& m) { messages.push_back(m); };
        ASSERT_TRUE(calc->ucitajParametre());
        // Full time is the starting point; tests that need changeable rates or part time replace
        // this text.
        s().setText(lblTIP, QStringLiteral("0 - Puno radno vreme"));
    }
    GrossSheet& s() { return calc->sheet; }
    QString t(GrossField f) { return calc->sheet.text(f); }
    // An empty optional stays empty in the queue and stands for a dialog closed without an answer,
    // which is not the same as answering 0.
    void answer(std::optional<double> a) { answers.push_back(a ? std::optional<Money>(Money::fromDoubleOrZero(*a)) : std::nullopt); }

    std::unique_ptr<GrossCalculation> calc;
    std::deque<std::optional<Money>> answers;
    QStringList prompts, presets, messages;
};

TEST_F(GrossOverrides, BaseGrossAndBaseNetWorkEachOtherOut)
{
    s().setText(txtRadni_Sati, QStringLiteral("168"));
    s().setText(txtOBruto, QStringLiteral("100000"));
    calc->oBrutoDoubleClick();
    // Contributions of 19.9 % and tax of 10 % leave 70.1 %, and the tax on the free amount comes
    // back: 100000 x 0.701 + 19300 x 0.10 = 72030. The direction gross to net needs no question,
    // so no prompt is recorded.
    EXPECT_EQ(t(txtONeto), QStringLiteral("72030"));
    EXPECT_EQ(t(txtOBruto), QStringLiteral("100000"));
    EXPECT_TRUE(prompts.isEmpty());

    // A closed dialog, zero and a negative net are all refused, and the earlier net stays.
    for (std::optional<double> refused : {std::optional<double>(), std::optional<double>(0), std::optional<double>(-5)}) {
        answer(refused);
        calc->oNetoDoubleClick();
        EXPECT_EQ(t(txtONeto), QStringLiteral("72030"));
    }
    answer(63000);
    calc->oNetoDoubleClick();
    // The inverse of the step above: (63000 - 1930) / 0.701 = 87118.4, shown as whole dinars.
    EXPECT_EQ(t(txtOBruto), QStringLiteral("87118"));
    EXPECT_EQ(prompts.last(), QStringLiteral("Unesite iznos osnovne NETO zarade"));
    // The dialog is offered the net on the sheet at that moment, which the refused answers did not
    // change.
    EXPECT_EQ(presets.last(), QStringLiteral("72030"));
}

TEST_F(GrossOverrides, PriceOfWorkGivesTheBases)
{
    s().setText(txtRadni_Sati, QStringLiteral("168"));
    s().setText(txtKOeficijent, QStringLiteral("1.5"));
    s().setText(txtCena_rada, QStringLiteral("250"));
    // 168 hours x 1.5 x 250 = 63000. Setting the fields is enough to get both bases; no click is
    // needed.
    EXPECT_EQ(t(txtONeto), QStringLiteral("63000"));
    EXPECT_EQ(t(txtOBruto), QStringLiteral("87118"));
}

TEST_F(GrossOverrides, StimulationAsPercentageAndBack)
{
    s().setText(txtOBruto, QStringLiteral("55555"));
    answer(10);
    calc->stimulacijaProcDoubleClick();
    // 10 % of 55555 is 5555.5, and the half rounds up.
    EXPECT_EQ(t(txtStimulacija), QStringLiteral("5556"));
    EXPECT_EQ(t(txtStimulacijaProc), QStringLiteral("10"));
    EXPECT_EQ(presets.last(), QStringLiteral("0"));
    // Out of range on both sides, then a closed dialog: amount and percentage must both survive,
    // since changing one alone would leave the pair contradicting each other.
    for (std::optional<double> refused : {std::optional<double>(-99), std::optional<double>(1000), std::optional<double>()}) {
        answer(refused);
        calc->stimulacijaProcDoubleClick();
        EXPECT_EQ(t(txtStimulacija), QStringLiteral("5556"));
        EXPECT_EQ(t(txtStimulacijaProc), QStringLiteral("10"));
    }
    s().setText(txtOBruto, QStringLiteral("60000"));
    s().setText(txtStimulacija, QStringLiteral("5000"));
    // The other direction: a typed amount gives its share of the base gross, 5000 / 60000 = 8.33
    // %.
    EXPECT_EQ(t(txtStimulacijaProc), QStringLiteral("8.33"));
    s().setText(txtOBruto, QString());
    s().setText(txtStimulacija, QStringLiteral("4000"));
    // Without a base gross there is nothing to divide by, so the percentage is 0.
    EXPECT_EQ(t(txtStimulacijaProc), QStringLiteral("0"));
}

TEST_F(GrossOverrides, RatesOnlyUnderTypesTwoAndFourAndAClosedDialogChangesNothing)
{
    // The type is still 0 here, so the click must be ignored before any dialog opens.
    calc->rateDoubleClick(lblPZ);
    EXPECT_TRUE(prompts.isEmpty());
    s().setText(lblTIP, QStringLiteral("2 - izmenjeni parametri"));
    answer(9);
    calc->rateDoubleClick(lblPZ);
    EXPECT_EQ(t(lblPZ), QStringLiteral("9"));
    EXPECT_EQ(presets.last(), QStringLiteral("10"));
    // Pairs a field with the member function its double-click calls, so that one loop can show for
    // each that closing the dialog keeps the old text.
    struct Case {
        GrossField field;
        void (GrossCalculation::*click)();
        const char* before;
    };
    const Case cases[] = {
        {lblProsek, &GrossCalculation::prosekDoubleClick, "512.25"},
        {txtGod, &GrossCalculation::godDoubleClick, "1200"},
        {txtZMinuli, &GrossCalculation::minuliDoubleClick, "800"},
        {lblDani, &GrossCalculation::daniDoubleClick, "12 - dana"},
    };
    for (const Case& c : cases) {
        s().setText(c.field, QString::fromLatin1(c.before));
        answer(std::nullopt);
        (calc.get()->*c.click)();
        EXPECT_EQ(t(c.field), QString::fromLatin1(c.before)) << int(c.field);
    }
    answer(std::nullopt);
    calc->rateDoubleClick(lblPIO);
    EXPECT_EQ(t(lblPIO), QStringLiteral("14"));
    // A closed dialog is no error, so none of the clicks above may have produced a message.
    EXPECT_TRUE(messages.isEmpty());

    answer(1234.5);
    calc->prosekDoubleClick();
    EXPECT_EQ(t(lblProsek), QStringLiteral("1234.50"));
}

TEST_F(GrossOverrides, DaysForTheM4Form)
{
    struct Case {
        double answer;
        const char* shown;
        bool message;
    };
    // Fractions of a day are accepted and 31 is the upper limit, still allowed. Past it, or at 0,
    // the label falls back to "0 - dana" and one message is shown.
    for (const Case& c : {Case{31, "31 - dana", false}, Case{0.5, "0.5 - dana", false}, Case{31.5, "0 - dana", true},
                          Case{0, "0 - dana", true}}) {
        messages.clear();
        answer(c.answer);
        calc->daniDoubleClick();
        EXPECT_EQ(t(lblDani), QString::fromLatin1(c.shown)) << c.answer;
        EXPECT_EQ(messages.size(), c.message ? 1 : 0) << c.answer;
    }
}

// Choosing an employee.
class GrossChoice : public GrossOverrides {
protected:
    void SetUp() override
    {
        GrossOverrides::SetUp();
        db().execute(QStringLiteral(
            "INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, tip_obracuna, vlasnik, NETO) VALUES "
            "(1, 'Ana', 'Peri}', 1, 1, 0, 0), (2, 'Vlado', 'Vlasnik', 1, 0, 1, 0), (3, 'Pera', 'Deli}', 1, 0, 0, 0)"));
        // Notes the type stored for the employee and then writes nextType to lblTIP, as the user's
        // choice would. The two can differ, so a test picks the type through nextType and not
        // through the database row.
        calc->askType = [this](int tip) {
            types.push_back(tip);
            s().setText(lblTIP, nextType);
        };
        // Opens nothing: it counts the calls and returns ownerCalculated, which the test sets to
        // say whether the owner's calculation was completed.
        calc->ownerDialog = [this](Money, const OwnerCalculation::Employee&) {
            ++ownerDialogs;
            return ownerCalculated;
        };
        s().mFondSati = Money(168);
        s().mPoreskoOslobodjenje = Money(19300);
    }
    std::vector<int> types;
    QString nextType = QStringLiteral("1 - Nepuno radno vreme");
    int ownerDialogs = 0;
    // Whether the owner's dialog hands a calculation back.
    bool ownerCalculated = false;
};

TEST_F(GrossChoice, PartTimeAsksTheDaysOfTheM4Form)
{
    struct Case {
        std::optional<double> answer;
        const char* shown;
    };
    for (const Case& c : {Case{22, "22 - dana"}, Case{31, "31 - dana"}, Case{32, "0 - dana"}, Case{0, "0 - dana"},
                          Case{std::nullopt, "0 - dana"}}) {
        SCOPED_TRACE(c.shown);
        messages.clear();
        answer(c.answer);
        // Emptying the number first makes the next line a fresh choice of the same employee on
        // each pass.
        s().setText(txtID_Radnik, QString());
        s().setText(txtID_Radnik, QStringLiteral("1"));
        EXPECT_EQ(types.back(), 1);
        EXPECT_EQ(t(lblDani), QString::fromLatin1(c.shown));
        EXPECT_TRUE(s().flag(lblDani));
        // Unlike the double-click on lblDani, closing the dialog here also ends in "0 - dana" with
        // a message, because a newly chosen employee has no earlier value to keep.
        EXPECT_EQ(messages.size(), QString::fromLatin1(c.shown) == QStringLiteral("0 - dana") ? 1 : 0);
    }
    EXPECT_EQ(prompts.last(), QStringLiteral("Unesite ukupan broj dana u radnom odnosu (za M4)"));
}

// "3a" or "3.5" is no employee 3: nobody is shown and nothing is posted.
TEST_F(GrossChoice, UnknownNumberEmptiesTheEmployeeAndKeepsTheAmounts)
{
    for (const char* typed : {"77", "3a", "3.5", "1e0"}) {
        SCOPED_TRACE(typed);
        nextType = QStringLiteral("0 - Puno radno vreme");
        s().setText(txtID_Radnik, QStringLiteral("3"));
        const QString bruto = t(txtBruto);
        // Employee 3 must have left a gross amount; two empty texts would make the later
        // comparison meaningless.
        EXPECT_NE(bruto, QString());
        s().setText(txtID_Radnik, QString::fromLatin1(typed));
        EXPECT_EQ(t(txtIme), QString());
        EXPECT_EQ(t(txtKOeficijent), QString());
        EXPECT_EQ(t(lblProsek), QStringLiteral("0"));
        EXPECT_EQ(t(txtBruto), bruto);
        // The callback below holds a reference to this local list, so it has to be taken off again
        // before the pass ends and the list is destroyed.
        QStringList errors;
        calc->ctx.greska = [&errors](const QString& m) { errors.push_back(m); };
        EXPECT_EQ(calc->knjizi(), GrossCalculation::PostResult::Refused);
        EXPECT_EQ(errors, QStringList{QStringLiteral("GRESKA!!!! Nije pronadjen radnik sa unetim ID!")});
        calc->ctx.greska = nullptr;
    }
}

TEST_F(GrossChoice, RatesSetByHandGiveWayToTheMonthsForTheNextEmployee)
{
    for (const char* tip : {"2 - izmenjeni parametri", "4 - maksimalna bruto"}) {
        // Both types that allow rates set by hand are tried. The 3 typed for PIO belongs to that
        // calculation and must be back at the month's 14 once somebody else is chosen.
        s().setText(lblTIP, QString::fromLatin1(tip));
        s().setText(lblPIO, QStringLiteral("3"));
        nextType = QStringLiteral("0 - Puno radno vreme");
        s().setText(txtID_Radnik, QString());
        s().setText(txtID_Radnik, QStringLiteral("3"));
        EXPECT_EQ(t(lblPIO), QStringLiteral("14")) << tip;
    }
}

TEST_F(GrossChoice, OwnerWithoutACalculationGetsNoLinesOfThePreviousEmployee)
{
    DeductionLine old;
    old[DeductionLine::IznosDin] = Money(500);
    s().listObustave = {old};
    s().setText(txtID_Radnik, QStringLiteral("2"));
    EXPECT_EQ(ownerDialogs, 1);
    EXPECT_TRUE(s().listObustave.empty());
    // An owner is not asked for a calculation type; his own dialog takes that place.
    EXPECT_TRUE(types.empty());
    // Without his calculation the calculate buttons open his dialog again;
    // once it hands one back they are disabled.
    EXPECT_TRUE(calc->ownerUncalculated());
    EXPECT_TRUE(calc->calculationButtonsEnabled());
    ownerCalculated = true;
    calc->calculateOwner();
    EXPECT_EQ(ownerDialogs, 2);
    EXPECT_FALSE(calc->ownerUncalculated());
    EXPECT_FALSE(calc->calculationButtonsEnabled());
    // With a calculation in hand another call must not open the dialog a third time.
    calc->calculateOwner();
    EXPECT_EQ(ownerDialogs, 2);
}

// A rate, an amount or the hours set after the calculation take effect only
// in the next one: until it runs the posting names what changed and writes
// nothing. The owner, calculated in his own dialog, is told how to calculate.
TEST_F(GrossChoice, WhatChangedSinceTheCalculationIsNamedAndNotPosted)
{
    nextType = QStringLiteral("2 - izmenjeni parametri");
    s().setText(txtID_Radnik, QStringLiteral("3"));
    ASSERT_TRUE(calc->calculated());
    // Tries to post and expects a refusal whose first message quotes the label of the changed
    // field. The count of rows proves that nothing was written before the refusal.
    const auto refusedNaming = [this](const char* naziv) {
        ui.clear();
        EXPECT_EQ(calc->knjizi(), GrossCalculation::PostResult::Refused);
        EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("\"%1\"").arg(QLatin1String(naziv))))
            << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    };
    answer(1200);
    calc->godDoubleClick();
    refusedNaming("God. odmor");
    // Calculating again takes the 1200 in, so the next refusal can be blamed on the tax rate
    // alone.
    EXPECT_TRUE(calc->calculate([] {}));
    ASSERT_TRUE(calc->calculated());
    answer(9);
    calc->rateDoubleClick(lblPZ);
    refusedNaming("Por.zarade");
    // Typed back as it was calculated, nothing differs.
    s().setText(lblPZ, QStringLiteral("10.0"));
    EXPECT_TRUE(calc->calculated());

    ownerCalculated = true;
    s().setText(txtID_Radnik, QStringLiteral("2"));
    ASSERT_TRUE(calc->calculated());
    // Changed hours make the owner's calculation stale too, but the message sends the user back to
    // choosing him again.
    s().setText(txtRadni_Sati, QStringLiteral("80"));
    ui.clear();
    EXPECT_EQ(calc->knjizi(), GrossCalculation::PostResult::Refused);
    EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("Izaberite vlasnika ponovo"))) << ui.texts().value(0).toStdString();

    calc->pobrisiSve();
    // Clearing the sheet also drops the calculation, so an emptied sheet does not count as
    // calculated.
    EXPECT_FALSE(calc->calculated());
}

}  // namespace

namespace {

// The batch's history read at once gives each employee the average his own
// month-by-month read gives.
TEST_F(GrossOverrides, HistoryReadAtOnceGivesTheSameAverage)
{
    // For March 2025 the window is March 2024 to February 2025. The rows of 2/2024 and 3/2025 lie
    // just outside it, and the second row of 2/2025 must not count beside the first. Their large
    // amounts would show up in the average at once.
    db().execute(QStringLiteral(
        "INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, produzeni_rad_s, bolovnje65_s, bolovnje65_i, "
        "godisnji_s, BRUTO) VALUES "
        "(5, 2, 2025, 160, 8, 16, 6500, 8, 120000), (5, 2, 2025, 999, 0, 0, 0, 0, 999999), "
        "(5, 3, 2024, 168, 0, 0, 0, 0, 100000), (5, 2, 2024, 168, 0, 0, 0, 0, 777777), "
        "(5, 3, 2025, 168, 0, 0, 0, 0, 555555), (6, 12, 2024, 100, 0, 0, 0, 0, 50000)"));
    // The row with porodiljsko 1 is left out of the average; the other one adds 40 hours and
    // 20000.
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, BRUTO) "
                                "VALUES (0, 5, 1, 2025, 40, 20000), (1, 5, 1, 2025, 40, 30000)"));
    const GrossHistory history = GrossHistory::read(db(), 3, 2025);
    // Employee 5 has the awkward rows, 6 has one plain month and 7 has no history at all.
    for (const char* id : {"5", "6", "7"}) {
        GrossSheet one;
        one.setMonth(3, 2025);
        one.setText(txtID_Radnik, QString::fromLatin1(id));
        one.setText(lblProsek, QStringLiteral("1"));
        // Copied before the first calculation writes lblProsek, so both sheets start from the same
        // state.
        GrossSheet all(one);
        GrossContext ctx = calc->ctx;
        izracunajProsekBruto(one, ctx);
        // This pointer makes the calculation use the history read at once. The object it points to
        // has to outlive the calls that use ctx.
        ctx.history = &history;
        izracunajProsekBruto(all, ctx);
        EXPECT_EQ(all.text(lblProsek), one.text(lblProsek)) << id;
    }
    GrossSheet five;
    five.setMonth(3, 2025);
    five.setText(txtID_Radnik, QStringLiteral("5"));
    GrossContext ctx = calc->ctx;
    ctx.history = &history;
    // The loop shows that both ways agree; this run pins the value itself: 243500 / 400 = 608.75.
    izracunajProsekBruto(five, ctx);
    // (120000 + 6500 x 35/65 + 100000 + 20000) / (160 + 8 + 16 + 8 + 168 + 40)
    EXPECT_EQ(five.text(lblProsek), QStringLiteral("608.75"));
}

}  // namespace

namespace {

TEST_F(GrossChoice, GrossBaseReloadsTheRatesAndFreesTheDisabledOfTax)
{
    db().execute(QStringLiteral("UPDATE radnici SET invalid = 1, tip_obracuna = 0 WHERE id_radnik = 1"));
    calc->ctx.brutoOsnovna = true;
    nextType = QStringLiteral("0 - Puno radno vreme");
    // A wrong tax rate is left on the sheet on purpose. With brutoOsnovna set, choosing employee 3
    // must bring the month's 10 back even under type 0.
    s().setText(lblPZ, QStringLiteral("12"));
    s().setText(txtID_Radnik, QStringLiteral("3"));
    EXPECT_EQ(t(lblPZ), QStringLiteral("10"));
    s().setText(txtID_Radnik, QStringLiteral("1"));
    // Employee 1 was marked invalid above, so his tax rate becomes 0 instead of the month's 10.
    EXPECT_EQ(t(lblPZ), QStringLiteral("0"));
}

}  // namespace

namespace {

TEST_F(GrossChoice, OwnerWithACalculationShowsItsTotalsAndTheMonthsDeductions)
{
    // A stored calculation for the month means the owner's dialog stays closed and his totals come
    // from this row.
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, NETO, porez_na_zaradu, "
                                "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) "
                                "VALUES (2, 3, 2025, 100000, 70000, 8000, 14000.005, 5150, 750)"));
    DeductionLine old;
    old[DeductionLine::IznosDin] = Money(500);
    s().listObustave = {old};
    s().setText(txtID_Radnik, QStringLiteral("2"));
    EXPECT_EQ(ownerDialogs, 0);
    EXPECT_EQ(t(txtBruto), QStringLiteral("100000"));
    EXPECT_EQ(t(txtOBAVEZA), QStringLiteral("100000"));
    // 14000.005 + 5150 + 750 = 19900.005, shown rounded.
    EXPECT_EQ(t(txtDUK), QStringLiteral("19900"));
    EXPECT_EQ(t(txtONeto), QString());
    EXPECT_TRUE(s().listObustave.empty());
    // The month has no deductions, so the old line of 500 must be gone and the whole net of 70000
    // is paid out.
    EXPECT_EQ(t(txtISplata), QStringLiteral("70000"));
    EXPECT_FALSE(calc->calculationButtonsEnabled());
    nextType = QStringLiteral("0 - Puno radno vreme");
    s().setText(txtID_Radnik, QStringLiteral("3"));
    EXPECT_TRUE(calc->calculationButtonsEnabled());
}

}  // namespace

namespace {

TEST_F(GrossChoice, AnAverageWithoutHistoryComesFromTheNewCalculation)
{
    // What the previous employee left on the screen.
    s().setText(txtRadni_Sati, QStringLiteral("100"));
    s().setText(txtCena_rada, QStringLiteral("1000"));
    s().setText(lblProsek, QStringLiteral("1000.00"));
    nextType = QStringLiteral("0 - Puno radno vreme");
    s().setText(txtID_Radnik, QStringLiteral("3"));
    EXPECT_EQ(t(txtCena_rada), QStringLiteral("250"));
    // Employee 3 has no history, so the average falls back to the price of work: 250 x coefficient
    // 1. Taken before the new price was on the sheet, it would have come from the leftover 1000.
    EXPECT_EQ(t(lblProsek), QStringLiteral("250.00"));
}

}  // namespace
