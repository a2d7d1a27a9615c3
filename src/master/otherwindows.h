#pragma once
// The payment accounts of the other incomes and the ledger account settings,
// with the "Unos podataka" items that open them.

// Registers with the window registry: frmUplRacuniOstale (mnuUPLOSt) and
// frmGKNalogpodesavanje (mnuGKNAlog), both child windows of the main window.
void registerMasterWindowsOther();
