#pragma once
// A cell of a list of stored text, and the cells of a row: what the one list
// model holds and what a filler hands to another folder's list, an amount
// kept as the money type until it is shown or written.
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <vector>

// One cell of a list: a stored text, or an amount. An amount is shown as
// shownAmount shows it and read back whole by amount(); its text is its
// plain stored form ("12757.7"), for the readers that take cells as text.
// A cell built from a QString is a text cell.
class ListCell {
public:
    ListCell() = default;
    ListCell(const QString& text) : text_(text) {}
    ListCell(QString&& text) noexcept : text_(std::move(text)) {}
    ListCell(QLatin1StringView text) : text_(text) {}
    ListCell(const char* text) : text_(QString::fromUtf8(text)) {}
    ListCell(Money amount) : amount_(amount), kind_(Kind::Amount) {}
    // An amount whose text a file writes in a form of its own ("1234.50").
    ListCell(Money amount, QString text) : text_(std::move(text)), amount_(amount), kind_(Kind::AmountWithText) {}
    // A bare number is neither: an amount is a Money, a text a QString.
    ListCell(int) = delete;
    ListCell(double) = delete;

    bool isAmount() const { return kind_ != Kind::Text; }
    // The stored text; an amount's plain form, or the text it was given.
    const QString& text() const;
    operator const QString&() const { return text(); }
    // The amount: an amount cell's own; a text cell's as readMoney reads it
    // (empty or no number: 0; beyond the money range: MoneyRangeError).
    Money amount() const;
    // What the list shows: the text as letters, an amount in its one form.
    QString shown() const;

    bool isEmpty() const { return !isAmount() && text_.isEmpty(); }
    QString trimmed() const { return text().trimmed(); }
    // An empty text cell.
    void clear() { *this = ListCell(); }

    // Same kind and value: an amount is no text, whatever the text.
    bool operator==(const ListCell& other) const;
    // A cell and a text: its stored text (an amount's plain form).
    friend bool operator==(const ListCell& cell, const QString& text) { return cell.text() == text; }
    friend bool operator==(const ListCell& cell, const char* text) { return cell.text() == QString::fromUtf8(text); }

private:
    enum class Kind : std::uint8_t { Text, Amount, AmountWithText };
    mutable QString text_;  // an amount's plain form once asked for
    Money amount_;
    mutable Kind kind_ = Kind::Text;
};

// The cells of a row, by column. Texts make text cells, so rows built from
// texts (a QStringList, a vector of QString) still build.
class ListCells : public std::vector<ListCell> {
public:
    using std::vector<ListCell>::vector;
    ListCells() = default;
    ListCells(std::vector<ListCell> cells) : std::vector<ListCell>(std::move(cells)) {}
    ListCells(const std::vector<QString>& texts) : std::vector<ListCell>(texts.begin(), texts.end()) {}
    ListCells(const QStringList& texts) : std::vector<ListCell>(texts.begin(), texts.end()) {}

    // The stored texts, as ListCell::text gives them.
    std::vector<QString> texts() const { return {begin(), end()}; }
    friend bool operator==(const ListCells& cells, const std::vector<QString>& texts) { return cells.texts() == texts; }
};
