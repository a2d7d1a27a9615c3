#pragma once
// A copy of what the run list shows, so a printout can keep the rows of one
// showing while the list is reloaded for the next work unit.
#include "payroll/runlist.h"
#include <QtCore/QString>
#include <vector>

struct PayrollPrintContext;

struct ShownList {
    std::vector<std::vector<QString>> rows;   // listSpisak, all 75 cells
    std::vector<std::vector<QString>> owner;  // listPRE rows, 13 cells
    bool ownerShown = false;
    QString mesec, godina, isplata, rj;       // captions of the showing
    RunListTotals totals;

    static ShownList of(const RunList& list);
    QString cell(std::size_t row, int column) const;
    double number(std::size_t row, int column) const;
    // A cell's amount, exact to its digits (readMoney).
    Money amount(std::size_t row, int column) const;
    QString ownerCell(int column) const;
    double ownerNumber(int column) const;
    Money ownerAmount(int column) const;
    // listPRE shown and holding a row.
    bool hasOwner() const { return ownerShown && !owner.empty(); }

    int monthNumber() const;
    int yearNumber() const;
    int part() const;
    int unit() const;
    // "3-2024", for document titles.
    QString monthTitle() const;
};

// The run list's column of a row's work unit, and listPRE's.
constexpr int kUnitColumn = 42;
constexpr int kOwnerUnitColumn = 12;
