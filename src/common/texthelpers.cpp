/*
 * Turns stored texts and amounts into fixed-width, grouped or plain-Latin strings and answers
 * calendar questions, keeping no state between calls apart from one constant list. The padding
 * functions share one fitting routine, which trims blanks first and then cuts or fills. Both
 * transliterations go through one letter lookup and differ in whether Unicode letters are
 * converted and whether other characters survive. Amounts are formatted in integer arithmetic
 * throughout, so no floating-point error enters the rounding.
 */
#include "common/texthelpers.h"
#include "platform/yuascii.h"

#include <cstdint>

namespace {

// Trimming comes before measuring, so outer blanks never use up the width. A text that is too long
// keeps its beginning whichever side is padded: "12345" in 3 gives "123", while "7" padded left
// with zeros gives "007".
QString fitted(const QString& tekst, int duzina, QChar pad, bool padLeft)
{
    if (duzina <= 0)
        return QString();
    const QString t = trimBlanks(tekst);
    if (t.size() >= duzina)
        return t.left(duzina);
    const QString padding(duzina - t.size(), pad);
    return padLeft ? padding + t : t + padding;
}

// The plain Latin letters of a Serbian letter, given as its YU-ASCII sign or
// (with unicodeLetters) as the Unicode letter; empty when c is neither.
QString plainLatin(QChar c, bool unicodeLetters)
{
    const QString latin = yuSignToLatin(c);
    if (!latin.isEmpty() || !unicodeLetters)
        return latin;
    // An unchanged first character means that the conversion knows no sign for c, so c is reported
    // as no Serbian letter.
    const QString sign = unicodeToYu(QString(c));
    return sign.at(0) == c ? QString() : yuSignToLatin(sign.at(0));
}

bool allowedInXml(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'%' || c == u'/' || c == u'+' || c == u'*' || c == u'.' || c == u'-';
}
}

int VratiBrojDana(int mesec, int godina)
{
    if (mesec < 1 || mesec > 12)
        return 0;
    if (mesec == 4 || mesec == 6 || mesec == 9 || mesec == 11)
        return 30;
    if (mesec == 2)
        return godina % 4 == 0 ? 29 : 28;
    return 31;
}

int VratiPoslednjiDan(int mesec, int godina)
{
    const int dana = VratiBrojDana(mesec, godina);
    return dana == 0 ? 31 : dana;
}

QString FormatirajIznos(Money iznos, int /*decimale*/)
{
    // Hundredths of the absolute amount, halves to even; unsigned so that
    // the whole Money range is written.
    const std::int64_t units = iznos.units();
    // Negating after the cast to unsigned is defined even for the smallest 64-bit value, whose
    // positive counterpart a signed integer cannot hold.
    const std::uint64_t magnitude =
        units < 0 ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    std::uint64_t h = magnitude / 100;
    const std::uint64_t rest = magnitude % 100;
    // Units are ten-thousandths: 12350 leaves 123 and rest 50, and odd 123 rises to 124 (1.24);
    // 12450 stays at 124.
    if (rest > 50 || (rest == 50 && h % 2 == 1))
        ++h;

    // Three digits at least leave one before the point: 5 hundredths become "005", then "0.05".
    QString digits = QString::number(h).rightJustified(3, QLatin1Char('0'));
    QString whole = digits.left(digits.size() - 2);
    // Working from the right keeps the positions still to come valid after each insertion.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    QString text = whole + QLatin1Char('.') + digits.right(2);
    if (h >= 100)
        text.prepend(QLatin1Char(' '));
    // The sign follows the unrounded units, so -20 units give "-0.00".
    if (units < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString PoravnajDesno(const QString& tekst, int duzina)
{
    return fitted(tekst, duzina, QLatin1Char(' '), true);
}

QString PoravnajLevo(const QString& tekst, int duzina)
{
    return fitted(tekst, duzina, QLatin1Char(' '), false);
}

QString DopuniNulama(const QString& tekst, int duzina)
{
    return fitted(tekst, duzina, QLatin1Char('0'), true);
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // A text of blanks alone ends with first equal to last and gives an empty result.
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString PresloviYU(const QString& tekst)
{
    QString result;
    result.reserve(tekst.size());
    for (QChar c : tekst) {
        // With false, Unicode letters pass through unchanged; only YU-ASCII signs are replaced.
        const QString latin = plainLatin(c, false);
        if (latin.isEmpty())
            result += c;
        else
            result += latin;
    }
    return result;
}

QString PresloviZaXML(const QString& tekst)
{
    const QString t = trimBlanks(tekst);
    QString result;
    result.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (allowedInXml(c)) {
            result += QChar(c);
            continue;
        }
        const QString latin = plainLatin(t.at(i), true);
        if (!latin.isEmpty()) {
            result += latin;
            continue;
        }
        // One character, one blank, also when it takes two UTF-16 units.
        if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
            ++i;
        result += QLatin1Char(' ');
    }
    return result;
}

const QStringList& monthChoices()
{
    static const QStringList choices = {
        QStringLiteral("1 - Januar"),    QStringLiteral("2 -  Februar"), QStringLiteral("3 - Mart"),
        QStringLiteral("4 - April"),     QStringLiteral("5 - Maj"),      QStringLiteral("6 - Jun"),
        QStringLiteral("7 - Jul"),       QStringLiteral("8 - Avgust"),   QStringLiteral("9 - Septembar"),
        QStringLiteral("10 - Oktobar"),  QStringLiteral("11- Novembar"), QStringLiteral("12 - Decembar"),
    };
    return choices;
}
