#pragma once
// The windows of deductions: the standing deduction kinds, the deductions of
// one employee, the month's deduction view, the creditor parties and the loans.

// Registers frmObustaveProc, frmObustaveRadnik, frmObustaveMEsec,
// frmObustaveKrediti, frmKrediti and frmKrediti_po_kreditorima with the window
// registry (child windows of the main window, opened by the menu items
// "Stalne obustave", "Obustave po zaposlenima", "Kreditori - Kreditne partije"
// and "Obustave po kreditorima").
void registerMasterWindowsDeductions();
