// The calculation of a contract-income payee on its sheet, without a window:
// the worked orders A to E, the minimal net, the days of daily allowances,
// the overrides, and the boxes that must not keep stale values.
#include "otherincome/contractcalculation.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using F = ContractField;
using Expect = std::vector<std::pair<F, const char*>>;

OstaleZarade::Nalog orderA()
{
    OstaleZarade::Nalog n;
    n.id = 1;
    n.tip = 3;
    n.porez = 10;
    n.pio = 14;
    n.zo = 5.15;
    n.nez = 0.75;
    n.pioF = 11;
    n.zoF = 5.15;
    n.nezF = 0;
    n.minimalna = Money(34000);
    return n;
}

OstaleZarade::Nalog orderB()
{
    OstaleZarade::Nalog n;
    n.id = 2;
    n.tip = 6;
    n.normirani = 20;
    n.porez = 20;
    n.pio = 25.5;
    n.zo = 10.3;
    n.minimalna = Money(34000);
    return n;
}

OstaleZarade::Nalog orderC()
{
    OstaleZarade::Nalog n;
    n.id = 3;
    n.tip = 13;
    n.porez = 20;
    n.neoporezivi = Money(2300);
    return n;
}

class ContractCalculationTest : public ::testing::Test {
protected:
    void SetUp() override { setMessageService(&ui); }
    void TearDown() override { setMessageService(nullptr); }

    void open(int kind, const OstaleZarade::Nalog& order)
    {
        c.sheet.setText(F::lblID_TIp, QString::number(kind));
        c.setOrder(order);
    }
    void net(const char* value)
    {
        c.sheet.setText(F::txtNeto, QString::fromLatin1(value));
        c.fromNet();
    }
    void gross(const char* value)
    {
        c.sheet.setText(F::txtBruto, QString::fromLatin1(value));
        c.fromGross();
    }
    void expect(const Expect& values)
    {
        for (const auto& [f, text] : values)
            EXPECT_EQ(c.sheet.text(f), QString::fromLatin1(text)) << qPrintable(ContractSheet::nameOf(f));
    }

    ScriptedMessageService ui;
    ContractCalculation c;
};

TEST_F(ContractCalculationTest, OrderAMinimalNetAndNetAboveIt)
{
    open(3, orderA());
    expect({{F::txtMinimalnaN, "23834"}});
    net("40000");
    expect({{F::txtBruto, "57062"}, {F::txtPorez, "5706"}, {F::txtPIO, "7989"}, {F::txtZO, "2939"},
            {F::txtNEZ, "428"}, {F::txtPIOF, "6277"}, {F::txtZOF, "2939"}, {F::txtNEZF, "0"},
            {F::txtOBAVEZA, "66278"}});
    // Writing the gross never drives the net.
    expect({{F::txtNeto, "40000"}});
}

TEST_F(ContractCalculationTest, OrderABelowTheMinimalNetAndFromTheGross)
{
    open(3, orderA());
    net("20000");
    expect({{F::txtPorez, "2974"}, {F::txtPIO, "4760"}, {F::txtZO, "1751"}, {F::txtNEZ, "255"},
            {F::txtPIOF, "3740"}, {F::txtZOF, "1751"}, {F::txtBruto, "29740"}, {F::txtOBAVEZA, "35231"}});
    gross("57062");
    expect({{F::txtNeto, "40000"}, {F::txtPorez, "5706"}, {F::txtPIO, "7989"}, {F::txtPIOF, "6277"},
            {F::txtOBAVEZA, "66278"}, {F::txtBruto, "57062"}});
}

TEST_F(ContractCalculationTest, KeyByKeyFollowsTheMinimalNet)
{
    open(3, orderA());
    // Each intermediate value is calculated: below the minimal net on the
    // minimal base, from it on by the normal rule.
    for (const char* typed : {"4", "40", "400", "4000"}) {
        net(typed);
        EXPECT_EQ(c.sheet.text(F::txtPIO), QStringLiteral("4760")) << typed;
        EXPECT_EQ(c.sheet.text(F::txtPIOF), QStringLiteral("3740")) << typed;
    }
    net("40000");
    expect({{F::txtPIO, "7989"}, {F::txtPIOF, "6277"}, {F::txtBruto, "57062"}});
}

TEST_F(ContractCalculationTest, OrderBWithNormedCosts)
{
    open(6, orderB());
    expect({{F::txtMinimalnaN, "18822"}});
    net("10000");
    expect({{F::txtBruto, "18063.17"}, {F::txtPorez, "2890.17"}, {F::txtPIO, "3685"}, {F::txtZO, "1488"},
            {F::txtOBAVEZA, "18063.17"}});
    gross("18063.17");
    expect({{F::txtNeto, "10000"}, {F::txtPorez, "2890"}, {F::txtPIO, "3685"}, {F::txtZO, "1488"},
            {F::txtOBAVEZA, "18063.17"}});
}

