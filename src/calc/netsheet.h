#pragma once
// The sheet of the net-based calculation window: its fields by control name
// (see the name lists below), the two window-level values, the visibility
// flags the engines read, and the context every net-based engine runs in
// (month, part, settings, the dialogs it may ask, the deductions hook).
#include "calc/sheet.h"
#include "master/deductionlines.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class Database;

// Text forms of the sheet: the plain number ("1234.5", "1200", "-3", "0",
// at 15 significant digits) and two decimals ("1234.50", "0.00"; halves
// away from zero on the 15-digit form).
QString netPlain(double value);
QString netPlain(Money value);
QString netTwoDecimals(double value);
QString netTwoDecimals(Money value);

class NetSheet : public Sheet {
public:
    // Visibility flags, kept as flags of the sheet.
    static inline const QString kFraSolidarni = QStringLiteral("fraSolidarni");
    static inline const QString kLblSolidarniVisible = QStringLiteral("lblSolidarni");
    static inline const QString kTxtSolidarniVisible = QStringLiteral("txtSolidarni");
    // The check box "Bez min. NETO zarade", ticked.
    static inline const QString kChkBezMinimalne = QStringLiteral("chkBezMinimalne");

    Money mFondSati;             // the month's fund of hours
    Money mPoreskoOslobodjenje;  // the month's full tax-free amount

    DeductionList listObustave;   // deduction lines of the advance
    DeductionList listObustave2;  // deduction lines of the final part

    // Writes the value as a plain number / with two decimals.
    void setPlain(const QString& name, double value) { setText(name, netPlain(value)); }
    void setPlain(const QString& name, Money value) { setText(name, netPlain(value)); }
    void setTwoDecimals(const QString& name, double value) { setText(name, netTwoDecimals(value)); }
    void setTwoDecimals(const QString& name, Money value) { setText(name, netTwoDecimals(value)); }
    // The field read leniently, as Money (four decimals, halves to even).
    Money money(const QString& name) const;

    // The context fields: lblMesec, lblGodina, and lblVrsta's leading number (not 0: final).
    int mesec() const;
    int godina() const;
    bool konacni() const;
    qint32 idRadnik() const;  // txtID_Radnik
    bool solidarniShown() const { return flag(kFraSolidarni); }

    // Month and year into lblMesec/lblGodina, the part into lblVrsta
    // ("1 - KONA^NI OBRA^UN" or "0 - AKONTACIJA").
    void setContext(int mesec, int godina, bool konacni);

    // Sets to "0" every field the window clears on a change of employee:
    // the hours, amounts, results and both columns.
    void clearAmounts();
};

// Field name lists, in the order of the sheet's tables.
namespace NetFields {
// Hours boxes of the rows by kind.
const QStringList& hours();
// Amount boxes of the rows by kind, the seniority addition, the other items and results.
const QStringList& amountBoxes();
// The advance label (ending in A) and month label (ending in K) of an amount
// box; "" when the box has none (e.g. txtSolidarni has no advance label).
QString advanceLabel(const QString& box);
QString monthLabel(const QString& box);
}  // namespace NetFields

// The settings the engines read from the first record of `postavke` and the
// start-up flags derived from it.
struct NetSettings {
    int nacinObracuna = 0;   // 0: hourly price; 1 or 2: monthly net price
    double fiksniSati = 0;   // a fixed monthly fund of hours; 0: count working days
    bool naPolaMeseca = false;
    bool ukupanMinuliRad = false;  // gUkupanMinuliRad
    bool nacinObracuna2 = false;   // gNacinObracuna2
    bool solidarniPorez = false;   // gSolidarniPorez
    bool bezObustava = false;      // gBezObustava
};

// The settings as they stand now: the first record of programState().gPostavke
// (or of the payroll database's `postavke` when none is kept open) and the flags.
NetSettings currentNetSettings();

struct NetContext {
    // The month dialog's choice (gMesecObracuna, gGodinaObracuna, gKonacniObracun).
    int mesec = 0;
    int godina = 0;
    bool konacni = true;

    NetSettings postavke;
    Database* baza = nullptr;  // the payroll database

    // PrikaziPoruku with DA/NE: 1 for "DA", 2 for "NE". Unset: every answer is "NE".
    std::function<int(const QString& poruka)> pitajDaNe;
    // The number dialog: prompt and preset; 0 when nothing is confirmed. Unset: 0.
    std::function<Money(const QString& prompt, Money preset)> unesiBroj;
    // An error message (error icon, title "Dralen"). Unset: nothing shown.
    std::function<void(const QString& poruka)> greska;
    // The deductions of the part (the final calculation or the advance by
    // sheet.konacni()). They write txtObustave and txtISplata (and for the
    // final part lblObustaveK and lblIsplataK) from txtNeto and txtSolidarni.
    // Unset: netNoDeductions.
    std::function<void(NetSheet& sheet, const NetContext& ctx)> obustave;

    int askYesNo(const QString& poruka) const { return pitajDaNe ? pitajDaNe(poruka) : 2; }
    Money askNumber(const QString& prompt, Money preset) const { return unesiBroj ? unesiBroj(prompt, preset) : Money(); }
    void showError(const QString& poruka) const { if (greska) greska(poruka); }
    // Runs the hook, or netNoDeductions when there is none.
    void runDeductions(NetSheet& sheet) const;
};

// The program's context now: month dialog choice, settings read from the
// settings record at this moment (build one per run), gBazaPlate, and the
// dialogs through the program's message service.
NetContext currentNetContext();

// No deductions: txtObustave 0 and txtISplata = txtNeto - txtSolidarni
// (Money, plain number); for the final part also the month column totals.
void netNoDeductions(NetSheet& sheet, const NetContext& ctx);
