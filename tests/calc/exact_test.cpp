/*
 * Checks Exact in three ways: hand-written decimal cases for rounding, equality and refusals, a
 * comparison of converted doubles with their printed digits, and random calculations run side by
 * side with a plain reference. The reference, Fraction, keeps reduced 128-bit fractions and throws
 * the same exception types as Exact, so failures can be compared as well as values. The random
 * tests seed their generators with constants, so each run draws from the same sequence.
 */
#include "calc/exact.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include <limits>
#include <stdexcept>

namespace {

// Texts go through readNumber and Exact::ofNumber instead of Exact::decimal, so the hand-written
// cases exercise that conversion too.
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
        // The whole calculation is done before the single rounding: 100.1 x 5 / 100 is 5.005, a
        // tie that goes to the even 5.00 and is written "5" without trailing zeros.
        const Exact value = dec(c.amount) * dec(c.factor) / c.divisor;
        EXPECT_EQ(value.rounded(c.decimals).toString(), QString::fromLatin1(c.expected))
            << c.amount << " x " << c.factor << " / " << c.divisor;
    }
}

TEST(Exact, HalvesAwayFromZeroForTheTwoDecimalForm)
{
    // The amount is 1234.625, the same tie that gives 1234.62 in the table above when halves go to
    // even.
    EXPECT_EQ((dec("24692.5") * 5 / 100).rounded(2, Exact::Halves::AwayFromZero).toString(), "1234.63");
    EXPECT_EQ((dec("-24692.5") * 5 / 100).rounded(2, Exact::Halves::AwayFromZero).toString(), "-1234.63");
    // Only the one rounding: 12.34495 is below the half of 12.345.
    EXPECT_EQ(dec("12.34495").rounded(2, Exact::Halves::AwayFromZero).toString(), "12.34");
}

TEST(Exact, NumbersAreTheDecimalsTheyWrite)
{
    // With doubles this equality fails, because 0.1 + 0.2 gives 0.30000000000000004.
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    // The arguments are digits and scale: 776 at scale 5 is 0.00776, times 4 is 0.03104, plus
    // 0.9612 is 0.99224.
    EXPECT_EQ(Exact::decimal(776, 5) * 4 + Exact::decimal(9612, 4), dec("0.99224"));
    EXPECT_EQ(Exact(Money(3)) / 4, Exact::decimal(75, 2));
    // A number too small to be held becomes zero and does not throw, unlike one that is too large.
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
    // Rounding is offered for zero to four decimals, the last being a Money unit of 10^-4; a fifth
    // is an argument error, not a range error.
    EXPECT_THROW(dec("1").rounded(5), std::invalid_argument);
}

}  // namespace

// The plain form's 15 significant digits of a double as a decimal, read off
// the shortest correct text: what a number from a text or a database means.
Exact fifteenDigits(double value)
{
    char buffer[64];
    // Precision 14 in scientific form means one digit before the point and 14 after it, 15 in all.
    // to_chars writes no terminating zero, so the text is built from the returned end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    // Only the point is removed; a leading minus stays and is read by stoll.
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // For 5.15 the digits are 515000000000000 and the exponent is 0, so the scale is 14. From 1e15
    // upwards the scale turns negative: 1e16 gives -2.
    const int scale = 14 - std::stoi(text.substr(e + 1));
    // Beyond scale 34 the expected value is zero: 2.5e-21 has scale 14 + 21 = 35, which is why it
    // is among the tested values.
    return scale > 34 ? Exact() : Exact::decimal(std::stoll(digits), scale);
}

TEST(Exact, ANumberIsItsFifteenDigitDecimal)
{
    std::mt19937_64 random(61);
    // Includes sums carrying binary noise, such as 0.1 + 0.2, which must come out as 0.3, and
    // values on both sides of the 15-digit limit.
    std::vector<double> values = {0.1, 0.3, 5.15, 0.00776, 1e-8, 1e-9, 2.5e-21, 1e15, 1e16, 999999999999999.0,
                                  9999999999999.99, 0.1 + 0.2, 29140.49 - 12000.37, 1.0 / 3, 123456789.123456789};
    for (int i = 0; i < 20000; ++i) {
        // Amounts and rates with a few decimals, and doubles of any digits.
        const double decimals[] = {1, 10, 100, 1e4, 1e5, 1e8, 1e10};
        // The random shift spreads the amounts over many magnitudes. They stay below 2^53, so the
        // conversion to double on the next line is exact.
        const std::int64_t digits = std::int64_t(random() % 2000000000000000ULL) >> (random() % 50);
        values.push_back(double(digits) / decimals[random() % std::size(decimals)]);
        // Fills all 53 bits of the mantissa and scales by 2^-100 to 2^-21, giving values below
        // 2^32 that rarely have a short decimal form.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 80) - 100));
    }
    for (const double v : values) {
        for (const double value : {v, -v}) {
            SCOPED_TRACE(value);
            EXPECT_EQ(Exact::ofNumber(value), fifteenDigits(value));
        }
    }
}

