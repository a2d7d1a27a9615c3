/*
 * Checks two ways of getting a number from text. typedYear and typedEmployeeNumber accept the
 * whole entry or return an empty optional; leadingCode takes the number at the front of a label
 * and returns 0 when it finds none that fits.
 */
#include "common/typedcodes.h"
#include <gtest/gtest.h>

namespace {

TEST(TypedCodes, AYearOrAnEmployeeIsItsWholeTextOrNobody)
{
    struct Case {
        const char* text;
        std::optional<int> year;
        std::optional<qint32> employee;
    };
    // Outer blanks are ignored, inner ones are not. Years run from 1900 to 9999, employee numbers
    // from 1 to the largest 32-bit value, so 1899 is an employee but no year, and 2147483648 is
    // neither.
    const Case cases[] = {
        {"2015", 2015, 2015},
        {" 2016 ", 2016, 2016},
        {"1900", 1900, 1900},
        {"9999", 9999, 9999},
        {"1", {}, 1},
        {"1899", {}, 1899},
        {"10000", {}, 10000},
        {"2147483647", {}, 2147483647},
        {"2147483648", {}, {}},
        {"0", {}, {}},
        {"-5", {}, {}},
        {"abc", {}, {}},
        {"", {}, {}},
        {"  ", {}, {}},
        {"2016abc", {}, {}},
        {"12a", {}, {}},
        {"12,5", {}, {}},
        {"2015.5", {}, {}},
        {"1e3", {}, {}},
        {"1x00", {}, {}},
        {"12 500", {}, {}},
        {"\u0661\u0662", {}, {}},
        {"99999999999999999999", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typedYear(QString::fromUtf8(c.text)), c.year);
        EXPECT_EQ(typedEmployeeNumber(QString::fromUtf8(c.text)), c.employee);
    }
}

TEST(TypedCodes, TheCodeAnEntryOrALabelBeginsWith)
{
    struct Case {
        const char* text;
        int code;
    };
    // A result of 0 is ambiguous: "0 - Sve" has that code, while "Svi tipovi" has none. Numbers
    // too large also give 0 instead of being clamped, and 12.7 is cut to 12.
    const Case cases[] = {
        {"3 - Mart", 3},       {"11- Novembar", 11}, {" 2024", 2024},   {"2024", 2024}, {"12.7 - x", 12},
        {"-1", -1},            {"0 - Sve", 0},       {"Svi tipovi", 0}, {"", 0},        {"2147483647", 2147483647},
        {"2147483648 - x", 0}, {"1e400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingCode(QString::fromUtf8(c.text)), c.code) << '"' << c.text << '"';
}

}  // namespace
