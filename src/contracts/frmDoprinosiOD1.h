#pragma once
// How the compensation run lists fill the PP OD-1 return window
// (frmDoprinosiOD1) without depending on its folder: open it, write the
// three labels and the cells of their own column. The window keeps what
// other lists wrote into their columns until it is closed.
#include "contracts/windowopener.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QString>

class DoprinosiOD1Filler {
public:
    virtual ~DoprinosiOD1Filler() = default;
    // Stored texts: the month as the list's chooser shows it ("3 - Mart"),
    // the year, the payment number.
    virtual void PostaviNatpise(const QString& mesec, const QString& godina, const QString& isplata) = 0;
    // Row 1 to 12, column 2 (maternity), 3 (sick leave) or 4 (disability);
    // anything else is ignored. An amount with "." before the decimals; the
    // window holds it as the amount it reads as.
    virtual void PostaviCeliju(int red, int kolona, const QString& tekst) = 0;
    // The same cell, handed over as the amount itself.
    virtual void PostaviIznos(int red, int kolona, Money iznos) { PostaviCeliju(red, kolona, plainNumber(iznos)); }
};

inline const QString kDoprinosiOD1Window = QStringLiteral("frmDoprinosiOD1");

// The PP OD-1 window, opened (or brought forward) as a child of the main
// window; nullptr when it cannot be opened.
inline DoprinosiOD1Filler* openDoprinosiOD1Filler()
{
    return contracts::openChild<DoprinosiOD1Filler>(kDoprinosiOD1Window);
}
