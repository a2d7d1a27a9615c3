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
    printer.setFontSize(printer.fontSize() - 0.5);
    StampajDesno(amountText(iznos, decimale), x, y);
    printer.setFontSize(printer.fontSize() + 0.5);
}

void CrtajHorizontalu(Millimetres x1, Millimetres x2, Millimetres y)
{
    currentPrinter().line(x1.value, y.value, x2.value, y.value);
}

void CrtajVertikalu(Millimetres y1, Millimetres y2, Millimetres x)
{
    currentPrinter().line(x.value, y1.value, x.value, y2.value);
}

void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak)
{
    StampajPrelomljeno(tekst, x, y, maxZnakova, korak, 0);
}

void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak, Millimetres sirina)
{
    const auto printLine = [&sirina](const QString& line, Money lx, Money ly) {
        StampajUSirinu(line, lx, ly, sirina);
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
                lineY += korak;
                line.clear();
            }
            word.clear();
            ++i;  // the line feed of CR LF
        } else if (c == QLatin1Char(' ')) {
            line = trimBlanks(line + blank + word);
            if (line.size() > maxZnakova) {
                printLine(line, x, lineY);
                lineY += korak;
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

void StampajUKucice(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina / Money(2), y);
}

void StampajUKuciceDesno(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina, y);
}

double fittedFontSize(const QString& tekst, Millimetres sirina, Millimetres visina)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    const double width = printer.textWidth(tekst);
    const double height = printer.textHeight();
    const bool wide = sirina.value > 0 && width > sirina.value;
    const bool high = visina.value > 0 && height > visina.value;
    if (!wide && !high)
        return size;
    // Widths and heights grow with the size; the tenth below the proportion,
    // lowered further should the glyphs' rounding still leave it too large.
    double ratio = 1;
    if (wide)
        ratio = sirina.value / width;
    if (high)
        ratio = std::min(ratio, visina.value / height);
    double fitted = std::floor(size * ratio * 10) / 10;
    printer.setFontSize(fitted);
    while (fitted > 0.1 && ((sirina.value > 0 && printer.textWidth(tekst) > sirina.value)
                            || (visina.value > 0 && printer.textHeight() > visina.value))) {
        fitted = std::round(fitted * 10 - 1) / 10;
        printer.setFontSize(fitted);
    }
    printer.setFontSize(size);
    return fitted;
}

double StampajUSirinu(const PrintValue& tekst, Money x, Money y, Millimetres sirina, TextAnchor sidro,
                      Millimetres visina)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    if (!tekst.isNull())
        printer.setFontSize(fittedFontSize(tekst.text(), sirina, visina));
    const double width = tekst.isNull() ? 0 : printer.textWidth(tekst.text());
    switch (sidro) {
    case TextAnchor::Left:
        StampajTekst(tekst, x, y);
        break;
    case TextAnchor::Centre:
        StampajCentrirano(tekst, x, y);
        break;
    case TextAnchor::Right:
        StampajDesno(tekst, x, y);
        break;
    }
    printer.setFontSize(size);
    return width;
}

double StampajIznosUSirinu(Money iznos, Money x, Money y, int decimale, Millimetres sirina)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(printer.fontSize() - 0.5);
    const double width = StampajUSirinu(amountText(iznos, decimale), x, y, sirina, TextAnchor::Right);
    printer.setFontSize(printer.fontSize() + 0.5);
    return width;
}

void StampajNatpisIIznos(const QString& natpis, Money x, Money iznos, Money kraj, Money y, Millimetres sirinaIznosa,
                         bool podebljanIznos)
{
    Printer& printer = currentPrinter();
    const bool bold = printer.fontBold();
    printer.setFontBold(bold || podebljanIznos);
    const double width = StampajIznosUSirinu(iznos, kraj, y, 2, sirinaIznosa);
    printer.setFontBold(bold);
    StampajUSirinu(natpis, x, y, (kraj - x).toDouble() - width - 1);
}

namespace {
// `words` broken into lines no wider than `width` in the current font; a
// word wider than that stands alone on its line.
QStringList brokenLines(const QStringList& words, double width)
{
    Printer& printer = currentPrinter();
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && printer.textWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}
}  // namespace

QStringList wrappedLines(const QString& tekst, Millimetres sirina)
{
    return brokenLines(tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts), sirina.value);
}

void StampajUProstor(const QString& tekst, Money x, Money y, Millimetres sirina, Millimetres visina)
{
    Printer& printer = currentPrinter();
    // A text that fits stands as it is, blanks and all.
    if (printer.textWidth(tekst) <= sirina.value) {
        StampajTekst(tekst, x, y);
        return;
    }
    const QStringList words = tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const double size = printer.fontSize();
    QStringList lines = brokenLines(words, sirina.value);
    // Lines that do not fit the height are tried again a tenth of a point
    // smaller, where more words go on a line and the lines come closer.
    while (lines.size() > 1 && printer.fontSize() > 0.1
           && printer.textHeight() * double(lines.size()) > visina.value) {
        printer.setFontSize(std::round(printer.fontSize() * 10 - 1) / 10);
        lines = brokenLines(words, sirina.value);
    }
    const double step = printer.textHeight();
    for (qsizetype i = 0; i < lines.size(); ++i)
        StampajUSirinu(lines[i], x, y + Money::fromDouble(step * double(i)), sirina);
    printer.setFontSize(size);
}

namespace {
// The row a refusal names; empty outside the rows of a printout.
QString printedRow;

// The font size and face of the current printer, put back however the
// scope ends.
class KeptFont {
public:
    KeptFont() : size_(currentPrinter().fontSize()), condensed_(currentPrinter().fontCondensed()) {}
    ~KeptFont()
    {
        currentPrinter().setFontSize(size_);
        currentPrinter().setFontCondensed(condensed_);
    }
    KeptFont(const KeptFont&) = delete;
    KeptFont& operator=(const KeptFont&) = delete;

private:
    double size_;
    bool condensed_;
};

void refuse(const QString& text)
{
    const QString where = printedRow.isEmpty() ? QString() : QStringLiteral(" u redu ") + printedRow;
    throw RefusedError(QLatin1Char('"') + trimBlanks(text) + QLatin1Char('"') + where
                       + QStringLiteral(" ne staje u svoje polje ni u najsitnijim slovima, pa ni{ta nije od{tampano."));
}

// Sets the current printer to the largest size at which `text` is at most
// `width` wide, down to the smallest size, and to the narrower face where
// even that is too wide. False when the text is wider all the same.
bool fitFont(const QString& text, double width)
{
    Printer& printer = currentPrinter();
    const double size = printer.fontSize();
    if (printer.textWidth(text) <= width)
        return true;
    if (size > kSmallestPrintSize)
        printer.setFontSize(std::max(kSmallestPrintSize, fittedFontSize(text, width)));
    if (printer.textWidth(text) <= width)
        return true;
    printer.setFontSize(size);
    printer.setFontCondensed(true);
    if (size > kSmallestPrintSize)
        printer.setFontSize(std::max(kSmallestPrintSize, fittedFontSize(text, width)));
    return printer.textWidth(text) <= width;
}
}  // namespace

PrintedRow::PrintedRow(const QString& row) : outer_(std::exchange(printedRow, trimBlanks(row))) {}

PrintedRow::~PrintedRow()
{
    printedRow = outer_;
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
