// The chosen system printer, or a PDF file per document, through QPrinter.
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/systemprinter.h"
#include "platform/yuascii.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <optional>

const QString kPdfPrinterName = QStringLiteral("PDF");

namespace {
std::optional<QString> chosenPrinter;

QString pdfFolder()
{
    return basePath(QStringLiteral("pdf"));
}

QPageSize pageSizeOf(const PageSetup& page)
{
    if (page.paperSize == kPaperA4)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(page.sheetWidth, page.sheetHeight), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QPageLayout::Orientation orientationOf(const PageSetup& page)
{
    return page.orientation == PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait;
}

class SystemPrinterBackend : public PrinterBackend {
public:
    ~SystemPrinterBackend() override { abandon(); }

    bool beginDocument(const QString& title, const PageSetup& page) override
    {
        const QString name = currentPrinterName();
        if (name == kPdfPrinterName) {
            // Written under a temporary name and renamed when complete, so a
            // document that fails half way never stands under its final name.
            if (!QDir().mkpath(pdfFolder()))
                return fail();
            QTemporaryFile file(pdfFolder() + QStringLiteral("/.printing-XXXXXX.pdf"));
            file.setAutoRemove(false);
            if (!file.open())
                return fail();
            partFile_ = file.fileName();
            file.close();
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(partFile_);
            // A PDF has no border a printer cannot reach.
            printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (info.isNull())
                return fail();
            printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer_->setDocName(yuToUnicode(title));
        applyPage(page);
        if (!painter_.begin(printer_.get()))
            return fail();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.setRenderHint(QPainter::Antialiasing);
        useLayoutUnits();
        return true;
    }

    void beginPage(const PageSetup& page) override
    {
        applyPage(page);
        printer_->newPage();
        useLayoutUnits();
    }

    void drawText(double x, double y, const QString& stored, const PrintFont& font) override
    {
        const QFont f = printerFont(font);
        painter_.setFont(f);
        painter_.setPen(Qt::black);
        // Laid out from the top edge, exactly as the printer measured it.
        const QRectF room(mmToLayoutUnits(x), mmToLayoutUnits(y), 1e9, 1e9);
        painter_.drawText(room, yuToUnicode(stored), printerTextOption());
    }

    void drawLine(double x1, double y1, double x2, double y2, int drawWidth) override
    {
        painter_.setPen(pen(drawWidth));
        painter_.drawLine(at(x1, y1), at(x2, y2));
    }

    void drawBox(double x1, double y1, double x2, double y2, int drawWidth, bool filled) override
    {
        painter_.setPen(pen(drawWidth));
        painter_.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        painter_.drawRect(QRectF(at(x1, y1), at(x2, y2)).normalized());
        painter_.setBrush(Qt::NoBrush);
    }

    void drawPicture(const QImage& picture, double x, double y, double w, double h) override
    {
        painter_.drawImage(QRectF(at(x, y), at(x + w, y + h)), picture);
    }

    void endDocument(const QString& title) override
    {
        const bool written = painter_.end() && printer_->printerState() != QPrinter::Error;
        printer_.reset();
        if (partFile_.isEmpty()) {
            if (!written)
                reportFailure();
            return;
        }
        const QString part = std::exchange(partFile_, QString());
        if (!written || !QFile::rename(part, pdfFileFor(title))) {
            QFile::remove(part);
            reportFailure();
        }
    }

private:
    QPen pen(int drawWidth) const
    {
        // Device pixels at 600 dpi, whatever the resolution of this device.
        QPen p(Qt::black, mmToLayoutUnits(Printer::drawWidthMm(drawWidth)));
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        return p;
    }

    static QPointF at(double x, double y) { return {mmToLayoutUnits(x), mmToLayoutUnits(y)}; }

    // Everything is drawn in layout units, whatever the device's resolution.
    void useLayoutUnits()
    {
        const double scale = printer_->resolution() / kLayoutUnitsPerInch;
        painter_.setWorldTransform(QTransform::fromScale(scale, scale));
    }

    void applyPage(const PageSetup& page)
    {
        printer_->setPageSize(pageSizeOf(page));
        printer_->setPageOrientation(orientationOf(page));
    }

    static void reportFailure()
    {
        messages().message(QStringLiteral("Greska!"), MessageIcon::Error);
    }

    bool fail()
    {
        abandon();
        reportFailure();
        return false;
    }

    void abandon()
    {
        if (painter_.isActive())
            painter_.end();
        printer_.reset();
        if (!partFile_.isEmpty())
            QFile::remove(std::exchange(partFile_, QString()));
    }

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString partFile_;
};
}

void installSystemPrinter()
{
    setSystemPrinterFactory([]() -> std::shared_ptr<PrinterBackend> { return std::make_shared<SystemPrinterBackend>(); });
}

QStringList printerNames()
{
    QStringList names;
    // Our own "PDF" takes the place of a system printer of that name.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != kPdfPrinterName)
            names << name;
    names << kPdfPrinterName;
    return names;
}

QString currentPrinterName()
{
    if (!chosenPrinter) {
        const QString system = QPrinterInfo::defaultPrinterName();
        chosenPrinter = system.isEmpty() ? kPdfPrinterName : system;
    }
    return *chosenPrinter;
}

void setCurrentPrinterName(const QString& name)
{
    chosenPrinter = name;
}

QString pdfFileFor(const QString& title)
{
    const QString name = safeFileName(title.trimmed().isEmpty() ? QStringLiteral("Dokument") : title);
    const QString stem = pdfFolder() + QLatin1Char('/') + name + QLatin1Char(' ')
                         + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString file = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = stem + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".pdf");
    return file;
}
