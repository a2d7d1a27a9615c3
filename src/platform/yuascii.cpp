#include "platform/yuascii.h"

namespace {
// Stored sign and the letter it stands for, in the order of the convention.
constexpr char16_t kPairs[][2] = {
    {u'[', u'Š'}, {u'\\', u'Đ'}, {u']', u'Ć'}, {u'^', u'Č'}, {u'@', u'Ž'},
    {u'{', u'š'}, {u'|', u'đ'},  {u'}', u'ć'}, {u'~', u'č'}, {u'`', u'ž'},
};

QString translate(const QString& text, int from, int to)
{
    QString result = text;
    for (QChar& c : result) {
        for (const auto& pair : kPairs) {
            if (c.unicode() == pair[from]) {
                c = QChar(pair[to]);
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
