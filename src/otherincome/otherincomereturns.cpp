/*
 * Carries amounts and payees already worked out by the caller into the two monthly returns. One
 * function spreads a single set of amounts over the repeated lines of a form through a table of
 * line numbers; the other matches each payee to the employee register by number and hands finished
 * rows to the filler. No amount is calculated here, and nothing is kept between calls.
 */
#include "otherincome/otherincomereturns.h"
#include "common/typedcodes.h"
#include "db/radnici.h"
#include "master/pppdfiller.h"
#include "platform/database.h"
#include "platform/numbers.h"

namespace {

// The municipality as three characters: "000" and the code's plain number.
QString opstina(const QString& sifra)
{
    // Padding first and cutting from the right gives three characters for short codes: 7 becomes
    // "0007" and then "007", 70 becomes "00070" and then "070".
    return (QStringLiteral("000") + QString::number(leadingCode(sifra))).right(3);
}

}  // namespace

void upisiPPOD(DoprinosiForm& form, const PPODIznosi& i)
{
    // Sections I, III and V of the form carry the same amounts.
    const std::pair<int, const Money*> cells[] = {
        {2, &i.bruto},       {11, &i.bruto},      {12, &i.ukupno},     {13, &i.zaposleni},
        {14, &i.pio},        {15, &i.zo},         {16, &i.nez},        {17, &i.poslodavac}, {18, &i.pioF},
        {19, &i.zoF},        {20, &i.nezF},       {36, &i.bruto},      {37, &i.ukupno},     {38, &i.zaposleni},
        {39, &i.pio},        {40, &i.zo},         {41, &i.nez},        {42, &i.poslodavac}, {43, &i.pioF},
        {44, &i.zoF},        {45, &i.nezF},       {58, &i.ukupno},     {59, &i.zaposleni},  {60, &i.pio},
        {61, &i.zo},         {62, &i.nez},        {63, &i.poslodavac}, {64, &i.pioF},       {65, &i.zoF},
        {66, &i.nezF},
    };
    auto write = [&form](int red, const QString& text) {
        form.setCell(red, DoprinosiForm::Ukupno, text);
        form.setCell(red, DoprinosiForm::ObrNaIsplZaradu, text);
    };
    write(3, QString::number(i.broj));
    for (const auto& [red, amount] : cells)
        write(red, plainNumber(*amount));
}

void puniPPPPDOstalih(PPPPDFiller& filler, Database& plate, Database* preduzece,
                      const std::vector<PPPPDStavka>& stavke, const QDate& datum)
{
    // The order of the columns asked for here fixes the indexes f[0] to f[3] used below, so the
    // two lists must change together.
    const QHash<qint64, std::vector<Field>> radnici = Radnici::poBroju(
        plate, {QString::fromLatin1(Radnici::kJmbg), QString::fromLatin1(Radnici::kPrezime),
                QString::fromLatin1(Radnici::kIme), QString::fromLatin1(Radnici::kSifraOpstine)});
    filler.Isprazni();
    for (const PPPPDStavka& s : stavke) {
        ListCells c;
        const auto it = radnici.constFind(s.idRadnik);
        // For an employee not found `c` stays empty, income cells included, but the row is still
        // added, so the rows keep step with `stavke`.
        if (it != radnici.cend()) {
            const std::vector<Field>& f = it.value();
            c = {QString(), QStringLiteral("1"), f[0].text(), f[1].text(), f[2].text(), opstina(f[3].text())};
            c.insert(c.end(), s.prihodi.begin(), s.prihodi.end());
        }
        filler.DodajRed(c);
    }
    filler.PostaviPeriod(datum.month(), datum.year());
    const std::optional<PPPPDIsplatilac> isplatilac =
        preduzece ? readPPPPDIsplatilac(*preduzece) : std::optional<PPPPDIsplatilac>();
    if (isplatilac)
        filler.PostaviIsplatioca(*isplatilac);
    filler.StiklirajSve();
}
