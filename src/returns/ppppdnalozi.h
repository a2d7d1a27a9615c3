#pragma once
// The payment orders of a PPP-PD return written into the payment-order queue
// `nalozi`: one order of the whole tax and contributions to the tax
// authority, then one net-pay order per ticked row.
#include "platform/money.h"
#include <QtCore/QString>
#include <vector>

class Database;

namespace PPPPDNalozi {

struct NetoRed {
    QString prezime;   // column 3
    QString ime;       // column 4
    Money neto;        // column 22
    Money obustave;    // column 23
    QString idRadnik;  // column 24
};

struct Generacija {
    Money porezIDoprinosi;  // the tax authority's order
    QString mesec;          // two digits, "03"
    QString godina;         // as the year box holds it
    QString bop;            // the reference of every order
    QString nalogodavac;    // Naziv and grad of the company
    QString racunDuznika;   // parametri2.racun_za_isplatu
    std::vector<NetoRed> redovi;  // the ticked rows in list order
};

// Writes the generation in one transaction: with `obrisiPrethodne` the queue
// is emptied first and the orders are numbered from 1, otherwise they follow
// the highest number kept. Each account is written as its 18 digits, whatever
// form it is stored in (an empty one empty). Throws DbError, or RefusedError
// naming every employee (and the payer account) whose account is no account;
// the queue is then as it was.
void upisi(Database& plate, const Generacija& generacija, bool obrisiPrethodne);

// The answers to the two questions the window asks first.
struct Odgovori {
    bool obrisiPrethodne = false;  // "Da li `elite brisanje prethodno generisanih naloga?"
    QString bop;                   // "Unesite BOP"
};

// The whole action of the window's "Nalozi za prenos" after its questions:
// the company and payer records, the orders and the closing message. The
// firm's payroll and company databases; a missing one is reported.
void generisiNaloge(Database* plate, Database* preduzece, const Odgovori& odgovori, Money porezIDoprinosi,
                    const QString& mesec, const QString& godina, const std::vector<NetoRed>& redovi);

}  // namespace PPPPDNalozi
