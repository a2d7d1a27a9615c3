#pragma once
// Numbers that name something rather than count it: an employee, a year, a
// record, the code an entry of a chooser begins with ("3 - Mart"). One reading
// of each kind for the windows and the engines alike; the windows that ask
// with a message use common/codebox.h and common/numberbox.h.
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <optional>

// Years a user types: a calendar year of four digits.
inline constexpr int kTypedYearMin = 1900;
inline constexpr int kTypedYearMax = 9999;

// The whole number that `typed` is, when its whole text is one whole number
// from `min` to `max` as the number boxes read it; nothing otherwise. For the
// boxes whose change looks a record up: a text that is no number finds no
// record, and "12a" is no record 12.
std::optional<long long> typedWhole(const QString& typed, long long min = 1, long long max = 2147483647);

// The employee a box names: one whole number from 1 to the largest key a
// record can carry ("12a", "1.5" and "1e3" name nobody).
std::optional<qint32> typedEmployeeNumber(const QString& typed);

// A calendar year as typed: one whole number from 1900 to 9999.
std::optional<int> typedYear(const QString& typed);

// The code at the head of a text the program wrote or the user picked from a
// list: an entry of a chooser ("3 - Mart" is 3), a label ("2024"), the key in
// a list cell. Blanks before it are skipped and its fraction is dropped; a
// text that begins with no number, or with one beyond the 32-bit keys of the
// records, is 0.
int leadingCode(const QString& text);
