/*
 * Copies one month's salary calculations into the numbered columns of `izvestaj`. The report's
 * rows and the month's calculations are read into memory first; a single transaction then repairs
 * short JMBGs and updates each matched row by its rowid. The order of kKolone fixes the slots of a
 * Red and the placeholders of the UPDATE alike, so values and columns stay paired without further
 * lookup. People without a calculation are collected by name and returned to the caller.
 */
#include "returns/izvestajrzzo.h"
#include "calc/exact.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/money.h"
#include <QtCore/QHash>
#include <iterator>
#include <optional>
#include <vector>

namespace IzvestajRZZO {

namespace {

using Vrednost = std::optional<double>;

// The numbered columns the fill writes, in column order.
constexpr int kKolone[] = {5,  6,  7,  8,  9,  10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29,
                           30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45};
constexpr int kBrojKolona = int(std::size(kKolone));

// Columns copied as they stand.
const std::pair<int, const char*> kPrepisane[] = {
    {7, "radni_staz"},           {8, "cena_Rada"},           {9, "broj_sati"},          {10, "godisnji_s"},
    {13, "placeno_odsustvo_s"},  {14, "dezurstvo_s"},        {15, "produzeni_rad_s"},   {16, "rad_na_praznik_s"},
    {17, "nocni_rad_s"},         {18, "rad_nedeljom_s"},     {19, "pripravnost_s"},     {20, "osnovna_bruto"},
    {21, "godisnji_i"},          {24, "placeno_odsustvo_i"}, {25, "dezurstvo_i"},       {26, "produzeni_rad_i"},
    {27, "rad_na_praznik_i"},    {28, "nocni_rad_i"},        {29, "rad_nedeljom_i"},    {30, "pripravnost_i"},
    {31, "stimulacije"},         {32, "topli_obrok"},        {33, "regres"},            {34, "bolovnje65_i"},
    {35, "bolovanje100_i"},      {36, "placeno_odsustvo_i"}, {38, "ukupno_obaveza"},    {39, "porez_na_zaradu"},
    {41, "BRUTO"},               {42, "ukupno_doprinosa_F"}, {43, "ukupno_doprinosa"},  {45, "NETO"},
};

// Slot of a column number within a Red. The numbering has gaps, so the two differ: column 13 sits
// in slot 6, because 11 and 12 are not written. The callers index with the result unchecked, so a
// column passed here has to be listed in kKolone.
int mesto(int kolona)
{
    for (int i = 0; i < kBrojKolona; ++i)
        if (kKolone[i] == kolona)
            return i;
    return -1;
}

using Red = std::vector<Vrednost>;

// A value of the calculation exactly as stored: an amount to the para, a
// coefficient or hours to the digits its double shows.
std::optional<Exact> tacno(const Field& f)
{
    // Null stays apart from zero, so a computed column that needs this value is left empty and not
    // worked out from a 0.
    if (f.isNull())
        return std::nullopt;
    return f.kind() == FieldKind::Currency ? Exact(f.money()) : Exact::ofNumber(f.number());
}

// Turns the current record into one value per column of kKolone. Slots start empty, and a computed
// column stays so when one of its inputs is null.
Red vrednosti(const Recordset& rs)
{
    auto polje = [&rs](const char* ime) { return rs.field(QString::fromLatin1(ime)); };
    auto v = [&](const char* ime) -> Vrednost {
        const Field f = polje(ime);
        return f.isNull() ? Vrednost() : Vrednost(f.number());
    };
    auto x = [&](const char* ime) { return tacno(polje(ime)); };
    Red red(kBrojKolona);
    for (const auto& [kolona, ime] : kPrepisane)
        red[std::size_t(mesto(kolona))] = v(ime);
    // The computed columns exactly and rounded once, then written as the
    // column's double: 50,000.10 less 1,000.05 is 49,000.05, not 49,000.049999999996.
    const std::optional<Exact> koef = x("KOEFICIJENT"), cena = x("cena_Rada"), funk = x("funkcijski_dodatak"),
                               otez = x("otezani_uslovi"), sati = x("broj_sati"), osnovna = x("osnovna_bruto"),
                               bruto = x("BRUTO"), oslob = x("Oslobodjenje"), porez = x("porez_na_zaradu"),
                               doprinosi = x("ukupno_doprinosa");
    auto upisi = [&](int kolona, const Exact& vrednost) { red[std::size_t(mesto(kolona))] = vrednost.toDouble(); };
    // The product is divided before the one rounding: a coefficient of 2 at a price of 8,700 gives
    // 17,400 / 174 = 100.00.
    if (koef && cena)
        upisi(5, (*koef * *cena / 174).rounded(2));
    // Kept outside the block because column 37 needs the exact sum as well, not the double written
    // to column 6.
    std::optional<Exact> ukupniKoef;
    if (koef && funk && otez) {
        ukupniKoef = *koef + *funk + *otez;
        upisi(6, *ukupniKoef);
    }
    // Two roundings in this order: the product to the para, then the difference to a whole number.
    // With a total coefficient of 2, 174 hours and a price of 20,000 the product is 40,000.00, and
    // 50,000.10 less that becomes 10,000.
    if (osnovna && ukupniKoef && sati && cena)
        upisi(37, (*osnovna - (*ukupniKoef * *sati * *cena / 174).rounded(2)).rounded(0));
    if (bruto && oslob)
        upisi(40, *bruto - *oslob);
    if (porez && doprinosi)
        upisi(44, *porez + *doprinosi);
    return red;
}

}  // namespace

QStringList popuni(Database& db, qint64 godina, qint64 mesec)
{
    struct Osoba {
        qint64 rowid;
        QString jmbg, prezime, ime;
    };
    // Held in memory so that the recordset is gone before the updates of the same table begin.
    std::vector<Osoba> osobe;
    {
        // Names every written column, so a table that lacks one fails before anything is written.
        QString kolone;
        for (int k : kKolone)
            kolone += QStringLiteral(", \"%1\"").arg(k);
        Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid AS r, JMBG, Prezime, Ime") + kolone
                                        + QStringLiteral(" FROM izvestaj ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            osobe.push_back({rs.field(QStringLiteral("r")).integer(), rs.field(QStringLiteral("JMBG")).text(),
                             rs.field(QStringLiteral("Prezime")).text(), rs.field(QStringLiteral("Ime")).text()});
    }

