#pragma once
// The printer every report draws on, in millimetres. It behaves like the
// printer object the reports were written for: a current position, the text
// placed by its top edge, fonts by name and size, a draw width in device
// pixels at 600 dpi, and settings (font, size, bold, italic, draw width,
// orientation, paper) that stay from one document to the next.
//
// Positions count from the top left corner of the printable area, y down.
// A document starts with the first thing drawn, a page likewise, so a new
// page that gets nothing drawn on it is never sent and an end of document
// with nothing drawn sends nothing. A document is ended (sent whole) or
// aborted (nothing of it sent); either way the next one starts clean.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QImage;
class QTextOption;
class TextWidths;

enum class PrinterOrientation { Portrait = 1, Landscape = 2 };

// Paper codes of the printer object: 9 is A4; a sheet set in millimetres is user-defined.
constexpr int kPaperA4 = 9;
constexpr int kPaperUser = 256;

struct PageSetup {
    int paperSize = kPaperA4;
    double sheetWidth = 210.0;   // mm, the sheet held in portrait
    double sheetHeight = 297.0;
    PrinterOrientation orientation = PrinterOrientation::Portrait;

    double width() const { return orientation == PrinterOrientation::Landscape ? sheetHeight : sheetWidth; }
    double height() const { return orientation == PrinterOrientation::Landscape ? sheetWidth : sheetHeight; }
    bool operator==(const PageSetup&) const = default;
};

// The pages the printouts are laid out for.
constexpr PageSetup kA4Portrait{};
constexpr PageSetup kA4Landscape{kPaperA4, 210.0, 297.0, PrinterOrientation::Landscape};

struct PrintFont {
    QString name;  // as the report names it ("yuoptimar")
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    // The narrower face of the family, for a text that does not fit its
    // room at the smallest size a person reads.
    bool condensed = false;
};

// The installed family that stands for a font name of the reports:
// "YUoptimar" is DejaVu Serif and "YUFuturaO" DejaVu Sans (any letter case),
// both with the Serbian letters; any other name is used as given.
QString installedFontFamily(const QString& name);

// Texts are measured and drawn in layout units of 1/7200 inch, with the
// fonts' design metrics, so widths grow in proportion to the size and are
// the same on every device.
constexpr double kLayoutUnitsPerInch = 7200.0;
constexpr double layoutUnitsToMm(double units) { return units * 25.4 / kLayoutUnitsPerInch; }
constexpr double mmToLayoutUnits(double mm) { return mm * kLayoutUnitsPerInch / 25.4; }
// The font to draw or measure with, sized in layout units.
QFont printerFont(const PrintFont& font);
QTextOption printerTextOption();

// Where a document goes. The printer hands each item over in millimetres.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // False when the document cannot be started; its items are then dropped.
    virtual bool beginDocument(const QString& title, const PageSetup& page) = 0;
    virtual void beginPage(const PageSetup& page) = 0;
    // `stored` is the YU-ASCII text; (x, y) its top left corner.
    virtual void drawText(double x, double y, const QString& stored, const PrintFont& font) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, int drawWidth) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, int drawWidth, bool filled) = 0;
    virtual void drawPicture(const QImage& picture, double x, double y, double w, double h) = 0;
    // `title` is the document's title as it stands when the document ends.
    // Nothing of a document may reach the paper or a file before this.
    virtual void endDocument(const QString& title) = 0;
    // The document begun is dropped: nothing of it is sent.
    virtual void abortDocument() = 0;
};

