#pragma once
// Form M-4K printed whole on blank A4 landscape paper: the frame with the
// payer's data on every page and 20 rows of the M-4 list a page, every
// figure one character per box.
#include <QtCore/QString>

class TextListModel;

namespace M4 {

// The payer's data as the window's boxes hold them (stored form).
struct ZaglavljeM4K {
    QString godina;  // the year as printed in the title
    QString naziv;
    QString sediste;
    QString pib;
    QString registarskiBroj;
    QString sifraDelatnosti;
};

// "Obrazac M-4K <year>": the rows of the list (columns 1 to 8) in list
// order; an empty list prints the frame alone.
void StampajM4K(const ZaglavljeM4K& z, const TextListModel& list);

}  // namespace M4
