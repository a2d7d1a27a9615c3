/*
 * Gives the window registry a name and a factory for each order window. A factory creates its
 * window only when it is called and makes a new heap object each time, so no instance is shared
 * between calls.
 */
#include "otherincome/otherincomewindows.h"
#include "app/windowregistry.h"
#include "otherincome/awardwindow.h"
#include "otherincome/frmAkontacije.h"
#include "otherincome/frmOtpremnine.h"
#include "otherincome/frmUgovorODelu.h"

void registerOtherIncomeWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmUgovorODelu"), [] { return new frmUgovorODelu; });
    WindowRegistry::registerWindow(QStringLiteral("frmAkontacije"), [] { return new frmAkontacije; });
    WindowRegistry::registerWindow(QStringLiteral("frmOtpremnine"), [] { return new frmOtpremnine; });
    WindowRegistry::registerWindow(QStringLiteral("frmJubilarne"), [] { return new frmJubilarne; });
    WindowRegistry::registerWindow(QStringLiteral("frmGodisnje"), [] { return new frmGodisnje; });
}
