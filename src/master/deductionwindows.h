#pragma once
// The windows of deductions: the standing deduction kinds, the deductions of
// one employee, the month's deduction view, and the loans.

// Registers frmObustaveProc, frmObustaveRadnik, frmObustaveMEsec, frmKrediti
// and frmKrediti_po_kreditorima with the window registry (child windows of the
// main window; the menu items "Stalne obustave", "Obustave po zaposlenima" and
// "Obustave po kreditorima" open the first two and the last).
void registerMasterWindowsDeductions();
