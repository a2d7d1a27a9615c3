#include "payments/paymentwindows.h"
#include "app/windowregistry.h"
#include "payments/frmNalogZaPrenos.h"
#include "payments/frmPregledPoBankama.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/frmUgovorOZajmu.h"

namespace {

// A bank view whose banks and employees could not be read does not stay; the
// user has been told.
template <class Window>
void registerBankView()
{
    WindowRegistry::registerWindow(QString::fromLatin1(Window::staticMetaObject.className()), []() -> QWidget* {
        auto* window = new Window;
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}

}  // namespace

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
    registerBankView<frmPregledPoBankama>();
    registerBankView<frmPregledPoBankamaNaknade>();
    registerBankView<frmPregledPoBankamaOstale>();
}
