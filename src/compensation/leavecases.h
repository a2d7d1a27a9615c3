#pragma once
// The two registers of long leave cases: sick leave over 30 days
// (bolovanja) and maternity leave (bolovanjaPOR), the same fields under two
// table and key names. A case is live while obrisano is off; deleted cases
// stay in the table and no reader lists them.
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

class Database;

struct LeaveRegister {
    QString table;      // bolovanja or bolovanjaPOR
    QString key;        // id_bolovanje or id_bolovanjePOR
    bool porodiljsko;   // the compensation kind that lists this register's cases
};

const LeaveRegister& sickLeaveRegister();
const LeaveRegister& maternityRegister();
const LeaveRegister& leaveRegister(bool porodiljsko);

// A live case with its employee, as the lists show it.
struct LeaveCase {
    qint64 id = 0;
    qint32 idRadnik = 0;
    QString prezime;  // stored form
    QString ime;
    QDate otvaranje;
    QDate zatvaranje;
    Money neto;

    // Surname, a blank, first name.
    QString imePrezime() const { return prezime + QLatin1Char(' ') + ime; }
};

// The live cases that open on or before `last` and close on or after
// `first`, in table order; a case whose employee is missing from radnici is
// left out.
std::vector<LeaveCase> liveCases(Database& db, const LeaveRegister& reg, const QDate& first, const QDate& last);

// A stored case, deleted or not.
struct LeaveCaseRecord {
    qint32 idRadnik = 0;
    QDate otvaranje;
    QDate zatvaranje;
    Money neto;
};
std::optional<LeaveCaseRecord> readLeaveCase(Database& db, const LeaveRegister& reg, qint64 id);

// Adds a case (id 0; live) or rewrites case `id`'s four data fields. False
// when case `id` is not in the table (nothing written). Throws on a database
// failure, with nothing written.
bool saveLeaveCase(Database& db, const LeaveRegister& reg, qint64 id, const LeaveCaseRecord& data);

// Marks case `id` deleted; false when it is not in the table.
bool deleteLeaveCase(Database& db, const LeaveRegister& reg, qint64 id);
