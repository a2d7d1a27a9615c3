#include "platform/money.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
using Wide = __int128;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Exact quotient n / d (d > 0) rounded to a whole number, halves to even.
Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    Wide r = n % d;  // same sign as n
    Wide twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2) != 0))
        q += (n < 0) ? -1 : 1;
    return q;
}

std::int64_t checked(Wide units)
{
    if (units < Wide(kMin) || units > Wide(kMax))
        throw MoneyRangeError("Money: overflow");
    return std::int64_t(units);
}

// Exact quotient n / d (d > 0) rounded to a whole number, halves away from zero.
Wide divideHalfAwayFromZero(Wide n, Wide d)
{
    Wide q = n / d;
    Wide r = n % d;  // same sign as n
    if ((r < 0 ? -r : r) * 2 >= d)
        q += (n < 0) ? -1 : 1;
    return q;
}

// `m` to `decimals` (0 to 4) decimals, each step's halves as `divide` rounds them.
Money roundedBy(Money m, int decimals, Wide (*divide)(Wide, Wide))
{
    if (decimals < 0)
        throw std::invalid_argument("Money: negative number of decimals");
    if (decimals >= 4)
        return m;
    constexpr std::int64_t steps[] = {10000, 1000, 100, 10};
    const Wide step = steps[decimals];
    return Money::fromUnits(checked(divide(m.units(), step) * step));
}

// rint of value * 10^4 when it fits, for fromDouble and tryFromDouble alike.
bool unitsFromDouble(double value, std::int64_t* units)
{
    if (!std::isfinite(value))
        return false;
    const double scaled = std::rint(value * double(Money::kScale));
    // 2^63 is exact in a double; the int64 range is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit))
        return false;
    *units = std::int64_t(scaled);
    return true;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
}

Money Money::fromDouble(double value)
{
    std::int64_t units = 0;
    if (!unitsFromDouble(value, &units))
        throw MoneyRangeError("Money: value out of range");
    return fromUnits(units);
}

bool Money::tryFromDouble(double value, Money* out)
{
    std::int64_t units = 0;
    if (!unitsFromDouble(value, &units))
        return false;
    if (out)
        *out = fromUnits(units);
    return true;
}

Money Money::fromDoubleOrZero(double value)
{
    Money m;
    return tryFromDouble(value, &m) ? m : Money();
}

QString Money::toString() const
{
    // Unsigned magnitude, so the most negative value prints too.
    const bool negative = units_ < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - std::uint64_t(units_) : std::uint64_t(units_);
    const std::uint64_t whole = magnitude / kScale;
    std::uint64_t fraction = magnitude % kScale;

    // Written backwards into one buffer: a list of thousands of amounts
    // should not cost several strings each.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    if (fraction != 0) {
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (; digits > 0; --digits, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    std::uint64_t rest = whole;
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

Money Money::rounded(int decimals) const
{
    return roundedBy(*this, decimals, divideHalfEven);
}

Money Money::roundedAwayFromZero(int decimals) const
{
    return roundedBy(*this, decimals, divideHalfAwayFromZero);
}

Money Money::mulDiv(Money num, Money den, int decimals) const
{
    if (decimals < 0)
        throw std::invalid_argument("Money::mulDiv: negative number of decimals");
    if (den.units_ == 0)
        throw std::domain_error("Money: division by zero");
    constexpr std::int64_t steps[] = {10000, 1000, 100, 10, 1};
    const Wide step = steps[decimals > 4 ? 4 : decimals];
    // (a / 10^4) x (n / 10^4) / (d / 10^4) is a x n / d units; each factor is
    // below 2^63, so the product fits in 127 bits and d x step in 77.
    Wide n = Wide(units_) * num.units_;
    Wide d = den.units_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return fromUnits(checked(divideHalfEven(n, d * step) * step));
}

Money Money::operator-() const
{
    return fromUnits(checked(-Wide(units_)));
}

Money Money::operator+(Money o) const
{
    return fromUnits(checked(Wide(units_) + o.units_));
}

Money Money::operator-(Money o) const
{
    return fromUnits(checked(Wide(units_) - o.units_));
}

Money Money::operator*(Money o) const
{
    // The product of two int64 always fits in 127 bits.
    return fromUnits(checked(divideHalfEven(Wide(units_) * o.units_, kScale)));
}

Money Money::operator/(Money o) const
{
    if (o.units_ == 0)
        throw std::domain_error("Money: division by zero");
    Wide n = Wide(units_) * kScale;
    Wide d = o.units_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return fromUnits(checked(divideHalfEven(n, d)));
}

double roundHalfEven(double value, int decimals)
{
    const double scale = (decimals >= 0 && decimals <= 22) ? kPowersOfTen[decimals]
                                                          : std::pow(10.0, decimals);
    return std::rint(value * scale) / scale;
}
