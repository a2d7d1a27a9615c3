#pragma once
// Creditor parties (obustaveproc rows with Tip 3) and the loans of employees
// (their obustave_radnici rows): the reads and writes of the party register,
// the loan editor and the loans of one party, and the party list for Zorvik.
#include "db/obustave.h"
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <utility>
#include <vector>

class Database;

namespace Krediti {

// An account number as Zorvik reads it: "tr", the bank code without leading
// zeros, the middle padded to 13 digits, the two check digits
// ("160-0000000012345-67" gives "tr160000000001234567"). Dashes are dropped
// and blanks at the ends cut; up to 5 characters stay as they are. Each part
// reads its leading digits, blanks inside skipped; a middle of any length
// keeps its last 13 digits.
QString PuniTekuci(const QString& tekuci);

// One row of obustaveproc as the party windows show it.
struct Partija {
    qint32 id = 0;
    QString naziv;
    QString tekuciRacun;
    bool zbirnoPlacanje = false;
    int tip = Obustave::Kreditor;
};

// The register's parties: Tip 3, not deleted, in the table's order.
QList<Partija> partije(Database& db);
// The drop-downs of the loan windows: Tip 3 by name, deleted ones included.
QList<Partija> partijeZaIzbor(Database& db);
// The party a loan window shows for a typed number: Tip 3 and not deleted.
std::optional<Partija> aktivnaPartija(Database& db, qint32 id);

// Saves a creditor party: a new row when id is 0 (its key is returned), else
// the party id; nothing when that row is gone or is not a creditor party, so
// no save turns a deduction kind into a party. Texts are stored trimmed.
std::optional<qint32> snimiPartiju(Database& db, qint32 id, const QString& naziv, const QString& tekuciRacun,
                                   bool zbirnoPlacanje);

// The parties and deduction kinds Zorvik receives: every row that is not
// deleted and has an assignment ending on or after 1 July 2023, in the
// table's order; the ID carries the prefix, the account is converted.
struct ZorvikRed {
    qint32 id = 0;
    int tip = 0;
    QString oznaka;  // prefix and ID
    QString naziv;
    QString tekuciRacun;
};
QDate zorvikGranica();
QList<ZorvikRed> zorvikKreditori(Database& db, const QString& prefiks);

// One loan by its key.
std::optional<Obustave::ObustavaRadnika> kredit(Database& db, qint32 idOr);
// Adds the loan (idOr 0; its key is returned) or changes the row idOr;
// nothing when that row is gone. Every column but id_or is written as given.
std::optional<qint32> snimiKredit(Database& db, const Obustave::ObustavaRadnika& kredit);

enum class Brisanje { Obrisan, Koriscen, NijePronadjen };
// Deletes the loan unless a booked deduction line refers to it; the check and
// the deletion are one transaction.
Brisanje obrisiKredit(Database& db, qint32 idOr);

// One loan of a party with its employee's name.
struct KreditPartije {
    qint32 idOr = 0;
    qint32 idRadnik = 0;
    QString prezime;
    QString ime;
    Money iznos;
    int valuta = 0;  // an empty or unknown code reads as 0 (dinars)
    QDate pocetak;
    QDate kraj;
    int ukupnoMeseci = 0;
    QString pozivNaBroj;
};
// The party's loans in the table's order, only those active in the month when
// mesec and godina are both not 0. A loan whose employee is missing from
// radnici is left out.
QList<KreditPartije> kreditiPartije(Database& db, qint32 idObustava, int mesec, int godina);

// The sum of the instalments in each currency the loans use, by the
// currency's code (0 to 3) in ascending order; empty without loans. Throws
// MoneyRangeError when a sum leaves the money range.
std::vector<std::pair<int, Money>> zbiroviPoValutama(const QList<KreditPartije>& krediti);

}  // namespace Krediti
