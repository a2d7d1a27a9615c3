/*
 * Checks how typed numbers are read, shown and refused: first the text rules of takenText and
 * shownNumber on their own, then numberInBox, amountInBox and wholeInBox on real line edits. A
 * NumberRange carries the limits and the decimals allowed, and these settle whether a separator
 * before three digits marks decimals or thousands. A refused entry gives no value and leaves one
 * message in the fixture's `ui`, while the box keeps its text.
 */
#include "common/numberbox.h"
#include "testsupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

TEST(NumberBox, WhatABoxTakesIsKeptInItsPlainForm)
{
    struct Case { const char* typed; NumberRange range; std::optional<QString> plain; };
    // Smallest value, largest value and decimals. The upper limit settles 1.500, since 1500 would
    // be too large and 1.5 remains, but not 1.000, since both 1 and 1000 fit.
    const NumberRange coefficient{0, 1000, 4};
    NumberRange worked = NumberRange::amount();
    worked.decimals = 99;
    // A missing result means refused. With amount(), which allows two decimals, 60.000 can only
    // mean 60000; money() allows four, so it may also be 60 and is refused. Of two different
    // separators the last is the decimal mark, and a repeated one, as in 1.234.567, can only
    // group. Blanks around a number are dropped, but one inside it is not accepted.
    const Case cases[] = {
        {"5,15", NumberRange::amount(), "5.15"},           {" 12 ", NumberRange::amount(), "12"},
        // An amount of more decimals than para takes every form that can
        // only be one amount; one separator before three digits can be two.
        {"75,600.00", worked, "75600"},                    {"75.600,00", worked, "75600"},
        {"75600,00", worked, "75600"},                     {"1.234.567", worked, "1234567"},
        {"12.757,70", worked, "12757.7"},                  {"1.1250", worked, "1.125"},
        {"1.000", worked, std::nullopt},                   {"75,600", worked, std::nullopt},
        {"60.000", NumberRange::money(), std::nullopt},
        {"60.000", NumberRange::amount(), "60000"},        {"60,000", NumberRange::amount(), "60000"},
        {"12,757.70", NumberRange::amount(), "12757.7"},   {"12.757,70", NumberRange::amount(), "12757.7"},
        {"1.500", coefficient, "1.5"},                     {"1.000", coefficient, std::nullopt},
        {"0,001", NumberRange::amount(), std::nullopt},    {"-5", NumberRange::amount(), std::nullopt},
        {"1x00", NumberRange::any(), std::nullopt},        {"1e3", NumberRange::any(), std::nullopt},
        {"", NumberRange::any(), std::nullopt},            {"1e400", NumberRange::any(), std::nullopt},
        {"\u0661\u0662", NumberRange::any(), std::nullopt}, {"12 500", NumberRange::amount(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takenText(QString::fromUtf8(c.typed), c.range), c.plain) << '"' << c.typed << '"';
}

TEST(NumberBox, AStoredNumberShowsInAFormItsBoxReadsBackAsIt)
{
    struct Case { const char* stored; NumberRange range; const char* shown; };
    const NumberRange coefficient{0, 1000, 4};
    // Amounts show grouping and two decimals. A number with three decimals gets a fourth, 60.125
    // as 60.1250, because 60.125 could be read back as 60125. Text that is no number stays as
    // stored.
    const Case cases[] = {
        {"12757.7", NumberRange::amount(), "12,757.70"},  {"21840", NumberRange::amount(), "21,840.00"},
        {"-1234.5", NumberRange::amount(true), "-1,234.50"}, {"123.4567", NumberRange::money(), "123.4567"},
        {"60.125", NumberRange::money(), "60.1250"},     {"1.125", coefficient, "1.1250"},
        {"1.5", coefficient, "1.5"},                     {"21840", NumberRange::whole(0, 99999), "21840"},
        {"", NumberRange::amount(), ""},                 {"abc", NumberRange::amount(), "abc"},
        {"0", NumberRange::amount(), "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString shown = shownNumber(QString::fromLatin1(c.stored), c.range);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // The empty text and abc are skipped because they are no numbers and the next line
        // dereferences the result of takenText. The rest are compared as read, since the texts may
        // differ: 21840 shows as 21,840.00.
        if (!QString::fromLatin1(c.stored).isEmpty() && c.stored != QLatin1String("abc"))
            EXPECT_EQ(readWholeNumber(*takenText(shown, c.range)), readWholeNumber(QString::fromLatin1(c.stored)));
    }
}

class NumberInBoxTest : public BaseFolderTest {};

TEST_F(NumberInBoxTest, RefusalNamesTheBoxAndGivesItTheFocus)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    // A widget has the focus only within the active window, so the focus check further down needs
    // this.
    QApplication::setActiveWindow(&window);
    // The focus starts elsewhere, so that finding it on `box` shows the refusal moved it.
    other->setFocus();

    box->setText(QStringLiteral("1x00"));
    EXPECT_FALSE(numberInBox(box, QStringLiteral("Porez na zarade:"), NumberRange::any()));
    box->setText(QString());
    EXPECT_FALSE(numberInBox(box, QStringLiteral("Pla}eno odsustvo"), NumberRange::any()));
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("U polju \"Porez na zarade\" nije ispravan broj: 1x00"),
                                       QStringLiteral("Unesite broj u polje \"Pla}eno odsustvo\"!")}));
    EXPECT_TRUE(box->hasFocus());

    // An empty box may stand for a number; a filled one is read as typed.
    ui.clear();
    // The last argument is what an empty box stands for; without it, as above, an empty box is
    // refused.
    EXPECT_EQ(numberInBox(box, QStringLiteral("x"), NumberRange::any(), 0.0), 0.0);
    box->setText(QStringLiteral("5,15"));
    EXPECT_EQ(numberInBox(box, QStringLiteral("x"), NumberRange::any(), 0.0), 5.15);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(NumberInBoxTest, EachBoxHasTheRangeOfWhatItMeans)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    struct Case {
        const char* typed;
        NumberRange range;
        const char* refusal;  // empty: taken
    };
    // An ambiguous entry is refused with both readings, written with the separator that was typed.
    // Where three decimals would remain, a fourth makes the proposal itself clear: 1,125 gives
    // 1,1250 or 1125, while 117.250 gives 117.25 or 117250. The two amounts near
    // 922337203685477.58 fall on either side of the largest signed 64-bit count of
    // ten-thousandths, 9223372036854775807: the one ending in 57 still fits, the one in 59 does
    // not.
    const Case cases[] = {
        {"40000,75", NumberRange::amount(), ""},
        {"-5", NumberRange::amount(), "U polju \"Neto\" broj ne sme biti negativan!"},
        {"-5", NumberRange::amount(true), ""},
        {"0,001", NumberRange::amount(), "U polju \"Neto\" mo`e biti najvi{e 2 decimale posle zareza!"},
        {"0.001", NumberRange::amount(), "U polju \"Neto\" mo`e biti najvi{e 2 decimale posle ta~ke!"},
        {"60.000", NumberRange::amount(), ""},
        {"45.000", NumberRange::amount(), ""},
        {"1.2.3", NumberRange::amount(), "U polju \"Neto\" nije ispravan broj: 1.2.3"},
        {"-1.500", NumberRange::amount(), "U polju \"Neto\" broj ne sme biti negativan!"},
        {"1.000", NumberRange{0, 1000, 4}, "U polju \"Neto\" 1.000 mo`e biti 1 ili 1000: upi{ite jedan od ta dva broja!"},
        {"1,125", NumberRange{0, 2000, 4}, "U polju \"Neto\" 1,125 mo`e biti 1,1250 ili 1125: upi{ite jedan od ta dva broja!"},
        {"117.250", NumberRange{0, 1000000, 4}, "U polju \"Neto\" 117.250 mo`e biti 117.25 ili 117250: upi{ite jedan od ta dva broja!"},
        {"312.125", NumberRange::money(), "U polju \"Neto\" 312.125 mo`e biti 312.1250 ili 312125: upi{ite jedan od ta dva broja!"},
        {"75,600", NumberRange::amount(), ""},
        {"1.500", NumberRange{0, 1000, 4}, ""},
        {"1.500", NumberRange::whole(0, 31), "U polju \"Neto\" mora biti broj od 0 do 31!"},
        {"99999999999999999999", NumberRange::amount(), "U polju \"Neto\" je iznos van opsega koji program mo`e da ra~una!"},
        {"922337203685477,59", NumberRange::amount(), "U polju \"Neto\" je iznos van opsega koji program mo`e da ra~una!"},
        {"922337203685477,57", NumberRange::amount(), ""},
        {"100", NumberRange::rate(), ""},
        {"100,01", NumberRange::rate(), "U polju \"Neto\" mora biti broj od 0 do 100!"},
        {"5000", NumberRange::rate(), "U polju \"Neto\" mora biti broj od 0 do 100!"},
        {"31", NumberRange::whole(0, 31), ""},
        {"32", NumberRange::whole(0, 31), "U polju \"Neto\" mora biti broj od 0 do 31!"},
        {"1,5", NumberRange::whole(0, 31), "U polju \"Neto\" mora biti ceo broj!"},
        {"744", NumberRange::hours(), ""},
        {"745", NumberRange::hours(), "U polju \"Neto\" mora biti broj od 0 do 744!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        box->setText(QString::fromLatin1(c.typed));
        const std::optional<double> value = numberInBox(box, QStringLiteral("Neto:"), c.range);
        // An empty refusal text has the zero terminator as its first character, which marks an
        // entry that is taken.
        EXPECT_EQ(value.has_value(), *c.refusal == 0);
        EXPECT_EQ(ui.texts(), *c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));  // kept for the correction
    }
}

