#pragma once
// The Treasury request's three lists (payment lines, the accounting summary
// by ledger account, the liability lines), their totals, and the cache of
// employees the loads share. Plain objects: the window shows them. Every
// amount of a list is an amount cell; the files write it in their own form.
#include "common/showing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <map>
#include <optional>
#include <vector>

class Database;

// A row of listT, by column.
namespace PaymentColumn {
enum : int { RB, Iznos, Primalac, Svrha, Sifra, Racun, Partija, Model, Poziv, ID, Konto, Count };
}
// A row of listNK.
namespace SummaryColumn {
enum : int { Opis, Iznos, Dug, Pot, Count };
}
// A row of listObaveze.
namespace LiabilityColumn {
enum : int { Konto, Duguje, Potrazuje, Izvor, PodIzvor, Count };
}

// The payment lines: a line marked red (from the seventh on) keeps the
// list's own colour in "RB"; a public-revenue line is blue there too.
class PaymentLineModel : public TextListModel {
public:
    PaymentLineModel();
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QColor blue() { return QColor(0, 0, 255); }
    static QColor red() { return QColor(255, 0, 0); }
};

// The kinds of load, in the order of the window's tabs.
enum class LoadTab : int { Zarade, Ostale, Bolovanje, Porodiljsko };

// What the user chose on the tab of the load and the boxes shared by every load.
struct SalaryChoice {
    LoadTab tab = LoadTab::Zarade;  // set by the loader that takes the choice
    int mesec = 0;   // 1 to 12
    int godina = 0;
    int deo = 0;     // 0 final, 1 first part, 2 second part
    qint64 nalog = 0;  // the other-income order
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

// Whether two choices load the same lines: the same tab, and the same of
// every choice a load of that tab reads (the regular salary alone reads the
// part and "Obustave iz Neto", the order alone its number).
bool loadsTheSame(const SalaryChoice& a, const SalaryChoice& b);

struct TreasuryLists {
    TreasuryLists();

    PaymentLineModel listT;
    TextListModel listNK;
    TextListModel listObaveze;
    // The totals, shown and written where they are used.
    Money txtUkupno;
    Money txtUkupnoD;
    Money txtUkupnoP;
    // The choices of the last load and those the window shows now (none: a
    // load of them would be refused); no batch, printout or export is made
    // while the lists are not of what is chosen. A load that failed empties
    // the lists (discardFailedLoad).
    Showing<SalaryChoice> showing;
};

// After a load that failed: the three lists and their totals emptied and
// marked, so nothing loaded before the failure is sent.
void discardFailedLoad(TreasuryLists& lists);
// The sentences that refuse an output (stored form): after a failed or
// refused load, and with choices changed since the last load.
QString failedLoadText();
QString changedChoiceText();
// Why no output may be made of the lists now, or empty when it may.
QString loadRefusal(const TreasuryLists& lists);
// Throws RefusedError with loadRefusal() when it is not empty.
void refuseStaleLoad(const TreasuryLists& lists);

// The liability lines a load that made none left of the loads before it:
// they stay shown, grey, and count for no total, batch, check or printout
// until a load makes liability lines again. A line typed over in the
// dialog, like a new one, is the user's own and counts.
void markEarlierLiabilities(TextListModel& obaveze);
bool isEarlierLiability(const TextListModel& obaveze, int row);
// The rows of the liability lines that count, in the list's order.
std::vector<int> liabilityRows(const TreasuryLists& lists);

// The payment lines' amounts into txtUkupno. An amount or a total beyond the
// money range throws MoneyRangeError, the total as it was.
void SaberiPlacanja(TreasuryLists& lists);
// The debit and credit amounts of the liability lines that count into
// txtUkupnoD and txtUkupnoP; beyond the money range as SaberiPlacanja.
void SaberiObaveze(TreasuryLists& lists);
// The liability lines made from the summary: a debit line per non-zero row,
// then a credit line per such row, all with the financing source read from
// `txtIZvor`. An empty summary leaves the lines as they are.
void PuniObaveze(TreasuryLists& lists, const QString& txtIZvor);
// Liability line `rb` (from 1) changed in place, or, with `rb` 0, a new line
// at the end: the account as given, the amounts rounded to the para (halves
// away from zero) and written by the COM file with their two decimals, the
// source; "PodIzvor" is not touched. A line of an earlier load typed over
// counts again.
void setLiabilityLine(TextListModel& obaveze, int rb, const QString& konto, Money duguje, Money potrazuje,
                      const QString& izvor);
// The financing source as two digits: 1 to 13, anything else "01".
QString financingSource(const QString& txtIZvor);

// An account as a payment line carries it: its 18 digits, whatever form it
// is stored in; one that is no account as stored, for the batch to name.
QString accountCell(const QString& racun);

// What the loads keep of an employee between them.
struct RadnikTrezor {
    QString Naziv;  // "Prezime Ime", stored form
    QString Racun;  // as accountCell gives it, once when the cache is built
    qint64 IdRj = 0;
    Money Neto, Obustave, Porez, PIO, ZO, NEZ, PIOF, ZOF, NEZF;
    // Paid out of the net but not to the employee: the solidarity tax and
    // the other-income advances linked to the calculation.
    Money Umanjenje;
};

// The employees by number, walked in ascending order.
class EmployeeCache {
public:
    // Every row of radnici. Throws DbError.
    static EmployeeCache read(Database& plate);

    std::map<qint64, RadnikTrezor>& radnici() { return radnici_; }
    const std::map<qint64, RadnikTrezor>& radnici() const { return radnici_; }
    const RadnikTrezor* find(qint64 id) const;
    // The employee's record; one not in the cache is read from radnici and
    // added (an empty record when he is not there either). Throws DbError.
    RadnikTrezor& ensure(Database& plate, qint64 id);
    qint64 mMaxIdRadnik() const { return radnici_.empty() ? 0 : radnici_.rbegin()->first; }

private:
    static RadnikTrezor fromRow(const QString& prezime, const QString& ime, const QString& racun, double idRj);
    std::map<qint64, RadnikTrezor> radnici_;
};
