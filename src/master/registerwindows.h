#pragma once
// The registers of work units and banks and the occupation dialog.

// Registers with the window registry: frmRJ and frmBanke (child windows of
// the main window, which the menu items "Radne jedinice" and "Banke" open
// once their classes are known) and the modal frmZanimanje.
void registerMasterWindowsRegisters();
