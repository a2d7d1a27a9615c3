#include "goldenlayout.h"
#include "testsupport.h"
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <cmath>

using Item = RecordingPrinterBackend::Item;

namespace {

bool round(double v)
{
    return std::abs(v * 2 - std::round(v * 2)) < 0.001;
}

QString num(double v)
{
    return QString::number(v, 'f', 2);
}

// The anchor of a text as its layout gives it: the one of left edge, right
// end and centre that falls on the half-millimetre grid of the layouts.
QChar anchorKind(const Item& item)
{
    const double w = printedWidth(item);
    if (round(item.x))
        return u'L';
    if (round(item.x + w))
        return u'R';
    if (round(item.x + w / 2))
        return u'C';
    return u'?';
}

double anchorAt(const Item& item, QChar kind)
{
    const double w = printedWidth(item);
    return kind == u'R' ? item.x + w : kind == u'C' ? item.x + w / 2 : item.x;
}

QString describe(const Item& item)
{
    using K = RecordingPrinterBackend::Kind;
    const QString where = QStringLiteral("%1/%2 ").arg(item.document).arg(item.page);
    switch (item.kind) {
    case K::Text: {
        const QChar k = anchorKind(item);
        return where
               + QStringLiteral("T %1 %2 %3 %4%5 %6")
                     .arg(k)
                     .arg(num(anchorAt(item, k)), num(item.y), QString::number(item.font.size),
                          QString(item.font.bold ? QStringLiteral("B") : QStringLiteral("-"))
                              + (item.font.condensed ? QStringLiteral("c") : QString()),
                          item.text);
    }
    case K::Line:
        return where
               + QStringLiteral("L %1 %2 %3 %4 w%5")
                     .arg(num(item.x), num(item.y), num(item.x2), num(item.y2))
                     .arg(item.drawWidth);
    case K::Box:
        return where + QStringLiteral("B %1 %2 %3 %4").arg(num(item.x), num(item.y), num(item.x2), num(item.y2));
    case K::Picture:
        return where + QStringLiteral("P %1 %2 %3 %4").arg(num(item.x), num(item.y), num(item.w), num(item.h));
    }
    return {};
}

}  // namespace

void expectGoldenLayout(const RecordingPrinterBackend& r, const QString& file)
{
    QStringList actual;
    for (const RecordingPrinterBackend::Page& page : r.pages())
        actual << QStringLiteral("page %1/%2 %3").arg(page.document).arg(page.page).arg(
            page.setup.orientation == PrinterOrientation::Landscape ? QStringLiteral("landscape")
                                                                    : QStringLiteral("portrait"));
    for (const Item& item : r.items())
        actual << describe(item);

    if (qEnvironmentVariableIsSet("PLATE_UPDATE_GOLDEN")) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&out) << actual.join(u'\n') << '\n';
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    QStringList expected = QTextStream(&in).readAll().split(u'\n');
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();

    // Texts compare by the anchor the golden file names, to 0.01 mm.
    const int pages = int(r.pages().size());
    ASSERT_EQ(actual.size(), expected.size()) << file.toStdString();
    for (int i = 0; i < actual.size(); ++i) {
        const QString& want = expected[i];
        if (i >= pages && want.section(u' ', 1, 1) == QLatin1String("T")) {
            const Item& item = r.items()[std::size_t(i - pages)];
            const QStringList parts = want.split(u' ');
            ASSERT_GE(parts.size(), 6) << want.toStdString();
            const QChar kind = parts[2].at(0);
            const double at = anchorAt(item, kind);
            EXPECT_LE(std::abs(at - parts[3].toDouble()), 0.01)
                << file.toStdString() << " line " << i + 1 << ": " << want.toStdString() << " is at " << at;
            const QString rest = want.section(u' ', 4);
            const QString got = describe(item).section(u' ', 4);
            EXPECT_EQ(got, rest) << file.toStdString() << " line " << i + 1;
            EXPECT_EQ(describe(item).section(u' ', 0, 1), want.section(u' ', 0, 1));
        } else {
            EXPECT_EQ(actual[i], want) << file.toStdString() << " line " << i + 1;
        }
    }
}
