#pragma once
// The employee register's queries on `radnici`: the list rows its filters
// keep, and the changes made from the list (delete, municipality for all, owner).
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

class Database;

namespace Zaposleni {

// Columns of the register's list.
enum Kolona {
    kPrezime, kIme, kId, kJmbg, kIdSort, kTipRo, kDatumDo, kAkt, kBrojUgovora, kAneks, kVrsta, kBrojKolona
};
const QStringList& zaglavlja();

struct Red {
    QStringList celije;  // kBrojKolona texts in the stored form
    bool vlasnik = false;
};

// What the reload keeps: 0 / nothing apply no condition.
struct Filter {
    qint64 idRj = 0;
    std::optional<int> tipObracuna;
    int tipRo = 0;  // 1 indefinite only, 2 fixed-term only
    bool neaktivni = false;
};

// The rows of `radnici` that the filter keeps, in the table's order.
QList<Red> ucitajZaposlene(Database& db, const Filter& filter);

// Deletes the employee's row; false when there is none.
bool obrisiRadnika(Database& db, qint64 idRadnik);
// Municipality `sifra` on every row; the number of rows changed.
int postaviOpstinuSvima(Database& db, qint64 sifra);
// Makes the employee the owner (every other row loses the flag) or takes the
// flag away. False when there is no such employee.
bool postaviVlasnika(Database& db, qint64 idRadnik, bool vlasnik);

}  // namespace Zaposleni
