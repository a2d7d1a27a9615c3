#pragma once
// What the compensation and disability lists hand to the returns, taken from
// what the lists showed at their last listing: the PPP-PD rows, the PP OPJ
// lines and the PP OD-1 column of their kind.
#include "platform/money.h"
#include <QtCore/QString>

class Database;
class DoprinosiOD1Filler;
class PorezNaZaradeForm;
class PPPPDFiller;
class TextListModel;
struct RunList;
struct PPPPDIsplatilac;

// The PPP-PD return from a compensation list: a row per listed employee
// (employees read once; one that is gone gets its number only), the period,
// the payer when known, every row ticked, then the final marker. `fiksniSati`
// 0 takes the fund from the calendar.
void fillCompensationPPPPD(const RunList& list, bool porodiljsko, double fiksniSati, Database& plate,
                           const PPPPDIsplatilac* isplatilac, PPPPDFiller& filler);

// PP OPJ from a compensation list: count and gross, the exemption with its
// count and amount, the tax line with the list's tax, the temporary-work
// text, the count of the paid tax; labels; SaberiPZ.
void fillCompensationPorez(const RunList& list, PorezNaZaradeForm& form);

// PP OD-1, column 3 (sick leave) or 2 (maternity).
void fillCompensationDoprinosi(const RunList& list, bool porodiljsko, DoprinosiOD1Filler& filler);

// What the disability list showed at its last listing.
struct DisabilityShown {
    const TextListModel* rows = nullptr;
    QString mesec, godina;  // the choosers' texts at the listing ("3 - Mart", "2024")
    QString lblPZ, lblPO;
    Money txtNeto, txtPorez, txtZO, txtREF;  // the totals
};
void fillDisabilityPorez(const DisabilityShown& list, PorezNaZaradeForm& form);
void fillDisabilityDoprinosi(const DisabilityShown& list, DoprinosiOD1Filler& filler);
