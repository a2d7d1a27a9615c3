/*
 * Fixes how numbers and amounts become text and how text becomes numbers again. The writers are
 * plainNumber, formatNumber and shownAmount. The readers differ in strictness: readNumber and
 * readMoney take what they can from the start of a text, the whole-text readers return nothing
 * unless all of it is a number, readPlainMoney takes only the canonical form, and readTypedNumber
 * weighs points and commas against the range of the box. Several tests feed a writer's output to a
 * reader, so a change in one side's form has to be matched in the other.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

TEST(PlainNumber, FifteenSignificantDigitsWithoutTrailingZeros)
{
    struct Case { double value; const char* text; };
    // The subtraction in the first case leaves binary noise that fifteen digits cut away. Longer
    // whole numbers are filled up with zeros, as in 123456789012346000, very large or small ones
    // take an exponent, and negative zero loses its sign.
    const Case cases[] = {
        {29140.49 - 12000.37, "17140.12"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {-0.0, "0"},
        {0.0, "0"},
        {100.0, "100"},
        {-12.5, "-12.5"},
        {0.0001, "0.0001"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {999999999999999.9, "1000000000000000"},
        {1e25, "1E+25"},
        {-1.5e-10, "-1.5E-10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainNumber(c.value), QString(c.text)) << c.text;
}

TEST(PlainNumber, ReadsBackAsTheSameValue)
{
    // These values need no more than fifteen significant digits, so the text loses nothing and
    // exact comparison is right.
    const double values[] = {17140.12, 0.01, -1234567.89, 1e-5, 12345678901.25, 1.5e30};
    for (double value : values)
        EXPECT_EQ(readNumber(plainNumber(value)), value) << value;
}

TEST(PlainNumber, MoneyIsWrittenFromItsUnits)
{
    // More digits than a double holds: only the integer form gives them all.
    EXPECT_EQ(plainNumber(Money::fromUnits(std::numeric_limits<std::int64_t>::max())),
              QString("922337203685477.5807"));
    EXPECT_EQ(plainNumber(Money::fromUnits(-125000)), QString("-12.5"));
}

TEST(FormatNumber, EveryPatternRoundsHalvesAwayFromZeroOnTheDecimalForm)
{
    struct Case { double value; const char* pattern; const char* text; };
    // Rounding starts from the decimal digits, not the binary value, so 2.675 gives 2.68. A 0 in
    // the pattern forces a digit and a # does not: 0.5 with #,###.00 is .50, and zero with #,###
    // is an empty text. Grouping follows rounding, so 999.5 becomes 1,000, and a pattern never
    // cuts whole digits, as 12345 with 0000 shows.
    const Case cases[] = {
        {0.125, "#0.00", "0.13"},
        {2.675, "#0.00", "2.68"},     // 2.67499999... in binary
        {1.005, "#0.00", "1.01"},
        {-0.125, "#0.00", "-0.13"},
        {0.0, "#0.00", "0.00"},
        {-0.001, "#0.00", "0.00"},    // rounds to zero: no sign
        {29140.49 - 12000.37, "#0.00", "17140.12"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234567.891, "#,##0.00", "-1,234,567.89"},
        {999999.995, "#,##0.00", "1,000,000.00"},
        {0.5, "#,##0.00", "0.50"},
        {123.0, "#,##0.00", "123.00"},
        {1234567.8915, "#,##0.000", "1,234,567.892"},
        {0.00005, "#,##0.0000", "0.0001"},
        {-12.34565, "#,##0.0000", "-12.3457"},
        {1234.5, "#,###.00", "1,234.50"},
        {0.5, "#,###.00", ".50"},
        {0.0, "#,###", ""},
        {0.4, "#,###", ""},
        {0.5, "#,###", "1"},
        {999.5, "#,###", "1,000"},
        {-1234567.0, "#,###", "-1,234,567"},
        {7.0, "0000", "0007"},
        {-7.0, "0000", "-0007"},
        {12345.0, "0000", "12345"},
        {0.0, "0000", "0000"},
        {1e20, "#,##0.00", "100,000,000,000,000,000,000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), QString(c.text))
            << c.value << " with " << c.pattern;
}

TEST(FormatNumber, MoneyIsExact)
{
    struct Case { std::int64_t units; const char* pattern; const char* text; };
    // The units go to text without passing through a double, which could not hold the nineteen
    // digits of the largest amount. -50 units is -0.005 and rounds away from zero to -0.01, while
    // -49 units rounds to zero and loses its sign.
    const Case cases[] = {
        {std::numeric_limits<std::int64_t>::max(), "#,##0.0000", "922,337,203,685,477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "#,##0.00", "-922,337,203,685,477.58"},
        {1250, "#0.00", "0.13"},
        {-50, "#,##0.00", "-0.01"},
        {-49, "#,##0.00", "0.00"},
        {12345678, "#,##0.000", "1,234.568"},
        {0, "#,###", ""},
        {70000, "0000", "0007"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(Money::fromUnits(c.units), c.pattern), QString(c.text))
            << c.units << " with " << c.pattern;
}

TEST(ReadNumber, LenientRule)
{
    struct Case { const char* text; double value; };
    // The reader takes the longest start that forms a number and gives 0 when there is none.
    // Spaces, tabs and line feeds are skipped even between digits, but a carriage return ends the
    // number. E and D both begin an exponent, and an incomplete one is dropped: 1e+ is 1. A comma
    // ends the number, so 1,234.50 is 1 here.
    const Case cases[] = {
        {"", 0},            {"abc", 0},         {"0", 0},            {"12,5", 12},
        {"1 234.5", 1234.5}, {"7 kom", 7},      {" -12.5", -12.5},   {"- 1 2", -12},
        {"+5", 5},          {"1.2.3", 1.2},     {".5", 0.5},         {"-.5", -0.5},
        {"1e3", 1000},      {"1E-2", 0.01},     {"2D2", 200},        {"2d+2", 200},
        {"1 e 2", 100},     {"1e", 1},          {"1e+", 1},          {"1ex", 1},
        {"1e5.5", 100000},  {"\t1\n5", 15},     {"12\r5", 12},       {"--5", 0},
        {"-", 0},           {".", 0},           {"e5", 0},           {"1,234.50", 1},
        {"0.1", 0.1},       {"29140.49", 29140.49}, {"000123.4500", 123.45},
        {"0.000001", 0.000001}, {"1e20", 1e20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, WholeNumberIsTheWholeTextOrNothing)
{
    struct Case { const char* text; std::optional<double> value; };
    // The same spellings are accepted as by the lenient reader, blanks and exponents included, but
    // anything left over refuses the text. An empty text gives nothing instead of 0, so a caller
    // can tell an unfilled value from a zero.
    const Case cases[] = {
        {"12", 12},        {" -1.5 ", -1.5},  {"1 234.5", 1234.5}, {"2E3", 2000},   {"1e-2", 0.01},
        {".5", 0.5},       {"+5", 5},         {"5 ", 5},           {"", {}},        {"  ", {}},
        {"1x00", {}},      {"12a", {}},       {"1.2.3", {}},       {"12,5", {}},    {"7 kom", {}},
        {"1e", {}},        {"1e+", {}},       {"1ex", {}},         {"-", {}},       {".", {}},
        {"5Š", {}},        {"1,234.50", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readWholeNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, StopsAtCharactersOutsideAscii)
{
    EXPECT_EQ(readNumber(QString::fromUtf8("Š5")), 0.0);
    EXPECT_EQ(readNumber(QString::fromUtf8("5Š7")), 5.0);
    // These count as digits in Unicode, yet only the ASCII ones are read, so the number ends
    // before it starts.
    EXPECT_EQ(readNumber(QString::fromUtf8("１２")), 0.0);  // full-width digits
    EXPECT_EQ(readNumber(QString::fromUtf8("3€")), 3.0);
    EXPECT_EQ(readNumber(QString::fromUtf8("4\u00a05")), 4.0);  // no-break space is no blank
}

TEST(ReadNumber, HugeValuesAreReadBackOrRefusedNeverInfinite)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case { QString text; double value; };
    // Fifteen digits round the largest double up to 1.79769313486232E+308, slightly above it, and
    // this form must still read as the largest double. Exponents too long for an integer type must
    // not wrap round. Zeros count by position only: the 1 after 300 zeros is 1e-301, and with e300
    // it gives 0.1.
    const Case cases[] = {
        {"1.79769313486232E+308", kMax},  // the text form of the largest double
        {"-1.79769313486232E+308", -kMax},
        {"1.797693134862315708E+308", kMax},
        {"1.7976931348623E+308", 1.7976931348623e308},
        {"1e-400", 0.0},
        {"1e-99999999999999999999999", 0.0},
        {"0." + QString(500, QLatin1Char('0')) + "1", 0.0},
        {"0." + QString(300, QLatin1Char('0')) + "1e300", 1e-1},
        {QString(400, QLatin1Char('0')) + "12", 12.0},
        {"1" + QString(300, QLatin1Char('0')), 1e300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber(c.text), c.value) << c.text.left(40).toStdString();
    // The largest and the smallest positive double both have to survive their own fifteen-digit
    // text.
    for (const double value : {kMax, -kMax, 1.7976931348623e308, 4.9e-324})
        EXPECT_EQ(readNumber(plainNumber(value)), value) << plainNumber(value).toStdString();

    // The first entry is one step in the last digit above the form accepted for the largest
    // double, which marks where tolerance ends.
    const QString refused[] = {"1.79769313486233E+308", "1e400", "-1e400", QString(500, QLatin1Char('9')),
                               "1e99999999999999999999999", "2E+308"};
    for (const QString& text : refused) {
        EXPECT_THROW(readNumber(text), std::overflow_error) << text.left(40).toStdString();
        EXPECT_THROW(readMoney(text), std::overflow_error) << text.left(40).toStdString();
    }

    // 1e20 is a fine double but too large for an amount, so it is refused only at the second step,
    // and the target keeps its value.
    Money m(3);
    EXPECT_FALSE(Money::tryFromDouble(readNumber("1e20"), &m));
    EXPECT_EQ(m, Money(3));
}

// Every way the reader takes gives the correctly rounded double of the
// decimal written, as the full conversion of the standard library does.
TEST(ReadNumber, EveryDecimalIsItsNearestDouble)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(61);
    for (int i = 0; i < 100000; ++i) {
        const int digits = 1 + int(random() % 19);
        // The modulus is 10^19, so there are at most nineteen digits, and it still fits an
        // unsigned 64-bit number. Cutting the text varies the length; a short random number simply
        // stays shorter.
        std::string text = std::to_string(random() % 10000000000000000000ULL).substr(0, std::size_t(digits));
        // The extra position lets the point fall before the first digit or after the last, so .5
        // and 5. both occur.
        const int point = int(random() % (text.size() + 1));
        text.insert(std::size_t(point), 1, '.');
        // About a third of the texts get an exponent, from -30 to 29.
        if (random() % 3 == 0)
            text += "e" + std::to_string(int(random() % 60) - 30);
        // The sign goes in last so that it stands before a leading point as well.
        if (random() % 2)
            text.insert(0, 1, '-');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(readNumber(QString::fromStdString(text)), expected) << text;
    }
}

TEST(ReadPlainMoney, OnlyThePlainFormOfAnAmount)
{
    struct Case { const char* text; std::optional<std::int64_t> units; };
    // Only the exact text that Money::toString writes is accepted: no leading or trailing zeros,
    // no plus, no blanks, no exponent, no negative zero. So 12.50 is refused although its value is
    // clear. 9223372036854775807 is refused too, because here it means whole amounts and would
    // need 10000 times as many units.
    const Case cases[] = {
        {"0", 0},          {"12.5", 125000},  {"-3", -30000},  {"0.0001", 1},  {"-0.0001", -1},
        {"922337203685477.5807", INT64_MAX},  {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5808", {}},         {"-922337203685477.5809", {}},   {"9223372036854775807", {}},
        {"", {}},          {"-", {}},         {"-0", {}},      {"00", {}},     {"012", {}},
        {"12.50", {}},     {"12.", {}},       {".5", {}},      {"+5", {}},     {" 5", {}},
        {"5 ", {}},        {"1.00001", {}},   {"1,5", {}},     {"1e3", {}},    {"0.0", {}},
    };
    for (const Case& c : cases) {
        // The 7 shows whether a refused text left the target alone.
        Money m(7);
        EXPECT_EQ(readPlainMoney(QString::fromLatin1(c.text), &m), c.units.has_value()) << c.text;
        EXPECT_EQ(m, c.units ? Money::fromUnits(*c.units) : Money(7)) << c.text;
    }
    std::mt19937_64 random(62);
    for (int i = 0; i < 10000; ++i) {
        // Shifting by 0 to 63 bits spreads the amounts over all magnitudes, small ones included,
        // where plain random numbers would nearly all be huge.
        const Money m = Money::fromUnits(std::int64_t(random()) >> (random() % 64));
        Money read;
        ASSERT_TRUE(readPlainMoney(m.toString(), &read)) << m.toString().toStdString();
        ASSERT_EQ(read, m);
    }
}

TEST(ShownAmount, TwoDecimalsWithThousandsSignsFourWhereTheAmountCarriesMore)
{
    struct Case { std::int64_t units; const char* shown; };
    // Two decimals are shown when the units divide by 100, otherwise all four: 12345670 units is
    // 1,234.5670 and not 1,234.567. The lowest amount is written as a subtraction because its
    // magnitude does not fit the literal's type.
    const Case cases[] = {
        {0, "0.00"},
        {127577000, "12,757.70"},
        {-5000, "-0.50"},
        {-1, "-0.0001"},
        {12345678, "1,234.5678"},
        {12345670, "1,234.5670"},
        {9990000, "999.00"},
        {10000000, "1,000.00"},
        {-1234567890000, "-123,456,789.00"},
        {999999999800, "99,999,999.98"},
        {9223372036854775807LL, "922,337,203,685,477.5807"},
        {-9223372036854775807LL - 1, "-922,337,203,685,477.5808"},
    };
    for (const Case& c : cases) {
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(shownAmount(m), QString::fromLatin1(c.shown)) << c.units;
        // The one reader reads it back whole, as the same amount.
        EXPECT_EQ(readWholeMoney(shownAmount(m)), m) << c.units;
        // Where two decimals are enough, the text must match the ordinary pattern, so both ways of
        // writing look alike.
        if (c.units % 100 == 0)
            EXPECT_EQ(shownAmount(m), formatNumber(m, "#,##0.00")) << c.units;
    }
}

TEST(ReadWholeMoney, OnlyAWholeTextThatIsOneAmount)
{
    struct Case { const char* text; std::optional<std::int64_t> units; };
    // Surrounding blanks, thousands commas and exponents are accepted. A misplaced comma, as in
    // 12,5, refuses the text where readMoney would read 12, and an amount out of range gives
    // nothing instead of an exception.
    const Case cases[] = {
        {"12757.7", 127577000}, {" 12,757.70 ", 127577000}, {"-3", -30000},     {"1e3", 10000000},
        {"", std::nullopt},     {"  ", std::nullopt},       {"12a", std::nullopt}, {"12,5", std::nullopt},
        {"1,2,3", std::nullopt}, {"1e30", std::nullopt},    {"922337203685477.5808", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Money> read = readWholeMoney(QString::fromLatin1(c.text));
        ASSERT_EQ(read.has_value(), c.units.has_value()) << c.text;
        if (read)
            EXPECT_EQ(read->units(), *c.units) << c.text;
    }
}

TEST(ReadMoney, ACommaIsAThousandsSignOnlyWhereAFormattedAmountHasOne)
{
    struct Case { const char* text; std::int64_t units; };
    // A comma counts when one to three digits stand before the first one and exactly three follow
    // each. Otherwise the number ends there: 1,23 is 1, 1234,567 is 1234, and 1,234,56 keeps its
    // good first group and gives 1234.
    const Case cases[] = {
        {"1,234.50", 12345000},
        {"1,234,567.891", 12345678910},
        {"-1,234.50", -12345000},
        {" 1,234.56", 12345600},
        {"1,234", 12340000},
        {"1,234.5,6", 12345000},   // a comma after the point ends the number
        {"12,5", 120000},          // a decimal comma ends it, as the lenient rule reads
        {"1,23", 10000},
        {"1,2345", 10000},
        {"1234,567", 12340000},    // a first group of more than three digits
        {"1,234,56", 12340000},
        {"12,757.70 din", 127577000},
        {"", 0},
        {"abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readMoney(QString::fromLatin1(c.text)).units(), c.units) << c.text;
    // What formatNumber and shownAmount write is read back.
    EXPECT_EQ(readMoney(formatNumber(-9876543.21, "#,##0.00")), Money::fromUnits(-98765432100));
    // The largest amount is shown with four decimals and commas, and must come back to the last
    // unit, which a detour through a double would lose.
    EXPECT_EQ(readMoney(shownAmount(Money::max())), Money::max());
}

TEST(ReadMoney, ExactFromTheDigitsWithOneOverflowRule)
{
    struct Case { const char* text; std::int64_t units; };
    // Halves go to even on the written digits: 0.00015 is 1.5 units and gives 2, and 0.00025 is
    // 2.5 units and also gives 2.
    const Case cases[] = {
        {"2500.075", 25000750},        {"1,234,567.89", 12345678900}, {"", 0},
        {"abc", 0},                    {"12,5", 120000},              {"-0.00005", 0},
        {"0.00015", 2},                {"0.00025", 2},                {"1e3", 10000000},
        {"922337203685477.5807", 9223372036854775807LL},            {"-922337203685477.5808", -9223372036854775807LL - 1},
        {"99,999,999.99", 999999999900}, {"  7 kom", 70000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readMoney(QString::fromLatin1(c.text)).units(), c.units) << c.text;
    // The first text is a single unit above the largest amount. Too large a text raises an error
    // and is neither clipped nor read as 0.
    for (const char* text : {"922337203685477.5808", "1e20", "99999999999999999999", "-1e300"})
        EXPECT_THROW(readMoney(QString::fromLatin1(text)), MoneyRangeError) << text;
}

TEST(ReadTypedNumber, AnAmountAsAnAccountantWritesIt)
{
    // In a box of para a single sign before three digits separates thousands.
    struct Case {
        const char* text;
        const char* plain;  // nullptr: no number
        // Counts the decimals as typed, trailing zeros included, so 60000,50 has 2 although its
        // plain form is 60000.5.
        int decimals = 0;
    };
    // When both signs occur, the last is the decimal sign and the other groups thousands. A sign
    // that repeats can only group, so each later group needs three digits: 1.2.3 is no number. A
    // first group that is too long or starts with zero cannot be a thousands group, so 2500,075
    // and 060.000 are read as decimals. Blanks are allowed at the ends only, and exponents and
    // digits outside ASCII are refused.
    const Case cases[] = {
        {"60000", "60000"},           {" 60000,5 ", "60000.5", 1},   {"60000,50", "60000.5", 2},
        {"60000.50", "60000.5", 2},   {"60.000,50", "60000.5", 2},   {"1.234.567,89", "1234567.89", 2},
        {"60,000.50", "60000.5", 2},  {"1,234,567.89", "1234567.89", 2}, {"\t60.000 ", "60000"},
        {"60,000", "60000"},          {"60.000.000", "60000000"},    {"12,757.70", "12757.7", 2},
        {"12.757,70", "12757.7", 2},  {"12.", "12"},                 {".5", "0.5", 1},
        {"-1.234,5", "-1234.5", 1},   {"2500,075", "2500.075", 3},   {"0,001", "0.001", 3},
        {"0.500", "0.5", 3},          {"1.2.3", nullptr},            {"12,5,0", nullptr},
        {"1e3", nullptr},             {"\u0661\u0662", nullptr},      {"12 500", nullptr},
        {"1,2.3", nullptr},           {"1.234,5.6", nullptr},        {"12.34,5", nullptr},
        {"1234,567.8", nullptr},      {"060.000", "60", 3},          {"60.00.000", nullptr},
        {"", nullptr},                {"-", nullptr},                {",", nullptr},
        {"12a", nullptr},             {"0x10", nullptr},             {"1.000.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedNumber> n = readTypedNumber(QString::fromUtf8(c.text), NumberRange::amount(true));
        ASSERT_EQ(n.has_value(), c.plain != nullptr);
        if (!n)
            continue;
        EXPECT_EQ(plainNumber(*n), QString::fromLatin1(c.plain));
        EXPECT_EQ(n->decimals, c.decimals);
    }
    EXPECT_EQ(readTypedNumber(QStringLiteral("60.000"), NumberRange::amount())->money, Money(60000));
    // The sign the user typed is kept with the number.
    EXPECT_EQ(readTypedNumber(QStringLiteral("1.5"), NumberRange::amount())->decimalSign, QLatin1Char('.'));
    EXPECT_EQ(readTypedNumber(QStringLiteral("1,5"), NumberRange::amount())->decimalSign, QLatin1Char(','));
    // A number too large for an amount is still read, and the flag reports it, so a caller has to
    // look at inMoneyRange before using money.
    const std::optional<TypedNumber> huge = readTypedNumber(QStringLiteral("99999999999999999999"), NumberRange::any());
    ASSERT_TRUE(huge);
    EXPECT_FALSE(huge->inMoneyRange);
    // Minus zero is zero and must not be treated as a negative entry.
    EXPECT_FALSE(readTypedNumber(QStringLiteral("-0"), NumberRange::amount())->negative);
}

TEST(ReadTypedNumber, WhereBothReadingsCanBeMeantTheRangeDecides)
{
    // The three values are the lower bound, the upper bound and the number of decimals the box
    // keeps.
    const NumberRange coefficient{0, 1000, 4};
    const NumberRange exchangeRate{0, 1000000, 4};
    // Boxes of dinars that keep more decimals than para: a price of work, an amount worked out.
    NumberRange price = NumberRange::amount();
    // The decimals decide whether the decimal reading of a single sign before three digits is
    // possible at all. An ordinary amount has too few for it, so raising the number here makes
    // such texts ambiguous.
    price.decimals = 4;
    NumberRange worked = NumberRange::amount(true);
    worked.decimals = 99;
    struct Case {
        const char* text;
        NumberRange range;
        std::optional<double> value;  // nothing: both readings held
    };
    // For the coefficient, 1.500 may be 1.5 or 1500, and the upper bound of 1000 leaves 1.5. With
    // 1.000 both 1 and 1000 fit, so nothing is returned. When neither fits, as with 1.500 in a
    // whole number up to 31, the thousands reading is returned and fails the range. A fourth digit
    // after the sign, a leading zero or a second sign settles the reading without the range.
    const Case cases[] = {
        {"1.500", coefficient, 1.5},         {"1,500", coefficient, 1.5},    {"1.000", coefficient, {}},
        {"2.500", coefficient, 2.5},         {"100.000", NumberRange::rate(), 100},
        {"117.250", exchangeRate, {}},       {"117.2500", exchangeRate, 117.25},
        {"1.500", NumberRange::whole(0, 31), 1500},  // out of range, refused as such
        {"1.500", NumberRange::hours(), 1500},       {"1,5", NumberRange::whole(0, 31), 1.5},
        {"60.000", NumberRange::money(), {}},        {"60.000", NumberRange::amount(), 60000},
        {"-1.500", NumberRange::amount(), -1500},    {"100.500", NumberRange::rate(), 100.5},
        // A box of dinars that keeps more decimals than para holds both
        // readings, and the user says which; one of para only the thousands.
        {"1.000", price, {}},                        {"75,600", worked, {}},
        {"-12.757", worked, {}},                     {"312.125", price, {}},
        {"75,600", NumberRange::amount(), 75600},    {"312.125", NumberRange::amount(), 312125},
        {"0,125", price, 0.125},                     {"1.5000", price, 1.5},
        {"312.1250", price, 312.125},                {"75,600.00", worked, 75600},
        {"75.600,00", worked, 75600},                {"1.234.567", price, 1234567},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedNumber> n = readTypedNumber(QString::fromLatin1(c.text), c.range);
        // An ambiguous text gives the same empty result as one that is no number; typedReadings
        // tells them apart by listing the readings.
        ASSERT_EQ(n.has_value(), c.value.has_value());
        if (n)
            EXPECT_DOUBLE_EQ(n->value, *c.value);
    }
    // No range is involved here: one sign before three digits has two readings, while a fourth
    // digit or a second kind of sign leaves one.
    EXPECT_EQ(typedReadings(QStringLiteral("1.500")).size(), 2u);
    EXPECT_EQ(typedReadings(QStringLiteral("1.5000")).size(), 1u);
    EXPECT_EQ(typedReadings(QStringLiteral("1.500,0")).size(), 1u);
}
