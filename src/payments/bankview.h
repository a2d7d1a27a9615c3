#pragma once
// The bank payout views of the regular salary, the wage compensations and
// one other-income order: one model with three sources. It keeps every
// employee's net, deductions and reduction of the last display, the banks
// with their employee counts and the employees of the bank shown; the bank
// files and the printed list read it through BankPayoutView.
#include "common/showing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <vector>

class Database;

enum class BankViewKind { Salary, Compensation, OtherIncome };

// What the bank files and the printed list read of a view, and the one thing
// they do to it: show a bank.
class BankPayoutView {
public:
    virtual ~BankPayoutView() = default;
    virtual BankViewKind kind() const = 0;
    // The employees of the bank shown, in the list's current order.
    virtual const TextListModel& employees() const = 0;
    virtual QString lblDeo() const = 0;
    virtual QString lblMesec() const = 0;
    virtual QString lblGodina() const = 0;
    virtual QString lblBanka() const = 0;
    virtual QString lblTekuci() const = 0;
    virtual Money txtZaUplatu() const = 0;
    // Lists bank `idBanka` and labels it with `banka` and `racun`.
    virtual void showBank(qint32 idBanka, const QString& banka, const QString& racun) = 0;
    // Whether the view is of its last display, and that display completed.
    virtual ShowingStale stale() const { return ShowingStale::No; }
};

// What a display reads of the choosers: the month, year and part (the kind
// of compensation), or the order.
struct BankViewChoice {
    int mesec = 0;
    int godina = 0;
    int deo = 0;
    qint64 nalog = 0;
    bool operator==(const BankViewChoice&) const = default;
};

// Column of the amount to pay in the employee list of a view of this kind.
int payoutColumn(BankViewKind kind);

// One employee of the view.
struct IsplataRadnika {
    QString naziv;  // Prezime, a blank, Ime
    QString racun;
    qint32 idBanka = 0;  // 0: no bank
    Money neto;
    Money obustave;
    Money umanjenje;
    bool ukljucen = true;
};

class BankView : public BankPayoutView {
public:
    // Columns of listBanke and of listR.
    enum BankColumn { colBanka = 0, colRacun = 1, colBroj = 2, colId = 3 };

    BankView(Database& plate, BankViewKind kind);

    // Reads the banks and the employees: the window's load. Throws DbError.
    void load();

    // The salary of a month by part (0 final, 1 first, 2 second). `bruto`: a
    // firm that calculates from gross, whose final calculation already paid
    // the other-income advances linked to it. Throws DbError with the last
    // display left as it was, and standing for nothing (showing). Each
    // display that completes is the showing of its choice.
    void showSalary(int mesec, int godina, int deo, bool bruto);
    // The compensations of a month by kind (0 sick leave, 1 maternity, 2
    // disability, which lists nothing).
    void showCompensation(int mesec, int godina, int vrsta);
    // The payees of one other-income order, in the month and year given.
    void showOtherIncome(int idNoz, int mesec, int godina);

    static QString compensationLabel(int vrsta);

    // Clears every employee's amounts and inclusion.
    void ObrisiIznose();
    // Lists the employees of one bank with the bank's totals.
    void PrikaziBanku(qint32 idBanka);
    // Counts the included employees per bank row.
    void PrebrojRadnike();
    // A click on row `row` of listBanke.
    void chooseBankRow(int row);
    // The row of listBanke whose employees listR shows, -1 when none. It is
    // also the row selected: the one the print button and the window's
    // highlight take.
    int shownRow() const { return shownRow_; }
    // A click on a header of listR: sorted by that column from now on.
    void sortBy(int column);

    BankViewKind kind() const override { return kind_; }
    const TextListModel& employees() const override { return listR; }
    QString lblDeo() const override { return lblDeo_; }
    QString lblMesec() const override { return lblMesec_; }
    QString lblGodina() const override { return lblGodina_; }
    QString lblBanka() const override { return lblBanka_; }
    QString lblTekuci() const override { return lblTekuci_; }
    Money txtZaUplatu() const override { return bank_.zaIsplatu; }
    void showBank(qint32 idBanka, const QString& banka, const QString& racun) override;
    ShowingStale stale() const override { return showing.stale(); }

    QString lblUKZ() const { return QString::number(ukupnoZaposlenih_); }
    // Totals of the bank shown and of every included employee: NETO,
    // Obustave, Umanjenje, ZA ISPLATU.
    struct Totals {
        Money neto, obustave, umanjenje, zaIsplatu;
    };
    const Totals& bankTotals() const { return bank_; }
    const Totals& allTotals() const { return all_; }
    bool displayed() const { return displayed_; }
    const std::map<qint32, IsplataRadnika>& isplate() const { return isplate_; }

    TextListModel listBanke;
    TextListModel listR;
    // The choice of the last display, and whether it completed.
    Showing<BankViewChoice> showing;

private:
    // The employee table with every amount and inclusion cleared, and the
    // `numbers` that `radnici` did not hold at load read now; a number
    // without an employee gets an empty record without a bank.
    std::map<qint32, IsplataRadnika> clearedTable(const std::vector<qint32>& numbers);
    void finishDisplay(std::map<qint32, IsplataRadnika> table, const QString& deo, const BankViewChoice& choice);

    Database& db_;
    BankViewKind kind_;
    std::map<qint32, IsplataRadnika> isplate_;
    qint32 largestBank_ = -1;  // -1: no bank row
    int sortColumn_ = -1;
    int shownRow_ = -1;
    int ukupnoZaposlenih_ = 0;
    Totals bank_, all_;
    QString lblDeo_, lblMesec_, lblGodina_, lblBanka_, lblTekuci_;
    bool displayed_ = false;
};

// The items of the order chooser: "<id> - dd.MM.yyyy - <Naziv>" for every
// other-income order in the table's order. Throws DbError.
QStringList otherIncomeOrderChoices(Database& plate);
