#include "calc/sheet.h"
#include <gtest/gtest.h>

TEST(Sheet, FieldsReadLenientlyAndHooksFireOnlyOnChange)
{
    Sheet sheet;
    EXPECT_EQ(sheet.text("txtNeto"), "");
    EXPECT_EQ(sheet.number("txtNeto"), 0);
    int fired = 0;
    sheet.onChange("txtNeto", [&](const QString& name) {
        EXPECT_EQ(name, "txtNeto");
        ++fired;
    });
    sheet.setText("txtNeto", "12,5");
    EXPECT_EQ(sheet.number("txtNeto"), 12);
    sheet.setText("txtNeto", "12,5");
    EXPECT_EQ(fired, 1);
    sheet.setText("txtNeto", "1234.56");
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(sheet.number("txtNeto"), 1234.56);
    EXPECT_FALSE(sheet.flag("fraKonacni1"));
    sheet.setFlag("fraKonacni1", true);
    EXPECT_TRUE(sheet.flag("fraKonacni1"));
}