class Printer {
public:
    // Without a backend it prints on the chosen system printer or to PDF.
    explicit Printer(std::shared_ptr<PrinterBackend> backend = nullptr);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // nullptr goes back to the chosen system printer. A document in progress
    // is aborted on the old backend first.
    void setBackend(std::shared_ptr<PrinterBackend> backend);
    // Aborts a document in progress and puts every setting back as at start-up.
    void reset();

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double mm) { x_ = mm; }
    void setCurrentY(double mm) { y_ = mm; }

    // Prints a stored (YU-ASCII) text with its top left corner at the current
    // position. Afterwards currentX is the end of the text and currentY the top
    // of the next line (currentY + textHeight). An empty text draws nothing and
    // moves the position the same way.
    void print(const QString& stored);
    // In millimetres, in the current font: the width of the text and the
    // height of one line.
    double textWidth(const QString& stored) const;
    double textHeight() const;

    QString fontName() const { return font_.name; }
    void setFontName(const QString& name) { font_.name = name; }
    double fontSize() const { return font_.size; }
    void setFontSize(double points);
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool bold) { font_.bold = bold; }
    bool fontItalic() const { return font_.italic; }
    void setFontItalic(bool italic) { font_.italic = italic; }
    bool fontCondensed() const { return font_.condensed; }
    void setFontCondensed(bool condensed) { font_.condensed = condensed; }
    const PrintFont& font() const { return font_; }
    // Name, size (when it is above 0), bold, italic and face at once.
    void setFont(const PrintFont& font);

    // Device pixels at 600 dpi: width n draws n x 25.4 / 600 mm.
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);
    static double drawWidthMm(int pixels) { return pixels * 25.4 / 600.0; }

    // A line, or a box with these corners; the current position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    // The picture stretched into the rectangle; the position does not move.
    void paintPicture(const QImage& picture, double x, double y, double w, double h);

    // Page settings take effect from the next page started.
    PrinterOrientation orientation() const { return page_.orientation; }
    void setOrientation(PrinterOrientation orientation) { page_.orientation = orientation; }
    int paperSize() const { return page_.paperSize; }
    // Only A4 (9) is known; other codes leave the paper as it is.
    void setPaperSize(int code);
    // The page as it lies (after orientation), in mm; setting one makes the paper user-defined.
    double pageWidth() const { return page_.width(); }
    double pageHeight() const { return page_.height(); }
    void setPageWidth(double mm);
    void setPageHeight(double mm);
    const PageSetup& pageSetup() const { return page_; }
    // Paper, sheet and orientation at once.
    void setPageSetup(const PageSetup& page) { page_ = page; }

    // Name of the document (stored form) for the PDF file and the print job.
    // Set it before the first drawing; it goes back to "Dokument" when the
    // document ends.
    QString documentTitle() const { return title_; }
    void setDocumentTitle(const QString& title) { title_ = title; }

    // The page being drawn, 1 for the first; 0 before anything is drawn.
    int page() const { return pageNumber_; }
    // Ends the page; the next drawing starts a new one. The position goes to 0, 0.
    void newPage();
    // Ends the document and sends it; with nothing drawn, nothing is sent.
    void endDoc();
    // Drops the document in progress: nothing of it is sent. The title and
    // position go back as after endDoc; fonts and page settings stay.
    void abortDoc();
    // Something has been drawn since the last end or abort.
    bool documentInProgress() const { return documentOpen_; }

private:
    bool ensurePage();
    void closeDocument();
    PrinterBackend& backend();
    // Metrics and text widths of the fonts in use, kept: long reports
    // measure every text they place, in a few fonts.
    TextWidths& metrics() const;
    mutable std::vector<std::unique_ptr<TextWidths>> metrics_;

    std::shared_ptr<PrinterBackend> backend_;
    std::shared_ptr<PrinterBackend> systemBackend_;
    PrintFont font_;
    PageSetup page_;
    QString title_;
    double x_ = 0;
    double y_ = 0;
    int drawWidth_ = 1;
    int pageNumber_ = 0;
    bool documentOpen_ = false;
    bool pageOpen_ = false;
    bool documentFailed_ = false;
};

// The one printer of the program, on which every report prints.
Printer& currentPrinter();

