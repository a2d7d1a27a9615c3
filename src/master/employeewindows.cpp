/*
 * Gives the window registry a factory for the employee register window.
 */
#include "master/employeewindows.h"
#include "app/windowregistry.h"
#include "master/frmZaposleni.h"

void registerMasterWindowsEmployees()
{
    WindowRegistry::registerWindow(QStringLiteral("frmZaposleni"), [] { return new frmZaposleni; });
}
