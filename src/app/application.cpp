/*
 * Sets up the process-wide services once QApplication exists, then runs event delivery inside a
 * try block, so that an exception from a handler ends in an error report and the event loop goes
 * on.
 */
#include "app/application.h"
#include "app/qttexts.h"
#include "app/screenstyle.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/systemprinter.h"

PlateApplication::PlateApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installSystemPrinter();
    installTranslator(new SerbianQtTexts(this));
    keepTextBoxesWideEnough();
    keepWheelOffUnfocusedBoxes();
}

bool PlateApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        // The report can throw as well; the empty catch drops that second exception so it cannot
        // leave notify.
        try {
            reportError(QStringLiteral("Gre{ka kod rada sa bazom!"), e);
        } catch (...) {
        }
    } catch (const std::exception& e) {
        try {
            reportError(QStringLiteral("Radnja nije izvr{ena zbog gre{ke!"), e);
        } catch (...) {
        }
    } catch (...) {
        try {
            reportError(QStringLiteral("Radnja nije izvr{ena zbog gre{ke!"), QString());
        } catch (...) {
        }
    }
    return false;
}
