#pragma once
// One employee of the auxiliary database `platepom.mdb` of the firm folder,
// which another system fills with its own employee table `radnici` (surname
// and first name in one text, its number `mbr`, a bank code of its own). The
// editor takes the values into its boxes; nothing is written here.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <utility>

namespace RadnikUvoz {

inline constexpr const char* kBaza = "platepom.mdb";

// Texts as stored (YU-ASCII), as the source holds them.
struct Podaci {
    QString prezime;
    QString ime;
    QString jmbg;
    QString lbo;
    QString adresa;
    QString opis;
    QString koeficijent;
    QString ss;
    QString sifraVrstePrihoda;
    QString tekuci;
    int radnaJedinica = 0;   // position in the work-unit list, 1 for the first; 0 none
    int bankaStavka = -1;    // index into the bank list; -1 none
    QDate datum;             // start of service; invalid when the year is not a year
};

// The surname is everything before the first blank, the first name the rest
// after it without leading and trailing blanks.
std::pair<QString, QString> podeliPrezimeIme(const QString& prezimeIme);

// The bank list index of the source's bank code: 1, 2, 3, 4, 6, 13 select the
// first six entries; any other code none (-1).
int bankaZaSifru(qint64 rs);

// The first day of `mesec` (1 January when the month is outside 1 to 12) of
// `godina`; invalid when the year is not a year.
QDate pocetakStaza(const QString& mesec, const QString& godina);

// The first employee of `putanja` whose `mbr` is the number; nothing when
// there is none. The database is opened read-only; DbError when it is
// missing (FileNotFound), not a database or lacks the table or a column.
std::optional<Podaci> procitaj(const QString& putanja, qint64 mbr);

}  // namespace RadnikUvoz
