#pragma once
// Filling and checking a sheet's fields from a table of name/text pairs.
#include "calc/sheet.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

using Fields = std::initializer_list<std::pair<const char*, const char*>>;

inline void setFields(Sheet& sheet, Fields fields)
{
    for (const auto& [name, value] : fields)
        sheet.setText(name, value);
}

inline void expectFields(const Sheet& sheet, Fields fields)
{
    for (const auto& [name, value] : fields)
        EXPECT_EQ(sheet.text(name), value) << name;
}
