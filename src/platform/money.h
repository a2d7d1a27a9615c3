#pragma once
// Fixed-point currency: four decimals in a 64-bit integer. Products and
// quotients go through 128-bit intermediates; a result outside the range
// throws std::overflow_error, as the currency type overflowed.
#include <QtCore/QString>
#include <compare>
#include <cstdint>

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    constexpr Money(int whole) : units_(std::int64_t(whole) * kScale) {}
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.units_ = units; return m; }
    // Rounds to four decimals, halves to even; throws std::overflow_error when out of range.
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
    // Throws std::overflow_error for the smallest value, whose opposite is out of range.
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
