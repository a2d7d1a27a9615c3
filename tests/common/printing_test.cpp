/*
 * Checks the print helpers by letting them draw into a recorder and comparing the recorded texts,
 * lines and pictures with their expected places and fonts; the last test writes a real PDF and
 * reads its text back. A ScopedRecordingPrinter comes first in a test, since what currentPrinter()
 * and the helpers draw then lands in its record. Recorded x is a text's left edge, so centred and
 * right-aligned output is checked by adding the measured width. Measuring depends on the current
 * font, so the font has to be set before a width is taken.
 */
#include "common/printing.h"
#include "common/printjob.h"
#include "db/records.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <cmath>

using Kind = RecordingPrinterBackend::Kind;
using Item = RecordingPrinterBackend::Item;

namespace {
// Serves for positions and for amounts alike, since both can be passed as Money: mm(1234.5) prints
// as 1,234.50.
Money mm(double value)
{
    return Money::fromDouble(value);
}

// Gives copies in the order of printing, so the result stays as it is when the record is cleared.
std::vector<Item> itemsOf(const RecordingPrinterBackend& record, Kind kind)
{
    std::vector<Item> list;
    for (const Item& item : record.items())
        if (item.kind == kind)
            list.push_back(item);
    return list;
}
}

TEST(PrintingText, CentredAndRightAlignedTextIsPlacedByItsMeasuredWidth)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(12);
    const QString text = "Rekapitulacija [ume";
    const double width = printer.textWidth(text);
    // A width near zero would put left, centred and right-aligned text at the same x, and the
    // checks below would prove nothing.
    ASSERT_GT(width, 20);

    StampajTekst(text, 100, 40);
    StampajCentrirano(text, 100, 50);
    StampajDesno(text, 100, 60);
    StampajCentrirano(text, mm(100.25), mm(70.5));

    const auto& items = printed->items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_DOUBLE_EQ(items[0].x, 100);
    EXPECT_DOUBLE_EQ(items[0].y, 40);
    EXPECT_NEAR(items[1].x, 100 - width / 2, 1e-4);
    EXPECT_DOUBLE_EQ(items[1].y, 50);
    EXPECT_NEAR(items[2].x, 100 - width, 1e-4);
    EXPECT_NEAR(items[2].x + width, 100, 1e-4);
    EXPECT_NEAR(items[3].x, 100.25 - width / 2, 1e-4);
    EXPECT_DOUBLE_EQ(items[3].y, 70.5);
    for (const Item& item : items)
        EXPECT_EQ(item.text, text);
}

TEST(PrintingText, AnyValueHasItsTextForm)
{
    struct Case {
        // Floating-point noise is rounded off: 0.1 + 0.2 prints as 0.3, and 29140.49 - 12000.37 as
        // 17140.12. Money counts ten-thousandths, so 125000 units are 12.5 and -5 units are
        // -0.0005. A null value and a null string print nothing, not an empty text.
        PrintValue value;
        const char* text;  // nullptr: nothing printed
    } cases[] = {
        {QString("Ime i prezime"), "Ime i prezime"},
        {"  blanks stay  ", "  blanks stay  "},
        {1234.5, "1234.5"},
        {29140.49 - 12000.37, "17140.12"},
        {42, "42"},
        {Money::fromUnits(125000), "12.5"},
        {QDate(2015, 3, 4), "04.03.2015"},
        {QVariant(QDate(2015, 3, 4)), "04.03.2015"},
        {QVariant(qint64(9876543210)), "9876543210"},
        {QVariant(0.1 + 0.2), "0.3"},
        {QVariant(QString("tekst")), "tekst"},
        {QVariant::fromValue(Money::fromUnits(-5)), "-0.0005"},
        {QVariant(), nullptr},
        {QVariant(QString()), nullptr},
    };
    for (const Case& c : cases) {
        ScopedRecordingPrinter printed;
        StampajTekst(c.value, 10, 10);
        StampajCentrirano(c.value, 100, 20);
        StampajDesno(c.value, 100, 30);
        if (c.text)
            EXPECT_EQ(printed->texts(), QStringList(3, c.text));
        else
            EXPECT_TRUE(printed->items().empty()) << printed->texts().join('|').toStdString();
    }
}

