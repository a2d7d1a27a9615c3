#pragma once
// Text files written as 8-bit text with CR LF line ends. The lines go to a
// temporary file beside the target, which replaces the target only when it
// is complete: a failure leaves the old file as it was and no half file.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QSaveFile;

class TextFileWriter {
public:
    TextFileWriter();
    ~TextFileWriter();  // without commit() the old file stays and nothing is left behind
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Starts the file `path` (an existing file is found whatever its case).
    bool open(const QString& path);
    // One line as textFileLine writes it.
    void writeLine(const QString& line);
    // Puts the finished file in place; false when anything failed on the way.
    bool commit();
    QString errorString() const;

private:
    std::unique_ptr<QSaveFile> file_;
    QString error_;
};

// One line as the text files hold it: each character one byte (Latin-1;
// others as "?", a control character as a blank), then CR LF.
QByteArray textFileLine(const QString& line);

// One record of fields joined by `separator`: a separator, CR, LF or other
// control character inside a field becomes a blank, so no text ever adds a
// field or a record.
QString separatedRecord(const QStringList& fields, QChar separator = QLatin1Char(';'));

// `text` as an XML file can hold it: a character XML 1.0 does not allow (a
// control character other than tab, CR and LF; a non-character such as
// U+FFFE or U+FFFF; half a surrogate pair) becomes a blank, and so does every
// control character (tab, CR, LF and DEL to U+009F included) when
// `allControls` is set. Nothing after such a character is lost.
QString xmlCharactersOnly(const QString& text, bool allControls);

// Writes `lines` to `path`; on failure shows "Greska!" with the reason and returns false.
bool writeTextFile(const QString& path, const QStringList& lines);
