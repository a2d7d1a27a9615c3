/*
 * Checks the printer: its fonts and text widths, the drawing position, and how pages and documents
 * begin and end. Printer holds the font, position and page settings and passes what is drawn to a
 * backend; with the recording backend the tests read back items, pages and titles. Settings
 * outlive a document, while title and position start again. A page comes into being with the first
 * thing drawn on it, so the order of settings, drawing and newPage() decides what a page looks
 * like. The last tests print through the current printer into real PDF files.
 */
#include "platform/printer.h"
#include "platform/textwidths.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <random>

using Kind = RecordingPrinterBackend::Kind;

// Names are matched without regard to case, and the name of an installed font such as "DejaVu Sans
// Mono" comes back as it is.
TEST(PrinterFonts, ReportFontsMapToInstalledFontsWithSerbianLetters)
{
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {
        {"yuoptimar", "DejaVu Serif"}, {"YUoptimar", "DejaVu Serif"}, {"YuOptimaR", "DejaVu Serif"},
        {"YUFuturaO", "DejaVu Sans"},  {"yufuturao", "DejaVu Sans"},  {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(installedFontFamily(c.name), c.family) << c.name;
        // The family is really there, not a substitute.
        EXPECT_EQ(QFontInfo(printerFont({c.name, 10})).family(), c.family) << c.name;
    }
}

TEST(PrinterMeasure, WidthsFollowTheSizeAndTheShownLetters)
{
    // The printer shares ownership of the backend; measuring draws nothing, so the recording is
    // not kept here.
    Printer printer(std::make_shared<RecordingPrinterBackend>());
    printer.setFontName("yuoptimar");
    printer.setFontSize(8);
    const double at8 = printer.textWidth("Obra~un zarade");
    printer.setFontSize(8.5);
    const double at85 = printer.textWidth("Obra~un zarade");
    printer.setFontSize(16);
    const double at16 = printer.textWidth("Obra~un zarade");
    // Widths of zero would satisfy the proportions below, so a real width is required first.
    EXPECT_GT(at8, 10);
    // In proportion to within a thousandth of a millimetre.
    EXPECT_NEAR(at16, 2 * at8, 1e-3);
    // The half point must count: a size rounded to 8 or 9 would miss this by far more than the
    // tolerance.
    EXPECT_NEAR(at85, at8 * 8.5 / 8, 1e-3);
    // The stored letter is measured as the letter it shows: "~" is č, not a tilde.
    EXPECT_NEAR(printer.textWidth("~"), printer.textWidth(QString::fromUtf8("č")), 1e-9);
    EXPECT_NEAR(printer.textWidth("["), printer.textWidth(QString::fromUtf8("Š")), 1e-9);
    // A line of 16 points is a little more than 16 points high (5.6 mm).
    EXPECT_GT(printer.textHeight(), 16 * 25.4 / 72);
    // 16 points are 5.64 mm, so the height must lie between 5.64 and 7.34 mm.
    EXPECT_LT(printer.textHeight(), 1.3 * 16 * 25.4 / 72);
    printer.setFontBold(true);
    // The size is still 16 here, so the difference from at16 comes from the bold face alone.
    EXPECT_GT(printer.textWidth("Obra~un zarade"), at16);
}

namespace {
// The report fonts in every face and in sizes the reports set, take for
// amounts and fit texts to (tenths of a point down to 6).
std::vector<PrintFont> reportFonts()
{
    // Two names, two weights, two widths and five sizes give 40 fonts; the italic ones below make
    // it 42. The fields go in as name, size, bold, italic, condensed.
    std::vector<PrintFont> fonts;
    for (const char* name : {"yuoptimar", "YUFuturaO"})
        for (bool bold : {false, true})
            for (bool condensed : {false, true})
                for (double size : {6.0, 7.5, 8.5, 9.7, 12.0})
                    fonts.push_back({name, size, bold, false, condensed});
    // No report prints italic, but the face sums as the others do.
    for (const char* name : {"yuoptimar", "YUFuturaO"})
        fonts.push_back({name, 10, false, true});
    return fonts;
}

// Names the font in failure messages, for example "yuoptimar 7.5 bold condensed".
QString describe(const PrintFont& f)
{
    return QStringLiteral("%1 %2%3%4%5").arg(f.name).arg(f.size).arg(f.bold ? " bold" : "")
        .arg(f.italic ? " italic" : "").arg(f.condensed ? " condensed" : "");
}
}  // namespace

// summed() adds up a width without shaping the whole text and gives no value where shaping would
// change a pair. Where it does give one, it must equal shaped() exactly, so the comparisons allow
// no tolerance.
TEST(PrinterMeasure, SummedWidthsAreTheShapedWidthsToTheBit)
{
    // Texts as reports print them, and the printable characters in random
    // runs that shaping leaves as they are, pair by pair: a font that kerned
    // or joined three letters where no two of them change would show here.
    const QStringList printed = {
        "30,001.00", "99,999,999.99", "-1,234.56", "31.03.2024", "160-123456789-95", "1234567890123",
        "Obra~un zarade za mesec", "Petrovi} Ana", "\\OR\\EVI] @ARKO", "[ifra ekon. klasif.", "Ukupno:",
        "Zahtev odobren", "mati~ni br: 12345678, registracioni br: 9", "Potpis: ________________",
        "Red.br", "PIO radnik", "(1) 2/3 + 4% * 5 = [6]; {7} |8| ~9` @", "office affluent flag fifty"};
    // The fixed seed gives the same runs every time, so a failure can be repeated.
    std::mt19937 random(73);
    for (const PrintFont& font : reportFonts()) {
        SCOPED_TRACE(describe(font).toStdString());
        TextWidths widths(font);
        for (const QString& text : printed) {
            // No value is accepted here, as some of these texts hold pairs that a font kerns or
            // joins.
            const std::optional<double> summed = widths.summed(text);
            if (summed)
                EXPECT_EQ(*summed, widths.shaped(text)) << text.toStdString();
        }
        // Amounts, dates and accounts have no pair a report font changes.
        for (const char* number : {"30,001.00", "31.03.2024", "160-123456789-95"})
            EXPECT_TRUE(widths.summed(number).has_value()) << number;
        int summedRuns = 0;
        for (int run = 0; run < 60; ++run) {
            // 0x20 plus 0 to 94 covers the printable ASCII characters, from the blank to "~".
            QString text(QChar(char16_t(0x20 + random() % 95)));
            // Runs aim at 2 to 31 characters.
            const int length = 2 + int(random() % 30);
            bool grew = true;
            while (grew && text.size() < length) {
                // The next character, among those that follow the last unchanged.
                grew = false;
                // After 20 unsuitable candidates the run stays short; it is still checked below,
                // but not counted as a full one.
                for (int tries = 0; tries < 20 && !grew; ++tries) {
                    const QChar next(char16_t(0x20 + random() % 95));
                    // Asking for two characters alone tells whether the pair adds up; a text built
                    // from such pairs must then add up as a whole.
                    if (widths.summed(QString(text.back()) + next)) {
                        text += next;
                        grew = true;
                    }
                }
            }
            const std::optional<double> summed = widths.summed(text);
            ASSERT_TRUE(summed.has_value()) << "pairs that add up make a text that does not: " << text.toStdString();
            EXPECT_EQ(*summed, widths.shaped(text)) << text.toStdString();
            summedRuns += text.size() >= length;
        }
        // At least 51 of the 60 runs must reach their full length, or the check would rest on
        // short texts.
        EXPECT_GT(summedRuns, 50);
    }
}

TEST(PrinterMeasure, KernedPairsLigaturesAndOtherLettersAreShapedWhole)
{
    for (const PrintFont& font : reportFonts()) {
        SCOPED_TRACE(describe(font).toStdString());
        TextWidths widths(font);
        // "AV" is kerned, "fi" and "ff" are ligatures in both report fonts;
        // a tab and a letter stored as it is shown are left to shaping.
        for (const QString& text : {QStringLiteral("AV"), QStringLiteral("fi"), QStringLiteral("Effi"),
                                    QStringLiteral("a\tb"), QString::fromUtf8("Obračun")}) {
            // "Effi" shows that one joined group inside a longer text is enough to refuse the sum.
            EXPECT_FALSE(widths.summed(text).has_value()) << text.toStdString();
            // With no sum to use, width() must fall back to shaping.
            EXPECT_EQ(widths.width(text), widths.shaped(text)) << text.toStdString();
        }
    }
    // A font the reports do not name is shaped text by text.
    TextWidths mono({"DejaVu Sans Mono", 10});
    // Even digits get no sum in such a font.
    EXPECT_FALSE(mono.summed("123").has_value());
    EXPECT_EQ(mono.width("123"), mono.shaped("123"));
}

TEST(PrinterMeasure, ThePrinterMeasuresEveryTextAsShaped)
{
    // Past the texts a font shapes before it learns its pairs: summed,
    // kerned, ligatures, letters stored as shown and the empty text alike.
    Printer printer(std::make_shared<RecordingPrinterBackend>());
    printer.setFontName("yufuturao");
    printer.setFontSize(7.5);
    printer.setFontBold(true);
    // Made from the printer's own font and asked for shaped() alone, so it is a reference that
    // never takes the summing path.
    const TextWidths shaper(printer.font());
    // The number in each text makes it a new one, so 300 rounds measure 1500 different texts with
    // one printer and font.
    for (int n = 0; n < 300; ++n) {
        for (const QString& text : {QString::number(n * 1001), QStringLiteral("AVAV %1").arg(n),
                                    QStringLiteral("Effi ") + QString::number(n), QString::fromUtf8("Đurić %1").arg(n),
                                    QStringLiteral("Petrovi} Ana ") + QString::number(n)}) {
            // Compared exactly: summed or shaped, a width must be the same layout units before
            // they are turned into millimetres.
            EXPECT_EQ(printer.textWidth(text), layoutUnitsToMm(shaper.shaped(text))) << text.toStdString();
        }
    }
    EXPECT_EQ(printer.textWidth(""), 0);
}

TEST(PrinterPosition, TextIsPlacedByItsTopAndThePositionMovesOn)
{
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);
    printer.setCurrentX(10);
    printer.setCurrentY(20);
    const double width = printer.textWidth("Prvi");
    const double height = printer.textHeight();
    printer.print("Prvi");
    // Printing leaves x at the right edge of the text and y one line lower, so the next text
    // starts there and not back at 10.
    EXPECT_DOUBLE_EQ(printer.currentX(), 10 + width);
    EXPECT_DOUBLE_EQ(printer.currentY(), 20 + height);
    printer.print("Drugi");
    printer.print("");  // moves on, draws nothing
    EXPECT_DOUBLE_EQ(printer.currentY(), 20 + 3 * height);

    // A line leaves the position at its end point; the picture after it does not move it.
    printer.line(5, 6, 7, 8);
    EXPECT_DOUBLE_EQ(printer.currentX(), 7);
    EXPECT_DOUBLE_EQ(printer.currentY(), 8);
    printer.paintPicture(QImage(4, 4, QImage::Format_RGB32), 1, 2, 30, 10);
    EXPECT_DOUBLE_EQ(printer.currentX(), 7);

    const auto& items = record->items();
    // Two texts, the line and the picture; the empty text left no item. An assertion, because the
    // indexes below rely on the count.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "Prvi");
    EXPECT_DOUBLE_EQ(items[0].x, 10);
    EXPECT_DOUBLE_EQ(items[0].y, 20);
    EXPECT_DOUBLE_EQ(items[1].x, 10 + width);
    EXPECT_DOUBLE_EQ(items[1].y, 20 + height);
    EXPECT_EQ(items[2].kind, Kind::Line);
    EXPECT_EQ(items[3].kind, Kind::Picture);
    EXPECT_DOUBLE_EQ(items[3].w, 30);
    EXPECT_DOUBLE_EQ(items[3].h, 10);
}

