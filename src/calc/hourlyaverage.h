#pragma once
// The hourly average at which leave and absence are paid, from the
// employee's final calculations and compensations of the 12 months before
// the sheet's month, and the second part of a month (final net less advance).
#include "platform/money.h"
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <array>
#include <functional>
#include <optional>

class CalcTable;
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
// The same for a calculation table, by the names of its columns.
Recordset firstRowOfMonth(Database& db, const CalcTable& table, qint32 idRadnik, int mesec, int godina);

// The history both hourly averages are taken from: for each of the 12 months
// before mesec/godina, newest first, the employee's first row of `obracuni`
// and of `bolovanja_obracuni` in that month (either may be empty).
void forEachOfPrevious12Months(Database& db, qint32 idRadnik, int mesec, int godina,
                               const std::function<void(const Recordset& obracun, const Recordset& bolovanje)>& visit);

// The rows the net hourly average takes, for every employee at once: the
// same first rows of the 12 months as forEachOfPrevious12Months gives, read
// in two queries. A batch reads it once instead of 24 reads per employee.
class AverageHistory {
public:
    struct Obracun {
        double brojSati, produzeni, bol65, bol100, godisnji, odsustvo, dezurstvo;
        Money neto, bol65Iznos;
    };
    struct Bolovanje {
        Money brojSati, neto;
    };
    struct Month {
        std::optional<Obracun> obracun;
        std::optional<Bolovanje> bolovanje;
    };
    using Months = std::array<Month, 12>;  // newest first

    static AverageHistory read(Database& db, int mesec, int godina);
    bool covers(int mesec, int godina) const { return mesec == mesec_ && godina == godina_; }
    // The employee's months; nullptr when one of his amounts could not be
    // read here (his average then reads them itself and fails as it would).
    const Months* months(qint32 idRadnik) const;

private:
    int mesec_ = 0;
    int godina_ = 0;
    QHash<qint32, Months> months_;
    QSet<qint32> unreadable_;
};
