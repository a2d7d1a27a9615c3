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
// text files' code page.
struct BankFileContents {
    QString name;
    QByteArrayList records;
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
// A closed dialog or an answer that is no letter A to Z shows "Greska!"
// and gives nothing.
std::optional<QString> askDriveFolder();

// The whole run of one button: the company data or the JMBG, the drive asked
// as "Unesite slovo diska!" (preset "F"), the file written there whole, then
// "Gotovo"; any failure, a closed dialog and a drive that is no letter A to Z
// among them, ends with "Greska!" and leaves no file. True when written.
bool writeBankFile(BankFile which, const BankPayoutView& view, Database& plate, Database* preduzece,
                   const QString& firmTitle);