TEST(PrintingAmount, FormatsByDecimalsHalfAPointSmallerAndEndsAtX)
{
    // 2 and 3 decimals are taken as asked; the other values tried, 0, 4 and 5, give four.
    struct Case {
        int decimale;
        const char* text;
    } cases[] = {{2, "1,234.50"}, {3, "1,234.500"}, {4, "1,234.5000"}, {0, "1,234.5000"}, {5, "1,234.5000"}};
    for (const Case& c : cases) {
        ScopedRecordingPrinter printed;
        Printer& printer = currentPrinter();
        printer.setFontSize(9);
        StampajIznos(mm(1234.5), 150, 80, c.decimale);
        EXPECT_DOUBLE_EQ(printer.fontSize(), 9);
        ASSERT_EQ(printed->items().size(), 1u);
        const Item& item = printed->items()[0];
        EXPECT_EQ(item.text, c.text);
        EXPECT_DOUBLE_EQ(item.font.size, 8.5);
        // Measures at the size the amount was printed in, 9 - 0.5 = 8.5; at 9 the width would be
        // too large and the end would miss 150.
        printer.setFontSize(8.5);
        EXPECT_NEAR(item.x + printer.textWidth(c.text), 150, 1e-4);
    }
    ScopedRecordingPrinter printed;
    // Half a hundredth rounds away from zero, so -0.005 gives -0.01.
    StampajIznos(mm(-0.005), 150, 80, 2);
    StampajIznos(mm(1234567.891), 150, 80, 2);
    EXPECT_EQ(printed->texts(), QStringList({"-0.01", "1,234,567.89"}));
}

TEST(PrintingWrapped, LinesArePrintedOnceLongerThanTheLimit)
{
    const QString crlf = "\r\n";
    // The limit says when a line may end, not how long it may be. With limit 3, abc has 3
    // characters and goes on; abc def has 7 and is printed, and ghi follows one step down. Runs of
    // blanks between words shrink to one, but line ends leave blanks before the next word, like
    // the two before drugi. A line with no words prints nothing and takes no step.
    struct Case {
        QString text;
        int maxZnakova;
        std::vector<std::pair<QString, int>> lines;  // text and how many steps down
    } cases[] = {
        {"aaaa bbbb cccc" + crlf, 8, {{"aaaa bbbb", 0}, {" cccc", 1}}},
        {"bezrazmakaiprelomaovajtekstjedugacak", 8, {{"bezrazmakaiprelomaovajtekstjedugacak", 0}}},
        {"abc def ghi", 3, {{"abc def", 0}, {"ghi", 1}}},
        {"jedan   dva    tri", 40, {{"jedan dva tri", 0}}},
        {"  prvi red" + crlf + crlf + "drugi" + crlf, 40, {{"prvi red", 0}, {"  drugi", 1}}},
        {crlf + crlf + "xyz" + crlf, 40, {{"   xyz", 0}}},
        {crlf + crlf, 40, {}},
        {"", 40, {}},
        {"kraj bez prelaza", 40, {{"kraj bez prelaza", 0}}},
        {"dugacka re~ ", 4, {{"dugacka", 0}, {"re~", 1}}},
    };
    for (const Case& c : cases) {
        ScopedRecordingPrinter printed;
        StampajPrelomljeno(c.text, 20, 100, c.maxZnakova, mm(4.5));
        const auto& items = printed->items();
        ASSERT_EQ(items.size(), c.lines.size()) << c.text.toStdString() << " | "
                                                << printed->texts().join('|').toStdString();
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, c.lines[i].first) << c.text.toStdString();
            EXPECT_DOUBLE_EQ(items[i].x, 20);
            EXPECT_DOUBLE_EQ(items[i].y, 100 + 4.5 * c.lines[i].second) << c.text.toStdString();
        }
    }
}

