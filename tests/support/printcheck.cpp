#include "printcheck.h"
#include "platform/database.h"
#include "platform/yuascii.h"
#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextOption>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <memory>

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

namespace {

// Texts may touch; a line of one text may reach this far into the line of
// the text above or below it (the descenders of the one and the accents of
// the other stay apart), as a fraction of the lower of the two lines.
constexpr double kTouch = 0.05;  // mm
constexpr double kLineShare = 0.15;
// The part of a line, as a fraction of its height from its top, that holds
// the letters' bodies: a rule through it strikes the text out.
constexpr double kBodyTop = 0.3, kBodyBottom = 0.78;

struct TextBox {
    const Item* item;
    double left, right, top, bottom;
    double height() const { return bottom - top; }
};

struct Rule {
    double x1, y1, x2, y2;
};

QFontMetricsF& metricsOf(const PrintFont& font)
{
    static std::map<std::tuple<QString, double, bool, bool, bool>, std::unique_ptr<QFontMetricsF>> kept;
    auto& m = kept[{font.name.toLower(), font.size, font.bold, font.italic, font.condensed}];
    if (!m)
        m = std::make_unique<QFontMetricsF>(printerFont(font));
    return *m;
}

double widthMm(const QFontMetricsF& m, const QString& shown)
{
    return layoutUnitsToMm(m.horizontalAdvance(shown, printerTextOption()));
}

// The box from the first to the last non-blank character; nullopt for a
// text of blanks.
std::optional<TextBox> boxOf(const Item& item)
{
    // Blanks take no room, nor does a line of underscores to write on: that
    // is a rule, on which a form may print its value.
    const QString shown = yuToUnicode(item.text);
    auto empty = [&shown](qsizetype i) { return shown.at(i).isSpace() || shown.at(i) == u'_'; };
    qsizetype first = 0, last = shown.size();
    while (first < last && empty(first))
        ++first;
    while (last > first && empty(last - 1))
        --last;
    if (first == last)
        return std::nullopt;
    const QFontMetricsF& m = metricsOf(item.font);
    const double left = item.x + widthMm(m, shown.left(first));
    const double right = item.x + widthMm(m, shown.left(last));
    return TextBox{&item, left, right, item.y, item.y + layoutUnitsToMm(m.height())};
}

QString where(const TextBox& b)
{
    return QStringLiteral("'%1' (%2..%3 x %4..%5, %6 pt%7)")
        .arg(b.item->text)
        .arg(b.left, 0, 'f', 2)
        .arg(b.right, 0, 'f', 2)
        .arg(b.top, 0, 'f', 2)
        .arg(b.bottom, 0, 'f', 2)
        .arg(b.item->font.size)
        .arg(QString(b.item->font.bold ? QStringLiteral(" bold") : QString())
             + (b.item->font.condensed ? QStringLiteral(" condensed") : QString()));
}

bool sameDrawing(const TextBox& a, const TextBox& b)
{
    return a.item->text == b.item->text && std::abs(a.item->x - b.item->x) < 0.5
           && std::abs(a.item->y - b.item->y) < 0.5;
}

double overlap(double a1, double a2, double b1, double b2)
{
    return std::min(a2, b2) - std::max(a1, b1);
}

// The corners of a rule, a box or a picture: each within the page.
struct Extent {
    const Item* item;
    double left, right, top, bottom;
};

QString whereDrawn(const Extent& e)
{
    const char* kind = e.item->kind == Kind::Line ? "rule" : e.item->kind == Kind::Box ? "box" : "picture";
    return QStringLiteral("%1 %2..%3 x %4..%5")
        .arg(QLatin1String(kind))
        .arg(e.left, 0, 'f', 2)
        .arg(e.right, 0, 'f', 2)
        .arg(e.top, 0, 'f', 2)
        .arg(e.bottom, 0, 'f', 2);
}

void checkPage(const std::vector<TextBox>& texts, const std::vector<Rule>& rules, const std::vector<Extent>& drawn,
               const PageSetup* setup, const QString& page, QStringList& faults)
{
    if (!setup)
        faults << page + QStringLiteral("has no page set-up");
    for (const Extent& e : setup ? drawn : std::vector<Extent>{}) {
        if (e.left < -kTouch || e.top < -kTouch || e.right > setup->width() + kTouch
            || e.bottom > setup->height() + kTouch)
            faults << page + whereDrawn(e) + QStringLiteral(" leaves the page of %1 x %2")
                                                 .arg(setup->width(), 0, 'f', 2)
                                                 .arg(setup->height(), 0, 'f', 2);
    }
    for (const TextBox& t : texts) {
        if (t.item->font.size < kSmallestPrintSize - 1e-9)
            faults << page + where(t) + QStringLiteral(" is smaller than %1 pt").arg(kSmallestPrintSize);
        if (setup) {
            QStringList edges;
            if (t.left < -kTouch)
                edges << QStringLiteral("left");
            if (t.right > setup->width() + kTouch)
                edges << QStringLiteral("right");
            if (t.top < -kTouch)
                edges << QStringLiteral("top");
            if (t.bottom > setup->height() + kTouch)
                edges << QStringLiteral("bottom");
            if (!edges.isEmpty())
                faults << page + where(t) + QStringLiteral(" crosses the page's ") + edges.join(QStringLiteral(", "))
                              + QStringLiteral(" edge");
        }
        const double bodyTop = t.top + kBodyTop * t.height(), bodyBottom = t.top + kBodyBottom * t.height();
        for (const Rule& r : rules) {
            const bool vertical = std::abs(r.x1 - r.x2) < 0.01;
            const bool horizontal = std::abs(r.y1 - r.y2) < 0.01;
            if (vertical && r.x1 > t.left + kTouch && r.x1 < t.right - kTouch
                && overlap(std::min(r.y1, r.y2), std::max(r.y1, r.y2), bodyTop, bodyBottom) > kTouch)
                faults << page + where(t) + QStringLiteral(" runs across the rule at x %1").arg(r.x1, 0, 'f', 2);
            if (horizontal && r.y1 > bodyTop && r.y1 < bodyBottom
                && overlap(std::min(r.x1, r.x2), std::max(r.x1, r.x2), t.left, t.right) > kTouch)
                faults << page + where(t) + QStringLiteral(" is struck by the rule at y %1").arg(r.y1, 0, 'f', 2);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const TextBox& a = texts[i];
            const TextBox& b = texts[j];
            if (sameDrawing(a, b))
                continue;
            const double across = overlap(a.left, a.right, b.left, b.right);
            const double down = overlap(a.top, a.bottom, b.top, b.bottom);
            if (across > kTouch && down > kLineShare * std::min(a.height(), b.height()))
                faults << page + where(a) + QStringLiteral(" overlaps ") + where(b);
        }
    }
}

}  // namespace

