#include "compensation/compensationwindows.h"
#include "app/windowregistry.h"
#include "compensation/frmBolovanje.h"
#include "compensation/frmObracunBolovanje.h"
#include "compensation/frmSpisakZaradaBol.h"

void registerCompensationWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmBolovanje"), [] { return new frmBolovanje; });
    WindowRegistry::registerWindow(QStringLiteral("frmPorodiljsko"), [] { return new frmPorodiljsko; });
    WindowRegistry::registerWindow(kObracunBolovanjeWindow, [] { return new frmObracunBolovanje; });
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZaradaBol"), [] { return new frmSpisakZaradaBol; });
}
