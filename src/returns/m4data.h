#pragma once
// The M-4 pension-insurance data of a year: one row per person with the
// months and days of insurance, the year's gross salary and compensation and
// the pension contributions on each. The rows are collected from one or more
// firms' calculations, merged by JMBG, corrected by hand, and kept per year
// in the table `m4` of the firm's payroll database.
//
// The four amounts are held as the money type (empty where a person has
// none); every other cell holds text, a number read from it leniently (empty
// or not a number: 0) and written in its plain form.
#include "common/textlist.h"
#include <vector>

class Database;

namespace M4 {

// Columns of the list.
enum Column { RedBr = 0, Jmbg, Ime, Meseci, Dani, Zarada, Doprinos, Naknada, DoprinosNaknade, Id, kColumns };
std::vector<TextListColumn> columns();

// A cell read as a number: empty, not a number or beyond every double is 0.
double broj(const QString& cell);

// Adds firm database `firma`'s finals and compensations of `godina` to the
// list: one grouped read of each, every group sum rounded to whole dinars
// (halves to even) before it is added. A group whose trimmed JMBG a row
// already carries adds to the first such row; any other group becomes a new
// row (an empty JMBG never merges). Then the list is sorted by name and
// tidied. A failed read throws and leaves the list as it was.
void Sakupi(Database& firma, int godina, TextListModel& list);

// Numbers the rows 1..n; months above 12 become "12" with the name's colour
// kept, otherwise the name is red below 12 and black at 12.
void SrediListu(TextListModel& list);

// The stored rows of the year.
int snimljenihRedova(Database& plate, int godina);
// Replaces the year's stored rows with the list's, in list order, in one
// transaction: a failure throws and leaves the stored rows as they were.
void Snimi(Database& plate, int godina, const TextListModel& list);
// The year's stored rows in stored order, numbered, not yet tidied.
std::vector<TextListRow> Ucitaj(Database& plate, int godina);

}  // namespace M4
