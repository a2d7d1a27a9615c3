#pragma once
// A deduction line: one row of a calculation window's deduction list, as the
// deduction procedures fill it, the posting books it into obracun_obustava
// and the month's deduction view shows it. The amount is held as the money
// type, every other cell as text.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <array>
#include <vector>

struct DeductionLine {
    enum Column {
        IDO = 0,      // the kind or creditor party (id_obustava)
        Kreditor,     // its name
        IznosDin,     // amount in dinars, an amount cell; an empty text: none
        Valuta,       // "RSD", "EUR", "CHF", "USD"
        Kurs,         // rate used, plain number ("1" for dinars)
        TekuciRacun,  // payee account
        Partija,      // a loan's reference; empty for standing deductions
        IdOr,         // the employee's row (id_or)
        ColumnCount
    };
    std::array<ListCell, ColumnCount> cells;

    const ListCell& operator[](Column c) const { return cells[c]; }
    ListCell& operator[](Column c) { return cells[c]; }
    bool operator==(const DeductionLine&) const = default;
};

using DeductionList = std::vector<DeductionLine>;

// The column headers, in order: "IDO", "Kreditor", "Iznos din", "Valuta",
// "Kurs", "Teku}i ra~un", "Partija", "ID_OR".
const std::array<QString, DeductionLine::ColumnCount>& deductionHeaders();

// The sum of the amounts (a line without one counts 0).
Money deductionTotal(const DeductionList& lines);
