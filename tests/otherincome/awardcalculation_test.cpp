// The calculation of a jubilee or annual award payee on its sheet, without a
// window, and the two kinds of order totals.
#include "otherincome/awardcalculation.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using F = AwardField;
using Expect = std::vector<std::pair<F, const char*>>;

// Sets a tax rate and a non-taxable amount only; the contribution rates stay at their defaults, as
// the jubilee award bears tax alone.
OstaleZarade::Nalog jubilee(double rate, double neoporezivi = 0)
{
    OstaleZarade::Nalog n;
    n.id = 1;
    n.tip = 1;
    n.porez = rate;
    n.neoporezivi = Money::fromDoubleOrZero(neoporezivi);
    return n;
}

// The annual order of the worked examples: A with no non-taxable amount, B with 10000.
OstaleZarade::Nalog annual(double neoporezivi)
{
    // The four rates add up to 10 + 14 + 5.15 + 0.75 = 29.9, so a net is grossed up by dividing by
    // 70.1 %. The expected figures below rest on this.
    OstaleZarade::Nalog n;
    n.id = 2;
    n.tip = 2;
    n.porez = 10;
    n.pio = 14;
    n.zo = 5.15;
    n.nez = 0.75;
    n.neoporezivi = Money::fromDoubleOrZero(neoporezivi);
    return n;
}

// Installs a scripted message service for the length of a test, so that warnings are recorded
// instead of shown.
class AwardCalculationTest : public ::testing::Test {
protected:
    void SetUp() override { setMessageService(&ui); }
    // The service is set globally by pointer, and the object dies with the fixture, so the pointer
    // has to be taken back here.
    void TearDown() override { setMessageService(nullptr); }

    // Acts like typing into the net field: the text is set first, then the calculation reads it
    // from the sheet. The sheet keeps its other fields between calls, which the tests for stale
    // results rely on.
    void net(AwardCalculation& c, const char* value)
    {
        c.sheet.setText(F::txtNeto, QString::fromLatin1(value));
        c.fromNet();
    }
    void gross(AwardCalculation& c, const char* value)
    {
        c.sheet.setText(F::txtBruto, QString::fromLatin1(value));
        c.fromGross();
    }
    // Compares texts, not amounts, so the format counts too: trailing zeros are dropped, as in
    // "40000" or "661.2", and an empty field differs from "0".
    static void expect(const AwardCalculation& c, const Expect& values)
    {
        for (const auto& [f, text] : values)
            EXPECT_EQ(c.sheet.text(f), QString::fromLatin1(text)) << qPrintable(AwardSheet::nameOf(f));
    }

    ScriptedMessageService ui;
};

