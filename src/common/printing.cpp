#include "common/printing.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The layer works in millimetres; this is only the twips figure the
// centring arithmetic is written in (56.7 twips to the millimetre).
const double kTwipsPerMm = 56.7;

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}


bool hasNonBlank(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

void printAt(const QString& text, double x, double y)
{
    Printer& printer = currentPrinter();
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

// The text's width in twips, as the centring arithmetic wants it.
double widthInTwips(const QString& text)
{
    return currentPrinter().textWidth(text) * kTwipsPerMm;
}

QString amountText(Money iznos, int decimale)
{
    const QString pattern = decimale == 2   ? QStringLiteral("#,##0.00")
                            : decimale == 3 ? QStringLiteral("#,##0.000")
                                            : QStringLiteral("#,##0.0000");
    return formatNumber(iznos, pattern);
}

// Amounts stand half a point smaller than the text around them, but no
// smaller than a person reads.
double amountSize(double size)
{
    return std::max(std::min(size, kSmallestPrintSize), size - 0.5);
}

void boxedRow(const QString& tekst, Money sirina, Money left, Money y)
{
    const int n = int(tekst.size());
    for (int i = 0; i < n; ++i)
        StampajTekst(QString(tekst.at(i)), left + Money(1) + Money(i) * sirina, y);
    const Money bottom = y + Money::fromUnits(35000);  // 3.5 mm
    for (int k = 0; k <= n; ++k)
        CrtajVertikalu(y, bottom, left + Money(k) * sirina);
    CrtajHorizontalu(left, left + Money(n) * sirina, bottom);
}
}

PrintValue::PrintValue(int value) : text_(QString::number(value)) {}
PrintValue::PrintValue(qint64 value) : text_(QString::number(value)) {}
PrintValue::PrintValue(double value) : text_(plainNumber(value)) {}
PrintValue::PrintValue(Money value) : text_(plainNumber(value)) {}
PrintValue::PrintValue(const QDate& value) : text_(dateText(value)), null_(!value.isValid()) {}

PrintValue::PrintValue(const QVariant& value)
{
    if (value.isNull()) {
        null_ = true;
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        text_ = dateText(value.toDate());
        break;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        text_ = moment.time() == QTime(0, 0)
                    ? dateText(moment.date())
                    : moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        text_ = value.toString();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        text_ = plainNumber(value.toDouble());
        break;
    case QMetaType::Bool:
        text_ = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            text_ = plainNumber(value.value<Money>());
        else
            text_ = value.toString();
    }
}

void StampajTekst(const PrintValue& tekst, Money x, Money y)
{
    printAt(tekst.isNull() ? QString() : tekst.text(), x.toDouble(), y.toDouble());
}

void StampajCentrirano(const PrintValue& tekst, Money x, Money y)
{
    const QString text = tekst.isNull() ? QString() : tekst.text();
    const Money left = x - Money::fromDouble(widthInTwips(text) / 113.4);
    printAt(text, left.toDouble(), y.toDouble());
}

void StampajDesno(const PrintValue& tekst, Money x, Money y)
{
    const QString text = tekst.isNull() ? QString() : tekst.text();
    const Money left = x - Money::fromDouble(widthInTwips(text) / kTwipsPerMm);
    printAt(text, left.toDouble(), y.toDouble());
}

void StampajIznos(Money iznos, Money x, Money y, int decimale)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    printer.setFontSize(amountSize(size));
    StampajDesno(amountText(iznos, decimale), x, y);
    printer.setFontSize(size);
}

void CrtajHorizontalu(Millimetres x1, Millimetres x2, Millimetres y)
{
    currentPrinter().line(x1.value, y.value, x2.value, y.value);
}

void CrtajVertikalu(Millimetres y1, Millimetres y2, Millimetres x)
{
    currentPrinter().line(x.value, y1.value, x.value, y2.value);
}

void StampajUKucice(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina / Money(2), y);
}

void StampajUKuciceDesno(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina, y);
}

