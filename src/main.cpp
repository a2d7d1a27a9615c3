#include "app/dialogservice.h"
#include "app/programstate.h"
#include "platform/paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
// The code is read from standard input, never from the command line, where
// other users and the shell history would see it; a terminal does not echo it.
int setAdminCode()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << "Novi pristupni kod (cetiri cifre): " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    const QString code = QString::fromStdString(line).trimmed();
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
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
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--set-admin-code") == 0) {
        if (argc > 2) {
            std::cerr << "Pristupni kod se unosi sa standardnog ulaza, ne u komandnoj liniji.\n";
            return 2;
        }
        QCoreApplication app(argc, argv);
        return setAdminCode();
    }

    QApplication app(argc, argv);
    DialogMessageService dialogs;
    setMessageService(&dialogs);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dralen"));
    window.show();
    const int result = app.exec();

    programState().closeDatabases();
    setMessageService(nullptr);
    return result;
}