// Reduced fractions of 128-bit integers by Euclid's algorithm, every step
// checked: the reference for each faster way Exact takes.
struct Fraction {
    using Wide = __int128;
    // Fractions built by of() are in lowest terms with a positive denominator; the default is zero
    // as 0/1. Sign tests and rounding below rely on this.
    Wide num = 0;
    Wide den = 1;

    static Wide mul(Wide a, Wide b)
    {
        Wide r;
        // The same exception type that Exact throws, so both sides of the comparison report an
        // overflow under one code.
        if (__builtin_mul_overflow(a, b, &r))
            throw MoneyRangeError("overflow");
        return r;
    }
    static Wide add(Wide a, Wide b)
    {
        Wide r;
        if (__builtin_add_overflow(a, b, &r))
            throw MoneyRangeError("overflow");
        return r;
    }
    static Wide gcd(Wide a, Wide b)
    {
        // Works on magnitudes, so the divisor is not negative. gcd(0, d) is d, which makes of()
        // reduce every zero to 0/1.
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0)
            a = std::exchange(b, a % b);
        return a;
    }
    static Fraction of(Wide n, Wide d)
    {
        // A negative denominator arises when a division swaps a negative divisor; the sign moves
        // to the numerator.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const Wide g = gcd(n, d);
        return g > 1 ? Fraction{n / g, d / g} : Fraction{n, d};
    }
    static Wide power(int n)
    {
        Wide p = 1;
        for (int i = 0; i < n; ++i)
            p = mul(p, 10);
        return p;
    }
    Fraction operator-() const { return of(-num, den); }
    friend Fraction operator+(Fraction a, Fraction b)
    {
        // With equal denominators the sum needs no multiplication, which could overflow although
        // the result fits.
        if (a.den == b.den)
            return of(add(a.num, b.num), a.den);
        // Uses the least common denominator to keep the products small: for 1/4 + 1/6, g is 2,
        // giving (1 x 3 + 1 x 2) / (4 x 3) = 5/12.
        const Wide g = gcd(a.den, b.den);
        return of(add(mul(a.num, b.den / g), mul(b.num, a.den / g)), mul(a.den, b.den / g));
    }
    friend Fraction operator*(Fraction a, Fraction b)
    {
        // Cancels crosswise before multiplying, so an overflow is not raised for factors that
        // would cancel anyway: 3/4 x 2/9 has g1 = 3 and g2 = 2, leaving 1/2 x 1/3 = 1/6.
        const Wide g1 = gcd(a.num, b.den), g2 = gcd(b.num, a.den);
        const Wide n1 = g1 > 1 ? a.num / g1 : a.num, d2 = g1 > 1 ? b.den / g1 : b.den;
        const Wide n2 = g2 > 1 ? b.num / g2 : b.num, d1 = g2 > 1 ? a.den / g2 : a.den;
        return of(mul(n1, n2), mul(d1, d2));
    }
    friend Fraction operator/(Fraction a, Fraction b)
    {
        // Has to come before the swap below, which would otherwise put zero in the denominator.
        if (b.num == 0)
            throw std::domain_error("division by zero");
        return a * of(b.den, b.num);
    }
    // In units of 10^-4, rounded to `decimals`, halves to even.
    Wide units(int decimals) const
    {
        const Wide n = mul(num, power(decimals));
        // Division truncates toward zero and the remainder takes the sign of n, hence the
        // magnitude in the next steps. For 5/2 at 0 decimals, q is 2 and twice the remainder
        // equals den; q is even, so it stays and the result is 20000 units.
        Wide q = n / den;
        const Wide r = n % den;
        const Wide twice = mul(r < 0 ? -r : r, 2);
        if (twice > den || (twice == den && q % 2 != 0))
            q += n < 0 ? -1 : 1;
        return mul(q, power(4 - decimals));
    }
};

