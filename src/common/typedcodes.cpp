/*
 * Turns text into whole numbers in two ways. The typed readers demand that the entire text be one
 * number within a range, while leadingCode takes the number a text starts with and answers 0 when
 * it has no usable one.
 */
#include "common/typedcodes.h"
#include "platform/numbers.h"
#include <cmath>
#include <stdexcept>

std::optional<long long> typedWhole(const QString& typed, long long min, long long max)
{
    const NumberRange range = NumberRange::whole(double(min), double(max));
    const std::optional<TypedNumber> number = readTypedNumber(typed, range);
    if (!number || !holds(range, *number))
        return std::nullopt;
    return static_cast<long long>(number->value);
}

std::optional<qint32> typedEmployeeNumber(const QString& typed)
{
    // The upper limit is the largest qint32, so the cast below cannot overflow.
    const std::optional<long long> id = typedWhole(typed, 1, 2147483647);
    if (!id)
        return std::nullopt;
    return qint32(*id);
}

std::optional<int> typedYear(const QString& typed)
{
    const std::optional<long long> year = typedWhole(typed, kTypedYearMin, kTypedYearMax);
    if (!year)
        return std::nullopt;
    return int(*year);
}

int leadingCode(const QString& text)
{
    double value = 0;
    try {
        value = std::trunc(readNumber(text));
    } catch (const std::overflow_error&) {
        return 0;
    }
    // Converting a double outside int's range is undefined, so the size is tested first:
    // 2147483647 is kept, 2147483648 gives 0.
    return std::fabs(value) <= 2147483647.0 ? int(value) : 0;
}
