#pragma once
// The deductions of a calculation on its sheet: the employee's rows of
// obustave_radnici active in the sheet's month (lblMesec, lblGodina) turned
// into deduction lines, their total and the amount to pay. The employee is
// txtID_Radnik; the database, the number dialog and the error message come
// from the context. Nothing is written to the database.
#include "db/deductionlines.h"
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class Database;
class GrossSheet;
class NetSheet;
struct GrossContext;
struct NetContext;

// Gross-based calculation: fills listObustave (a loan takes its whole
// instalment Iznos, a variable kind is asked with its procenat as preset),
// then txtObustave = the total and txtISplata = txtNeto - total (not rounded).
void obracunajObustave(GrossSheet& sheet, const GrossContext& ctx);

// The lines booked with a stored final calculation (obracun_obustava,
// akontacija false) into listObustave, then txtObustave = the total and
// txtISplata = round2(txtNeto - total).
void ucitajObustave(GrossSheet& sheet, Database& db, qint32 idObracun);

// Net-based final part: fills listObustave2 (a loan takes drugi_deo; a fixed
// kind the rest of its advance half when the salary is paid in two parts,
// else the whole amount; December 2016 takes the percentage kinds only), then
// txtObustave, txtISplata = txtNeto - total - txtSolidarni (not rounded),
// lblObustaveK = txtObustave + lblObustaveA, lblIsplataK = txtISplata + lblISplataA.
void obracunajObustave(NetSheet& sheet, const NetContext& ctx);

// Net-based advance: fills listObustave (a loan takes prvi_deo, a fixed kind
// half its amount in whole dinars), then txtObustave and
// txtISplata = round2(txtNeto - total - txtSolidarni).
void obracunajObustaveAkontacije(NetSheet& sheet, const NetContext& ctx);

// What the month's deduction view shows for a gross-based sheet: a copy of
// listObustave, the employee's name ("Ime Prezime", stored form), the month
// as "3/2024" and the employee.
struct MonthDeductionView {
    DeductionList lines;
    QString ime;
    QString mesec;
    qint32 idRadnik = 0;
};
MonthDeductionView monthDeductionView(const GrossSheet& sheet);
