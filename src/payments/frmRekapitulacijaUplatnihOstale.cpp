#include "payments/frmRekapitulacijaUplatnihOstale.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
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
    lblTekuci->installEventFilter(this);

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
    const auto* source = dynamic_cast<const OtherIncomeRecapSource*>(opener);
    if (!source)
        return;
    const OtherIncomeRecapInput input = source->otherIncomeRecapInput();
    ProgramState& state = programState();
    try {
        const QVariant found = bazaPlate().queryValue(
            QStringLiteral("SELECT COUNT(*) FROM uplatni_racuni_ostale WHERE id_ostale = ?"), {input.vrsta});
        if (found.toInt() == 0) {
            messages().message(QStringLiteral("Unesite uplatne racune za ovaj tip isplata!"), MessageIcon::Warning);
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja uplatnih racuna!"), e);
        return;
    }
    state.gVrstaIsplateRekapitulacije = input.vrsta;
    state.gPozivalacRekapitulacije = opener;
    frmRekapitulacijaUplatnihOstale window(input, opener ? opener->window() : nullptr);
    window.exec();
}