namespace {
// The row a refusal names; empty outside the rows of a printout.
QString printedRow;

// The font size and face of the current printer, put back however the
// scope ends.
class KeptFont {
public:
    KeptFont()
        : size_(currentPrinter().fontSize()), condensed_(currentPrinter().fontCondensed()),
          bold_(currentPrinter().fontBold())
    {
    }
    ~KeptFont()
    {
        currentPrinter().setFontSize(size_);
        currentPrinter().setFontCondensed(condensed_);
        currentPrinter().setFontBold(bold_);
    }
    KeptFont(const KeptFont&) = delete;
    KeptFont& operator=(const KeptFont&) = delete;
    double size() const { return size_; }

private:
    double size_;
    bool condensed_;
    bool bold_;
};

// Digits with their signs and no letter: an amount, an account, a date, a
// reference. Such a text is read whole or not at all.
bool isNumber(const QString& word)
{
    bool digit = false;
    for (QChar c : word) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral(",.-+/:()%*").contains(c))
            return false;
    }
    return digit;
}

void refuse(const QString& text)
{
    const QString where = printedRow.isEmpty() ? QString() : QStringLiteral(" u redu ") + printedRow;
    throw RefusedError(QLatin1Char('"') + trimBlanks(text) + QLatin1Char('"') + where
                       + QStringLiteral(" ne staje u svoje polje ni u najsitnijim slovima, pa ni{ta nije od{tampano."));
}

// A piece of a line and whether a blank stands before it.
struct Piece {
    QString text;
    bool blankBefore;
};

// `word` in pieces no wider than `width`: broken after its hyphens where it
// can be, otherwise between its characters with a hyphen at the break.
void splitWord(const QString& word, double width, std::vector<Piece>& pieces)
{
    Printer& printer = currentPrinter();
    QStringList parts;
    QString part;
    for (QChar c : word) {
        part += c;
        if (c == QLatin1Char('-')) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts << part;
    bool first = true;
    for (const QString& p : parts) {
        if (printer.textWidth(p) <= width) {
            pieces.push_back({p, first});
        } else {
            const QString hyphen = QStringLiteral("-");
            QString chunk;
            for (qsizetype i = 0; i < p.size(); ++i) {
                const QChar c = p.at(i);
                // The last character may end the word where a hyphen would not fit after it.
                const bool last = i + 1 == p.size();
                if (!chunk.isEmpty() && printer.textWidth(chunk + c + (last ? QString() : hyphen)) > width) {
                    pieces.push_back({chunk + hyphen, first});
                    first = false;
                    chunk.clear();
                }
                chunk += c;
            }
            pieces.push_back({chunk, first});
        }
        first = false;
    }
}

// `text` in lines no wider than `width` in the current font, broken at
// blanks; a word wider than that is broken too, a number never.
QStringList brokenLines(const QString& text, double width)
{
    Printer& printer = currentPrinter();
    std::vector<Piece> pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (printer.textWidth(word) <= width || isNumber(word))
            pieces.push_back({word, true});
        else
            splitWord(word, width, pieces);
    }
    QStringList lines;
    QString line;
    for (const Piece& piece : pieces) {
        if (line.isEmpty()) {
            line = piece.text;
            continue;
        }
        const QString longer = line + (piece.blankBefore ? QStringLiteral(" ") : QString()) + piece.text;
        if (printer.textWidth(longer) > width) {
            lines << line;
            line = piece.text;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void placeLine(const PrintValue& text, Money x, Money y, TextAnchor sidro)
{
    switch (sidro) {
    case TextAnchor::Left:
        StampajTekst(text, x, y);
        break;
    case TextAnchor::Centre:
        StampajCentrirano(text, x, y);
        break;
    case TextAnchor::Right:
        StampajDesno(text, x, y);
        break;
    }
}
}  // namespace

PrintedRow::PrintedRow(const QString& row) : outer_(std::exchange(printedRow, trimBlanks(row))) {}

PrintedRow::~PrintedRow()
{
    printedRow = outer_;
}

double fittedFontSize(const QString& tekst, Millimetres sirina, Millimetres visina)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    const double width = printer.textWidth(tekst);
    const double height = printer.textHeight();
    const bool wide = sirina.value > 0 && width > sirina.value;
    const bool high = visina.value > 0 && height > visina.value;
    const double smallest = std::min(size, kSmallestPrintSize);
    if ((!wide && !high) || size <= smallest)
        return size;
    // Widths and heights grow with the size; the tenth below the proportion,
    // lowered further should the glyphs' rounding still leave it too large.
    double ratio = 1;
    if (wide)
        ratio = sirina.value / width;
    if (high)
        ratio = std::min(ratio, visina.value / height);
    double fitted = std::max(smallest, std::floor(size * ratio * 10) / 10);
    KeptFont kept;
    printer.setFontSize(fitted);
    while (fitted > smallest && ((sirina.value > 0 && printer.textWidth(tekst) > sirina.value)
                                 || (visina.value > 0 && printer.textHeight() > visina.value))) {
        fitted = std::max(smallest, std::round(fitted * 10 - 1) / 10);
        printer.setFontSize(fitted);
    }
    return fitted;
}

namespace {
// Sets the current printer to the largest size at which `text` fits the
// room, down to the smallest size, and to the narrower face where even that
// is too wide, a number plain where bold is too wide even then. False when
// the text is wider than the room all the same.
bool fitFont(const QString& text, Millimetres sirina, Millimetres visina = 0)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    printer.setFontSize(fittedFontSize(text, sirina, visina));
    if (sirina.value <= 0 || printer.textWidth(text) <= sirina.value)
        return true;
    printer.setFontSize(size);
    printer.setFontCondensed(true);
    printer.setFontSize(fittedFontSize(text, sirina, visina));
    if (printer.textWidth(text) <= sirina.value)
        return true;
    // Bold letters are wider still: a number is better read whole in plain
    // ones than refused.
    if (!printer.fontBold() || !isNumber(text))
        return false;
    printer.setFontBold(false);
    printer.setFontSize(size);
    printer.setFontSize(fittedFontSize(text, sirina, visina));
    return printer.textWidth(text) <= sirina.value;
}
}  // namespace

