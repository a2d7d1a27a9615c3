#pragma once
// The PPP-PD rows of the regular run list: one row per employee of the list
// last shown and one for the owner, with the new-employee exemptions, the
// second part's advance data and, from gross, the advances paid as
// other-income orders taken out of the month's rows.
#include <QtCore/QString>

class Database;
class PPPPDFiller;
struct RunList;

// What the fill reads of the settings.
struct PPPPDFillSettings {
    bool nacinObracuna = false;  // net-based calculation
    QString fiksniSati;          // postavke.fiksni_sati as stored; 0 or empty: the fund comes from the calendar
};

// Eight hours for every Monday to Friday of the month.
int mesecniFondSati(int mesec, int godina);

// Fills the window from `list` as last shown; `ownerShown` is whether the
// run list shows its owner row. Asks the four exemption percentages when a
// listed employee is a new employee. The company record comes from
// `preduzece` when given. Shows no marker of the payment part: the button does.
void PuniPPPPD(const RunList& list, bool ownerShown, Database& plate, Database* preduzece,
               const PPPPDFillSettings& settings, PPPPDFiller& filler);
