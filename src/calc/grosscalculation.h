#pragma once
// The gross-based calculation window's work without its widgets: the sheet
// with its reactions, the linked advances, choosing an employee, showing a
// stored calculation, the manual overrides, the cash part and the posting.
// The window binds its controls to `sheet` and asks its dialogs through the
// callbacks below, so a batch and the tests run it without any window.
#include "calc/calculationstamp.h"
#include "calc/grossposting.h"
#include "calc/grosssheet.h"
#include "calc/owner.h"
#include <functional>
#include <optional>
#include <vector>

struct ChosenEmployee;
struct GrossBatchCache;

// The inputs of a gross-based calculation with their captions.
const std::vector<CalculationStamp::Input>& grossInputs();
// The results it writes and a posting stores, with their captions.
const std::vector<CalculationStamp::Input>& grossResults();

class GrossCalculation {
public:
    explicit GrossCalculation(GrossContext ctx);
    GrossCalculation(const GrossCalculation&) = delete;
    GrossCalculation& operator=(const GrossCalculation&) = delete;

    GrossSheet sheet;
    LinkedAdvances listAkontacije;
    GrossContext ctx;  // its month is the window's month
    bool batch = false;
    // What a batch reads once and keeps open for all its employees; unset:
    // each employee's reads and posting are his own.
    GrossBatchCache* batchCache = nullptr;

    // What the window shows or asks; unset: nothing shown, every dialog closed.
    // The number dialog: nothing when it was closed without accepting.
    std::function<std::optional<Money>(const QString& prompt, const std::optional<QString>& preset)> askNumber;
    // A message box with OK, no icon and no title of its own.
    std::function<void(const QString&)> plainMessage;
    // The program's message band with one "OK" button.
    std::function<void(const QString&)> notice;
    // A message box with the information icon, titled "Dralen".
    std::function<void(const QString&)> info;
    // The program's DA/NE question; true for "DA".
    std::function<bool(const QString&)> askDaNe;
    // The calculation-type dialog with the employee's type preselected; it
    // writes lblRZ and lblTIP.
    std::function<void(int tip)> askType;
    // The owner's dialog for an owner without a calculation of the month;
    // true when it handed a calculation back.
    std::function<bool(Money fondSati, const OwnerCalculation::Employee& radnik)> ownerDialog;
    // The month's parameters could not be reloaded: the window closes.
    std::function<void()> parametersMissing;
    // UcitajRadnike of the window.
    std::function<void()> reloadList;

    // False while an owner is shown whose calculation stands (cmdObracun and
    // cmdIzNEto disabled).
    bool calculationButtonsEnabled() const { return buttonsEnabled_ || ownerUncalculated_; }
    // The owner shown without a calculation of his (his parameters were
    // missing, or his dialog closed without one).
    bool ownerUncalculated() const { return ownerUncalculated_; }
    // The calculate buttons for him: chosen again, his dialog opens with his
    // parameters as stored now.
    void calculateOwner();
    // Without an employee found by the number shown, the sentence to choose
    // one and true: the window's calculations (its buttons, the double clicks
    // on the bases) calculate nothing for nobody.
    bool noEmployee() const;
    bool zPraznikUnlocked() const { return zPraznikUnlocked_; }

    // The window's month: lblMesec, lblGodina and the context's month.
    void setMonth(int mesec, int godina);
    // UcitajParametre for the window's month; false (after its message) when
    // the month has none.
    bool ucitajParametre();
    // Before a calculation by hand: the month's parameters as stored now
    // (osveziParametreBruto); without the month's row, its message, the window
    // closes and false.
    bool monthAsStoredNow();

    // The stored calculation of the employee for the month into the window
    // (UcitajObracun); without one "Nije pronadjen obracun u bazi!" and the clear.
    bool ucitajObracun(qint32 idRadnik, int mesec, int godina);
    // PobrisiSve: the calculation boxes cleared, the advance list emptied.
    void pobrisiSve();

    // The linked advances.
    void saberiAkontacije();
    void ucitajVezaneAkontacije(qint64 idObracun);
    // Appends an advance; false, after "Akontacija je vec povezana!", when the
    // list holds it already.
    bool dodajAkontaciju(const LinkedAdvance& advance);
    // cmdAkonMinus: after the question, removes row `index` (-1: none selected, the last).
    void ukloniAkontaciju(int index);

    // The cash part: the tick of chkTekuci with its reaction (when it changes),
    // the reaction of a tick already set, and the leaving of txtNaRuke.
    void setTekuci(bool ticked);
    void tekuciClicked();
    void naRukeLostFocus();

    // Double clicks; each asks what it needs.
    void rateDoubleClick(GrossField label);  // the seven rate labels and lblPO
    void prosekDoubleClick();
    void daniDoubleClick();
    void godDoubleClick();
    void minuliDoubleClick();
    void oNetoDoubleClick();
    void oBrutoDoubleClick();
    void stimulacijaProcDoubleClick();
    void zPraznikDoubleClick() { zPraznikUnlocked_ = true; }

