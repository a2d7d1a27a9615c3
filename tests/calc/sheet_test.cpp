/*
 * Checks how a sheet stores field texts, reads them back as numbers, amounts and flags, and tells
 * hooks about changes. Fields are reached by enumerator or by name, and both routes lead to the
 * same stored value. Most tests register hooks with onChange, write, then compare fire counts with
 * the stored text, so a hook's place among the writes decides what is counted. The later tests run
 * two sheets side by side, one given text and the other the number itself, and expect no
 * difference between them.
 */
#include "calc/netsheet.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using enum NetField;

TEST(Sheet, FieldsReadLenientlyByIdAndByName)
{
    NetSheet sheet;
    EXPECT_EQ(sheet.text(txtNeto), "");
    EXPECT_EQ(sheet.number(txtNeto), 0);
    sheet.setText(txtNeto, "12,5");
    // The plain number reading stops at the comma, so "12,5" gives 12, while the money reading
    // below accepts commas between groups of digits.
    EXPECT_EQ(sheet.number(txtNeto), 12);
    // An amount as the program shows it, at the top of the money type.
    sheet.setText(txtNeto, "-922,337,203,685,477.58");
    // Money counts in ten-thousandths: 922,337,203,685,477.58 times 10,000 is
    // 9,223,372,036,854,775,800 units, just inside the 64-bit range.
    EXPECT_EQ(sheet.money(txtNeto), Money::fromUnits(-9223372036854775800));
    // A leading space and trailing words do not disturb the number, yet the text must come back
    // untouched.
    sheet.setText("txtNeto", " 1234.56 kom");
    EXPECT_EQ(sheet.text(txtNeto), " 1234.56 kom");
    EXPECT_DOUBLE_EQ(sheet.number("txtNeto"), 1234.56);
    sheet.setText(txtNeto, "abc");
    EXPECT_EQ(sheet.number(txtNeto), 0);

    EXPECT_FALSE(sheet.flag(fraSolidarni));
    sheet.setFlag("fraSolidarni", true);
    EXPECT_TRUE(sheet.flag(fraSolidarni));
    // Irregular spellings are the field names, exactly as the controls are named.
    EXPECT_EQ(NetSheet::nameOf(txtSAtiODsustvo), "txtSAtiODsustvo");
    EXPECT_EQ(sheet.fieldId("lblzMinuliK"), int(lblzMinuliK));
}

TEST(Sheet, AnUnknownNameIsAnErrorThatNamesIt)
{
    NetSheet sheet;
    // A misspelling, a wrong case and an empty name: the lookup is exact, so none of them may fall
    // back to a real field.
    for (const char* name : {"txtNetto", "TXTNETO", ""}) {
        try {
            sheet.setText(name, "1");
            ADD_FAILURE() << "no error for \"" << name << "\"";
        } catch (const UnknownField& e) {
            // The name must stand in double quotes in the message, so the empty name is looked for
            // as a bare pair of quotes.
            EXPECT_NE(std::string(e.what()).find('"' + std::string(name) + '"'), std::string::npos) << e.what();
        }
        EXPECT_THROW(sheet.text(name), UnknownField);
        EXPECT_THROW(sheet.number(name), UnknownField);
        EXPECT_THROW(sheet.flag(name), UnknownField);
    }
    // A field of another kind is unknown here.
    EXPECT_THROW(sheet.text("lblProsek"), UnknownField);
}

TEST(Sheet, HooksFireOnceOnARealChangeOnly)
{
    struct Case {
        const char* what;
        const char* before;  // nullptr: the field was never written
        const char* written;
        int fires;
    };
    const Case cases[] = {
        {"a change", "1", "2", 1},
        {"the same text again", "2", "2", 0},
        {"empty into a field never written", nullptr, "", 0},
        {"a first text", nullptr, "0", 1},
        {"emptied", "5", "", 1},
        {"same number, other text", "5", "5.0", 1},
    };
    for (const Case& c : cases) {
        NetSheet sheet;
        // Written before the hook is registered, so this first text is not counted. A null leaves
        // the field unwritten, which must compare equal to an empty text.
        if (c.before)
            sheet.setText(txtNeto, c.before);
        int fires = 0;
        sheet.onChange(txtNeto, [&](NetSheet& s) {
            EXPECT_EQ(&s, &sheet);
            // The hook runs after the new text is stored, so reading the field inside it gives the
            // new value.
            EXPECT_EQ(s.text(txtNeto), c.written);
            ++fires;
        });
        sheet.setText(txtNeto, c.written);
        EXPECT_EQ(fires, c.fires) << c.what;
    }
}

