#include "platform/textwidths.h"
#include "platform/yuascii.h"
#include <QtGui/QFontInfo>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>

namespace {
// The families the report fonts map to, whose shaping of these characters
// is known to be pairs at most (kerning, two-letter ligatures): the tests
// hold their summed widths to the shaped ones.
bool shapesByPairs(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    return family == installedFontFamily(QStringLiteral("yuoptimar"))
           || family == installedFontFamily(QStringLiteral("yufuturao"));
}

// A font that places only a few texts (a size tried while fitting one) is
// cheaper to shape text by text than to learn its characters and pairs.
constexpr int kShapedBeforeLearning = 64;
// Past this many kept shaped widths the font's are forgotten.
constexpr qsizetype kWidthsKept = 8192;
}  // namespace

TextWidths::TextWidths(const PrintFont& font)
    : font_(font), qfont_(printerFont(font)), metrics_(qfont_), height_(metrics_.height()),
      summable_(shapesByPairs(qfont_)), pairs_(summable_ ? kCount * kCount : 0, Shaping::Unknown)
{
    characters_.fill(Shaping::Unknown);
    advances_.fill(0);
    glyphs_.fill(0);
}

double TextWidths::width(const QString& stored)
{
    if (summable_)
        if (const auto w = sum(stored, shapedTexts_ >= kShapedBeforeLearning))
            return *w;
    const auto known = widths_.constFind(stored);
    if (known != widths_.constEnd())
        return *known;
    if (widths_.size() >= kWidthsKept)
        widths_.clear();
    ++shapedTexts_;
    return *widths_.insert(stored, shaped(stored));
}

double TextWidths::shaped(const QString& stored) const
{
    return metrics_.horizontalAdvance(yuToUnicode(stored), printerTextOption());
}

std::optional<double> TextWidths::summed(const QString& stored)
{
    if (!summable_)
        return std::nullopt;
    return sum(stored, true);
}

std::optional<double> TextWidths::sum(const QString& stored, bool learn)
{
    // Each advance is a whole number of 64ths, so the sum is exact in any
    // order, as the shaper's own is.
    double units = 0;
    int previous = -1;
    for (const QChar ch : stored) {
        const char16_t u = ch.unicode();
        if (u < kFirst || u > kLast)
            return std::nullopt;
        const int c = u - kFirst;
        if (characters_[c] == Shaping::Unknown) {
            if (!learn)
                return std::nullopt;
            learnCharacter(c);
        }
        if (characters_[c] != Shaping::Adds)
            return std::nullopt;
        if (previous >= 0) {
            Shaping& pair = pairs_[previous * kCount + c];
            if (pair == Shaping::Unknown) {
                if (!learn)
                    return std::nullopt;
                pair = learnPair(previous, c);
            }
            if (pair != Shaping::Adds)
                return std::nullopt;
        }
        units += advances_[c];
        previous = c;
    }
    return units;
}

void TextWidths::learnCharacter(int c)
{
    const QString shown = yuToUnicode(QString(QChar(char16_t(kFirst + c))));
    const QList<quint32> g = glyphs(shown);
    if (g.size() != 1) {
        characters_[c] = Shaping::Changes;
        return;
    }
    glyphs_[c] = g.front();
    advances_[c] = metrics_.horizontalAdvance(shown, printerTextOption());
    characters_[c] = Shaping::Adds;
}

TextWidths::Shaping TextWidths::learnPair(int a, int b) const
{
    const QString shown = yuToUnicode(QString(QChar(char16_t(kFirst + a))) + QChar(char16_t(kFirst + b)));
    if (glyphs(shown) != QList<quint32>{glyphs_[a], glyphs_[b]})
        return Shaping::Changes;
    return metrics_.horizontalAdvance(shown, printerTextOption()) == advances_[a] + advances_[b] ? Shaping::Adds
                                                                                                 : Shaping::Changes;
}

QList<quint32> TextWidths::glyphs(const QString& shown) const
{
    QTextLayout layout(shown, qfont_);
    layout.setTextOption(printerTextOption());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}
