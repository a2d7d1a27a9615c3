/*
 * Keeps the sheet's field names in one X-macro list and expands it into the ContractField enum,
 * the key type ContractSheet is built on.
 */
#pragma once
// The fields of the contract-income sheet, named as the window's controls.
#include "calc/sheet.h"
#include <cstdint>

#define PLATE_CONTRACT_FIELDS(X)                                                                                  \
    X(lblID_TIp) X(lblMinimalna) X(lblNEoporezivi) X(lblNEz) X(lblNEZF) X(lblNorm) X(lblPIO) X(lblPIOF)          \
    X(lblPOrez) X(lblPOziv_Porez) X(lblRacun) X(lblRacun_Porez) X(lblStari) X(lblZO) X(lblZOF) X(txtBrojDana)    \
    X(txtBrojSAti) X(txtBruto) X(txtID_Radnik) X(txtIme) X(txtJMBG) X(txtMinimalna) X(txtMinimalnaN) X(txtNeto) \
    X(txtNeoporezivi) X(txtNEZ) X(txtNEZF) X(txtNormirani) X(txtOBAVEZA) X(txtOpis) X(txtPIO) X(txtPIOF)        \
    X(txtPorez) X(txtPrezime) X(txtZO) X(txtZOF) X(cmdKnjizi)

// The enumerators follow the order of the list, so a name put in the middle shifts the number of
// those after it.
enum class ContractField : std::uint16_t { PLATE_CONTRACT_FIELDS(PLATE_SHEET_FIELD_ID) };

const SheetFields& sheetFields(ContractField);

class ContractSheet : public SheetOf<ContractSheet, ContractField> {};
