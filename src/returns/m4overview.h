#pragma once
// The yearly M-4 overview: per employee the months and days of insurance,
// the wage and the compensation of the year with their pension contributions,
// summed from the firm's own final and compensation calculations.
#include "common/textlist.h"
#include <QtCore/QString>
#include <optional>
#include <vector>

class Database;

namespace M4Pregled {

enum Column {
    Jmbg = 0,
    Ime,
    Meseci,
    Dani,
    Zarada,
    Doprinos,         // as shown, by the chosen way
    Naknada,
    DoprinosNaknade,  // as shown, by the chosen way
    DoprinosZbir1,    // the wage's contributions as booked (hidden)
    DoprinosZbir2,    // the compensation's contributions as booked (hidden)
};
std::vector<TextListColumn> columns();

// One row per employee, by ascending employee number, with months or days in
// `godina`. A final counts a whole month, or its `m4dani` days when it gives
// some; a compensation counts a month when no final of that month exists,
// and its days take back a month that the final counted whole. Amounts are
// the booked sums; both contribution columns hold the booked sums.
// Nothing when the employee register is empty.
std::optional<std::vector<TextListRow>> UcitajGodinu(Database& plate, int godina);

// Columns 5 and 7 of every row: with `brutoX` the gross times the rate in
// percent / 100, rounded to a whole number (halves to even); otherwise the
// booked sums.
void PreracunajDoprinose(TextListModel& list, bool brutoX, double stopa);

// The rate label: twice the first `parametri` record's `Doprinosi_PIO`
// followed by "%"; "%" alone when it is empty or there is no record.
QString oznakaStope(Database& plate);
// The firm's registration number with the pension fund (`parametri2`); empty without one.
QString registarskiBrojPIO(Database& plate);

}  // namespace M4Pregled
