#pragma once
// A month's payroll as Treasury lines: public-revenue, net and creditor
// payment lines, the accounting summary and the liability lines. The regular
// salary, the sick-leave and maternity compensations and an other-income
// order run the same steps and differ only where their lines do.
#include "treasury/treasurylines.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

class Database;
class QDate;

enum class LoadResult {
    Loaded,
    NoAccounts,  // "Podesite konta!" is to be shown; the load is refused, the lists unchanged
};

// The part as the part chooser gives it: 1 and 2 as read, anything else 0.
int salaryPart(double read);

// Replaces the payment lines and, when the ledger accounts are set, the
// summary and the liability lines; without them the liability lines stay,
// marked as of an earlier load. A load that completes is the lists' showing
// of its choice, with its own tab; one refused marks the showing refused.
// Throws DbError; the lists and the cache change only when the load
// completes.
LoadResult UcitajZarade(Database& plate, const SalaryChoice& choice, EmployeeCache& cache, TreasuryLists& lists);
// The sick-leave compensation of the month: the tax line on 236211, the net
// lines on 236122, no creditor lines.
LoadResult UcitajBolovanje(Database& plate, const SalaryChoice& choice, EmployeeCache& cache, TreasuryLists& lists);
// The maternity compensation of the month: one public-revenue line of the tax
// and every contribution, fixed economic codes; without ledger accounts the
// lines are made and the summary stays empty.
LoadResult UcitajPorodiljsko(Database& plate, const SalaryChoice& choice, EmployeeCache& cache, TreasuryLists& lists);
// The other-income order `choice.nalog`: the month and year of its date in
// the purposes, each payee paid the sum of his rows, the public-revenue lines
// of zero removed.
LoadResult UcitajOstale(Database& plate, const SalaryChoice& choice, EmployeeCache& cache, TreasuryLists& lists);

// The orders dated 90 days before `danas` or later, in the table's order, as
// "<number> - dd.MM.yyyy - <description>" (stored form). Throws DbError.
QStringList PuniNaloge(Database& plate, const QDate& danas);

// The creditor payment lines of the month's booked deductions, appended to
// `rows` (their numbers continue the rows'), each with its kind's sum.
void DodajObustave(Database& plate, const SalaryChoice& choice, std::vector<TextListRow>& rows);
