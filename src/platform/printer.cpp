/*
 * Turns drawing calls into items for a backend and keeps the state between them: position, font,
 * draw width, page setup and title. ensurePage runs before an item is handed over and begins the
 * document or the next page when none is open. Once a backend refuses a document, its items are
 * dropped until endDoc or abortDoc closes it, yet the position still moves, so a report's layout
 * runs the same. The recording backend keeps the items in memory, and ScopedRecordingPrinter puts
 * it into the shared printer for a time.
 */
#include "platform/printer.h"
#include "platform/messages.h"
#include "platform/textwidths.h"
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QTextOption>
#include <algorithm>

namespace {
const QString kDefaultTitle = QStringLiteral("Dokument");

SystemPrinterFactory systemPrinterFactory = nullptr;

// Stands for the system printer while none is installed: no document starts.
class NoSystemPrinter : public PrinterBackend {
public:
    // Returning false makes ensurePage mark the document failed, so this message comes once per
    // document and not once per item.
    bool beginDocument(const QString&, const PageSetup&) override
    {
        reportError(QStringLiteral("Greska!"), QStringLiteral("no system printer is installed"));
        return false;
    }
    void beginPage(const PageSetup&) override {}
    void drawText(double, double, const QString&, const PrintFont&) override {}
    void drawLine(double, double, double, double, int) override {}
    void drawBox(double, double, double, double, int, bool) override {}
    void drawPicture(const QImage&, double, double, double, double) override {}
    void endDocument(const QString&) override {}
    void abortDocument() override {}
};

PrintFont startFont()
{
    return PrintFont{QStringLiteral("yuoptimar"), 10.0, false, false};
}
}

// A Printer that has already made its system backend keeps it, so the factory must be set before
// the first document that needs one.
void setSystemPrinterFactory(SystemPrinterFactory factory)
{
    systemPrinterFactory = factory;
}

