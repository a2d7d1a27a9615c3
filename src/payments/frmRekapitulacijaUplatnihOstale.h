#pragma once
// The recapitulation of payment accounts of one other-income order: its tax
// and contributions to the kind's public-revenue accounts and its net pay by
// bank. A double-click on the payer account changes the account the orders
// carry.
#include "payments/otherincomerecapsource.h"
#include "payments/recapwindow.h"

class frmRekapitulacijaUplatnihOstale : public RecapWindow {
    Q_OBJECT
public:
    explicit frmRekapitulacijaUplatnihOstale(const OtherIncomeRecapInput& input, QWidget* parent = nullptr);

    QLabel* lblRJ;

    void lblTekuci_DblClick();

protected:
    int primeraka() const override { return 2; }
    QStringList naslovi() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
