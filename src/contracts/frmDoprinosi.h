#pragma once
// What the windows that fill the monthly returns see of the contribution
// returns window PP OD / PP OD-P (frmDoprinosi), and its opener. Rows are
// numbered from 1 as the forms number them, columns as the lists number them
// (0 is the row's key); texts are in the stored form. A write into a row or
// column that does not exist does nothing.
#include "contracts/windowopener.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QString>

class DoprinosiForm {
public:
    enum Column {
        RedniBroj = 0, Opis = 1, AOP = 2, Ukupno = 3, ObrNaIsplZaradu = 4,
        ObrNaNajnizuOsn = 5, ObrNaNajvisuOsn = 6, DrugiRed = 7, Zakljucan = 8, Racun = 9
    };
    enum class Label { Godina, Mesec, ISplata, TIP };
    static constexpr int kRowCountOD = 66;
    static constexpr int kRowCountODP = 11;
    // The layout titles; the number in front chooses the printout.
    static QString naslovOD() { return QStringLiteral("0 - Poreska prijava OD"); }
    static QString naslovODP() { return QStringLiteral("1 - Poreska prijava OD-P"); }

    virtual ~DoprinosiForm() = default;
    virtual void setLabel(Label label, const QString& text) = 0;
    virtual QString label(Label label) const = 0;
    virtual int rowCount() const = 0;
    // An amount in its plain form ("12757.7").
    virtual QString cell(int red, int kolona) const = 0;
    // A text into an amount column (Ukupno to ObrNaNajvisuOsn) of a row that
    // holds amounts is held as the amount it reads as ("12757.7",
    // "12,757.70"); the rows of counts and any other text keep the text.
    virtual void setCell(int red, int kolona, const QString& text) = 0;
    // An amount of a row, handed over and read whole.
    virtual void setAmount(int red, int kolona, Money iznos) { setCell(red, kolona, plainNumber(iznos)); }
    virtual Money amount(int red, int kolona) const { return readMoney(cell(red, kolona)); }
    // Build the 66 PP OD rows (accounts of `parametri2`) or the 11 PP OD-P rows
    // (the owner's parameters). False when the parameters are missing: the user
    // has been told and the rows are left as they were.
    virtual bool popuniNatpise() = 0;
    virtual bool popuniNatpiseODP() = 0;
};

inline const QString kDoprinosiWindow = QStringLiteral("frmDoprinosi");

// Shows the window (a new one when it is not open, else the open one brought
// forward with its rows). nullptr when it cannot be opened.
inline DoprinosiForm* otvoriDoprinose()
{
    return contracts::openChild<DoprinosiForm>(kDoprinosiWindow);
}
