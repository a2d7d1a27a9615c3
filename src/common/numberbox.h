#pragma once
// Boxes where the user types a number. One rule for every such box of the
// program: the box is taken only when its whole text is one number as an
// accountant types it (a decimal comma is the point, see readTypedNumber)
// and that number lies in the range of what the box means; otherwise a
// message names the box by its caption, the box gets the focus and keeps
// what was typed, and the caller calculates, posts and writes nothing.
#include "platform/money.h"
#include <QtCore/QString>
#include <limits>
#include <optional>

class QLineEdit;

// A number as typed in a number box: a decimal comma becomes a point when
// the text has no point; any other text is returned as it is.
QString decimalCommaAsPoint(const QString& typed);

// From now on a comma the user types into `box` as the decimal separator is
// shown and kept as a point ("1,5" shows "1.5"). Text written by code is left alone.
void takeDecimalCommaAsPoint(QLineEdit* box);

// What a number box may hold: from `min` to `max` with at most `decimals`
// digits after the decimal sign.
struct NumberRange {
    double min = 0;
    double max = std::numeric_limits<double>::max();
    int decimals = 4;

    // An amount in dinars and para: 0 or more (down to -max where negative
    // amounts are meant), within the money type, two decimals.
    static NumberRange amount(bool negativeToo = false);
    // A percentage rate: 0 to 100.
    static NumberRange rate(int decimals = 4) { return {0, 100, decimals}; }
    // A whole number from min to max: days, copies, months, years, numbers.
    static NumberRange whole(double min, double max) { return {min, max, 0}; }
    // Hours of a month: 0 to 744 (31 x 24).
    static NumberRange hours() { return {0, 744, 2}; }
    // Any finite number, negative too: for boxes that hold a value the
    // program does not interpret (a generic parameter of unknown meaning).
    static NumberRange any() { return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 99}; }
};

// The number typed in a number box when the whole text is one number and
// finite, read as the box reads it ("5,15" is 5.15); nothing for empty text,
// "1x00", "12a", "1.2.3", "1e3" or a number beyond every double.
std::optional<double> typedNumber(const QString& typed);

// The number in `box`, whose caption the user sees as `naziv` (stored form),
// when it is one number within `range`. An empty box reads as `ifEmpty` when
// one is given. Otherwise nothing, after a message naming the box, and the
// box has the focus for the correction.
std::optional<double> numberInBox(QLineEdit* box, const QString& naziv, const NumberRange& range,
                                  std::optional<double> ifEmpty = std::nullopt);
// The same for an amount, exact to the para (no binary double on the way).
std::optional<Money> amountInBox(QLineEdit* box, const QString& naziv,
                                 const NumberRange& range = NumberRange::amount(),
                                 std::optional<Money> ifEmpty = std::nullopt);
// The same for a whole number (days, copies, a year, a batch number).
std::optional<long long> wholeInBox(QLineEdit* box, const QString& naziv, double min, double max,
                                    std::optional<long long> ifEmpty = std::nullopt);

// Why `typed` is refused in the box `naziv` under `range`, as the message the
// user reads (stored form); empty when it is taken. For the checks that read
// a text without a box (a list cell being edited, an input dialog's answer).
QString numberRefusal(const QString& typed, const QString& naziv, const NumberRange& range);
