#include "platform/numbers.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {
constexpr int kSignificant = 15;

// An exact decimal: digits / 10^scale, with its sign apart. Both readers of
// doubles and of Money go through it, so every pattern is applied one way.
struct Decimal {
    bool negative = false;
    std::string digits;  // no sign; may carry leading zeros
    int scale = 0;       // digits after the decimal point
};

bool allZero(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// The double at 15 significant digits, rounded as the conversion rounds (nearest).
// exponent10 receives the decimal exponent of the first digit.
// The 15 significant digits of |value| into `digits` (no point), rounded as
// the conversion rounds (nearest); returns the decimal exponent of the first.
int scientificDigits(double value, char* digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    // d.dddddddddddddde+XX
    const char* e = std::find(static_cast<const char*>(buffer), static_cast<const char*>(result.ptr), 'e');
    const char* x = e + 1;
    if (x < result.ptr && *x == '+')
        ++x;
    int exponent = 0;
    std::from_chars(x, result.ptr, exponent);
    digits[0] = buffer[0];
    std::copy(static_cast<const char*>(buffer) + 2, e, digits + 1);
    return exponent;
}

Decimal decimalOf(double value, int* exponent10 = nullptr)
{
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    char buffer[64];
    const int exponent = scientificDigits(value, buffer);
    d.digits.assign(buffer, std::size_t(kSignificant));
    d.scale = (kSignificant - 1) - exponent;
    if (d.scale < 0) {
        d.digits.append(std::size_t(-d.scale), '0');
        d.scale = 0;
    }
    if (exponent10)
        *exponent10 = exponent;
    return d;
}

Decimal decimalOf(Money value)
{
    Decimal d;
    const std::int64_t units = value.units();
    d.negative = units < 0;
    const std::uint64_t magnitude =
        d.negative ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    d.digits = std::to_string(magnitude);
    d.scale = 4;
    return d;
}

// Rounds to exactly `decimals` digits after the point, halves away from zero.
void roundHalfAwayFromZero(Decimal& d, int decimals)
{
    if (d.scale <= decimals) {
        d.digits.append(std::size_t(decimals - d.scale), '0');
        d.scale = decimals;
        return;
    }
    const std::size_t cut = std::size_t(d.scale - decimals);
    if (d.digits.size() <= cut)
        d.digits.insert(0, cut - d.digits.size() + 1, '0');
    const std::size_t kept = d.digits.size() - cut;
    const bool up = d.digits[kept] >= '5';
    d.digits.erase(kept);
    d.scale = decimals;
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0)
            d.digits.insert(0, 1, '1');
        else
            ++d.digits[i - 1];
    }
}

// Splits into whole digits (no leading zeros, may be empty) and decimal digits.
void split(const Decimal& d, std::string* whole, std::string* fraction)
{
    std::string digits = d.digits;
    if (digits.size() <= std::size_t(d.scale))
        digits.insert(0, std::size_t(d.scale) - digits.size() + 1, '0');
    *whole = digits.substr(0, digits.size() - std::size_t(d.scale));
    *fraction = digits.substr(digits.size() - std::size_t(d.scale));
    const auto first = whole->find_first_not_of('0');
    whole->erase(0, first == std::string::npos ? whole->size() : first);
}

struct Pattern {
    int minimumWhole = 0;  // "0" placeholders before the point
    bool grouping = false;
    int decimals = 0;      // placeholders after the point
    bool point = false;
};

Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.')) {
            p.point = true;
        } else if (c == QLatin1Char(',')) {
            if (!p.point)
                p.grouping = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (p.point)
                ++p.decimals;
            else if (c == QLatin1Char('0'))
                ++p.minimumWhole;
        }
    }
    return p;
}

