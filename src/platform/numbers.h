#pragma once
// The one place where numbers become text and text becomes numbers.
#include "platform/money.h"
#include <QtCore/QString>
#include <limits>
#include <optional>
#include <vector>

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

// How an amount stands wherever people read it (boxes, labels, list cells,
// totals): two decimals with thousands signs ("12,757.70", "-0.50"), four
// where it carries more ("1,234.5678"). Hours, days, rates and codes keep
// their own forms.
QString shownAmount(Money amount);

// The lenient reader: blanks, tabs and line feeds skipped wherever they stand,
// an optional sign, digits with "." as decimal sign, an optional exponent (E or D);
// stops at the first other character ("12,5" is 12, "7 kom" is 7); no number is 0.
// A number beyond every double is refused with std::overflow_error, never
// read as infinity; the text form of the largest double reads back as it.
double readNumber(const QString& text);
// The same reader, but only when the number is the whole text (blanks around
// it aside): "12", " -1.5 ", "2E3" read; "", "1x00", "12a", "1.2.3" give nothing.
std::optional<double> readWholeNumber(const QString& text);

// The one reader of a stored amount: a field's text, a list cell, a box or a
// label the program filled. The lenient rule, where a comma counts only as a
// thousands sign (one to three digits, then groups of three before the
// point): "1,234.50" is 1234.5 as it is shown, while "12,5" stops at its
// comma and is 12, "7 kom" is 7, as the lenient rule reads typed text. Read
// exactly from the decimal digits (never through a binary double), rounded
// to four decimals halves to even. Empty or non-numeric text is 0; an amount
// beyond the money range throws MoneyRangeError, never reads as 0.
Money readMoney(const QString& text);
// The same reader, but only when the amount is the whole text (blanks around
// it aside) and within the money range: "12757.7", "12,757.70", "-3" read;
// "", "12a", "12,5" and "1e30" give nothing.
std::optional<Money> readWholeMoney(const QString& text);

// What a box where the user types a number may hold: from `min` to `max`
// with at most `decimals` digits after the decimal sign. A range whose
// maximum is the money type's is checked against the money type itself.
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
    // Any number the money type holds, of either sign, to its four decimals:
    // for questions that may ask for an amount or a rate ("1.500" is refused
    // as one of two numbers).
    static NumberRange money();

    bool isMoney() const;
};

// True when the text is an amount exactly as plainNumber(Money) writes it
// ("12.5", "-3", "0"; not "12.50", "+3", " 3" or "-0"), given in *value.
bool readPlainMoney(const QString& text, Money* value);

// A number as a user types it into a box: blanks around it, an optional
// sign, ASCII digits, a decimal sign "." or "," and thousands signs, as an
// accountant writes amounts: "60000,50", "60.000,50", "1.234.567,89",
// "60,000.50", "12.", ".5". Where both signs stand, the last one is the
// decimal sign and the other separates thousands (groups of three, the first
// of one to three digits not starting with 0); one sign repeated separates
// thousands only ("60.000.000"). Nothing else: no exponent, blank inside or
// other digit ("1e3", "12 500", "1.2.3", "12,5,0" are no number).
struct TypedNumber {
    double value = 0;        // infinite beyond every double
    Money money;             // exact, to four decimals; valid when inMoneyRange
    bool inMoneyRange = false;
    int decimals = 0;        // digits typed after the decimal sign
    bool negative = false;   // below zero ("-0" is not)
    QChar decimalSign;       // as typed; null when the number has none
};

// Every number the text can mean: none, one, or two when a single sign
// stands before exactly three digits ("1.500", "60,000"): a decimal sign
// (first) or a thousands sign (second).
std::vector<TypedNumber> typedReadings(const QString& text);

// Whether `number` is one that a box of `range` holds: its decimals, its sign
// and its size.
bool holds(const NumberRange& range, const TypedNumber& number);

// The number the text means in a box of `range`: of two readings, the one
// the range holds, and where it holds neither, the one whose decimals it
// keeps (so "1.500" in a box of 0 to 100 is 1.5, in one of whole days 1,500,
// and "75,600" in a box of para 75,600). Nothing when the text is no number,
// or when the range holds both readings, as a box of more decimals than para
// holds "312.125" (its refusal shows them, and the user says which is meant).
std::optional<TypedNumber> readTypedNumber(const QString& text, const NumberRange& range);

// The one stored form of a typed number: plain, "." as decimal sign, no
// thousands sign ("12,757.70" gives "12757.7"); exact to four decimals within
// the money type.
QString plainNumber(const TypedNumber& number);