std::string show(__int128 v)
{
    const bool negative = v < 0;
    // Negating as unsigned also works for the smallest 128-bit value, whose magnitude has no
    // signed form.
    unsigned __int128 m = negative ? -(unsigned __int128)v : (unsigned __int128)v;
    std::string s;
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        s.insert(s.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    return negative ? '-' + s : s;
}

// Operands of every size, from para to the edge of 128 bits, in sums,
// products and quotients: the 64-bit ways and the wide one give one value,
// and overflow at the same steps.
TEST(Exact, EveryStepIsTheExactFraction)
{
    std::mt19937_64 random(6100);
    auto operand = [&](Exact* e, Fraction* f) {
        // Both outputs are built from the same digits and scale, so the two sides start from one
        // value. Scales run from 0 to 18, and the random shift makes short operands as likely as
        // long ones.
        const int scale = int(random() % 19);
        std::int64_t digits = std::int64_t(random() >> (random() % 64));
        if (random() % 2)
            digits = -digits;
        *e = Exact::decimal(digits, scale);
        *f = Fraction::of(digits, Fraction::power(scale));
    };
    // Each side's value, or what it threw (1 overflow, 2 division by zero).
    auto run = [](auto calculate) -> std::pair<int, decltype(calculate())> {
        // A failed calculation returns a default value beside its code, so the codes have to be
        // compared before the values mean anything.
        try {
            return {0, calculate()};
        } catch (const MoneyRangeError&) {
            return {1, {}};
        } catch (const std::domain_error&) {
            return {2, {}};
        }
    };
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        Exact a, b, c;
        Fraction fa, fb, fc;
        operand(&a, &fa);
        operand(&b, &fb);
        operand(&c, &fc);
        // Each form has an intermediate result, so a step that overflows halfway must do so on
        // both sides. Fraction has no binary minus, hence fa + -fb below.
        const int op = int(random() % 4);
        const auto [thrown, e] = run([&] {
            return op == 0 ? a * b + c : op == 1 ? (a - b) * c : op == 2 ? a / (b + c) : a * b / c;
        });
        const auto [expectedThrown, f] = run([&] {
            return op == 0 ? fa * fb + fc : op == 1 ? (fa + -fb) * fc : op == 2 ? fa / (fb + fc) : fa * fb / fc;
        });
        ASSERT_EQ(thrown, expectedThrown) << i;
        if (thrown != 0)
            continue;
        ++compared;
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const auto [unitsThrown, units] = run([&] { return __int128(e.rounded(decimals).units()); });
            const auto [expectedUnitsThrown, expected] = run([&] {
                const __int128 u = f.units(decimals);
                // Money counts its units in 64 bits while the reference has 128; a value changed
                // by the round trip does not fit, and Exact must refuse it too.
                if (u != __int128(std::int64_t(u)))
                    throw MoneyRangeError("beyond Money");
                return u;
            });
            ASSERT_EQ(unitsThrown, expectedUnitsThrown) << i << " at " << decimals;
            ASSERT_EQ(show(units), show(expected)) << i << " at " << decimals;
        }
        // Exact equality is meant here: the double has to be the quotient of the reduced numerator
        // and denominator, not merely close to it.
        ASSERT_EQ(e.toDouble(), double(f.num) / double(f.den)) << i;
        // The denominator is positive, so the numerator alone gives the sign.
        ASSERT_EQ(e <=> Exact(), f.num <=> 0) << i;
        const auto [plainThrown, plain] = run([&] { return e.plain(); });
        const auto [expectedPlainThrown, expectedPlain] = run([&] {
            // If the denominator divides the Money scale, the value is a whole number of units and
            // is written as Money: 3/4 takes that way, while 1/3 is written from its double.
            if (Money::kScale % f.den != 0)
                return plainNumber(double(f.num) / double(f.den));
            const __int128 u = f.units(4);
            if (u != __int128(std::int64_t(u)))
                throw MoneyRangeError("beyond Money");
            return plainNumber(Money::fromUnits(std::int64_t(u)));
        });
        ASSERT_EQ(plainThrown, expectedPlainThrown) << i;
        ASSERT_EQ(plain, expectedPlain) << i;
    }
    // Iterations that throw are skipped above, so this makes sure that more than half of the
    // 200000 really compared values.
    EXPECT_GT(compared, 100000);
}
