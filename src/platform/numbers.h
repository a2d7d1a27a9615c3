#pragma once
// The one place where numbers become text and text becomes numbers.
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>

// The value at 15 significant digits, "." as decimal sign, no trailing zeros,
// no thousands sign: 29140.49 - 12000.37 gives "17140.12".
QString plainNumber(double value);
QString plainNumber(Money value);

// A value written with a format pattern: "#0.00", "#,##0.00", "#,##0.000",
// "#,##0.0000", "#,###.00", "#,###" (0 shows as empty), "0000".
// Rounds halves away from zero on the 15-digit decimal form (0.125 gives "0.13");
// "," between thousands and "." before decimals.
QString formatNumber(double value, const QString& pattern);
QString formatNumber(Money value, const QString& pattern);

// The lenient reader: blanks, tabs and line feeds skipped wherever they stand,
// an optional sign, digits with "." as decimal sign, an optional exponent (E or D);
// stops at the first other character ("12,5" is 12, "7 kom" is 7); no number is 0.
// A number beyond every double is refused with std::overflow_error, never
// read as infinity; the text form of the largest double reads back as it.
double readNumber(const QString& text);
// The same, also accepting thousands commas ("1,234.50" is 1234.5), for formatted amounts.
double readAmount(const QString& text);
// The same reader, but only when the number is the whole text (blanks around
// it aside): "12", " -1.5 ", "2E3" read; "", "1x00", "12a", "1.2.3" give nothing.
std::optional<double> readWholeNumber(const QString& text);

// The one reader of an amount from a list cell or a box that the program
// filled: the lenient rule with thousands commas ("1,234.50"), read exactly
// from its decimal digits (never through a binary double), rounded to four
// decimals halves to even. Empty or non-numeric text is 0; an amount beyond
// the money range throws MoneyRangeError, never reads as 0.
Money readMoney(const QString& text);

// True when the text is an amount exactly as plainNumber(Money) writes it
// ("12.5", "-3", "0"; not "12.50", "+3", " 3" or "-0"), given in *value.
bool readPlainMoney(const QString& text, Money* value);

// A number as a user types it into a box: blanks around it, an optional
// sign, ASCII digits and at most one decimal sign, "." or "," ("5,15",
// "12.", ".5", "-3"); no exponent, thousands sign, other digit or blank
// inside ("1e3", "1,000.50", "12 500", "0x10" give nothing, so does "").
struct TypedNumber {
    double value = 0;        // infinite beyond every double
    Money money;             // exact, to four decimals; valid when inMoneyRange
    bool inMoneyRange = false;
    int decimals = 0;        // digits typed after the decimal sign
    bool negative = false;   // below zero ("-0" is not)
};
std::optional<TypedNumber> readTypedNumber(const QString& text);