TEST(PrintingBoxes, OneCharacterPerBoxCentredOrEndingAtX)
{
    // Four characters in boxes of 5 make 20, so the left edge is 100 - 10 = 90 when centred and
    // 100 - 20 = 80 when ending at 100.
    struct Case {
        bool desno;
        double left;
    } cases[] = {{false, 90}, {true, 80}};
    for (const Case& c : cases) {
        ScopedRecordingPrinter printed;
        if (c.desno)
            StampajUKuciceDesno("12^4", 5, 100, 50);
        else
            StampajUKucice("12^4", 5, 100, 50);

        const auto texts = itemsOf(printed.record(), Kind::Text);
        ASSERT_EQ(texts.size(), 4u);
        const char* chars[] = {"1", "2", "^", "4"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(texts[i].text, chars[i]);
            EXPECT_DOUBLE_EQ(texts[i].x, c.left + 1 + 5 * i);
            EXPECT_DOUBLE_EQ(texts[i].y, 50);
        }
        // Neighbouring boxes share a side: five uprights come first, from y 50 to 53.5, then one
        // line along y 53.5. The side at y 50 stays open.
        const auto lines = itemsOf(printed.record(), Kind::Line);
        ASSERT_EQ(lines.size(), 6u);
        for (int k = 0; k <= 4; ++k) {
            EXPECT_DOUBLE_EQ(lines[k].x, c.left + 5 * k);
            EXPECT_DOUBLE_EQ(lines[k].x2, c.left + 5 * k);
            EXPECT_DOUBLE_EQ(lines[k].y, 50);
            EXPECT_DOUBLE_EQ(lines[k].y2, 53.5);
        }
        EXPECT_DOUBLE_EQ(lines[5].x, c.left);
        EXPECT_DOUBLE_EQ(lines[5].x2, c.left + 20);
        EXPECT_DOUBLE_EQ(lines[5].y, 53.5);
        EXPECT_DOUBLE_EQ(lines[5].y2, 53.5);
    }
}

// The largest size, in tenths of a point, at which `text` is at most `room`
// wide in the printer's current face.
static double largestFitting(const QString& text, double room)
{
    Printer& printer = currentPrinter();
    const PrintFont kept = printer.font();
    double size = kept.size;
    printer.setFontSize(size);
    // Goes down in steps of 0.1 and rounds at each step, so that repeated subtraction does not
    // drift away from sizes like 7.9. The search ends at 0.1 even if the text is still too wide.
    while (size > 0.1 && printer.textWidth(text) > room)
        printer.setFontSize(size = std::round(size * 10 - 1) / 10);
    printer.setFont(kept);
    return size;
}

TEST(PrintingRoom, ATextShrinksOnlyAsFarAsItsRoomNeedsAndNeverBelowTheSmallestSize)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(8);
    const QString text = "UKUPNO";
    const double width = printer.textWidth(text);
    printer.setFontSize(kSmallestPrintSize);
    const double smallest = printer.textWidth(text);
    printer.setFontCondensed(true);
    const double condensed = printer.textWidth(text);
    printer.setFontCondensed(false);
    printer.setFontSize(8);
    // The last case uses a room halfway between these two widths. It is too narrow for the normal
    // face and wide enough for the condensed one as long as this holds.
    ASSERT_LT(condensed, smallest);

    // The narrower face only where the smallest size is still too wide.
    struct Case {
        double room;
        bool condensed;
    } cases[] = {{width + 1, false}, {width, false}, {width * 0.9, false}, {(smallest + condensed) / 2, true}};
    for (const Case& c : cases) {
        printed.record().clear();
        // The expected size is searched in the face the case expects, then the face goes back to
        // normal, so that the helper has to choose it by itself.
        printer.setFontCondensed(c.condensed);
        const double size = std::max(kSmallestPrintSize, largestFitting(text, c.room));
        printer.setFontCondensed(false);
        const double taken = StampajUSirinu(text, 50, 20, c.room, TextAnchor::Right);
        ASSERT_EQ(printed->items().size(), 1u) << c.room;
        const Item& item = printed->items()[0];
        EXPECT_DOUBLE_EQ(item.font.size, size) << c.room;
        EXPECT_EQ(item.font.condensed, c.condensed) << c.room;
        // Ends at x, within the room.
        printer.setFont(item.font);
        EXPECT_NEAR(taken, printer.textWidth(text), 1e-9);
        EXPECT_NEAR(item.x + taken, 50, 1e-3);
        EXPECT_LE(taken, c.room + 1e-9);
        // Undoes the font used for measuring, so the next case starts again from 8 points in the
        // normal face.
        printer.setFont(PrintFont{item.font.name, 8, false, false, false});
    }
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);
    EXPECT_FALSE(printer.fontCondensed());
}

