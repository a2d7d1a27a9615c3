#include "returns/returnwindows.h"
#include "app/windowregistry.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/frmPPPPD.h"

void registerReturnWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPPPPD"), [] { return new frmPPPPD; });
    WindowRegistry::registerWindow(QStringLiteral("frmDoprinosiOD1"), [] { return new frmDoprinosiOD1; });
}
