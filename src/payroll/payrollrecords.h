#pragma once
// Layout 1 of the payroll record over a copy of the rows shown, so the
// per-unit run can print a group of rows that no showing holds.
#include "payroll/runlist.h"
#include "platform/money.h"
#include <QtGui/QImage>

struct PayrollPrintContext;
struct ShownList;

// The three totals printed under the table.
struct RecordTotals {
    Money zaIsplatu, bruto, neto;
    static RecordTotals of(const RunListTotals& totals);
};

struct RecordFooter {
    QString unitCaption;  // after "Radna jedinica: "
    bool withOwner = true;  // the owner row may print (when the list shows one)
    bool stamp = false;
    QImage picture;
};

// The pages of one document; the caller's print job titles and finishes it.
void printRecord1(const ShownList& list, const RecordTotals& totals, const RecordFooter& footer,
                  const PayrollPrintContext& ctx);
