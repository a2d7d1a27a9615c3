/*
 * Carries one employee between the `Radnik` struct and a row of `radnici`, and tells whether an
 * employee, a work unit or a bank is still referred to. Adding and changing both go through
 * `pisi`, so a new row and a changed one follow the same rules about what is stored. The use
 * checks share `postojiRed`, which looks for a single matching row. The code lists are built on
 * the first call and handed out by reference.
 */
#include "db/radnici.h"

#include "db/calctables.h"
#include "platform/clock.h"
#include "platform/database.h"

namespace Radnici {

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// Fills the current row and nothing more: the caller must have called `addNew` or `edit` before,
// and must call `update` after. A field added to `Radnik` needs a line here and one in `ucitaj`,
// or it is not stored or comes back with its default.
void pisi(Recordset& rs, const Radnik& r)
{
    rs.setValue(s(kPrezime), r.prezime);
    rs.setValue(s(kIme), r.ime);
    rs.setValue(s(kJmbg), r.jmbg);
    rs.setValue(s(kLbo), r.lbo);
    rs.setValue(s(kLicnaKarta), r.licnaKarta);
    rs.setValue(s(kAdresa), r.adresa);
    rs.setValue(s(kTelefon), r.telefon);
    rs.setValue(s(kSifraOpstine), r.sifraOpstine);
    rs.setValue(s(kRadnoMesto), r.radnoMesto);
    rs.setValue(s(kIdRj), r.idRj);
    rs.setValue(s(kKoeficijent), r.koeficijent);
    rs.setValue(s(kFunkcijskiDodatak), r.funkcijskiDodatak);
    rs.setValue(s(kOtezaniUslovi), r.otezaniUslovi);
    rs.setValue(s(kSss), r.sss);
    rs.setValue(s(kNeto), QVariant::fromValue(r.neto));
    rs.setValue(s(kPlatniRazred), r.platniRazred);
    // An invalid QDate stands for "no date" and is stored as Null.
    rs.setValue(s(kDatum), r.datum.isValid() ? QVariant(r.datum) : QVariant());
    rs.setValue(s(kPg), r.pg);
    rs.setValue(s(kPm), r.pm);
    rs.setValue(s(kPd), r.pd);
    rs.setValue(s(kNaOdredjeno), r.naOdredjeno);
    // The contract's end date is kept when the employee is saved as not fixed-term.
    if (r.naOdredjeno)
        rs.setValue(s(kDatumNaOdredjeno),
                    r.datumNaOdredjeno.isValid() ? QVariant(r.datumNaOdredjeno) : QVariant());
    rs.setValue(s(kBrojUgovora), r.brojUgovora);
    rs.setValue(s(kAneks), r.aneks);
    rs.setValue(s(kTipObracuna), r.tipObracuna);
    rs.setValue(s(kIdBanka), r.idBanka);
    rs.setValue(s(kTekuciRacun), r.tekuciRacun);
    rs.setValue(s(kIsplataPrekoRacuna), r.isplataPrekoRacuna);
    rs.setValue(s(kNijeURo), r.nijeURo);
    // The leaving date follows the status. For an active employee the date in `r` is ignored, so
    // making someone active again also puts 31/12/2099 back; for one who has left, an invalid date
    // is stored as Null.
    const QDate odjava = r.nijeURo ? r.datumOdjave : datumOdjaveAktivnog();
    rs.setValue(s(kDatumOdjave), odjava.isValid() ? QVariant(odjava) : QVariant());
    rs.setValue(s(kPol), r.pol);
    rs.setValue(s(kVrsta), r.vrsta);
    rs.setValue(s(kSifraVrstePrihoda), r.sifraVrstePrihoda);
    rs.setValue(s(kInvalid), r.invalid);
}

// Table and column names cannot be bound as parameters, so they go into the SQL text in quotes and
// have to be names defined in code; only the searched value is bound. The query selects the
// constant 1 rather than the column, so a row that is found gives a value that is not null.
bool postojiRed(Database& db, const QString& tabela, const QString& kolona, qint64 vrednost)
{
    // Has to come before the query, which would fail on a table that does not exist.
    if (!db.hasTable(tabela))
        return false;
    const QString sql = QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1")
                            .arg(tabela, kolona);
    return !db.queryValue(sql, {vrednost}).isNull();
}

}  // namespace

