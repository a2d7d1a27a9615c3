#pragma once
// One document on the current printer, from its title to its end. A job left
// unfinished (an error thrown, an early return) is aborted as it goes out of
// scope: nothing of it reaches the printer or a PDF file, and the next
// document starts clean.
//
// Every job names the page its layout is drawn for, and its document starts
// on that page: a page that an earlier printout left (a landscape list, an
// order's sheet) never carries over into a layout drawn for another. Font,
// size, bold and draw width still carry over as the printer keeps them.
#include "common/printing.h"
#include "platform/printer.h"
#include <QtCore/QString>
#include <optional>

class Printer;
class QImage;

class PrintJob {
public:
    // Starts the document `title` (stored form) on the current printer, on
    // `page`. A document an earlier printout left unfinished is aborted,
    // never continued.
    PrintJob(const QString& title, const PageSetup& page);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    Printer& printer() const { return printer_; }
    // The company letterhead at the top of the page in progress.
    void letterhead(const std::optional<CompanyData>& podaci, const QImage& logo) const;
    // Sends the document; with nothing drawn nothing is sent.
    void finish();
    // Drops the document; nothing of it is sent.
    void abort();

private:
    Printer& printer_;
    PrintFont font_;  // as the job found it
    bool open_ = true;
};
