/*
 * Gives the gross sheet its fields from one list: the macro holds the names, and the enum below
 * expands it into GrossField, which the calculation code uses to read and write the sheet. A field
 * added to the list gets its enumerator without a second edit.
 */
#pragma once
// The fields of the gross-based calculation sheet, named as the window's
// controls (irregular spellings included), in alphabetical order.
#include "calc/sheet.h"
#include <cstdint>

// Each line but the last must end in its backslash, and a // comment inside would swallow the rest
// of the list. Code must repeat the spelling exactly, as with txtsatiPraznik beside txtSatiNocni.
#define PLATE_GROSS_FIELDS(X) \
    X(chkTekuci) X(lblCena) X(lblDani) X(lblDodatni1) X(lblDodatni2) X(lblDodatni3) X(lblGodina) \
    X(lblISplataA) X(lblIsplataK) X(lblMesec) X(lblMinuli) X(lblNedelja) X(lblNEz) X(lblNEZF) X(lblNocni) \
    X(lblObustaveA) X(lblObustaveK) X(lblPDodatni1) X(lblPDodatni2) X(lblPDodatni3) X(lblPDodatniPar1) \
    X(lblPDodatniPar2) X(lblPDodatniPar3) X(lblPIO) X(lblPIOF) X(lblPO) X(lblPraznik) X(lblProduzeni) \
    X(lblProsek) X(lblPZ) X(lblRegres) X(lblRZ) X(lblTIP) X(lblTopli) X(lblUkAkontacije) X(lblZO) X(lblZOF) \
    X(txtBol100) X(txtBol65) X(txtBruto) X(txtCena_rada) X(txtDNEZ) X(txtDNEZF) X(txtDodatni1) \
    X(txtDOdatni2) X(txtDodatni3) X(txtDPIO) X(txtDPIOF) X(txtDUK) X(txtDUKUF) X(txtDZO) X(txtDZOF) \
    X(txtFiksna) X(txtGod) X(txtGRD) X(txtID_Radnik) X(txtIme) X(txtISplata) X(txtJMBG) X(txtKOeficijent) \
    X(txtMaxBruto) X(txtMinBruto) X(txtMinNeto) X(txtNaRuke) X(txtNeto) X(txtOBAVEZA) X(txtOBruto) \
    X(txtObustave) X(txtONeto) X(txtOpis) X(txtPD) X(txtPG) X(txtPM) X(txtPocetak) X(txtPreNedelja) \
    X(txtPreNeradPraznik) X(txtPreNocni) X(txtPrePraznik) X(txtPreProduzeni) X(txtpreRedovan) X(txtPrezime) \
    X(txtPZ) X(txtRadni_Sati) X(txtRegres) X(txtSatiBol100) X(txtSatiBol65) X(txtSatiGod) X(txtSatiNedelja) \
    X(txtSatiNocni) X(txtsatiPraznik) X(txtSatiProduzeni) X(txtSolidarni) X(txtStimulacija) \
    X(txtStimulacijaProc) X(txtTekuci) X(txtTopli) X(txtZMinuli) X(txtZNedelja) X(txtZNocni) X(txtZPraznik) \
    X(txtZProduzeni)

enum class GrossField : std::uint16_t { PLATE_GROSS_FIELDS(PLATE_SHEET_FIELD_ID) };
