#pragma once
// Disability compensations without widgets: the register of disabled
// employees (invalidi), its control record (invalidi_kontrol), the monthly
// calculation and its row of invalidi_obracuni, and the month's list.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>
#include <vector>

class Database;

namespace Disability {

// The first record of invalidi_kontrol: its amounts as the money type
// (nothing where the record holds no value), its rates in their plain form,
// the account as stored.
struct Kontrol {
    std::optional<Money> m2003, p2003;
    QString zadnjiProcenat;
    std::optional<Money> uskladjen;
    QString doprinosiZo, tekuciZo;
};
// Nothing when the table has no record.
std::optional<Kontrol> readKontrol(Database& db);
// The amounts to the para (nothing saves as 0), the two rates read
// leniently, the account as typed; over the first record, or as the first
// one.
void saveKontrol(Database& db, const Kontrol& k);

struct RegisterRow {
    qint32 idRadnik = 0;
    QString imePrezime;  // trimmed surname, blank, trimmed first name
    QString jmbg;
    QString kategorija;
    Money naknada;
};
// The register joined with the employees, in the table's order; a row whose
// employee is gone is left out.
std::vector<RegisterRow> readRegister(Database& db);
bool isRegistered(Database& db, qint32 idRadnik);
// Adds the employee with category 2; false, nothing written, when he is there.
bool addToRegister(Database& db, qint32 idRadnik, Money naknada);
// False when the employee is not in the register.
bool setNaknada(Database& db, qint32 idRadnik, Money naknada);
void removeFromRegister(Database& db, qint32 idRadnik);
// The employee's registered amount; nothing when he is not registered.
std::optional<Money> naknadaOf(Database& db, qint32 idRadnik);

// The calculation from the net N, the adjusted amount U, the month's tax
// rate t and the contribution rate z (percent), on the exact amounts, each
// result rounded to two decimals, halves to even.
struct Result {
    Money bruto, porez, doprinos, refundacija;
};
// Nothing for a tax rate of 100 or more (no gross exists). Throws
// MoneyRangeError when a result leaves the money range.
std::optional<Result> izracunaj(Money neto, Money uskladjeni, Money stopaPoreza, Money stopaZO);

// A row of invalidi_obracuni.
struct Obracun {
    qint32 idRadnik = 0;
    int mesec = 0, godina = 0;
    double brojSati = 0;
    Money neto, uskladjeni, porez, doprinosZO, bruto, refundacija;
    QString tekuciRacun;
    double dzoProcenat = 0;
};
// Over the row of the employee, month and year, or as a new one; one write:
// on a failure the error is thrown and the table is as it was.
void post(Database& db, const Obracun& o);
std::optional<Obracun> read(Database& db, qint32 idRadnik, int mesec, int godina);
// The employees of the register that have a row of the month.
std::vector<qint32> postedEmployees(Database& db, int mesec, int godina);

// The disability list of a month: its 16 columns, the rows in posting order
// (employees gone left out), the totals. Amounts are money cells (a field
// without a value an empty cell), hours and the rate text.
std::vector<TextListColumn> listColumns();
struct ListTotals {
    Money txtNeto, txtPorez, txtZO, txtREF;
};
// A control record's amount beyond the money range throws MoneyRangeError.
std::vector<TextListRow> readList(Database& db, int mesec, int godina, const Kontrol& k);
// The totals of columns 11 to 14; a total beyond the money range throws
// MoneyRangeError.
ListTotals saberi(const TextListModel& list);

}  // namespace Disability
