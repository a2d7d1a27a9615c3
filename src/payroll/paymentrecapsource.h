#pragma once
// What a run list offers the recapitulation of payment accounts
// (frmRekapitulacijaUplatnihRacuna), and the one call that opens it.
//
// A run list implements PaymentRecapSource and calls
// showPaymentRecapitulation(this) from its recapitulation button. The call
// makes the run list the recapitulation's opener, asks the regular run list
// for the reference number ("Unesite poziv na broj"), builds the window
// through the window registry and shows it modally. The window reads the
// source only while it builds its rows.
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "payroll/paymentrecapinput.h"
#include <QtWidgets/QDialog>
#include <memory>

class PaymentRecapSource {
public:
    using Kind = PaymentRecapKind;

    virtual ~PaymentRecapSource() = default;
    virtual Kind recapKind() const = 0;
    // The list shown, read while the recapitulation builds its rows: the
    // regular and compensation lists give it, the disability list gives null.
    virtual const RunList* recapList() const { return nullptr; }
    virtual DisabilityRecapInput recapDisability() const { return {}; }
};

inline const QString kPaymentRecapWindow = QStringLiteral("frmRekapitulacijaUplatnihRacuna");

// `opener` is the run list's window, which implements PaymentRecapSource.
inline void showPaymentRecapitulation(QWidget* opener)
{
    ProgramState& state = programState();
    state.gPozivalacRekapitulacije = opener;
    const auto* source = dynamic_cast<const PaymentRecapSource*>(opener);
    // A closed dialog keeps the reference typed last.
    if (source && source->recapKind() == PaymentRecapSource::Kind::Regular
        && UlazTekst(QStringLiteral("Unesite poziv na broj")))
        state.gPozivNaBroj = state.gUlazTekst;
    std::unique_ptr<QWidget> window(WindowRegistry::create(kPaymentRecapWindow));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    if (!dialog)
        return;
    if (opener && !dialog->parentWidget())
        dialog->setParent(opener->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->exec();
}
