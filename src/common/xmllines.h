#pragma once
// XML whose exact form a file format fixes, written line by line: UTF-8
// without a byte-order mark, CR LF after every line, no indentation. Element
// text escapes "&", "<" and ">", attribute values quotes too, and a control
// character (CR and LF included), a non-character (U+FFFE, U+FFFF, ...) or
// half a surrogate pair becomes a blank, so every leaf stays on one line and
// the file always parses.
#include <QtCore/QByteArray>
#include <QtCore/QString>

class XmlLines {
public:
    // A line written as given (the declaration, a start tag with attributes).
    void raw(QByteArrayView line);
    void open(QByteArrayView name);   // <name>
    void close(QByteArrayView name);  // </name>
    // <name>value</name>; an empty value gives <name></name>.
    void leaf(QByteArrayView name, const QString& value);

    const QByteArray& bytes() const { return bytes_; }
    QByteArray take() { return std::exchange(bytes_, {}); }

    static QString escapeText(const QString& value);
    static QString escapeAttribute(const QString& value);

private:
    void room(qsizetype more);
    QByteArray bytes_;
};
