#include "master/deductionwindows.h"
#include "app/windowregistry.h"
#include "master/frmObustaveMEsec.h"
#include "master/frmObustaveProc.h"
#include "master/frmObustaveRadnik.h"

void registerMasterWindowsDeductions()
{
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveProc"), [] { return new frmObustaveProc; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveMEsec"), [] { return new frmObustaveMEsec; });
}
