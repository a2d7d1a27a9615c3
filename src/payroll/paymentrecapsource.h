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
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <memory>

class PaymentRecapSource {
public:
    enum class Kind { Regular, SickLeave, Maternity, Disability };

    // Total boxes as amount text (Money, "." before the decimals, no
    // thousands sign), as the list shows them. The regular and compensation
    // lists fill the first ten; the disability list only txtPorez and txtZO.
    struct Totals {
        QString txtBruto, txtNeto, txtPZ, txtPIO, txtZDR, txtNEZ, txtPIOF, txtZDRF, txtNEZF, txtROF;
        QString txtPorez, txtZO;
    };
    // Captions of the choices of the list last shown, each beginning with its
    // number ("2 - Drugi deo", "11 - Novembar", "2024"), in the stored form.
    struct Labels {
        QString lblISplata, lblMesec, lblGodina, lblRJ;
    };
    // One employee row of the disability list, stored texts: name (sub-item
    // 1), hours (10), net compensation as amount text (11), account (15).
    struct DisabilityRow {
        QString ime, sati, neto, racun;
    };

    virtual ~PaymentRecapSource() = default;
    virtual Kind recapKind() const = 0;
    virtual Totals recapTotals() const = 0;
    virtual Labels recapLabels() const = 0;
    virtual QList<DisabilityRow> recapDisabilityRows() const { return {}; }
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
