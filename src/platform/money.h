#pragma once
// Fixed-point currency: four decimals in a 64-bit integer. Products and
// quotients go through 128-bit intermediates; a result outside the range
// throws MoneyRangeError, as the currency type overflowed.
#include <QtCore/QString>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

// An amount outside what Money holds. A std::overflow_error, so the callers
// that catch overflows of any number catch it too; reportError names it to
// the user in Serbian.
class MoneyRangeError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    constexpr Money(int whole) : units_(std::int64_t(whole) * kScale) {}
    // A binary fraction becomes an amount only through fromDouble and its
    // friends, which name the rounding: a double passed where an amount is
    // expected does not compile instead of losing its para.
    template <class Floating>
        requires std::is_floating_point_v<Floating>
    Money(Floating) = delete;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.units_ = units; return m; }
    static constexpr Money max() { return fromUnits(std::numeric_limits<std::int64_t>::max()); }
    // Rounds to four decimals, halves to even; throws MoneyRangeError when out of range.
    static Money fromDouble(double value);
    // The same without throwing: false (and *out untouched) when out of range or not finite.
    static bool tryFromDouble(double value, Money* out);
    // The same, giving 0 when out of range or not finite.
    static Money fromDoubleOrZero(double value);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / double(kScale); }
    // Plain text: "." before decimals, no thousands sign, no trailing zeros ("12.5", "-3", "0").
    QString toString() const;

    // Rounded to n decimals (0 to 4), halves to even.
    Money rounded(int decimals) const;
    // Rounded to n decimals (0 to 4), halves away from zero: the amount that
    // formatNumber writes with n decimals (1.125 gives 1.13, -1.125 -1.13).
    Money roundedAwayFromZero(int decimals) const;
    // this x num / den computed exactly and rounded once to `decimals` (0 to 4),
    // halves to even: no binary double and no rounding on the way, so a tie
    // such as 25,000.75 x 10 / 100 = 2,500.075 goes to 2,500.08 at two decimals.
    // Throws std::domain_error when den is 0.
    Money mulDiv(Money num, Money den, int decimals = 4) const;
    // The share at `ratePercent` percent: this x rate / 100, exactly, rounded once.
    Money share(Money ratePercent, int decimals = 4) const { return mulDiv(ratePercent, Money(100), decimals); }
    // Throws MoneyRangeError for the smallest value, whose opposite is out of range.
    Money abs() const { return units_ < 0 ? -*this : *this; }

    Money operator-() const;
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator*(Money o) const;  // exact product rounded to four decimals, halves to even
    Money operator/(Money o) const;  // throws std::domain_error on division by zero
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Money& operator*=(Money o) { return *this = *this * o; }
    Money& operator/=(Money o) { return *this = *this / o; }

    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t units_ = 0;
};

// rint(x * 10^n) / 10^n in the default rounding mode: halves to even.
double roundHalfEven(double value, int decimals);