QString applyPattern(Decimal d, const QString& patternText)
{
    const Pattern p = parsePattern(patternText);
    roundHalfAwayFromZero(d, p.decimals);
    std::string whole, fraction;
    split(d, &whole, &fraction);
    if (int(whole.size()) < p.minimumWhole)
        whole.insert(0, std::size_t(p.minimumWhole) - whole.size(), '0');
    if (p.grouping)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(std::size_t(i), 1, ',');
    std::string text = whole;
    if (p.point && p.decimals > 0)
        text += '.' + fraction;
    // A value that rounds to zero carries no sign.
    if (d.negative && !allZero(d.digits))
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The largest double written at 15 digits (1.79769313486232E+308) lies above
// the largest double; it and anything up to it read back as that double.
// `significant` holds the digits of 0.ddd x 10^309, without trailing zeros.
bool atMostLargestWritten(const std::string& significant)
{
    static const std::string largest = "179769313486232";
    std::string a = significant, b = largest;
    a.resize(std::max(a.size(), b.size()), '0');
    b.resize(a.size(), '0');
    return a <= b;
}

// A number as read from text: value = 0.significant x 10^exponent.
struct Scanned {
    bool negative = false;
    std::string significant;  // no leading zeros; may carry trailing zeros
    std::int64_t exponent = 0;
    bool anyDigit = false;
    bool whole = false;  // the number took the whole text (blanks around it aside)
};

// Adds one digit of the mantissa to `s`.
void scanDigit(Scanned& s, char16_t c, bool afterPoint)
{
    s.anyDigit = true;
    if (s.significant.empty() && c == u'0') {
        if (afterPoint)
            --s.exponent;
    } else {
        s.significant += char(c);
        if (!afterPoint)
            ++s.exponent;
    }
}

// The lenient rule; thousandsCommas also skips "," before the decimal point.
Scanned scanLeniently(const QString& text, bool thousandsCommas)
{
    Scanned s;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = p + text.size();
    auto skipBlanks = [&] {
        while (p < end && isBlank(*p))
            ++p;
    };

    skipBlanks();
    if (p < end && (*p == u'+' || *p == u'-')) {
        s.negative = *p == u'-';
        ++p;
    }

    bool point = false;
    bool grouped = false;  // a thousands sign seen
    int groupDigits = 0;   // digits since the start or the last thousands sign
    // A comma separates thousands only where a formatted amount has one: after
    // one to three digits (three after another comma), before three digits
    // that end the group.
    auto thousandsSign = [&] {
        if (point || (grouped ? groupDigits != 3 : groupDigits < 1 || groupDigits > 3) || end - p < 4)
            return false;
        return isDigit(p[1]) && isDigit(p[2]) && isDigit(p[3]) && (end - p == 4 || !isDigit(p[4]));
    };
    for (;;) {
        skipBlanks();
        if (p == end)
            break;
        const char16_t c = *p;
        if (isDigit(c)) {
            scanDigit(s, c, point);
            ++groupDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u',' && thousandsCommas && thousandsSign()) {
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
        ++p;
    }
    if (!s.anyDigit)
        return s;

    bool exponentComplete = true;
    if (p < end && (*p == u'E' || *p == u'e' || *p == u'D' || *p == u'd')) {
        ++p;
        exponentComplete = false;
        skipBlanks();
        bool exponentNegative = false;
        if (p < end && (*p == u'+' || *p == u'-')) {
            exponentNegative = *p == u'-';
            ++p;
        }
        std::int64_t written = 0;
        for (;;) {
            skipBlanks();
            if (p == end || !isDigit(*p))
                break;
            if (written < 1000000000)
                written = written * 10 + (*p - u'0');
            exponentComplete = true;
            ++p;
        }
        s.exponent += exponentNegative ? -written : written;
    }
    skipBlanks();
    s.whole = exponentComplete && p == end;
    return s;
}

// The scanned number as a double; beyond every double it throws, never infinity.
double toDouble(Scanned s, const QString& text)
{
    std::string& significant = s.significant;
    const std::int64_t exponent = s.exponent;
    while (!significant.empty() && significant.back() == '0')
        significant.pop_back();
    if (significant.empty())
        return 0.0;

    double value = 0.0;
    const std::int64_t power = exponent - std::int64_t(significant.size());
    if (significant.size() <= 15 && power >= -22 && power <= 22) {
        // Both exact in a double, so one multiplication or division rounds
        // correctly, as the full conversion below would.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        std::int64_t digits = 0;
        for (const char c : significant)
            digits = digits * 10 + (c - '0');
        value = power >= 0 ? double(digits) * kPowers[power] : double(digits) / kPowers[-power];
        return s.negative ? -value : value;
    }
    if (exponent > 309) {
        throw std::overflow_error("number too large: " + text.left(40).toStdString());
    } else if (exponent >= -400) {
        // "0.<significant>e<exponent>", built without allocating: every field a sheet writes is read here.
        std::string longForm;
        char buffer[64];
        const char* first = buffer;
        const char* last = buffer;
        if (significant.size() <= 40) {
            char* o = buffer;
            *o++ = '0';
            *o++ = '.';
            o = std::copy(significant.begin(), significant.end(), o);
            *o++ = 'e';
            last = std::to_chars(o, buffer + sizeof buffer, exponent).ptr;
        } else {
            longForm = "0." + significant + "e" + std::to_string(exponent);
            first = longForm.data();
            last = longForm.data() + longForm.size();
        }
        auto result = std::from_chars(first, last, value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            if (exponent < 0)
                value = 0.0;
            else if (exponent == 309 && atMostLargestWritten(significant))
                value = std::numeric_limits<double>::max();
            else
                throw std::overflow_error("number too large: " + text.left(40).toStdString());
        }
    }
    return s.negative ? -value : value;
}

// The scanned number as Money, exactly from its decimal digits: rounded once
// to four decimals, halves to even; beyond the money range MoneyRangeError.
Money toMoney(const Scanned& s)
{
    using Wide = __int128;
    // Units are 0.significant x 10^(exponent + 4): the first exponent + 4
    // digits are whole units, the rest decide the rounding.
    const std::int64_t wholeDigits = s.exponent + 4;
    const std::int64_t size = std::int64_t(s.significant.size());
    if (s.significant.empty() || allZero(s.significant) || wholeDigits < 0)
        return Money();
    if (wholeDigits > 19)
        throw MoneyRangeError("Money: value out of range");
    Wide units = 0;
    for (std::int64_t i = 0; i < wholeDigits; ++i)
        units = units * 10 + (i < size ? s.significant[std::size_t(i)] - '0' : 0);
    if (wholeDigits < size) {
        const char first = s.significant[std::size_t(wholeDigits)];
        const bool moreAfter = s.significant.find_first_not_of('0', std::size_t(wholeDigits) + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (moreAfter || units % 2 != 0)))
            ++units;
    }
    if (s.negative)
        units = -units;
    if (units < Wide(std::numeric_limits<std::int64_t>::min()) || units > Wide(std::numeric_limits<std::int64_t>::max()))
        throw MoneyRangeError("Money: value out of range");
    return Money::fromUnits(std::int64_t(units));
}

double readLeniently(const QString& text, bool thousandsCommas, bool* whole = nullptr)
{
    const Scanned s = scanLeniently(text, thousandsCommas);
    if (whole)
        *whole = s.anyDigit && s.whole;
    if (!s.anyDigit)
        return 0.0;
    return toDouble(s, text);
}
}

