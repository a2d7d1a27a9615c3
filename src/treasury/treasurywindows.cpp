#include "treasury/treasurywindows.h"
#include "app/windowregistry.h"
#include "treasury/frmTrezor.h"

void registerTreasuryWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmTrezor"), []() -> QWidget* {
        auto* window = new frmTrezor;
        // Without its employees the window does not stay; the user has been told.
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}
