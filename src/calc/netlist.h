#pragma once
// The month's employee list of the net-based window: every employee with a
// stored calculation of the part (black), and every other employee still in
// work relation and not on a leave case covering the whole month (red), in
// table order. The counters are those of the list as it was last counted.
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <vector>

class Database;

struct NetListItem {
    QString ime;       // "Prezime Ime"
    qint32 idRadnik = 0;
    bool red = false;  // no stored calculation of the part
};

class NetEmployeeList {
public:
    // UcitajRadnike for the month, year and part.
    void load(Database& db, int mesec, int godina, bool konacni);

    const std::vector<NetListItem>& items() const { return items_; }
    int notCalculated() const { return nije_; }
    int calculated() const { return ob_; }
    int listed() const { return uk_; }
    QString ukText() const { return QStringLiteral("Uk:") + QString::number(uk_); }

    // The counter clicks: keep the red or the black items; the counters stay.
    void keepRed() { keep(true); }
    void keepBlack() { keep(false); }
    // Ascending by the item text (column 0) or the number (column 1), as text.
    void sortByColumn(int column);

    // After a posting of `idRadnik`: that entry turns black, the counters
    // count the list as it stands. Returns the entry that turned, -1: none.
    int markPosted(qint32 idRadnik);

private:
    void keep(bool red);
    void recount();

    std::vector<NetListItem> items_;
    int nije_ = 0;
    int ob_ = 0;
    int uk_ = 0;
    bool stale_ = false;  // the list changed since the counters were counted
};

// The employee's calculation of the part is stored for the month.
bool netCalculationStored(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina);
