/*
 * Turns text into Windows-1250 bytes and gathers them in memory until a FileSet writes them.
 * TextFileWriter collects lines between open() and commit(), while the two free write functions
 * take the whole contents at once and also report a failure to the user. Text reaches bytes
 * through codePageText, which FixedWidthRecord relies on to count widths in bytes. The
 * separated-record and XML helpers stay in QString and only replace characters that would break
 * their format.
 */
#include "platform/textfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include <QtCore/QFileInfo>
#include <array>
#include <cerrno>

// Nothing is written here: the path is resolved, its folder checked, and the lines of an earlier
// uncommitted file dropped. A missing folder leaves its message in error_ for commit() to keep.
bool TextFileWriter::open(const QString& path)
{
    path_ = findPath(path);
    contents_.clear();
    error_.clear();
    open_ = QFileInfo(QFileInfo(path_).absolutePath()).isDir();
    if (!open_)
        error_ = folderFailureText(QFileInfo(path_).absolutePath(), ENOENT);
    return open_;
}

// A line written while no file is open is dropped silently; the caller learns of it from commit().
void TextFileWriter::writeLine(const QString& line)
{
    if (open_)
        contents_ += textFileLine(line);
}

bool TextFileWriter::commit()
{
    // The message left by a failed open() or commit() is kept, since it names the real cause; the
    // general one serves only when there is none.
    if (!open_) {
        if (error_.isEmpty())
            error_ = QStringLiteral("The file is not open");
        return false;
    }
    // Closed before the attempt, so whatever its outcome a second commit() returns false until
    // open() is called again.
    open_ = false;
    FileSet files;
    files.add(path_, std::exchange(contents_, QByteArray()));
    if (files.commit())
        return true;
    error_ = files.errorString();
    return false;
}

namespace {
// C0, DEL and C1.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The characters of bytes 0x80 to 0xFF of Windows-1250; 0 where a byte is no character.
constexpr std::array<char16_t, 128> kUpperHalf{
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The control test comes first for two reasons: U+0080 to U+009F would otherwise end as "?", and
// U+0000 must not reach the table, where 0 marks an undefined byte. The position in the table
// gives the byte: U+0160 is at index 10, so it becomes 0x8A.
char codePageByte(char16_t c)
{
    if (isControl(c))
        return ' ';
    if (c < 0x80)
        return char(c);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == c)
            return char(0x80 + i);
    return '?';
}
}  // namespace

QByteArray codePageText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is one character, and one the code page lacks.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            // Half a surrogate pair standing alone also costs exactly one byte.
            bytes += QChar::isSurrogate(c) ? '?' : codePageByte(c);
        }
    }
    return bytes;
}

// CR and LF inside the line have become blanks by the time the line end is added, so one call
// gives exactly one line.
QByteArray textFileLine(const QString& line)
{
    return codePageText(line) + "\r\n";
}

FixedWidthRecord& FixedWidthRecord::text(const QString& text)
{
    bytes_ += codePageText(text);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::left(const QString& text, int width)
{
    return fitted(text, width, ' ', false);
}

FixedWidthRecord& FixedWidthRecord::right(const QString& text, int width)
{
    return fitted(text, width, ' ', true);
}

FixedWidthRecord& FixedWidthRecord::zeros(const QString& text, int width)
{
    return fitted(text, width, '0', true);
}

// Shared by left, right and zeros. "125" in width 6 with zeros in front gives "000125"; "1234567"
// in width 5 gives "12345", since even a right-aligned field loses its end and not its beginning.
// A width of 0 or less adds nothing.
FixedWidthRecord& FixedWidthRecord::fitted(const QString& text, int width, char pad, bool padInFront)
{
    if (width <= 0)
        return *this;
    // Converted before trimming, so a tab or line end at either edge is already a blank and is
    // trimmed too.
    QByteArray field = codePageText(text);
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && field.at(first) == ' ')
        ++first;
    while (last > first && field.at(last - 1) == ' ')
        --last;
    // The limit to width also keeps the padding count below from going negative.
    field = field.mid(first, std::min<qsizetype>(last - first, width));
    const QByteArray padding(width - field.size(), pad);
    bytes_ += padInFront ? padding + field : field + padding;
    return *this;
}

QString xmlCharactersOnly(const QString& text, bool allControls)
{
    QString clean;
    clean.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        const bool pair = ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        // A lone surrogate is given the code U+FFFF so that the non-character test below catches
        // it without a case of its own.
        const char32_t code = pair            ? QChar::surrogateToUcs4(ch, text.at(i + 1))
                              : ch.isSurrogate() ? char32_t(0xFFFF)
                                                 : char32_t(ch.unicode());
        const bool control = allControls ? isControl(code)
                                         : code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r';
        // U+FDD0 to U+FDEF and the last two code points of every plane.
        const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
        // A rejected pair, such as the one for U+1FFFE, becomes a single blank, not two.
        if (control || nonCharacter) {
            clean += QChar(u' ');
        } else {
            clean += ch;
            if (pair)
                clean += text.at(i + 1);
        }
        // The low half is passed over whether the pair was kept or replaced; otherwise it would be
        // met again as a lone surrogate.
        if (pair)
            ++i;
    }
    return clean;
}

// Empty fields keep their place: "a;b", "" and "c" give "a b;;c". No separator follows the last
// field, and an empty list gives an empty record.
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

namespace {
bool commitReported(FileSet& files)
{
    if (files.commit())
        return true;
    reportWriteFailure(QStringLiteral("Greska!"), files.errorString(), files.errorDetail());
    return false;
}
}  // namespace

bool writeTextFile(const QString& path, const QStringList& lines)
{
    FileSet files;
    files.addText(path, lines);
    return commitReported(files);
}

// The records' bytes are written unchecked, so a CR LF already inside one would split it in the
// file.
bool writeRecordFile(const QString& path, const QByteArrayList& records)
{
    QByteArray contents;
    for (const QByteArray& record : records)
        contents += record + "\r\n";
    FileSet files;
    files.add(path, std::move(contents));
    return commitReported(files);
}
