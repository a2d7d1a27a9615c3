#include "platform/textfile.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include <QtCore/QSaveFile>

TextFileWriter::TextFileWriter() = default;
TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::open(const QString& path)
{
    file_ = std::make_unique<QSaveFile>(findPath(path));
    error_.clear();
    if (file_->open(QIODevice::WriteOnly))
        return true;
    error_ = file_->errorString();
    file_.reset();
    return false;
}

void TextFileWriter::writeLine(const QString& line)
{
    if (!file_)
        return;
    // A failed write is remembered by QSaveFile and makes commit() fail.
    file_->write(textFileLine(line));
}

bool TextFileWriter::commit()
{
    if (!file_) {
        if (error_.isEmpty())
            error_ = QStringLiteral("The file is not open");
        return false;
    }
    const bool ok = file_->commit();
    if (!ok)
        error_ = file_->errorString();
    file_.reset();
    return ok;
}

QString TextFileWriter::errorString() const
{
    return error_;
}

namespace {
// C0, DEL and C1.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
}  // namespace

QByteArray textFileLine(const QString& line)
{
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line.at(i).unicode();
        if (isControl(c))
            bytes += ' ';
        else if (c <= 0xFF)
            bytes += char(c);
        else
            bytes += '?';
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(c) && i + 1 < n && line.at(i + 1).isLowSurrogate())
            ++i;
    }
    bytes += "\r\n";
    return bytes;
}

QString xmlCharactersOnly(const QString& text, bool allControls)
{
    QString clean;
    clean.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        const bool pair = ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair            ? QChar::surrogateToUcs4(ch, text.at(i + 1))
                              : ch.isSurrogate() ? char32_t(0xFFFF)
                                                 : char32_t(ch.unicode());
        const bool control = allControls ? isControl(code)
                                         : code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r';
        // U+FDD0 to U+FDEF and the last two code points of every plane.
        const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
        if (control || nonCharacter) {
            clean += QChar(u' ');
        } else {
            clean += ch;
            if (pair)
                clean += text.at(i + 1);
        }
        if (pair)
            ++i;
    }
    return clean;
}

QString separatedRecord(const QStringList& fields, QChar separator)
{
    QString record;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0)
            record += separator;
        for (const QChar c : fields.at(f))
            record += c == separator || isControl(c.unicode()) ? QChar(u' ') : c;
    }
    return record;
}

bool writeTextFile(const QString& path, const QStringList& lines)
{
    TextFileWriter writer;
    if (writer.open(path)) {
        for (const QString& line : lines)
            writer.writeLine(line);
        if (writer.commit())
            return true;
    }
    reportError(QStringLiteral("Greska!"), writer.errorString());
    return false;
}
