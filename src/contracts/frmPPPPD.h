#pragma once
// What the other folders see of the PPP-PD return window (frmPPPPD), and its
// opener. A run list or an order window fills it without depending on its
// folder: open it, then empty it, add the rows in order, set the header, show
// a marker where the payout calls for one and tick every row.
#include "contracts/windowopener.h"
#include "platform/listcell.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

// The payer's data that every filler copies from the company record `podaci`
// (stored YU-ASCII texts).
struct PPPPDIsplatilac {
    QString pib;      // PIB -> POD22
    QString maticni;  // maticni -> POD25
    QString naziv;    // Naziv -> POD26
    QString telefon;  // telefon -> POD28
    QString adresa;   // ADRESA -> POD29
};

class PPPPDFiller {
public:
    enum class Oznaka { Akontacija, Konacna };

    virtual ~PPPPDFiller() = default;

    // Empties the list and hides both markers, so every fill starts without them.
    virtual void Isprazni() = 0;
    // Adds the next row. `cells` by column index (0 to 24, see the list's
    // columns), an amount as the money type; column 0 is set to the row's
    // position, 1 for the first row. Missing cells stay empty.
    virtual void DodajRed(const ListCells& cells) = 0;
    // The kind of return (first item), the month (1 to 12, the first item
    // outside), the year as text and the period mark "K".
    virtual void PostaviPeriod(int mesec, int godina) = 0;
    virtual void PostaviIsplatioca(const PPPPDIsplatilac& isplatilac) = 0;
    virtual void PokaziOznaku(Oznaka oznaka) = 0;
    // Ticks every row and totals them.
    virtual void StiklirajSve() = 0;
};

inline const QString kPPPPDWindow = QStringLiteral("frmPPPPD");

// The PPP-PD window, opened (or brought forward) as a child of the main
// window; nullptr when it cannot be opened.
inline PPPPDFiller* openPPPPDFiller()
{
    return contracts::openChild<PPPPDFiller>(kPPPPDWindow);
}

// What the income-type dialog needs of the PPP-PD row list of the return
// window: the cells of a row by column index, 0 being the row's text (its
// running number R.br) and n its n-th sub-item.
class PPPPDRowList {
public:
    enum Column { RedniBroj = 0, Prezime = 3, Ime = 4, SifraVrstePrihoda = 6, BrojDana = 7 };

    virtual ~PPPPDRowList() = default;
    virtual int rowCount() const = 0;
    // `row` is the row's position counted from 0.
    virtual QString cell(int row, int column) const = 0;
    virtual void setCell(int row, int column, const QString& text) = 0;
};

