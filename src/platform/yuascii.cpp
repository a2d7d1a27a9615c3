/*
 * Converts between stored YU-ASCII signs and Unicode letters through one table read in either
 * direction, and folds or spells out the stored signs. Characters outside the table pass through
 * the conversions unchanged.
 */
#include "platform/yuascii.h"

namespace {
// Stored sign and the letter it stands for, in the order of the convention.
constexpr char16_t kPairs[][2] = {
    {u'[', u'Š'}, {u'\\', u'Đ'}, {u']', u'Ć'}, {u'^', u'Č'}, {u'@', u'Ž'},
    {u'{', u'š'}, {u'|', u'đ'},  {u'}', u'ć'}, {u'~', u'č'}, {u'`', u'ž'},
};

// from and to are column indexes into kPairs, 0 for the sign and 1 for the letter. Each match
// replaces one character by one, so the length stays the same.
QString translate(const QString& text, int from, int to)
{
    QString result = text;
    for (QChar& c : result) {
        for (const auto& pair : kPairs) {
            if (c.unicode() == pair[from]) {
                c = QChar(pair[to]);
                // Without leaving the loop here, the character just replaced would be compared
                // with the remaining pairs.
                break;
            }
        }
    }
    return result;
}
}

QString yuToUnicode(const QString& stored)
{
    return translate(stored, 0, 1);
}

QString unicodeToYu(const QString& typed)
{
    return translate(typed, 1, 0);
}

// Not reversible: both signs for C with an accent give "C", and the result may be two letters
// long.
QString yuSignToLatin(QChar c)
{
    switch (c.unicode()) {
    case u'[': return QStringLiteral("S");
    case u'{': return QStringLiteral("s");
    case u']':
    case u'^': return QStringLiteral("C");
    case u'}':
    case u'~': return QStringLiteral("c");
    case u'\\': return QStringLiteral("Dj");
    case u'|': return QStringLiteral("dj");
    case u'@': return QStringLiteral("Z");
    case u'`': return QStringLiteral("z");
    default: return QString();
    }
}

QString yuUpper(const QString& stored)
{
    QString result = stored;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - u'a' + u'A'));
        else if (u >= u'{' && u <= u'~')  // { | } ~ to [ \ ] ^
            c = QChar(char16_t(u - 0x20));
        else if (u == u'`')
            c = QChar(u'@');
    }
    return result;
}
