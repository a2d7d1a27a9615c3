#pragma once
// How a run list or an order window fills the PPP-PD return window without
// depending on its folder: open it through the window registry, then empty
// it, add the rows in order, set the header, show a marker where the payout
// calls for one and tick every row.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class Database;

// The payer's data that every filler copies from the company record `podaci`
// (stored YU-ASCII texts).
struct PPPPDIsplatilac {
    QString pib;      // PIB -> POD22
    QString maticni;  // maticni -> POD25
    QString naziv;    // Naziv -> POD26
    QString telefon;  // telefon -> POD28
    QString adresa;   // ADRESA -> POD29
};

// The first record of `podaci` of the company database; nothing when the
// table is empty.
std::optional<PPPPDIsplatilac> readPPPPDIsplatilac(Database& preduzece);

class PPPPDFiller {
public:
    enum class Oznaka { Akontacija, Konacna };

    virtual ~PPPPDFiller() = default;

    // Empties the list and hides both markers, so every fill starts without them.
    virtual void Isprazni() = 0;
    // Adds the next row. `cells` by column index (0 to 24, see the list's
    // columns); column 0 is set to the row's position, 1 for the first row.
    // Missing cells stay empty.
    virtual void DodajRed(const QStringList& cells) = 0;
    // The kind of return (first item), the month (1 to 12, the first item
    // outside), the year as text and the period mark "K".
    virtual void PostaviPeriod(int mesec, int godina) = 0;
    virtual void PostaviIsplatioca(const PPPPDIsplatilac& isplatilac) = 0;
    virtual void PokaziOznaku(Oznaka oznaka) = 0;
    // Ticks every row and totals them.
    virtual void StiklirajSve() = 0;
};

// The PPP-PD window, opened (or brought forward) as a child of the main
// window; nullptr when it is not registered or no main window is open.
PPPPDFiller* openPPPPDFiller();
