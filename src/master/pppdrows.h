#pragma once
// What the income-type dialog needs of the PPP-PD row list of the return
// window: the cells of a row by column index, 0 being the row's text (its
// running number R.br) and n its n-th sub-item.
#include <QtCore/QString>

class PPPPDRowList {
public:
    enum Column { RedniBroj = 0, Prezime = 3, Ime = 4, SifraVrstePrihoda = 6, BrojDana = 7 };

    virtual ~PPPPDRowList() = default;
    virtual int rowCount() const = 0;
    // `row` is the row's position counted from 0.
    virtual QString cell(int row, int column) const = 0;
    virtual void setCell(int row, int column, const QString& text) = 0;
};