TEST(PrintingRoom, ATextTooWideEvenThenGoesOnLinesWithinItsWidth)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(8);
    const double lineHeight = printer.textHeight();
    const QString name = QStringLiteral("Mom~ilo-Slobodan Petrovi}");
    StampajUSirinu(name, 30, 40, 12, TextAnchor::Centre);
    // The hyphen in the name and the blank are both places to break, and the hyphen stays at the
    // end of its line.
    EXPECT_EQ(printed->texts(), QStringList({"Mom~ilo-", "Slobodan", "Petrovi}"}));
    PrintFont small{printer.fontName(), kSmallestPrintSize, false, false, true};
    // A printer of its own to measure with, so that neither the font nor the record under test
    // changes.
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFont(small);
    // The block centred on the 8 pt line from y 40.
    const double top = 40 + (lineHeight - 3 * measure.textHeight()) / 2;
    for (std::size_t i = 0; i < printed->items().size(); ++i) {
        const Item& line = printed->items()[i];
        EXPECT_DOUBLE_EQ(line.font.size, kSmallestPrintSize);
        EXPECT_TRUE(line.font.condensed);
        EXPECT_NEAR(line.y, top + double(i) * measure.textHeight(), 1e-3);
        EXPECT_NEAR(line.x + measure.textWidth(line.text) / 2, 30, 1e-3);
        EXPECT_LE(measure.textWidth(line.text), 12);
    }
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);
    EXPECT_FALSE(printer.fontCondensed());

    // A word without hyphens breaks between its letters, with one at the break;
    // a number never breaks.
    measure.setFontSize(kSmallestPrintSize);
    const QStringList lines = wrappedLines(QStringLiteral("Neobra~unato 160-0000000012345-95"), 8);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('-')));
    EXPECT_EQ(lines.last(), QStringLiteral("160-0000000012345-95"));
    // Taking the hyphen off the pieces that end in one and joining them must give the word again,
    // so no letter is lost or doubled.
    QString joined;
    for (const QString& line : lines.mid(0, lines.size() - 1))
        joined += line.endsWith(QLatin1Char('-')) ? line.chopped(1) : line;
    EXPECT_EQ(joined, QStringLiteral("Neobra~unato"));
}

TEST(PrintingRoom, AnAmountTooWideInBoldPrintsWholeInPlainLettersAndNeverBelowTheSmallestSize)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(8);
    printer.setFontBold(true);
    const QString text = QStringLiteral("99,999,999.99");
    PrintFont plain{printer.fontName(), kSmallestPrintSize, false, false, true};
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFont(plain);
    const double plainWidth = measure.textWidth(text);
    measure.setFontBold(true);
    // The room given below is the plain width and 0.05 more, which can tell the two faces apart
    // only because bold is wider.
    ASSERT_LT(plainWidth, measure.textWidth(text));

    StampajIznosUSirinu(Money::fromDouble(99999999.99), 100, 20, 2, plainWidth + 0.05);
    ASSERT_EQ(printed->items().size(), 1u);
    const Item& item = printed->items()[0];
    EXPECT_EQ(item.text, text);
    EXPECT_FALSE(item.font.bold);
    EXPECT_TRUE(item.font.condensed);
    EXPECT_DOUBLE_EQ(item.font.size, kSmallestPrintSize);
    // Bold is dropped for the amount alone; the caller finds its own weight and size again.
    EXPECT_TRUE(printer.fontBold());
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);

    // Amounts stand half a point smaller than their text, but not below the smallest size.
    printed.record().clear();
    printer.setFontBold(false);
    printer.setFontSize(kSmallestPrintSize);
    // Half a point less would go below the smallest size, so the amount keeps the size of its
    // text.
    StampajIznos(Money(5), 100, 30, 2);
    StampajIznosUSirinu(Money(5), 100, 40, 2, 50);
    for (const Item& i : printed->items())
        EXPECT_DOUBLE_EQ(i.font.size, kSmallestPrintSize) << i.y;
    EXPECT_DOUBLE_EQ(printer.fontSize(), kSmallestPrintSize);
}

