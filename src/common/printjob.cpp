#include "common/printjob.h"
#include "platform/printer.h"
#include <QtGui/QImage>

PrintJob::PrintJob(const QString& title, const PageSetup& page) : printer_(currentPrinter()), font_(printer_.font())
{
    printer_.abortDoc();
    printer_.setDocumentTitle(title);
    printer_.setPageSetup(page);
}

PrintJob::~PrintJob()
{
    abort();
}

void PrintJob::letterhead(const std::optional<CompanyData>& podaci, const QImage& logo) const
{
    StampajZaglavlje(podaci, logo);
}

void PrintJob::finish()
{
    if (std::exchange(open_, false))
        printer_.endDoc();
}

void PrintJob::abort()
{
    if (std::exchange(open_, false)) {
        printer_.abortDoc();
        // A job cut short mid-layout leaves no size or bold to the next one.
        printer_.setFont(font_);
    }
}