    // Typing into `field`: `write` sets the text and runs its reactions. When
    // a result leaves the money range the results are emptied, and posting
    // refuses until a calculation (calculate, another employee, the clear)
    // succeeds; nothing is said while the user types.
    void typed(int field, const std::function<void()>& write);
    // The fields the calculation writes: emptied together when they cannot stand.
    static std::vector<int> resultFields();
    // A calculation of the buttons: the month's parameters as stored now, a
    // base net typed since the last calculation given up for the one that
    // calculation wrote (none of the buttons calculates from it; those that
    // give a base net write it), the calculation, and the sentence that the
    // results left the money range; false then. A `complete` one works out
    // everything the posting stores from the inputs shown; the shortcut from
    // the gross to the net does not, and leaves the posting's check as it was.
    bool calculate(const std::function<void()>& step, bool complete = true);
    // False while the results left the money range and stand emptied.
    bool resultsInRange() const { return inRange_; }

    // The results shown were calculated from the inputs shown.
    bool calculated() const { return stamp_.current(sheet); }

    // What the calculation keeps beside its sheet that choosing an employee
    // and typing change: the employee shown, the calculation made, the
    // linked advances, the deduction lines and the hours' share of the
    // tax-free amount.
    struct Beside {
        CalculationStamp stamp;
        std::optional<QString> refusal;
        bool buttonsEnabled, ownerUncalculated, employeeShown, inRange;
        LinkedAdvances advances;
        DeductionList deductions;
        std::optional<GrossSheet::TaxFreeShare> taxFreeShare;
        bool operator==(const Beside&) const = default;
    };
    Beside beside() const;
    void putBack(const Beside& b);

    enum class PostResult { Posted, Refused, Failed };
    // cmdKnkjizi: refuses without an employee (the box empty), saying to
    // choose one; refuses results beyond the money range, and results not
    // calculated from the inputs shown (nothing calculated, or an input
    // changed since), naming the input; checks the employee, posts, and (outside a batch) reports,
    // empties txtID_Radnik, reloads the list and clears the screen. A failed
    // write is reported here, or in a batch thrown on to the batch. A gross or
    // net below 0 is refused with a message naming the employee (Failed).
    PostResult knjizi();

private:
    void chooseEmployee();
    void ownerRoad(const ChosenEmployee& radnik, qint64 stored);
    void employeeRoad(const ChosenEmployee& radnik, qint64 stored);
    void priceChanged();
    void stimulationChanged();
    void askDays();
    // With the owner shown, the base boxes' double clicks are refused naming
    // the box: he is calculated in his dialog alone, never at the month's rates.
    bool ownersBase(GrossField box) const;
    // A base net typed since the last calculation gives way to the one that
    // calculation wrote (none without one).
    void dropTypedBaseNet();
    std::optional<Money> ask(const QString& prompt, const std::optional<QString>& preset) const;
    void showPlain(const QString& text) const;
    void showError(const QString& text) const { ctx.showError(text); }

    // After a calculation from the inputs shown, or a stored one shown.
    void calculatedNow()
    {
        refusal_.reset();
        stamp_.take(sheet);
    }
    // After a calculation of type 0 to 2, whose contributions stand on the
    // whole gross: a gross above the month's maximum contribution base (or,
    // for a full month of type 0, below its minimum) is said, and the type of
    // that base offered; taken, the net shown is calculated on that base.
    void offerBaseType();

    // Why the results shown cannot stand (a gross of 0 from a box left empty
    // or 0, a base below 0), naming the box; nothing when they can.
    std::optional<QString> groundless(const GrossSheet& s) const;
    // Why the years of service shown may not be calculated with nor posted, naming their box.
    std::optional<QString> yearsRefusal() const;

    CalculationStamp stamp_{grossInputs(), grossResults()};
    // Why the last calculation was refused; posting says it until another stands.
    std::optional<QString> refusal_;
    bool buttonsEnabled_ = true;
    bool ownerUncalculated_ = false;
    bool employeeShown_ = false;
    // The month's parameters as the last read wrote them.
    GrossSheet monthRead_;
    bool zPraznikUnlocked_ = false;
    bool writingStimulation_ = false;
    bool inRange_ = true;
};

// The base net of a base gross at the sheet's rates:
// whole((1 - PIO/100 - ZO/100 - NEZ/100 - PZ/100) x G + PZ x PO / 100).
Money netFromGross(const GrossSheet& sheet, const Exact& bruto);
// Whether the sheet's employee rates and tax leave a divisor for the gross-up.
bool grossUpPossible(const GrossSheet& sheet);

// cmdSviODjednom: each employee of `ids` chosen with the batch flag set (type
// 0, no type question) and posted; then "Knjizenje je zavrseno!", the list
// reloaded and the screen cleared. The month's rates are read afresh first.
// Employees are written in groups (BatchWrite); none waits on a dialog. An
// employee refused by the posting is skipped; a database failure or a gross or
// net below 0 stops the batch, naming him.
struct GrossBatchResult {
    int posted = 0;
    int refused = 0;
    bool failed = false;
};
GrossBatchResult runGrossBatch(GrossCalculation& calc, const std::vector<qint32>& ids);
