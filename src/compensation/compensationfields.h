#pragma once
// The fields of the compensation sheet, named as the controls of the
// compensation window: the month and kind, the chosen case, the employee,
// the calculation boxes and the month's rates.
#include "calc/sheet.h"
#include <cstdint>

#define PLATE_COMPENSATION_FIELDS(X)                                                                        \
    X(lblMesec) X(lblGodina) X(lblRZ) X(txtID_Radnik) X(lblIDB) X(lblNETO) X(lblDatum_Zatvaranja)         \
    X(txtPrezime) X(txtIme) X(txtJMBG) X(txtOpis) X(txtKOeficijent) X(txtFD) X(txtOU) X(txtTekuci)         \
    X(txtSati) X(lblOSNSati) X(txtBruto) X(txtPZ) X(txtDPIO) X(txtDZO) X(txtDNEZ) X(txtDUK) X(txtNeto)      \
    X(txtSolidarni) X(txtZaIsplatu) X(txtDPIOF) X(txtDZOF) X(txtDNEZF) X(txtDUKF) X(txtNeoporezivo)       \
    X(lblPIO) X(lblPIOF) X(lblZO) X(lblZOF) X(lblNEz) X(lblNEZF) X(lblPZ) X(lblPO) X(lblRO)               \
    X(lblMinimalna)

enum class CompensationField : std::uint8_t { PLATE_COMPENSATION_FIELDS(PLATE_SHEET_FIELD_ID) };
