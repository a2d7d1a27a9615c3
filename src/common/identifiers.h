#pragma once
// Checks of the registration numbers a firm is known by: the tax number, the
// company number and a bank account, each with its control digits.
#include <QtCore/QString>
#include <optional>

// A tax number (PIB): nine digits, the last the control digit of ISO 7064
// MOD 11,10 over the first eight.
bool isValidPib(const QString& text);

// A company number (maticni broj): eight digits.
bool isValidCompanyNumber(const QString& text);

// A bank account of 3-13-2 digits whose whole 18 digits leave 1 by ISO 7064
// MOD 97-10: eighteen digits in a row, or three groups joined by dashes where
// the middle one may leave out its leading zeros ("160-12345-95"), blanks
// around it aside. The 18 digits, the middle part padded with zeros
// (160000000001234595): the one form of an account in every file and order
// that carries it. Nothing when the text is no such account.
std::optional<QString> bankAccountDigits(const QString& text);

// An account as a payment order carries it: its 18 digits as above, or empty
// when none is given (the order's box is then filled in by hand). Nothing
// when it is no account.
std::optional<QString> orderAccountDigits(const QString& text);

// Why `text` is no account for bankAccountDigits, as the user reads it
// (stored form): none at all, wrong control digits, or no 3-13-2 digits.
// Empty when it is one.
QString bankAccountRefusal(const QString& text);
