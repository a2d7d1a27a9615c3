#pragma once
// Exact arithmetic on the decimals a calculation works with: amounts, rates,
// hours, coefficients and factors. Products, quotients and sums are kept as
// one exact fraction and rounded once, where the calculation rounds, so no
// binary double lies between the inputs and the para: 25000.75 x 10 / 100 is
// 2500.075 and goes to 2500.08 at two decimals, halves to even.
#include "platform/money.h"
#include <compare>
#include <type_traits>

class Exact {
public:
    enum class Halves { ToEven, AwayFromZero };

    constexpr Exact() = default;
    Exact(Money value);  // NOLINT: an amount is an exact decimal
    Exact(int whole);    // NOLINT
    // A double becomes exact only through ofNumber, never truncated to a whole number.
    template <class Floating>
        requires std::is_floating_point_v<Floating>
    Exact(Floating) = delete;
    // The decimal `digits` / 10^scale: decimal(776, 5) is 0.00776.
    static Exact decimal(std::int64_t digits, int scale);
    // A number read from text, exact to its plain form (15 significant
    // digits, what plainNumber writes of it): the decimal that was typed or
    // stored, not the nearest binary fraction. MoneyRangeError when it is
    // not finite or beyond what a calculation can hold.
    static Exact ofNumber(double value);
    // The decimal digits / 10^scale that ofNumber(value) is, where it is
    // finite: ofNumber without building the fraction.
    static bool decimalOf(double value, std::int64_t* digits, int* scale);

    // Free functions, so an amount or a whole number on either side takes part.
    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b) { return a + -b; }
    friend Exact operator*(const Exact& a, const Exact& b);
    // Throws std::domain_error on division by zero.
    friend Exact operator/(const Exact& a, const Exact& b);
    friend std::strong_ordering operator<=>(const Exact& a, const Exact& b);
    friend bool operator==(const Exact& a, const Exact& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    Exact operator-() const;
    Exact& operator+=(const Exact& o) { return *this = *this + o; }
    Exact& operator-=(const Exact& o) { return *this = *this - o; }

    bool isZero() const { return num_ == 0; }
    // At most four decimals: money() keeps the value whole.
    bool hasAtMostFourDecimals() const;

    // Rounded once to `decimals` (0 to 4); MoneyRangeError beyond Money's range.
    Money rounded(int decimals, Halves halves = Halves::ToEven) const;
    // Kept with four decimals, halves to even: the Money of the value.
    Money money() const { return rounded(4); }
    // The nearest double, for the few steps that work in floating point.
    double toDouble() const;
    // The plain text of the value (plainNumber): exact up to four decimals;
    // a value with more has the plain form's 15 significant digits.
    QString plain() const;

private:
    using Wide = __int128;
    Exact(Wide num, Wide den);  // reduced, den > 0
    // A fraction already reduced with den > 0, taken as it is.
    static Exact reduced(Wide num, Wide den)
    {
        Exact e;
        e.num_ = num;
        e.den_ = den;
        return e;
    }

    Wide num_ = 0;
    Wide den_ = 1;
};