const std::array<const char*, kBrojPolja>& kolone()
{
    // A new column needs `kBrojPolja` raised with it: too many entries do not compile, but too few
    // would leave null pointers at the end of the array.
    static const std::array<const char*, kBrojPolja> k = {
        kIdRadnik, kPrezime, kIme, kJmbg, kLbo, kLicnaKarta, kAdresa, kTelefon,
        kSifraOpstine, kRadnoMesto, kIdRj, kKoeficijent, kFunkcijskiDodatak, kOtezaniUslovi,
        kSss, kNeto, kPlatniRazred, kDatum, kPg, kPm, kPd, kNaOdredjeno, kDatumNaOdredjeno,
        kBrojUgovora, kAneks, kTipObracuna, kIdBanka, kTekuciRacun, kIsplataPrekoRacuna,
        kNijeURo, kDatumOdjave, kPol, kVrsta, kSifraVrstePrihoda, kInvalid, kVlasnik,
        kKontrolni};
    return k;
}

// Examines the length, the digits and the control digit, nothing else. For 1000000000004 the sum
// is 7 * 1 = 7, the remainder 7 and the control digit 11 - 7 = 4, which matches the last digit.
bool ispravanJmbg(const QString& jmbg)
{
    if (jmbg.size() != kDuzinaJmbg)
        return false;
    int digits[kDuzinaJmbg];
    for (int i = 0; i < kDuzinaJmbg; ++i) {
        const QChar c = jmbg[i];
        // Compared with '0' and '9' directly because QChar::isDigit also accepts digits of other
        // scripts, for which the subtraction below would not give 0 to 9.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digits[i] = c.unicode() - u'0';
    }
    int sum = 0;
    // Digits i and i + 6 have the same weight 7 - i, so six steps cover all twelve.
    for (int i = 0; i < 6; ++i)
        sum += (7 - i) * (digits[i] + digits[i + 6]);
    // The result lies between 1 and 11: a remainder of 1 gives 10 and a remainder of 0 gives 11,
    // neither of which fits one digit, so both become 0.
    int control = 11 - sum % 11;
    if (control > 9)
        control = 0;
    return digits[12] == control;
}

QDate datumOdjaveAktivnog()
{
    return QDate(2099, 12, 31);
}

bool imaSifruVrstePrihoda(const QString& sifra)
{
    return sifra.size() >= kDuzinaSifreVrstePrihoda;
}

const QStringList& vrste()
{
    // Each entry must begin with its two-character code, because `vrstaIzStavke` cuts the stored
    // value off the front: "06 Nerezident" gives "06".
    static const QStringList l = {
        QStringLiteral("01 Zaposleni "),
        QStringLiteral("02 Osnivac zaposlen u drustvu"),
        QStringLiteral("03 Samostalna delatnost"),
        QStringLiteral("04 Poljoprivreda"),
        QStringLiteral("05 Lice koje nije osigurano po drugom osnovu"),
        QStringLiteral("06 Nerezident"),
        QStringLiteral("07 Invalidno lice"),
        QStringLiteral("08 Vojni osiguranik"),
        QStringLiteral("09 Lice penzioner po osnovu zaposlenosti"),
        QStringLiteral("10 Lice penzioner po osnovu samostalne delatnosti"),
        QStringLiteral("11 Lice kome se isplaciju prihodi van radnog odnosa"),
    };
    return l;
}

QString vrstaIzStavke(const QString& stavka)
{
    return stavka.left(kDuzinaVrste);
}

const QStringList& polovi()
{
    // In the YU-ASCII form "@" and "{" stand for the letters Ž and š, so they belong to the words
    // and must not be corrected here.
    static const QStringList l = {QStringLiteral("1 - @enski"), QStringLiteral("2 - Mu{ki")};
    return l;
}

