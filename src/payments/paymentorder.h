#pragma once
// The payment order "NALOG ZA PRENOS", form no. 3: one drawing routine for
// every shape in which the program prints it. Positions are millimetres from
// the shape's origin; texts are given as stored (YU-ASCII).
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class Database;

// Where a shape takes its values from decides small differences of position.
enum class PaymentOrderShape {
    Inputs13,  // a caller's thirteen inputs (recapitulations, creditor view, reductions)
    Inputs5,   // the other-income order windows
    OB3,       // the order window, one order per form
    A4,        // the order window, three orders to an A4 page
};

// The values of one order as they are printed.
struct PaymentOrderText {
    QString platilac;      // payer name
    QString adresa;        // payer address line
    QString svrha;         // purpose
    QString primalac;      // recipient
    QString sifra;         // payment code
    QString valuta;        // currency
    QString iznos;         // printed behind "="
    QString racunDuznika;
    QString pozivZaduzenje;
    QString modelZaduzenje;
    QString racunPrimaoca;
    QString pozivOdobrenje;
    QString modelOdobrenje;
    QString mestoIDatum;
    std::optional<int> broj;  // order number, printed by the thirteen-input shape only
};

// Frame, labels and values of one order on the current page, origin (x0, y0).
// Each account is printed as its 18 digits, whatever form it is given in; an
// account that is no account throws RefusedError naming its payer or payee,
// before anything of the order is drawn.
void drawPaymentOrder(const PaymentOrderText& nalog, PaymentOrderShape shape, Money x0, Money y0);

// What keeps an order's accounts from being printed: a line for each that is
// no account, naming its box and its payer or payee. Empty when both print
// (an empty one is left to be filled in by hand).
QStringList paymentOrderAccountRefusals(const QString& platilac, const QString& racunDuznika,
                                        const QString& primalac, const QString& racunPrimaoca);

// The sideways shift of the thirteen-input order: `x_pomeranje_nalog` of the
// first record of `postavke`, 0 without a record or value.
Money paymentOrderShift(Database& plate);

// What an order takes of the chosen firm: its databases (either may be
// missing) and the address the program keeps for it.
struct PaymentOrderFirm {
    Database* plate = nullptr;      // the shift, from `postavke`
    Database* preduzece = nullptr;  // the company record
    QString adresa;                 // printed under the payer's name
};

// The thirteen-input order on the current page of the caller's print job; the
// caller sets up the page, starts new pages and ends the document. The shift
// is read again for every order; `saPomeranjem` false prints at X0 = 86.
void StampajNalogZaPrenos(const PaymentOrderFirm& firma, const QString& nalogodavac, const QString& svrha,
                          const QString& primalac, const QString& sifra, Money iznos, const QString& racunDuznika,
                          const QString& racunPrimaoca, const QString& pozivZaduzenje,
                          const QString& pozivOdobrenje, const QString& modelZaduzenje,
                          const QString& modelOdobrenje, const QString& mestoIDatum, qint16 broj,
                          bool saPomeranjem = true);

// The five-input order of the other-income windows, a print job of its own:
// code "253", both models "97", payer name and place from the company data,
// today's date. `nalog` is the text of the window's order chooser (the
// purpose) and `racunIsplate` its payout account.
void StampajNalogZaPrenos(const PaymentOrderFirm& firma, const QString& primalac, const QString& racunPrimaoca,
                          Money iznos,
                          const QString& pozivZaduzenje, const QString& pozivOdobrenje, const QString& nalog,
                          const QString& racunIsplate);
