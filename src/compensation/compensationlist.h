#pragma once
// The month's compensation run list without widgets: the rows of one kind
// (sick leave over 30 days or maternity) from bolovanja_obracuni in the run
// list's first 49 columns, the month's rates and the totals. The window and
// the benchmark call these directly.
#include "payroll/runlist.h"
#include <QtCore/QString>
#include <functional>

class Database;

constexpr int kCompensationColumns = 49;

// The regular run list's first 49 columns; head 7 follows the calculation mode.
std::vector<RunListColumn> compensationColumns(int nacinObracuna);

// A run list whose rows have the compensation columns.
std::unique_ptr<RunList> makeCompensationList(int nacinObracuna);

// UcitajSpisak: the rows of the kind, month and year in the table's order,
// then those of other work units (idRJ not 0) left out. `missing` is told
// the key of each row whose employee is gone; that row is left out. Amount
// columns hold the money type (an amount field without a value an empty
// cell); hours, codes and names stay text.
void loadCompensationRows(Database& db, bool porodiljsko, int mesec, int godina, qint32 idRJ,
                          RunListModel& listSpisak, const std::function<void(const QString& idRadnik)>& missing);

// SaberiSpisak: the totals of the rows, as plain numbers; the relief rounded
// to whole units and the tax of every row.
void saberiNaknade(const RunListModel& listSpisak, RunListTotals& totals);

// The choosers' texts of one listing.
struct CompensationChoice {
    QString lblVrsta;  // "0 - Bolovanje" or "1 - Porodiljsko"
    QString mesec, godina, isplata, rj;
};

// The listing without the window: totals cleared, rows, the month's rates,
// totals, rows sorted by column 1 and the labels of what is shown. False when
// the month has no rates (the rows are loaded, the rest stays).
bool showCompensations(Database& db, const CompensationChoice& choice, RunList& list,
                       const std::function<void(const QString& idRadnik)>& missing);
