// The chosen system printer, or a PDF file per document, through QPrinter.
#include "platform/clock.h"
#include "platform/files.h"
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
#include <memory>
#include <optional>
#include <vector>

// Holds a document's items in memory and, when it ends, draws them through QPainter on a system
// printer or into a PDF file. beginDocument checks the target, the drawing calls only store, and
// endDocument takes the items and replays them on a new QPrinter. The printer name is read again
// at the end, so the choice at that moment decides where the document goes. A PDF is finished
// under a temporary name, then placed under its final one, and only then announced through the
// hook.
const QString kPdfPrinterName = QStringLiteral("PDF");

namespace {
// Empty until a name is set or first asked for; after that a change of the system's default
// printer is not noticed.
std::optional<QString> chosenPrinter;

QString pdfFolder()
{
    return basePath(QStringLiteral("pdf"));
}

// For A4 the sheet measures are not looked at. Other paper is passed as the portrait sheet, the
// turn being left to orientationOf, and ExactMatch keeps Qt from taking a standard size that is
// merely close.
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

PdfWrittenHook& pdfWrittenHook()
{
    static PdfWrittenHook hook;
    return hook;
}

// Every item of a document is held until the document ends and only then
// drawn on the printer or into the PDF file, so a document aborted half way
// never reaches the spooler or the PDF folder.
class SystemPrinterBackend : public PrinterBackend {
public:
    bool beginDocument(const QString&, const PageSetup& page) override
    {
        // Items left from a document that was never ended must not come out with this one.
        abortDocument();
        // A target that cannot take the document is known before anything is drawn.
        const QString name = currentPrinterName();
        if (name == kPdfPrinterName) {
            if (!QDir().mkpath(pdfFolder()))
                return fail(QString());
        } else if (QPrinterInfo::printerInfo(name).isNull()) {
            return fail(QString());
        }
        // The first page is stored like the later ones, because draw() starts the painter at the
        // first Page item and needs it ahead of everything else.
        items_.push_back(Item{Item::Page, page});
        return true;
    }

    void beginPage(const PageSetup& page) override { items_.push_back(Item{Item::Page, page}); }

    void drawText(double x, double y, const QString& stored, const PrintFont& font) override
    {
        Item& item = add(Item::Text, x, y);
        item.text = stored;
        item.font = font;
    }

    void drawLine(double x1, double y1, double x2, double y2, int drawWidth) override
    {
        Item& item = add(Item::Line, x1, y1);
        item.x2 = x2;
        item.y2 = y2;
        item.drawWidth = drawWidth;
    }

    void drawBox(double x1, double y1, double x2, double y2, int drawWidth, bool filled) override
    {
        Item& item = add(Item::Box, x1, y1);
        item.x2 = x2;
        item.y2 = y2;
        item.drawWidth = drawWidth;
        item.filled = filled;
    }

    void drawPicture(const QImage& picture, double x, double y, double w, double h) override
    {
        Item& item = add(Item::Picture, x, y);
        // Kept as the opposite corner, as for lines and boxes: x 10 and w 30 give x2 40.
        item.x2 = x + w;
        item.y2 = y + h;
        item.picture = picture;
    }

