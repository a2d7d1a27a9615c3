#pragma once
// Boxes where the user types a number. The lenient reader stops at a comma,
// so "85000,50" would silently count as 85000: a comma typed as the decimal
// separator is taken as the decimal point instead.
#include <QtCore/QString>

class QLineEdit;

// A number as typed in a number box: a decimal comma becomes a point when
// the text has no point; any other text is returned as it is.
QString decimalCommaAsPoint(const QString& typed);

// From now on a comma the user types into `box` as the decimal separator is
// shown and kept as a point ("1,5" shows "1.5"). Text written by code is left alone.
void takeDecimalCommaAsPoint(QLineEdit* box);
