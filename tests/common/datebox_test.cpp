#include "common/datebox.h"
#include "testsupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>

namespace {

class DateBoxTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        box = new DateBox(&window);
        box->setMinimumDate(QDate(1753, 1, 1));
        next = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // The text typed over the whole box, then the box left as Tab leaves it.
    QDate typed(const QString& text)
    {
        box->setDate(QDate(2020, 1, 1));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        next->setFocus();
        return box->date();
    }

    QWidget window;
    DateBox* box = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(DateBoxTest, TakesADateTypedWithOrWithoutLeadingZeros)
{
    struct Case { const char* text; QDate date; };
    const Case cases[] = {
        {"15.03.2024", QDate(2024, 3, 15)}, {"5.3.2024", QDate(2024, 3, 5)},
        {"1.12.2023", QDate(2023, 12, 1)},  {"7.8.2021.", QDate(2021, 8, 7)},
        {"29,2,2024", QDate(2024, 2, 29)},  // the keypad's decimal key
        // Not a date: the date shown before stays.
        {"31.02.2024", QDate(2020, 1, 1)},  {"05032024", QDate(2020, 1, 1)},
        {"5.3.24", QDate(2020, 1, 1)},      {"1.1.1700", QDate(2020, 1, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typed(QString::fromLatin1(c.text)), c.date) << c.text;
        EXPECT_EQ(box->text(), box->date().toString(QStringLiteral("dd.MM.yyyy"))) << c.text;
    }
}

TEST_F(DateBoxTest, EnterTakesTheTypedDateAndEscKeepsTheOldOne)
{
    box->setDate(QDate(2020, 1, 1));
    box->setFocus();
    QTest::keyClicks(box, "9.9.2019");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2019, 9, 9));

    QTest::keyClicks(box, "1.2.2003");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "11");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2011, 2, 1));

    QTest::keyClicks(box, "3.3.2033");
    QTest::keyClick(box, Qt::Key_Escape);
    next->setFocus();
    EXPECT_EQ(box->date(), QDate(2011, 2, 1));
}

TEST_F(DateBoxTest, CalendarNamesMonthsAndDaysInSerbianLatin)
{
    const QLocale locale = box->calendarWidget()->locale();
    EXPECT_EQ(locale.monthName(3), QStringLiteral("mart"));
    EXPECT_EQ(locale.dayName(1), QStringLiteral("ponedeljak"));
    EXPECT_EQ(box->calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

}  // namespace
