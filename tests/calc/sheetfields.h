#pragma once
// Filling and checking a sheet's fields from a table of name/text pairs.
#include "calc/sheet.h"
#include "common/numberbox.h"
#include "platform/yuascii.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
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

// Every box, named label and tick of `window` (but those in `own`) is bound
// and shows its sheet field; gives how many boxes and labels were checked.
inline int expectShownFieldsBound(const QWidget& window, const Sheet& sheet, const QStringList& bound,
                                  const QStringList& own = {})
{
    int shown = 0;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (own.contains(name))
            continue;
        QString text;
        if (auto* box = qobject_cast<QLineEdit*>(c))
            text = box->text();
        else if (auto* label = qobject_cast<QLabel*>(c); label && !name.isEmpty())
            text = label->text();
        else if (auto* tick = qobject_cast<QCheckBox*>(c)) {
            EXPECT_EQ(tick->isChecked(), sheet.flag(name)) << name.toStdString();
            EXPECT_TRUE(bound.contains(name)) << name.toStdString();
            continue;
        } else
            continue;
        ++shown;
        EXPECT_TRUE(bound.contains(name)) << name.toStdString();
        // A number shows in its box's form, which reads back as the stored number.
        const QString stored = sheet.text(name);
        const bool same = text == yuToUnicode(stored) || text == shownAmount(stored)
                          || text == shownNumber(stored, NumberRange::any());
        EXPECT_TRUE(same) << name.toStdString() << ": " << text.toStdString() << " for " << stored.toStdString();
    }
    return shown;
}
