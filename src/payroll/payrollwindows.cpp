/*
 * Lets the window registry create frmSpisakZarada by name, one object per call.
 */
#include "payroll/payrollwindows.h"
#include "app/windowregistry.h"
#include "payroll/frmSpisakZarada.h"

void registerPayrollWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZarada"), [] { return new frmSpisakZarada; });
}
