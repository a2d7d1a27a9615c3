#pragma once
// A copy of what the run list shows, so a printout can keep the rows of one
// showing while the list is reloaded for the next work unit.
#include "payroll/runlist.h"
#include <QtCore/QString>
#include <vector>

struct PayrollPrintContext;

struct ShownList {
    using Cells = std::vector<ListCell>;
    std::vector<Cells> rows;   // listSpisak, all 75 cells
    std::vector<Cells> owner;  // listPRE rows, 13 cells
    bool ownerShown = false;
    QString mesec, godina, isplata, rj;       // captions of the showing
    RunListTotals totals;

    static ShownList of(const RunList& list);
    // A cell's stored text, its amount (ListCell::amount) and the code it
    // begins with (leadingCode); "" and 0 for a cell the list lacks.
    QString cell(std::size_t row, int column) const;
    Money amount(std::size_t row, int column) const;
    int code(std::size_t row, int column) const;
    QString ownerCell(int column) const;
    Money ownerAmount(int column) const;
    int ownerCode(int column) const;
    // listPRE shown and holding a row.
    bool hasOwner() const { return ownerShown && !owner.empty(); }

    int monthNumber() const;
    int yearNumber() const;
    int part() const;
    int unit() const;
    // "3-2024", for document titles.
    QString monthTitle() const;
};

// The code a row's cell begins with (leadingCode); 0 for a cell it lacks.
int codeIn(const ShownList::Cells& row, int column);

// The run list's column of a row's work unit, and listPRE's.
constexpr int kUnitColumn = 42;
constexpr int kOwnerUnitColumn = 12;
