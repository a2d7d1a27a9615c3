#pragma once
// The two spreadsheet lists of the run list: "Novi spisak" (hours, amounts,
// net and gross of every listed employee) and "Dod.spisak" (the additions of
// those who have any, grossed up in proportion to their own net).
class Database;
class TextListModel;
using RunListModel = TextListModel;

// Empties and fills `novi` (17 columns) and `dodaci` (10 columns) from the
// rows of `spisak`; a row whose employee is not in `radnici` goes into neither.
void PuniExcelListe(Database& plate, const RunListModel& spisak, RunListModel& novi, RunListModel& dodaci);
