#pragma once
// The recapitulation of payment accounts: every payment a run list's month or
// an other-income order causes (tax and contributions to their public-revenue
// accounts, deductions by creditor, net pay by bank), as rows of thirteen
// cells, with the three totals; and its printout and payment orders. No
// widgets: the two recapitulation windows show what these build.
#include "common/textlist.h"
#include "payments/paymentorder.h"
#include "payroll/paymentrecapinput.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <array>
#include <optional>

class Database;

struct RecapRow {
    enum Column {
        RedBr,        // row number, "****" on heading and total rows
        Vrsta,        // what is paid; the payee on an order
        Iznos,        // the amount; a blank text on a heading row
        Sifra,        // payment code
        Racun,        // payee account
        Poziv,        // payee's (credit) reference
        StampaSe,     // "1": the row may become a payment order
        Linija,       // "1": the printout draws a rule under the row
        Svrha,        // purpose of payment
        Sifra2,       // a second payment code, read by nothing
        PozivZad,     // payer's (debit) reference
        Model,        // debit model, and credit model unless ModelPov gives one
        ModelPov,     // credit model when non-zero
        ColumnCount
    };
    std::array<ListCell, ColumnCount> cells;
    ListCell& operator[](int c) { return cells[c]; }
    const ListCell& operator[](int c) const { return cells[c]; }
};

struct RecapResult {
    QList<RecapRow> rows;
    // None: the box stays empty (a disability list without rows, or without
    // its parameters).
    std::optional<Money> txtUkupno, txtNeto;
    Money txtPorezi;
    // Shown to the user when the build could not complete (stored form).
    QString poruka;
};

// The column headers of `listI`, stored form.
const QStringList& recapHeaders();

// Rows of a run list's recapitulation, built once: the tax and contribution
// rows from the list's totals, then (regular and compensation lists) the
// deductions by creditor and net pay by bank of every work unit of the month.
// The part, month and year come from the captions of the list's last showing.
// `pozivNaBroj` is the reference typed for the regular list; `bruto` true in
// a firm that calculates from gross.
RecapResult buildRunListRecap(Database& plate, PaymentRecapKind kind, const RunList& list,
                              const QString& pozivNaBroj, bool bruto);

// Rows of the disability list's recapitulation: tax, the employer's health
// contribution and the net of each employee.
RecapResult buildDisabilityRecap(Database& plate, const DisabilityRecapInput& list);

// What an other-income order window offers its recapitulation.
struct OtherIncomeRecapInput {
    int vrsta = 0;  // the income kind: its row of uplatni_racuni_ostale
    Money txtUkNeto, txtUkPorez, txtUPio, txtUZO, txtUNEZ, txtUkBruto, txtUPioF, txtUZOF, txtUNEzF;
    QString cmbNalog;       // "<id_noz> - <date> - <name>"
    // Where the payer account of the orders is read when the recapitulation
    // opens: the kind's `isplatni_racun`, or the salaries' `racun_za_isplatu`
    // of parametri2 (the annual awards).
    enum class Payer { Kind, Salaries } payer = Payer::Kind;
    QString racunIsplate;   // payer account of the orders, as read then
};
RecapResult buildOtherIncomeRecap(Database& plate, const OtherIncomeRecapInput& in);

// What the printouts take of the chosen firm and the screen: its databases
// and address, and the logo of the letterhead.
struct RecapPrintContext {
    PaymentOrderFirm firma;
    QImage logo;
};

// The recapitulation printed on A4 portrait with the letterhead. `naslovi`
// are the centred lines under the title (y 47, 52, 57).
void printRecapitulation(const RecapPrintContext& ctx, const QList<RecapRow>& rows, const QStringList& naslovi,
                         Money ukupno, Money neto, Money porezi);

// Payment orders of the given rows, `primeraka` copies each, every copy on a
// page of its own, in one print job. A row gets no order unless it is
// marked "Stampa se" and its amount is above 0. Returns the orders printed.
int printRecapOrders(const RecapPrintContext& ctx, Database& plate, const QList<RecapRow>& rows,
                     const QList<int>& which, int primeraka, const QString& racunIsplate);
