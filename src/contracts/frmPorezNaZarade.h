#pragma once
// What the windows that fill the monthly returns see of the tax return window
// PP OPJ (frmPorezNaZarade), and its opener. Rows are numbered from 1 as the
// form numbers them, columns as the list numbers them (0 is the row's key);
// texts are in the stored form. A write into a row or column that does not
// exist does nothing, so a filler that follows a failed build never breaks
// the program.
#include "contracts/windowopener.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QString>

class PorezNaZaradeForm {
public:
    enum Column { RedniBroj = 0, Opis = 1, BrojZaposlenih = 2, Iznos = 3, DvaReda = 4, Zakljucan = 5 };
    enum class Label { Godina, Mesec, ISplata, PZ, Racun };
    static constexpr int kRowCount = 27;

    virtual ~PorezNaZaradeForm() = default;
    virtual void setLabel(Label label, const QString& text) = 0;
    virtual QString label(Label label) const = 0;
    virtual int rowCount() const = 0;
    // Empty text for a cell that does not exist; an amount in its plain form ("12757.7").
    virtual QString cell(int red, int kolona) const = 0;
    // A text into the amount column is held as the amount it reads as
    // ("12757.7", "12,757.70"); any other text stays as it is.
    virtual void setCell(int red, int kolona, const QString& text) = 0;
    // The amount of a row (column Iznos), handed over and read whole.
    virtual void setAmount(int red, Money iznos) { setCell(red, Iznos, plainNumber(iznos)); }
    virtual Money amount(int red) const { return readMoney(cell(red, Iznos)); }
    // Recomputes the derived lines and empties every count or amount cell that reads as 0.
    virtual void SaberiPZ() = 0;
};

inline const QString kPorezNaZaradeWindow = QStringLiteral("frmPorezNaZarade");

// Shows the window (a new one when it is not open, else the open one brought
// forward with its rows). nullptr when it cannot be opened.
inline PorezNaZaradeForm* otvoriPorezNaZarade()
{
    return contracts::openChild<PorezNaZaradeForm>(kPorezNaZaradeWindow);
}
