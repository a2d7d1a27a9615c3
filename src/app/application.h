#pragma once
// The program's application object, the last net under every window: an
// exception that a handler lets through would otherwise leave the event loop
// and end the program. Here it becomes the one error report, and the program
// goes on with the window as it was.
#include <QtWidgets/QApplication>

class PlateApplication : public QApplication {
    Q_OBJECT
public:
    PlateApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
