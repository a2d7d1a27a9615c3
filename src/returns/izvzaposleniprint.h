#pragma once
// The two certificates of the earnings overview: the salary certificate of
// the listed rows and the PPP-PO certificate of one calendar year. Both print
// what the overview shows: its texts, and its amounts as the money type.
#include "common/printing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

class QImage;

namespace IzvZaposleni {

// What the overview window shows at the moment of printing.
struct Prikaz {
    QString mesecOd, godinaOd, mesecDo, godinaDo;  // the period choosers' texts
    QString ime, prezime, jmbg, radnoMesto, adresa;
    std::vector<ListCells> redovi;  // the list rows, 14 cells each
    Money zbir[14];                 // 3 to 11 and 13
    Money prosecnaB, prosecnaN;
};

// "Januar" of "1 - Januar": the text from its fifth character on, trimmed.
QString imeMeseca(const QString& biracMeseca);

// The sentence that counts the incomes of n rows.
QString recenicaBroja(int n);

// The salary certificate "POTVRDA O VISINI ZARADE" on A4 portrait pages;
// without company data the letterhead's lines stay empty.
void StampajPotvrdu(const Prikaz& prikaz, const std::optional<CompanyData>& podaci, const QImage& logo);

// The period test of the PPP-PO certificate: January to December of one year.
bool periodPPPPO(const Prikaz& prikaz);

// The certificate "Obrazac PPP-PO" on one A4 portrait page.
void StampajPPPPO(const Prikaz& prikaz, const CompanyData& podaci, const QDate& datumIzdavanja);

}  // namespace IzvZaposleni
