#pragma once
// What the net-based and the gross-based sheets share: the sheet members both
// repeat (month, year, employee, Money, the text forms they write), the
// month's rates both read from parametri_po_mesecima, the settings, and the
// context an engine runs in (the questions it may ask).
#include "calc/exact.h"
#include "calc/sheet.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <span>

class Database;
class Recordset;
class QDate;

// Two decimals ("1234.50", "0.00"; halves away from zero on the 15-digit form).
QString twoDecimals(double value);
QString twoDecimals(Money value);
// Whole: rounded to 0 decimals, halves to even, as a plain number.
QString wholeNumber(double value);
// A date as a sheet shows it (dd.MM.yyyy) or as it is stored (ISO); an
// invalid date when the text holds none.
QDate sheetDate(const QString& text);

template <class Derived, class Field>
class PaySheet : public SheetOf<Derived, Field> {
    using Base = SheetOf<Derived, Field>;

public:
    Money mFondSati;             // the month's fund of hours
    Money mPoreskoOslobodjenje;  // the month's full tax-free amount

    // The value as a plain number (plainNumber) / with two decimals.
    void setPlain(Field f, double value) { this->setText(f, plainNumber(value)); }
    void setPlain(Field f, Money value) { this->setMoney(int(f), value); }
    void setPlain(Field f, const Exact& value) { this->setExact(int(f), value); }
    void setTwoDecimals(Field f, double value) { this->setText(f, twoDecimals(value)); }
    void setTwoDecimals(Field f, Money value) { Sheet::setTwoDecimals(int(f), value); }
    void setWhole(Field f, double value) { this->setText(f, wholeNumber(value)); }
    // The field's number (exact()) kept with four decimals, halves to even; MoneyRangeError
    // beyond the money range, never 0.
    Money money(Field f) const { return Sheet::money(int(f)); }

    // By name, for maps and tests.
    void setPlain(const QString& name, double value) { this->setText(name, plainNumber(value)); }
    void setPlain(const QString& name, Money value) { this->setMoney(this->fieldId(name), value); }
    Money money(const QString& name) const { return Sheet::money(this->fieldId(name)); }

    int mesec() const { return int(this->number(Field::lblMesec)); }
    int godina() const { return int(this->number(Field::lblGodina)); }
    qint32 idRadnik() const { return qint32(this->number(Field::txtID_Radnik)); }
    // Month and year into lblMesec/lblGodina.
    void setMonth(int mesec, int godina)
    {
        this->setText(Field::lblMesec, QString::number(mesec));
        this->setText(Field::lblGodina, QString::number(godina));
    }
};

// The month's row of parametri_po_mesecima (the first in table order); empty
// when the month has none.
Recordset monthParameters(Database& db, int mesec, int godina);

// The month's maximum contribution base (maksimalna_osnovica); 0 when the
// month has none.
Money maksimalnaOsnovica(Database& db, int mesec, int godina);
// The warning that the contribution base of the employees `kod` ("Ime
// Prezime (ID)") is above the month's maximum `najvisa`, while no rule of
// the calculation caps it (stored form).
QString iznadNajviseOsnovice(Money najvisa, const QStringList& kod);

// The Monday to Friday days of the month times 8; 0 for a month outside 1 to 12.
int fondSatiMeseca(int mesec, int godina);

// A field that shows a column of the month's row of parametri_po_mesecima.
struct MonthColumn {
    const char* field;
    const char* column;
};
// The contribution and tax rates both sheets show, in the order written.
std::span<const MonthColumn> monthTaxRates();
// The addition rates, the meal and holiday pay and the minimum base both
// sheets show, in the order written.
std::span<const MonthColumn> monthAdditionRates();

// The settings the engines read from the first record of `postavke` and the
// start-up flags derived from it.
struct PayrollSettings {
    int nacinObracuna = 0;   // 0: hourly price; 1 or 2: monthly net price
    double fiksniSati = 0;   // a fixed monthly fund of hours; 0: count working days
    bool naPolaMeseca = false;
    bool ukupanMinuliRad = false;  // gUkupanMinuliRad
    bool nacinObracuna2 = false;   // gNacinObracuna2
    bool solidarniPorez = false;   // gSolidarniPorez
    bool bezObustava = false;      // gBezObustava
};

// What every calculation runs in: the month dialog's choice, the settings,
// the payroll database and the dialogs it may ask (calccontext.h wires them
// to the program).
struct CalcContext {
    int mesec = 0;   // gMesecObracuna
    int godina = 0;  // gGodinaObracuna

    PayrollSettings postavke;
    Database* baza = nullptr;

    // A question with DA/NE: 1 for "DA", 2 for "NE". Unset: every answer is "NE".
    std::function<int(const QString& poruka)> pitajDaNe;
    // The number dialog: prompt and preset; 0 when nothing is confirmed. Unset: 0.
    std::function<Money(const QString& prompt, Money preset)> unesiBroj;
    // An error message (error icon, title "Dralen"). Unset: nothing shown.
    std::function<void(const QString& poruka)> greska;

    int askYesNo(const QString& poruka) const { return pitajDaNe ? pitajDaNe(poruka) : 2; }
    Money askNumber(const QString& prompt, Money preset) const
    {
        return unesiBroj ? unesiBroj(prompt, preset) : Money();
    }
    void showError(const QString& poruka) const
    {
        if (greska)
            greska(poruka);
    }
};
