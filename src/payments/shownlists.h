#pragma once
// What a payout view shows (the bank and creditor views), for what is
// written or printed of it: nothing of lists that a display refused or
// failed left (common/showing.h). What was shown is of the month, part or
// order its labels name, whatever the choosers show since.
#include "common/showing.h"
#include <QtCore/QString>

// The sentence that says why the lists may not be written or printed, or
// empty when they may (stored form).
QString shownListsRefusal(ShowingStale stale);
// True when the lists may be written or printed; otherwise the user is told,
// after `notMade`, to show them again.
bool shownListsTaken(ShowingStale stale, const QString& notMade);
