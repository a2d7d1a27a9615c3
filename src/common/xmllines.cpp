#include "common/xmllines.h"
#include "platform/textfile.h"

namespace {
QString escape(const QString& value, bool attribute)
{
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

void XmlLines::raw(QByteArrayView line)
{
    bytes_ += line;
    bytes_ += kLineEnd;
}

void XmlLines::open(QByteArrayView name)
{
    bytes_ += '<';
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}

void XmlLines::close(QByteArrayView name)
{
    bytes_ += "</";
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}

void XmlLines::leaf(QByteArrayView name, const QString& value)
{
    bytes_ += '<';
    bytes_ += name;
    bytes_ += '>';
    bytes_ += escapeText(value).toUtf8();
    bytes_ += "</";
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineEnd;
}
