/*
 * Pins down the arithmetic of an amount held as a 64-bit count of ten-thousandths, so that 12.5 is
 * 125000 units. Most tests run a table of raw units through one operation and compare the units
 * that come out. Conversion, products and quotients round halves to even, while
 * roundedAwayFromZero follows the written patterns instead. A result outside the 64-bit range must
 * raise an exception and never wrap round.
 */
#include "platform/money.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <stdexcept>

// Failures show the amount, not its bytes.
static void PrintTo(const Money& m, std::ostream* os)
{
    *os << m.toString().toStdString();
}

namespace {
constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();
// The lowest count is one further from zero than the highest, so it has no positive counterpart.
// Several cases below depend on this.
constexpr std::int64_t kMinUnits = std::numeric_limits<std::int64_t>::min();

// Takes the raw count, unlike the Money constructor, which takes whole amounts: units(10000)
// equals Money(1).
Money units(std::int64_t u)
{
    return Money::fromUnits(u);
}
}

TEST(Money, FromDoubleRoundsToFourDecimalsHalvesToEven)
{
    // 0.03125 scales to 312.5 units and goes down to the even 312, while 0.09375 scales to 937.5
    // and goes up to the even 938. Negative values mirror this.
    struct Case { double value; std::int64_t units; };
    // Halves that are exact in binary, so the rule itself is what is tested.
    const Case cases[] = {
        {0.03125, 312},    {0.09375, 938},   {-0.03125, -312}, {-0.09375, -938},
        {12.5, 125000},    {-3.0, -30000},   {0.0, 0},         {29140.49, 291404900},
        {0.00004, 0},      {0.00006, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(Money, FromDoubleRefusesWhatTheRangeCannotHold)
{
    // The range ends near 9.22e14, so 9.3e14 is just outside it. NaN needs its own place in the
    // list because it compares false with every bound.
    const double outside[] = {1e15, -1e15, 1e20, 9.3e14, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double value : outside) {
        EXPECT_THROW(Money::fromDouble(value), std::overflow_error) << value;
        // A refused conversion must leave the target as it was, hence a value that no conversion
        // here would produce.
        Money untouched(7);
        EXPECT_FALSE(Money::tryFromDouble(value, &untouched)) << value;
        EXPECT_EQ(untouched, Money(7));
    }
    Money m;
    ASSERT_TRUE(Money::tryFromDouble(9e14, &m));
    EXPECT_EQ(m.units(), 9000000000000000000);
    EXPECT_FALSE(Money::tryFromDouble(9.3e14, &m));
}

TEST(Money, ToStringIsExactPlainText)
{
    struct Case { Money value; const char* text; };
    // Trailing zeros go, and the point goes with them when no fraction is left, but zeros within
    // the fraction stay: 1002 units is 0.1002. The lowest amount is included because its magnitude
    // does not fit in 64 signed bits.
    const Case cases[] = {
        {units(125000), "12.5"},   {Money(-3), "-3"},       {Money(0), "0"},
        {units(1), "0.0001"},      {units(-1), "-0.0001"},  {units(10), "0.001"},
        {units(123456789), "12345.6789"}, {units(500), "0.05"},   {units(-1234500), "-123.45"},
        {units(10000), "1"},       {units(100000000), "10000"}, {units(1002), "0.1002"},
        {units(kMaxUnits), "922337203685477.5807"},
        {units(kMinUnits), "-922337203685477.5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toString(), QString(c.text));
}

TEST(Money, RoundedHalvesToEven)
{
    struct Case { std::int64_t units; int decimals; std::int64_t expected; };
    // With two decimals the step is 100 units: 1250 is 12.5 steps and becomes 1200, 1350 is 13.5
    // steps and becomes 1400. Four decimals change nothing.
    const Case cases[] = {
        {1250, 2, 1200},   {1350, 2, 1400},   {-1250, 2, -1200}, {-1350, 2, -1400},
        {1251, 2, 1300},   {1249, 2, 1200},   {25000, 0, 20000}, {35000, 0, 40000},
        {-25000, 0, -20000}, {5000, 0, 0},    {15000, 0, 20000}, {125, 3, 120},
        {135, 3, 140},     {12345, 4, 12345}, {12345, 1, 12000}, {-5, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(units(c.units).rounded(c.decimals).units(), c.expected)
            << c.units << " to " << c.decimals;
    // The largest amount ends in .5807, so rounding to a whole number would go up past the range.
    EXPECT_THROW(units(kMaxUnits).rounded(0), std::overflow_error);
    EXPECT_THROW(units(1).rounded(-1), std::invalid_argument);
}

// As formatNumber writes it, so an amount carried as money and the text of it agree.
TEST(Money, RoundedAwayFromZeroAsAPatternWritesIt)
{
    struct Case { std::int64_t units; int decimals; std::int64_t expected; };
    // Here 1250 becomes 1300, where rounded() gives 1200. The last case is already a multiple of
    // 100 close to the top of the range, so it must come back unchanged without an intermediate
    // step overflowing.
    const Case cases[] = {
        {1250, 2, 1300},  {1350, 2, 1400},  {-1250, 2, -1300}, {1249, 2, 1200}, {-1249, 2, -1200},
        {25000, 0, 30000}, {-5000, 0, -10000}, {4999, 0, 0},   {-49, 2, 0},     {12345, 4, 12345},
        {kMaxUnits - 7, 2, kMaxUnits - 7},
    };
    for (const Case& c : cases) {
        const Money rounded = units(c.units).roundedAwayFromZero(c.decimals);
        EXPECT_EQ(rounded.units(), c.expected) << c.units << " to " << c.decimals;
        // The pattern has two decimals, so only those cases can be compared. Formatting the
        // rounded amount and the original must give the same text.
        if (c.decimals == 2)
            EXPECT_EQ(formatNumber(rounded, QStringLiteral("#0.00")), formatNumber(units(c.units), QStringLiteral("#0.00")));
    }
    EXPECT_THROW(units(kMaxUnits).roundedAwayFromZero(0), std::overflow_error);
    EXPECT_THROW(units(1).roundedAwayFromZero(-1), std::invalid_argument);
}

TEST(Money, AdditionAndSubtractionCheckTheRange)
{
    EXPECT_EQ((units(291404900) - units(120003700)).toString(), QString("17140.12"));
    EXPECT_EQ(Money(2) + units(-5000), units(15000));
    EXPECT_THROW(units(kMaxUnits) + units(1), std::overflow_error);
    EXPECT_THROW(units(kMinUnits) - units(1), std::overflow_error);
    EXPECT_THROW(-units(kMinUnits), std::overflow_error);
    EXPECT_THROW(units(kMinUnits).abs(), std::overflow_error);
    EXPECT_EQ(units(kMinUnits + 1).abs(), units(kMaxUnits));
    EXPECT_EQ(units(-5).abs(), units(5));
    Money total(0);
    // Taking the lowest amount from zero would need one unit more than the maximum. The failed
    // operation must leave total unchanged.
    EXPECT_THROW(total -= units(kMinUnits), std::overflow_error);
    EXPECT_EQ(total, Money(0));
}

TEST(Money, ProductIsExactThenRoundedHalvesToEven)
{
    struct Case { std::int64_t a, b, expected; };
    // The raw product carries the scale twice and is divided by 10000 once: 3 x 5000 = 15000,
    // which is 1.5 units and goes to 2. In the last case the raw product is 9e21, although the
    // result fits.
    const Case cases[] = {
        {12345, 12345, 15240},   // 1.52399025
        {1, 5000, 0},            // 0.00005 -> even
        {3, 5000, 2},            // 0.00015 -> even
        {-3, 5000, -2},
        {-3, -5000, 2},
        {1000000000000000000, 9000, 900000000000000000},  // intermediate beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ((units(c.a) * units(c.b)).units(), c.expected) << c.a << " * " << c.b;
    EXPECT_THROW(Money(900000000) * Money(10000000), std::overflow_error);
}

TEST(Money, QuotientIsExactThenRoundedHalvesToEven)
{
    struct Case { std::int64_t a, b, expected; };
    // The dividend is multiplied by 10000 before dividing, so 3 / 20000 becomes 30000 / 20000 =
    // 1.5 units and goes to 2.
    const Case cases[] = {
        {10000, 30000, 3333},  {20000, 30000, 6667},  {-10000, 30000, -3333},
        {10000, -30000, -3333}, {1, 20000, 0},         {3, 20000, 2},
        {-3, 20000, -2},       {kMaxUnits, kMaxUnits, 10000},
        {4611686018427387902, 20000, 2305843009213693951},  // dividend times 10^4 beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ((units(c.a) / units(c.b)).units(), c.expected) << c.a << " / " << c.b;
    EXPECT_THROW(Money(1) / Money(0), std::domain_error);
    // Dividing by 5000 units, a half, doubles the largest amount.
    EXPECT_THROW(units(kMaxUnits) / units(5000), std::overflow_error);
}

TEST(Money, RoundHalfEvenIsRintOfTheScaledValue)
{
    struct Case { double value; int decimals; double expected; };
    // Works on doubles: 0.125 to two decimals scales to 12.5 and gives 0.12. The 1.005 case
    // differs from formatNumber, which works on the decimal form and writes 1.01.
    const Case cases[] = {
        {2.5, 0, 2.0},     {3.5, 0, 4.0},      {-2.5, 0, -2.0},  {-3.5, 0, -4.0},
        {0.5, 0, 0.0},     {1.5, 0, 2.0},      {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {-0.125, 2, -0.12}, {1.0625, 3, 1.062}, {17140.125, 2, 17140.12},
        {2.4999, 0, 2.0},  {2.5001, 0, 3.0},   {1234.5678, 4, 1234.5678},
        // 1.005 is 1.00499999999999989... in binary: the rule rounds the binary value.
        {1.005, 2, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(Money, MulDivIsExactAndRoundsOnceHalvesToEven)
{
    struct Case {
        std::int64_t amount, num, den;  // units
        int decimals;
        std::int64_t expected;          // units
    };
    const Case cases[] = {
        // 25,000.75 x 10 / 100 = 2,500.075 exactly: the tie goes to the even 2,500.08.
        {250007500, 100000, 1000000, 2, 25000800},
        {250006500, 100000, 1000000, 2, 25000600},   // 2,500.065 -> 2,500.06
        {-250007500, 100000, 1000000, 2, -25000800},
        // 1.495 / 100 = 0.01495 rounds once to 0.01, not through 0.0150 to 0.02.
        {14950, 10000, 1000000, 2, 100},
        {1000000, 10000, 30000, 4, 333333},          // 100 x 1 / 3 = 33.3333...
        {1000000, 20000, 30000, 0, 670000},          // 66.67 -> 67
        {1000000, 10000, -20000, 2, -500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Money::fromUnits(c.amount).mulDiv(Money::fromUnits(c.num), Money::fromUnits(c.den), c.decimals).units(),
                  c.expected);
    }
    // share() takes a percentage: 10 percent of 25,000.75 is the first case of the table, with the
    // division by 100 built in.
    EXPECT_EQ(Money::fromUnits(250007500).share(Money(10), 2), Money::fromUnits(25000800));
    // A default Money is zero, so this is a division by zero.
    EXPECT_THROW(Money(1).mulDiv(Money(1), Money()), std::domain_error);
    EXPECT_THROW(Money::max().mulDiv(Money(2), Money(1)), MoneyRangeError);
}
