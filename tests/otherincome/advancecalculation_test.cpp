// The general payment rule on its own: the worked advance order from the net
// and from the gross, the minimal base, normed costs, and the rates or
// amounts that would otherwise leave stale or infinite results.
#include "otherincome/advancecalculation.h"
#include <gtest/gtest.h>
#include "platform/numbers.h"
#include <cmath>

namespace {

using namespace IncomeCalculation;

Money M(double x)
{
    return Money::fromDouble(x);
}

Order worked()
{
    Order o;
    o.porez = M(10);
    o.pio = M(14);
    o.zo = M(5.15);
    o.nez = M(0.75);
    o.pioF = M(11);
    o.zoF = M(5.15);
    o.nezF = M(0.75);
    o.neoporezivi = M(11000);
    o.minimalna = M(30000);
    o.minimalnaNeto = M(22130);
    return o;
}

struct Row {
    bool fromNet;
    double typed;
    double other, tax, pio, zo, nez, pioF, zoF, nezF, obligation, base;
};

void expectRow(const Result& r, const Row& e)
{
    SCOPED_TRACE(testing::Message() << (e.fromNet ? "net " : "gross ") << e.typed);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(e.fromNet ? r.bruto : r.neto, M(e.other));
    EXPECT_EQ(e.fromNet ? r.neto : r.bruto, M(e.typed));
    EXPECT_EQ(r.porez, M(e.tax));
    EXPECT_EQ(r.pio, M(e.pio));
    EXPECT_EQ(r.zo, M(e.zo));
    EXPECT_EQ(r.nez, M(e.nez));
    EXPECT_EQ(r.pioF, M(e.pioF));
    EXPECT_EQ(r.zoF, M(e.zoF));
    EXPECT_EQ(r.nezF, M(e.nezF));
    EXPECT_EQ(r.obaveza, M(e.obligation));
    EXPECT_EQ(r.osnovicaDoprinosi, M(e.base));
}

TEST(IncomeCalculation, WorkedOrderFromNetAndGross)
{
    const Row rows[] = {
        {true, 40000, 55492, 4449, 7769, 2858, 416, 6104, 2858, 416, 64870, 55492},
        {true, 22130, 30000, 1900, 4200, 1545, 225, 3300, 1545, 225, 35070, 30000},
        {true, 22129, 29999, 1900, 4200, 1545, 225, 3300, 1545, 225, 35069, 30000},
        {true, 20000, 27633, 1663, 4200, 1545, 225, 3300, 1545, 225, 32703, 30000},
        {true, 11000, 17633, 663, 4200, 1545, 225, 3300, 1545, 225, 22703, 30000},
        {false, 55492, 40000, 4449, 7769, 2858, 416, 6104, 2858, 416, 64870, 55492},
        // Below the minimal base the typed gross is used unchanged.
        {false, 20000, 15120, 900, 2800, 1030, 150, 2200, 1030, 150, 23380, 20000},
        // Above the amount the non-taxable part leaves nothing due at all.
        {true, 9000, 9000, 0, 0, 0, 0, 0, 0, 0, 9000, 0},
        {false, 9000, 9000, 0, 0, 0, 0, 0, 0, 0, 9000, 0},
        {true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& e : rows)
        expectRow(e.fromNet ? fromNet(worked(), M(e.typed)) : fromGross(worked(), M(e.typed)), e);
}

// Every tax and contribution is the share of the base stored with it and the
// base less them the net: the whole-dinar parts of the gross-up 41,232.52
// built a base of 41,232 from 30,004, of which 14 % is 5,772, not 5,773.
TEST(IncomeCalculation, FromNetStoresTheSharesOfItsBase)
{
    const Result r = fromNet(worked(), M(30004));
    EXPECT_EQ(r.bruto, M(41231));
    EXPECT_EQ(r.pio, M(5772));
    for (int net = 25000; net < 45000; net += 3) {
        const Result x = fromNet(worked(), Money(net));
        const Money base = x.osnovicaDoprinosi;
        ASSERT_EQ(base, x.bruto) << net;
        EXPECT_EQ(x.porez, (base - M(11000)).share(M(10), 0)) << net;
        EXPECT_EQ(x.pio, base.share(M(14), 0)) << net;
        EXPECT_EQ(x.zo, base.share(M(5.15), 0)) << net;
        EXPECT_EQ(x.nez, base.share(M(0.75), 0)) << net;
        EXPECT_EQ(x.pioF, base.share(M(11), 0)) << net;
        EXPECT_EQ(base - x.porez - x.pio - x.zo - x.nez, Money(net)) << net;
    }
}

TEST(IncomeCalculation, NormedCostsKeepTheTaxDecimalsFromTheNetOnly)
{
    Order o = worked();
    o.normirani = M(20);
    o.neoporezivi = Money();
    o.minimalnaNeto = M(99999999);  // ignored with normed costs
    const Result n = fromNet(o, M(10000));
    expectRow(n, {true, 10000, 13144.52, 1051.52, 1472, 542, 79, 1157, 542, 79, 14922.52, 10515.616});
    const Result g = fromGross(o, M(13144.52));
    expectRow(g, {false, 13144.52, 10000, 1052, 1472, 542, 79, 1157, 542, 79, 14922.52, 10515.616});
    EXPECT_EQ(minimalNet(o), M(std::round(30000 * 7608.0 / 10000)));
}

TEST(IncomeCalculation, ZeroDivisorsGiveZerosNeverInfinities)
{
    Order regular = worked();
    regular.porez = M(80.1);  // 100 - 80.1 - 14 - 5.15 - 0.75 = 0
    Order costs = worked();
    costs.normirani = M(20);
    costs.porez = M(100);  // 10000 - 80 * (100 + 19.1 + 5.15 + 0.75) = 0
    costs.pio = M(19.1);
    for (const Order& o : {regular, costs}) {
        ASSERT_TRUE(parametersBroken(o));
        for (const Result& r : {fromNet(o, M(40000)), fromGross(o, M(40000)), fromNet(o, M(5000))}) {
            EXPECT_FALSE(r.valid);
            for (Money x : {r.bruto, r.neto, r.porez, r.pio, r.pioF, r.obaveza, r.osnovicaDoprinosi})
                EXPECT_EQ(x, Money());
        }
    }
    EXPECT_EQ(minimalNet(costs), Money());
    EXPECT_FALSE(parametersBroken(worked()));
}

TEST(IncomeCalculation, MinimalNet)
{
    Order o = worked();
    o.neoporezivi = Money();
    EXPECT_EQ(minimalNet(o), M(21030));
    o.minimalna = M(30000.5);
    o.neoporezivi = M(40000);
    EXPECT_EQ(minimalNet(o), M(30000.5));
    // A tax rate of 100 below the minimal net taxes nothing instead of dividing by zero.
    Order full = worked();
    full.porez = M(100);
    full.minimalnaNeto = M(1e9);
    EXPECT_EQ(fromNet(full, M(20000)).porez, Money());
}

// Shares of an amount that end in half a unit of their rounding go to the
// even neighbour on the exact value, where a binary double sees a value a
// hair above the half (5.15 x 3000 / 100 is 154.50000000000003 in a double).
TEST(IncomeCalculation, TiesOfTheSharesRoundToEvenOnTheExactValue)
{
    ASSERT_EQ(roundHalfEven(5.15 * 3000 / 100, 0), 155);
    Order o;
    o.porez = M(10);
    o.pio = M(20.1);
    o.zo = M(5.15);
    o.pioF = M(5.15);
    struct Tie {
        double gross, tax, pio, zo, pioF, net;
    };
    // 3000: ZO 154.5 -> 154; 6500: PIO 1306.5 -> 1306; 1005: tax 100.5 -> 100.
    for (const Tie& t : {Tie{3000, 300, 603, 154, 154, 1943}, Tie{6500, 650, 1306, 335, 335, 4209},
                         Tie{1005, 100, 202, 52, 52, 651}}) {
        SCOPED_TRACE(t.gross);
        const Result r = fromGross(o, M(t.gross));
        EXPECT_EQ(r.porez, M(t.tax));
        EXPECT_EQ(r.pio, M(t.pio));
        EXPECT_EQ(r.zo, M(t.zo));
        EXPECT_EQ(r.pioF, M(t.pioF));
        EXPECT_EQ(r.neto, M(t.net));
    }
    // The minimal base's contributions below the minimal net, and the minimal net itself.
    Order minimal = o;
    minimal.minimalna = M(3000);
    minimal.minimalnaNeto = M(1943);
    EXPECT_EQ(minimalNet(minimal), M(1943));
    const Result below = fromNet(minimal, M(1000));
    EXPECT_EQ(below.zo, M(154));
    EXPECT_EQ(below.pioF, M(154));
    // The regular rule from the net: B0 = 1000 x 100 / 64.75 = 1544.40, ZO 79.5366 -> 80.
    const Result regular = fromNet(o, M(1000));
    EXPECT_EQ(regular.zo, M(80));
    EXPECT_EQ(regular.bruto, M(1000) + regular.porez + regular.pio + regular.zo + regular.nez);
}

TEST(IncomeCalculation, AResultBeyondTheMoneyRangeThrowsNeverInfinity)
{
    Order o = worked();
    EXPECT_THROW(fromNet(o, Money::max()), MoneyRangeError);
    EXPECT_THROW(fromGross(o, Money::max()), MoneyRangeError);
    o.normirani = M(20);
    EXPECT_THROW(fromNet(o, Money::max()), MoneyRangeError);
}

}  // namespace
