#include "calc/exact.h"
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

[[noreturn]] void tooLarge()
{
    throw MoneyRangeError("Money: overflow");
}

Wide mul(Wide a, Wide b)
{
    Wide r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        tooLarge();
    return r;
}

Wide add(Wide a, Wide b)
{
    Wide r = 0;
    if (__builtin_add_overflow(a, b, &r))
        tooLarge();
    return r;
}

Wide magnitude(Wide a)
{
    return a < 0 ? -a : a;
}

Wide gcd(Wide a, Wide b)
{
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Wide powerOfTen(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p = mul(p, 10);
    return p;
}

// The quotient n / d (d > 0) rounded to a whole number.
Wide divideRounded(Wide n, Wide d, Exact::Halves halves)
{
    Wide q = n / d;
    const Wide r = n % d;  // same sign as n
    const Wide twice = mul(magnitude(r), 2);
    const bool up = twice > d || (twice == d && (halves == Exact::Halves::AwayFromZero || q % 2 != 0));
    if (up)
        q += n < 0 ? -1 : 1;
    return q;
}

}  // namespace

Exact::Exact(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcd(num, den);
    num_ = g > 1 ? num / g : num;
    den_ = g > 1 ? den / g : den;
}

Exact::Exact(Money value) : Exact(Wide(value.units()), Wide(Money::kScale)) {}

Exact::Exact(int whole) : num_(whole), den_(1) {}

Exact Exact::decimal(std::int64_t digits, int scale)
{
    return scale >= 0 ? Exact(Wide(digits), powerOfTen(scale)) : Exact(mul(digits, powerOfTen(-scale)), 1);
}

Exact Exact::ofNumber(double value)
{
    if (!std::isfinite(value))
        tooLarge();
    if (value == 0.0)
        return Exact();
    // The 15 significant digits that the plain form of the number shows.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t digits = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    int exponent = 0;
    if (p < end) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    const int scale = 14 - exponent;
    // Far below any para, rate or hour: nothing a calculation could use.
    if (scale > 34)
        return Exact();
    return decimal(negative ? -digits : digits, scale);
}

Exact Exact::operator-() const
{
    return Exact(-num_, den_);
}

Exact operator+(const Exact& a, const Exact& b)
{
    if (a.den_ == b.den_)
        return Exact(add(a.num_, b.num_), a.den_);
    const Wide g = gcd(a.den_, b.den_);
    const Wide da = a.den_ / g;
    const Wide db = b.den_ / g;
    return Exact(add(mul(a.num_, db), mul(b.num_, da)), mul(a.den_, db));
}

Exact operator*(const Exact& a, const Exact& b)
{
    // Cross-reduced first, so the factors stay small.
    const Wide g1 = gcd(a.num_, b.den_);
    const Wide g2 = gcd(b.num_, a.den_);
    const Wide n1 = g1 > 1 ? a.num_ / g1 : a.num_;
    const Wide d2 = g1 > 1 ? b.den_ / g1 : b.den_;
    const Wide n2 = g2 > 1 ? b.num_ / g2 : b.num_;
    const Wide d1 = g2 > 1 ? a.den_ / g2 : a.den_;
    return Exact(mul(n1, n2), mul(d1, d2));
}

Exact operator/(const Exact& a, const Exact& b)
{
    if (b.num_ == 0)
        throw std::domain_error("Money: division by zero");
    return a * Exact(b.den_, b.num_);
}

std::strong_ordering operator<=>(const Exact& a, const Exact& b)
{
    const Wide left = mul(a.num_, b.den_);
    const Wide right = mul(b.num_, a.den_);
    return left < right ? std::strong_ordering::less
                        : (left > right ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Money Exact::rounded(int decimals, Halves halves) const
{
    if (decimals < 0 || decimals > 4)
        throw std::invalid_argument("Exact::rounded: decimals outside 0 to 4");
    const Wide step = powerOfTen(4 - decimals);
    const Wide units = mul(divideRounded(mul(num_, powerOfTen(decimals)), den_, halves), step);
    if (units < Wide(std::numeric_limits<std::int64_t>::min()) || units > Wide(std::numeric_limits<std::int64_t>::max()))
        tooLarge();
    return Money::fromUnits(std::int64_t(units));
}

double Exact::toDouble() const
{
    return double(num_) / double(den_);
}

QString Exact::plain() const
{
    if (Wide(Money::kScale) % den_ == 0)
        return plainNumber(money());
    return plainNumber(toDouble());
}
