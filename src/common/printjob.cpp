#include "common/printjob.h"
#include "platform/printer.h"
#include <QtGui/QImage>

PrintJob::PrintJob(const QString& title) : printer_(currentPrinter())
{
    printer_.abortDoc();
    printer_.setDocumentTitle(title);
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
    if (std::exchange(open_, false))
        printer_.abortDoc();
}
