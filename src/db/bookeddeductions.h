#pragma once
// A month's deduction lines as they were booked with the calculations: with
// the advances (first part, the lines QPromenljiveA holds) and with the finals
// (second part, QPromenljivek). The creditor view, the ledger's creditor
// lines and the Treasury's creditor payments read them here, each table once
// per month, never per employee.
#include "platform/database.h"
#include "platform/money.h"
#include <QtCore/QHash>
#include <QtCore/QString>
#include <vector>

struct BookedDeduction {
    bool prviDeo = false;    // booked with the advance calculation
    qint64 idObracun = 0;    // the calculation row it was booked with
    qint32 idRadnik = 0;
    qint32 idObustava = 0;   // the kind or creditor party
    qint32 idOr = 0;         // the employee's assignment
    Money iznos;             // in dinars
    double kurs = 1;         // the rate it was converted at, as stored (0 when empty)
    QString model;           // of the assignment; empty when it is gone
    QString pozivNaBroj;     // of the assignment; empty when it is gone
    bool radnikPostoji = false;  // the employee is still in radnici
    qint32 idRj = 0;             // the employee's present work unit; 0 when none or gone
};

struct BookedDeductions {
    int mesec = 0;
    int godina = 0;
    int deo = 0;  // 0 both parts, 1 advances, 2 finals
    // The advances' lines first, then the finals', each in booking order.
    std::vector<BookedDeduction> lines;

    // The sum of a kind's lines of one part (1 or 2) or of both (0), for all
    // units (employees gone included) or for one work unit (> 0).
    Money sum(qint32 idObustava, int deo = 0, qint32 idRj = 0) const;
    // Every kind's sum, the same way.
    QHash<qint32, Money> sums(int deo = 0, qint32 idRj = 0) const;
    bool has(qint32 idObustava, int deo = 0) const;
};

// The lines of month mesec/godina of part deo: 0 both, 1 the advances', 2
// the finals'; any other part has none. Throws DbError.
BookedDeductions readBookedDeductions(Database& db, int mesec, int godina, int deo);

// The sum of everything booked per assignment (id_or), over every month and
// both parts, for the balances of loans. Throws DbError.
QHash<qint32, Money> bookedSumsByAssignment(Database& db);

// The sum of Iznos of the deduction lines (obracun_obustava) that `where`
// selects with `params`, added exactly. Throws DbError.
Money bookedLinesSum(Database& db, const QString& where, const QVariantList& params);

// A line's dinars in the currency of its loan, at the rate it was booked
// with; a rate of 0 or less (or none) counts as 1.
Money inLoanCurrency(Money dinari, Money kurs);
