#pragma once
// The net-based calculation window without its widgets: its sheet, its
// month's employee list and everything the window does with them — loading
// an employee on every change of txtID_Radnik, calculating, posting, the
// batch of the month, the administrator re-postings and the check table.
// The window binds its controls to `sheet` and calls these; tests and the
// benchmark drive them without a window.
#include "calc/calculationstamp.h"
#include "calc/netcalculate.h"
#include "calc/netlist.h"
#include "calc/netsheet.h"
#include <functional>
#include <optional>

class PostingCache;

class NetCalcSession {
public:
    // The context's database and dialogs; its month is replaced by open().
    NetCalcSession(NetContext ctx, NetCalcServices services);
    NetCalcSession(const NetCalcSession&) = delete;
    NetCalcSession& operator=(const NetCalcSession&) = delete;

    NetSheet sheet;
    NetEmployeeList list;

    // The default decree percentage (0: not used).
    Money stimulacijeUredba;
    // The administrator gate: the prompt, true for the right code. Unset: refused.
    std::function<bool(const QString& prompt)> adminGate;
    // The calculation cmdIzNEto runs; unset: netCalculate with the services.
    std::function<bool(NetSheet& sheet, const NetContext& ctx)> calculator;
    // Runs after an employee was loaded (the window moves the focus).
    std::function<void()> employeeLoaded;
    // Runs after the list's items, colours or counters changed.
    std::function<void()> listChanged;
    // Runs after a posting, with the item it turned black (-1: none turned;
    // the counters may have changed), in place of listChanged when set, so a
    // batch does not show the whole list again for every employee.
    std::function<void(int item)> listItemPosted;

    // The month, year and part, with their rates, hour fund and list; the
    // employee on screen is emptied. False (after the rates' message) when
    // the month has no parameters.
    bool open(int mesec, int godina, bool konacni);
    // Each activation: the month's fund of hours.
    void activate();
    // The settings as they stand now (read again at each activation).
    void setSettings(const PayrollSettings& postavke) { ctx_.postavke = postavke; }

    const NetContext& context() const { return ctx_; }
    bool konacni() const { return sheet.konacni(); }
    bool masovnoKnjizenje() const { return masovno_; }

    // cmdIzNEto: false when the agreed-net start was cancelled. Outside a
    // batch the month's parameters are read as stored now first (false,
    // after the message, when the month has none).
    bool izracunaj();
    // cmdIzNEto on the screen: without an employee shown, nothing but the
    // sentence to choose one; else izracunaj, whose results are emptied, with
    // the sentence that they left the money range, when one of them did;
    // posting refuses then until a calculation succeeds or another employee
    // is shown. True when calculated. A month's contribution base above the
    // month's maximum is said (no rule of the calculation caps it).
    bool calculateShown();
    // Typing into `field`: `write` sets the text and runs its reactions; a
    // result beyond the money range empties the results and stops posting
    // as above, without a word while the user types.
    void typed(int field, const std::function<void()>& write);
    // cmdKnjiziAkontaciju / cmdKnjiziKonacni by the part: true when posted.
    // Without an employee (the number box empty) the sentence to choose one.
    // Results not calculated from the inputs shown (a new employee, or an
    // input changed since) are calculated first, and posted only when that
    // succeeds. A gross or net below 0 is refused with a message naming the employee.
    bool knjizi();
    // The results shown were calculated from the inputs shown (or shown as stored).
    bool calculated() const { return stamp_.current(sheet); }
    // cmdAUTO: with the month's rates read afresh; it stops at the first
    // employee whose posting fails or is refused for a result below 0. The
    // employees whose contribution base is above the month's maximum are
    // named once, at the end.
    void obracunajSve();
    // Ctrl+A (saJ false) and Ctrl+J: as the batch, it stops at the first
    // failed posting, whose message names the employee, and then claims no
    // success.
    void ponovnoKnjizenje(bool saJ);
    // The hidden check behind a double click on lblOb (after its click).
    void proveraNeta();

    // The double click of txtOBAVEZA: the calculation from the employer's
    // total cost the user gives, for the employee shown, at the month's
    // parameters as stored now. True when calculated; its results are the
    // calculation posted.
    bool izObaveze();
    // The double click of txtDPIOF (the December 2022 correction) and a new
    // amount of a deduction line: corrections of the calculation shown,
    // made on the calculation of the inputs shown (calculated first when
    // there is none) and posted with it.
    void korekcijaDecembar2022();
    void promeniObustavu(bool drugaLista, int row, std::optional<Money> iznos);

    // cmdCena: the month's whole price of work.
    void cenaRada();
    // The double clicks of txtProsek and txtZMinuli with the dialog's answer
    // (nothing: the value stays).
    void prosekUnet(std::optional<Money> answer);
    // The seniority pay typed is an input of every calculation of the
    // employee shown from then on; calculated at once.
    void minuliUnet(std::optional<Money> answer);

    // Loads `idRadnik` even when it is the number already shown.
    void ucitaj(qint32 idRadnik);

    // What the session keeps beside its sheet that a load and typing
    // change: the employee shown, the calculation made, the seniority pay
    // typed and the deduction lines of both parts.
    struct Beside {
        CalculationStamp stamp;
        bool inRange, employeeShown;
        std::optional<Money> minuliRad;
        DeductionList obustave, obustave2;
        bool operator==(const Beside&) const = default;
    };
    Beside beside() const;
    void putBack(const Beside& b);

private:
    enum class Posting { Posted, Refused, Failed };
    Posting post();
    // Runs `correction` on the calculation shown and keeps it with the
    // calculation; false when there was none to correct (a batch calculates
    // none) or its results left the money range.
    bool amend(const std::function<void()>& correction);
    // The same on a calculation that is current.
    bool correct(const std::function<void()>& correction);
    // The employee's item turns black, and the window hears of it.
    void showPosted(qint32 idRadnik);
    void onEmployeeChanged();
    void emptyEmployee();
    void recolour();
    // The month's parameters as stored now, outside a batch; false after the
    // message when the month has none.
    bool monthAsStoredNow();
    // Without an employee shown, the sentence to choose one and true.
    bool noEmployee() const;
    // The month's maximum contribution base (0: none), and the base of the
    // whole month shown when it is above it.
    Money maksimalnaOsnovica() const;
    bool aboveMaximum(Money maksimalna) const;
    Database& db() const { return *ctx_.baza; }

    NetContext ctx_;
    NetCalcServices services_;
    CalculationStamp stamp_;
    bool masovno_ = false;
    bool loading_ = false;
    bool inRange_ = true;
    bool employeeShown_ = false;
    // What the batch keeps open for all its postings; unset: each opens its own.
    PostingCache* postingCache_ = nullptr;
};
