#pragma once
// What an other-income order hands to the monthly returns, whatever window
// holds it: the 31 amount cells of the contribution return PP OD and the
// rows of the electronic return PPP-PD. The window works out the amounts by
// its own rules, as the money type; these write them into the returns: the
// PP OD cells in their stored form, the PPP-PD rows as amounts.
#include "common/textlist.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPPPPD.h"
#include "platform/money.h"
#include <QtCore/QDate>
#include <vector>

class Database;

// The PP OD amounts as written, each into both "Ukupno" and "Obr.na ispl.zaradu".
struct PPODIznosi {
    Money bruto;       // lines 1, 3 and 10
    int broj = 0;      // line 2
    Money ukupno;      // lines 4, 11 and 14: both parts
    Money zaposleni;   // lines 4.1, 11.1 and 14.1
    Money pio, zo, nez;
    Money poslodavac;  // lines 4.2, 11.2 and 14.2
    Money pioF, zoF, nezF;
};

// Writes the amounts into a return whose 66 lines are built; every other
// cell stays as it is.
void upisiPPOD(DoprinosiForm& form, const PPODIznosi& iznosi);

// One payee of an order: the employee and the return's columns from the
// income code on (column 6 first, up to 16), amounts as the money type.
struct PPPPDStavka {
    qint64 idRadnik = 0;
    ListCells prihodi;
};

// Empties the return, adds one row per payee numbered from 1 with the
// employee's identity and municipality (employees read once; one no longer
// on the register keeps its number alone), sets the period of `datum` and
// the payer of the company record (when `preduzece` has one), and ticks
// every row.
void puniPPPPDOstalih(PPPPDFiller& filler, Database& plate, Database* preduzece,
                      const std::vector<PPPPDStavka>& stavke, const QDate& datum);
