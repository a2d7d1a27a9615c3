#pragma once
// Boxes where the user types a code or the number of a record: an employee,
// a creditor party, a month or a year in a chooser whose entries begin with
// their code ("3 - Mart"). They follow the one rule of typed numbers
// (common/numberbox.h): "12a" is no employee 12 and "7abc" no July.
#include "common/typedcodes.h"
#include <QtCore/QString>
#include <optional>

class QComboBox;

// The code shown in an editable chooser: the chosen entry's leading number
// when the text is one of its entries, otherwise the text as one whole number
// from `min` to `max`. Anything else is refused as a number box refuses it:
// a message naming the chooser by its caption `naziv` (stored form), the
// focus on the chooser, and nothing. An empty chooser reads as `ifEmpty`
// when one is given.
std::optional<int> codeInChooser(QComboBox* box, const QString& naziv, int min, int max,
                                 std::optional<int> ifEmpty = std::nullopt);

// The same without a message, for a chooser whose code only filters what is
// shown: nothing when the text is neither an entry nor a number in range.
std::optional<int> chosenCode(const QComboBox* box, int min, int max);

// The month of the choosers captioned "Izaberite godinu:" and "Izaberite
// mesec:", each one of its entries or its number typed whole, the year asked
// first; nothing after the refusal of either (codeInChooser).
struct ChosenMonth {
    int mesec = 0;
    int godina = 0;
};
std::optional<ChosenMonth> monthInChoosers(QComboBox* godina, QComboBox* mesec);
