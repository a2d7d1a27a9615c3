#pragma once
// The sheet of the gross-based calculation window (frmObracunJed): its fields
// by control name, the two window-level values, the visibility flags of the
// extra employer contributions, the month's rates as the engines read them,
// and the context every gross-based engine runs in.
#include "calc/netsheet.h"
#include "calc/sheet.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class Database;

// Whole text form: rounded to 0 decimals, halves to even, as a plain number.
QString grossWhole(double value);

class GrossSheet : public Sheet {
public:
    Money mFondSati;             // the month's fund of hours; 0 before the first activation
    Money mPoreskoOslobodjenje;  // the month's full tax-free amount

    DeductionList listObustave;  // the calculation's deduction lines

    // Visibility flags of the extra employer contributions, k = 1 to 3:
    // the caption (lblDodatni1..3) and the result box (txtDodatni1, txtDOdatni2, txtDodatni3).
    static QString dodatniCaption(int k);
    static QString dodatniBox(int k);
    // The check box "chkTekuci", ticked: the pay goes to the current account.
    static inline const QString kChkTekuci = QStringLiteral("chkTekuci");

    // Writes the value as a plain number / whole / with two decimals.
    void setPlain(const QString& name, double value) { setText(name, netPlain(value)); }
    void setPlain(const QString& name, Money value) { setText(name, netPlain(value)); }
    void setWhole(const QString& name, double value) { setText(name, grossWhole(value)); }
    void setTwoDecimals(const QString& name, double value) { setText(name, netTwoDecimals(value)); }
    void setTwoDecimals(const QString& name, Money value) { setText(name, netTwoDecimals(value)); }
    // The field read leniently, as Money (four decimals, halves to even; out of range: 0).
    Money money(const QString& name) const;

    int mesec() const;        // lblMesec
    int godina() const;       // lblGodina
    int tip() const;          // lblTIP's leading number; empty: 0
    qint32 idRadnik() const;  // txtID_Radnik

    // Month and year into lblMesec/lblGodina.
    void setContext(int mesec, int godina);
};

// The month's rates as the sheet holds them now (labels read leniently; the
// user may have overwritten some by hand).
struct GrossRates {
    double pio = 0, zo = 0, nez = 0;     // employee contributions, % (lblPIO, lblZO, lblNEz)
    double piof = 0, zof = 0, nezf = 0;  // employer contributions, % (lblPIOF, lblZOF, lblNEZF)
    double pz = 0;                       // tax on salary, % (lblPZ)
    double po = 0;                       // tax-free amount of this calculation (lblPO)
    double dodatni[3] = {0, 0, 0};       // extra employer contributions, % (lblPDodatniPar1..3)

    static GrossRates read(const GrossSheet& sheet);
};

struct GrossContext;
using GrossStep = std::function<void(GrossSheet& sheet, const GrossContext& ctx)>;

struct GrossContext {
    // The month dialog's choice (gMesecObracuna, gGodinaObracuna).
    int mesec = 0;
    int godina = 0;

    NetSettings postavke;       // nacin_obracuna, gUkupanMinuliRad, ...
    bool brutoOsnovna = false;  // gBrutoOsnovna: the price of work is a gross month of mFondSati hours
    Database* baza = nullptr;   // the payroll database

    // PrikaziPoruku with DA/NE: 1 for "DA", 2 for "NE". Unset: every answer is "NE".
    std::function<int(const QString& poruka)> pitajDaNe;
    // The number dialog: prompt and preset; 0 when nothing is confirmed. Unset: 0.
    std::function<Money(const QString& prompt, Money preset)> unesiBroj;
    // An error message (error icon, title "Dralen"). Unset: nothing shown.
    std::function<void(const QString& poruka)> greska;

    // ObracunajIzBruta: taxes, contributions and the amount to pay from
    // txtBruto. The preparing engines end in it. Unset: nothing.
    GrossStep izBruta;
    // The deductions of a gross-based calculation: they fill listObustave and
    // write txtObustave and txtISplata from txtNeto. Unset: grossNoDeductions.
    GrossStep obustave;

    int askYesNo(const QString& poruka) const { return pitajDaNe ? pitajDaNe(poruka) : 2; }
    Money askNumber(const QString& prompt, Money preset) const { return unesiBroj ? unesiBroj(prompt, preset) : Money(); }
    void showError(const QString& poruka) const { if (greska) greska(poruka); }
    void runIzBruta(GrossSheet& sheet) const { if (izBruta) izBruta(sheet, *this); }
    void runDeductions(GrossSheet& sheet) const;
};

// The program's context now: month dialog choice, settings read now,
// gBrutoOsnovna, gBazaPlate and the dialogs through the message service.
// The taxes step and the deductions are the real ones.
GrossContext currentGrossContext();

// No deductions: txtObustave "0" and txtISplata = txtNeto (plain number).
void grossNoDeductions(GrossSheet& sheet, const GrossContext& ctx);

// UcitajParametre: the month's row of parametri_po_mesecima (ctx.mesec,
// ctx.godina) into the rate fields, mPoreskoOslobodjenje and the extra
// contributions' captions. With no row it shows
// "Greska kod pronalazenja parametara za izabrani mesec!" and returns false,
// changing nothing: the window then closes.
bool ucitajParametreBruto(GrossSheet& sheet, const GrossContext& ctx);

// A share of the month's tax-free amount for lblPO: never more than the
// month's full amount, however many hours or however large a coefficient.
QString proratedTaxFree(double prorated, Money full);