TEST(PrinterDocuments, SettingsStayFromOneDocumentToTheNext)
{
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);
    printer.setFontName("YUFuturaO");
    printer.setFontSize(8.5);
    printer.setFontBold(true);
    printer.setDrawWidth(7);
    printer.setOrientation(PrinterOrientation::Landscape);
    printer.setDocumentTitle("Prvi");
    printer.setCurrentX(50);
    printer.print("A");
    printer.endDoc();
    // Title and position belong to one document: "Prvi" gives way to the default title and x
    // returns to 0.
    EXPECT_EQ(printer.documentTitle(), "Dokument");
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);

    printer.print("B");
    printer.line(0, 0, 10, 0);
    printer.endDoc();

    // Items of both documents stand in one list: "A" first, then "B" and the line of the second
    // document.
    ASSERT_EQ(record->items().size(), 3u);
    const auto& b = record->items()[1];
    // Documents are numbered from 1, and page numbers start again in each of them.
    EXPECT_EQ(b.document, 2);
    EXPECT_EQ(b.page, 1);
    EXPECT_EQ(b.font.name, "YUFuturaO");
    EXPECT_DOUBLE_EQ(b.font.size, 8.5);
    EXPECT_TRUE(b.font.bold);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_EQ(record->items()[2].drawWidth, 7);
    ASSERT_EQ(record->pages().size(), 2u);
    EXPECT_EQ(record->pages()[1].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(record->titles(), QStringList({"Prvi", "Dokument"}));

    // Unlike endDoc(), reset() also takes font, line width and orientation back to their defaults.
    printer.reset();
    EXPECT_EQ(printer.fontName(), "yuoptimar");
    EXPECT_DOUBLE_EQ(printer.fontSize(), 10);
    EXPECT_EQ(printer.drawWidth(), 1);
    EXPECT_EQ(printer.orientation(), PrinterOrientation::Portrait);
}

