#include "payments/paymentwindows.h"
#include "app/windowregistry.h"
#include "payments/frmNalogZaPrenos.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/frmUgovorOZajmu.h"

void registerPaymentWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmNalogZaPrenos"), []() -> QWidget* {
        auto* window = new frmNalogZaPrenos;
        // Without orders the window does not stay; the user has been told.
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        return window;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmUgovorOZajmu"), [] { return new frmUgovorOZajmu; });
    WindowRegistry::registerWindow(QStringLiteral("frmRekapitulacijaUplatnihRacuna"),
                                   [] { return new frmRekapitulacijaUplatnihRacuna; });
}
