#pragma once
// What the creditor payout view prints and writes: the payout list of one
// creditor or of all, the payment orders to the creditor parties and the
// chamber file of the creditor shown.
#include "common/printing.h"
#include "payments/bankprint.h"
#include "payments/paymentorder.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class CreditorView;
class Database;

// The list of the creditor the view shows, in the layout its kind (column 4
// of a creditor row) selects: 0, 1 or empty the deductions, any other the loans.
void StampajSpisakPoKreditima(const CreditorView& view, const BankPrintContext& context);
void StampajSpisakObaveza(const CreditorView& view, const BankPrintContext& context);
// Kind text of a creditor row -> the loan layout?
bool loanLayout(const QString& tip);

// "[tampaj jednog kreditora": the row selected (the first when none) picks the layout.
void printOneCreditor(const CreditorView& view, const BankPrintContext& context);
// "[tampaj sve kreditore": every creditor shown and printed, one document each.
void printAllCreditors(CreditorView& view, const BankPrintContext& context);

// "Nalozi za prenos": two copies of every order to a creditor party, each on
// its own page. An order of an amount that is empty, not a number, or 0 or
// less is left out. Returns the pages printed.
int printCreditorOrders(CreditorView& view, Database& plate, const PaymentOrderFirm& firma);

// The chamber file of the creditor shown: its name (one safe name) and lines,
// the firm's account as its 18 digits. Throws RefusedError, naming it, when
// the firm's account is no account.
struct ChamberFile {
    QString name;
    QStringList lines;
};
ChamberFile FajlKomora(const CreditorView& view, const CompanyData& podaci, const QString& firmTitle,
                       const QDate& datum);

// "Fajl za komoru": the drive ("Unesite slovo diska!", preset "F") and the
// payment date ("Unesite datum uplate!", today) are asked first; the file
// is then written whole or not at all, and "Gotovo" said. A closed drive
// dialog, a drive that is no letter or no company record: "Greska!" and no
// file; a firm's account that is no account: "Fajl nije napravljen!" naming
// it, and no file; a closed date dialog writes nothing. True when written.
bool writeChamberFile(const CreditorView& view, Database* preduzece, const QString& firmTitle);
