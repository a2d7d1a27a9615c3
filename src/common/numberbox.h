#pragma once
// Boxes where the user types a number. The lenient reader stops at a comma,
// so "85000,50" would silently count as 85000: a comma typed as the decimal
// separator is taken as the decimal point instead.
#include <QtCore/QString>
#include <optional>

class QLineEdit;

// A number as typed in a number box: a decimal comma becomes a point when
// the text has no point; any other text is returned as it is.
QString decimalCommaAsPoint(const QString& typed);

// From now on a comma the user types into `box` as the decimal separator is
// shown and kept as a point ("1,5" shows "1.5"). Text written by code is left alone.
void takeDecimalCommaAsPoint(QLineEdit* box);

// The number typed in a number box when the whole text is one number, read as
// the box reads it (a decimal comma is the point: "5,15" is 5.15); nothing for
// empty text, "1x00", "12a", "1.2.3" or a number beyond every double.
std::optional<double> typedNumber(const QString& typed);

// The number in `box`, whose caption the user sees as `naziv` (stored form).
// An empty box reads as `ifEmpty` when one is given. Otherwise nothing, after
// a message naming the box, and the box has the focus for the correction.
std::optional<double> numberInBox(QLineEdit* box, const QString& naziv,
                                  std::optional<double> ifEmpty = std::nullopt);