const std::array<TipObracuna, 5>& tipoviObracuna()
{
    static const std::array<TipObracuna, 5> t = {{
        {0, "0 - Redovna zarada - Puno radno vreme", "0-Red.rad puno RV"},
        {1, "1 - Redovna zarada - Nepuno radno vreme", "1-Red.rad NEPUNO RV"},
        {2, "2 -Obra~un sa olak{icama", "2-Obr. sa OLAK[ICAMA"},
        {3, "3 -Po minimalnoj bruto osnovici", "3-Minimalna BRUTO"},
        {4, "4 -Po maksimalnoj bruto osnovici", "4-Maksimalna BRUTO"},
    }};
    return t;
}

QString tipObracunaSpisak(int vrednost)
{
    // Searched by value instead of used as an index, so an unexpected number in the database
    // cannot reach outside the array.
    for (const auto& t : tipoviObracuna())
        if (t.vrednost == vrednost)
            return QString::fromLatin1(t.spisak);
    return {};
}

const QStringList& stepeniStrucneSpreme()
{
    static const QStringList l = {
        QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
        QStringLiteral("IV"), QStringLiteral("V"), QStringLiteral("VI"),
        QStringLiteral("VII-1"), QStringLiteral("VII-2"), QStringLiteral("VIII"),
    };
    return l;
}

// What is not set here keeps the default of `Radnik`. The leaving date is the one `pisi` stores
// for an active employee, so the struct agrees with the later row even before it is saved.
Radnik noviRadnik()
{
    Radnik r;
    r.koeficijent = 1;
    r.datum = Clock::today();
    r.isplataPrekoRacuna = true;
    r.nijeURo = false;
    r.datumOdjave = datumOdjaveAktivnog();
    r.vrsta = QStringLiteral("01");
    return r;
}

// Fields are fetched by name, so the order of the columns does not matter. `vlasnik` and
// `kontrolni` are read although `pisi` does not write them; changing them in the struct has no
// effect on a save.
std::optional<Radnik> ucitaj(Database& db, qint64 idRadnik)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {idRadnik});
    if (rs.eof())
        return std::nullopt;
    Radnik r;
    r.id = rs[kIdRadnik].integer();
    r.prezime = rs[kPrezime].text();
    r.ime = rs[kIme].text();
    r.jmbg = rs[kJmbg].text();
    r.lbo = rs[kLbo].text();
    r.licnaKarta = rs[kLicnaKarta].text();
    r.adresa = rs[kAdresa].text();
    r.telefon = rs[kTelefon].text();
    r.sifraOpstine = rs[kSifraOpstine].integer();
    r.radnoMesto = rs[kRadnoMesto].text();
    r.idRj = rs[kIdRj].integer();
    r.koeficijent = rs[kKoeficijent].number();
    r.funkcijskiDodatak = rs[kFunkcijskiDodatak].number();
    r.otezaniUslovi = rs[kOtezaniUslovi].number();
    r.sss = rs[kSss].text();
    r.neto = rs[kNeto].money();
    r.platniRazred = int(rs[kPlatniRazred].integer());
    r.datum = rs[kDatum].date();
    r.pg = int(rs[kPg].integer());
    r.pm = int(rs[kPm].integer());
    r.pd = int(rs[kPd].integer());
    r.naOdredjeno = rs[kNaOdredjeno].yes();
    r.datumNaOdredjeno = rs[kDatumNaOdredjeno].date();
    r.brojUgovora = rs[kBrojUgovora].text();
    r.aneks = rs[kAneks].text();
    r.tipObracuna = int(rs[kTipObracuna].integer());
    r.idBanka = rs[kIdBanka].integer();
    r.tekuciRacun = rs[kTekuciRacun].text();
    r.isplataPrekoRacuna = rs[kIsplataPrekoRacuna].yes();
    r.nijeURo = rs[kNijeURo].yes();
    r.datumOdjave = rs[kDatumOdjave].date();
    r.pol = int(rs[kPol].integer());
    r.vrsta = rs[kVrsta].text();
    r.sifraVrstePrihoda = rs[kSifraVrstePrihoda].text();
    r.invalid = rs[kInvalid].yes();
    r.vlasnik = rs[kVlasnik].yes();
    r.kontrolni = rs[kKontrolni].integer();
    return r;
}

