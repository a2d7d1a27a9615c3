/*
 * Ties window names to factories in WindowRegistry; registering constructs no window, since each
 * lambda runs its `new` only when called.
 */
#include "compensation/compensationwindows.h"
#include "app/windowregistry.h"
#include "compensation/frmBolovanje.h"
#include "compensation/frmObracunBolovanje.h"
#include "compensation/frmInvalidi.h"
#include "compensation/frmObracunInvaliidi.h"
#include "compensation/frmSpisakZaradaBol.h"
#include "compensation/frmSpisakZaradaInvalidi.h"

void registerCompensationWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmBolovanje"), [] { return new frmBolovanje; });
    // No include bears this class's name: its declaration arrives through one of the headers
    // above.
    WindowRegistry::registerWindow(QStringLiteral("frmPorodiljsko"), [] { return new frmPorodiljsko; });
    // The one key taken from a named constant; the others are literals, so renaming one means
    // changing every matching string too.
    WindowRegistry::registerWindow(kObracunBolovanjeWindow, [] { return new frmObracunBolovanje; });
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZaradaBol"), [] { return new frmSpisakZaradaBol; });
    WindowRegistry::registerWindow(QStringLiteral("frmInvalidi"), [] { return new frmInvalidi; });
    WindowRegistry::registerWindow(QStringLiteral("frmObracunInvaliidi"), [] { return new frmObracunInvaliidi; });
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZaradaInvalidi"), [] { return new frmSpisakZaradaInvalidi; });
}
