#include "calc/exact.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

// Most operands of a calculation (amounts, rates, hours, their quotients)
// fit 64 bits; the 128-bit operations of the compiler's runtime cost many
// times the 64-bit ones, so every step takes the 64-bit way when it can and
// the wide one only where it must. Both give the same fraction.

namespace {

using Wide = __int128;
using U64 = std::uint64_t;

[[noreturn]] void tooLarge()
{
    throw MoneyRangeError("Money: overflow");
}

bool fits64(Wide a)
{
    return a == Wide(std::int64_t(a));
}

Wide mul(Wide a, Wide b)
{
    if (fits64(a) && fits64(b))
        return a * b;  // at most 126 bits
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

// One division brings the larger down to the smaller one's size (a
// fraction's numerator is often far larger than its denominator); binary
// steps, shifts and subtractions, do the rest.
U64 gcd64(U64 a, U64 b)
{
    if (a < b)
        std::swap(a, b);
    if (b == 0)
        return a;
    a %= b;
    if (a == 0)
        return b;
    const int shift = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    b >>= std::countr_zero(b);
    while (a != b) {
        const U64 lo = std::min(a, b);
        const U64 diff = a > b ? a - b : b - a;
        a = lo;
        b = diff >> std::countr_zero(diff);
    }
    return a << shift;
}

Wide gcd(Wide a, Wide b)
{
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        if ((a >> 64) == 0 && (b >> 64) == 0)
            return Wide(gcd64(U64(a), U64(b)));
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// a / b for b > 0, exact or truncated.
Wide quotient(Wide a, Wide b)
{
    if (fits64(a) && fits64(b))
        return std::int64_t(a) / std::int64_t(b);
    return a / b;
}

constexpr int kWidePowers = 39;  // 10^38 is the largest power of ten in 127 bits

constexpr auto kPowersOfTen = [] {
    struct Table {
        Wide p[kWidePowers];
    } t{};
    t.p[0] = 1;
    for (int i = 1; i < kWidePowers; ++i)
        t.p[i] = t.p[i - 1] * 10;
    return t;
}();

Wide powerOfTen(int n)
{
    if (n >= kWidePowers)
        tooLarge();
    return kPowersOfTen.p[n];
}

// The quotient n / d (d > 0) rounded to a whole number.
Wide divideRounded(Wide n, Wide d, Exact::Halves halves)
{
    Wide q = 0;
    Wide r = 0;  // same sign as n
    if (fits64(n) && fits64(d)) {
        q = std::int64_t(n) / std::int64_t(d);
        r = std::int64_t(n) % std::int64_t(d);
    } else {
        q = n / d;
        r = n % d;
    }
    if (r == 0)
        return q;
    const Wide twice = mul(magnitude(r), 2);
    const bool up = twice > d || (twice == d && (halves == Exact::Halves::AwayFromZero || (q & 1) != 0));
    if (up)
        q += n < 0 ? -1 : 1;
    return q;
}

// The decimal digits / 10^scale (0 <= scale <= 18) reduced: the common
// factor of the digits and a power of ten is made of twos and fives.
void reduceDecimal(std::int64_t digits, int scale, Wide* num, Wide* den)
{
    static constexpr U64 kPowersOfFive[] = {1,
                                            5,
                                            25,
                                            125,
                                            625,
                                            3125,
                                            15625,
                                            78125,
                                            390625,
                                            1953125,
                                            9765625,
                                            48828125,
                                            244140625,
                                            1220703125,
                                            6103515625,
                                            30517578125,
                                            152587890625,
                                            762939453125,
                                            3814697265625};
    if (digits == 0) {
        *num = 0;
        *den = 1;
        return;
    }
    U64 m = digits < 0 ? U64(0) - U64(digits) : U64(digits);
    const int twos = std::min(std::countr_zero(m), scale);
    m >>= twos;
    int fives = 0;
    while (fives < scale && m % 5 == 0) {
        m /= 5;
        ++fives;
    }
    *num = digits < 0 ? -Wide(m) : Wide(m);
    *den = Wide(kPowersOfFive[scale - fives] << (scale - twos));
}

U64 magnitude64(std::int64_t a)
{
    return a < 0 ? U64(0) - U64(a) : U64(a);
}

}  // namespace

Exact::Exact(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcd(num, den);
    num_ = g > 1 ? quotient(num, g) : num;
    den_ = g > 1 ? quotient(den, g) : den;
}

Exact::Exact(Money value)
{
    reduceDecimal(value.units(), 4, &num_, &den_);
}

Exact::Exact(int whole) : num_(whole), den_(1) {}

Exact Exact::decimal(std::int64_t digits, int scale)
{
    if (scale >= 0 && scale <= 18) {
        Exact e;
        reduceDecimal(digits, scale, &e.num_, &e.den_);
        return e;
    }
    return scale >= 0 ? Exact(Wide(digits), powerOfTen(scale)) : Exact(mul(digits, powerOfTen(-scale)), 1);
}

bool Exact::decimalOf(double value, std::int64_t* digits, int* scale)
{
    if (!std::isfinite(value))
        return false;
    *digits = 0;
    *scale = 0;
    if (value == 0.0)
        return true;
    // A double that is the nearest of a decimal of at most 15 significant
    // digits shows that decimal at 15 digits: it is off by less than half a
    // unit of the 15th digit. Amounts, rates and hours have few decimals.
    constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    for (int s = 0; s < int(std::size(kScales)); ++s) {
        const double scaled = std::nearbyint(value * kScales[s]);
        if (!(std::fabs(scaled) < 1e15))
            break;
        if (scaled / kScales[s] == value) {
            *digits = std::int64_t(scaled);
            *scale = s;
            return true;
        }
    }
    // The 15 significant digits that the plain form of the number shows.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t d = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d = d * 10 + (*p - '0');
    int exponent = 0;
    if (p < end) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // Far below any para, rate or hour: nothing a calculation could use.
    if (14 - exponent > 34)
        return true;
    *digits = negative ? -d : d;
    *scale = 14 - exponent;
    return true;
}

Exact Exact::ofNumber(double value)
{
    std::int64_t digits = 0;
    int scale = 0;
    if (!decimalOf(value, &digits, &scale))
        tooLarge();
    return decimal(digits, scale);
}

Exact Exact::operator-() const
{
    return reduced(-num_, den_);
}

Exact operator+(const Exact& a, const Exact& b)
{
    if (fits64(a.num_) && fits64(a.den_) && fits64(b.num_) && fits64(b.den_)) {
        const std::int64_t an = std::int64_t(a.num_), ad = std::int64_t(a.den_);
        const std::int64_t bn = std::int64_t(b.num_), bd = std::int64_t(b.den_);
        if (ad == bd) {
            const Wide sum = Wide(an) + bn;
            return ad == 1 ? Exact::reduced(sum, 1) : Exact(sum, ad);
        }
        const std::int64_t g = std::int64_t(gcd64(U64(ad), U64(bd)));
        const std::int64_t da = ad / g, db = bd / g;
        // Each product fits 127 bits; their sum may not.
        return Exact(add(Wide(an) * db, Wide(bn) * da), Wide(ad) * db);
    }
    if (a.den_ == b.den_) {
        const Wide sum = add(a.num_, b.num_);
        return a.den_ == 1 ? Exact::reduced(sum, 1) : Exact(sum, a.den_);
    }
    const Wide g = gcd(a.den_, b.den_);
    const Wide da = quotient(a.den_, g);
    const Wide db = quotient(b.den_, g);
    return Exact(add(mul(a.num_, db), mul(b.num_, da)), mul(a.den_, db));
}

Exact operator*(const Exact& a, const Exact& b)
{
    if (a.num_ == 0 || b.num_ == 0)
        return Exact();
    if (fits64(a.num_) && fits64(a.den_) && fits64(b.num_) && fits64(b.den_)) {
        std::int64_t an = std::int64_t(a.num_), ad = std::int64_t(a.den_);
        std::int64_t bn = std::int64_t(b.num_), bd = std::int64_t(b.den_);
        if (bd != 1) {
            if (const auto g = std::int64_t(gcd64(magnitude64(an), U64(bd))); g > 1) {
                an /= g;
                bd /= g;
            }
        }
        if (ad != 1) {
            if (const auto g = std::int64_t(gcd64(magnitude64(bn), U64(ad))); g > 1) {
                bn /= g;
                ad /= g;
            }
        }
        return Exact::reduced(Wide(an) * bn, Wide(ad) * bd);
    }
    // Cross-reduced first, so the factors stay small; the product of two
    // reduced fractions cross-reduced is reduced.
    const Wide g1 = b.den_ == 1 ? 1 : gcd(a.num_, b.den_);
    const Wide g2 = a.den_ == 1 ? 1 : gcd(b.num_, a.den_);
    const Wide n1 = g1 > 1 ? quotient(a.num_, g1) : a.num_;
    const Wide d2 = g1 > 1 ? quotient(b.den_, g1) : b.den_;
    const Wide n2 = g2 > 1 ? quotient(b.num_, g2) : b.num_;
    const Wide d1 = g2 > 1 ? quotient(a.den_, g2) : a.den_;
    return Exact::reduced(mul(n1, n2), mul(d1, d2));
}

Exact operator/(const Exact& a, const Exact& b)
{
    if (b.num_ == 0)
        throw std::domain_error("Money: division by zero");
    return a * (b.num_ < 0 ? Exact::reduced(-b.den_, -b.num_) : Exact::reduced(b.den_, b.num_));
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
    if (!fits64(units))
        tooLarge();
    return Money::fromUnits(std::int64_t(units));
}

double Exact::toDouble() const
{
    if (fits64(num_) && fits64(den_))
        return double(std::int64_t(num_)) / double(std::int64_t(den_));
    return double(num_) / double(den_);
}

bool Exact::hasAtMostFourDecimals() const
{
    return den_ <= Money::kScale && Money::kScale % std::int64_t(den_) == 0;
}

QString Exact::plain() const
{
    if (hasAtMostFourDecimals())
        return plainNumber(money());
    return plainNumber(toDouble());
}