TEST(PrinterDocuments, APageExistsOnlyOnceSomethingIsDrawnOnIt)
{
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);

    // Asking for a page before anything is drawn must not count as drawing.
    printer.newPage();
    printer.endDoc();  // nothing drawn: no document at all
    EXPECT_TRUE(record->pages().empty());
    EXPECT_EQ(record->documentsEnded(), 0);

    printer.print("Listi} 1");
    printer.newPage();
    printer.newPage();  // a page with nothing on it is never sent
    printer.print("Listi} 2");
    printer.newPage();  // the last slip's new page adds no trailing page
    printer.endDoc();

    ASSERT_EQ(record->pages().size(), 2u);
    // Two calls of newPage() in a row lead to page 2, not 3.
    EXPECT_EQ(record->items()[1].page, 2);
    EXPECT_EQ(record->documentsEnded(), 1);
}

TEST(PrinterPage, PageSettingsTakeEffectFromTheNextPage)
{
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);
    // The payment order's set-up: a user-defined sheet, landscape, then A4 decides.
    printer.setPageHeight(225);
    printer.setPageWidth(163);
    // Setting a page measure switches the paper to the user-defined size by itself.
    EXPECT_EQ(printer.paperSize(), kPaperUser);
    EXPECT_DOUBLE_EQ(printer.pageWidth(), 163);
    printer.setOrientation(PrinterOrientation::Landscape);
    // Landscape swaps the two measures, so the width now reads 225 instead of 163.
    EXPECT_DOUBLE_EQ(printer.pageWidth(), 225);
    printer.print("custom");
    // A page is already begun, so the new size waits for newPage() and the text after it still
    // lands on the custom sheet.
    printer.setPaperSize(kPaperA4);
    printer.print("still the custom page");
    printer.newPage();
    printer.print("A4");
    printer.endDoc();

    ASSERT_EQ(record->pages().size(), 2u);
    EXPECT_EQ(record->pages()[0].setup.paperSize, kPaperUser);
    EXPECT_DOUBLE_EQ(record->pages()[0].setup.width(), 225);
    EXPECT_DOUBLE_EQ(record->pages()[0].setup.height(), 163);
    EXPECT_EQ(record->pages()[1].setup.paperSize, kPaperA4);
    // The orientation was not touched by the change of paper, so A4 lies on its side: 297 by 210.
    EXPECT_DOUBLE_EQ(record->pages()[1].setup.width(), 297);
    EXPECT_DOUBLE_EQ(record->pages()[1].setup.height(), 210);
}

