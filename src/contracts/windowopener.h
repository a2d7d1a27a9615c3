#pragma once
// The typed openers of the contracts reach the window that implements one by
// its class name, through the window registry, which installs itself here
// when it gets the main window's area. Each contract names its window once,
// beside its interface, and the window registers under that name, so a
// misspelt name does not compile. A window that cannot be opened is told to
// the user, and the opener gives nullptr.
#include "platform/messages.h"
#include <QtCore/QObject>
#include <QtCore/QString>

namespace contracts {

// Opens a child window of the main window by class name, or brings it
// forward; nullptr when the class is not registered or no main window is open.
using ChildOpener = QObject* (*)(const QString& className);
inline ChildOpener childOpener = nullptr;

template <class Contract>
Contract* openChild(const QString& className)
{
    QObject* window = childOpener ? childOpener(className) : nullptr;
    auto* contract = dynamic_cast<Contract*>(window);
    if (!contract)
        reportError(QStringLiteral("Prozor ne mo`e da se otvori!"), className);
    return contract;
}

}  // namespace contracts
