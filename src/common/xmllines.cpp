/*
 * Builds XML as UTF-8 bytes in one growing buffer. The writing methods first reserve the exact
 * number of bytes they add, then append them and a line end; leaf passes its value through the
 * escaping, while names and raw lines go in as given.
 */
#include "common/xmllines.h"
#include "platform/textfile.h"
#include <algorithm>

namespace {
QString escape(const QString& value, bool attribute)
{
    // Characters are replaced before the escaping, and the escaping looks at the input one
    // character at a time, so the ampersand of an inserted entity is never escaped again.
    const QString text = xmlCharactersOnly(value, true);
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\'':
            out += attribute ? QLatin1String("&apos;") : QLatin1String("'");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

constexpr QByteArrayView kLineEnd("\r\n");
}  // namespace

QString XmlLines::escapeText(const QString& value)
{
    return escape(value, false);
}

QString XmlLines::escapeAttribute(const QString& value)
{
    return escape(value, true);
}

void XmlLines::room(qsizetype more)
{
    // Appending grows the buffer by what is appended, not in steps; a file
    // of many lines would be copied over and over.
    if (bytes_.capacity() - bytes_.size() < more)
        bytes_.reserve(std::max(2 * bytes_.capacity(), bytes_.size() + more));
}

void XmlLines::raw(QByteArrayView line)
{
    room(line.size() + 2);
    bytes_ += line;
    bytes_ += kLineEnd;
}

void XmlLines::open(QByteArrayView name)
{
    room(name.size() + 4);
    bytes_ += '<';
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}

void XmlLines::close(QByteArrayView name)
{
    room(name.size() + 5);
    bytes_ += "</";
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}

void XmlLines::leaf(QByteArrayView name, const QString& value)
{
    const QByteArray text = escapeText(value).toUtf8();
    // Two names, the text in UTF-8 bytes and 7 more: three angle brackets, the two characters that
    // open the end tag, and CR LF. Name Iznos with value 5 takes 10 + 1 + 7 = 18 bytes.
    room(2 * name.size() + text.size() + 7);
    bytes_ += '<';
    bytes_ += name;
    bytes_ += '>';
    bytes_ += text;
    bytes_ += "</";
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}
