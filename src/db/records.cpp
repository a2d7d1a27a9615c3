/*
 * Reads one-record tables into typed structs. The public readers pass firstRecord a list of column
 * names; it looks the columns up and copies the fields of the first record out in the same order.
 * The readers then fill their struct by position, so a column list, the index numbers used with it
 * and the member order of the struct have to change together. No state is kept between calls, so a
 * repeated call opens the table again.
 */
#include "db/records.h"
#include "platform/database.h"
#include <initializer_list>
#include <vector>

namespace {

// The first record of `table` with the named fields, in the order given;
// nothing when the table has no record. A name the table lacks is an error
// naming it, unless the table's older forms may lack it (`mayLack`): then
// it reads as NULL.
std::optional<std::vector<Field>> firstRecord(Database& db, const QString& table,
                                              std::initializer_list<const char*> names, bool mayLack = false)
{
    Recordset rs = db.openRecordset(table);
    // Columns are resolved before the record is looked at, so a missing required column raises the
    // error even when the table is empty.
    std::vector<int> indexes;
    indexes.reserve(names.size());
    for (const char* name : names) {
        const int index = rs.fieldIndex(QString::fromLatin1(name));
        if (index < 0 && !mayLack)
            throw DbError(DbError::ItemNotFound, QStringLiteral("%1 has no column %2").arg(table, QLatin1String(name)));
        // A tolerated missing column keeps its negative index as a placeholder. Dropping it would
        // shift the later fields: with the third of four names missing, the fourth must still be
        // found at position 3.
        indexes.push_back(index);
    }
    if (rs.eof())
        return std::nullopt;
    std::vector<Field> fields;
    fields.reserve(indexes.size());
    for (const int index : indexes)
        fields.push_back(index < 0 ? Field() : rs.field(index));
    return fields;
}

}  // namespace

namespace Records {

std::optional<Postavke> postavke(Database& plate)
{
    const auto f = firstRecord(plate, QStringLiteral("postavke"),
                               {"nacin_obracuna", "na_pola_meseca", "fiksni_sati", "x_pomeranje_nalog"});
    if (!f)
        return std::nullopt;
    const std::vector<Field>& v = *f;
    // v[2] is taken twice, as a number and as text, so from there the member position runs one
    // further ahead of the column index: v[3] fills the fifth member.
    return Postavke{v[0].number(), v[1].number() != 0, v[2].number(), v[2].text(), v[3].money()};
}

std::optional<Parametri2> parametri2(Database& plate)
{
    const auto f = firstRecord(plate, QStringLiteral("parametri2"),
                               {"racun_za_isplatu", "racun_za_isplatu_bolovanje", "racun_za_isplatu_porodiljsko",
                                "opstina", "sifra_opstine", "racun_porez_na_plate", "racun_pio", "racun_zo",
                                "racun_nezaposlenost", "racun_pio_firma", "racun_zo_firma",
                                "racun_nezaposlenost_firma", "poziv_zad_porodiljsko"});
    if (!f)
        return std::nullopt;
    auto t = [&f](std::size_t i) { return (*f)[i].text(); };
    return Parametri2{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12)};
}

std::optional<Parametri3> parametri3(Database& plate)
{
    const auto f = firstRecord(plate, QStringLiteral("parametri3"), {"poziv_na_broj_banke", "poziv_na_broj_krediti"});
    if (!f)
        return std::nullopt;
    return Parametri3{(*f)[0].text(), (*f)[1].text()};
}

std::optional<PodaciPPPPD> podaciPPPPD(Database& plate)
{
    const auto f = firstRecord(plate, QStringLiteral("podaci_ppppd"),
                               {"tip_isplatioca", "uk_radnika", "sifra_opstine", "email"});
    if (!f)
        return std::nullopt;
    const std::vector<Field>& v = *f;
    return PodaciPPPPD{v[0].number(), v[1].number(), v[2].text(), v[3].text()};
}

}  // namespace Records

std::optional<CompanyData> readCompanyData(Database& preduzece)
{
    // With true as the last argument absent columns come back as default fields, so t(0) to t(12)
    // stay valid positions.
    const auto f = firstRecord(preduzece, QStringLiteral("podaci"),
                               {"naziv", "adresa", "grad", "maticni", "registracioni", "sifra", "pib", "pdv",
                                "ziroracun", "banka", "vlasnik", "telefon", "jmbg"},
                               true);
    if (!f)
        return std::nullopt;
    auto t = [&f](std::size_t i) { return (*f)[i].text(); };
    return CompanyData{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12)};
}
