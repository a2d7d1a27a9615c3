#pragma once
// One employee's stored salary and compensation calculations over a period of
// months, as the earnings overview lists them, and the totals of that list.
#include "common/textlist.h"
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
// sorted on the key as text. Throws DbError.
std::vector<TextListRow> redovi(Database& db, qint64 idRadnik, double od, double do_);

// What the totals show. `ukSati` and `poSatu` are absent when the boxes keep
// what they showed (an empty list).
struct Zbirovi {
    QString zbir[kBrojKolona];  // 3 to 11 and 13 are used
    QString prosecnaB;
    QString prosecnaN;
    std::optional<QString> ukSati;
    std::optional<QString> poSatu;
};

// Totals of the shown cells, read back as formatted amounts.
Zbirovi SaberiListu(const std::vector<TextListRow>& rows);

}  // namespace IzvZaposleni