TEST(PrintingRoom, AColumnTextTooWideForItsLineGoesDownAndSaysHowFar)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(7);
    // A column from 45 to 80, whose middle is (45 + 80) / 2 = 62.5, where the texts below are
    // centred.
    const ColumnRules cols{45, 80};
    EXPECT_DOUBLE_EQ(cols.textDown(QStringLiteral("Radnik"), 62.5, 55, TextAnchor::Centre), 0);
    ASSERT_EQ(printed->items().size(), 1u);
    EXPECT_DOUBLE_EQ(printed->items()[0].y, 55);
    EXPECT_DOUBLE_EQ(printed->items()[0].font.size, 7);

    printed.record().clear();
    // The result is the height taken beyond the first line: 0 when one line is enough, otherwise
    // the line height times the number of lines less one. What stands below the text has to move
    // down by that much.
    const double grown = cols.textDown(QStringLiteral("[i{ko ^a~ak-\\ur|evi} i sinovi d.o.o. Ni{ i Be~ej"), 62.5,
                                       55, TextAnchor::Centre);
    const auto& items = printed->items();
    ASSERT_GE(items.size(), 2u);
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFont(PrintFont{printer.fontName(), kSmallestPrintSize, false, false, true});
    EXPECT_NEAR(grown, measure.textHeight() * double(items.size() - 1), 1e-9);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first line stays at y 55 and the others go down from there, unlike the lines of
        // StampajUSirinu, which are centred as a block.
        EXPECT_NEAR(items[i].y, 55 + measure.textHeight() * double(i), 1e-3);
        EXPECT_DOUBLE_EQ(items[i].font.size, kSmallestPrintSize);
        EXPECT_LE(measure.textWidth(items[i].text), cols.room(62.5, TextAnchor::Centre) + 1e-9);
    }
    EXPECT_DOUBLE_EQ(printer.fontSize(), 7);
    EXPECT_FALSE(printer.fontCondensed());
}

TEST(PrintingRoom, AnAmountThatDoesNotFitAtTheSmallestSizeIsRefusedNamingItsRow)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    printer.setFontSize(8);
    {
        // Not finished before the block ends, so the end of its life drops what was printed,
        // Naslov included, and restores the font.
        PrintJob job(QStringLiteral("Spisak"), kA4Portrait);
        StampajTekst(QStringLiteral("Naslov"), 10, 10);
        // While this object lives, a refusal adds the row's text after the amount. It ends with
        // the block, so the refusal at the end of the test names no row.
        PrintedRow row(QStringLiteral("5 Petrovi} Ana "));
        try {
            StampajIznosUSirinu(Money(123456789), 100, 20, 2, 10);
            ADD_FAILURE() << "printed";
        } catch (const RefusedError& e) {
            EXPECT_TRUE(e.reason().contains(QStringLiteral("\"123,456,789.00\" u redu 5 Petrovi} Ana ")))
                << e.reason().toStdString();
        }
        // A number in a text does not break either.
        EXPECT_THROW(StampajUSirinu(QStringLiteral("Ra~un: 160-0000000012345-95"), 10, 30, 10), RefusedError);
    }
    // The job left unfinished sends nothing, and the font is as it was.
    EXPECT_EQ(printed->documentsEnded(), 0);
    EXPECT_TRUE(printed->items().empty());
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);
    EXPECT_FALSE(printer.fontCondensed());
    // A caption's bold amount refused, and a job cut short after its own bold
    // and size: the next document starts in the font the job found.
    {
        PrintJob job(QStringLiteral("Spisak"), kA4Portrait);
        EXPECT_THROW(StampajNatpisIIznos(QStringLiteral("UKUPNO"), 10, Money(123456789), 100, 20, 10, true),
                     RefusedError);
        // The refusal itself gives bold back, while the job still runs. The bold and the size set
        // next are left for the job's end to undo.
        EXPECT_FALSE(printer.fontBold());
        printer.setFontBold(true);
        printer.setFontSize(14);
    }
    EXPECT_FALSE(printer.fontBold());
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);
    // Outside a row the refusal names the amount alone.
    try {
        StampajIznosUSirinu(Money(123456789), 100, 20, 2, 10);
    } catch (const RefusedError& e) {
        EXPECT_TRUE(e.reason().startsWith(QStringLiteral("\"123,456,789.00\" ne staje"))) << e.reason().toStdString();
    }
}

