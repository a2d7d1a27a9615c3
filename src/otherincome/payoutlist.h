#pragma once
// The payout list the payees of an other-income order sign: one layout for
// every kind of order, its forms differing only in what the table below each
// form gives (column heads, row height and content, totals, the kind line and
// the signature block). The letterhead, the page breaks with their numbers
// and the signature block are drawn here, once for all forms.
#include "common/printing.h"
#include <QtCore/QString>
#include <functional>
#include <optional>

class QImage;

// Every form's amounts stand in columns 20 mm apart: an amount ending at x
// has the 19 mm left of it.
constexpr double kPayoutAmountRoom = 19;

struct PayoutListForm {
    // "Vrsta prihoda: ..." beside the order line; empty: none.
    QString kindLine;
    // The column heads (8 pt on entry), but for the net paid out and the
    // signature, which every form has at the right end.
    std::function<void()> heads;
    // Row n (from 0) at y, 7 pt regular on entry. Gives how far the row
    // grew beyond its step, which the next row starts below.
    std::function<double(int n, double y)> row;
    int rowCount = 0;
    // The row's y grows by `rowStep` from `startY`; a row past `lastRowY`
    // goes to a new page.
    double startY = 0, rowStep = 0, lastRowY = 0;
    // The totals `totalsStep` below the last row; `totalsBreak`: the totals
    // past `lastRowY` go to a new page too.
    double totalsStep = 7;
    bool totalsBreak = false;
    std::function<void(double y)> totals;
    // The firm's three signatures at y 180 and 188 of the totals' page, or
    // of a new one when the totals stand below `signaturesBelow`.
    bool signatures = false;
    double signaturesBelow = 0;
};

// One document titled after the list and `order` (the chooser's text, stored
// form), A4 landscape. Without company data its lines are left out, without
// a logo the picture.
void printPayoutList(const QString& order, const std::optional<CompanyData>& podaci, const QImage& logo,
                     const PayoutListForm& form);
