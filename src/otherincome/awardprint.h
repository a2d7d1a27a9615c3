#pragma once
// The printouts of an award order: the payout list with a signature rule per
// payee (both kinds), the jubilee's recapitulation of the public-revenue
// accounts and its tax return PP OPJ-1, and the annual order's payment
// orders. Without company data the letterhead's texts are left out, without
// a logo the picture.
#include "common/printing.h"
#include "platform/money.h"
#include <optional>

class Database;

class AwardOrderView;
class QImage;
struct PaymentOrderFirm;

void StampajSpisakOstalih(const AwardOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo);
void StampajRekapitulacijuJubilarnih(const AwardOrderView& view, const std::optional<CompanyData>& podaci);

// The accounts of the annual order's payment orders that are not in its list.
struct AwardOrderAccounts {
    QString platilac;    // the firm's account the orders are paid from
    QString porez;       // the recipient account of the tax order
    QString pozivPorez;  // the kind's reference for the tax, when the order has none
};
// As the tables hold them now: the payer is the firm's account flagged as its
// default in the company's accounts (`Banke`; the last one flagged), or else
// `ziroracun` of the company data; the tax's account and reference are those
// of the kind's payment accounts (`uplatni_racuni_ostale`). A missing
// database or row leaves its accounts empty.
AwardOrderAccounts racuniNalogaGodisnjih(Database* plate, Database* preduzece, int vrsta);

// The one sentence that names the account an order to be printed lacks or
// that is no account (first the payer's, then the tax's, then the payees'),
// or nothing.
std::optional<QString> racunKojiNedostaje(const AwardOrderView& view, const AwardOrderAccounts& racuni);

// The annual order's payment orders, each a print job of its own: `kopija`
// copies of every list row's net in whole dinars, row after row, then of the
// order's tax. An order whose amount is 0 or less after its rounding is left
// out. When an order to be printed lacks its payer or recipient account, or
// one is no account, nothing is printed and one sentence says which account
// to enter or mend. Returns
// the number of pages printed.
int StampajNalogeOstalih(const AwardOrderView& view, const PaymentOrderFirm& firma, int kopija,
                         const AwardOrderAccounts& racuni);
// The jubilee order's tax return PP OPJ-1 on one A4 landscape page.
void StampajOPJ1(const AwardOrderView& view, const CompanyData& podaci);
