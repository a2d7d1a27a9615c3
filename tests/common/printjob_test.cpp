#include "common/printjob.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <stdexcept>

TEST(PrintJob, OnlyAFinishedJobIsSentAndTheNextStartsClean)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    {
        PrintJob job("Prvi", kA4Portrait);
        StampajTekst("A", 10, 10);
        job.finish();
    }
    // An error half way: aborted as the error leaves the job.
    EXPECT_THROW(
        {
            PrintJob job("Drugi", kA4Portrait);
            StampajTekst("B", 10, 10);
            printer.newPage();
            StampajTekst("C", 10, 10);
            throw std::runtime_error("citanje");
        },
        std::runtime_error);
    // Left by an early return: aborted too.
    [] {
        PrintJob job("Treci", kA4Portrait);
        StampajTekst("D", 10, 10);
    }();
    // A document an earlier printout left open is dropped, not continued.
    printer.setDocumentTitle("Ostavljen");
    StampajTekst("E", 10, 10);
    {
        PrintJob job("Cetvrti", kA4Portrait);
        StampajTekst("F", 10, 10);
        job.finish();
        job.abort();  // finished: nothing more happens
    }
    EXPECT_EQ(printed->titles(), (QStringList{"Prvi", "Cetvrti"}));
    EXPECT_EQ(printed->abortedTitles(), (QStringList{"Drugi", "Treci", "Ostavljen"}));
    EXPECT_EQ(printed->texts(1), QStringList{"A"});
    EXPECT_EQ(printed->texts(2), QStringList{"F"});
    ASSERT_EQ(printed->pages().size(), 2u);
    EXPECT_EQ(printed->pages()[1].document, 2);
    EXPECT_EQ(printed->pages()[1].page, 1);
    EXPECT_EQ(printer.documentTitle(), "Dokument");
}

// A job starts on the page it names, whatever the last document left, and
// may turn the page for its own next pages; font, size, bold and draw width
// carry over from one document to the next.
TEST(PrintJob, StartsOnItsOwnPageAndKeepsTheFontTheLastLeft)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    {
        PrintJob job("Lista", kA4Landscape);
        printer.setFontSize(8);
        printer.setFontBold(true);
        printer.setDrawWidth(7);
        StampajTekst("A", 10, 10);
        printer.newPage();
        printer.setPageWidth(163);
        StampajTekst("B", 10, 10);
        job.finish();
    }
    for (const PageSetup& page : {kA4Portrait, kA4Landscape, kA4Portrait}) {
        PrintJob job("Rekapitulacija", page);
        StampajTekst("C", 10, 10);
        job.finish();
    }
    const auto& pages = printed->pages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0].setup, kA4Landscape);
    EXPECT_EQ(pages[1].setup.paperSize, kPaperUser);
    EXPECT_DOUBLE_EQ(pages[1].setup.width(), 163);
    EXPECT_EQ(pages[2].setup, kA4Portrait);
    EXPECT_EQ(pages[3].setup, kA4Landscape);
    EXPECT_EQ(pages[4].setup, kA4Portrait);
    const RecordingPrinterBackend::Item* c = printed->findText("C");
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->font.size, 8);
    EXPECT_TRUE(c->font.bold);
    EXPECT_EQ(printer.drawWidth(), 7);
}
