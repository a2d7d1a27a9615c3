#pragma once
// The annual individual return PPP: each recipient's sums of a period from
// the firm's calculations, from another firm's and from the older program's
// table, the count of recipients, the printed form and the two filing files.
#include "common/textlist.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

class Database;

namespace AnnualPPP {

// The twelve columns of both recipient lists; 9 to 11 are hidden.
enum Column { RedBr = 0, PrezimeIme, Jmbg, Bruto, Oporezivo, Porez, Pio, Zdr, Nez, Adresa, Ime, Prezime };
std::vector<TextListColumn> columns();

// Month keys year x 100 + month from the start to the end month, and the
// dates from the start month's first day to the end month's last.
struct Period {
    int startKey = 0;
    int endKey = 0;
    QDate first;
    QDate last;
};
// Nothing when a month is outside 1 to 12 or a year is not a year.
std::optional<Period> period(int mesecOd, int godinaOd, int mesecDo, int godinaDo);

// One recipient's row, cells 1 to 11 filled and the number left empty.
struct Recipient {
    bool vanRadnogOdnosa = false;  // the employee's nije_u_ro
    TextListRow row;
};

// The firm's own sums, employees in register order with a gross sum other
// than 0: final calculations, compensations, disability compensations and
// other incomes (those a final calculation took in left out). Amounts are
// whole dinars, halves to even; the taxable amount is the gross less the
// exemption, rounded once.
std::vector<Recipient> firmSums(Database& plate, const Period& p);
// Another firm's: finals and compensations, no exemption and no other
// incomes; the taxable amount is the tax x 100 / 12. A table the database
// lacks counts as empty.
std::vector<TextListRow> otherFirmSums(Database& plate, const Period& p);

// Appends the row to the list, numbered the list's row count plus one.
void appendNumbered(TextListModel& list, TextListRow row);

// The older program's rows summed per person, merged into `vro`: a group
// whose identity number (blanks around it aside) a row already holds adds
// its sums to that row's; any other is appended. Sums are amounts.
void addOldProgram(Database& plate, TextListModel& vro);

// The number of distinct identity numbers (blanks around them aside) over
// both lists; an empty one counts too.
int IzbrojPrimaoce(const TextListModel& ro, const TextListModel& vro);

// What the printout and the files read of the window, as it stands.
struct Form {
    QString oj;
    QString godina;
    QString pib;
    QString jmbg;
    QString maticni;
    QString naziv;
    QString ime;
    QString grad;
    QString adresa;
    QString telefon;
    QString brojPrimalaca;
    QString popunio;
    QString mesto;
    QDate datum;
    const TextListModel* ro = nullptr;
    const TextListModel* vro = nullptr;
};

// "Obrazac PPP" on A4 landscape: the payer page, sections II and III seven
// recipients a page, section IV empty.
void print(const Form& form);

// One filing file's lines: the header (payer, year, row count, the sum of
// the taxable column) and one record per row of `list`, cells as they stand.
QStringList filingLines(const Form& form, const TextListModel& list);
// ppp_deo2.txt of `ro` and ppp_deo3.txt of `vro` in `folder`, written
// together or not at all; false with the reason in *error.
bool writeFilingFiles(const QString& folder, const Form& form, QString* error);

}  // namespace AnnualPPP
