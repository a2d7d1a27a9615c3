#pragma once
// What an other-income order window offers its recapitulation of payment
// accounts (frmRekapitulacijaUplatnihOstale), and the call that opens it.
#include "payments/paymentrecap.h"

class QWidget;

class OtherIncomeRecapSource {
public:
    virtual ~OtherIncomeRecapSource() = default;
    // The window's kind, totals of the chosen order, the order chooser's text
    // and where its payer account is kept. The annual-award window, which
    // posts the employer's contributions equal to the employees', gives those.
    virtual OtherIncomeRecapInput otherIncomeRecapInput() const = 0;
};

// From the window's "Rekapitulacija uplatnih ra~una": the kind's accounts
// row and the payer account are read from their tables at this moment, so
// accounts entered while the window stayed open count. A kind without an
// accounts row is told "Unesite uplatne racune za ovaj tip isplata!", one
// without a payer account is told which account to enter, and neither gets
// the recapitulation; otherwise it is built and shown modally.
void showOtherIncomeRecapitulation(QWidget* opener);