// The backend of a printer that has none of its own: the chosen system
// printer or PDF. It needs widgets, so the window side installs it
// (installSystemPrinter() in platform/systemprinter.h); until then a document
// cannot start and the failure is reported.
using SystemPrinterFactory = std::shared_ptr<PrinterBackend> (*)();
void setSystemPrinterFactory(SystemPrinterFactory factory);

// The printer choice of this run: the printers Qt knows, plus "PDF", which
// writes each document to <base>/pdf/ without a dialog. Kept in memory only.
extern const QString kPdfPrinterName;
QStringList printerNames();
// At start the system's default printer, or "PDF" when the system has none.
QString currentPrinterName();
void setCurrentPrinterName(const QString& name);
// Where a finished PDF document goes: <base>/pdf/<title> <yyyy-MM-dd HH-mm-ss>.pdf,
// with " 2", " 3"... before ".pdf" when that name is taken.
QString pdfFileFor(const QString& title);
// Called with the full name of each PDF file when it has been written, so the
// program can say where it went; nullptr for none.
using PdfWrittenHook = std::function<void(const QString& file)>;
void setPdfWrittenHook(PdfWrittenHook hook);

// Records each item drawn, for tests.
class RecordingPrinterBackend : public PrinterBackend {
public:
    enum class Kind { Text, Line, Box, Picture };
    struct Item {
        int document = 0;  // 1 for the first document begun
        int page = 0;      // 1 for its first page
        Kind kind = Kind::Text;
        QString text;      // as stored
        PrintFont font;
        int drawWidth = 0;
        double x = 0, y = 0, x2 = 0, y2 = 0, w = 0, h = 0;
        bool filled = false;
    };
    struct Page {
        int document = 0;
        int page = 0;
        PageSetup setup;
    };

    // Items and pages of the documents delivered and of the one in progress.
    // An aborted document leaves nothing here and its number is used again,
    // so document n is always the n-th delivered.
    const std::vector<Item>& items() const { return items_; }
    const std::vector<Page>& pages() const { return pages_; }
    // Titles of the documents ended (delivered), in order.
    const QStringList& titles() const { return titles_; }
    int documentsEnded() const { return int(titles_.size()); }
    // Titles, as they stood when begun, of the documents aborted, in order.
    const QStringList& abortedTitles() const { return abortedTitles_; }
    int documentsAborted() const { return int(abortedTitles_.size()); }
    // The texts drawn, in order (of one document when document > 0).
    QStringList texts(int document = 0) const;
    // The first text item equal to `stored`, or nullptr.
    const Item* findText(const QString& stored) const;
    void clear();

    bool beginDocument(const QString& title, const PageSetup& page) override;
    void beginPage(const PageSetup& page) override;
    void drawText(double x, double y, const QString& stored, const PrintFont& font) override;
    void drawLine(double x1, double y1, double x2, double y2, int drawWidth) override;
    void drawBox(double x1, double y1, double x2, double y2, int drawWidth, bool filled) override;
    void drawPicture(const QImage& picture, double x, double y, double w, double h) override;
    void endDocument(const QString& title) override;
    void abortDocument() override;

private:
    Item& add(Kind kind);
    std::vector<Item> items_;
    std::vector<Page> pages_;
    QStringList titles_;
    QStringList abortedTitles_;
    QString title_;
    int documents_ = 0;
    int page_ = 0;
};

// Tests: while it lives, the current printer records into `record` and
// starts from the settings of start-up; afterwards it goes back to the
// system printer with those settings.
class ScopedRecordingPrinter {
public:
    ScopedRecordingPrinter();
    ~ScopedRecordingPrinter();
    ScopedRecordingPrinter(const ScopedRecordingPrinter&) = delete;
    ScopedRecordingPrinter& operator=(const ScopedRecordingPrinter&) = delete;

    RecordingPrinterBackend& record() { return *record_; }
    const RecordingPrinterBackend* operator->() const { return record_.get(); }

private:
    std::shared_ptr<RecordingPrinterBackend> record_;
};
