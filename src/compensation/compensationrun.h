#pragma once
// Shared by the printouts of the compensation run list: one slip in the
// layout of the calculation mode, the error guard of the buttons and the
// run over the work units.
#include "compensation/compensationprint.h"
#include "payroll/shownlist.h"
#include <functional>

// Frame and values of one slip in the layout of ctx.nacinObracuna.
void printSlip(const CompensationListView& view, const PayrollPrintContext& ctx, qint32 idRadnik, int mesec,
               int godina, bool porodiljsko);

// Runs `body`; a failure reaches the user as "Greska kod stampanja!" with its
// detail, and the print job in progress has already been dropped.
void guardedPrint(const std::function<void()>& body);

// "bez radne jedinice": the rows of no listed unit.
extern const QString kBezJedinice;

// The rows of an all-units listing whose unit is none of `units`, with the
// totals of those rows formed as the list forms its own.
ShownList rowsOfNoUnit(const ShownList& all, const std::vector<int>& units);

// Lists each work unit of the chooser in turn and calls `unit` with what
// it shows, then `rest` with the rows of the all-units listing `all` that no
// unit held (when there are any), then lists all units again. Stops, touching
// the window no more, when a listing closes it.
void eachUnit(CompensationListView& view, const ShownList& all, const std::function<void(const ShownList&)>& unit,
              const std::function<void(const ShownList&)>& rest);

// "bolovanje" or "porodiljsko", for document titles.
QString kindWord(bool porodiljsko);
