#pragma once
// The health-insurance report table `izvestaj`: each person's row receives
// the values of that person's final salary calculation of a month, found by
// JMBG. The rows themselves come with the firm's database.
#include <QtCore/QStringList>

class Database;

namespace IzvestajRZZO {

// Fills the table for month `mesec` of year `godina` in one transaction:
// first a 12-character JMBG gets its lost leading "0", then every row with a
// calculation of the month is written. Gives "Prezime Ime" of each row
// without one, in table order. Throws DbError (or MoneyRangeError for a
// value beyond what a calculation holds), with nothing written.
QStringList popuni(Database& db, qint64 godina, qint64 mesec);

}  // namespace IzvestajRZZO
