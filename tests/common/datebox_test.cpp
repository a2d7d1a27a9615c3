/*
 * Drives a date box with simulated keys, clicks and focus changes, and checks which date it then
 * holds. The fixture puts the box and a plain line edit in one shown window, so moving focus to
 * the line edit is how a test leaves the box. A typed text is either taken as a date or kept as
 * typed and marked as no date, with the earlier date still standing. datesTaken then asks the
 * whole window, reporting a refused text and returning the focus to its box.
 */
#include "common/datebox.h"
#include "testsupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <vector>

namespace {

class DateBoxTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        // The window owns both controls as their parent, so the raw pointers need no delete and
        // stay valid as long as the fixture.
        box = new DateBox(&window);
        box->setMinimumDate(QDate(1753, 1, 1));
        next = new QLineEdit(&window);
        window.show();
        // Focus changes take effect only in an active window, and these tests depend on the box
        // gaining and losing focus.
        QApplication::setActiveWindow(&window);
    }

    // The text typed over the whole box, then the box left as Tab leaves it.
    QDate typed(const QString& text)
    {
        // A known starting date: when the typed text is refused, this is the date that comes back,
        // so 1 January 2020 means "not taken" in the cases.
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
    // The refused ones fail for different reasons: a day February lacks, no separators, a
    // two-digit year, and a year before the minimum of 1753.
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
        // A date shows as dates show; a text that is no date stays as typed.
        const QString shown = c.date == QDate(2020, 1, 1) ? QString::fromLatin1(c.text).replace(',', '.')
                                                         : c.date.toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(box->text(), shown) << c.text;
        EXPECT_EQ(box->holdsNoDate(), c.date == QDate(2020, 1, 1)) << c.text;
    }
}

TEST_F(DateBoxTest, ATypedDateIsKeptWhicheverWayTheBoxIsLeft)
{
    // A button that takes no focus reads the box while the text is typed.
    QPushButton noFocus(&window);
    // Clicking it leaves the focus in the box, so no focus change prompts the box to take the
    // text; date() itself has to account for what is typed so far.
    noFocus.setFocusPolicy(Qt::NoFocus);
    QDate read;
    QObject::connect(&noFocus, &QPushButton::clicked, [&] { read = box->date(); });
    noFocus.show();
    next->show();
    box->setCaption("Datum zasnivanja radnog odnosa");

    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); }},
        {"Enter", [&] { QTest::keyClick(box, Qt::Key_Return); }},
        {"a click into another box", [&] { QTest::mouseClick(next, Qt::LeftButton); }},
        {"a button", [&] { QTest::mouseClick(&noFocus, Qt::LeftButton); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        box->setDate(QDate(2024, 6, 5));  // today, as a new employee's box starts
        box->setFocus();
        // Nothing is selected first: keys typed after the box gains focus must replace the shown
        // date, not add to it.
        QTest::keyClicks(box, "01.01.2015");
        // Cleared on each pass, so a date read in an earlier pass cannot satisfy the check.
        read = {};
        leave();
        EXPECT_EQ(box->date(), QDate(2015, 1, 1));
        EXPECT_EQ(box->takenDate(), QDate(2015, 1, 1));
        if (QLatin1String(way) == QLatin1String("a button"))
            EXPECT_EQ(read, QDate(2015, 1, 1));
        else
            EXPECT_EQ(box->text(), "01.01.2015");
        if (QLatin1String(way) == QLatin1String("Tab"))
            EXPECT_TRUE(next->hasFocus());
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DateBoxTest, ATextThatIsNoDateIsRefusedByTheBoxCaptionNeverReplaced)
{
    box->setCaption("Datum zasnivanja radnog odnosa");
    box->setDate(QDate(2024, 6, 5));
    box->setFocus();
    QTest::keyClicks(box, "32.13.2020");
    QTest::keyClick(box, Qt::Key_Tab);
    // Left as typed; nothing read from it is taken.
    EXPECT_EQ(box->text(), "32.13.2020");
    EXPECT_TRUE(box->holdsNoDate());
    EXPECT_FALSE(datesTaken(&window));
    // Builds the list anew on each call and keeps only entries of kind Message, so later counts
    // include whatever was shown since.
    auto said = [this] {
        std::vector<ScriptedMessageService::Shown> messages;
        for (const auto& shown : ui.shown())
            if (shown.kind == ScriptedMessageService::Shown::Message)
                messages.push_back(shown);
        return messages;
    };
    ASSERT_EQ(said().size(), 1u);
    EXPECT_EQ(said()[0].text, "Datum zasnivanja radnog odnosa: \"32.13.2020\" nije datum. "
                                  "Unesite datum kao dd.mm.gggg, od 01.01.1753 do 31.12.9999.");
    EXPECT_EQ(said()[0].icon, MessageIcon::Warning);
    // Back in the box, the text ready to be typed over.
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), "32.13.2020");
    // Typed without selecting anything, so this also proves that the refused text is replaced as a
    // whole once the focus is back.
    QTest::keyClicks(box, "1.1.2015");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->holdsNoDate());
    EXPECT_TRUE(datesTaken(&window));
    EXPECT_EQ(box->date(), QDate(2015, 1, 1));

    // A date the window sets afterwards replaces a refused text; a hidden box is not asked.
    QTest::keyClicks(box, "99");
    next->setFocus();
    ASSERT_TRUE(box->holdsNoDate());
    box->setDate(QDate(2001, 2, 3));
    EXPECT_FALSE(box->holdsNoDate());
    box->setFocus();
    // An unfinished date, refused like any other text, but the box is hidden before the window is
    // asked, so the message count stays at one.
    QTest::keyClicks(box, "1.1.");
    next->setFocus();
    box->hide();
    EXPECT_TRUE(datesTaken(&window));
    EXPECT_EQ(said().size(), 1u);
}

TEST_F(DateBoxTest, EnterTakesTheTypedDateAndEscKeepsTheOldOne)
{
    box->setDate(QDate(2020, 1, 1));
    box->setFocus();
    QTest::keyClicks(box, "9.9.2019");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2019, 9, 9));

    // Enter leaves the focus in the box, and the next keys start a new date. Two Backspaces cut
    // "1.2.2003" to "1.2.20", and "11" makes it "1.2.2011", which is 1 February.
    QTest::keyClicks(box, "1.2.2003");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "11");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2011, 2, 1));

    QTest::keyClicks(box, "3.3.2033");
    QTest::keyClick(box, Qt::Key_Escape);
    // Leaving the box normally takes the typed text, so this shows that Esc has really dropped
    // "3.3.2033" and not just delayed it.
    next->setFocus();
    EXPECT_EQ(box->date(), QDate(2011, 2, 1));
}

TEST_F(DateBoxTest, CalendarNamesMonthsAndDaysInSerbianLatin)
{
    const QLocale locale = box->calendarWidget()->locale();
    EXPECT_EQ(locale.monthName(3), QStringLiteral("mart"));
    // Qt numbers weekdays from Monday as 1.
    EXPECT_EQ(locale.dayName(1), QStringLiteral("ponedeljak"));
    EXPECT_EQ(box->calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

}  // namespace
