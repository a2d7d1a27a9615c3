#pragma once
// Registers the windows of the compensation folder: the two leave registers
// (frmBolovanje, frmPorodiljsko) and the compensation window
// (frmObracunBolovanje).
void registerCompensationWindows();

class QComboBox;
class QString;

// The month's lists let the user type into their choosers of year, month and
// work unit. A chooser is taken when its text is one of its entries, or a
// whole number from `min` to `max` (or empty, when `emptyToo`); otherwise a
// message names it by its caption (stored form), it gets the focus, and the
// caller lists nothing.
bool chooserTaken(QComboBox* chooser, const QString& naziv, int min, int max, bool emptyToo = false);
