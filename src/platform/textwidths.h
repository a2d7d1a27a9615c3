#pragma once
// The widths of stored texts in one print font, in the layout units of
// printerFont(), exactly as shaping the shown text gives them.
//
// Long reports place thousands of texts, most of them new (a row number, an
// amount). Shaping each costs far more than adding up its characters, and in
// the report fonts the two agree wherever shaping adds nothing of its own:
// a text of printable ASCII characters (the YU-ASCII signs among them) is
// summed from its characters' advances when each pair of neighbours in it
// has been shaped once to its own two glyphs with the sum of their advances.
// A pair that the font kerns or joins into a ligature ("AV", "fi") leaves its
// texts to be shaped whole, as does any other character, so no width differs
// from the shaped one by as much as a bit.
#include "platform/printer.h"
#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <array>
#include <optional>
#include <vector>

class TextWidths {
public:
    explicit TextWidths(const PrintFont& font);

    const PrintFont& font() const { return font_; }
    // The height of one line.
    double height() const { return height_; }
    // The width of the text as drawn: summed where that is exact, otherwise
    // shaped (and kept, since the same texts come back).
    double width(const QString& stored);
    // The text shaped whole, as the backends draw it.
    double shaped(const QString& stored) const;
    // The width summed from the characters, shaping those characters and
    // pairs not met before; nullopt where the text must be shaped whole or
    // the font is not one whose shaping is known to add up.
    std::optional<double> summed(const QString& stored);

private:
    // What shaping does with a character or a pair of neighbours.
    enum class Shaping : quint8 { Unknown, Adds, Changes };
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kLast = 0x7E;
    static constexpr int kCount = kLast - kFirst + 1;

    std::optional<double> sum(const QString& stored, bool learn);
    void learnCharacter(int c);
    Shaping learnPair(int a, int b) const;
    QList<quint32> glyphs(const QString& shown) const;

    PrintFont font_;
    QFont qfont_;
    QFontMetricsF metrics_;
    double height_;
    bool summable_;
    int shapedTexts_ = 0;
    QHash<QString, double> widths_;
    std::array<Shaping, kCount> characters_;
    std::array<double, kCount> advances_;
    std::array<quint32, kCount> glyphs_;
    std::vector<Shaping> pairs_;
};
