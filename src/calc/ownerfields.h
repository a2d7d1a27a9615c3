#pragma once
// The fields of the owner's salary dialog, named as its controls (irregular
// spellings included), in alphabetical order.
#include "calc/sheet.h"
#include <cstdint>

#define PLATE_OWNER_FIELDS(X) \
    X(lblID) X(lblIME) X(lblINEZ) X(lblIPIO) X(lblIPorez) X(lblIZDR) X(lblJMBG) X(lblKOEF) X(lblNeoporezivo) \
    X(lblNEz) X(lblPIO) X(lblPOrez) X(lblPRezime) X(lblUkSati) X(lblZDR) X(txtBruto) X(txtNeto) X(txtSati)

enum class OwnerField : std::uint16_t { PLATE_OWNER_FIELDS(PLATE_SHEET_FIELD_ID) };