TEST_F(NumberInBoxTest, AmountsAreExactToTheParaAndWholeNumbersWhole)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    // Three decimals are too many for an amount, and the comma cannot group thousands either,
    // since four digits stand before it.
    box->setText(QStringLiteral("2500,075"));
    EXPECT_FALSE(amountInBox(box, QStringLiteral("Iznos")));
    box->setText(QStringLiteral("99999999,99"));
    // 99999999.99 * 10000 units, compared without a tolerance.
    EXPECT_EQ(amountInBox(box, QStringLiteral("Iznos")), Money::fromUnits(999999999900));
    box->setText(QStringLiteral("0.1"));
    EXPECT_EQ(amountInBox(box, QStringLiteral("Iznos")), Money::fromUnits(1000));
    box->clear();
    EXPECT_EQ(amountInBox(box, QStringLiteral("Iznos"), NumberRange::amount(), Money()), Money());
    box->setText(QStringLiteral("3"));
    EXPECT_EQ(wholeInBox(box, QStringLiteral("Broj kopija"), 1, 3), 3);
    box->setText(QStringLiteral("0"));
    EXPECT_FALSE(wholeInBox(box, QStringLiteral("Broj kopija"), 1, 3));
    // The two refusals are 2500,075 and 0; the empty box had a default and added no message.
    EXPECT_EQ(ui.texts().size(), 2);
}