TEST_F(ContractCalculationTest, InternshipBelowAndAtTheMinimalBase)
{
    open(7, orderA());
    net("20000");
    expect({{F::txtPorez, "2853"}, {F::txtPIO, "3994"}, {F::txtZO, "1469"}, {F::txtNEZ, "214"},
            {F::txtPIOF, "3740"}, {F::txtZOF, "1751"}, {F::txtBruto, "28530"}, {F::txtOBAVEZA, "34021"}});
    // At the minimal base nothing is calculated: no earlier keystroke's result stays to be posted.
    net("34000");
    expect({{F::txtPorez, "0"}, {F::txtPIO, "0"}, {F::txtPIOF, "0"}, {F::txtBruto, "0"}, {F::txtOBAVEZA, "0"},
            {F::txtNeto, "34000"}});
}

TEST_F(ContractCalculationTest, PublicWorksFromTheMinimalBase)
{
    open(8, orderA());
    net("25000");
    expect({{F::txtPIO, "4760"}, {F::txtZO, "1751"}, {F::txtNEZ, "255"}, {F::txtPIOF, "3740"},
            {F::txtPorez, "3529.56"}, {F::txtBruto, "35295.56"}, {F::txtOBAVEZA, "40786.56"}});
}

TEST_F(ContractCalculationTest, DailyAllowancesByDays)
{
    open(13, orderC());
    expect({{F::txtMinimalnaN, "0"}, {F::txtNeoporezivi, "2300"}});
    c.sheet.setText(F::txtBrojDana, QStringLiteral("4"));
    expect({{F::txtNeoporezivi, "9200"}});
    net("12000");
    expect({{F::txtBruto, "12700"}, {F::txtPorez, "700"}, {F::txtPIO, "0"}, {F::txtOBAVEZA, "12700"}});
    net("8000");
    expect({{F::txtPorez, "0"}, {F::txtBruto, "8000"}, {F::txtPIO, "0"}, {F::txtZO, "0"}, {F::txtNEZ, "0"},
            {F::txtPIOF, "0"}, {F::txtZOF, "0"}, {F::txtNEZF, "0"}, {F::txtOBAVEZA, "8000"}});
}

TEST_F(ContractCalculationTest, NonTaxableAboveTheNetOrGrossLeavesNoStaleContributions)
{
    OstaleZarade::Nalog n = orderA();
    n.neoporezivi = Money(50000);
    open(3, n);
    net("60000");
    ASSERT_NE(c.sheet.text(F::txtPIO), QStringLiteral("0"));
    net("40000");
    expect({{F::txtPorez, "0"}, {F::txtBruto, "40000"}, {F::txtPIO, "0"}, {F::txtPIOF, "0"},
            {F::txtOBAVEZA, "40000"}});
    gross("60000");
    ASSERT_NE(c.sheet.text(F::txtPIO), QStringLiteral("0"));
    gross("45000");
    expect({{F::txtPorez, "0"}, {F::txtNeto, "45000"}, {F::txtZO, "0"}, {F::txtNEZF, "0"},
            {F::txtOBAVEZA, "45000"}});
}

TEST_F(ContractCalculationTest, ZeroDivisorsWriteZerosAndAreToldWhenTheOrderIsChosen)
{
    struct Case {
        int kind;
        double normirani, porez, pio;
    };
    for (const Case& k : {Case{3, 0, 50, 50}, Case{6, 20, 100, 25}, Case{8, 0, 100, 0}, Case{7, 0, 60, 40}}) {
        ui.clear();
        ContractCalculation calc;
        OstaleZarade::Nalog n = orderA();
        n.normirani = k.normirani;
        n.porez = k.porez;
        n.pio = k.pio;
        n.zo = n.nez = 0;
        calc.sheet.setText(F::lblID_TIp, QString::number(k.kind));
        calc.setOrder(n);
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("GRESKA! Parametri nisu dobri!")}) << k.kind;
        EXPECT_EQ(calc.sheet.text(F::txtMinimalnaN), QStringLiteral("0")) << k.kind;
        calc.sheet.setText(F::txtNeto, QStringLiteral("40000"));
        calc.fromNet();
        calc.sheet.setText(F::txtBruto, QStringLiteral("50000"));
        calc.fromGross();
        for (F f : {F::txtNeto, F::txtBruto, F::txtPorez, F::txtPIO, F::txtOBAVEZA}) {
            const QString text = calc.sheet.text(f);
            EXPECT_FALSE(text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan")))
                << k.kind << qPrintable(ContractSheet::nameOf(f)) << qPrintable(text);
        }
    }
}

