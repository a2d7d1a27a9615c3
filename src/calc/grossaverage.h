#pragma once
// The average gross per hour of the twelve months before the calculated one,
// which pays sick leave and annual leave on the gross-based sheet.
#include "calc/grosssheet.h"
#include <QtCore/QHash>
#include <utility>

class Database;

// IzracunajProsek: lblProsek (two decimals) from the employee's stored
// calculations and compensations, or from the price of work when there is no
// history; unchanged when there is none and txtRadni_Sati reads 0.
void izracunajProsekBruto(GrossSheet& sheet, const GrossContext& ctx);

// The history the average sums, for every employee at once: per employee the
// hours and amounts of the first row of each of the twelve months before
// mesec/godina in obracuni and in bolovanja_obracuni. A batch reads it once
// instead of 24 reads per employee.
class GrossHistory {
public:
    static GrossHistory read(Database& db, int mesec, int godina);
    int mesec() const { return mesec_; }
    int godina() const { return godina_; }
    // The sums of the employee (0 and 0 when he has no rows).
    void sums(qint32 idRadnik, Money* sati, Money* iznos) const;

private:
    int mesec_ = 0;
    int godina_ = 0;
    QHash<qint32, std::pair<Money, Money>> sums_;
};