TEST(Sheet, ACopyCarriesNoHooksOfTheOriginal)
{
    NetSheet original;
    int fires = 0;
    original.onChange(txtRadni_Sati, [&](NetSheet& s) {
        ++fires;
        s.setPlain(txtSviSati, s.number(txtRadni_Sati) * 2);
    });
    original.setText(txtRadni_Sati, "8");
    ASSERT_EQ(fires, 1);

    NetSheet copy = original;
    EXPECT_EQ(copy.text(txtSviSati), "16");
    // With the hook copied along, this write would turn 16 into 20 and raise the count in the
    // original's test variable; the 16 is only the value copied earlier.
    copy.setText(txtRadni_Sati, "10");
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(copy.text(txtSviSati), "16");
    EXPECT_EQ(original.text(txtRadni_Sati), "8");

    // Assigned values do not fire the target's hooks either; later writes do, on the target.
    NetSheet target;
    int targetFires = 0;
    target.onChange(txtRadni_Sati, [&](NetSheet& s) {
        EXPECT_EQ(&s, &target);
        ++targetFires;
    });
    // The field goes from unwritten to "10" here, a real change, yet assignment stays silent and
    // leaves the target's own hook in place.
    target = copy;
    EXPECT_EQ(target.text(txtRadni_Sati), "10");
    EXPECT_EQ(targetFires, 0);
    target.setText(txtRadni_Sati, "11");
    EXPECT_EQ(targetFires, 1);
    EXPECT_EQ(fires, 1);
}

}  // namespace

