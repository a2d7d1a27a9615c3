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

QByteArray textFileLine(const QString& line)
{
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    for (const QChar c : line)
        bytes += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    bytes += "\r\n";
    return bytes;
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
