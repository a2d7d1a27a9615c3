#include "calc/exact.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

Exact dec(const char* text)
{
    return Exact::ofNumber(readNumber(QString::fromLatin1(text)));
}

// Ties after a share or a product: each rounds to even on the exact value,
// where the binary double of the same product lies on either side of it.
TEST(Exact, TiesRoundToEvenOnTheExactValue)
{
    struct Case {
        const char* amount;
        const char* factor;
        int divisor;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"25000.75", "10", 100, 2, "2500.08"},   // 2500.075: the double is 2500.07499...
        {"40000.75", "10", 100, 2, "4000.08"},   // 4000.075
        {"24692.5", "5", 100, 2, "1234.62"},     // 1234.625
        {"27487.5", "5", 100, 2, "1374.38"},     // 1374.375
        {"100.1", "5", 100, 2, "5"},             // 5.005 goes down to the even 5.00
        {"1000.2", "0.75", 100, 3, "7.502"},     // 7.5015
        {"101", "0.5", 100, 2, "0.5"},           // 0.505 goes down
        {"55555", "10", 100, 0, "5556"},         // 5555.5
        {"2092.5", "1", 1, 0, "2092"},
        {"-25000.75", "10", 100, 2, "-2500.08"},
        {"0.65", "3", 1, 1, "2"},                // 1.95 goes up to 2.0
    };
    for (const Case& c : cases) {
        const Exact value = dec(c.amount) * dec(c.factor) / c.divisor;
        EXPECT_EQ(value.rounded(c.decimals).toString(), QString::fromLatin1(c.expected))
            << c.amount << " x " << c.factor << " / " << c.divisor;
    }
}

TEST(Exact, HalvesAwayFromZeroForTheTwoDecimalForm)
{
    EXPECT_EQ((dec("24692.5") * 5 / 100).rounded(2, Exact::Halves::AwayFromZero).toString(), "1234.63");
    EXPECT_EQ((dec("-24692.5") * 5 / 100).rounded(2, Exact::Halves::AwayFromZero).toString(), "-1234.63");
    // Only the one rounding: 12.34495 is below the half of 12.345.
    EXPECT_EQ(dec("12.34495").rounded(2, Exact::Halves::AwayFromZero).toString(), "12.34");
}

TEST(Exact, NumbersAreTheDecimalsTheyWrite)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(Exact::decimal(776, 5) * 4 + Exact::decimal(9612, 4), dec("0.99224"));
    EXPECT_EQ(Exact(Money(3)) / 4, Exact::decimal(75, 2));
    EXPECT_EQ(Exact::ofNumber(1e-30), Exact());
    EXPECT_LT(dec("-0.0001"), Exact());
    EXPECT_GT(dec("70.1"), dec("70.09999"));
    // A quotient without a finite decimal keeps the plain form's digits.
    EXPECT_EQ((Exact(1) / 3).plain(), "0.333333333333333");
    EXPECT_EQ((Exact(Money(22106)) / 2).plain(), "11053");
}

TEST(Exact, OutOfRangeAndDivisionByZeroAreRefused)
{
    EXPECT_THROW(Exact::ofNumber(1e300), MoneyRangeError);
    EXPECT_THROW(Exact::ofNumber(std::numeric_limits<double>::infinity()), MoneyRangeError);
    EXPECT_THROW((Exact(Money::max()) * 2).money(), MoneyRangeError);
    EXPECT_THROW(Exact(1) / Exact(), std::domain_error);
    EXPECT_THROW(dec("1").rounded(5), std::invalid_argument);
}

}  // namespace
