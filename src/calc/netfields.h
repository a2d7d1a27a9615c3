/*
 * Keeps one list of field names and turns it into the enum by which the calculations address the
 * sheet. Code such as the final calculation brings the enumerators in with `using enum` and passes
 * them to the sheet's readers and setters, so a mistyped field name fails to compile instead of
 * missing a box at run time.
 */
#pragma once
// The fields of the net-based calculation sheet, named as the window's controls
// (irregular spellings included), in alphabetical order.
#include "calc/sheet.h"
#include <cstdint>

// Many amounts come as three fields: the month (lbl...K), the advance already posted (lbl...A) and
// the box between them (txt...). The final calculation sets the box to month less advance: with
// 1000 in lblDPIOK and 400 in lblDPIOA, txtDPIO gets 600. For typed amounts such as txtFiksna it
// goes the other way, box plus advance giving the month. Case can differ within a set (lblOBrutoA,
// lblObrutoK), so copy names exactly. Every line but the last needs its trailing backslash, and a
// // comment inside the list would swallow the entries after it.
#define PLATE_NET_FIELDS(X) \
    X(chkBezMinimalne) X(chkTekuci) X(fraSolidarni) X(lblBol100A) X(lblBol100K) X(lblBol65A) X(lblBol65K) \
    X(lblBrutoA) X(lblBrutoK) X(lblCena) X(lblCenaRadaPreUmanjenja) X(lblDezurstvo) X(lblDNEZA) X(lblDNEZFA) \
    X(lblDNEZFK) X(lblDNEZK) X(lblDo18) X(lblDPIOA) X(lblDPIOFA) X(lblDPIOFK) X(lblDPIOK) X(lblDROA) \
    X(lblDROK) X(lblDUKA) X(lblDUKK) X(lblDUKUFA) X(lblDUKUFK) X(lblDZOA) X(lblDZOFA) X(lblDZOFK) X(lblDZOK) \
    X(lblFiksnaA) X(lblFiksnaK) X(lblGodA) X(lblGodina) X(lblGodK) X(lblISplataA) X(lblIsplataK) X(lblMesec) \
    X(lblMinimalna_Osnovna) X(lblMinuli) X(lblNedelja) X(lblNedeljaStvarno) X(lblNETOA) X(lblNETOK) X(lblNEz) \
    X(lblNEZF) X(lblNocni) X(lblObavezaA) X(lblObavezaK) X(lblOBrutoA) X(lblObrutoK) \
    X(lblObustaveA) X(lblObustaveK) X(lblOcena) X(lblOd19) X(lblOdsustvo) X(lblOdvojeniA) X(lblOdvojeniK) \
    X(lblPDodatniPar1) X(lblPDodatniPar2) X(lblPDodatniPar3) X(lblPIO) X(lblPIOF) X(lblPO) X(lblPraznik) \
    X(lblPripravnost) X(lblProduzeni) X(lblPZ) X(lblPZA) X(lblPZK) X(lblRegres) X(lblRegresA) X(lblRegresK) \
    X(lblRO) X(lblRZ) X(lblSolidarni) X(lblSolidarniK) X(lblStimulacijaA) X(lblStimulacijaK) X(lblSviSatiA) \
    X(lblSviSatiK) X(lblTIP) X(lblTopli) X(lblTopliA) X(lblTopliK) X(lblUredbaA) X(lblUredbaK) \
    X(lblVrsta) X(lblZDezurstvoA) X(lblZDezurstvoK) X(lblzMinuliA) X(lblzMinuliK) X(lblZNedeljaA) \
    X(lblZNedeljaK) X(lblZNEdeljaStvarnoA) X(lblZNEdeljaStvarnoK) X(lblZNocniA) X(lblZNocniK) X(lblZO) \
    X(lblZOdsustvoA) X(lblZOdsustvoK) X(lblZOF) X(lblZPraznikA) X(lblZPraznikK) X(lblZPripravnostA) \
    X(lblZPripravnostAktivnaA) X(lblZPripravnostAktivnaK) X(lblZPripravnostK) X(lblZProduzeniA) \
    X(lblZProduzeniK) X(txtBol100) X(txtBol65) X(txtBruto) X(txtCena_rada) X(txtDNEZ) X(txtDNEZF) X(txtDPIO) \
    X(txtDPIOF) X(txtDRO) X(txtDUK) X(txtDUKUF) X(txtDZO) X(txtDZOF) X(txtFD) X(txtFiksna) X(txtGod) X(txtGRD) \
    X(txtGrd2) X(txtID_Radnik) X(txtIIDeo) X(txtIme) X(txtISplata) X(txtJMBG) X(txtKOeficijent) X(txtMinBruto) \
    X(txtminO) X(txtNeto) X(txtOBAVEZA) X(txtOBruto) X(txtObustave) X(txtOcena) X(txtOdvojeni) X(txtONeto) \
    X(txtOpis) X(txtOsnovica) X(txtOsnovicaUmanjenje) X(txtOU) X(txtPD) X(txtPG) X(txtPM) X(txtPocetak) \
    X(txtPoreskoOslobodjenje) X(txtPrezime) X(txtProcStimulacija) X(txtProcUredba) X(txtProsek) X(txtPZ) \
    X(txtRadni_Sati) X(txtRazlikaDoMin) X(txtRegres) X(txtSatiBol100) X(txtSatiBol65) X(txtSatiDezurstvo) \
    X(txtSatiGod) X(txtSatiNedelja) X(txtSatiNedeljaStvarno) X(txtSatiNocni) X(txtSAtiODsustvo) \
    X(txtsatiPraznik) X(txtSatiPripravnost) X(txtSatiPripravnostAktivna) X(txtSatiProduzeni) X(txtSolidarni) \
    X(txtStimulacija) X(txtSviSati) X(txtTekuci) X(txtTopli) X(txtUredba) X(txtZDezurstvo) X(txtZMinuli) \
    X(txtZNedelja) X(txtZNEdeljaStvarno) X(txtZNocni) X(txtZOdsustvo) X(txtZPraznik) X(txtZPripravnost) \
    X(txtZPripravnostAktivna) X(txtZProduzeni)

// Scoped, so a field never converts silently to a number. A name listed twice would not compile.
enum class NetField : std::uint16_t { PLATE_NET_FIELDS(PLATE_SHEET_FIELD_ID) };
