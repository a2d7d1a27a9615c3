#include "calc/netsheet.h"
#include <gtest/gtest.h>

namespace {

using enum NetField;

TEST(Sheet, FieldsReadLenientlyByIdAndByName)
{
    NetSheet sheet;
    EXPECT_EQ(sheet.text(txtNeto), "");
    EXPECT_EQ(sheet.number(txtNeto), 0);
    sheet.setText(txtNeto, "12,5");
    EXPECT_EQ(sheet.number(txtNeto), 12);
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
    for (const char* name : {"txtNetto", "TXTNETO", ""}) {
        try {
            sheet.setText(name, "1");
            ADD_FAILURE() << "no error for \"" << name << "\"";
        } catch (const UnknownField& e) {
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
        if (c.before)
            sheet.setText(txtNeto, c.before);
        int fires = 0;
        sheet.onChange(txtNeto, [&](NetSheet& s) {
            EXPECT_EQ(&s, &sheet);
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
    target = copy;
    EXPECT_EQ(target.text(txtRadni_Sati), "10");
    EXPECT_EQ(targetFires, 0);
    target.setText(txtRadni_Sati, "11");
    EXPECT_EQ(targetFires, 1);
    EXPECT_EQ(fires, 1);
}

}  // namespace
