#pragma once
// The owner's (entrepreneur's) salary: worked out with the owner's own rates
// and tax-free amount (parametri_vlasnik) instead of the month's parameters,
// either from the gross to the net or from the net to the gross. The fields
// are those of the owner dialog, held in a sheet named as its controls; the
// dialog binds its widgets to it. Only tax and the three employee
// contributions: the amount to pay is the net.
#include "calc/calculationstamp.h"
#include "calc/ownerfields.h"
#include "calc/sheet.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>

class Database;
class GrossSheet;

const SheetFields& sheetFields(OwnerField);

class OwnerSheet : public SheetOf<OwnerSheet, OwnerField> {};

struct OwnerParameters {
    Money oslobodjenje;  // the owner's full monthly tax-free amount (T)
    double porez = 0;    // tax, %
    double pio = 0;      // pension and disability, %
    double zo = 0;       // health, %
    double nez = 0;      // unemployment, %
};

// The first record of parametri_vlasnik (empty columns read as 0); nothing
// when the table has no record.
std::optional<OwnerParameters> ucitajParametreVlasnika(Database& baza);

// The calculations on the dialog's fields, as plain functions:
// ownerHourCoefficient: lblKOEF = round4(txtSati / lblUkSati), 1 when the
// total is not above 0 or the result is 0.
void ownerHourCoefficient(OwnerSheet& s);
// From gross: tax and contributions from txtBruto, txtNeto = gross less them.
// The tax is never below 0.
void ownerFromGross(OwnerSheet& s);
// From net: the gross-up of txtNeto, the amounts from that gross, then
// txtBruto = net plus the amounts.
void ownerFromNet(OwnerSheet& s);

// The owner's calculation as amounts: what the dialog hands back.
struct OwnerResult {
    Money bruto, neto, porez, pio, zo, nez;
    Money doprinosi;  // pio + zo + nez
    Money oslobodjenje;  // the tax-free part the tax was worked out with
    Money ukupnoSati;    // the month's total hours, the window's working hours

    // Into the calculation window's fields, as the closing writes them.
    void writeInto(GrossSheet& window) const;
};

// The dialog's state beside its fields: T, the mode and the calculation it
// keeps (the hours, the total, the gross or net and the rates it was made
// from, with its results), with the fields' change triggers wired. One per
// opening: nothing carries over.
//
// The mode is the amount box last written from outside the calculations
// (typed, or the agreed net the window writes) or last calculated from by a
// button: only that box drives. The calculations write the other box with
// the triggers held, so a write of theirs starts nothing, and where the
// focus goes changes nothing.
class OwnerCalculation {
public:
    enum class Mode { None, FromGross, FromNet };

    struct Employee {
        qint32 id = 0;
        QString ime, prezime, jmbg;
        Money neto;  // the agreed net; 0: none
    };

    OwnerCalculation();
    OwnerCalculation(const OwnerCalculation&) = delete;
    OwnerCalculation& operator=(const OwnerCalculation&) = delete;

    OwnerSheet& sheet() { return sheet_; }
    const OwnerSheet& sheet() const { return sheet_; }
    Mode mode() const { return mode_; }
    Money oslobodjenje() const { return t_; }

    // The rates, lblNeoporezivo and T.
    void setParameters(const OwnerParameters& p);
    // The opening by the calculation window: the hour fund into txtSati and
    // lblUkSati, the employee's labels, and the agreed net (when above 0)
    // into txtNeto, which grosses it up.
    void open(Money fondSati, const Employee& radnik);

    // The buttons "Izra~unaj zaradu iz BRUTO" / "Izra~unaj zaradu iz NETO";
    // false when the results left the money range (and were cleared).
    bool calculateFromGross();
    bool calculateFromNet();
    // The answer of the total-hours dialog; 0 or less (or nothing) changes nothing.
    void setTotalHours(Money answer);
    // Why the hours cannot be calculated with (stored form): hours of 0 or
    // less, or hours above the total, named by the one of the two the user
    // set last ("Broj radnih sati", or the total set by the double click);
    // nothing when they can. So no tax-free part beyond the month's is made.
    std::optional<QString> hoursRefusal() const;
    // Why the results shown are not the calculation of the inputs shown
    // (stored form): nothing calculated, a calculation beyond the money range
    // (naming the box it was made from) or a box changed since (naming it);
    // nothing when they are.
    std::optional<QString> refusal() const;
    // False while the last calculation's results left the money range (and
    // stand cleared).
    bool resultsInRange() const { return inRange_; }

    // The closing. Hours that cannot be calculated with are a refusal
    // (hoursRefusal). The results shown, when they are the calculation of the
    // inputs shown; after an input changed since (the hours, the total), the
    // calculation again in the dialog's mode (from the net: the net kept;
    // from the gross: the gross kept). A result typed over since, or a
    // calculation beyond the money range, is a refusal naming the box: the
    // dialog stays open. Neither when nothing stands calculated (no mode, or
    // a gross of 0): nothing goes back.
    struct Closing {
        std::optional<OwnerResult> result;
        std::optional<QString> refusal;  // stored form
    };
    Closing close();

    // What the dialog keeps beside its fields: the mode, the calculation
    // and which of the hours was set last.
    struct Beside {
        Mode mode;
        bool inRange;
        bool totalLast;
        CalculationStamp stamp;
        bool operator==(const Beside&) const = default;
    };
    Beside beside() const { return {mode_, inRange_, totalLast_, stamp_}; }
    void putBack(const Beside& b);

private:
    void txtBrutoChanged(OwnerSheet& s);
    void txtNetoChanged(OwnerSheet& s);
    void lblKoefChanged(OwnerSheet& s);
    // Runs a calculation from the box `from`, and keeps it; false when its
    // results left the money range.
    bool calculate(OwnerField from, void (*step)(OwnerSheet&));

    OwnerSheet sheet_;
    Money t_;
    Mode mode_ = Mode::None;
    bool inRange_ = true;
    // The total was set after the hours were typed.
    bool totalLast_ = false;
    CalculationStamp stamp_;
};