double StampajUSirinu(const PrintValue& tekst, Money x, Money y, Millimetres sirina, TextAnchor sidro,
                      Millimetres visina)
{
    if (tekst.isNull()) {
        placeLine(tekst, x, y, sidro);
        return 0;
    }
    Printer& printer = currentPrinter();
    const double lineHeight = printer.textHeight();
    KeptFont kept;
    const QString& text = tekst.text();
    if (fitFont(text, sirina, visina)) {
        placeLine(tekst, x, y, sidro);
        return printer.textWidth(text);
    }
    // Too wide even at the smallest size: on lines of that size, as a block
    // centred on the line the text would have taken.
    const QStringList lines = brokenLines(text, sirina.value);
    double widest = 0;
    for (const QString& line : lines) {
        if (printer.textWidth(line) > sirina.value)
            refuse(line);
        widest = std::max(widest, printer.textWidth(line));
    }
    const double step = printer.textHeight();
    const double top = y.toDouble() + (lineHeight - step * double(lines.size())) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i)
        placeLine(lines[i], x, Money::fromDouble(top + step * double(i)), sidro);
    return widest;
}

double StampajIznosUSirinu(Money iznos, Money x, Money y, int decimale, Millimetres sirina)
{
    Printer& printer = currentPrinter();
    KeptFont kept;
    printer.setFontSize(amountSize(printer.fontSize()));
    const QString text = amountText(iznos, decimale);
    if (!fitFont(text, sirina))
        refuse(text);
    StampajDesno(text, x, y);
    return printer.textWidth(text);
}

void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak)
{
    StampajPrelomljeno(tekst, x, y, maxZnakova, korak, 0);
}

