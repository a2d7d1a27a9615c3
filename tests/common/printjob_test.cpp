#include "common/printjob.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <stdexcept>

TEST(PrintJob, OnlyAFinishedJobIsSentAndTheNextStartsClean)
{
    ScopedRecordingPrinter printed;
    Printer& printer = currentPrinter();
    {
        PrintJob job("Prvi");
        StampajTekst("A", 10, 10);
        job.finish();
    }
    // An error half way: aborted as the error leaves the job.
    EXPECT_THROW(
        {
            PrintJob job("Drugi");
            StampajTekst("B", 10, 10);
            printer.newPage();
            StampajTekst("C", 10, 10);
            throw std::runtime_error("citanje");
        },
        std::runtime_error);
    // Left by an early return: aborted too.
    [] {
        PrintJob job("Treci");
        StampajTekst("D", 10, 10);
    }();
    // A document an earlier printout left open is dropped, not continued.
    printer.setDocumentTitle("Ostavljen");
    StampajTekst("E", 10, 10);
    {
        PrintJob job("Cetvrti");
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
