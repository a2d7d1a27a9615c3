#pragma once
// Filling the run list from the month's calculation rows, the month's rates
// and the repair of the employer pension contribution. No widgets: the
// window and the benchmark call these directly.
#include "payroll/runlist.h"
#include "platform/money.h"
#include <QtCore/QString>

class Database;

// What the run list reads of the settings record `postavke`, read afresh at each use.
struct RunListSettings {
    int nacinObracuna = 0;     // 0 from gross, else from net
    bool naPolaMeseca = false; // the salary is paid in two parts
};

// One month's rows of one payment part (0 final, 1 first part, 2 second part;
// any other value is set to 0) into listSpisak and listPRE, then the
// work-unit filter: idRJ, or when it is 0 the number typed in `bezRJ`, keeps
// only the rows whose employee now belongs to that unit. A calculation row
// whose employee is missing is reported once and left out. Sets
// imaPreduzetnika when an owner is listed and never clears it. Throws
// DbError when the database cannot be read (the lists are then left empty).
void UcitajSpisak(Database& db, const RunListSettings& settings, int mesec, int godina, int& isplata,
                  qint32 idRJ, const QString& bezRJ, RunListModel& listSpisak, RunListModel& listPRE,
                  bool& imaPreduzetnika);

// The deduction lines of one calculation and part.
Money SaberiObustave(Database& db, qint32 idObracun, bool akontacija);

// The month's snapshot of parameters into the rate labels; false (and the
// rates untouched) when the month has none.
bool UcitajParametre(Database& db, int mesec, int godina, MonthRates& rates);

// The choosers' texts at the moment of a showing.
struct MonthChoice {
    QString mesec;    // "3 - Mart"
    QString godina;   // "2015"
    QString isplata;  // "2 - Drugi deo"; empty counts 0
    QString rj;       // "0 - Sve radne jedinice", a unit's item or "-1"
    QString bezRJ;    // the unit typed for all units
};


// Showing a month without the window: the owner flag cleared, the totals
// cleared, the rows loaded, the month's rates, the totals in the firm's
// layout, the rows sorted by column 1 and the labels of what is shown.
// NoParameters when the month has no parameters: the rows are loaded, and
// the rest is left as it was (the window then closes).
enum class ShowResult { Shown, NoParameters };
ShowResult PrikaziMesec(Database& db, const RunListSettings& settings, const MonthChoice& choice, RunList& list);

// The employer pension contribution of a second-part list brought to 11 % of
// its contribution base: the difference goes into the final calculation of
// each listed employee (Doprinosi_PIO_F, ukupno_doprinosa_F, ukupno_obaveza),
// all of it in one transaction. Returns the rows changed; throws DbError with
// nothing changed.
int SrediDoprinosPIO(Database& db, const RunListModel& listSpisak, int mesec, int godina);