TEST_F(AwardCalculationTest, JubileeBothWaysAndAtTheNonTaxableAmount)
{
    AwardCalculation c(1);
    c.setOrder(jubilee(10));
    net(c, "90000");
    expect(c, {{F::txtPorez, "10000"}, {F::txtBruto, "100000"}});
    gross(c, "100000");
    expect(c, {{F::txtPorez, "10000"}, {F::txtNeto, "90000"}});

    // The same calculation takes a new order. The limit itself is still untaxed: a net of exactly
    // 5000 gives no tax and an equal gross.
    c.setOrder(jubilee(10, 5000));
    net(c, "5000");
    expect(c, {{F::txtPorez, "0"}, {F::txtBruto, "5000"}});
    gross(c, "4000.5");
    expect(c, {{F::txtPorez, "0"}, {F::txtNeto, "4000.5"}});
    // Above it only the excess is taxed: (6000 - 5000) x 10 / 90.
    net(c, "6000");
    expect(c, {{F::txtPorez, "111.11"}, {F::txtBruto, "6111.11"}});
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(AwardCalculationTest, AnnualExamplesAAndB)
{
    AwardCalculation a(2);
    a.setOrder(annual(0));
    // The gross is 40000 x 100 / 70.1 = 57061.34. The obligation adds the three contributions once
    // more on top of it: 57061.34 + 7988.59 + 2938.66 + 427.96 = 68416.55.
    net(a, "40000");
    expect(a, {{F::txtPorez, "5706.13"}, {F::txtPIO, "7988.59"}, {F::txtZO, "2938.66"}, {F::txtNEZ, "427.96"},
               {F::txtBruto, "57061.34"}, {F::txtOBAVEZA, "68416.55"}});
    gross(a, "57061.34");
    expect(a, {{F::txtNeto, "40000"}, {F::txtOBAVEZA, "68416.55"}});

    AwardCalculation b(2);
    b.setOrder(annual(10000));
    // The tax relief of 10 % of 10000 lowers the amount to gross up: (40000 - 1000) x 100 / 70.1 =
    // 55634.81. Its rounded shares add up to 15634.80, and the gross stored is the net plus these,
    // 55634.80.
    net(b, "40000");
    expect(b, {{F::txtPorez, "4563.48"}, {F::txtPIO, "7788.87"}, {F::txtZO, "2865.19"}, {F::txtNEZ, "417.26"},
               {F::txtBruto, "55634.8"}, {F::txtOBAVEZA, "66706.12"}});
    gross(b, "55634.8");
    expect(b, {{F::txtNeto, "40000"}});
    // One hundredth above the limit the contributions fall on the whole gross, not on the excess,
    // so the gross jumps from 10000 to 12838.81. Only the tax is taken from the part above 10000.
    net(b, "10000.01");
    expect(b, {{F::txtPorez, "283.88"}, {F::txtPIO, "1797.43"}, {F::txtZO, "661.2"}, {F::txtNEZ, "96.29"},
               {F::txtBruto, "12838.81"}, {F::txtOBAVEZA, "15393.73"}});
}

// The annual award's tax and contributions are the shares of the gross stored
// with them, and the gross less them the net: the parts of the gross-up
// 71,327.25 built 71,327.24 from 50,000.40, of which 14 % is 9,985.81, not 9,985.82.
TEST_F(AwardCalculationTest, AnnualGrossFromNetCarriesItsOwnShares)
{
    AwardCalculation a(2);
    a.setOrder(annual(0));
    net(a, "50000.4");
    expect(a, {{F::txtBruto, "71327.23"}, {F::txtPIO, "9985.81"}, {F::txtPorez, "7132.72"}});
    // Reads a result back from the sheet's text, so the checks below hold for the amounts as shown
    // and not for some unrounded value.
    auto m = [&a](F f) { return readMoney(a.sheet.text(f)); };
    for (const double neoporezivi : {0.0, 10000.0}) {
        a.setOrder(annual(neoporezivi));
        for (int i = 0; i < 1000; ++i) {
            // A money unit is a ten-thousandth, so 100 units are 0.01. The nets run from 30000.00
            // to 36993.99 and pass through all hundredths, staying above the non-taxable 10000.
            const Money typed = Money(30000 + 7 * i) + Money::fromUnits(100 * (i % 100));
            a.sheet.setText(F::txtNeto, typed.toString());
            a.fromNet();
            const Money bruto = m(F::txtBruto);
            EXPECT_EQ(m(F::txtPIO), bruto.share(Money(14), 2)) << typed.toString().toStdString();
            // 51500 units are exactly 5.15, which avoids a detour through a binary double.
            EXPECT_EQ(m(F::txtZO), bruto.share(Money::fromUnits(51500), 2)) << typed.toString().toStdString();
            EXPECT_EQ(m(F::txtPorez), (bruto - Money::fromDouble(neoporezivi)).share(Money(10), 2));
            // The identity must hold to the last hundredth, with no tolerance.
            EXPECT_EQ(bruto - m(F::txtPorez) - m(F::txtPIO) - m(F::txtZO) - m(F::txtNEZ), typed);
        }
    }
}

TEST_F(AwardCalculationTest, AtOrBelowTheNonTaxableAmountNoStaleContributionsRemain)
{
    AwardCalculation b(2);
    b.setOrder(annual(10000));
    // Typing 40000 and erasing back to 4000.
    for (const char* typed : {"4", "40", "400", "4000", "40000", "4000"})
        net(b, typed);
    // The step through 40000 filled the contributions, for example PIO with 7788.87. Going back
    // under 10000 has to overwrite them with zeros, and the obligation falls to the bare net.
    expect(b, {{F::txtPorez, "0"}, {F::txtPIO, "0"}, {F::txtZO, "0"}, {F::txtNEZ, "0"}, {F::txtBruto, "4000"},
               {F::txtOBAVEZA, "4000"}});
    // Fills the contributions again, so that the way from the gross is also tested on a sheet with
    // old results.
    net(b, "40000");
    gross(b, "9000");
    expect(b, {{F::txtPorez, "0"}, {F::txtPIO, "0"}, {F::txtNEZ, "0"}, {F::txtNeto, "9000"}, {F::txtOBAVEZA, "9000"}});
}

TEST_F(AwardCalculationTest, ZeroDivisorsAreToldOnceAndGiveZeros)
{
    struct Case {
        int kind;
        OstaleZarade::Nalog order;
    };
    OstaleZarade::Nalog broken = annual(0);
    broken.porez = 80;  // 80 + 14 + 5.25 + 0.75 = 100
    broken.zo = 5.25;
    // Both orders bring the divisor to zero: the jubilee by a tax of 100 %, the annual one by
    // rates that add up to 100.
    for (const Case& k : {Case{1, jubilee(100)}, Case{2, broken}}) {
        ui.clear();
        AwardCalculation c(k.kind);
        c.setOrder(k.order);
        // The warning comes from setting the order, before an amount is typed. The count of one
        // after the calculation shows that it is not repeated there.
        ASSERT_EQ(ui.texts(), QStringList{QStringLiteral("GRESKA! Parametri nisu dobri!")}) << k.kind;
        net(c, "40000");
        expect(c, {{F::txtPorez, "0"}, {F::txtBruto, "0"}, {F::txtPIO, "0"}, {F::txtOBAVEZA, "0"}});
        EXPECT_EQ(ui.shown().size(), 1u);
    }
    TextListRow row;
    // The cells are created empty up to the column count, so that writing by column index stays in
    // range.
    row.cells = std::vector<QString>(AwardList::kaBrojKolona);
    row.cells[AwardList::kaNeto] = QStringLiteral("40000");
    // The list totals face the same zero divisor. The row is still counted, but the amounts
    // derived by division are zero.
    const AwardList::Totals t = AwardList::annual({row}, Money(80), Money(14), Money::fromDouble(5.25),
                                                  Money::fromDouble(0.75));
    EXPECT_EQ(t.broj, 1);
    for (const Money v : {t.bruto, t.porez, t.pio, t.zo, t.nez, t.obaveza})
        EXPECT_EQ(v, Money());
}

// The net column simply repeats the gross; the checks on filled rows do not look at the net total.
TextListRow jubileeRow(const char* bruto, const char* neoporezivi = "0")
{
    TextListRow r;
    r.cells = std::vector<QString>(AwardList::kjBrojKolona);
    r.cells[AwardList::kjBruto] = QString::fromLatin1(bruto);
    r.cells[AwardList::kjNeoporezivi] = QString::fromLatin1(neoporezivi);
    r.cells[AwardList::kjNeto] = QString::fromLatin1(bruto);
    return r;
}

TEST_F(AwardCalculationTest, JubileeTotalsRoundTheSumsHalvesToEven)
{
    struct Case {
        std::vector<TextListRow> rows;
        const char *bruto, *porez, *osnovica;
    };
    // Sums are rounded after adding: 1000.40 twice is 2000.80, giving 2001, where rounding row by
    // row would give 2000. Halves go to the even neighbour, so 2000.50 becomes 2000 and 2001.50
    // becomes 2002. In the last case "abc" and the empty text count as zero, yet the row is
    // included in the number of payees.
    const Case cases[] = {
        {{jubileeRow("1000.40"), jubileeRow("1000.40")}, "2001", "200", "2001"},
        {{jubileeRow("1000.25"), jubileeRow("1000.25")}, "2000", "200", "2000"},
        {{jubileeRow("1000.75"), jubileeRow("1000.75")}, "2002", "200", "2002"},
        {{jubileeRow("30000", "20000"), jubileeRow("abc", "")}, "30000", "1000", "10000"},
    };
    for (const Case& k : cases) {
        const AwardList::Totals t = AwardList::jubilee(k.rows, Money(10));
        EXPECT_EQ(t.broj, int(k.rows.size()));
        EXPECT_EQ(t.bruto, readMoney(QString::fromLatin1(k.bruto)));
        EXPECT_EQ(t.porez, readMoney(QString::fromLatin1(k.porez)));
        EXPECT_EQ(t.osnovica, readMoney(QString::fromLatin1(k.osnovica)));
    }
    // An empty list gives zero totals, not an error.
    const AwardList::Totals none = AwardList::jubilee({}, Money(10));
    EXPECT_EQ(none.broj, 0);
    for (const Money v : {none.bruto, none.neto, none.neoporezivo, none.porez, none.osnovica})
        EXPECT_EQ(v, Money());
}

TEST_F(AwardCalculationTest, AnnualTotalsApplyTheRuleToTheSums)
{
    TextListRow r;
    r.cells = std::vector<QString>(AwardList::kaBrojKolona);
    r.cells[AwardList::kaNeto] = QStringLiteral("40000");
    r.cells[AwardList::kaNeoporezivi] = QStringLiteral("0");
    r.cells[AwardList::kaBruto] = QStringLiteral("57061.34");
    // The rule is applied once to the summed net, not to the rows: 80000 plus its rounded shares
    // of 34122.69 is 114122.69, while adding the two stored grosses would give 114122.68.
    const AwardList::Totals t =
        AwardList::annual({r, r}, Money(10), Money(14), Money::fromDouble(5.15), Money::fromDouble(0.75));
    EXPECT_EQ(t.broj, 2);
    EXPECT_EQ(t.neto, Money(80000));
    EXPECT_EQ(t.porez, readMoney(QStringLiteral("11412.27")));
    EXPECT_EQ(t.pio, readMoney(QStringLiteral("15977.18")));
    EXPECT_EQ(t.zo, readMoney(QStringLiteral("5877.32")));
    EXPECT_EQ(t.nez, readMoney(QStringLiteral("855.92")));
    EXPECT_EQ(t.bruto, readMoney(QStringLiteral("114122.69")));
    EXPECT_EQ(t.obaveza, readMoney(QStringLiteral("136833.11")));
}

// Ties of every share at its rounding go to the even neighbour on the exact
// value; a binary double sees 5.15 x 350 / 100 as 18.025000000000002.
TEST_F(AwardCalculationTest, TiesRoundToEvenOnTheExactValue)
{
    AwardCalculation a(2);
    a.setOrder(annual(0));
    // ZO is 18.025 and NEZ 2.625, both exact ties, so they become 18.02 and 2.62. The net follows
    // from the rounded parts: 350 - 35 - 49 - 18.02 - 2.62 = 245.36.
    gross(a, "350");
    expect(a, {{F::txtPorez, "35"}, {F::txtPIO, "49"}, {F::txtZO, "18.02"}, {F::txtNEZ, "2.62"},
               {F::txtNeto, "245.36"}, {F::txtOBAVEZA, "419.64"}});

    AwardCalculation j(1);
    j.setOrder(jubilee(5.15));
    gross(j, "350");
    expect(j, {{F::txtPorez, "18.02"}, {F::txtNeto, "331.98"}});
    // From the net the tax is 20 / 80 of 1000.02 = 250.005 exactly.
    j.setOrder(jubilee(20));
    net(j, "1000.02");
    expect(j, {{F::txtPorez, "250"}, {F::txtBruto, "1250.02"}});

    // The jubilee total tax: 5.15 % of 3000 = 154.5 -> 154.
    EXPECT_EQ(AwardList::jubilee({jubileeRow("3000")}, Money::fromDouble(5.15)).porez, Money(154));
    // The annual totals' contributions at two decimals.
    TextListRow r;
    r.cells = std::vector<QString>(AwardList::kaBrojKolona);
    r.cells[AwardList::kaNeto] = QStringLiteral("245.35");  // G0 = 24535 / 70.1 = 350
    const AwardList::Totals t =
        AwardList::annual({r}, Money(10), Money(14), Money::fromDouble(5.15), Money::fromDouble(0.75));
    EXPECT_EQ(t.zo, readMoney(QStringLiteral("18.02")));
    EXPECT_EQ(t.nez, readMoney(QStringLiteral("2.62")));
    // The total is rebuilt from the net and the rounded shares, 245.35 + 35 + 49 + 18.02 + 2.62 =
    // 349.99, so it need not equal the 350 from which the shares were taken.
    EXPECT_EQ(t.bruto, readMoney(QStringLiteral("349.99")));
}

// A net or gross beyond the money range: the results stay empty, never
// "inf", and the posting refuses with the sentence that says why.
TEST_F(AwardCalculationTest, AResultBeyondTheMoneyRangeLeavesTheResultsEmpty)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        AwardCalculation c(kind);
        c.setOrder(kind == 1 ? jubilee(10) : annual(0));
        c.sheet.setText(F::txtNeto, QStringLiteral("1e308"));
        // The exception reaches the caller, and the result fields must be empty afterwards, unlike
        // the zeros given for a zero divisor.
        EXPECT_THROW(c.fromNet(), MoneyRangeError);
        expect(c, {{F::txtBruto, ""}, {F::txtPorez, ""}, {F::txtOBAVEZA, ""}});
        // Here the gross-up is what goes too far: at 10 % tax, 900000000000000 needs a gross of
        // 1000000000000000.
        c.sheet.setText(F::txtNeto, QStringLiteral("900000000000000"));
        EXPECT_THROW(c.fromNet(), MoneyRangeError);
        expect(c, {{F::txtBruto, ""}, {F::txtPorez, ""}});
        c.sheet.setText(F::txtBruto, QStringLiteral("-1e308"));
        EXPECT_THROW(c.fromGross(), MoneyRangeError);
        // The net field still held the amount typed before. On the way from the gross it is a
        // result, so it must be emptied too and not left beside a gross it does not belong to.
        expect(c, {{F::txtNeto, ""}, {F::txtPorez, ""}});
    }
}

}  // namespace
