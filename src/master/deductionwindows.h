#pragma once
// The windows of deductions: the standing deduction kinds, the deductions of
// one employee and the month's deduction view.

// Registers frmObustaveProc, frmObustaveRadnik and frmObustaveMEsec with the
// window registry (child windows of the main window; the menu items
// "Stalne obustave" and "Obustave po zaposlenima" open the first two).
void registerMasterWindowsDeductions();
