#pragma once
// The transfer files of Intesa, Komercijalna and Direktna for the employees a
// bank payout view shows: fixed-width 8-bit records, CR LF after each line,
// written whole into the root of the drive the user names.
#include "common/printing.h"
#include <QtCore/QByteArrayList>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class BankPayoutView;
class Database;

enum class BankFile { Intesa, Komercijalna, Direktna };

// A file's name (one name, safe inside its folder) and its records, in the
// text files' code page. An account that is no account in any of its written
// forms (bankAccountDigits: its control digits too), a JMBG or a number wider
// than its field are not written shifted or cut: each is named in `refused`
// with its employee, and such records must not be written.
struct BankFileContents {
    QString name;
    QByteArrayList records;
    QStringList refused;
};

// `firmTitle`: the main window's title line as stored; its first three
// characters mark the Intesa file. The JMBG come from `radnici` of `plate`.
// Throws DbError when `radnici` cannot be read.
BankFileContents FajlIntesa(const BankPayoutView& view, Database& plate, const QString& firmTitle,
                            const QDate& danas);
// Without company data the names read "Komercijalna" and "Direktna" in place
// of the firm's name and town.
BankFileContents FajlKombank(const BankPayoutView& view, const std::optional<CompanyData>& podaci,
                             const QDate& danas);
BankFileContents FajlDirektna(const BankPayoutView& view, const std::optional<CompanyData>& podaci,
                              const QDate& danas);

// "Unesite slovo diska!" (preset "F"): the folder of the letter answered.
// A closed dialog shows "Greska!", an answer that is no letter A to Z or a
// letter without a folder "Greska!" and why; either gives nothing.
std::optional<QString> askDriveFolder();

// The whole run of one button: the company data or the JMBG, the drive asked
// as "Unesite slovo diska!" (preset "F"), the file written there whole, then
// "Gotovo" with the folder and the file; any failure, a closed dialog and a
// drive that is no letter A to Z among them, ends with "Greska!" and leaves
// no file. An employee whose data would not fit the records is named before
// the drive is asked ("Fajl nije napravljen...") and no file is written.
// True when written.
bool writeBankFile(BankFile which, const BankPayoutView& view, Database& plate, Database* preduzece,
                   const QString& firmTitle);