TEST(PrinterLines, DrawWidthIsDevicePixelsAt600Dpi)
{
    // One pixel is 25.4 / 600, about 0.042 mm; seven are about 0.296 mm.
    EXPECT_DOUBLE_EQ(Printer::drawWidthMm(1), 25.4 / 600);
    EXPECT_DOUBLE_EQ(Printer::drawWidthMm(7), 7 * 25.4 / 600);
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);
    printer.setDrawWidth(3);
    printer.box(10, 20, 30, 40);
    printer.setDrawWidth(0);  // not a width: the last one stays
    printer.line(0, 0, 1, 1);
    EXPECT_EQ(record->items()[0].kind, Kind::Box);
    EXPECT_EQ(record->items()[0].drawWidth, 3);
    EXPECT_EQ(record->items()[1].drawWidth, 3);
}

TEST(ScopedRecording, TheCurrentPrinterRecordsAndStartsAfresh)
{
    // A setting outside the recording, to show that it reaches neither the recording printer nor
    // the one current afterwards.
    currentPrinter().setFontSize(14);
    {
        ScopedRecordingPrinter printed;
        EXPECT_DOUBLE_EQ(currentPrinter().fontSize(), 10);
        currentPrinter().print("x");
        currentPrinter().setFontSize(20);
        EXPECT_EQ(printed->texts(), QStringList({"x"}));
    }
    // Neither 20 from the recording nor 14 from before it: the printer current after the scope has
    // the default size.
    EXPECT_DOUBLE_EQ(currentPrinter().fontSize(), 10);
}