TEST(PrintingRoom, AValueWiderThanItsBoxesTakesNarrowerBoxesWithinItsField)
{
    // Eleven boxes of 2.5 take 27.5, which fits a field of 28, so the asked width stays. In a
    // field of 24.2 they shrink to 24.2 / 11 = 2.2.
    struct Case {
        double field;
        double box;  // width of each of the eleven boxes
    } cases[] = {{28, 2.5}, {24.2, 2.2}};
    for (const Case& c : cases) {
        ScopedRecordingPrinter printed;
        currentPrinter().setFontSize(6);
        StampajUKuciceUPolje(QStringLiteral("12345678900"), mm(2.5), mm(120.5), mm(74), c.field);
        const auto texts = itemsOf(printed.record(), Kind::Text);
        QString digits;
        for (const Item& t : texts) {
            digits += t.text;
            EXPECT_GE(t.font.size, kSmallestPrintSize);
        }
        EXPECT_EQ(digits, QStringLiteral("12345678900")) << c.field;
        const auto lines = itemsOf(printed.record(), Kind::Line);
        // Twelve uprights, then the line along the boxes, so index 11 is the right edge. With
        // boxes of 2.5 the edges are 120.5 - 13.75 = 106.75 and 120.5 + 13.75 = 134.25.
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_NEAR(lines[0].x, 120.5 - 5.5 * c.box, 1e-6) << c.field;
        EXPECT_NEAR(lines[11].x, 120.5 + 5.5 * c.box, 1e-6) << c.field;
        // Each character within its box.
        Printer measure(std::make_shared<RecordingPrinterBackend>());
        // Text i has to stand between upright i and upright i + 1, measured in the font it was
        // recorded with.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            measure.setFont(texts[i].font);
            EXPECT_GT(texts[i].x, lines[i].x);
            EXPECT_LT(texts[i].x + measure.textWidth(texts[i].text), lines[i + 1].x);
        }
    }
    // Too narrow even at the smallest size in the narrower face: refused,
    // naming the value and its row, with nothing of it printed.
    ScopedRecordingPrinter printed;
    currentPrinter().setFontSize(8);
    PrintedRow row(QStringLiteral("5 Petrovi} Ana "));
    try {
        // A field of 8 leaves 8 / 11, about 0.73, for a box.
        StampajUKuciceUPolje(QStringLiteral("12345678900"), mm(2.5), mm(120.5), mm(74), 8);
        ADD_FAILURE() << "printed";
    } catch (const RefusedError& e) {
        EXPECT_TRUE(e.reason().startsWith(QStringLiteral("\"12345678900\" u redu 5 Petrovi} Ana ne staje")))
            << e.reason().toStdString();
    }
    EXPECT_TRUE(printed->items().empty());
    EXPECT_DOUBLE_EQ(currentPrinter().fontSize(), 8);
    EXPECT_FALSE(currentPrinter().fontCondensed());
}

TEST(PrintingLines, LinesRunBetweenTheirPointsInTheCurrentWidth)
{
    ScopedRecordingPrinter printed;
    currentPrinter().setDrawWidth(3);
    // The two ends come first and the fixed coordinate last: for the upright below that is y 10, y
    // 20 and then x 7.5. Plain numbers and Money may be mixed.
    CrtajHorizontalu(5, mm(200.5), 36.25);
    CrtajVertikalu(10, 20, mm(7.5));
    const auto& items = printed->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::tie(items[0].x, items[0].y, items[0].x2, items[0].y2),
              std::make_tuple(5.0, 36.25, 200.5, 36.25));
    EXPECT_EQ(std::tie(items[1].x, items[1].y, items[1].x2, items[1].y2),
              std::make_tuple(7.5, 10.0, 7.5, 20.0));
    EXPECT_EQ(items[1].drawWidth, 3);
}

