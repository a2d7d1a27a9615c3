#pragma once
// Deduction kinds, creditor parties and the deductions of employees (tables
// obustaveproc and obustave_radnici): their code lists, the dates of standing
// rows and loans, the rule of which rows count in a month, and the reads and
// writes that the calculations and the deduction windows share.
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

class Database;

namespace Obustave {

// Code list Tip of obustaveproc.
enum Tip { Procentualna = 0, Fiksna = 1, Promenljiva = 2, Kreditor = 3 };

// The type box entries: "0 - Procentualna obustava", "1 - Fiksna obustava",
// "2 - Promenljiva obustava".
const QStringList& tipStavke();
// The currency entries of the loan window: "0 - RSD", "1 - EUR", "2 - CHF", "3 - USD".
const QStringList& valutaStavke();
// "RSD", "EUR", "CHF", "USD" for 0 to 3; "" for any other code.
QString valutaOznaka(int valuta);

// A standing row runs from 2000-01-01 to 2099-12-31; its start tells it
// apart from a loan wherever the two shapes are told apart by date.
QDate stalnaPocetak();
QDate stalnaKraj();
bool jeStalna(const QDate& pocetak);

// The first day of the month; the date every criterion of a month compares.
QDate prviDanMeseca(int mesec, int godina);
// A row counts in a month when it starts on or before the month's first day
// and ends on or after it. Only the dates are looked at. An invalid date
// (empty field) counts in no month.
bool aktivnaUMesecu(const QDate& pocetak, const QDate& kraj, int mesec, int godina);
// Instalments of a loan from month/year to month/year, both included.
int ukupnoMeseci(int mesecOd, int godinaOd, int mesecDo, int godinaDo);

// The split of a loan's instalment between the advance and the final part:
// paid in two parts, prvi = the whole part of half the instalment (rounded
// down), drugi = the rest; paid in one part, prvi = 0 and drugi = the instalment.
struct PodelaRate {
    Money prviDeo;
    Money drugiDeo;
};
PodelaRate podeliRatu(Money iznos, bool naPolaMeseca);

// The first record of `kurs` (dinars for one unit); postoji false when the
// table has no record.
struct Kurs {
    double eur = 0;
    double chf = 0;
    double usd = 0;
    bool postoji = false;
};
Kurs ucitajKurs(Database& db);
// The rate of a currency code: 1 for dinars, the rate of kurs for 1 to 3,
// nothing for any other code.
std::optional<double> kursValute(const Kurs& kurs, int valuta);
// An amount in a currency as dinars: dinars unchanged, 1 to 3 times the rate
// rounded to whole dinars (halves to even); nothing for any other code.
std::optional<Money> uDinare(Money iznos, int valuta, const Kurs& kurs);

// One row of obustaveproc. Empty numbers read as 0, empty texts as "".
struct Vrsta {
    qint32 id = 0;  // id_obustava_proc
    QString naziv;  // obustava
    double procenat = 0;
    int tip = 0;
    QString tekuciRacun;
    bool zbirnoPlacanje = false;
    bool obrisana = false;
    QString grad;
    QString konto;
    QString poziv;
};
std::optional<Vrsta> nadjiVrstu(Database& db, qint32 idObustava);
// The kinds a list of deduction kinds shows (Tip other than 3, obrisana
// false): by Tip and key when `poTipu`, else in the table's order.
QList<Vrsta> vrsteObustava(Database& db, bool poTipu);

// One row of obustave_radnici. Empty numbers read as 0, empty texts as "".
struct ObustavaRadnika {
    qint32 idOr = 0;
    qint32 idObustava = 0;
    qint32 idRadnik = 0;
    QDate pocetak;
    QDate kraj;
    QString opis;
    Money iznos;
    int valuta = 0;
    Money prviDeo;
    Money drugiDeo;
    QString sifraPlacanja;
    QString model;
    QString pozivNaBroj;
    int ukupnoMeseci = 0;
};
// The employee's rows that count in the month, in the table's order.
std::vector<ObustavaRadnika> aktivneObustave(Database& db, qint32 idRadnik, int mesec, int godina);
// Every row of the employee / of the kind, in the table's order.
std::vector<ObustavaRadnika> obustaveRadnika(Database& db, qint32 idRadnik);
std::vector<ObustavaRadnika> obustaveVrste(Database& db, qint32 idObustava);
// The first row of a kind and an employee.
std::optional<ObustavaRadnika> obustavaRadnika(Database& db, qint32 idObustava, qint32 idRadnik);

// What aktivneObustave and nadjiVrstu give, for every employee at once: a
// batch reads the month's rows and the kinds once instead of per employee.
struct ObustaveMeseca {
    int mesec = 0;
    int godina = 0;
    QHash<qint32, std::vector<ObustavaRadnika>> redovi;  // by ID_RADNIK, each in the table's order
    QHash<qint32, Vrsta> vrste;                          // by id_obustava_proc

