#pragma once
// The recapitulation of payment accounts of a run list (regular salary, sick
// leave, maternity, disability), built once from its opener, a
// PaymentRecapSource, when the window is created.
#include "payments/recapwindow.h"

class frmRekapitulacijaUplatnihRacuna : public RecapWindow {
    Q_OBJECT
public:
    explicit frmRekapitulacijaUplatnihRacuna(QWidget* parent = nullptr);

    QLabel* lblGodina;
    QLabel* lblMesec;
    QLabel* lblISplata;
    QLabel* lblBOP;
    QLabel* lblRJ;

protected:
    int primeraka() const override { return 1; }
    QStringList naslovi() const override;

private:
    // Captions of the list's choices, each beginning with its number
    // ("2 - Drugi deo", "11 - Novembar", "2024"), stored form.
    struct Labels {
        QString lblISplata, lblMesec, lblGodina, lblRJ;
    };
    Labels labels_;
};
