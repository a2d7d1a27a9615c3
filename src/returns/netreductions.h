#pragma once
// The month's net-salary reductions (the amounts by which the net of a
// calculation was reduced, `solidarni_porez`), the employees' control numbers
// and the payment orders that pay the reductions.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

class Database;
struct PaymentOrderFirm;

namespace NetReductions {

// Columns of the list: name, employee's ID, JMBG, control number, reduction.
enum Column { Ime = 0, Id, Jmbg, Kontrolni, Umanjenje };
std::vector<TextListColumn> columns();

// Payment kinds of the kind chooser: 0 salary, 1 sick leave over 30 days,
// 2 maternity leave.
const QStringList& kindChoices();

struct Listing {
    std::vector<TextListRow> rows;
    Money total;
};

// The records of year and month with a reduction set and not 0, in the
// table's order: kind 0 `akontacija_obracuni` when the salary is paid in two
// parts (naPolaMeseca 1), `obracuni` when paid once (0); kinds 1 and 2
// `bolovanja_obracuni` by `porodiljsko`. Any other kind or setting lists
// nothing. A record whose employee is not in `radnici` is left out.
Listing read(Database& plate, int godina, int mesec, double vrsta, double naPolaMeseca);

// `na_pola_meseca` of the first record of `postavke`; 0 without one.
double naPolaMeseca(Database& plate);

// The payer account of a kind from `parametri2`; nothing for another kind.
std::optional<QString> payerAccount(Database& plate, double vrsta);

// Stores the control number with the employee; false when there is no such
// employee (nothing written).
bool storeControlNumber(Database& plate, qint64 idRadnik, qint16 kontrolni);

// What every order of a printing shares.
struct OrderContext {
    PaymentOrderFirm const* firma = nullptr;
    QString nalogodavac;     // the firm's name
    QString svrha;           // "Umanjenje NETO <month>/<year>"
    QString racunDuznika;
    QString racunPoverioca;
    QString mestoIDatum;     // "Brevnik <today>"
};

// "Umanjenje NETO " + month + "/" + year.
QString purpose(const QString& mesec, const QString& godina);

// One print job, A4 landscape, titled with the purpose: for each row of
// `which` (0 first) its order twice, each copy on a page of its own; the order
// number is the row's position counted from 1.
void printOrders(const OrderContext& context, const TextListModel& list, const std::vector<int>& which);

}  // namespace NetReductions
