/*
 * Gives the window registry a factory for each of three register windows; a factory call builds a
 * new widget and passes it no parent.
 */
#include "master/registerwindows.h"
#include "app/windowregistry.h"
#include "master/frmBanke.h"
#include "master/frmRadneJedinice.h"
#include "master/frmZanimanje.h"

void registerMasterWindowsRegisters()
{
    WindowRegistry::registerWindow(QStringLiteral("frmRJ"), [] { return new frmRJ; });
    WindowRegistry::registerWindow(QStringLiteral("frmBanke"), [] { return new frmBanke; });
    WindowRegistry::registerWindow(QStringLiteral("frmZanimanje"), [] { return new frmZanimanje; });
}
