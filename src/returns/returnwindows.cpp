#include "returns/returnwindows.h"
#include "app/windowregistry.h"
#include "returns/frmDoprinosi.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/frmPPPPD.h"
#include "returns/frmPorezNaZarade.h"
#include "returns/frmPregledOdmora.h"
#include "returns/frmProsek.h"
#include "returns/frmUmanjenja.h"

void registerReturnWindows()
{
    WindowRegistry::registerWindow(kPorezNaZaradeWindow, [] { return new frmPorezNaZarade; });
    WindowRegistry::registerWindow(kDoprinosiWindow, [] { return new frmDoprinosi; });
    WindowRegistry::registerWindow(kPPPPDWindow, [] { return new frmPPPPD; });
    WindowRegistry::registerWindow(kDoprinosiOD1Window, [] { return new frmDoprinosiOD1; });
    WindowRegistry::registerWindow(QStringLiteral("frmUmanjenja"), [] { return new frmUmanjenja; });
    WindowRegistry::registerWindow(QStringLiteral("frmProsek"), [] { return new frmProsek; });
    WindowRegistry::registerWindow(QStringLiteral("frmPregledOdmora"), [] { return new frmPregledOdmora; });
}