namespace {

// The amount, or nothing beyond the money range.
std::optional<Money> amount(const std::function<Money()>& read)
{
    try {
        return read();
    } catch (const MoneyRangeError&) {
        return std::nullopt;
    }
}

// A number written as a number reads in every way as its text written as
// text (plain, or with two decimals): the same text, number, decimal and
// amount, and the same hooks.
TEST(Sheet, ANumberWrittenIsItsText)
{
    // In ten-thousandths, 125000 is 12.5, 1 is 0.0001 and -9999 is -0.9999. The last two entries
    // are the ends of the range, where a slip in sign or rounding would overflow.
    const Money amounts[] = {Money(), Money(12), Money::fromUnits(125000), Money::fromUnits(-30000),
                             Money::fromUnits(1), Money::fromUnits(-9999), Money::fromUnits(123456789012345),
                             Money::fromUnits(-999999999999999), Money::fromUnits(1000000000000000),
                             Money::fromUnits(1234567890123456789), Money::max(), Money::fromUnits(INT64_MIN)};
    // A third has no finite decimal text, so a sheet given the fraction must still read as its
    // shortened text reads, not as the fraction itself.
    const Exact values[] = {Exact(1) / 3, Exact(Money(22106)) / 2, Exact::decimal(776, 5), Exact(2) / 8};
    std::vector<std::pair<QString, std::function<void(NetSheet&)>>> writes;
    for (const Money m : amounts) {
        // Each entry pairs the expected text with the write that should produce it. The amount is
        // captured by value because the function runs after this loop has ended.
        writes.push_back({plainNumber(m), [m](NetSheet& s) { s.setPlain(txtNeto, m); }});
        writes.push_back({twoDecimals(m), [m](NetSheet& s) { s.setTwoDecimals(txtNeto, m); }});
    }
    for (const Exact& e : values)
        writes.push_back({e.plain(), [e](NetSheet& s) { s.setPlain(txtNeto, e); }});
    // "12.50" and "12.5" are the same number in different texts, so 12.5 written plainly over the
    // first is a change and over the second is none.
    const QString texts[] = {"", "0", "12.50", "12.5", " 12.5", "1e3", "abc"};
    for (const auto& [plain, write] : writes) {
        for (const QString& before : texts) {
            SCOPED_TRACE(plain.toStdString() + " over \"" + before.toStdString() + "\"");
            NetSheet asText, asNumber;
            int textFires = 0, numberFires = 0;
            asText.setText(txtNeto, before);
            asNumber.setText(txtNeto, before);
            // Registered after the starting text is written, so both counts begin at zero for the
            // write under test.
            asText.onChange(txtNeto, [&](NetSheet&) { ++textFires; });
            asNumber.onChange(txtNeto, [&](NetSheet&) { ++numberFires; });
            // The second round writes the same value over itself, which must not add to either
            // count.
            for (int twice = 0; twice < 2; ++twice) {
                asText.setText(txtNeto, plain);
                write(asNumber);
                EXPECT_EQ(numberFires, textFires);
                EXPECT_EQ(asNumber.number(txtNeto), asText.number(txtNeto));
                EXPECT_EQ(asNumber.exact(txtNeto), asText.exact(txtNeto));
                // Reading through amount() lets two out-of-range results compare equal as empty
                // values instead of ending the test with an exception.
                EXPECT_EQ(amount([&] { return asNumber.money(txtNeto); }),
                          amount([&] { return asText.money(txtNeto); }));
                // A copy made before the text is: it makes the same text.
                const NetSheet copy = asNumber;
                EXPECT_EQ(copy.text(txtNeto), plain);
                EXPECT_EQ(asNumber.text(txtNeto), plain);
            }
            // Text written over the number: a change unless it is the same text.
            for (const QString& after : {plain, plain + "0", QString("7")}) {
                NetSheet s = asNumber;
                int fires = 0;
                s.onChange(txtNeto, [&](NetSheet&) { ++fires; });
                // The copy already holds this value, so the write must not fire, and the count
                // below belongs to the text written next.
                write(s);
                s.setText(txtNeto, after);
                EXPECT_EQ(fires, after == plain ? 0 : 1) << after.toStdString();
                EXPECT_EQ(s.text(txtNeto), after);
                EXPECT_EQ(s.number(txtNeto), readNumber(after));
            }
        }
    }
}

// An amount written in one form and then the other: a change exactly where
// the texts differ.
TEST(Sheet, AnAmountRewrittenInTheOtherForm)
{
    // 122500 is 12.25, whose two forms are the same text, while 125000 gives "12.5" and "12.50". 7
    // is 0.0007, too small for two decimals, so there the number read back changes with the form
    // as well.
    for (const std::int64_t units : {0LL, 122500LL, 125000LL, -30000LL, 7LL}) {
        const Money m = Money::fromUnits(units);
        SCOPED_TRACE(plainNumber(m).toStdString());
        NetSheet asText, asNumber;
        int textFires = 0, numberFires = 0;
        asText.onChange(txtNeto, [&](NetSheet&) { ++textFires; });
        asNumber.onChange(txtNeto, [&](NetSheet&) { ++numberFires; });
        // Switches form in both directions and ends with a repeat. For 12.5 that makes four
        // changes, the first write and three switches; for 12.25 only the first write counts.
        for (int form : {0, 1, 0, 1, 1}) {
            asText.setText(txtNeto, form == 0 ? plainNumber(m) : twoDecimals(m));
            if (form == 0)
                asNumber.setPlain(txtNeto, m);
            else
                asNumber.setTwoDecimals(txtNeto, m);
            EXPECT_EQ(numberFires, textFires);
            EXPECT_EQ(asNumber.number(txtNeto), asText.number(txtNeto));
        }
        EXPECT_EQ(asNumber.text(txtNeto), asText.text(txtNeto));
    }
}

}  // namespace
