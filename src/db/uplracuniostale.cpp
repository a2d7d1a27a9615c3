/*
 * Loads and saves the payment accounts kept per kind of other income. setovi describes the seven
 * payments by column name, and both ucitaj and snimi walk that table, so reading and writing cover
 * the same columns. A position in setovi is also the index into the arrays of Racuni, which ties
 * the two together. brojVrste turns the text of a kind box into the number that selects the row.
 */
#include "db/uplracuniostale.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <cmath>
#include <limits>

namespace UplatniRacuniOstale {

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM uplatni_racuni_ostale WHERE id_ostale = ?");

QString name(const char* field)
{
    return QString::fromLatin1(field);
}

// Never a null text: every reader takes these fields as text.
QString stored(const QString& text)
{
    // Qt tells a null QString from an empty one; the empty literal is not null, so the column
    // receives a text instead of a missing value.
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

const std::array<Set, kBrojSetova>& setovi()
{
    // The column names are spelled out because they follow no single pattern: racun_pio_firma goes
    // with poziv_na_broj_piof. Reordering the rows changes what an index into Racuni means for
    // code that holds one.
    static const std::array<Set, kBrojSetova> sets = {{
        {"Porez na zarade", "racun_porez_na_plate", "poziv_na_broj_porez", "pozivZad_porez", "sifra_porez",
         "model_porez"},
        {"PIO na teret zaposlenog", "racun_pio", "poziv_na_broj_pio", "pozivZad_pio", "sifra_pio", "model_pio"},
        {"Zdravstveno na teret zaposlenog", "racun_zo", "poziv_na_broj_zo", "pozivZad_zo", "sifra_zo", "model_zo"},
        {"Nezaposlenost na teret zaposlenog", "racun_nezaposlenost", "poziv_na_broj_nez", "pozivZad_nez",
         "sifra_nez", "model_nez"},
        {"PIO na teret isplatioca", "racun_pio_firma", "poziv_na_broj_piof", "pozivZad_piof", "sifra_piof",
         "model_piof"},
        {"Zdravstveno na teret isplatioca", "racun_zo_firma", "poziv_na_broj_zof", "pozivZad_zof", "sifra_zof",
         "model_zof"},
        {"Nezaposlenost na teret isplatioca", "racun_nezaposlenost_firma", "poziv_na_broj_nezf", "pozivZad_nezf",
         "sifra_nezf", "model_nezf"},
    }};
    return sets;
}

QStringList vrsteIsplate()
{
    // The number at the start of a line is what brojVrste reads back, so it has to agree with the
    // id_ostale of the rows. The characters { and ~ belong to the stored form of the letters.
    return {
        QStringLiteral("1 - Jubilarne nagrade"),
        QStringLiteral("2 - Godi{nje nagrade"),
        QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"),
        QStringLiteral("4 - Autorske naknade"),
        QStringLiteral("5 - Ugovor o dopunskom radu"),
        QStringLiteral("6 - Ugovor o delu"),
        QStringLiteral("7 - Stru~na praksa"),
        QStringLiteral("8 - Javni radovi"),
        QStringLiteral("9 - Zakup"),
        QStringLiteral("10 - Putni tro{kovi"),
        QStringLiteral("11 - Otpremnina penzija"),
        QStringLiteral("12 - Odvojeni zivot"),
        QStringLiteral("13 - Dnevnice"),
    };
}

qint64 brojVrste(const QString& tekst)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double broj = std::nearbyint(readNumber(tekst));
    // Beyond any kind a row can carry: refused like no kind at all.
    if (!(std::fabs(broj) <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint64(broj);
}

std::optional<Racuni> ucitaj(Database& db, qint64 vrsta)
{
    Recordset rs = db.openRecordset(kSelect, {vrsta});
    if (rs.eof())
        return std::nullopt;
    Racuni r;
    r.isplatni = rs["isplatni_racun"].text();
    for (int i = 0; i < kBrojSetova; ++i) {
        const Set& s = setovi()[size_t(i)];
        r.racun[size_t(i)] = rs[s.racun].text();
        r.poziv[size_t(i)] = rs[s.poziv].text();
        r.pozivZad[size_t(i)] = rs[s.pozivZad].text();
        r.sifra[size_t(i)] = rs[s.sifra].text();
        r.model[size_t(i)] = rs[s.model].text();
    }
    return r;
}

void snimi(Database& db, qint64 vrsta, const Racuni& racuni)
{
    // The same query as in ucitaj finds the row; the record is then put into add or edit mode
    // before values are set, and update ends either mode.
    Recordset rs = db.openRecordset(kSelect, {vrsta});
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    // A new row needs its kind here, or ucitaj would not find it again; for an existing row the
    // value stays the same.
    rs.setValue(QStringLiteral("id_ostale"), vrsta);
    rs.setValue(QStringLiteral("isplatni_racun"), stored(racuni.isplatni));
    for (int i = 0; i < kBrojSetova; ++i) {
        const Set& s = setovi()[size_t(i)];
        rs.setValue(name(s.racun), stored(racuni.racun[size_t(i)]));
        rs.setValue(name(s.poziv), stored(racuni.poziv[size_t(i)]));
        rs.setValue(name(s.pozivZad), stored(racuni.pozivZad[size_t(i)]));
        rs.setValue(name(s.sifra), stored(racuni.sifra[size_t(i)]));
        rs.setValue(name(s.model), stored(racuni.model[size_t(i)]));
    }
    rs.update();
}

}  // namespace UplatniRacuniOstale
