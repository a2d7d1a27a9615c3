#pragma once
// The hourly average at which leave and absence are paid, from the
// employee's final calculations and compensations of the 12 months before
// the sheet's month, and the second part of a month (final net less advance).
#include "platform/money.h"
#include <functional>

class Database;
class NetSheet;
struct NetContext;
class Recordset;

// IzracunajProsek: writes txtProsek (rounded to 2 decimals, halves to even,
// plain number). With no usable history it falls back to the price of work;
// when txtRadni_Sati is then 0 it writes nothing.
void izracunajProsek(NetSheet& sheet, const NetContext& ctx);

// IzracunajDrugiDeo: the final NETO of the employee's month less its advance
// NETO; a missing row counts as 0.
Money izracunajDrugiDeo(Database& db, qint32 idRadnik, int mesec, int godina);

// The calendar month before mesec/godina (12 of the year before for January).
void previousMonth(int mesec, int godina, int* prevMesec, int* prevGodina);

// The employee's first row of a month in `table` (calculation history), in
// the table's own order; empty when there is none.
Recordset firstRowOfMonth(Database& db, const char* table, qint32 idRadnik, int mesec, int godina);

// The history both hourly averages are taken from: for each of the 12 months
// before mesec/godina, newest first, the employee's first row of `obracuni`
// and of `bolovanja_obracuni` in that month (either may be empty).
void forEachOfPrevious12Months(Database& db, qint32 idRadnik, int mesec, int godina,
                               const std::function<void(const Recordset& obracun, const Recordset& bolovanje)>& visit);