namespace {
CompanyData sampleCompany()
{
    // The blanks around values and the empty `pdv` matter to the letterhead test: name, address,
    // town and PIB are expected trimmed, and the PDV label is expected with nothing after it.
    CompanyData p;
    p.naziv = "  Preduze}e Dralen  ";
    p.adresa = "Kneza Milo{a 7 ";
    p.grad = " Beograd";
    p.maticni = "07654321";
    p.registracioni = "12345";
    p.sifra = "6201";
    p.pib = " 100200300 ";
    p.pdv = "";
    p.ziroracun = "160-0000000012345-67";
    p.banka = "Banka Intesa";
    return p;
}
}

TEST(PrintingLetterhead, CompanyDataCentredOn160UnderTheLogoWithTwoRules)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    // Font and line width differ from what the letterhead uses, so the checks show that it sets
    // its own.
    printer.setFontName("YUFuturaO");
    printer.setDrawWidth(3);
    QImage logo(200, 60, QImage::Format_RGB32);
    logo.fill(Qt::blue);

    StampajZaglavlje(sampleCompany(), logo);

    const auto pictures = itemsOf(printed.record(), Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // The rectangle does not follow the image's proportions: 200 by 60 at a height of 21 would be
    // 70 wide, not 77.21.
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w, pictures[0].h),
              std::make_tuple(10.0, 12.0, 77.21, 21.0));

    struct Line {
        const char* text;
        double y;
        double size;
    } expected[] = {
        {"Preduze}e Dralen", 7, 10},
        {"Kneza Milo{a 7 - Beograd", 12, 8},
        {"mati~ni br: 07654321, registracioni br: 12345", 16, 8},
        {"[ifra delatnosti: 6201", 20, 8},
        {"PIB: 100200300, PDV: ", 24, 8},
        {"@iro ra~un: 160-0000000012345-67 Banka Intesa", 28, 8},
    };
    const auto texts = itemsOf(printed.record(), Kind::Text);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_DOUBLE_EQ(texts[i].y, expected[i].y);
        EXPECT_EQ(texts[i].font.name, "yuoptimar");
        EXPECT_DOUBLE_EQ(texts[i].font.size, expected[i].size);
        printer.setFontSize(expected[i].size);
        EXPECT_NEAR(texts[i].x + printer.textWidth(expected[i].text) / 2, 160, 1e-4);
    }

    const auto lines = itemsOf(printed.record(), Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The thick rule at y 36 is drawn before the thin one at y 35, which leaves the line width at
    // 1 for what the caller draws next.
    EXPECT_EQ(std::tie(lines[0].x, lines[0].x2, lines[0].y, lines[0].drawWidth),
              std::make_tuple(5.0, 200.0, 36.0, 7));
    EXPECT_EQ(std::tie(lines[1].x, lines[1].x2, lines[1].y, lines[1].drawWidth),
              std::make_tuple(5.0, 200.0, 35.0, 1));
    EXPECT_EQ(printed->pages().at(0).setup.paperSize, kPaperA4);
}

TEST(PrintingLetterhead, WithoutCompanyDataOrLogoOnlyTheRulesAndTheSameEndState)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    // Page, font and line width start away from the letterhead's values. The state checked at the
    // end, yuoptimar at 8 points, line width 1 and A4, is what callers go on from, even when
    // nothing stands above the rules.
    printer.setPageWidth(163);
    printer.setFontName("Arial");
    printer.setFontSize(14);
    printer.setDrawWidth(5);

    StampajZaglavlje(std::nullopt, QImage());

    EXPECT_TRUE(itemsOf(printed.record(), Kind::Text).empty());
    EXPECT_TRUE(itemsOf(printed.record(), Kind::Picture).empty());
    EXPECT_EQ(itemsOf(printed.record(), Kind::Line).size(), 2u);
    EXPECT_EQ(printer.fontName(), "yuoptimar");
    EXPECT_DOUBLE_EQ(printer.fontSize(), 8);
    EXPECT_EQ(printer.drawWidth(), 1);
    EXPECT_EQ(printer.paperSize(), kPaperA4);
}

