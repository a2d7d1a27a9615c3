/*
 * Ties two windows and their two menu items to the window registry. Each menu action opens its
 * window by name, so the string given to openChild must stay the same as the one in
 * registerWindow.
 */
#include "master/otherwindows.h"
#include "app/windowregistry.h"
#include "master/frmGKNalogpodesavanje.h"
#include "master/frmUplRacuniOstale.h"

void registerMasterWindowsOther()
{
    WindowRegistry::registerWindow(QStringLiteral("frmUplRacuniOstale"), [] { return new frmUplRacuniOstale; });
    WindowRegistry::registerWindow(QStringLiteral("frmGKNalogpodesavanje"),
                                   [] { return new frmGKNalogpodesavanje; });
    WindowRegistry::registerAction(QStringLiteral("mnuUPLOSt"), [] {
        WindowRegistry::openChild(QStringLiteral("frmUplRacuniOstale"));
    });
    WindowRegistry::registerAction(QStringLiteral("mnuGKNAlog"), [] {
        WindowRegistry::openChild(QStringLiteral("frmGKNalogpodesavanje"));
    });
}
