#pragma once
// Qt's own dialogs, buttons and context menus in Serbian: the standard
// buttons of every message box and button box ("Da", "Ne", "U redu",
// "Otka`i", ...), the file dialog, the edit and spin box menus and the child
// window menu. The application installs it once; a text it does not know
// stays as Qt has it.
#include <QtCore/QTranslator>

class SerbianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};
