#include "common/numberbox.h"
#include "testsupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

TEST(NumberBox, TypedNumberIsWhollyANumberWithTheCommaAsThePoint)
{
    struct Case { const char* typed; std::optional<double> value; };
    const Case cases[] = {
        {"5,15", 5.15}, {" 12 ", 12}, {"1.5", 1.5}, {"-0,5", -0.5}, {"1e400", {}},
        {"1x00", {}},   {"12a", {}},  {"1.2.3", {}}, {"1,2,3", {}}, {"1,234.50", {}}, {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedNumber(QString::fromLatin1(c.typed)), c.value) << '"' << c.typed << '"';
}

class NumberInBoxTest : public BaseFolderTest {};

TEST_F(NumberInBoxTest, RefusalNamesTheBoxAndGivesItTheFocus)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();

    box->setText(QStringLiteral("1x00"));
    EXPECT_FALSE(numberInBox(box, QStringLiteral("Porez na zarade:")));
    box->setText(QString());
    EXPECT_FALSE(numberInBox(box, QStringLiteral("Pla}eno odsustvo")));
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("U polju \"Porez na zarade\" nije ispravan broj: 1x00"),
                                       QStringLiteral("Unesite broj u polje \"Pla}eno odsustvo\"!")}));
    EXPECT_TRUE(box->hasFocus());

    // An empty box may stand for a number; a filled one is read as typed.
    ui.clear();
    EXPECT_EQ(numberInBox(box, QStringLiteral("x"), 0.0), 0.0);
    box->setText(QStringLiteral("5,15"));
    EXPECT_EQ(numberInBox(box, QStringLiteral("x"), 0.0), 5.15);
    EXPECT_TRUE(ui.shown().empty());
}
