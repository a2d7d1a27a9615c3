#pragma once
// The annual leave paid in the final calculations of a period: hours and
// days (8 hours each) per employee, with the totals, and its printout.
#include "common/printing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>
#include <vector>

class Database;
class QImage;

namespace AnnualLeave {

// Columns of the list; IDSort (the ID + 10000) is hidden and sorts the IDs
// in their numeric order as text.
enum Column { Zaposleni = 0, Id, Sati, Dana, IdSort };
std::vector<TextListColumn> columns();

struct Listing {
    std::vector<TextListRow> rows;
    Money totalHours;
};

// One row per employee present in `radnici` with a final calculation whose
// month key (year x 100 + month) lies from startKey to endKey, with the sum of
// its `Godisnji_S`.
Listing read(Database& plate, int startKey, int endKey);

// Hours in their plain form; days as "##0.0".
QString hoursText(Money hours);
QString daysText(Money hours);

// "01/2015 - 12/2015".
QString periodText(int mesecOd, int godinaOd, int mesecDo, int godinaDo);

// "Pregled kori{tenja godi{njih odmora" on A4 portrait: the letterhead on the
// first page, the period, the list's rows in its order and the totals.
void print(const TextListModel& list, const QString& period, const QString& ukSati, const QString& ukDana,
           const std::optional<CompanyData>& podaci, const QImage& logo);

}  // namespace AnnualLeave