QString plainNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (value == 0.0)
        return QStringLiteral("0");

    char digits[kSignificant];
    const int exponent = scientificDigits(value, digits);
    if (exponent >= -7 && exponent < 21) {
        // Fixed notation built in place: this runs for every amount a sheet writes.
        char out[64];
        int o = 0;
        if (std::signbit(value))
            out[o++] = '-';
        int last = kSignificant - 1;
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                out[o++] = i < kSignificant ? digits[i] : '0';
            while (last > exponent && digits[last] == '0')
                --last;
            if (last > exponent) {
                out[o++] = '.';
                for (int i = exponent + 1; i <= last; ++i)
                    out[o++] = digits[i];
            }
        } else {
            while (digits[last] == '0')
                --last;
            out[o++] = '0';
            out[o++] = '.';
            for (int i = 0; i < -exponent - 1; ++i)
                out[o++] = '0';
            for (int i = 0; i <= last; ++i)
                out[o++] = digits[i];
        }
        return QString::fromLatin1(out, o);
    }
    // Far outside any amount: d.dddE+XX, which the lenient reader reads back.
    std::string text(digits, std::size_t(kSignificant));
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.size() > 1)
        text.insert(1, 1, '.');
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(exponent));
    if (std::signbit(value))
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString plainNumber(Money value)
{
    return value.toString();
}

