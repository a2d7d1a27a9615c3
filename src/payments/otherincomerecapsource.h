#pragma once
// What an other-income order window offers its recapitulation of payment
// accounts (frmRekapitulacijaUplatnihOstale), and the call that opens it.
#include "payments/paymentrecap.h"

class QWidget;

class OtherIncomeRecapSource {
public:
    virtual ~OtherIncomeRecapSource() = default;
    // The window's kind, totals of the chosen order, the order chooser's text
    // and the payer account. The annual-award window, which posts the
    // employer's contributions equal to the employees', gives those.
    virtual OtherIncomeRecapInput otherIncomeRecapInput() const = 0;
};

// From the window's "Rekapitulacija uplatnih ra~una": a kind without an
// accounts row is told "Unesite uplatne racune za ovaj tip isplata!" and gets
// no window; otherwise the recapitulation is built and shown modally.
void showOtherIncomeRecapitulation(QWidget* opener);
