#include "common/codebox.h"
#include "testsupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// The texts a user may type where a number is asked, and what each is as a
// month code (1 to 12): taken as that month, or refused.
struct Typed {
    const char* text;
    std::optional<int> month;
};
const Typed kTyped[] = {
    {"7", 7},       {" 12 ", 12},        {"12.", 12},    {"1x00", {}},  {"12a", {}},
    {"7abc", {}},   {"1.2.3", {}},       {"-5", {}},     {"0,001", {}}, {"1e308", {}},
    {"1e20", {}},   {"99999999999999999999", {}},        {"1,000.50", {}}, {".5", {}},
    {"1e3", {}},    {"0x10", {}},        {"\u0661\u0662", {}},             {"12 500", {}},
    {"13", {}},     {"0", {}},           {"2,5", {}},
};

}  // namespace

class CodeBoxTest : public BaseFolderTest {};

TEST_F(CodeBoxTest, TypedCodeIsItsWholeTextOrNothing)
{
    for (const Typed& t : kTyped)
        EXPECT_EQ(typedWhole(QString::fromUtf8(t.text), 1, 12), t.month) << '"' << t.text << '"';
    // A record number: any whole number a record can carry, never a leading part.
    EXPECT_EQ(typedWhole(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(typedWhole(QStringLiteral("2147483648")), std::nullopt);
}

TEST_F(CodeBoxTest, ChooserTakesAnEntryOrItsCodeTypedWholeAndNamesItselfOtherwise)
{
    QWidget window;
    auto* mesec = new QComboBox(&window);
    mesec->setEditable(true);
    mesec->addItems({QStringLiteral("1 - Januar"), QStringLiteral("7 - Jul"), QStringLiteral("11- Novembar")});
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);

    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.text);
        ui.clear();
        other->setFocus();
        mesec->setEditText(QString::fromUtf8(t.text));
        EXPECT_EQ(codeInChooser(mesec, QStringLiteral("Izaberite mesec:"), 1, 12), t.month);
        EXPECT_EQ(chosenCode(mesec, 1, 12), t.month);
        EXPECT_EQ(mesec->currentText(), QString::fromUtf8(t.text));  // kept for the correction
        if (t.month) {
            EXPECT_TRUE(ui.shown().empty());
            continue;
        }
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("U polju \"Izaberite mesec\" ")))
            << ui.shown()[0].text.toStdString();
        EXPECT_TRUE(mesec->hasFocus());
    }

    // An entry is taken by its leading code, however it is written.
    ui.clear();
    mesec->setCurrentIndex(2);
    EXPECT_EQ(codeInChooser(mesec, QStringLiteral("Izaberite mesec:"), 1, 12), 11);
    // An empty chooser is refused, unless it stands for a code.
    mesec->setEditText(QString());
    EXPECT_EQ(codeInChooser(mesec, QStringLiteral("Izaberite isplatu:"), 0, 2, 0), 0);
    EXPECT_EQ(codeInChooser(mesec, QStringLiteral("Izaberite mesec:"), 1, 12), std::nullopt);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite broj u polje \"Izaberite mesec\"!")});
}
