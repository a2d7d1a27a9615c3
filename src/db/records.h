#pragma once
// The firm's one-record tables, each read at one call from its first record
// in the table's order into a typed record. One rule for every reader:
// - a table without a record gives nothing; the reader's caller says what
//   that means (a message, or the start values);
// - a column the template guarantees that the table lacks is DbError
//   ItemNotFound naming the column and the table, and nothing is read;
// - a number is read leniently (empty 0), a flag is a number other than 0,
//   money is rounded to four decimals, a text is as stored (empty when NULL).
// The company data (`podaci`) is the exception the older company databases
// need: a field they lack reads as empty.
#include "common/printing.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>

class Database;

namespace Records {

// `postavke` of the payroll database: the program's settings.
struct Postavke {
    double nacinObracuna = 0;  // 0: from gross; otherwise from net (2: in two parts)
    bool naPolaMeseca = false;
    double fiksniSati = 0;
    QString fiksniSatiText;  // as stored
    Money xPomeranjeNalog;   // shift of the payment order printout
};
std::optional<Postavke> postavke(Database& plate);

// The payer's accounts and municipality of `parametri2`.
struct Parametri2 {
    QString racunZaIsplatu;
    QString racunZaIsplatuBolovanje;
    QString racunZaIsplatuPorodiljsko;
    QString opstina;
    QString sifraOpstine;
    QString racunPorezNaPlate;
    QString racunPio;
    QString racunZo;
    QString racunNezaposlenost;
    QString racunPioFirma;
    QString racunZoFirma;
    QString racunNezaposlenostFirma;
    QString pozivZadPorodiljsko;  // the reference that goes with racunZaIsplatuPorodiljsko
};
std::optional<Parametri2> parametri2(Database& plate);

// The debit references of `parametri3`.
struct Parametri3 {
    QString pozivNaBrojBanke;
    QString pozivNaBrojKrediti;
};
std::optional<Parametri3> parametri3(Database& plate);

// The payer data of the electronic return, `podaci_ppppd`.
struct PodaciPPPPD {
    double tipIsplatioca = 0;
    double ukRadnika = 0;
    QString sifraOpstine;
    QString email;
};
std::optional<PodaciPPPPD> podaciPPPPD(Database& plate);

}  // namespace Records

// The first record of `podaci` of the company database; nothing when the
// table is empty. A field the table lacks reads as empty.
std::optional<CompanyData> readCompanyData(Database& preduzece);