    // The employee's rows that count in the month (none: empty).
    const std::vector<ObustavaRadnika>& redoviRadnika(qint32 idRadnik) const;
    // The kind; nullptr when there is none.
    const Vrsta* vrsta(qint32 idObustava) const;
};
ObustaveMeseca ucitajObustaveMeseca(Database& db, int mesec, int godina);

// The amount of a variable kind already booked for the employee, month and
// kind: with the advance (akontacija true, QPromenljiveA) or with the final
// calculation (QPromenljivek); the first such line, nothing when none.
std::optional<Money> knjizenaPromenljiva(Database& db, bool akontacija, qint32 idRadnik, int mesec,
                                         int godina, qint32 idObustava);

// One loan of an employee as qobustave_krediti gives it.
struct Kredit {
    qint32 idRadnik = 0;
    qint32 idObustava = 0;
    QString obustava;  // the creditor party's name
    QDate pocetak;
    QDate kraj;
    Money iznos;
    int valuta = 0;  // -1 when the field is empty: the list shows no currency
    int ukupnoMeseci = 0;
    qint32 idOr = 0;
    Money prviDeo;
    Money drugiDeo;
};
QList<Kredit> kreditiRadnika(Database& db, qint32 idRadnik);

// What has been booked so far (obracun_obustava, advance and final lines
// together): for a loan row, in dinars; for a standing kind of an employee,
// within one year.
Money uplacenoKredit(Database& db, qint32 idOr);
Money uplacenoStalna(Database& db, qint32 idRadnik, qint32 idObustava, int godina);

// Writes of the standing rows. Each runs in one transaction.
//
// Saves a kind: a new row when vrsta.id is 0 (returns its key) or the row
// vrsta.id (nothing when it is missing). Writes obustava, procenat,
// tekuci_Racun, Tip, grad, konto, poziv and zbirno_placanje = true; the
// kind's rows of obustave_radnici stay as they are.
std::optional<qint32> snimiVrstu(Database& db, const Vrsta& vrsta);
// Assigns the kind to every employee still employed who has no row of it;
// rows already there stay as they are, with their descriptions. Returns the
// number of rows added.
int postaviSvima(Database& db, qint32 idObustava);
// Removes every row of the kind, for all employees. Returns the number removed.
int ukloniSvima(Database& db, qint32 idObustava);
// Switches the kind on for one employee: rewrites the dates of his first row
// of the kind (keeping its description), or adds a standing row.
void ukljuci(Database& db, qint32 idObustava, qint32 idRadnik);
// Deletes the employee's first row of the kind; false when there is none.
bool iskljuci(Database& db, qint32 idObustava, qint32 idRadnik);
// Sets the description of the employee's first row of the kind; false when there is none.
bool postaviOpis(Database& db, qint32 idObustava, qint32 idRadnik, const QString& opis);

}  // namespace Obustave
