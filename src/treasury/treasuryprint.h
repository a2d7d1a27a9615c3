#pragma once
// The Treasury window's two printouts: the payment request of the payment
// lines and the ministry report of the liability lines. They print what the
// lists and boxes hold (no liability line of an earlier load) and check
// nothing but that the lists are of the last load, whole, for the choices
// shown (RefusedError, loadRefusal).
#include "treasury/treasurylines.h"
#include <QtCore/QDate>
#include <QtCore/QString>

// What the printouts take from outside the lists (stored form).
struct TreasuryPrintout {
    QString naziv;    // the company's name, podaci
    QString jibk;     // podaci_ppppd.JIBK
    QString txtJed;   // the batch number
    QString lblJIBK;  // the identification the window shows
    QDate danas;
};

// "ZAHTEV ZA PLA]ANJE BEZ PREUZETE OBAVEZE": when the first payment line is
// the public revenue's, the summary's tax and contribution rows with its
// payment data; then every payment line that is not the public revenue's.
void StampajZahtev(const TreasuryLists& lists, const TreasuryPrintout& p);
// "IZVE[TAJ ZA MINISTARSTVO - NALOZI": one line per liability line.
void StampajIzvestaj(const TreasuryLists& lists, const TreasuryPrintout& p);
