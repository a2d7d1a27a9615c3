#include "returns/returnwindows.h"
#include "app/windowregistry.h"
#include "returns/frmDoprinosi.h"
#include "returns/frmPorezNaZarade.h"

void registerReturnWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPorezNaZarade"), [] { return new frmPorezNaZarade; });
    WindowRegistry::registerWindow(QStringLiteral("frmDoprinosi"), [] { return new frmDoprinosi; });
}