// `radnik.id` is ignored. The number of the new row is taken from the recordset after `update`,
// since the row is not stored before that.
qint64 dodaj(Database& db, const Radnik& radnik)
{
    Recordset rs = db.openRecordset(s(kTabela));
    rs.addNew();
    pisi(rs, radnik);
    rs.update();
    return rs.lastModifiedId();
}

// `idRadnik` selects the row, not `radnik.id`. Unchanged fields are written too, so the struct
// should start from `ucitaj`; one filled only in part would overwrite stored values with defaults.
bool izmeni(Database& db, qint64 idRadnik, const Radnik& radnik)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {idRadnik});
    if (rs.eof())
        return false;
    rs.edit();
    pisi(rs, radnik);
    rs.update();
    return true;
}

// A further table that refers to employees has to be added here, or `radnikSeKoristi` will not
// notice its rows. The two calculation tables supply their own name for the employee column; the
// others use id_radnik.
std::vector<TabelaRadnika> tabeleKojeCuvajuRadnika()
{
    std::vector<TabelaRadnika> t;
    for (const CalcTable* calc : {&obracuniTable(), &akontacijaObracuniTable()})
        t.push_back({calc->name(), calc->column(SalaryColumn::ID_RADNIK)});
    for (const char* tabela : {"bolovanja_obracuni", "akontacija_obracuni_obrisani", "bolovanja", "bolovanjaPOR",
                               "invalidi", "invalidi_obracuni", "obracun_ostale_zarade", "obustave_radnici"})
        t.push_back({s(tabela), s(kIdRadnik)});
    return t;
}

bool radnikSeKoristi(Database& db, qint64 idRadnik)
{
    for (const TabelaRadnika& t : tabeleKojeCuvajuRadnika())
        if (postojiRed(db, t.tabela, t.kolona, idRadnik))
            return true;
    return false;
}

bool radnaJedinicaSeKoristi(Database& db, qint64 idRj)
{
    return postojiRed(db, s(kTabela), s(kIdRj), idRj);
}

bool bankaSeKoristi(Database& db, qint64 idBanka)
{
    return postojiRed(db, s(kTabela), s(kIdBanka), idBanka);
}

QStringList stavkeZanimanja(Database& db)
{
    QStringList stavke;
    Recordset rs = db.openRecordset(QStringLiteral("zanimanje"));
    for (; !rs.eof(); rs.moveNext())
        stavke << rs[QStringLiteral("SIFRA")].text() + QStringLiteral(" - ")
                      + rs[QStringLiteral("Zanimanje")].text();
    return stavke;
}

// `polja` must name at least one field, since an empty list would leave a comma right before FROM.
// The names go into the SQL as they are, so they have to be column names from code.
QHash<qint64, std::vector<Field>> poBroju(Database& db, const QStringList& polja)
{
    QHash<qint64, std::vector<Field>> radnici;
    Recordset rs = db.openRecordset(QStringLiteral("SELECT id_radnik, %1 FROM radnici ORDER BY rowid")
                                        .arg(polja.join(QStringLiteral(", "))));
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<Field> polje;
        polje.reserve(std::size_t(polja.size()));
        // Field 0 is id_radnik, the key, so the named fields start at 1: for two names, fields 1
        // and 2 become entries 0 and 1 of the vector.
        for (int i = 1; i <= polja.size(); ++i)
            polje.push_back(rs.field(i));
        // `insert` replaces an existing entry, so if a number occurred twice the row with the
        // higher rowid would win.
        radnici.insert(rs.field(0).integer(), std::move(polje));
    }
    return radnici;
}

}  // namespace Radnici
