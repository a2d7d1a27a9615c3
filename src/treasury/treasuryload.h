#pragma once
// The regular salary of a month as Treasury lines: public-revenue, net and
// creditor payment lines, the accounting summary and the liability lines.
#include "treasury/treasurylines.h"
#include <QtCore/QString>

class Database;

// What the user chose on the first tab and the boxes shared by every load.
struct SalaryChoice {
    int mesec = 0;   // 1 to 12
    int godina = 0;
    int deo = 0;     // 0 final, 1 first part, 2 second part
    qint64 idRj = 0; // 0 all work units
    QString txtBOP;
    QString txtIZvor;
    bool chkPorez = true;
    bool chkNeto = true;
    bool chkObustave = true;
    // A firm calculating from gross: the final calculation's net line leaves
    // out the other-income advances linked to it, paid already.
    bool bruto = false;
};

enum class LoadResult {
    Loaded,
    NoAccounts,  // "POdesite konta!" is to be shown; nothing changed
};

// The part as the part chooser gives it: 1 and 2 as read, anything else 0.
int salaryPart(double read);

// Replaces the payment lines and, when the ledger accounts are set, the
// summary and the liability lines. Throws DbError; the lists and the cache
// change only when the load completes.
LoadResult UcitajZarade(Database& plate, const SalaryChoice& choice, EmployeeCache& cache, TreasuryLists& lists);

// The creditor payment lines of the month's booked deductions, appended to
// `rows` (their numbers continue the rows'), each with its kind's sum.
void DodajObustave(Database& plate, const SalaryChoice& choice, std::vector<TextListRow>& rows);
