/*
 * Connects window names and one menu name with the code behind them. registerReturnWindows gives
 * WindowRegistry a factory for each form, so a form is built when its factory runs and not at
 * registration. The menu action has no form: it asks for a year and a month, has the RZZO report
 * filled and then shows the names that came back.
 */
#include "returns/returnwindows.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "app/windowregistry.h"
#include "returns/frmDoprinosi.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/frmIzvZaposleni.h"
#include "returns/frmM4.h"
#include "returns/frmM4Novi.h"
#include "returns/frmPPP.h"
#include "returns/frmPPPPD.h"
#include "returns/frmPorezNaZarade.h"
#include "returns/frmPregledOdmora.h"
#include "returns/frmProsek.h"
#include "returns/frmUmanjenja.h"
#include "returns/izvestajrzzo.h"
#include "app/firmdatabases.h"
#include "platform/database.h"
#include "platform/messages.h"
#include <QtCore/QCoreApplication>
#include <cmath>

namespace {

void popuniIzvestajRZZO()
{
    // Without a year the action ends here, before the month is asked for.
    const std::optional<long long> godina = askWholeIn(QStringLiteral("Unesite godinu"), kTypedYearMin, kTypedYearMax);
    if (!godina)
        return;
    const std::optional<long long> mesec = askWholeIn(QStringLiteral("Unesite mesec"), 1, 12);
    // The test for an open database stands before the first use of bazaPlate() below.
    if (!mesec || !bazaPlateOtvorena())
        return;
    // Declared outside the try block because the names are shown after it.
    QStringList nijePronadjen;
    try {
        nijePronadjen = IzvestajRZZO::popuni(bazaPlate(), *godina, *mesec);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja izvestaja za RZZO!"), e);
        // Leaves before the closing messages, so a failed filling is not followed by "Gotovo!".
        return;
    }
    // The messages wait until the table is written whole.
    const QString naslov = QCoreApplication::applicationName();
    // A name without a calculation is no failure: each gets its own message, and "Gotovo!" still
    // follows.
    for (const QString& ime : nijePronadjen)
        messages().message(QStringLiteral("Nije pronadjen obracun za: ") + ime, MessageIcon::None, naslov);
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::None, naslov);
}

}  // namespace

void registerReturnWindows()
{
    WindowRegistry::registerWindow(kPorezNaZaradeWindow, [] { return new frmPorezNaZarade; });
    WindowRegistry::registerWindow(kDoprinosiWindow, [] { return new frmDoprinosi; });
    WindowRegistry::registerWindow(kPPPPDWindow, [] { return new frmPPPPD; });
    WindowRegistry::registerWindow(QStringLiteral("frmPPP"), [] { return new frmPPP; });
    WindowRegistry::registerWindow(kDoprinosiOD1Window, [] { return new frmDoprinosiOD1; });
    WindowRegistry::registerWindow(QStringLiteral("frmUmanjenja"), [] { return new frmUmanjenja; });
    WindowRegistry::registerWindow(QStringLiteral("frmProsek"), [] { return new frmProsek; });
    WindowRegistry::registerWindow(QStringLiteral("frmPregledOdmora"), [] { return new frmPregledOdmora; });
    WindowRegistry::registerWindow(kIzvZaposleniWindow, [] { return new frmIzvZaposleni; });
    WindowRegistry::registerWindow(QStringLiteral("frmM4Novi"), [] { return new frmM4Novi; });
    WindowRegistry::registerWindow(QStringLiteral("frmM4"), [] { return new frmM4; });
    WindowRegistry::registerAction(QStringLiteral("mnuIRZZO"), [] { popuniIzvestajRZZO(); });
}
