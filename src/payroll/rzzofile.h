#pragma once
// The month's health-insurance report file of the run list: a header line
// and one line per listed employee, separated by ";", 8-bit with CR LF; one
// work unit that reports separately gets a file of its own.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

class Database;
class TextListModel;
using RunListModel = TextListModel;
struct RunList;

// "0;00647315;107384592;01.03.2016;31.03.2016"
QString rzzoHeader(int mesec, int godina);

// The employee lines of the rows of `spisak` whose work unit (column 42) is
// `rj`, or, with `osim` set, is not; rj 0 with `osim` takes every row.
// Employees are looked up in `radnici` once for all rows.
QStringList rzzoLines(Database& plate, const RunListModel& spisak, const QDate& datumIsplate, int rj, bool osim);

// RZZO<m><yyyy><firm>.txt and RZZO_RJ_<unit>_<m><yyyy><firm>.txt, each one safe file name.
QString rzzoFileName(int mesec, int godina, const QString& firma);
QString rzzoUnitFileName(int rj, int mesec, int godina, const QString& firma);

// Writes the main file and, for a separate unit (not 0), the unit's file
// into `folder`, both put in place together. False when a file cannot be
// written, with the reason in *error: the old files stay as they were.
// *written: the files written, once on the disk.
bool writeRzzoFiles(Database& plate, const RunList& list, const QString& folder, const QString& firma,
                    const QDate& datumIsplate, int odvojenaRJ, QString* error = nullptr,
                    QStringList* written = nullptr);

// "Fajl za RZZO": asks the pay date, the drive letter and the separate unit,
// writes the files and ends with "Gotovo"; a closed date dialog writes
// nothing, a drive that is none ends with "Greska!", a failed file with
// "Greska!" and the reason.
void FajlRZZO(Database& plate, const RunList& list, const QString& firma);