class CompanyDataTest : public BaseFolderTest {};

TEST_F(CompanyDataTest, FirstRecordOfPodaciWithMissingValuesEmpty)
{
    auto db = Database::create(path("tardralen.mdb"));
    // The table lacks several fields that CompanyData has, `ziroracun` among them, and `maticni`
    // is a number here. The reader has to give an empty text for a missing field or a null and
    // turn the number into text.
    db->executeScript(
        "CREATE TABLE podaci (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZIV TEXT(100) COLLATE NOCASE,"
        " ADRESA TEXT(100) COLLATE NOCASE, grad TEXT(50) COLLATE NOCASE, maticni LONG_INT,"
        " PIB TEXT(20) COLLATE NOCASE, pdv TEXT(20) COLLATE NOCASE);");
    // A table without records gives no data at all, unlike a record with empty fields.
    EXPECT_FALSE(readCompanyData(*db).has_value());

    db->execute("INSERT INTO podaci (NAZIV, ADRESA, grad, maticni, PIB, pdv) VALUES (?, ?, ?, ?, ?, ?)",
                {"Prva", "Ulica 1", "Ni{", 7654321, "100200300", QVariant()});
    db->execute("INSERT INTO podaci (NAZIV) VALUES (?)", {"Druga"});
    const auto data = readCompanyData(*db);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->naziv, "Prva");
    EXPECT_EQ(data->adresa, "Ulica 1");
    EXPECT_EQ(data->grad, "Ni{");
    EXPECT_EQ(data->maticni, "7654321");
    EXPECT_EQ(data->pib, "100200300");
    EXPECT_EQ(data->pdv, "");
    EXPECT_EQ(data->ziroracun, "");  // the table has no such field
}

using PdfReport = PdfPrinterTest;

TEST_F(PdfReport, StoredTextsShowTheSerbianLettersInThePdf)
{
    // The text is read back with an outside program, and where that is not found the test is
    // skipped.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    CompanyData company = sampleCompany();
    // The ten letters checked below come from different prints: š from the address in the
    // letterhead, Ć from `]iri}` and ž from the boxes, so leaving out one of these prints would
    // lose a letter.
    company.naziv = "[umadija \\ur|evi}";
    QImage logo(100, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    Printer& printer = currentPrinter();
    printer.setDocumentTitle("Spisak zaposlenih");
    StampajZaglavlje(company, logo);
    printer.setFontSize(12);
    printer.setFontBold(true);
    StampajCentrirano("Spisak zaposlenih", 105, 45);
    printer.setFontBold(false);
    printer.setFontSize(10);
    StampajTekst("^edomir @ivkovi}", 20, 55);
    StampajTekst("Ivana ]iri}", 20, 60);
    StampajIznos(mm(98765.4321), 190, 55, 2);
    StampajUKucice("~`", 5, 105, 70);
    printer.endDoc();

    const QStringList files = pdfFiles();
    // The name joins the document title and the time; the match can be exact because the time is
    // the same on each run.
    ASSERT_EQ(files, QStringList({"Spisak zaposlenih 2015-03-14 09-26-53.pdf"}));
    QProcess convert;
    // The last argument, a lone hyphen, sends the text to standard output, from where it is read
    // as UTF-8.
    convert.start(pdftotext, {"-enc", "UTF-8", path("pdf/" + files.first()), "-"});
    ASSERT_TRUE(convert.waitForFinished(30000));
    const QString text = QString::fromUtf8(convert.readAllStandardOutput());
    for (const char* letter : {"Š", "Đ", "Ć", "Č", "Ž", "š", "đ", "ć", "č", "ž"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(letter))) << letter << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Šumadija Đurđević"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Čedomir Živković"))) << text.toStdString();
    EXPECT_TRUE(text.contains("98,765.43")) << text.toStdString();
    // None of these signs belongs to the texts as shown, so finding one would mean a letter that
    // was not converted.
    EXPECT_FALSE(text.contains('[') || text.contains('^') || text.contains('}'));
}