QStringList printoutFaults(const RecordingPrinterBackend& r)
{
    struct Content {
        std::vector<TextBox> texts;
        std::vector<Rule> rules;
        std::vector<Extent> drawn;
    };
    std::map<std::pair<int, int>, Content> pages;
    for (const Item& item : r.items()) {
        auto& [texts, rules, drawn] = pages[{item.document, item.page}];
        switch (item.kind) {
        case Kind::Text:
            if (const std::optional<TextBox> box = boxOf(item))
                texts.push_back(*box);
            break;
        case Kind::Line:
            rules.push_back({item.x, item.y, item.x2, item.y2});
            drawn.push_back({&item, std::min(item.x, item.x2), std::max(item.x, item.x2), std::min(item.y, item.y2),
                             std::max(item.y, item.y2)});
            break;
        case Kind::Box:
            if (!item.filled) {
                rules.push_back({item.x, item.y, item.x, item.y2});
                rules.push_back({item.x2, item.y, item.x2, item.y2});
                rules.push_back({item.x, item.y, item.x2, item.y});
                rules.push_back({item.x, item.y2, item.x2, item.y2});
            }
            drawn.push_back({&item, std::min(item.x, item.x2), std::max(item.x, item.x2), std::min(item.y, item.y2),
                             std::max(item.y, item.y2)});
            break;
        case Kind::Picture:
            drawn.push_back({&item, item.x, item.x + item.w, item.y, item.y + item.h});
            break;
        }
    }
    QStringList faults;
    for (const auto& [at, content] : pages) {
        const PageSetup* setup = nullptr;
        for (const RecordingPrinterBackend::Page& p : r.pages())
            if (p.document == at.first && p.page == at.second)
                setup = &p.setup;
        checkPage(content.texts, content.rules, content.drawn, setup,
                  QStringLiteral("%1/%2 ").arg(at.first).arg(at.second), faults);
    }
    return faults;
}

void expectReadablePrintout(const RecordingPrinterBackend& r, const QString& what)
{
    ASSERT_FALSE(r.items().empty()) << what.toStdString() << ": nothing was printed";
    const QStringList faults = printoutFaults(r);
    EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

QString described(const Item& i)
{
    const char* kinds[] = {"text", "line", "box", "picture"};
    auto mm = [](double v) { return QString::number(v, 'f', 4); };
    return QString::number(i.document) + u'/' + QString::number(i.page) + u' ' + QLatin1String(kinds[int(i.kind)])
           + QStringLiteral(" '") + i.text + QStringLiteral("' ") + i.font.name + u' ' + QString::number(i.font.size)
           + QStringLiteral("pt") + QLatin1String(i.font.bold ? " bold" : "")
           + QLatin1String(i.font.italic ? " italic" : "") + QLatin1String(i.font.condensed ? " condensed" : "")
           + QStringLiteral(" w") + QString::number(i.drawWidth) + QStringLiteral(" (") + mm(i.x) + QStringLiteral(", ")
           + mm(i.y) + QStringLiteral(")-(") + mm(i.x2) + QStringLiteral(", ") + mm(i.y2) + QStringLiteral(") ")
           + mm(i.w) + u'x' + mm(i.h) + QLatin1String(i.filled ? " filled" : "");
}

QString described(const RecordingPrinterBackend::Page& p)
{
    return QStringLiteral("%1/%2 paper %3, %4 x %5 mm, %6")
        .arg(p.document)
        .arg(p.page)
        .arg(p.setup.paperSize)
        .arg(p.setup.width())
        .arg(p.setup.height())
        .arg(QLatin1String(p.setup.orientation == PrinterOrientation::Landscape ? "landscape" : "portrait"));
}

}  // namespace

