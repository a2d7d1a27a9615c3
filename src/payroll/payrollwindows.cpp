#include "payroll/payrollwindows.h"
#include "app/windowregistry.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/runlistprint.h"
#include "payroll/monthendactions.h"

void registerPayrollWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZarada"), [] { return new frmSpisakZarada; });
    registerRunListPrintActions();
    registerMonthEndActions();
}