    // The month read once; of two calculations with one JMBG the first counts.
    QHash<QString, Red> obracuni;
    {
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT o.*, r.JMBG AS jmbg_radnika FROM obracuni o JOIN radnici r "
                           "ON r.id_radnik = o.id_radnik WHERE o.godina = ? AND o.mesec = ? ORDER BY o.rowid"),
            {godina, mesec});
        for (; !rs.eof(); rs.moveNext()) {
            const QString jmbg = rs.field(QStringLiteral("jmbg_radnika")).text();
            // QHash::insert would replace an entry already there, so the test is what keeps the
            // calculation with the lowest rowid.
            if (!obracuni.contains(jmbg))
                obracuni.insert(jmbg, vrednosti(rs));
        }
    }

    // Gives "5" = ?, "6" = ? and so on. The quotes are needed because the column names are digits,
    // which SQL would otherwise read as numbers.
    QString postavi;
    for (int k : kKolone)
        postavi += (postavi.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("\"%1\" = ?").arg(k);
    const QString upis = QStringLiteral("UPDATE izvestaj SET ") + postavi + QStringLiteral(" WHERE rowid = ?");

    QStringList nijePronadjen;
    // Opened after all the reading, so an error there ends the fill before a write has begun.
    Transaction t(db);
    // A pass of its own ahead of the matching. The repaired number goes into the table and into
    // `o` as well, so the next loop finds the calculation under the 13-character JMBG without
    // reading the rows again. Other lengths are left alone.
    for (Osoba& o : osobe) {
        const QString jmbg = trimBlanks(o.jmbg);
        if (jmbg.size() == 12) {
            o.jmbg = QStringLiteral("0") + jmbg;
            db.execute(QStringLiteral("UPDATE izvestaj SET JMBG = ? WHERE rowid = ?"), {o.jmbg, o.rowid});
        }
    }
    for (const Osoba& o : osobe) {
        const auto it = obracuni.constFind(trimBlanks(o.jmbg));
        if (it == obracuni.constEnd()) {
            // Such a row keeps the values it had; at most its JMBG was repaired above.
            nijePronadjen << o.prezime + QStringLiteral(" ") + o.ime;
            continue;
        }
        QVariantList params;
        params.reserve(kBrojKolona + 1);
        // An empty value is passed as an empty QVariant, not as 0, and still takes its place,
        // since leaving it out would shift the values after it into the wrong columns.
        for (const Vrednost& v : *it)
            params << (v ? QVariant(*v) : QVariant());
        // The rowid comes last, for the WHERE placeholder that follows those of the columns.
        params << o.rowid;
        db.execute(upis, params);
    }
    t.commit();
    return nijePronadjen;
}

}  // namespace IzvestajRZZO
