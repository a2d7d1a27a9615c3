#pragma once
// The stored gross-based calculation: its obracuni row (one posting map), its
// deduction lines and the advances linked to it (Obracuni_Ostale_Zarade_Veza),
// written together or not at all; and the reads the window shows them with.
#include "calc/grosssheet.h"
#include <QtCore/QString>
#include <vector>

class Database;
class PostingCache;
class PostingMap;

// A linked advance as the window lists it: the order's date (dd.MM.yyyy),
// the advance's id_ooz and its NETO.
struct LinkedAdvance {
    QString datum;
    qint64 idOoz = 0;
    Money iznos;
    bool operator==(const LinkedAdvance&) const = default;
};
using LinkedAdvances = std::vector<LinkedAdvance>;

// The obracuni columns the gross-based posting writes, in the order written.
const PostingMap& grossPostingMap();

// The employee's first obracuni row of the month (table order); 0 when none.
qint64 findGrossCalculation(Database& db, qint32 idRadnik, int mesec, int godina);

// The cash part stored with a calculation: ticked, txtNaRuke kept between 0
// and the amount to pay; unticked, the amount to pay; never below 0.
Money cashPart(const GrossSheet& sheet);

// Posts the sheet for its employee and month (lblMesec, lblGodina): the
// look-up, the row (edited in place when found), its final-part lines
// (listObustave) and its links, in one transaction. On a failure the error
// is thrown and the stored rows are as they were. Returns id_obracun. A
// batch passes the cache it keeps for all its postings.
qint64 postGrossCalculation(Database& db, const GrossSheet& sheet, const LinkedAdvances& advances,
                            PostingCache* cache = nullptr);

// The advances linked to a calculation whose other-income row and order
// still exist, in the order the links were written.
LinkedAdvances linkedAdvances(Database& db, qint64 idObracun);

// Every advance paid to the employee as an order of kind 99, newest order first.
LinkedAdvances advancesOfEmployee(Database& db, qint32 idRadnik);

// The total of a list's amounts.
Money advancesTotal(const LinkedAdvances& advances);
