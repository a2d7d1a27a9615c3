#pragma once
// The employee list of the gross-based window (listZ) as plain rows: the
// employees still employed, red until the month has their calculation, with
// the hidden status that decides who may be ticked, and the text sort that
// stays on once chosen.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

class Database;

struct GrossEmployeeRow {
    QString ime;     // first name, a blank, surname
    QString id;      // ID_RADNIK
    QString status;  // tip_obracuna, plus 10 for the owner
    bool red = false;
    bool checked = false;

    // The cell of column 0 (name), 1 ("ID") or 2 ("Status").
    const QString& cell(int column) const;
};

class GrossEmployeeList {
public:
    // UcitajRadnike: every employee with nije_u_ro off, for the month's calculations.
    void load(Database& db, int mesec, int godina);

    const std::vector<GrossEmployeeRow>& rows() const { return rows_; }
    int sortColumn() const { return sortColumn_; }

    // Sorted by the column's text from now on, this load and every later one.
    void sortBy(int column);
    // A tick; only a row whose status reads 0 keeps one. Returns the tick kept.
    bool setChecked(std::size_t row, bool checked);
    // cmdCheck (StiklirajSve) and cmdUnCheck.
    void checkAll();
    void uncheckAll();
    // The employees the batch takes: ticked, red and of status 0, in list order.
    std::vector<qint32> batchEmployees() const;

private:
    void sort();
    std::vector<GrossEmployeeRow> rows_;
    int sortColumn_ = -1;
};
