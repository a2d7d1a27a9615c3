#pragma once
// The two spreadsheet lists handed to the outside party Zorvik: the averages
// of November 2023 for the employees of the run list, and every deduction
// and loan that still runs on 1 December 2023. Both dates are fixed.
#include "common/textlist.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

class Database;

constexpr int kZorvikMesec = 11;
constexpr int kZorvikGodina = 2023;
inline const QDate kZorvikPresek{2023, 12, 1};

std::vector<TextListColumn> zorvikProseciColumns();
std::vector<TextListColumn> zorvikObustaveColumns();

// One row per run-list employee (item text in column 0, name in column 1, in
// the list's order) with a final calculation of November 2023; an employee
// gone from radnici gives no row. Throws DbError.
std::vector<TextListRow> zorvikProseci(Database& plate, const TextListModel& listSpisak);

// One row per assignment of an employed employee ending on or after the
// cut-off; `prefiks` is the first character of the prefix answer, or
// nothing. Throws DbError.
std::vector<TextListRow> zorvikObustave(Database& plate, const QString& prefiks);

// The rows with every amount as its plain text ("1500.5"): the form the
// outside party reads in the file, whatever form the list shows.
std::vector<TextListRow> zorvikFileRows(std::vector<TextListRow> rows);
