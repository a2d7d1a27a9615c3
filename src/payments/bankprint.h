#pragma once
// The printed payout list of one bank of a bank payout view: letterhead,
// title, the employees with their accounts and amounts, the total and the
// signature lines, one document per bank.
#include "common/printing.h"
#include <QtGui/QImage>
#include <optional>

class BankPayoutView;
class BankView;
class Database;

struct BankPrintContext {
    std::optional<CompanyData> podaci;
    QImage logo;
};

// Shows bank `idBanka` in the view, labelled from its `banke` record (empty
// labels without one), and prints its list. A failure is reported and the
// document dropped; false then.
bool StampajSpisakBanke(BankPayoutView& view, Database& plate, qint32 idBanka, const BankPrintContext& context);

// "[tampaj jednu banku": the bank row selected in listBanke, when it has employees.
void printChosenBank(BankView& view, Database& plate, const BankPrintContext& context);
// "[tampaj sve banke": every bank row with employees, one document each, in
// the list's order; stops at the first failure. The bank shown before is
// shown again after.
void printAllBanks(BankView& view, Database& plate, const BankPrintContext& context);