TEST_F(ContractCalculationTest, OverridesTakeAcceptedValuesOnly)
{
    open(3, orderA());
    std::vector<NumberQuestion> asked;
    std::optional<TypedNumber> answer;
    const AskNumber ask = [&](const NumberQuestion& q) {
        asked.push_back(q);
        return answer;
    };
    // Closed without accepting, or refused: the rate stays.
    c.overrideRate(F::lblZO, ask);
    expect({{F::lblZO, "5.15"}});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Unesite vrednost doprinosa za ZO"));
    EXPECT_EQ(asked[0].preset, QStringLiteral("5.15"));
    EXPECT_EQ(asked[0].kind, NumberQuestion::Kind::Rate);
    answer = readTypedNumber(QStringLiteral("0"), NumberRange::rate());
    c.overrideRate(F::lblPIOF, ask);
    expect({{F::lblPIOF, "0"}});
    // The new rate counts from the next change of the net, the minimal net stays.
    expect({{F::txtMinimalnaN, "23834"}});
    net("40000");
    expect({{F::txtPIOF, "0"}, {F::txtOBAVEZA, "60001"}});

    answer.reset();
    c.overrideNonTaxable(ask);
    expect({{F::txtNeoporezivi, "0"}});
    answer = readTypedNumber(QStringLiteral("1500,5"), NumberRange::amount());
    c.overrideNonTaxable(ask);
    expect({{F::txtNeoporezivi, "1500.5"}});
    EXPECT_EQ(asked.back().prompt, QStringLiteral("Unesite neoporezivi deo!"));
    EXPECT_EQ(asked.back().kind, NumberQuestion::Kind::Amount);

    // Kind 4 has no override of the non-taxable amount; a label that is no rate asks nothing.
    ContractCalculation other;
    other.sheet.setText(F::lblID_TIp, QStringLiteral("4"));
    other.setOrder(orderA());
    const std::size_t before = asked.size();
    other.overrideNonTaxable(ask);
    other.overrideRate(F::lblPOrez, ask);
    EXPECT_EQ(asked.size(), before);
}

// Every share of an amount at its rounding, on the exact value: ties go to the
// even neighbour where a binary double lands a hair above or below the half.
TEST_F(ContractCalculationTest, TiesRoundToEvenInEveryKind)
{
    OstaleZarade::Nalog n = orderA();
    n.zo = 5.15;
    n.pio = 20.1;
    n.nez = 0;
    n.zoF = 5.15;
    n.pioF = 0;
    n.minimalna = Money(3000);
    // General rule from the gross: ZO 5.15 % of 3000 = 154.5 -> 154, PIO 20.1 % of 6500 = 1306.5 -> 1306.
    open(3, n);
    gross("3000");
    expect({{F::txtZO, "154"}, {F::txtZOF, "154"}, {F::txtPIO, "603"}, {F::txtNeto, "1943"}});
    gross("6500");
    expect({{F::txtPIO, "1306"}, {F::txtZO, "335"}});
    // Below the minimal net the contributions of the minimal base 3000.
    net("1000");
    expect({{F::txtZO, "154"}, {F::txtZOF, "154"}});

    // Public works: the contributions of the minimal base at two decimals,
    // 5.15 % of 350 = 18.025 -> 18.02; the tax 10 / 90 of S exactly.
    n.minimalna = Money(350);
    open(8, n);
    net("1000");
    expect({{F::txtZO, "18.02"}, {F::txtZOF, "18.02"}, {F::txtPIO, "70.35"}, {F::txtPorez, "120.93"},
            {F::txtBruto, "1209.3"}});

    // Internship: T = 1000 x 10000 / DV, B7 and its shares at whole dinars.
    // DV = 10000 - 35.25 x 100 = 6475; T = 1544.4015; B7 = 1544; ZO 79.516 -> 80.
    n.minimalna = Money(3000);
    open(7, n);
    net("1000");
    expect({{F::txtPorez, "154"}, {F::txtPIO, "310"}, {F::txtZO, "80"}, {F::txtZOF, "154"}, {F::txtBruto, "1544"}});

    // The normed costs posted: 20 % of a gross of 6172.5 = 1234.5 -> 1234 (checked in the window test).
}

// A net beyond what the money type holds: the results stay empty, never
// "inf", the rule throws for the window to tell, and the posting refuses.
TEST_F(ContractCalculationTest, AResultBeyondTheMoneyRangeLeavesTheResultsEmpty)
{
    for (int kind : {3, 6, 7, 8}) {
        SCOPED_TRACE(kind);
        ContractCalculation calc;
        calc.sheet.setText(F::lblID_TIp, QString::number(kind));
        OstaleZarade::Nalog n = kind == 6 ? orderB() : orderA();
        n.minimalna = Money::max();
        calc.setOrder(n);
        for (const char* typed : {"1e308", "900000000000000", "-1e308"}) {
            calc.sheet.setText(F::txtNeto, QString::fromLatin1(typed));
            EXPECT_THROW(calc.fromNet(), MoneyRangeError) << typed;
            for (F f : {F::txtBruto, F::txtPorez, F::txtPIO, F::txtPIOF, F::txtOBAVEZA})
                EXPECT_EQ(calc.sheet.text(f), QString()) << typed << qPrintable(ContractSheet::nameOf(f));
        }
        calc.sheet.setText(F::txtBruto, QStringLiteral("1e308"));
        EXPECT_THROW(calc.fromGross(), MoneyRangeError);
        EXPECT_EQ(calc.sheet.text(F::txtNeto), QString());
    }
}

}  // namespace
