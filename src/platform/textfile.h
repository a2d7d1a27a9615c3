#pragma once
// Text files written as 8-bit text in the system's code page with CR LF line
// ends. The lines go to a temporary file beside the target, which replaces
// the target only when it is complete: a failure leaves the old file as it
// was and no half file.
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TextFileWriter {
public:
    // Starts the file `path` (an existing file is found whatever its case);
    // false when its folder is not there.
    bool open(const QString& path);
    // One line as textFileLine writes it.
    void writeLine(const QString& line);
    // Puts the finished file in place; false when anything failed on the way.
    // Without commit() the old file stays and nothing is left behind.
    bool commit();
    QString errorString() const { return error_; }

private:
    QString path_;
    QByteArray contents_;
    bool open_ = false;
    QString error_;
};

// `text` in the code page of the text files, Windows-1250 (the system's code
// page, which has the Serbian letters): one byte a character. A character the
// code page lacks is one "?" (a surrogate pair is one character), a control
// character a blank. Every byte of every text file comes from here, so fields
// are cut and padded by the bytes they will have.
QByteArray codePageText(const QString& text);

// One line as the text files hold it: codePageText, then CR LF.
QByteArray textFileLine(const QString& line);

// One record of a fixed-width text file, built field by field in the code
// page's bytes: every field keeps its width and place whatever the text holds.
class FixedWidthRecord {
public:
    // The text as it stands.
    FixedWidthRecord& text(const QString& text);
    // The text without leading and trailing blanks, cut to its first `width`
    // characters, padded with blanks after it (left), blanks in front of it
    // (right) or zeros in front of it (zeros).
    FixedWidthRecord& left(const QString& text, int width);
    FixedWidthRecord& right(const QString& text, int width);
    FixedWidthRecord& zeros(const QString& text, int width);

    const QByteArray& bytes() const { return bytes_; }

private:
    FixedWidthRecord& fitted(const QString& text, int width, char pad, bool padInFront);
    QByteArray bytes_;
};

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

// Writes `lines` to `path` as one file set (files.h); on failure tells the
// user (reportWriteFailure, "Greska!") and returns false.
bool writeTextFile(const QString& path, const QStringList& lines);
// The same for records already in the code page (FixedWidthRecord), each
// followed by CR LF.
bool writeRecordFile(const QString& path, const QByteArrayList& records);
