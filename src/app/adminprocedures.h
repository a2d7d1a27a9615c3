#pragma once
// The administrator's repair procedures on the calculation tables. Each runs
// in one transaction: when it fails, nothing it did stays and it throws.

class Database;

namespace AdminProcedures {

// Deletes the final calculations whose id_radnik is 0, with their deduction
// lines and linked advances. Returns the number of calculations deleted.
int ObrisiNulteObracune(Database& db);

// For each advance of the month, the employee's first final calculation of
// the month (if any) replaces it: the advance row is first saved into
// akontacija_obracuni_obrisani, then overwritten column by column by name
// (its key and II_deo stay its own), and its deduction lines become the final
// calculation's. With `obrisiKonacni` the final rows go and their lines move
// to the advances; otherwise the finals keep their lines and the advances get
// copies. Returns the number of advances overwritten.
int PrebaciKonacniUPostojeceAvanse(Database& db, long long godina, long long mesec, bool obrisiKonacni);

// Each final calculation of the month becomes a new advance (II_deo left at
// its default), its deduction lines moved or copied as above. An employee who
// already has an advance of the month is passed over, so no employee gets a
// second advance. Returns the number of advances added.
int PrebaciKonacniUNoveAvanse(Database& db, long long godina, long long mesec, bool obrisiKonacni);

}  // namespace AdminProcedures