QString formatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return plainNumber(value);
    return applyPattern(decimalOf(value), pattern);
}

QString formatNumber(Money value, const QString& pattern)
{
    return applyPattern(decimalOf(value), pattern);
}

double readNumber(const QString& text)
{
    return readLeniently(text, false);
}


std::optional<double> readWholeNumber(const QString& text)
{
    bool whole = false;
    const double value = readLeniently(text, false, &whole);
    if (!whole)
        return std::nullopt;
    return value;
}

Money readMoney(const QString& text)
{
    return toMoney(scanLeniently(text, true));
}

std::optional<Money> readWholeMoney(const QString& text)
{
    const Scanned s = scanLeniently(text, true);
    if (!s.anyDigit || !s.whole)
        return std::nullopt;
    try {
        return toMoney(s);
    } catch (const MoneyRangeError&) {
        return std::nullopt;
    }
}

QString shownAmount(Money amount)
{
    const std::int64_t units = amount.units();
    std::uint64_t magnitude = units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    // Built backwards in place: a list shows thousands of them.
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    int decimals = 4;
    if (magnitude % 100 == 0) {
        magnitude /= 100;
        decimals = 2;
    }
    for (int i = 0; i < decimals; ++i, magnitude /= 10)
        *--p = char('0' + magnitude % 10);
    *--p = '.';
    for (int digits = 0; digits == 0 || magnitude != 0; ++digits, magnitude /= 10) {
        if (digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = char('0' + magnitude % 10);
    }
    if (units < 0)
        *--p = '-';
    return QString::fromLatin1(p, qsizetype(end - p));
}

bool readPlainMoney(const QString& text, Money* value)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    const bool negative = p < end && *p == u'-';
    if (negative)
        ++p;
    // No leading zero but the one of a whole 0; the largest amount has 15
    // whole digits, so the units fit 64 bits unsigned.
    const char16_t* const first = p;
    std::uint64_t units = 0;
    for (; p < end && isDigit(*p) && p - first < 15; ++p)
        units = units * 10 + unsigned(*p - u'0');
    if (p == first || (*first == u'0' && p - first > 1))
        return false;
    int decimals = 0;
    if (p < end && *p == u'.') {
        ++p;
        for (; p < end && isDigit(*p) && decimals < 4; ++p, ++decimals)
            units = units * 10 + unsigned(*p - u'0');
        if (decimals == 0 || p[-1] == u'0')
            return false;
    }
    if (p != end)
        return false;
    constexpr std::uint64_t kSteps[] = {10000, 1000, 100, 10, 1};
    units *= kSteps[decimals];
    constexpr auto kMax = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (units > kMax + (negative ? 1 : 0) || (negative && units == 0))
        return false;
    *value = Money::fromUnits(negative ? std::int64_t(0 - units) : std::int64_t(units));
    return true;
}

