#pragma once
// The posting scheme of the ledger journal (`tip_seme`) and the firm's own
// ledger accounts (`gk_nalog`), both one-record tables.
#include <QtCore/QString>
#include <array>
#include <optional>

class Database;

namespace GkNalog {

inline constexpr int kBrojRedova = 13;
inline constexpr int kBrojKonta = 2 * kBrojRedova;
inline constexpr int kDuzinaKonta = 8;

// One journal line: its caption, and for the debit and the credit side the
// column, the name of its box and the account Ctrl+U puts there.
struct Red {
    const char* naslov;  // stored form
    const char* kolonaDug;
    const char* poljeDug;
    const char* defaultDug;
    const char* kolonaPot;
    const char* poljePot;
    const char* defaultPot;
};
const std::array<Red, kBrojRedova>& redovi();

// The 26 accounts in column order: debit and credit of row 0, then of row 1...
using Konta = std::array<QString, kBrojKonta>;
QString kolona(int konto);
Konta defaultKonta();

// The first record's accounts (an empty column reads as an empty text), or
// nothing when the table is empty.
std::optional<Konta> ucitajKonta(Database& db);
// The first record's scheme read leniently (empty is 0), or nothing when the
// table is empty.
std::optional<qint64> ucitajTipSeme(Database& db);

// Stores the scheme and the accounts into the first record of each table (a
// new one when the table is empty), both or neither.
void snimi(Database& db, qint64 tipSeme, const Konta& konta);

}  // namespace GkNalog
