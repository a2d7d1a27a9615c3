// The general payment rule on its own: the worked advance order from the net
// and from the gross, the minimal base, normed costs, and the rates or
// amounts that would otherwise leave stale or infinite results.
#include "otherincome/advancecalculation.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using namespace IncomeCalculation;

Order worked()
{
    Order o;
    o.porez = 10;
    o.pio = 14;
    o.zo = 5.15;
    o.nez = 0.75;
    o.pioF = 11;
    o.zoF = 5.15;
    o.nezF = 0.75;
    o.neoporezivi = 11000;
    o.minimalna = 30000;
    o.minimalnaNeto = 22130;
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
    EXPECT_DOUBLE_EQ(e.fromNet ? r.bruto : r.neto, e.other);
    EXPECT_DOUBLE_EQ(e.fromNet ? r.neto : r.bruto, e.typed);
    EXPECT_DOUBLE_EQ(r.porez, e.tax);
    EXPECT_DOUBLE_EQ(r.pio, e.pio);
    EXPECT_DOUBLE_EQ(r.zo, e.zo);
    EXPECT_DOUBLE_EQ(r.nez, e.nez);
    EXPECT_DOUBLE_EQ(r.pioF, e.pioF);
    EXPECT_DOUBLE_EQ(r.zoF, e.zoF);
    EXPECT_DOUBLE_EQ(r.nezF, e.nezF);
    EXPECT_NEAR(r.obaveza, e.obligation, 1e-9);
    EXPECT_EQ(r.osnovicaDoprinosi, Money::fromDoubleOrZero(e.base));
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
        expectRow(e.fromNet ? fromNet(worked(), e.typed) : fromGross(worked(), e.typed), e);
}

TEST(IncomeCalculation, NormedCostsKeepTheTaxDecimalsFromTheNetOnly)
{
    Order o = worked();
    o.normirani = 20;
    o.neoporezivi = 0;
    o.minimalnaNeto = 99999999;  // ignored with normed costs
    const Result n = fromNet(o, 10000);
    expectRow(n, {true, 10000, 13144.52, 1051.52, 1472, 542, 79, 1157, 542, 79, 14922.52, 10515.616});
    const Result g = fromGross(o, 13144.52);
    expectRow(g, {false, 13144.52, 10000, 1052, 1472, 542, 79, 1157, 542, 79, 14922.52, 10515.616});
    EXPECT_DOUBLE_EQ(minimalNet(o), std::round(30000 * 7608.0 / 10000));
}

TEST(IncomeCalculation, ZeroDivisorsGiveZerosNeverInfinities)
{
    Order regular = worked();
    regular.porez = 80.1;  // 100 - 80.1 - 14 - 5.15 - 0.75 = 0
    Order costs = worked();
    costs.normirani = 20;
    costs.porez = 100;  // 10000 - 80 * (100 + 19.1 + 5.15 + 0.75) = 0
    costs.pio = 19.1;
    for (const Order& o : {regular, costs}) {
        ASSERT_TRUE(parametersBroken(o));
        for (const Result& r : {fromNet(o, 40000), fromGross(o, 40000), fromNet(o, 5000)}) {
            EXPECT_FALSE(r.valid);
            for (double x : {r.bruto, r.neto, r.porez, r.pio, r.pioF, r.obaveza})
                EXPECT_EQ(x, 0);
            EXPECT_EQ(r.osnovicaDoprinosi, Money());
        }
    }
    EXPECT_EQ(minimalNet(costs), 0);
    EXPECT_FALSE(parametersBroken(worked()));
}

TEST(IncomeCalculation, MinimalNet)
{
    Order o = worked();
    o.neoporezivi = 0;
    EXPECT_EQ(minimalNet(o), 21030);
    o.minimalna = 30000.5;
    o.neoporezivi = 40000;
    EXPECT_EQ(minimalNet(o), 30000.5);
    // A tax rate of 100 below the minimal net taxes nothing instead of dividing by zero.
    Order full = worked();
    full.porez = 100;
    full.minimalnaNeto = 1e9;
    EXPECT_EQ(fromNet(full, 20000).porez, 0);
}

}  // namespace