// Spaces around the name are dropped, also when the name is otherwise passed through: " Arial "
// gives "Arial".
QString installedFontFamily(const QString& name)
{
    const QString key = name.trimmed();
    if (key.compare(QLatin1String("yuoptimar"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Serif");
    if (key.compare(QLatin1String("yufuturao"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return key;
}

// One pixel of this font is one layout unit, so 10 points become 10 x 7200 / 72 = 1000. That is
// right only on a painter scaled to layout units. Qt does not accept a pixel size of 0 or less,
// hence the lower bound of 1.
QFont printerFont(const PrintFont& font)
{
    QFont f(installedFontFamily(font.name));
    // Whole layout units keep fractional point sizes exact (8.5 pt is 850).
    f.setPixelSize(std::max(1, qRound(font.size * kLayoutUnitsPerInch / 72.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    if (font.condensed)
        f.setStretch(QFont::SemiCondensed);
    // Hinting fits letters to the pixel grid of a device, which would make widths depend on its
    // resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QTextOption printerTextOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

namespace {
// Enough for every font of a report; past these the oldest is forgotten.
constexpr std::size_t kFontsKept = 16;
}

// Finds the measurer kept for the current font or makes one. The reference holds until a later
// call drops that font, so use it at once.
TextWidths& Printer::metrics() const
{
    for (std::size_t i = 0; i < metrics_.size(); ++i) {
        const PrintFont& f = metrics_[i]->font();
        // Every text placed is measured: the name, mostly the very string
        // kept here, is compared last and its letters only when not shared.
        if (f.size == font_.size && f.bold == font_.bold && f.italic == font_.italic && f.condensed == font_.condensed
            && (f.name.isSharedWith(font_.name) || f.name == font_.name))
            return *metrics_[i];
    }
    // The entry made first goes, not the one used least recently, because a hit does not move its
    // entry. A 17th font drops the first, which is measured anew if it returns.
    if (metrics_.size() >= kFontsKept)
        metrics_.erase(metrics_.begin());
    metrics_.push_back(std::make_unique<TextWidths>(font_));
    return *metrics_.back();
}

Printer::Printer(std::shared_ptr<PrinterBackend> backend)
    : backend_(std::move(backend)), font_(startFont()), title_(kDefaultTitle)
{
}

// Defined here because metrics_ owns TextWidths objects, which the header only declares, and
// deleting them needs the full type.
Printer::~Printer() = default;

// Even with no document in progress the abort puts the title and position back; font, draw width
// and page setup stay.
void Printer::setBackend(std::shared_ptr<PrinterBackend> backend)
{
    abortDoc();
    backend_ = std::move(backend);
}

void Printer::reset()
{
    setBackend(nullptr);
    font_ = startFont();
    page_ = PageSetup{};
    title_ = kDefaultTitle;
    drawWidth_ = 1;
    x_ = y_ = 0;
}

PrinterBackend& Printer::backend()
{
    if (backend_)
        return *backend_;
    if (!systemBackend_)
        systemBackend_ = systemPrinterFactory ? systemPrinterFactory() : std::make_shared<NoSystemPrinter>();
    return *systemBackend_;
}

// True when a page is open to draw on. beginDocument also stands for the first page, so beginPage
// is called only from page 2 on.
bool Printer::ensurePage()
{
    if (documentFailed_)
        return false;
    if (!documentOpen_) {
        // Set before the backend answers, so a refused document also counts as in progress and has
        // to be closed before another can begin.
        documentOpen_ = true;
        if (!backend().beginDocument(title_, page_)) {
            documentFailed_ = true;
            return false;
        }
        pageOpen_ = true;
        pageNumber_ = 1;
        return true;
    }
    if (!pageOpen_) {
        backend().beginPage(page_);
        pageOpen_ = true;
        ++pageNumber_;
    }
    return true;
}

void Printer::print(const QString& stored)
{
    const double width = textWidth(stored);
    if (!stored.isEmpty() && ensurePage())
        backend().drawText(x_, y_, stored, font_);
    // x stays at the end of the text while y goes down a line, so a caller that wants the next
    // line at the margin sets x again.
    x_ += width;
    y_ += textHeight();
}

double Printer::textWidth(const QString& stored) const
{
    if (stored.isEmpty())
        return 0;
    return layoutUnitsToMm(metrics().width(stored));
}

double Printer::textHeight() const
{
    return layoutUnitsToMm(metrics().height());
}

void Printer::setFontSize(double points)
{
    if (points > 0)
        font_.size = points;
}

void Printer::setFont(const PrintFont& font)
{
    // Saved before the assignment overwrites it: a font given with size 0 changes the name and
    // style but keeps, say, 10 points.
    const double size = font_.size;
    font_ = font;
    if (font.size <= 0)
        font_.size = size;
}

void Printer::setDrawWidth(int pixels)
{
    if (pixels >= 1)
        drawWidth_ = pixels;
}

void Printer::line(double x1, double y1, double x2, double y2)
{
    if (ensurePage())
        backend().drawLine(x1, y1, x2, y2, drawWidth_);
    x_ = x2;
    y_ = y2;
}

void Printer::box(double x1, double y1, double x2, double y2, bool filled)
{
    if (ensurePage())
        backend().drawBox(x1, y1, x2, y2, drawWidth_, filled);
    x_ = x2;
    y_ = y2;
}

void Printer::paintPicture(const QImage& picture, double x, double y, double w, double h)
{
    // Leaves before ensurePage, so a null picture starts neither a document nor a page.
    if (picture.isNull())
        return;
    if (ensurePage())
        backend().drawPicture(picture, x, y, w, h);
}

void Printer::setPaperSize(int code)
{
    if (code != kPaperA4)
        return;
    page_.paperSize = kPaperA4;
    page_.sheetWidth = 210.0;
    page_.sheetHeight = 297.0;
}

// The sheet is stored as held in portrait, so in landscape the page's width is the sheet's height:
// 297 goes to sheetHeight. Set the orientation first, since changing it later swaps what width and
// height mean.
void Printer::setPageWidth(double mm)
{
    if (mm <= 0)
        return;
    page_.paperSize = kPaperUser;
    if (page_.orientation == PrinterOrientation::Landscape)
        page_.sheetHeight = mm;
    else
        page_.sheetWidth = mm;
}

void Printer::setPageHeight(double mm)
{
    if (mm <= 0)
        return;
    page_.paperSize = kPaperUser;
    if (page_.orientation == PrinterOrientation::Landscape)
        page_.sheetWidth = mm;
    else
        page_.sheetHeight = mm;
}

// beginPage waits for the next item, so two calls in a row start one page, and a call before the
// first drawing still leaves that drawing on page 1.
void Printer::newPage()
{
    pageOpen_ = false;
    x_ = y_ = 0;
}

void Printer::endDoc()
{
    if (documentOpen_ && !documentFailed_)
        backend().endDocument(title_);
    closeDocument();
}

void Printer::abortDoc()
{
    if (documentOpen_ && !documentFailed_)
        backend().abortDocument();
    closeDocument();
}

// Clearing documentFailed_ lets the next drawing ask the backend again.
void Printer::closeDocument()
{
    documentOpen_ = pageOpen_ = documentFailed_ = false;
    pageNumber_ = 0;
    x_ = y_ = 0;
    title_ = kDefaultTitle;
}

Printer& currentPrinter()
{
    // Never destroyed: a document must not be sent while the program unwinds.
    static Printer* printer = new Printer;
    return *printer;
}

// Recording backend.

QStringList RecordingPrinterBackend::texts(int document) const
{
    QStringList list;
    for (const Item& item : items_)
        if (item.kind == Kind::Text && (document == 0 || item.document == document))
            list << item.text;
    return list;
}

// The pointer goes into items_ and may not be used after another item is recorded or the record is
// cleared.
const RecordingPrinterBackend::Item* RecordingPrinterBackend::findText(const QString& stored) const
{
    for (const Item& item : items_)
        if (item.kind == Kind::Text && item.text == stored)
            return &item;
    return nullptr;
}

void RecordingPrinterBackend::clear()
{
    items_.clear();
    pages_.clear();
    titles_.clear();
    abortedTitles_.clear();
    documents_ = 0;
    page_ = 0;
}

bool RecordingPrinterBackend::beginDocument(const QString& title, const PageSetup& page)
{
    // Kept because abortDocument is given no title.
    title_ = title;
    ++documents_;
    page_ = 1;
    pages_.push_back({documents_, page_, page});
    return true;
}

void RecordingPrinterBackend::beginPage(const PageSetup& page)
{
    ++page_;
    pages_.push_back({documents_, page_, page});
}

RecordingPrinterBackend::Item& RecordingPrinterBackend::add(Kind kind)
{
    Item& item = items_.emplace_back();
    item.document = documents_;
    item.page = page_;
    item.kind = kind;
    return item;
}

void RecordingPrinterBackend::drawText(double x, double y, const QString& stored, const PrintFont& font)
{
    Item& item = add(Kind::Text);
    item.text = stored;
    item.font = font;
    item.x = x;
    item.y = y;
}

void RecordingPrinterBackend::drawLine(double x1, double y1, double x2, double y2, int drawWidth)
{
    Item& item = add(Kind::Line);
    item.drawWidth = drawWidth;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
}

void RecordingPrinterBackend::drawBox(double x1, double y1, double x2, double y2, int drawWidth,
                                      bool filled)
{
    Item& item = add(Kind::Box);
    item.drawWidth = drawWidth;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.filled = filled;
}

void RecordingPrinterBackend::drawPicture(const QImage&, double x, double y, double w, double h)
{
    Item& item = add(Kind::Picture);
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
}

void RecordingPrinterBackend::endDocument(const QString& title)
{
    titles_ << title;
}

// With two documents delivered and a third aborted, the entries numbered 3 go and documents_
// returns to 2, so the next is 3 again. The entries must go before the count drops, as the test
// reads documents_.
void RecordingPrinterBackend::abortDocument()
{
    const auto ofThis = [this](const auto& entry) { return entry.document == documents_; };
    std::erase_if(items_, ofThis);
    std::erase_if(pages_, ofThis);
    abortedTitles_ << title_;
    --documents_;
    page_ = 0;
}

ScopedRecordingPrinter::ScopedRecordingPrinter()
    : record_(std::make_shared<RecordingPrinterBackend>())
{
    currentPrinter().reset();
    currentPrinter().setBackend(record_);
}

// Do not nest these: the end of the inner one puts back the system printer, not the outer record.
ScopedRecordingPrinter::~ScopedRecordingPrinter()
{
    currentPrinter().reset();
}
