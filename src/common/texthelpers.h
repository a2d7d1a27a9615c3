#pragma once
// Small text, number and calendar helpers shared by every window.
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>


// Days of the month; 0 for a month outside 1 to 12. Every fourth year is a leap year.
int VratiBrojDana(int mesec, int godina);
// The same days (the month's last day), but 31 for a month outside 1 to 12.
int VratiPoslednjiDan(int mesec, int godina);

// Always two decimals, "," between thousands, "." before the decimals, rounded
// halves to even; one blank in front from 1.00 up, "-" in front of everything
// when the amount (before rounding) is negative: -1234.56 gives "- 1,234.56".
// `decimale` is kept for the callers and not read.
QString FormatirajIznos(Money iznos, int decimale = 2);

// The text without leading and trailing blanks, fitted to exactly `duzina`
// characters: cut when longer, else padded with blanks (left or right) or zeros.
QString PoravnajDesno(const QString& tekst, int duzina);
QString PoravnajLevo(const QString& tekst, int duzina);
QString DopuniNulama(const QString& tekst, int duzina);

// Stored YU-ASCII letters as plain Latin letters ("^a~kovi}" -> "Cackovic").
// The entries of the month choosers, "1 - Januar" to "12 - Decembar", as the
// windows list them (a choice yields its leading number).
const QStringList& monthChoices();

// The text without its leading and trailing blanks (tabs and other white
// space are part of the text).
QString trimBlanks(const QString& text);

QString PresloviYU(const QString& tekst);
// Trimmed text reduced to what XML values may hold: unaccented letters, digits,
// "%/+*.-"; Serbian letters (Unicode or YU-ASCII) as plain Latin, all else a blank.
QString PresloviZaXML(const QString& tekst);
