#pragma once
// Registers the windows of the compensation folder: the two leave registers
// (frmBolovanje, frmPorodiljsko) and the compensation window
// (frmObracunBolovanje).
void registerCompensationWindows();
