#pragma once
// Start-up: the root data folder that <base>/KRX.txt selects, made ready on a
// first start (the folder, firme.mdb, the template folder), and the firm and
// operator database opened for the login.
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <memory>
#include <optional>
#include <stdexcept>

class Database;

// The program cannot go on; the text (stored form) says why and is meant for
// the user.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& text);
    QString text() const;
};

namespace Startup {

// <base>/KRX.txt, found whatever its case.
QString locationFilePath();

// The last byte of the start-up location file as one character (Latin-1),
// empty when the file is empty. Only that byte is read, whatever the file's
// size. A missing file is created empty (with the base folder). The program
// never writes into an existing file. StartupError when it cannot be read or
// created.
QString readLocationChoice();

// The root data folder the start-up location file selects; ends with "/".
QString chooseRootFolder();

// Makes the root folder usable: creates it when missing and writes an empty
// firme.mdb when it has none (an existing file is never replaced). Returns
// the path of firme.mdb. StartupError when the folder or the database cannot
// be made.
QString prepareRootFolder(const QString& root);

// The template folder prazna/ of the root (Schema::ensureTemplateFolder).
// StartupError when it cannot be read or written.
void prepareTemplateFolder(const QString& root);

// firme.mdb, checked to hold `operateri` with the fields the login reads.
// StartupError when it is missing, is no database or cannot be opened.
std::unique_ptr<Database> openFirmeDatabase(const QString& path);

// The start of the program: chooses and prepares the root folder, sets
// gPutanja and prepares the template folder. Failures are reported through
// messages() (error icon, title "Dralen"); a template folder that cannot be
// prepared is reported and the start goes on, since only new and upgraded
// firms need it. Returns the path of firme.mdb, or nothing when the program
// cannot start.
std::optional<QString> prepare();

// `plate --add-operator`: chooses and prepares the root folder like a start
// and adds an operator with access to every firm (Operators::addOperator).
// StartupError or Operators::OperatorError with the reason; DbError when
// the table cannot be written.
void addOperator(const QString& login, const QString& password);

}  // namespace Startup