TEST(PrinterAbort, AnAbortedDocumentLeavesNothingAndTheNextStartsClean)
{
    auto record = std::make_shared<RecordingPrinterBackend>();
    Printer printer(record);
    // A finished document, to show that a later abort takes nothing from it.
    printer.print("Stari");
    printer.endDoc();
    printer.setDocumentTitle("Pola");
    printer.setFontSize(14);
    printer.print("A");
    printer.newPage();
    printer.print("B");
    EXPECT_TRUE(printer.documentInProgress());
    // Both pages of the document go, the one already left by newPage() included.
    printer.abortDoc();
    EXPECT_FALSE(printer.documentInProgress());
    EXPECT_EQ(printer.page(), 0);
    EXPECT_EQ(printer.documentTitle(), "Dokument");
    EXPECT_DOUBLE_EQ(printer.fontSize(), 14);  // settings stay, as after an end
    printer.abortDoc();  // nothing in progress: nothing to drop

    // An aborted title is listed apart, and the list of titles holds just the finished document.
    EXPECT_EQ(record->abortedTitles(), QStringList{"Pola"});
    EXPECT_EQ(record->titles(), QStringList{"Dokument"});
    EXPECT_EQ(record->texts(), QStringList{"Stari"});
    EXPECT_EQ(record->pages().size(), 1u);

    printer.print("C");
    printer.endDoc();
    EXPECT_EQ(record->documentsEnded(), 2);
    EXPECT_EQ(record->texts(2), QStringList{"C"});
    ASSERT_EQ(record->pages().size(), 2u);
    // The aborted document used up no number: "C" belongs to document 2, right after "Stari".
    EXPECT_EQ(record->pages()[1].document, 2);
    EXPECT_EQ(record->pages()[1].page, 1);
}

using PdfPrinting = PdfPrinterTest;

TEST_F(PdfPrinting, NothingIsWrittenBeforeTheEndAndAnAbortedDocumentLeavesNoFile)
{
    QStringList announced;
    setPdfWrittenHook([&announced](const QString& file) { announced << file; });
    // Hidden entries are listed too, so that a temporary file with a leading dot would be noticed.
    auto inFolder = [this] { return QDir(path("pdf")).entryList(QDir::Files | QDir::Hidden); };
    Printer& printer = currentPrinter();
    printer.setDocumentTitle("Pola");
    printer.print("Prva");
    printer.newPage();
    printer.print("Druga");
    // The first page is complete by now, yet nothing may be in the folder until endDoc().
    EXPECT_TRUE(inFolder().isEmpty());
    printer.abortDoc();
    EXPECT_TRUE(inFolder().isEmpty());
    EXPECT_TRUE(announced.isEmpty());

    printer.setDocumentTitle("Cela");
    printer.print("Tre}a");
    printer.endDoc();
    EXPECT_EQ(inFolder(), QStringList{"Cela 2015-03-14 09-26-53.pdf"});
    ASSERT_EQ(announced.size(), 1);
    // Canonical paths resolve symbolic links, so two spellings of the same file compare equal.
    EXPECT_EQ(QFileInfo(announced[0]).canonicalFilePath(),
              QFileInfo(path("pdf/Cela 2015-03-14 09-26-53.pdf")).canonicalFilePath());
    EXPECT_TRUE(ui.shown().empty());
    // The hook holds a reference to the local list, so it is cleared before the list goes out of
    // scope.
    setPdfWrittenHook(nullptr);
}

