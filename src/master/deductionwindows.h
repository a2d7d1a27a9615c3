#pragma once
// The windows of deductions: the standing deduction kinds, the deductions of
// one employee, the month's deduction view, the creditor parties and the loans.
#include "common/numberbox.h"
#include "db/obustave.h"
#include <QtCore/QString>

// What a kind's "procenat" is: a percentage for a percentage kind, an amount
// for a fixed or variable one.
NumberRange procenatRange(int tip);
// The kind's "procenat" as its box and the lists show it: a percentage
// plainly, an amount in the one form of an amount.
QString shownProcenat(const Obustave::Vrsta& vrsta);

// Registers frmObustaveProc, frmObustaveRadnik, frmObustaveMEsec,
// frmObustaveKrediti, frmKrediti and frmKrediti_po_kreditorima with the window
// registry (child windows of the main window, opened by the menu items
// "Stalne obustave", "Obustave po zaposlenima", "Kreditori - Kreditne partije"
// and "Obustave po kreditorima").
void registerMasterWindowsDeductions();
