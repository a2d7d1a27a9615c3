#pragma once
// The Treasury request's three lists (payment lines, the accounting summary
// by ledger account, the liability lines), their totals, and the cache of
// employees the loads share. Plain objects: the window shows them. Every
// amount of a list is an amount cell; the files write it in their own form.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <map>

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

struct TreasuryLists {
    TreasuryLists();

    PaymentLineModel listT;
    TextListModel listNK;
    TextListModel listObaveze;
    // The totals, shown and written where they are used.
    Money txtUkupno;
    Money txtUkupnoD;
    Money txtUkupnoP;
    // Set by a load that failed, until a load completes: the lists then hold
    // nothing of any load, and no batch, printout or export is made of them.
    bool loadFailed = false;
};

// After a load that failed: the three lists and their totals emptied and
// marked (loadFailed), so nothing loaded before the failure is sent.
void discardFailedLoad(TreasuryLists& lists);
// The sentence that refuses an output after a failed load (stored form).
QString failedLoadText();
// Throws RefusedError with failedLoadText() when the lists are what a failed
// load left.
void refuseAfterFailedLoad(const TreasuryLists& lists);

// The payment lines' amounts into txtUkupno. An amount or a total beyond the
// money range throws MoneyRangeError, the total as it was.
void SaberiPlacanja(TreasuryLists& lists);
// The liability lines' debit and credit amounts into txtUkupnoD and txtUkupnoP;
// beyond the money range as SaberiPlacanja.
void SaberiObaveze(TreasuryLists& lists);
// The liability lines made from the summary: a debit line per non-zero row,
// then a credit line per such row, all with the financing source read from
// `txtIZvor`. An empty summary leaves the lines as they are.
void PuniObaveze(TreasuryLists& lists, const QString& txtIZvor);
// Liability line `rb` (from 1) changed in place, or, with `rb` 0, a new line
// at the end: the account as given, the amounts rounded to the para (halves
// away from zero) and written by the COM file with their two decimals, the
// source; "PodIzvor" is not touched.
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
