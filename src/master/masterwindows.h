#pragma once
// The windows of the reference data and the menu items that open them.

// Registers with the window registry: the one-record editor and the monthly
// parameter window, and the "Unos podataka" items that open them.
void registerMasterWindows();
