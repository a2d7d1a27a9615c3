#pragma once
// The work of the disability calculation window on its sheet, without
// widgets: the month's tax rate and the control record's contribution rate,
// kept as read; an employee loaded with his posted row of the month or with
// his registered amount and the adjusted amount, then calculated; the
// calculation from the net kept as a value; and the posting of that
// calculation. Questions and reports go through the message service.
#include "calc/calculationstamp.h"
#include "calc/sheet.h"
#include "platform/money.h"
#include <cstdint>
#include <functional>
#include <optional>

class Database;

// The fields of the disability sheet, named as the window's controls; lblPZ
// is the month's tax rate, which the window does not show.
#define PLATE_DISABILITY_FIELDS(X)                                                                             \
    X(lblMesec) X(lblGodina) X(txtID_Radnik) X(txtPrezime) X(txtIme) X(txtJMBG) X(txtOpis) X(txtKOeficijent) \
    X(txtFD) X(txtOU) X(txtTekuci) X(txtSati) X(txtNETO) X(txtUskladjeni) X(txtPZ) X(txtBruto) X(txtDZO)      \
    X(txtZa_Refundaciju) X(lblZOI) X(lblPZ)

enum class DisabilityField : std::uint8_t { PLATE_DISABILITY_FIELDS(PLATE_SHEET_FIELD_ID) };

const SheetFields& sheetFields(DisabilityField);

class DisabilitySheet : public SheetOf<DisabilitySheet, DisabilityField> {
public:
    Money money(DisabilityField f) const { return Sheet::money(int(f)); }
    void setMoney(DisabilityField f, Money value) { Sheet::setMoney(int(f), value); }
    int mesec() const { return int(number(DisabilityField::lblMesec)); }
    int godina() const { return int(number(DisabilityField::lblGodina)); }
    qint32 idRadnik() const { return qint32(number(DisabilityField::txtID_Radnik)); }
};

class DisabilityWork {
public:
    DisabilityWork();
    DisabilityWork(const DisabilityWork&) = delete;
    DisabilityWork& operator=(const DisabilityWork&) = delete;

    DisabilitySheet sheet;
    Database* baza = nullptr;

    // UcitajParametre: the tax rate of the month, the month kept for every
    // calculation until another is read; false (reported) when it has none.
    bool UcitajParametre(int mesec, int godina);
    // The contribution rate of the control record, kept and shown in lblZOI;
    // false (reported) when there is no control record.
    bool ucitajKontrolu();

    // Loading the employee whose number txtID_Radnik holds: his posted row of
    // the month as it was stored, or his registered amount and the control
    // record's adjusted amount, calculated. False (reported) when the control
    // record is missing: the window closes then.
    bool loadEmployee();
    // IzracunajNaknadu: from the net and the adjusted amount, at the kept
    // month's tax rate and the control record's rate as stored now (without
    // them, their message). A net of 0 gives no compensation: refused naming
    // the box when `tell`, silently at a load; by the button (`tell`) without
    // an employee chosen, nothing but the sentence to choose one. False when
    // nothing was calculated.
    bool IzracunajNaknadu(bool tell = true);
    // The posting: the employee chosen, `typedNumbersTaken` (the boxes by the
    // rule of typed numbers) passed, the calculation of the boxes shown (made
    // again when they changed since) as the employee's row of the month.
    // True when it was written.
    bool proknjizi(const std::function<bool()>& typedNumbersTaken = {});
    // PobrisiPolja: the employee and every box emptied, no load.
    void PobrisiPolja();

private:
    CalculationStamp stamp_;
    std::optional<Money> stopaPoreza_;
    int mesec_ = 0;
    int godina_ = 0;
    Money stopaZO_;
    bool loading_ = false;
};