QStringList printedLines(const RecordingPrinterBackend& r)
{
    QStringList lines = r.titles();
    for (const RecordingPrinterBackend::Page& p : r.pages())
        lines << described(p);
    for (const Item& i : r.items())
        lines << described(i);
    return lines;
}

void expectReadableAfterAnyPage(RecordingPrinterBackend& r, const std::function<void()>& print, const QString& what)
{
    Printer& printer = currentPrinter();
    const PrintFont font = printer.font();
    const int drawWidth = printer.drawWidth();
    r.clear();
    print();
    expectReadablePrintout(r, what);
    const QStringList first = printedLines(r);
    // A sheet set in millimetres as the payment orders' form sets it before its paper.
    PageSetup sheet{kPaperUser, 163, 225, PrinterOrientation::Landscape};
    const std::pair<const char*, PageSetup> earlier[] = {{"a landscape document", kA4Landscape},
                                                         {"a document on a sheet of 225 x 163 mm", sheet}};
    for (const auto& [name, page] : earlier) {
        const QString after = what + QStringLiteral(" after ") + QLatin1String(name);
        printer.abortDoc();
        printer.setPageSetup(page);
        printer.print(QStringLiteral("Prethodni dokument"));
        printer.endDoc();
        ASSERT_EQ(printer.pageSetup(), page) << after.toStdString();
        printer.setFont(font);
        printer.setDrawWidth(drawWidth);
        r.clear();
        print();
        expectReadablePrintout(r, after);
        const QStringList again = printedLines(r);
        const auto [a, b] = std::mismatch(first.begin(), first.end(), again.begin(), again.end());
        EXPECT_TRUE(a == first.end() && b == again.end())
            << after.toStdString() << " differs from the one printed first:\n  first: "
            << (a == first.end() ? "(nothing)" : a->toStdString())
            << "\n  after: " << (b == again.end() ? "(nothing)" : b->toStdString());
    }
    r.clear();
}

namespace Largest {

Money amount()
{
    return Money::fromUnits(999999999900LL);
}

QString name()
{
    return QStringLiteral("[i{ko ^a~ak-\\ur|evi} i sinovi d.o.o. Ni{");
}

QString address()
{
    return QStringLiteral("Bulevar kralja Aleksandra 1999/99, Be~ej");
}

QString surname()
{
    return QStringLiteral("^a~ak-\\ur|evi}-[i{kovi}");
}

QString firstName()
{
    return QStringLiteral("Mom~ilo-Slobodan");
}

QString jmbg()
{
    return QStringLiteral("0101990710018");
}

QString text(int length)
{
    return name().left(length);
}

CompanyData company()
{
    CompanyData c;
    c.naziv = name();
    c.adresa = address();
    c.grad = QStringLiteral("Sremska Mitrovica");
    c.maticni = QStringLiteral("12345678");
    c.registracioni = QStringLiteral("BD 12345/2024");
    c.sifra = QStringLiteral("6201");
    c.pib = QStringLiteral("123456789");
    c.pdv = QStringLiteral("123456789");
    c.ziroracun = QStringLiteral("160-0000000012345-95");
    c.banka = name();
    c.vlasnik = surname() + QLatin1Char(' ') + firstName();
    c.telefon = QStringLiteral("+381 11 123 4567");
    c.jmbg = jmbg();
    return c;
}

namespace {
bool named(const QString& field, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        if (field.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    return false;
}
}  // namespace

qint64 insertRow(Database& db, const QString& table, const std::map<QString, QVariant>& values)
{
    QStringList names, marks;
    QVariantList params;
    std::map<QString, QVariant, bool (*)(const QString&, const QString&)> given(
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const auto& [field, value] : values)
        given[field] = value;
    for (const FieldDef& f : db.fields(table)) {
        QVariant value;
        if (const auto it = given.find(f.name); it != given.end()) {
            value = it->second;
        } else {
            switch (f.kind) {
            case FieldKind::Currency:
                value = amount().toDouble();
                break;
            case FieldKind::Single:
            case FieldKind::Double:
                if (f.name.endsWith(QLatin1String("_s"), Qt::CaseInsensitive) || named(f.name, {"sati", "praznik"}))
                    value = kHours;
                else if (named(f.name, {"procenat", "stopa", "koef", "ocena", "kurs", "dodatak", "uslovi"}))
                    value = 100.0;
                else
                    value = amount().toDouble();
                break;
            case FieldKind::Text:
            case FieldKind::Memo:
                value = text(std::min(f.kind == FieldKind::Memo ? 40 : (f.size > 0 ? f.size : 50), 40));
                break;
            default:
                continue;
            }
        }
        names << f.name;
        marks << QStringLiteral("?");
        params << value;
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
               params);
    return db.queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

}  // namespace Largest