    void endDocument(const QString& title) override
    {
        // Taken out before anything can fail, so whichever way this returns the backend is empty
        // for the next document.
        const std::vector<Item> items = std::exchange(items_, {});
        if (items.empty())
            return;
        const QString name = currentPrinterName();
        const bool pdf = name == kPdfPrinterName;
        QString part;
        std::unique_ptr<QPrinter> printer;
        if (pdf) {
            // Written under a temporary name and renamed when complete, so a
            // document that fails half way never stands under its final name.
            QTemporaryFile file(printingFileTemplate(pdfFolder()));
            // Otherwise the file would be deleted when `file` goes out of scope, before QPrinter
            // writes to that name. From here on this method has to remove it on failure.
            file.setAutoRemove(false);
            if (!file.open()) {
                reportFailure(file.errorString());
                return;
            }
            part = file.fileName();
            file.close();
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(part);
            // A PDF has no border a printer cannot reach.
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        } else {
            // Looked up again, since the printer may have gone or another been chosen since the
            // document began.
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (info.isNull()) {
                reportFailure(QString());
                return;
            }
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer->setDocName(yuToUnicode(title));
        const bool written = draw(*printer, items);
        // The QPrinter is destroyed first so that it has let go of the file before that is renamed
        // or removed.
        printer.reset();
        if (!pdf) {
            if (!written)
                reportFailure(QString());
            return;
        }
        // Named only after drawing, so the time in the name is that of completion.
        const QString file = written ? pdfFileFor(title) : QString();
        QString reason;
        // On the disk under its name before anyone is told it is there.
        if (!written || placeFile(part, file, ExistingFile::Refuse, &reason).isEmpty()) {
            // Reached when drawing or placing failed. A failed drawing skips placeFile and leaves
            // the reason empty, which gives the plain message.
            QFile::remove(part);
            reportFailure(reason);
            return;
        }
        if (const PdfWrittenHook& hook = pdfWrittenHook())
            hook(file);
    }

    void abortDocument() override { items_.clear(); }

private:
    // One struct serves all kinds; fields a kind does not use keep their defaults. x2 and y2 are
    // the far corner or the end of a line.
    struct Item {
        enum Kind { Page, Text, Line, Box, Picture } kind;
        PageSetup page;  // of a page begun
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        PrintFont font;
        int drawWidth = 1;
        bool filled = false;
        QImage picture;
    };

    // The reference lasts only until the next item is added, as the vector may move its items;
    // callers fill it in at once.
    Item& add(Item::Kind kind, double x, double y)
    {
        Item& item = items_.emplace_back(Item{kind, {}});
        item.x = x;
        item.y = y;
        return item;
    }

    // The items, page by page; false when the device failed.
    static bool draw(QPrinter& printer, const std::vector<Item>& items)
    {
        QPainter painter;
        bool started = false;
        for (const Item& item : items) {
            switch (item.kind) {
            case Item::Page:
                // Size and orientation are set before begin() or newPage(), because Qt applies
                // them to the page started next. This is what lets one document mix portrait and
                // landscape.
                printer.setPageSize(pageSizeOf(item.page));
                printer.setPageOrientation(orientationOf(item.page));
                if (!started) {
                    if (!painter.begin(&printer))
                        return false;
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    painter.setRenderHint(QPainter::Antialiasing);
                    started = true;
                } else {
                    printer.newPage();
                }
                useLayoutUnits(painter, printer);
                break;
            case Item::Text:
                painter.setFont(printerFont(item.font));
                painter.setPen(Qt::black);
                // Laid out from the top edge, exactly as the printer measured it.
                painter.drawText(QRectF(at(item.x, item.y), QSizeF(1e9, 1e9)), yuToUnicode(item.text),
                                 printerTextOption());
                break;
            case Item::Line:
                painter.setPen(pen(item.drawWidth));
                painter.drawLine(at(item.x, item.y), at(item.x2, item.y2));
                break;
            case Item::Box:
                painter.setPen(pen(item.drawWidth));
                painter.setBrush(item.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
                // The corners may come in any order; normalized() turns a negative width or height
                // into a proper rectangle.
                painter.drawRect(QRectF(at(item.x, item.y), at(item.x2, item.y2)).normalized());
                painter.setBrush(Qt::NoBrush);
                break;
            case Item::Picture:
                painter.drawImage(QRectF(at(item.x, item.y), at(item.x2, item.y2)), item.picture);
                break;
            }
        }
        // Ending the painter finishes the output, so a failure that shows only then also makes the
        // result false.
        return painter.end() && printer.printerState() != QPrinter::Error;
    }

    // A width of 3 is 3 x 25.4 / 600 = 0.127 mm, or 36 layout units. The painter's scale applies
    // to the pen as well, so the thickness on paper is the same at 600 and 1200 dpi.
    static QPen pen(int drawWidth)
    {
        // Device pixels at 600 dpi, whatever the resolution of this device.
        QPen p(Qt::black, mmToLayoutUnits(Printer::drawWidthMm(drawWidth)));
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        return p;
    }

    static QPointF at(double x, double y) { return {mmToLayoutUnits(x), mmToLayoutUnits(y)}; }

    // Everything is drawn in layout units, whatever the device's resolution.
    static void useLayoutUnits(QPainter& painter, const QPrinter& printer)
    {
        // At 1200 dpi the scale is 1200 / 7200, one sixth, so 7200 units, an inch, cover 1200
        // device dots.
        const double scale = printer.resolution() / kLayoutUnitsPerInch;
        painter.setWorldTransform(QTransform::fromScale(scale, scale));
    }

    static void reportFailure(const QString& reason)
    {
        if (reason.isEmpty())
            messages().message(QStringLiteral("Greska!"), MessageIcon::Error);
        else
            reportError(QStringLiteral("Greska!"), reason);
    }

    // Lets beginDocument report and refuse in one statement; the false makes the Printer drop the
    // rest of the document.
    bool fail(const QString& reason)
    {
        reportFailure(reason);
        return false;
    }

    std::vector<Item> items_;
};
}

void setPdfWrittenHook(PdfWrittenHook hook)
{
    pdfWrittenHook() = std::move(hook);
}

void installSystemPrinter()
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer the
    // factory type asks for. The backend itself is made only when a Printer first needs it.
    setSystemPrinterFactory([]() -> std::shared_ptr<PrinterBackend> { return std::make_shared<SystemPrinterBackend>(); });
}

QStringList printerNames()
{
    QStringList names;
    // Our own "PDF" takes the place of a system printer of that name.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != kPdfPrinterName)
            names << name;
    // Added last and without condition, so the list is never empty even where no printer is
    // installed.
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

// The name is not checked here; beginDocument refuses one that is neither "PDF" nor a printer Qt
// knows.
void setCurrentPrinterName(const QString& name)
{
    chosenPrinter = name;
}

QString pdfFileFor(const QString& title)
{
    // A title of nothing but spaces counts as empty and becomes "Dokument".
    const QString name = safeFileName(title.trimmed().isEmpty() ? QStringLiteral("Dokument") : title);
    const QString stem = pdfFolder() + QLatin1Char('/') + name + QLatin1Char(' ')
                         + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString file = stem + QStringLiteral(".pdf");
    // Two documents of one title finished in the same second would share a name, so the second
    // gets " 2" and a third " 3". The name is only found free here; no file is created.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = stem + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".pdf");
    return file;
}