void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak, Millimetres sirina)
{
    // A line too wide for its room even in the smallest size goes on as
    // many lines as its words need.
    const auto printLine = [&sirina, &korak](const QString& line, Money lx, Money& ly) {
        KeptFont kept;
        if (sirina.value <= 0 || fitFont(line, sirina)) {
            StampajTekst(line, lx, ly);
            ly += korak;
            return;
        }
        for (const QString& piece : brokenLines(line, sirina.value)) {
            if (currentPrinter().textWidth(piece) > sirina.value)
                refuse(piece);
            StampajTekst(piece, lx, ly);
            ly += korak;
        }
    };
    // y is the caller's and is handed back unchanged; the lines move a copy.
    Money lineY = y;
    QString line;
    QString word;
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r')) {
            line = line + blank + word;
            if (hasNonBlank(line)) {
                printLine(line, x, lineY);
                line.clear();
            }
            word.clear();
            ++i;  // the line feed of CR LF
        } else if (c == QLatin1Char(' ')) {
            line = trimBlanks(line + blank + word);
            if (line.size() > maxZnakova) {
                printLine(line, x, lineY);
                line.clear();
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (hasNonBlank(line)) {
        if (!word.isEmpty())
            line = trimBlanks(line + blank + word);
        printLine(line, x, lineY);
    } else if (!word.isEmpty()) {
        printLine(word, x, lineY);
    }
}

void StampajNatpisIIznos(const QString& natpis, Money x, Money iznos, Money kraj, Money y, Millimetres sirinaIznosa,
                         bool podebljanIznos)
{
    Printer& printer = currentPrinter();
    double width = 0;
    {
        // A refused amount leaves the bold as it found it too.
        const KeptFont kept;
        printer.setFontBold(printer.fontBold() || podebljanIznos);
        width = StampajIznosUSirinu(iznos, kraj, y, 2, sirinaIznosa);
    }
    StampajUSirinu(natpis, x, y, (kraj - x).toDouble() - width - 1);
}

QStringList wrappedLines(const QString& tekst, Millimetres sirina)
{
    return brokenLines(tekst, sirina.value);
}

double StampajUProstor(const QString& tekst, Money x, Money y, Millimetres sirina, Millimetres visina)
{
    Printer& printer = currentPrinter();
    // A text that fits stands as it is, blanks and all.
    if (printer.textWidth(tekst) <= sirina.value) {
        StampajTekst(tekst, x, y);
        return printer.textHeight();
    }
    KeptFont kept;
    const double smallest = std::min(kept.size(), kSmallestPrintSize);
    QStringList lines = brokenLines(tekst, sirina.value);
    if (lines.isEmpty())
        return 0;
    // Lines that do not fit the height are tried again a tenth of a point
    // smaller, where more words go on a line and the lines come closer,
    // and at the smallest size in the narrower face.
    const auto tooHigh = [&] { return lines.size() > 1 && printer.textHeight() * double(lines.size()) > visina.value; };
    while (tooHigh() && printer.fontSize() > smallest) {
        printer.setFontSize(std::max(smallest, std::round(printer.fontSize() * 10 - 1) / 10));
        lines = brokenLines(tekst, sirina.value);
    }
    if (tooHigh()) {
        printer.setFontCondensed(true);
        lines = brokenLines(tekst, sirina.value);
    }
    const double step = printer.textHeight();
    for (qsizetype i = 0; i < lines.size(); ++i)
        StampajUSirinu(lines[i], x, y + Money::fromDouble(step * double(i)), sirina);
    return step * double(lines.size());
}

void StampajUKuciceUPolje(const QString& tekst, Money sirina, Money x, Money y, Millimetres polje, TextAnchor sidro)
{
    const int n = int(tekst.size());
    if (n == 0)
        return;
    Printer& printer = currentPrinter();
    KeptFont kept;
    const double box = std::min(sirina.toDouble(), polje.value / double(n));
    // Each character a tenth of a millimetre clear of its box's sides: the
    // widest of them decides the size of all.
    QString widestCharacter;
    for (QChar c : tekst)
        if (printer.textWidth(QString(c)) > printer.textWidth(widestCharacter))
            widestCharacter = QString(c);
    if (!fitFont(widestCharacter, box - 0.2))
        refuse(tekst);
    const double widest = printer.textWidth(widestCharacter);
    const double row = box * double(n);
    const double left = sidro == TextAnchor::Right ? x.toDouble() - row : x.toDouble() - row / 2;
    const double inset = 1 + widest <= box - 0.1 ? 1 : (box - widest) / 2;
    for (int i = 0; i < n; ++i)
        StampajTekst(QString(tekst.at(i)), Money::fromDouble(left + inset + box * double(i)), y);
    const double bottom = y.toDouble() + 3.5;
    for (int k = 0; k <= n; ++k)
        CrtajVertikalu(y.toDouble(), bottom, left + box * double(k));
    CrtajHorizontalu(left, left + row, bottom);
}

ColumnRules::ColumnRules(std::initializer_list<double> rules) : ColumnRules(rules.begin(), rules.end()) {}

ColumnRules::ColumnRules(const double* first, const double* last) : rules_(first, last)
{
    std::sort(rules_.begin(), rules_.end());
}

double ColumnRules::room(double x, TextAnchor sidro) const
{
    constexpr double clear = 0.5;
    // The rules around x; a text ending on a rule belongs to the column left of it.
    const auto after = sidro == TextAnchor::Right ? std::lower_bound(rules_.begin(), rules_.end(), x)
                                                  : std::upper_bound(rules_.begin(), rules_.end(), x);
    if (after == rules_.begin() || after == rules_.end())
        return 1e9;
    const double left = *(after - 1) + clear;
    const double right = *after - clear;
    switch (sidro) {
    case TextAnchor::Left:
        return right - x;
    case TextAnchor::Centre:
        return 2 * std::min(x - left, right - x);
    case TextAnchor::Right:
        return x - left;
    }
    return 1e9;
}

void ColumnRules::text(const PrintValue& tekst, double x, double y, TextAnchor sidro) const
{
    StampajUSirinu(tekst, Money::fromDouble(x), Money::fromDouble(y), room(x, sidro), sidro);
}

double ColumnRules::textDown(const PrintValue& tekst, double x, double y, TextAnchor sidro) const
{
    const double width = room(x, sidro);
    KeptFont kept;
    if (tekst.isNull() || fitFont(tekst.text(), width)) {
        placeLine(tekst, Money::fromDouble(x), Money::fromDouble(y), sidro);
        return 0;
    }
    Printer& printer = currentPrinter();
    const QStringList lines = brokenLines(tekst.text(), width);
    for (const QString& line : lines)
        if (printer.textWidth(line) > width)
            refuse(line);
    const double step = printer.textHeight();
    for (qsizetype i = 0; i < lines.size(); ++i)
        placeLine(lines[i], Money::fromDouble(x), Money::fromDouble(y + step * double(i)), sidro);
    return step * double(lines.size() - 1);
}

void ColumnRules::amount(Money iznos, double x, double y, int decimale) const
{
    StampajIznosUSirinu(iznos, Money::fromDouble(x), Money::fromDouble(y), decimale, room(x, TextAnchor::Right));
}

void StampajPodatkeFirme(const CompanyData& p, Money x)
{
    Printer& printer = currentPrinter();
    // Centred on x, as wide as the page leaves right of it, 5 mm from its edge.
    const double room = 2 * (printer.pageWidth() - 5 - x.toDouble());
    auto line = [&](const QString& text, int y) { StampajUSirinu(text, x, Money(y), room, TextAnchor::Centre); };
    printer.setFontSize(10);
    line(p.naziv, 7);
    printer.setFontSize(8);
    line(p.adresa + QLatin1Char(' ') + p.grad, 12);
    line(QStringLiteral("mati~ni br: ") + p.maticni + QStringLiteral(", registracioni br: ") + p.registracioni, 16);
    line(QStringLiteral("[ifra delatnosti: ") + p.sifra, 20);
    line(QStringLiteral("PIB: ") + p.pib + QStringLiteral(", PDV: ") + p.pdv, 24);
    line(QStringLiteral("@iro ra~un: ") + p.ziroracun + QLatin1Char(' ') + p.banka, 28);
}

void StampajZaglavlje(const std::optional<CompanyData>& podaci, const QImage& logo)
{
    Printer& printer = currentPrinter();
    printer.setPaperSize(kPaperA4);
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontSize(10);
    printer.paintPicture(logo, 10, 12, 77.21, 21);

    if (podaci) {
        const CompanyData& p = *podaci;
        // Centred on 160, as wide as the page leaves right of it, 5 mm from its edge.
        const Money x(160);
        const double room = 90;
        auto line = [&](const QString& text, int y) { StampajUSirinu(text, x, Money(y), room, TextAnchor::Centre); };
        line(trimBlanks(p.naziv), 7);
        printer.setFontSize(8);
        line(trimBlanks(p.adresa) + QStringLiteral(" - ") + trimBlanks(p.grad), 12);
        line(QStringLiteral("mati~ni br: ") + trimBlanks(p.maticni) + QStringLiteral(", registracioni br: ")
                 + trimBlanks(p.registracioni),
             16);
        line(QStringLiteral("[ifra delatnosti: ") + trimBlanks(p.sifra), 20);
        line(QStringLiteral("PIB: ") + trimBlanks(p.pib) + QStringLiteral(", PDV: ") + trimBlanks(p.pdv), 24);
        line(QStringLiteral("@iro ra~un: ") + trimBlanks(p.ziroracun) + QStringLiteral(" ") + trimBlanks(p.banka), 28);
    }
    printer.setFontSize(8);

    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 200, 36);
    printer.setDrawWidth(1);
    CrtajHorizontalu(5, 200, 35);
}