namespace {

// The digits of a whole part written with thousands signs: the first group
// of one to three digits, not starting with 0, then groups of three.
bool thousandsGroups(const QStringList& groups)
{
    if (groups.size() < 2)
        return false;
    const QString& first = groups.front();
    if (first.isEmpty() || first.size() > 3 || first.front() == QLatin1Char('0'))
        return false;
    return std::all_of(groups.begin() + 1, groups.end(), [](const QString& g) { return g.size() == 3; });
}

TypedNumber typedOf(bool negative, const QString& whole, const QString& fraction, QChar sign, const QString& text)
{
    Scanned s;
    for (QChar c : whole)
        scanDigit(s, c.unicode(), false);
    for (QChar c : fraction)
        scanDigit(s, c.unicode(), true);
    s.negative = negative;
    s.whole = true;

    TypedNumber typed;
    typed.decimals = int(fraction.size());
    typed.decimalSign = sign;
    typed.negative = negative && !allZero(s.significant);
    try {
        typed.value = toDouble(s, text);
    } catch (const std::overflow_error&) {
        typed.value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    try {
        typed.money = toMoney(s);
        typed.inMoneyRange = true;
    } catch (const MoneyRangeError&) {
        typed.inMoneyRange = false;
    }
    return typed;
}

}  // namespace

NumberRange NumberRange::amount(bool negativeToo)
{
    const double top = Money::max().toDouble();
    return {negativeToo ? -top : 0.0, top, 2};
}

NumberRange NumberRange::money()
{
    NumberRange range = amount(true);
    range.decimals = 4;
    return range;
}

bool NumberRange::isMoney() const
{
    return max >= Money::max().toDouble();
}

std::vector<TypedNumber> typedReadings(const QString& text)
{
    QString body = text.trimmed();
    bool negative = false;
    if (!body.isEmpty() && (body.front() == QLatin1Char('+') || body.front() == QLatin1Char('-'))) {
        negative = body.front() == QLatin1Char('-');
        body.remove(0, 1);
    }
    int digits = 0;
    for (QChar c : body) {
        if (isDigit(c.unicode()))
            ++digits;
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return {};
    }
    if (digits == 0)
        return {};

    const int dots = int(body.count(QLatin1Char('.')));
    const int commas = int(body.count(QLatin1Char(',')));
    if (dots == 0 && commas == 0)
        return {typedOf(negative, body, QString(), QChar(), text)};
    if (dots > 0 && commas > 0) {
        // The last sign is the decimal one; the other only separates thousands before it.
        const int at = int(std::max(body.lastIndexOf(QLatin1Char('.')), body.lastIndexOf(QLatin1Char(','))));
        const QChar sign = body.at(at);
        const QChar thousands = sign == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        const QString whole = body.left(at);
        const QString fraction = body.mid(at + 1);
        if (whole.contains(sign) || fraction.contains(thousands))
            return {};
        const QStringList groups = whole.split(thousands);
        if (!thousandsGroups(groups))
            return {};
        return {typedOf(negative, groups.join(QString()), fraction, sign, text)};
    }
    const QChar sign = dots > 0 ? QLatin1Char('.') : QLatin1Char(',');
    const QStringList parts = body.split(sign);
    if (parts.size() > 2) {
        if (!thousandsGroups(parts))
            return {};
        return {typedOf(negative, parts.join(QString()), QString(), QChar(), text)};
    }
    std::vector<TypedNumber> readings{typedOf(negative, parts[0], parts[1], sign, text)};
    if (parts[1].size() == 3 && thousandsGroups(parts))
        readings.push_back(typedOf(negative, parts[0] + parts[1], QString(), QChar(), text));
    return readings;
}

bool holds(const NumberRange& range, const TypedNumber& number)
{
    if (number.decimals > range.decimals)
        return false;
    if (number.negative && range.min >= 0)
        return false;
    if (range.isMoney())
        return number.inMoneyRange;
    return number.value >= range.min && number.value <= range.max;
}

std::optional<TypedNumber> readTypedNumber(const QString& text, const NumberRange& range)
{
    const std::vector<TypedNumber> readings = typedReadings(text);
    if (readings.empty())
        return std::nullopt;
    if (readings.size() == 1)
        return readings.front();
    const TypedNumber& decimal = readings[0];
    const TypedNumber& thousands = readings[1];
    const bool decimalHeld = holds(range, decimal);
    const bool thousandsHeld = holds(range, thousands);
    if (decimalHeld && thousandsHeld)
        return std::nullopt;
    if (decimalHeld)
        return decimal;
    if (thousandsHeld)
        return thousands;
    return decimal.decimals <= range.decimals ? decimal : thousands;
}

QString plainNumber(const TypedNumber& number)
{
    if (number.inMoneyRange && number.decimals <= 4)
        return plainNumber(number.money);
    return plainNumber(number.value);
}
