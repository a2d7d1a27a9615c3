#pragma once
// The postings of the net-based sheet: the advance into akontacija_obracuni
// with the lines of listObustave, the final calculation into obracuni (the
// whole month, from the month column) with the lines of listObustave2. A
// posting edits the employee's row of the sheet's month in place, keeping its
// Id_obracun, or adds one; the row and its lines are stored together or not
// at all.
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class Database;
class NetSheet;
class PostingCache;
class PostingMap;

enum class NetPostOutcome {
    Posted,
    NoEmployee,    // no employee has the number in txtID_Radnik
    EmployeeZero,  // the number is 0 (an employee 0 exists)
};

struct NetPosting {
    NetPostOutcome outcome = NetPostOutcome::Posted;
    qint64 idObracun = 0;
};

// The box and column map of each table (the computed columns aside).
const PostingMap& netAdvancePostingMap();
const PostingMap& netFinalPostingMap();

// Posts the sheet's part (sheet.konacni()) for its employee, month and year.
// A refused employee writes nothing; a database error is thrown with the
// tables as they were. A batch passes the cache it keeps for all its postings.
NetPosting postNetCalculation(Database& db, const NetSheet& sheet, PostingCache* cache = nullptr);

// The message of a refusal ("" for Posted).
QString netPostingRefusal(NetPostOutcome outcome);

// The employee's first row of the part in the month; 0 when there is none.
qint64 findNetCalculation(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina);
