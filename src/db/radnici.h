#pragma once
// The employee record: the table `radnici`, its code lists, what a new
// employee gets, reading and writing one row, and the checks that keep an
// employee, a work unit or a bank from being deleted while something uses it.
// Texts are in the stored (YU-ASCII) form.
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>
#include <vector>

class Database;
class Field;

namespace Radnici {

inline constexpr const char* kTabela = "radnici";

// Columns of `radnici`, in the table's order.
inline constexpr const char* kIdRadnik = "id_radnik";
inline constexpr const char* kPrezime = "Prezime";
inline constexpr const char* kIme = "Ime";
inline constexpr const char* kJmbg = "JMBG";
inline constexpr const char* kLbo = "lbo";
inline constexpr const char* kLicnaKarta = "licna_karta";
inline constexpr const char* kAdresa = "ADRESA";
inline constexpr const char* kTelefon = "telefon";
inline constexpr const char* kSifraOpstine = "sifra_opstine";
inline constexpr const char* kRadnoMesto = "radno_mesto";
inline constexpr const char* kIdRj = "id_rj";
inline constexpr const char* kKoeficijent = "KOEFICIJENT";
inline constexpr const char* kFunkcijskiDodatak = "funkcijski_dodatak";
inline constexpr const char* kOtezaniUslovi = "otezani_uslovi";
inline constexpr const char* kSss = "sss";
inline constexpr const char* kNeto = "NETO";
inline constexpr const char* kPlatniRazred = "platni_razred";
inline constexpr const char* kDatum = "Datum";
inline constexpr const char* kPg = "pg";
inline constexpr const char* kPm = "Pm";
inline constexpr const char* kPd = "Pd";
inline constexpr const char* kNaOdredjeno = "na_odredjeno";
inline constexpr const char* kDatumNaOdredjeno = "datum_na_odredjeno";
inline constexpr const char* kBrojUgovora = "broj_ugovora";
inline constexpr const char* kAneks = "aneks";
inline constexpr const char* kTipObracuna = "tip_obracuna";
inline constexpr const char* kIdBanka = "ID_BAnka";
inline constexpr const char* kTekuciRacun = "tekuci_Racun";
inline constexpr const char* kIsplataPrekoRacuna = "isplata_preko_racuna";
inline constexpr const char* kNijeURo = "nije_u_ro";
inline constexpr const char* kDatumOdjave = "datum_odjave";
inline constexpr const char* kPol = "pol";
inline constexpr const char* kVrsta = "vrsta";
inline constexpr const char* kSifraVrstePrihoda = "sifra_vrste_prihoda";
inline constexpr const char* kInvalid = "invalid";
inline constexpr const char* kVlasnik = "vlasnik";
inline constexpr const char* kKontrolni = "Kontrolni";

inline constexpr int kBrojPolja = 37;
const std::array<const char*, kBrojPolja>& kolone();

// Limits of the text columns that the returns and files rely on.
inline constexpr int kDuzinaJmbg = 13;
inline constexpr int kDuzinaVrste = 2;
inline constexpr int kDuzinaSifreVrstePrihoda = 9;
inline constexpr int kDuzinaTekucegRacuna = 200;

// The leaving date of an active employee ("31/12/2099").
QDate datumOdjaveAktivnog();
// A personal number as issued: 13 digits whose last is the control digit of
// the first twelve (weights 7 6 5 4 3 2 7 6 5 4 3 2, modulo 11; 10 and 11 give 0).
bool ispravanJmbg(const QString& jmbg);
// The income-type code shown beside the editor's box; a stored code shorter
// than nine characters counts as none.
inline constexpr const char* kPodrazumevanaSifraVrstePrihoda = "101101000";
bool imaSifruVrstePrihoda(const QString& sifra);

// Code lists, each entry as the editor shows it; the stored value is given
// beside each list.

// `vrsta`: the stored value is the entry's first two characters ("01").
const QStringList& vrste();
QString vrstaIzStavke(const QString& stavka);

// `pol`: 1 female, 2 male; the entry's leading number is the value.
const QStringList& polovi();

// `tip_obracuna` 0 to 4: the editor's entry and the register list's short text.
struct TipObracuna {
    int vrednost;
    const char* editor;
    const char* spisak;
};
const std::array<TipObracuna, 5>& tipoviObracuna();
// The register list's text of a stored value; empty for a value outside 0 to 4.
QString tipObracunaSpisak(int vrednost);

// `nije_u_ro`: No, Yes.
inline constexpr const char* kStatusAktivan = "1 -  Aktivni RO";
inline constexpr const char* kStatusNeaktivan = "2 - Neaktivan";
// `na_odredjeno`: No, Yes; the editor's entries and the register list's texts.
inline constexpr const char* kNeodredjeno = "0-Neodre|eno";
inline constexpr const char* kOdredjeno = "1-Odre|eno";
inline constexpr const char* kNeodredjenoSpisak = "Neodredjeno";
inline constexpr const char* kOdredjenoSpisak = "Odre|eno";

// `sss`: the levels the editor offers (any text is taken).
const QStringList& stepeniStrucneSpreme();

// One employee. Texts are stored as they are here; a field without a value
// reads as an empty text, 0 or No.
struct Radnik {
    qint64 id = 0;
    QString prezime, ime, jmbg, lbo, licnaKarta, adresa, telefon;
    qint64 sifraOpstine = 0;
    QString radnoMesto;
    qint64 idRj = 0;
    double koeficijent = 0, funkcijskiDodatak = 0, otezaniUslovi = 0;
    QString sss;
    Money neto;
    int platniRazred = 0;
    QDate datum;
    int pg = 0, pm = 0, pd = 0;
    bool naOdredjeno = false;
    QDate datumNaOdredjeno;
    QString brojUgovora, aneks;
    int tipObracuna = 0;
    qint64 idBanka = 0;
    QString tekuciRacun;
    bool isplataPrekoRacuna = false;
    bool nijeURo = false;
    QDate datumOdjave;
    int pol = 0;
    QString vrsta;
    QString sifraVrstePrihoda;
    bool invalid = false;
    bool vlasnik = false;
    qint64 kontrolni = 0;
};

// What a new employee gets before anything is typed: coefficient 1, start
// today, paid through the current account, active until 31/12/2099, kind "01",
// every other number 0, No and empty text.
Radnik noviRadnik();

std::optional<Radnik> ucitaj(Database& db, qint64 idRadnik);

// Adds a row and returns its id_radnik. Every field but id_radnik, vlasnik
// and Kontrolni is written; datum_na_odredjeno only for a fixed-term employee;
// an active employee's leaving date is 31/12/2099.
qint64 dodaj(Database& db, const Radnik& radnik);
// Changes the row of idRadnik the same way; false when there is no such row.
bool izmeni(Database& db, qint64 idRadnik, const Radnik& radnik);

// The tables whose rows keep an employee from being deleted, each with its
// employee column.
struct TabelaRadnika {
    QString tabela;
    QString kolona;
};
std::vector<TabelaRadnika> tabeleKojeCuvajuRadnika();
// True when any of those tables has a row of the employee. A table the
// database does not have (yet) keeps nothing.
bool radnikSeKoristi(Database& db, qint64 idRadnik);

// True when any employee (also one who has left) names the work unit / bank.
bool radnaJedinicaSeKoristi(Database& db, qint64 idRj);
bool bankaSeKoristi(Database& db, qint64 idBanka);

// The occupation list's entries in the table's order: SIFRA, " - ", Zanimanje.
QStringList stavkeZanimanja(Database& db);

// The named fields of every employee by id_radnik, read once for a list that
// looks employees up by number; the fields in the order named. DbError naming
// a field the table lacks.
QHash<qint64, std::vector<Field>> poBroju(Database& db, const QStringList& polja);

}  // namespace Radnici
