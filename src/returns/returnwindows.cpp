#include "returns/returnwindows.h"
#include "app/windowregistry.h"
#include "returns/frmDoprinosi.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/frmPPPPD.h"
#include "returns/frmPorezNaZarade.h"

void registerReturnWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPorezNaZarade"), [] { return new frmPorezNaZarade; });
    WindowRegistry::registerWindow(QStringLiteral("frmDoprinosi"), [] { return new frmDoprinosi; });
    WindowRegistry::registerWindow(QStringLiteral("frmPPPPD"), [] { return new frmPPPPD; });
    WindowRegistry::registerWindow(QStringLiteral("frmDoprinosiOD1"), [] { return new frmDoprinosiOD1; });
}
