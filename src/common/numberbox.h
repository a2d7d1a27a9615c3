#pragma once
// Boxes where the user types a number. One rule for every such box of the
// program: the box is taken only when its whole text is one number as an
// accountant writes it ("60.000,50", "12,757.70", see readTypedNumber), read
// as the box's range makes sure, and that number lies in the range of what
// the box means; otherwise a message names the box by its caption, the box
// gets the focus and keeps what was typed, and the caller calculates, posts
// and writes nothing. What a box takes is kept in its plain form from then on.
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QString>
#include <optional>

class QLineEdit;

// The number `typed` means in a box of `range` when the box takes it:
// "60.000" in a box of para is 60000, "1.500" in a box of 0 to 100 is 1.5;
// nothing for "", "1x00", "1.2.3", "1e3", a text whose two readings the
// range both holds, or a number outside the range.
std::optional<TypedNumber> takenNumber(const QString& typed, const NumberRange& range);
std::optional<double> typedNumber(const QString& typed, const NumberRange& range);
// The stored form of what a box of `range` takes of `typed` (plainNumber):
// "12,757.70" gives "12757.7"; nothing when the box refuses it.
std::optional<QString> takenText(const QString& typed, const NumberRange& range);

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
// The same for a number a dialog has already read (the number dialog's answer).
QString numberRefusal(Money answer, const QString& naziv, const NumberRange& range);

// A plain number written so that no box reads it as another: never with
// exactly three decimals ("1.125" becomes "1.1250", "1.25" stays).
QString unambiguousNumber(const QString& plain);

// How a stored amount's text stands on screen: as shownAmount(Money) shows
// the amount readWholeMoney reads of it ("12757.7" shows "12,757.70"); a
// text that is no amount stays as it is. The box's rule reads it back as the
// same amount.
QString shownAmount(const QString& stored);
// How a box of `range` shows a stored number so that its rule reads it back
// as the same number: an amount as shownAmount, any other plainly, never
// with exactly three decimals ("1.25" stays, 1.125 shows "1.1250").
QString shownNumber(const QString& stored, const NumberRange& range);
