#pragma once
// One employee's stored salary and compensation calculations over a period of
// months, as the earnings overview lists them, and the totals of that list.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

class Database;

namespace IzvZaposleni {

// Columns of the overview list.
enum Kolona {
    kMesec, kGodina, kSati, kBruto, kPorez, kPioRadnik, kPioPosl, kZdrRadnik, kZdrPosl, kNezRadnik, kNezPosl,
    kNeto, kSort, kNeoporezivo, kBrojKolona
};

std::vector<TextListColumn> kolone();

// The twelve items of the month choosers, exactly as they are shown.
const QStringList& meseci();

// A chooser's value: its leading number (empty, not a number or beyond every
// double: 0), rounded to a whole number halves to even.
double vrednostBiraca(const QString& text);

// The rows of employee `idRadnik` whose key year * 100 + month lies between
// `od` and `do_` (both included), salary rows first, then compensation rows,
// sorted on the key as text. Amounts as stored, to the para (halves away
// from zero); an empty field an empty text. Throws DbError.
std::vector<TextListRow> redovi(Database& db, qint64 idRadnik, double od, double do_);

// What the totals show. Without rows the hours and the net per hour are not
// worked out: their boxes keep what they showed.
struct Zbirovi {
    Money zbir[kBrojKolona];  // 3 to 11 and 13 are used
    Money prosecnaB;
    Money prosecnaN;
    bool imaRedova = false;
    Money ukSati;
    std::optional<Money> poSatu;  // nothing without hours
};

// Totals of the amounts, each taken to the para as the certificate prints
// it (halves away from zero); the averages and the net per hour from them.
Zbirovi SaberiListu(const std::vector<TextListRow>& rows);

}  // namespace IzvZaposleni
