/*
 * Opens the modal recapitulation of one other-income order and lets its payer account be changed.
 * The free function takes the input from the opener, settles the payer account from the kind's row
 * or the general parameters, and creates the window only once both checks pass. The constructor
 * builds the result from that input, and a double-click caught by the event filter replaces the
 * account through the same setter.
 */
#include "payments/frmRekapitulacijaUplatnihOstale.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "db/uplracuniostale.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

frmRekapitulacijaUplatnihOstale::frmRekapitulacijaUplatnihOstale(const OtherIncomeRecapInput& input, QWidget* parent)
    : RecapWindow(parent)
{
    setObjectName(QStringLiteral("frmRekapitulacijaUplatnihOstale"));
    setWindowTitle(QStringLiteral("Rekapitulacija uplatnih racuna - Ostale isplate"));
    auto* heading = framed("Label1", this, 14.25, false, true);
    heading->setText(yuToUnicode(QStringLiteral("REKAPITULACIJA UPLATNIH RA^UNA JAVNIH PRIHODA")));
    lblRJ = framed("lblRJ", this, 9.75, false, false);
    lblRJ->hide();
    auto* head = new QVBoxLayout;
    head->addWidget(heading);
    head->addWidget(lblVrsta);
    head->addWidget(lblTekuci);
    finishLayout(head);
    // A QLabel has no double-click signal, so the window watches the label's events in
    // eventFilter.
    lblTekuci->installEventFilter(this);

    // A failed build is reported, and the window still gets its kind and account filled in.
    try {
        showResult(buildOtherIncomeRecap(bazaPlate(), input));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izrade rekapitulacije uplatnih racuna!"), e);
    }
    setVrsta(input.cmbNalog);
    setTekuci(input.racunIsplate);
    lblRJ->setText(yuToUnicode(input.cmbNalog));
}

QStringList frmRekapitulacijaUplatnihOstale::naslovi() const
{
    return {QStringLiteral("Ispla}enih zarada: ") + vrsta()};
}

void frmRekapitulacijaUplatnihOstale::lblTekuci_DblClick()
{
    const std::optional<QString> racun = messages().askText(QStringLiteral("Unesite broj isplatnog ra~una!"), tekuci());
    // Closed without accepting: the account stays.
    if (racun)
        setTekuci(*racun);
}

bool frmRekapitulacijaUplatnihOstale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblTekuci && event->type() == QEvent::MouseButtonDblClick) {
        lblTekuci_DblClick();
        return true;
    }
    return RecapWindow::eventFilter(watched, event);
}

void showOtherIncomeRecapitulation(QWidget* opener)
{
    // A null opener also ends here, since dynamic_cast of null gives null.
    const auto* source = dynamic_cast<const OtherIncomeRecapSource*>(opener);
    if (!source)
        return;
    OtherIncomeRecapInput input = source->otherIncomeRecapInput();
    ProgramState& state = programState();
    using Payer = OtherIncomeRecapInput::Payer;
    try {
        // The kind's row is required even when the account comes from the general parameters.
        const std::optional<UplatniRacuniOstale::Racuni> racuni = UplatniRacuniOstale::ucitaj(bazaPlate(), input.vrsta);
        if (!racuni) {
            messages().message(QStringLiteral("Unesite uplatne racune za ovaj tip isplata!"), MessageIcon::Warning);
            return;
        }
        if (input.payer == Payer::Kind) {
            // The added blank turns an empty account into " ", so the check below has to trim
            // before it tests for empty.
            input.racunIsplate = racuni->isplatni + QLatin1Char(' ');
        } else {
            // Without a parameter row the account is empty and the check below refuses it.
            const std::optional<Records::Parametri2> p = Records::parametri2(bazaPlate());
            input.racunIsplate = p ? p->racunZaIsplatu : QString();
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja uplatnih racuna!"), e);
        return;
    }
    // No order leaves without the account it is paid from.
    if (trimBlanks(input.racunIsplate).isEmpty()) {
        messages().message(input.payer == Payer::Kind
                               ? QStringLiteral("Unesite isplatni ra~un za ovaj tip isplata!")
                               : QStringLiteral("Unesite ra~un za isplatu (racun_za_isplatu) u Uplatne ra~une!"),
                           MessageIcon::Warning);
        return;
    }
    // Set only after the checks, so a refused opening leaves the earlier values in place.
    state.gVrstaIsplateRekapitulacije = input.vrsta;
    state.gPozivalacRekapitulacije = opener;
    frmRekapitulacijaUplatnihOstale window(input, opener ? opener->window() : nullptr);
    window.exec();
}
