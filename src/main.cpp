/*
 * Runs the program either as one of three command-line tasks or as the windowed application.
 * main() compares the first argument with the known options; a task checks its argument count,
 * creates a plain QCoreApplication and returns 0 when done, 1 when a step failed and 2 for wrong
 * usage. Without such an option the message service is installed, the windows are registered and
 * the login decides whether the event loop starts. Prompts and outcomes go to standard error, so
 * standard output carries only the company data that was asked for.
 */
#include "app/application.h"
#include "app/companydatacommand.h"
#include "app/dialogservice.h"
#include "app/frmFirme.h"
#include "app/frmLogin.h"
#include "app/programstate.h"
#include "app/startup.h"
#include "calc/frmObracunJed.h"
#include "calc/frmObracunNeto.h"
#include "compensation/compensationwindows.h"
#include "ledger/ledgerwindows.h"
#include "master/masterwindows.h"
#include "otherincome/otherincomewindows.h"
#include "payments/paymentwindows.h"
#include "payroll/payrollwindows.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include "returns/returnwindows.h"
#include "treasury/treasurywindows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <cstring>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
// Secrets are read from standard input, never from the command line, where
// other users and the shell history would see them; a terminal does not echo them.
std::string readSecret(const char* prompt)
{
    // Piped input gets no prompt, and the terminal settings are neither read nor changed for it.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        // Clearing only the ECHO bit leaves line editing on, so Backspace still works while typing
        // unseen.
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The saved settings must go back before returning, or the shell would stay without echo
        // afterwards. The line break replaces the one the user's Enter did not show.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    // A line piped from a file with CR LF endings keeps its CR after getline, which would
    // otherwise become part of the secret.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void report(const QString& stored)
{
    std::cerr << yuToUnicode(stored).toLocal8Bit().constData() << '\n';
}

int setAdminCode()
{
    const QString code = QString::fromStdString(readSecret("Novi pristupni kod (cetiri cifre): ")).trimmed();
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // The code stays text, so leading zeros survive: "0042" passes as four digits, while "42" is
    // refused.
    if (!fourDigits.match(code).hasMatch()) {
        std::cerr << "Pristupni kod mora imati cetiri cifre.\n";
        return 1;
    }
    if (!InstallSettings::setAdminCode(code)) {
        std::cerr << "Pristupni kod nije postavljen.\n";
        return 1;
    }
    std::cerr << "Pristupni kod je postavljen.\n";
    return 0;
}

int addOperator(const QString& login)
{
    const QString password = QString::fromLocal8Bit(readSecret("Lozinka: "));
    // The repetition is asked only at a terminal, where typing is unseen; piped input has to
    // supply the password just once.
    if (isatty(STDIN_FILENO) && QString::fromLocal8Bit(readSecret("Ponovite lozinku: ")) != password) {
        std::cerr << "Lozinke nisu iste.\n";
        return 1;
    }
    try {
        Startup::addOperator(unicodeToYu(login), unicodeToYu(password));
    } catch (const std::runtime_error& e) {
        report(QString::fromUtf8(e.what()));
        return 1;
    }
    std::cerr << "Operater je dodat.\n";
    return 0;
}

// The company data are UTF-8 text, read from standard input and written to
// standard output as they are, whatever the terminal's locale.
int companyData(const QString& firm, const QString& year, bool showOnly)
{
    try {
        if (showOnly) {
            std::cout << CompanyDataCommand::show(firm, year).toUtf8().constData();
            return 0;
        }
        // Reads up to the end of the input, not one line, so text of several lines arrives whole
        // before anything is written.
        const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        CompanyDataCommand::write(firm, year, QString::fromUtf8(input));
    } catch (const StartupError& e) {
        report(e.text());
        return 1;
    } catch (const std::exception& e) {
        report(QStringLiteral("Greska kod upisa podataka o firmi: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    std::cerr << "Podaci o firmi su upisani.\n";
    return 0;
}

// Anything after the option's own arguments could only be the secret.
bool secretOnCommandLine(int argc, int allowed, const char* refusal)
{
    // The allowed count includes the program name: --add-operator passes 3, so "plate
    // --add-operator IME" is accepted and a fourth argument is refused.
    if (argc <= allowed)
        return false;
    std::cerr << refusal << '\n';
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--set-admin-code") == 0) {
        if (secretOnCommandLine(argc, 2, "Pristupni kod se unosi sa standardnog ulaza, ne u komandnoj liniji."))
            return 2;
        QCoreApplication app(argc, argv);
        return setAdminCode();
    }
    if (argc >= 2 && std::strcmp(argv[1], "--add-operator") == 0) {
        if (argc < 3) {
            std::cerr << "Upotreba: plate --add-operator IME\n";
            return 2;
        }
        if (secretOnCommandLine(argc, 3, "Lozinka se unosi sa standardnog ulaza, ne u komandnoj liniji."))
            return 2;
        QCoreApplication app(argc, argv);
        return addOperator(QString::fromLocal8Bit(argv[2]));
    }

    if (argc >= 2 && std::strcmp(argv[1], "--company-data") == 0) {
        // With --show there are five arguments: program, option, firm, year and the switch. Any
        // other fifth argument falls through to the usage text.
        const bool showOnly = argc == 5 && std::strcmp(argv[4], "--show") == 0;
        if (argc != 4 && !showOnly) {
            std::cerr << "Upotreba: plate --company-data FIRMA GODINA [--show]\n";
            return 2;
        }
        QCoreApplication app(argc, argv);
        return companyData(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), showOnly);
    }

    PlateApplication app(argc, argv);
    DialogMessageService dialogs;
    setMessageService(&dialogs);
    registerMasterWindows();
    registerNetCalculationWindow();
    registerGrossCalculationWindow();
    registerPayrollWindows();
    registerPaymentWindows();
    registerReturnWindows();
    registerCompensationWindows();
    registerOtherIncomeWindows();
    registerLedgerWindows();
    registerTreasuryWindows();

    // Stays 1 when the login returns false, because the event loop is then never entered.
    int result = 1;
    // The firm window deletes itself when it closes.
    if (frmLogin::start([] { (new frmFirme)->show(); }))
        result = app.exec();

    // The databases close while the message service is still installed. The service pointer is
    // then cleared before the local object it points to is destroyed.
    programState().closeDatabases();
    setMessageService(nullptr);
    return result;
}