TEST_F(PdfPrinting, EachDocumentIsAFileNamedByTitleAndTime)
{
    EXPECT_TRUE(printerNames().contains(kPdfPrinterName));
    Printer& printer = currentPrinter();
    // Equal titles within one second must not overwrite each other. The third title has a stored
    // letter and a "/", which a file name shows as "c" and "_".
    for (const char* title : {"Spisak", "Spisak", "Obra~un / mart", "Spisak"}) {
        printer.setDocumentTitle(title);
        printer.print("Tekst");
        printer.endDoc();
    }
    printer.endDoc();  // nothing drawn: no file
    // The repeats get " 2" and " 3". They sort before the first file because a blank comes before
    // a dot.
    EXPECT_EQ(pdfFiles(), QStringList({
                              "Obracun _ mart 2015-03-14 09-26-53.pdf",
                              "Spisak 2015-03-14 09-26-53 2.pdf",
                              "Spisak 2015-03-14 09-26-53 3.pdf",
                              "Spisak 2015-03-14 09-26-53.pdf",
                          }));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PdfPrinting, NoBlankPageTrailsADocument)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    // The page count is read with an outside tool, so without it the test is skipped, not failed.
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    Printer& printer = currentPrinter();
    printer.setOrientation(PrinterOrientation::Landscape);
    printer.print("Strana 1");
    printer.newPage();
    // Set after newPage() and before anything is drawn, so it already holds for page 2.
    printer.setOrientation(PrinterOrientation::Portrait);
    printer.print("Strana 2");
    printer.newPage();
    printer.endDoc();
    ASSERT_EQ(pdfFiles().size(), 1u);

    QProcess info;
    // Given a page range, pdfinfo prints a size for each page, which the checks below need; 9 lies
    // beyond the expected end.
    info.start(pdfinfo, {"-f", "1", "-l", "9", path("pdf/" + pdfFiles().first())});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // The line end after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+2\\n"))) << out.toStdString();
    // Page 1 landscape A4, page 2 portrait A4 (842 x 595 points).
    EXPECT_TRUE(out.contains(QRegularExpression("Page +1 size: +842 x 595 "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("Page +2 size: +595 x 842 "))) << out.toStdString();
}

// Two causes of failure: a plain file stands where the PDF folder belongs, or the chosen printer
// does not exist. Either way the document draws several items on two pages, and still one message
// is expected for the whole of it.
TEST_F(PdfPrinting, ADocumentThatCannotBeWrittenIsReportedOnceAndLeavesNoFile)
{
    struct Case {
        const char* printer;
        bool pdfFolderBlocked;
    } cases[] = {{"PDF", true}, {"Nepostojeci stampac", false}};
    for (const Case& c : cases) {
        ui.clear();
        setCurrentPrinterName(c.printer);
        QFile blocker(path("pdf"));
        // Opening for writing creates the file, so no folder of that name may exist yet.
        if (c.pdfFolderBlocked)
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder belongs
        Printer& printer = currentPrinter();
        printer.print("Prva");
        printer.line(0, 0, 10, 10);
        printer.newPage();
        printer.print("Druga");
        printer.endDoc();
        EXPECT_EQ(ui.texts(), QStringList({"Greska!"})) << c.printer;
        // The file has to go before the last document, which needs the name for its folder.
        blocker.remove();
    }
    // The next document is written again.
    ui.clear();
    setCurrentPrinterName(kPdfPrinterName);
    currentPrinter().print("Tre}a");
    currentPrinter().endDoc();
    EXPECT_TRUE(ui.shown().empty());
    // The failed documents left neither a file nor a taken name, so this one gets no number after
    // its time.
    EXPECT_EQ(pdfFiles(), QStringList({"Dokument 2015-03-14 09-26-53.pdf"}));
}
