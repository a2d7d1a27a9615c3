#pragma once
// The employee register and the menu item that opens it.

// Registers frmZaposleni with the window registry; the main menu's
// "Zaposleni" item opens it as the register once its class is registered.
void registerMasterWindowsEmployees();
