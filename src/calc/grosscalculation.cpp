/*
 * Runs the gross-based pay calculation of one employee at a time on a sheet whose fields react to
 * being written. Writing txtID_Radnik chooses the employee: chooseEmployee loads him and goes on
 * through ownerRoad or employeeRoad. Calculations end in calculatedNow, which ties the results to
 * their inputs in stamp_, and knjizi posts the calculation kept there, not the boxes. refusal_ and
 * inRange_ carry the reason of a failed calculation forward to posting. runGrossBatch drives the
 * same object through a list of employees, with the month's data read once.
 */
#include "calc/grosscalculation.h"
#include "calc/batchwrite.h"
#include "calc/calculationstamp.h"
#include "calc/deductions.h"
#include "calc/grossaverage.h"
#include "calc/grossinputs.h"
#include "calc/grossprice.h"
#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "calc/postingchecks.h"
#include "calc/postingmap.h"
#include "common/typedcodes.h"
#include "db/obustave.h"
#include "platform/database.h"
#include <iterator>
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <array>
#include <optional>
#include <cmath>

using enum GrossField;

namespace {

const QString kDaniPrompt = QStringLiteral("Unesite ukupan broj dana u radnom odnosu (za M4)");
const QString kDaniPoruka =
    QStringLiteral("Uneli ste neispravnu vrednost! Promenite je dvoklikom ili ce se racunati ceo mesec!");

struct TypeLabels {
    const char* rz;
    const char* tip;
};
// The position in the table is the type number, the same digit that starts the second caption.
// ucitajObracun and offerBaseType index it directly, so the order must not change.
const TypeLabels kTipovi[] = {
    {"REDOVNA ZARADA", "0 - Puno radno vreme"},
    {"REDOVNA ZARADA", "1 - Nepuno radno vreme"},
    {"SA OLAK{ICAMA", "2 - izmenjeni parametri"},
    {"MINIMALNA BRUTO", "3 - minimalna bruto"},
    {"MAKSIMALNA BRUTO", "4 - maksimalna bruto"},
};

// A stored amount of obracuni in the plain form of the sheet, to its last
// para; empty counts 0.
QString shown(const Recordset& rs, SalaryColumn column)
{
    return plainNumber(rs.field(obracuniTable().column(column)).money());
}

// The radnici columns choosing an employee reads, in the order of `Kolona`.
const QLatin1String kRadnikKolone("ID_RADNIK, Ime, Prezime, JMBG, radno_mesto, KOEFICIJENT, pg, Pm, Pd, Datum, "
                                  "tekuci_Racun, isplata_preko_racuna, invalid, vlasnik, tip_obracuna, NETO");

}  // namespace

// An employee's radnici row as choosing him reads it.
struct ChosenEmployee {
    // Follows the column list of kRadnikKolone position by position, since read takes the fields
    // by index. A column added in one place must be added at the same place in the other;
    // KolonaCount then grows with it.
    enum Kolona {
        Id, Ime, Prezime, Jmbg, RadnoMesto, Koeficijent, Pg, Pm, Pd, Datum, TekuciRacun, IsplataPrekoRacuna, Invalid,
        Vlasnik, TipObracuna, Neto, KolonaCount
    };
    std::array<Field, KolonaCount> polja;

    const Field& operator[](Kolona k) const { return polja[size_t(k)]; }
    // Copies the fields out, so the row can be used after the recordset is gone, as the batch
    // cache and chooseEmployee need.
    static ChosenEmployee read(const Recordset& rs)
    {
        ChosenEmployee e;
        for (int i = 0; i < KolonaCount; ++i)
            e.polja[size_t(i)] = rs.field(i);
        return e;
    }
};

// What a batch reads once and keeps open for all its employees.
struct GrossBatchCache {
    PostingCache postings;
    // Each number's first row, as `id_radnik = ?` finds it: only whole
    // numbers a number of the window can hold are kept.
    QHash<qint32, ChosenEmployee> employees;

    explicit GrossBatchCache(Database& db)
    {
        // Numbers that are not whole or do not fit 32 bits are left out before the conversion
        // below, which could otherwise turn them into the number of somebody else.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM radnici WHERE id_radnik = CAST(id_radnik AS INTEGER) "
                           "AND id_radnik BETWEEN -2147483648 AND 2147483647 ORDER BY rowid")
                .arg(kRadnikKolone));
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = qint32(rs.field(ChosenEmployee::Id).integer());
            // With rows ordered by rowid the first one stays and later duplicates are ignored, the
            // same row that the single query with LIMIT 1 takes.
            if (!employees.contains(id))
                employees.insert(id, ChosenEmployee::read(rs));
        }
    }
};

namespace {

// The part of the gross that the employee's contributions and tax take away. Rates of 14, 1, 5 and
// 10 percent give 0.30.
Exact rateSum(const GrossSheet& sheet)
{
    const GrossRates r = GrossRates::read(sheet);
    return r.pio / 100 + r.nez / 100 + r.zo / 100 + r.pz / 100;
}

// What a batch adds to a refusal: the employee it skips.
QString notPosted(const GrossSheet& sheet, qint64 broj)
{
    return QStringLiteral(" Obra~un radnika %1 %2 (%3) nije proknji`en.")
        .arg(sheet.text(txtIme).trimmed(), sheet.text(txtPrezime).trimmed())
        .arg(broj);
}

// What the calculations write: emptied when one of them leaves the money range.
constexpr int kResults[] = {
    int(txtONeto),   int(txtOBruto),  int(txtZProduzeni), int(txtZNocni), int(txtZPraznik),
    int(txtZNedelja), int(txtZMinuli), int(txtBol65),      int(txtBol100), int(txtGod),
    int(txtStimulacijaProc), int(txtBruto), int(txtPZ), int(txtDPIO), int(txtDZO), int(txtDNEZ), int(txtDUK),
    int(txtNeto),    int(txtDPIOF),   int(txtDZOF),      int(txtDNEZF),  int(txtDodatni1), int(txtDOdatni2),
    int(txtDodatni3), int(txtDUKUF),  int(txtOBAVEZA),   int(txtISplata),
};

// The inputs of a calculation, in the order a refusal looks for the one
// changed: what the user types first (a box whose typing writes another
// before that other: the price before the bases it gives), then what the
// double clicks set, then the results a reaction may have written without
// the taxes that follow.
std::vector<CalculationStamp::Input> inputList()
{
    using S = CalculationStamp;
    return {
        S::input(txtpreRedovan, "Redovan rad:"),         S::input(txtPreNeradPraznik, "Neradni praznik:"),
        S::input(txtPreProduzeni, "Produ`eni rad:"),     S::input(txtPreNocni, "No}ni rad:"),
        S::input(txtPrePraznik, "Rad na praznik:"),      S::input(txtPreNedelja, "Rad nedeljom:"),
        S::input(txtRadni_Sati, "UKUPNO RADNIH SATI"),   S::input(txtSatiProduzeni, "Produ`eni rad (sati)"),
        S::input(txtSatiNocni, "No}ni rad (sati)"),      S::input(txtsatiPraznik, "Rad na praznik (sati)"),
        S::input(txtSatiNedelja, "Rad nedeljom (sati)"), S::input(txtSatiBol65, "Bolovanje 65 (sati)"),
        S::input(txtSatiBol100, "Bolovanje 100 (sati)"), S::input(txtSatiGod, "God. odmor (sati)"),
        S::input(txtGRD, "Ukupno god. radni sta`:"),     S::input(txtCena_rada, "Cena rada:"),
        S::input(txtKOeficijent, "Koef."),               S::input(txtTopli, "Topli obrok:"),
        S::input(txtRegres, "Regres:"),                  S::input(txtFiksna, "Fiksna plata:"),
        S::input(txtStimulacija, "Stimulacije:"),        S::input(txtONeto, "Osnovna neto zarada:"),
        S::input(txtOBruto, "Osnovna bruto zarada:"),    S::input(txtZPraznik, "Rad na praznik (iznos)"),
        S::input(txtGod, "God. odmor"),                  S::input(txtZMinuli, "Minuli rad:"),
        S::input(lblProsek, "Pros.BRUTO/sat"),           S::input(lblPIO, "PIO (na teret zaposlenog)"),
        S::input(lblZO, "ZO (na teret zaposlenog)"),     S::input(lblNEz, "Nez (na teret zaposlenog)"),
        S::input(lblPIOF, "PIO (na teret poslodavca)"),  S::input(lblZOF, "ZO (na teret poslodavca)"),
        S::input(lblNEZF, "Nez (na teret poslodavca)"),  S::input(lblPZ, "Por.zarade"),
        S::input(lblPO, "Neop. deo"),                    S::input(lblTIP, "Tip obra~una"),
        S::input(txtZProduzeni, "Produ`eni rad (iznos)"), S::input(txtZNocni, "No}ni rad (iznos)"),
        S::input(txtZNedelja, "Rad nedeljom (iznos)"),   S::input(txtBol65, "Bolovanje 65 (iznos)"),
        S::input(txtBol100, "Bolovanje 100 (iznos)"),    S::input(txtBruto, "BRUTO ZARADA:"),
    };
}

// What a calculation writes and a posting stores as it wrote it; those the
// user may set are inputs too, and named as such.
std::vector<CalculationStamp::Input> resultList()
{
    using S = CalculationStamp;
    return {
        S::input(txtONeto, "Osnovna neto zarada:"),   S::input(txtOBruto, "Osnovna bruto zarada:"),
        S::input(txtZProduzeni, "Produ`eni rad (iznos)"), S::input(txtZNocni, "No}ni rad (iznos)"),
        S::input(txtZPraznik, "Rad na praznik (iznos)"), S::input(txtZNedelja, "Rad nedeljom (iznos)"),
        S::input(txtZMinuli, "Minuli rad:"),          S::input(txtBol65, "Bolovanje 65 (iznos)"),
        S::input(txtBol100, "Bolovanje 100 (iznos)"), S::input(txtGod, "God. odmor"),
        S::input(txtStimulacijaProc, "Stimulacije %"), S::input(txtBruto, "BRUTO ZARADA:"),
        S::input(txtPZ, "Porez na zaradu:"),          S::input(txtDPIO, "Doprinosi PIO"),
        S::input(txtDZO, "Doprinosi ZO"),             S::input(txtDNEZ, "Doprinosi nezaposlenost"),
        S::input(txtDUK, "Ukupno doprinosa"),         S::input(txtNeto, "NETO:"),
        S::input(txtDPIOF, "Doprinosi PIO (firma)"),  S::input(txtDZOF, "Doprinosi ZO (firma)"),
        S::input(txtDNEZF, "Doprinosi nezaposlenost (firma)"), S::input(txtDodatni1, "Dodatni doprinos 1"),
        S::input(txtDOdatni2, "Dodatni doprinos 2"),  S::input(txtDodatni3, "Dodatni doprinos 3"),
        S::input(txtDUKUF, "Ukupno doprinosa (firma)"), S::input(txtOBAVEZA, "UKUPNA OBAVEZA:"),
        S::input(txtObustave, "UK.OBUSTAVE:"),        S::input(txtISplata, "ZA ISPLATU:"),
    };
}

// The additions the user types or sets, by their captions: where they are
// more than the gross worked out of a net, the base would be below 0.
struct Addition {
    // groundless names the ones above 0 when the base has fallen below 0, so the user sees which
    // amounts to lower.
    GrossField field;
    const char* naziv;
};
const Addition kAdditions[] = {
    {txtTopli, "Topli obrok"}, {txtRegres, "Regres"},   {txtFiksna, "Fiksna plata"},
    {txtStimulacija, "Stimulacije"}, {txtGod, "God. odmor"}, {txtZMinuli, "Minuli rad"},
    {txtZPraznik, "Rad na praznik (iznos)"},
};

}  // namespace

const std::vector<CalculationStamp::Input>& grossInputs()
{
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const std::vector<CalculationStamp::Input> inputs = inputList();
    return inputs;
}

const std::vector<CalculationStamp::Input>& grossResults()
{
    static const std::vector<CalculationStamp::Input> results = resultList();
    return results;
}

// Takes the contributions and the tax off the whole gross, then gives back the tax on the tax-free
// part. With rates 14, 5, 1 and 10, a tax-free part of 20000 and a gross of 100000 this is 70000 +
// 10 * 20000 / 100 = 72000. The result is rounded to a whole amount.
Money netFromGross(const GrossSheet& sheet, const Exact& bruto)
{
    const GrossRates r = GrossRates::read(sheet);
    return ((1 - r.pio / 100 - r.zo / 100 - r.nez / 100 - r.pz / 100) * bruto + r.pz * r.po / 100).rounded(0);
}

// When the rates reach 100 percent together, a higher gross no longer raises the net, and no gross
// can be worked back from a net. Ask this before calling grossUp.
bool grossUpPossible(const GrossSheet& sheet)
{
    return 1 - rateSum(sheet) > 0;
}

// The reactions are attached to the sheet here, so from now on writing a field can start a
// calculation; code that must write without that holds the hooks. The handlers capture this, so
// the object has to stay at the address where it was built.
GrossCalculation::GrossCalculation(GrossContext context) : ctx(std::move(context))
{
    installHourEntryHandlers(sheet);
    installGrossHourHandlers(sheet, ctx);
    sheet.onChange(txtCena_rada, [this](GrossSheet&) { priceChanged(); });
    sheet.onChange(txtStimulacija, [this](GrossSheet&) { stimulationChanged(); });
    // Choosing an employee is nothing but a change of this field. The batch relies on it when it
    // writes the numbers one after another.
    sheet.onChange(txtID_Radnik, [this](GrossSheet&) { chooseEmployee(); });
    sheet.setText(lblRZ, QStringLiteral("REDOVNA ZARADA"));
    sheet.setText(lblDani, QStringLiteral("0 - dana"));
    sheet.setPlain(lblUkAkontacije, Money());
}

std::optional<Money> GrossCalculation::ask(const QString& prompt, const std::optional<QString>& preset) const
{
    // A window that installed no question behaves like one whose question was cancelled.
    return askNumber ? askNumber(prompt, preset) : std::nullopt;
}

void GrossCalculation::showPlain(const QString& text) const
{
    if (plainMessage)
        plainMessage(text);
}

// The month is held by the sheet and by the context, and both have to agree. Where they might not,
// the sheet's month is the one copied over, as ucitajParametre does.
void GrossCalculation::setMonth(int mesec, int godina)
{
    sheet.setMonth(mesec, godina);
    ctx.mesec = mesec;
    ctx.godina = godina;
}

bool GrossCalculation::ucitajParametre()
{
    ctx.mesec = sheet.mesec();
    ctx.godina = sheet.godina();
    if (!ucitajParametreBruto(sheet, ctx))
        return false;
    // What was read is kept only after a successful load; monthAsStoredNow passes it to the
    // refresh as the state to start from.
    keepParametreBruto(sheet, monthRead_);
    return true;
}

// To be asked before calculating with rates that may have changed in the database since they were
// read. On false the window has been told through parametersMissing, and the caller must stop.
bool GrossCalculation::monthAsStoredNow()
{
    // A batch read them when it started.
    if (batch)
        return true;
    ctx.mesec = sheet.mesec();
    ctx.godina = sheet.godina();
    if (osveziParametreBruto(sheet, ctx, monthRead_))
        return true;
    if (parametersMissing)
        parametersMissing();
    return false;
}

bool GrossCalculation::noEmployee() const
{
    return saidWithoutEmployee(employeeShown_);
}

// A base net typed over the last calculation must not stay beside results that do not come from
// it. The text the stamp kept is put back, or the box is emptied when it kept none.
void GrossCalculation::dropTypedBaseNet()
{
    if (stamp_.typedSince(int(txtONeto)))
        sheet.setText(txtONeto, stamp_.keptText(int(txtONeto)).value_or(QString()));
}

GrossCalculation::Beside GrossCalculation::beside() const
{
    // The order of the values is the order of the fields in Beside. This is state that stands
    // beside the sheet's texts; whatever is added here must be restored in putBack too, or an
    // undone keystroke brings back only half of it.
    return {stamp_,   refusal_,       buttonsEnabled_,    ownerUncalculated_, employeeShown_,
            inRange_, listAkontacije, sheet.listObustave, sheet.taxFreeShare};
}

void GrossCalculation::putBack(const Beside& b)
{
    stamp_ = b.stamp;
    refusal_ = b.refusal;
    buttonsEnabled_ = b.buttonsEnabled;
    ownerUncalculated_ = b.ownerUncalculated;
    employeeShown_ = b.employeeShown;
    inRange_ = b.inRange;
    listAkontacije = b.advances;
    sheet.listObustave = b.deductions;
    sheet.taxFreeShare = b.taxFreeShare;
}

// Choosing him again is the way back into his dialog, because an owner is not calculated on this
// sheet.
void GrossCalculation::calculateOwner()
{
    if (ownerUncalculated_)
        chooseEmployee();
}

// The price of work typed: the base amounts and the additions follow.
void GrossCalculation::priceChanged()
{
    const Exact cena = sheet.exact(txtCena_rada);
    const Exact sati = sheet.exact(txtRadni_Sati);
    const Exact koef = sheet.exact(txtKOeficijent);
    if (ctx.brutoOsnovna) {
        // A gross monthly price: as the change of the hours takes it.
        sheet.setText(txtONeto, QString());
        // The price is for a full month here and is shared by the hours: 88000 with 88 of 176
        // hours and coefficient 1 gives 44000. An hour fund of 0 gives a base of 0 and avoids the
        // division.
        sheet.setPlain(txtOBruto, sheet.mFondSati != Money() ? (cena * sati * koef / sheet.mFondSati).rounded(0)
                                                             : Money());
    } else {
        // The price is per hour here: 300 * 176 hours * 1.5 gives a base net of 79200. The base
        // gross follows from it, and keeps its old value when the rates leave nothing to work back
        // from.
        sheet.setPlain(txtONeto, (cena * sati * koef).rounded(0));
        if (grossUpPossible(sheet))
            sheet.setPlain(txtOBruto, grossUp(sheet, sheet.exact(txtONeto)));
    }
    // The additions come after both bases have been written, so that they do not follow the bases
    // of the old price.
    izracunajDodatke(sheet, 0);
}

void GrossCalculation::stimulationChanged()
{
    // stimulacijaProcDoubleClick writes the percentage and the amount itself. Without this check
    // the percentage would be worked out again from the rounded amount: 3.333 % of 1000 is written
    // as 33, which would come back as 3.30.
    if (writingStimulation_)
        return;
    const Exact g = sheet.exact(txtOBruto);
    // The percentage is that of the base gross: 5000 on 40000 gives 12.5. Without a base there is
    // nothing to compare with, and 0 is shown.
    if (!g.isZero())
        sheet.setPlain(txtStimulacijaProc, (sheet.exact(txtStimulacija) * 100 / g).rounded(2));
    else
        sheet.setText(txtStimulacijaProc, QStringLiteral("0"));
}

std::vector<int> GrossCalculation::resultFields()
{
    return {std::begin(kResults), std::end(kResults)};
}

// Runs the reactions to a typed value under the range check. The typed box is left out of the list
// of results to empty, so the user still sees the number that went too far.
void GrossCalculation::typed(int field, const std::function<void()>& write)
{
    std::vector<int> results;
    for (int f : kResults)
        if (f != field)
            results.push_back(f);
    stamp_.typedInto(field);
    if (!calculateInRange(sheet, results, write)) {
        // Not set back to true by later typing. A new calculation, choosing an employee or
        // clearing the window does that; until then knjizi refuses.
        inRange_ = false;
        stamp_.failed(field);
    }
}

// Wraps the calculation step of a button with the checks before and after it, and returns true
// only when the result may stand. With complete false the step is a partial one: the typed base
// net stays, no other base is offered and nothing is marked as calculated.
bool GrossCalculation::calculate(const std::function<void()>& step, bool complete)
{
    refusal_.reset();
    if (const std::optional<QString> why = yearsRefusal()) {
        // The earlier calculation is given up together with the refusal, so it cannot be posted
        // while the years on screen are wrong.
        stamp_.clear();
        refusal_ = *why;
        messages().message(*why, MessageIcon::Warning);
        return false;
    }
    if (!monthAsStoredNow())
        return false;
    if (complete)
        dropTypedBaseNet();
    // The offer of another contribution base runs inside the range check because accepting it
    // calculates once more, and that result can leave the range as well.
    inRange_ = stamp_.calculateInRange(sheet, kResults, [this, &step, complete] {
        step();
        if (complete)
            offerBaseType();
    });
    if (!inRange_) {
        messages().message(stamp_.outOfRange(), MessageIcon::Warning);
        return false;
    }
    if (const std::optional<QString> why = groundless(sheet)) {
        // Nothing shown stands for a calculation that cannot: the boxes that
        // would show a base below 0 are emptied, and posting says why.
        stamp_.clear();
        refusal_ = *why;
        // A gross of 0 is left on screen, as it misleads nobody; a negative base is wiped with the
        // rest of the results. The reactions are held, otherwise emptying one box could fill
        // another again.
        if (sheet.money(txtOBruto) < Money() || sheet.money(txtONeto) < Money()) {
            const Sheet::HeldHooks held(sheet);
            for (int f : kResults)
                sheet.setText(f, QString());
        }
        messages().message(*why, MessageIcon::Warning);
        return false;
    }
    if (complete)
        calculatedNow();
    return true;
}

// Says why a calculation cannot stand, or nothing when it can. The sheet is a parameter because
// calculate asks about the one on screen and knjizi about the calculation it is going to post.
std::optional<QString> GrossCalculation::groundless(const GrossSheet& s) const
{
    if (s.money(txtOBruto) < Money() || s.money(txtONeto) < Money()) {
        QStringList named;
        // An addition of 0 cannot have pushed the base down, so it is not named. When none is
        // above 0, the sentence speaks of additions in general.
        for (const Addition& a : kAdditions)
            if (s.money(a.field) > Money())
                named << QStringLiteral("\"%1\"").arg(QString::fromLatin1(a.naziv));
        const QString polja = named.isEmpty() ? QStringLiteral("dodataka") : named.join(QStringLiteral(", "));
        return QStringLiteral("Iznos u polju %1 je ve}i od bruto zarade iz neto zarade, pa je osnovna zarada manja "
                              "od 0! Ispravite ga pa izra~unajte ponovo.")
            .arg(polja);
    }
    if (s.money(txtBruto) != Money())
        return std::nullopt;
    // The buttons are off while an owner is shown. The causes below are the inputs of an
    // employee's calculation and would send him to the wrong box.
    if (!buttonsEnabled_)
        return QStringLiteral("Bruto zarada vlasnika je 0! Izaberite vlasnika ponovo i izra~unajte njegovu zaradu.");
    // A gross of 0 pays nothing: the box left empty or 0 that gives it.
    const std::pair<GrossField, const char*> causes[] = {
        {txtCena_rada, "Cena rada"},        {txtKOeficijent, "Koef."}, {txtRadni_Sati, "UKUPNO RADNIH SATI"},
        {txtONeto, "Osnovna neto zarada"}, {txtOBruto, "Osnovna bruto zarada"},
    };
    // The first empty box in this order is named, from the price down to the bases it produces, so
    // the user is sent to the cause and not to its consequence.
    for (const auto& [field, naziv] : causes) {
        // With a gross base the base net is left empty on purpose, see priceChanged, so its being
        // empty explains nothing.
        if (field == txtONeto && ctx.brutoOsnovna)
            continue;
        if (s.money(field) == Money())
            return QStringLiteral("Bruto zarada je 0: polje \"%1\" je prazno ili 0! Unesite ga pa izra~unajte "
                                  "ponovo.")
                .arg(QString::fromLatin1(naziv));
    }
    return QStringLiteral("Bruto zarada je 0! Obra~un nije proknji`en.");
}

std::optional<QString> GrossCalculation::yearsRefusal() const
{
    return yearsOfServiceRefusal(sheet.number(txtGRD), stamp_.naziv(int(txtGRD)));
}

// Loads the employee whose number was written and takes him up to a calculation where possible. He
// goes one of three ways: not found, and the personal boxes are emptied; an owner, through
// ownerRoad; anyone else, through employeeRoad.
void GrossCalculation::chooseEmployee()
{
    // The state of the previous employee is dropped before the first return, so that no way out of
    // this method leaves his calculation ready to be posted under another number.
    inRange_ = true;
    refusal_.reset();
    stamp_.clear();
    employeeShown_ = false;
    ownerUncalculated_ = false;
    // The box may still hold the previous employee's share by hours or an amount set by hand; it
    // starts again from the full one.
    sheet.setPlain(lblPO, sheet.mPoreskoOslobodjenje);
    sheet.taxFreeShare.reset();
    if (!ctx.baza)
        return;
    Database& db = *ctx.baza;
    // "12a" is no employee 12: a number not typed whole finds nobody.
    const std::optional<long long> id = typedWhole(sheet.text(txtID_Radnik), 0, 2147483647);
    std::optional<ChosenEmployee> own;
    const ChosenEmployee* found = nullptr;
    if (id && batchCache) {
        // found points into the cache here and into own in the other branch. Both outlive its use
        // in this call.
        const auto it = batchCache->employees.constFind(qint32(*id));
        found = it == batchCache->employees.constEnd() ? nullptr : &*it;
    } else if (id) {
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1 FROM radnici WHERE id_radnik = ? ORDER BY rowid LIMIT 1").arg(kRadnikKolone),
            {*id});
        if (!rs.eof())
            found = &own.emplace(ChosenEmployee::read(rs));
    }
    if (!found) {
        for (GrossField f : {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtPG, txtPM, txtPD, txtPocetak,
                             txtTekuci})
            sheet.setText(f, QString());
        setTekuci(false);
        sheet.setText(lblProsek, QStringLiteral("0"));
        return;
    }
    employeeShown_ = true;
    // A price typed beyond the money range gives way before the hours'
    // reactions read it: the employee's calculation brings the month's price.
    if (Money price; !Money::tryFromDouble(sheet.number(txtCena_rada), &price)) {
        // Held, because emptying the price would otherwise run priceChanged and write bases for
        // the previous employee's hours.
        const Sheet::HeldHooks held(sheet);
        sheet.setText(txtCena_rada, QString());
    }

    // Rates changed by hand for the calculation shown until now give way to the month's.
    // A single calculation starts from the month's rates as stored now (a
    // batch read them when it started).
    const int tipBefore = sheet.tip();
    // In a batch the rates are read again only where the employee before may have changed them:
    // types 2 and 4 allow rates set by hand, and with a gross base an invalid's tax rate was put
    // to 0. The type is taken before the new employee replaces it.
    if (!batch || tipBefore == 2 || tipBefore == 4 || ctx.brutoOsnovna) {
        if (!ucitajParametre()) {
            employeeShown_ = false;
            if (parametersMissing)
                parametersMissing();
            return;
        }
    }
    using K = ChosenEmployee;
    const ChosenEmployee& r = *found;
    // Must follow the loading above, which would bring the month's tax rate back.
    if (ctx.brutoOsnovna && r[K::Invalid].yes())
        sheet.setText(lblPZ, QStringLiteral("0"));

    sheet.setText(txtIme, r[K::Ime].text());
    sheet.setText(txtPrezime, r[K::Prezime].text());
    sheet.setText(txtJMBG, r[K::Jmbg].text());
    sheet.setText(txtOpis, r[K::RadnoMesto].text());
    const Field& koef = r[K::Koeficijent];
    // A missing coefficient leaves the box empty instead of showing 0.
    sheet.setText(txtKOeficijent, koef.isNull() ? QString() : plainNumber(koef.number()));
    sheet.setText(txtPG, plainNumber(r[K::Pg].number()));
    sheet.setText(txtPM, plainNumber(r[K::Pm].number()));
    sheet.setText(txtPD, plainNumber(r[K::Pd].number()));
    const Field& datum = r[K::Datum];
    sheet.setText(txtPocetak, datum.isNull() ? QString() : datum.date().toString(QStringLiteral("dd.MM.yyyy")));
    sheet.setText(txtTekuci, r[K::TekuciRacun].text() + QStringLiteral(" "));
    setTekuci(r[K::IsplataPrekoRacuna].yes());

    // 0 means that the employee has no calculation for this month; the code below takes any other
    // number as the key of the stored row.
    const qint64 stored = findGrossCalculation(db, qint32(*id), sheet.mesec(), sheet.godina());
    const bool owner = r[K::Vlasnik].yes();
    // The advances on screen are this employee's own, those stored with his
    // calculation (a stored one shown reads them) or none: a posting writes
    // the list, and the previous employee's advances are not his.
    if (stored == 0) {
        listAkontacije.clear();
        saberiAkontacije();
    } else if (owner) {
        ucitajVezaneAkontacije(stored);
    }
    // A new employee's average without history is worked out once his
    // calculation is prepared, not from the previous employee's screen.
    if (owner || stored != 0)
        izracunajProsekBruto(sheet, ctx);
    izracunajStazBruto(sheet, ctx);
    if (owner) {
        ownerRoad(r, stored);
        // The owner's calculation is current only when ownerRoad found a stored one or his dialog
        // gave a result. In the other case calculateOwner may open the dialog again.
        buttonsEnabled_ = false;
        // Without his calculation the calculate buttons choose him again.
        ownerUncalculated_ = !stamp_.current(sheet);
    } else {
        employeeRoad(r, stored);
    }
}

// Clears what belongs to an ordinary calculation, then either shows the stored row or opens the
// owner's dialog. Both bases are left empty, not 0, and the remaining boxes get 0.
void GrossCalculation::ownerRoad(const ChosenEmployee& r, qint64 stored)
{
    {
        // The owner's pay has no base from a price of work nor additions: the
        // hours' reactions would work them out from the previous employee's price.
        const Sheet::HeldHooks held(sheet);
        sheet.setText(txtONeto, QString());
        sheet.setText(txtOBruto, QString());
        for (GrossField f : {txtSatiProduzeni, txtZProduzeni, txtSatiNocni, txtZNocni, txtsatiPraznik, txtZPraznik,
                             txtSatiNedelja, txtZNedelja, txtZMinuli, txtSatiBol65, txtBol65, txtSatiBol100, txtBol100,
                             txtSatiGod, txtGod, txtTopli, txtRegres, txtFiksna, txtStimulacijaProc, txtStimulacija,
                             txtBruto, txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF,
                             txtDUKUF, txtOBAVEZA, txtObustave, txtISplata, txtDodatni1, txtDOdatni2, txtDodatni3})
            sheet.setText(f, QStringLiteral("0"));
    }

    if (stored != 0) {
        using enum SalaryColumn;
        const CalcTable& t = obracuniTable();
        Recordset o = ctx.baza->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.name(), t.key()),
                                              {stored});
        sheet.setText(txtBruto, shown(o, BRUTO));
        sheet.setText(txtNeto, shown(o, NETO));
        sheet.setText(txtPZ, shown(o, porez_na_zaradu));
        sheet.setText(txtDPIO, shown(o, Doprinosi_PIO));
        sheet.setText(txtDZO, shown(o, Doprinosi_zo));
        sheet.setText(txtDNEZ, shown(o, doprinosi_nezaposlenost));
        // The boxes of the employer's contributions were set to 0 above, so the total obligation
        // is the gross itself.
        sheet.setText(txtOBAVEZA, shown(o, BRUTO));
        sheet.setText(lblPO, shown(o, Oslobodjenje));
        // The total of the contributions is put together from the three stored parts, so it agrees
        // with the boxes next to it.
        sheet.setPlain(txtDUK, (o.field(t.column(Doprinosi_PIO)).money() + o.field(t.column(Doprinosi_zo)).money()
                                + o.field(t.column(doprinosi_nezaposlenost)).money())
                                   .rounded(2));
        // Before calculatedNow, because the deductions belong to the results which the stamp keeps
        // and a posting stores.
        obracunajObustave(sheet, ctx);
        calculatedNow();
        return;
    }

    // The dialog is given the hour fund below, so it has to be worked out for the sheet's month
    // first.
    izracunajFondSatiBruto(sheet, sheet.mesec(), sheet.godina(), 0);
    OwnerCalculation::Employee e;
    e.id = qint32(r[ChosenEmployee::Id].number());
    e.ime = r[ChosenEmployee::Ime].text();
    e.prezime = r[ChosenEmployee::Prezime].text();
    e.jmbg = r[ChosenEmployee::Jmbg].text();
    e.neto = r[ChosenEmployee::Neto].money();
    // Without a dialog to open, as when the window installed none, the owner simply counts as not
    // calculated.
    const bool calculated = ownerDialog && ownerDialog(sheet.mFondSati, e);
    // The owner's own deductions, never the previous employee's lines.
    obracunajObustave(sheet, ctx);
    // Closed without a calculation: nothing stands to be posted.
    if (calculated)
        calculatedNow();
}

// A stored calculation is shown as it is and ends the road. Otherwise a new one is built up: the
// type, its rates, the hours, the average and finally the agreed pay.
void GrossCalculation::employeeRoad(const ChosenEmployee& r, qint64 stored)
{
    buttonsEnabled_ = true;
    if (stored != 0) {
        ucitajObracun(qint32(r[ChosenEmployee::Id].number()), sheet.mesec(), sheet.godina());
        return;
    }

    // A batch asks nothing and calculates everyone as full time. In the window the user chooses,
    // starting from the type in the employee's record.
    if (batch) {
        sheet.setText(lblRZ, QStringLiteral("REDOVNA ZARADA"));
        sheet.setText(lblTIP, QStringLiteral("0 - Puno radno vreme"));
    } else if (askType) {
        askType(int(r[ChosenEmployee::TipObracuna].number()));
    }
    // A type whose rates may have been set by hand starts from the month's.
    if (sheet.tip() == 2 || sheet.tip() == 4) {
        if (!ucitajParametre()) {
            if (parametersMissing)
                parametersMissing();
            // The stamp was cleared when the employee was chosen, so leaving here leaves nothing
            // that could be posted.
            return;
        }
    }

    pripremiObracunBruto(sheet, ctx);
    // Without history the average comes from the price, the hours and the coefficient on the
    // sheet, so it has to wait until the line above has prepared them.
    izracunajProsekBruto(sheet, ctx);
    // The number of days is asked for part-time work alone. The flag of lblDani records that the
    // days apply.
    if (sheet.tip() != 1) {
        sheet.setFlag(lblDani, false);
    } else {
        sheet.setFlag(lblDani, true);
        askDays();
    }

    const Money neto = r[ChosenEmployee::Neto].money();
    if (neto > Money()) {
        // The same stored amount is read in two ways: with a gross base it is the agreed base
        // gross, otherwise the agreed net from which the gross is worked back. At 0 the prepared
        // calculation stands as it is.
        if (ctx.brutoOsnovna) {
            sheet.setPlain(txtOBruto, neto);
            postaviOsnovnuBruto(sheet, ctx, neto);
        } else {
            sheet.setPlain(txtNeto, neto);
            grossFromNet(sheet, ctx);
            grossNetShortcut(sheet);
        }
    }
    offerBaseType();
    calculatedNow();
}

void GrossCalculation::askDays()
{
    // A cancelled question counts as 0, falls outside 1 to 31 like a wrong number, and leads to
    // the message and to "0 - dana".
    const double dani = ask(kDaniPrompt, std::nullopt).value_or(Money()).toDouble();
    if (dani > 0 && dani <= 31) {
        sheet.setText(lblDani, plainNumber(dani) + QStringLiteral(" - dana"));
        return;
    }
    showPlain(kDaniPoruka);
    sheet.setText(lblDani, QStringLiteral("0 - dana"));
}

// Shows a stored calculation without calculating it again. The row is written over the sheet in
// one pass, and then the few boxes that the row holds in another form, or leaves empty, are put
// right from the texts remembered before.
bool GrossCalculation::ucitajObracun(qint32 idRadnik, int mesec, int godina)
{
    Database& db = *ctx.baza;
    const qint64 id = findGrossCalculation(db, idRadnik, mesec, godina);
    if (id == 0) {
        showError(QStringLiteral("Nije pronadjen obracun u bazi!"));
        // The window is cleared as well, so that no figures stay under an employee who has no row.
        pobrisiSve();
        return false;
    }
    // What the screen keeps by rules of its own where the row has nothing to say.
    const QString tipShown = sheet.text(lblTIP);
    // The read below overwrites these boxes, so their texts are saved first.
    const QString poShown = sheet.text(lblPO);
    const QString prosekShown = sheet.text(lblProsek);
    const QString daniShown = sheet.text(lblDani);
    const QString tekuciShown = sheet.text(txtTekuci);

    // One pass, without reactions: the screen shows what was stored, so
    // posting it again stores the same row.
    const Sheet::HeldHooks held(sheet);
    grossPostingMap().read(db, id, sheet);

    const double tip = sheet.number(lblTIP);
    sheet.setText(lblTIP, tipShown);
    sheet.setText(lblPO, poShown);
    // After the read the label holds a bare number. 3 becomes "MINIMALNA BRUTO" and "3 - minimalna
    // bruto"; a number outside 0 to 4, or one with a fraction such as 2.5, leaves the captions as
    // they were.
    if (tip >= 0 && tip <= 4 && double(int(tip)) == tip) {
        const TypeLabels& t = kTipovi[int(tip)];
        sheet.setText(lblRZ, QString::fromLatin1(t.rz));
        sheet.setText(lblTIP, QString::fromLatin1(t.tip));
    }
    const double sati = sheet.number(txtRadni_Sati);
    // The tax-free box has just been given back its earlier text, so for part-time work the share
    // by hours is taken again. The fund is tested because it is what the hours are shared by.
    if (int(tip) == 1 && sheet.mFondSati != Money())
        shareTaxFree(sheet, sheet.exact(txtRadni_Sati), sheet.mFondSati, false);

    const double pro = sheet.number(txtSatiProduzeni);
    const double noc = sheet.number(txtSatiNocni);
    const double pra = sheet.number(txtsatiPraznik);
    const double ned = sheet.number(txtSatiNedelja);
    const double ner = sheet.number(txtPreNeradPraznik);
    sheet.setPlain(txtPreProduzeni, pro);
    sheet.setPlain(txtPreNocni, noc);
    sheet.setPlain(txtPrePraznik, pra);
    sheet.setPlain(txtPreNedelja, ned);
    // Regular hours are what remains of the total: 176 hours with 10 overtime, 8 at night, 8 on
    // Sunday and 8 of a non-working holiday leave 142.
    sheet.setPlain(txtpreRedovan, sati - pro - noc - pra - ned - ner);
    // An average stored as 0 says nothing, so the one worked out before the read stays.
    if (sheet.number(lblProsek) == 0)
        sheet.setText(lblProsek, prosekShown);
    // The stored row tells only whether the pay went to an account. The box itself goes back to
    // the account number that stood there before the read.
    const bool tekuci = !sheet.text(txtTekuci).trimmed().isEmpty();
    sheet.setText(txtTekuci, tekuciShown);
    // Ticking the account sets the cash part afresh: the stored one stands.
    const QString naRuke = sheet.text(txtNaRuke);
    setTekuci(tekuci);
    sheet.setText(txtNaRuke, naRuke);
    // Days other than 0 switch the label on and get the caption; with 0 the earlier text returns
    // and the label is off.
    const double dani = sheet.number(lblDani);
    sheet.setFlag(lblDani, dani != 0);
    sheet.setText(lblDani, dani != 0 ? plainNumber(dani) + QStringLiteral(" - dana") : daniShown);

    ucitajObustave(sheet, db, qint32(id));
    ucitajVezaneAkontacije(id);
    // Shown as stored: posted again unchanged, it is the same row.
    calculatedNow();
    return true;
}

// Brings the window back to the state without an employee. Typed hours and bases become empty,
// amounts become 0, and the linked advances and the state of the last calculation go too.
void GrossCalculation::pobrisiSve()
{
    // Emptying txtID_Radnik runs chooseEmployee, which finds nobody and empties the name, the
    // account and the other personal boxes; they need no line here.
    for (GrossField f : {txtpreRedovan, txtPreProduzeni, txtPrePraznik, txtPreNedelja, txtPreNocni,
                         txtPreNeradPraznik, txtID_Radnik, txtONeto, txtOBruto})
        sheet.setText(f, QString());
    for (GrossField f : {txtSatiProduzeni, txtZProduzeni, txtSatiNocni, txtZNocni, txtsatiPraznik, txtZPraznik,
                         txtSatiNedelja, txtZNedelja, txtZMinuli, txtSatiBol65, txtBol65, txtSatiBol100, txtBol100,
                         txtSatiGod, txtGod, txtTopli, txtRegres, txtFiksna, txtStimulacija, txtBruto, txtPZ,
                         txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF, txtDUKUF,
                         txtOBAVEZA, txtObustave, txtISplata, txtDodatni1, txtDOdatni2, txtDodatni3, txtNaRuke})
        sheet.setText(f, QStringLiteral("0"));
    // The leave hours' reactions may have given the bases a value again.
    sheet.setText(txtONeto, QString());
    sheet.setText(txtOBruto, QString());
    listAkontacije.clear();
    saberiAkontacije();
    // A refusal or a result out of range belonged to the figures just removed and must not stop
    // the next employee's posting.
    inRange_ = true;
    refusal_.reset();
    stamp_.clear();
}

void GrossCalculation::saberiAkontacije()
{
    sheet.setPlain(lblUkAkontacije, advancesTotal(listAkontacije));
}

void GrossCalculation::ucitajVezaneAkontacije(qint64 idObracun)
{
    listAkontacije = linkedAdvances(*ctx.baza, idObracun);
    saberiAkontacije();
}

// The same advance linked twice would be counted twice in the total, so a repeated idOoz is
// refused and the list stays as it was.
bool GrossCalculation::dodajAkontaciju(const LinkedAdvance& advance)
{
    for (const LinkedAdvance& a : listAkontacije) {
        if (a.idOoz == advance.idOoz) {
            if (notice)
                notice(QStringLiteral("Akontacija je vec povezana!"));
            return false;
        }
    }
    listAkontacije.push_back(advance);
    saberiAkontacije();
    return true;
}

void GrossCalculation::ukloniAkontaciju(int index)
{
    if (listAkontacije.empty())
        return;
    // No question installed counts as "no": nothing is removed without a confirmation.
    if (!askDaNe
        || !askDaNe(QStringLiteral("Da li ste sigurni da `elite da uklonite izabranu akontaciju sa obra~una?")))
        return;
    // With no valid row selected the last advance is removed. The list is not empty here, so the
    // index ends up valid.
    if (index < 0 || index >= int(listAkontacije.size()))
        index = int(listAkontacije.size()) - 1;
    listAkontacije.erase(listAkontacije.begin() + index);
    saberiAkontacije();
}

void GrossCalculation::setTekuci(bool ticked)
{
    // Nothing may happen when the tick does not change, because tekuciClicked sets the cash part
    // afresh and would wipe an amount already typed.
    if (sheet.flag(chkTekuci) == ticked)
        return;
    sheet.setFlag(chkTekuci, ticked);
    tekuciClicked();
}

// With payment to the account the cash part starts at 0 and may be typed. Without it the whole
// amount to pay is cash, and the box is closed to typing.
void GrossCalculation::tekuciClicked()
{
    // The flag of txtNaRuke: the box takes typing.
    if (sheet.flag(chkTekuci)) {
        sheet.setText(txtNaRuke, QStringLiteral("0"));
        sheet.setFlag(txtNaRuke, true);
    } else {
        sheet.setText(txtNaRuke, sheet.text(txtISplata));
        sheet.setFlag(txtNaRuke, false);
    }
}

// Checked when the box is left, not while typing. A cash part of 30000 with 25000 to pay is
// brought down to 25000 after the notice; knjizi limits it once more, as the amount to pay may
// have changed since.
void GrossCalculation::naRukeLostFocus()
{
    const double isplata = sheet.number(txtISplata);
    if (sheet.number(txtNaRuke) <= isplata)
        return;
    if (notice)
        notice(QStringLiteral("Iznos 'na ruke' ne mo`e biti ve}i od iznosa za isplatu!"));
    sheet.setPlain(txtNaRuke, isplata);
}

void GrossCalculation::rateDoubleClick(GrossField label)
{
    static const std::pair<GrossField, const char*> kPrompts[] = {
        {lblPIO, "Unesite vrednost za PIO na teret radnika"},
        {lblZO, "Unesite vrednost za ZO na teret radnika"},
        {lblNEz, "Unesite vrednost za NEZ na teret radnika"},
        {lblPIOF, "Unesite vrednost za PIO na teret poslodavca"},
        {lblZOF, "Unesite vrednost za ZO na teret poslodavca"},
        {lblNEZF, "Unesite vrednost za NEZ na teret poslodavca"},
        {lblPZ, "Unesite vrednost za porez na dohodak"},
        {lblPO, "Unesite vrednost za neoporezivi deo"},
    };
    const int tip = sheet.tip();
    // Only these two types let the rates be changed by hand. chooseEmployee and employeeRoad load
    // the month's rates again for the same two, so a further type added here must be added there.
    if (tip != 2 && tip != 4)
        return;
    for (const auto& [field, prompt] : kPrompts) {
        if (field != label)
            continue;
        // The present value is offered as the answer, and a cancelled question changes nothing.
        if (const std::optional<Money> a = ask(QString::fromLatin1(prompt), plainNumber(sheet.number(label)))) {
            sheet.setPlain(label, *a);
            // Set by hand for the calculation shown: no longer the hours' share.
            if (label == lblPO)
                sheet.taxFreeShare.reset();
        }
        return;
    }
}

void GrossCalculation::prosekDoubleClick()
{
    if (const std::optional<Money> a = ask(QStringLiteral("Unesite vrednost za prose~nu bruto zaradu po satu"),
                                           plainNumber(sheet.number(lblProsek))))
        sheet.setTwoDecimals(lblProsek, *a);
}

void GrossCalculation::daniDoubleClick()
{
    // Cancelling keeps the days already set, unlike askDays, where a new calculation has none yet
    // and cancelling gives 0.
    const std::optional<Money> a = ask(kDaniPrompt, std::nullopt);
    if (!a)
        return;
    const double dani = a->toDouble();
    if (dani > 0 && dani <= 31) {
        sheet.setText(lblDani, plainNumber(dani) + QStringLiteral(" - dana"));
        return;
    }
    showPlain(kDaniPoruka);
    sheet.setText(lblDani, QStringLiteral("0 - dana"));
}

void GrossCalculation::godDoubleClick()
{
    if (const std::optional<Money> a = ask(QStringLiteral("Unesite iznos god.odmora!"), sheet.text(txtGod)))
        sheet.setPlain(txtGod, *a);
}

void GrossCalculation::minuliDoubleClick()
{
    if (const std::optional<Money> a = ask(QStringLiteral("Unesite iznos gmi.rada!"), sheet.text(txtZMinuli)))
        sheet.setPlain(txtZMinuli, *a);
}

// True means that the caller must stop, and the message has then been shown. An owner's bases are
// empty on this sheet, and writing one would mix an employee's calculation into his.
bool GrossCalculation::ownersBase(GrossField box) const
{
    if (buttonsEnabled_)
        return false;
    messages().message(QStringLiteral("Zarada vlasnika se ra~una samo u njegovom prozoru, pa se polje \"%1\" ne menja "
                                      "dvoklikom. Izaberite vlasnika ponovo i izra~unajte njegovu zaradu.")
                           .arg(stamp_.naziv(int(box))),
                       MessageIcon::Warning);
    return true;
}

void GrossCalculation::oNetoDoubleClick()
{
    if (ownersBase(txtONeto))
        return;
    const std::optional<Money> a = ask(QStringLiteral("Unesite iznos osnovne NETO zarade"), sheet.text(txtONeto));
    // The rates are refreshed only once a usable amount has been given, but before grossUp works
    // with them. A cancelled question, 0 or a negative amount ends here with nothing changed.
    if (!a || *a <= Money() || !monthAsStoredNow() || !grossUpPossible(sheet))
        return;
    // Each step builds on the one before: the base net, the base gross from it, the additions,
    // then the whole gross with its taxes. Marking it as calculated comes last, so the stamp
    // covers all of them.
    sheet.setPlain(txtONeto, *a);
    sheet.setPlain(txtOBruto, grossUp(sheet, *a));
    izracunajDodatke(sheet, 1);
    ctx.runIzBruta(sheet);
    offerBaseType();
    calculatedNow();
}

void GrossCalculation::oBrutoDoubleClick()
{
    if (ownersBase(txtOBruto) || !monthAsStoredNow())
        return;
    dropTypedBaseNet();
    const int tip = sheet.tip();
    // These types have calculations of their own on the lowest and the highest base. When one of
    // them reports no success, nothing is marked as calculated.
    if (tip == 3 || tip == 4) {
        if (tip == 3 ? obracunajNaNajnizu(sheet, ctx) : obracunajNaNajvisu(sheet, ctx))
            calculatedNow();
        return;
    }
    const Exact g = sheet.exact(txtOBruto);
    if (!g.isZero() && grossUpPossible(sheet)) {
        // The net is rounded to a whole amount and the gross is worked back from it, so the two
        // boxes belong together. The gross can therefore differ slightly from the one the double
        // click found.
        sheet.setPlain(txtONeto, netFromGross(sheet, g));
        sheet.setPlain(txtOBruto, grossUp(sheet, sheet.exact(txtONeto)));
    }
    izracunajDodatke(sheet, 0);
    ctx.runIzBruta(sheet);
    offerBaseType();
    calculatedNow();
}

// After a calculation on the actual gross, asks whether the contributions should go on the month's
// highest or lowest base instead. Types 3 and 4 are already on such a base and are passed over,
// and so is a sheet without a question installed.
void GrossCalculation::offerBaseType()
{
    const int tip = sheet.tip();
    if (tip < 0 || tip > 2 || !ctx.pitajDaNe)
        return;
    const Money bruto = sheet.money(txtBruto);
    const Money najvisa = sheet.money(txtMaxBruto);
    const Money najniza = sheet.money(txtMinBruto);
    QString question;
    int offered = 0;
    // With a highest base of 600000 a gross of 650000 gets the offer of type 4, while 600000
    // exactly does not. A limit of 0 counts as none set.
    if (najvisa > Money() && bruto > najvisa) {
        question = QStringLiteral("Bruto zarada (%1) je ve}a od najvi{e osnovice doprinosa za mesec (%2), a doprinosi "
                                  "su obra~unati na celu bruto zaradu! Da li `elite obra~un po maksimalnoj osnovici "
                                  "(4 - maksimalna bruto)?");
        offered = 4;
    } else if (tip == 0 && najniza > Money() && bruto > Money() && bruto < najniza
               && sheet.money(txtRadni_Sati) >= sheet.mFondSati) {
        // A full month of full-time work bears contributions on at least the minimum.
        question = QStringLiteral("Bruto zarada (%1) je manja od najni`e osnovice doprinosa za mesec (%2), a doprinosi "
                                  "su obra~unati na bruto zaradu! Da li `elite obra~un po minimalnoj osnovici "
                                  "(3 - minimalna bruto)?");
        // Offered for type 0 with at least the full hour fund. With a lowest base of 45000, a
        // gross of 40000 gets the offer at 176 of 176 hours, but not at 170.
        offered = 3;
    } else {
        return;
    }
    // Asked as the minimum net's new calculation is asked.
    if (ctx.askYesNo(question.arg(shownAmount(bruto), shownAmount(offered == 4 ? najvisa : najniza))) != 1)
        return;
    // The type has to be on the sheet before grossFromNet runs, as that calculation goes by it.
    sheet.setText(lblRZ, QString::fromLatin1(kTipovi[offered].rz));
    sheet.setText(lblTIP, QString::fromLatin1(kTipovi[offered].tip));
    // The net shown stays what the employee receives: the type's calculation
    // from the net fixes the contributions on the base and works the gross out.
    grossFromNet(sheet, ctx);
}

void GrossCalculation::stimulacijaProcDoubleClick()
{
    const std::optional<Money> a = ask(QStringLiteral("Unesite procenat!"), QStringLiteral("0"));
    if (!a)
        return;
    const Money p = *a;
    // Percentages down to just above -99 and up to just below 1000 are taken; anything else is
    // ignored without a message.
    if (p <= Money(-99) || p >= Money(1000))
        return;
    // Raised around both writes, so stimulationChanged leaves the percentage as it was entered. 10
    // % of a base gross of 45000 writes 4500.
    writingStimulation_ = true;
    sheet.setPlain(txtStimulacijaProc, p);
    sheet.setPlain(txtStimulacija, (p * sheet.exact(txtOBruto) / 100).rounded(0));
    writingStimulation_ = false;
}

// Checks the calculation from the plainest obstacle to the finest, then posts it. The result
// matters to a batch: Refused skips this employee and goes on, Failed stops the run.
GrossCalculation::PostResult GrossCalculation::knjizi()
{
    // Nobody chosen (the window emptied by a posting or a deletion) is no failure.
    if (saidWithoutEmployee(!sheet.text(txtID_Radnik).trimmed().isEmpty()))
        return PostResult::Refused;
    if (!inRange_) {
        showError(stamp_.outOfRange());
        return PostResult::Refused;
    }
    Database& db = *ctx.baza;
    // Whole as typed, or no employee: -1 is no key.
    const qint64 broj = typedWhole(sheet.text(txtID_Radnik), 0, 2147483647).value_or(-1);
    const bool exists =
        db.queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici WHERE id_radnik = ?"), {broj}).toInt() > 0;
    if (!exists) {
        showError(QStringLiteral("GRESKA!!!! Nije pronadjen radnik sa unetim ID!"));
        return PostResult::Refused;
    }
    // A row with number 0 may exist, so the search above does not catch it; 0 is refused by
    // itself.
    if (broj == 0) {
        showError(QStringLiteral("GRESKA!!!! ID Radnika je 0. Obracun nece biti proknjizen!"));
        return PostResult::Refused;
    }
    // Years a start after the month gave, never calculated with by hand; a batch names him.
    if (const std::optional<QString> why = yearsRefusal()) {
        // In a batch nobody sees which employee is on the sheet, so his name is added to the
        // sentence.
        messages().message(batch ? *why + notPosted(sheet, broj) : *why, MessageIcon::Warning);
        return PostResult::Refused;
    }
    // The reason calculate gave is repeated, because it says more than the general advice to
    // calculate first.
    if (refusal_) {
        messages().message(*refusal_, MessageIcon::Warning);
        return PostResult::Refused;
    }
    // The owner is calculated in his own dialog, which only choosing him again opens.
    const QString kako = buttonsEnabled_ ? QStringLiteral("Izra~unajte zarade pa proknji`ite.")
                                         : QStringLiteral("Izaberite vlasnika ponovo i izra~unajte njegovu zaradu.");
    if (!stamp_.readyToPost(sheet, nullptr, kako))
        return PostResult::Refused;
    // What is posted is the calculation, never a result read back from a box.
    const GrossSheet posted = stamp_.calculationOf(sheet);
    // Asked again although calculate has asked: choosing an employee and the double clicks mark a
    // calculation as done without going through that check.
    if (const std::optional<QString> why = groundless(posted)) {
        messages().message(batch ? *why + notPosted(sheet, broj) : *why, MessageIcon::Warning);
        return PostResult::Refused;
    }
    // Tested on the copy to be posted. A negative gross or net counts as a failure, so a batch
    // stops at this employee and does not pass over him.
    if (anyBelowZero({posted.number(txtBruto), posted.number(txtNeto)})) {
        showError(negativePayMessage(sheet.text(txtIme), sheet.text(txtPrezime), qint32(broj)));
        return PostResult::Failed;
    }
    if (const std::optional<QString> why = belowParaRefusal(
            {{"NETO", posted.money(txtNeto)}, {"BRUTO", posted.money(txtBruto)}}, sheet.text(txtIme),
            sheet.text(txtPrezime), qint32(broj))) {
        showError(*why);
        return PostResult::Failed;
    }
    // The cash part is never more than the amount to pay.
    if (sheet.flag(chkTekuci) && sheet.number(txtNaRuke) > posted.number(txtISplata)) {
        // A batch lowers the cash part without a notice, which would otherwise hold up the run.
        if (!batch && notice)
            notice(QStringLiteral("Iznos 'na ruke' ne mo`e biti ve}i od iznosa za isplatu!"));
        sheet.setPlain(txtNaRuke, cashPart(posted));
    }
    try {
        // The batch hands over its open postings for reuse; a single posting passes null.
        stamp_.namingBoxes([&] {
            postGrossCalculation(db, posted, listAkontacije, batchCache ? &batchCache->postings : nullptr);
        });
    } catch (const std::exception& e) {
        // In a batch the exception goes up to runGrossBatch, which first commits the employees
        // already posted and then reports this one by name.
        if (batch)
            throw;
        reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
        return PostResult::Failed;
    }
    // The closing message, the new list and the clearing belong to a single posting. The batch
    // clears after each employee and does the rest once, at its end.
    if (batch)
        return PostResult::Posted;
    if (info)
        info(QStringLiteral("Knjizenje je zavrseno!"));
    sheet.setText(txtID_Radnik, QString());
    if (reloadList)
        reloadList();
    pobrisiSve();
    return PostResult::Posted;
}

GrossBatchResult runGrossBatch(GrossCalculation& calc, const std::vector<qint32>& ids)
{
    GrossBatchResult result;
    Database& db = *calc.ctx.baza;

    // The windows of their own that choosing an employee may open commit
    // what is done first, as every message and question does.
    const auto savedType = calc.askType;
    const auto savedOwner = calc.ownerDialog;
    // The context is given pointers to locals of this function, so they must be taken back on
    // every way out, the exceptions included; a later calculation would otherwise read memory that
    // is gone. The guarded callbacks are put back as well.
    auto restore = [&] {
        calc.askType = savedType;
        calc.ownerDialog = savedOwner;
        calc.ctx.history = nullptr;
        calc.ctx.obustaveMeseca = nullptr;
        calc.ctx.oslobodjenjeMeseca = nullptr;
        calc.batchCache = nullptr;
        calc.batch = false;
    };

    calc.batch = true;
    try {
        // The first employee is loaded afresh even when his number is on the screen.
        calc.sheet.setText(txtID_Radnik, QString());
        // The month's rates as they are stored now, not as the window read them.
        if (!calc.ucitajParametre()) {
            restore();
            if (calc.parametersMissing)
                calc.parametersMissing();
            // Nothing was posted and failed stays false; the window has been told through
            // parametersMissing.
            return result;
        }
        // Read once for the whole batch; a failure here leaves the calculation as it was.
        const GrossHistory history = GrossHistory::read(db, calc.sheet.mesec(), calc.sheet.godina());
        calc.ctx.history = &history;
        const Obustave::ObustaveMeseca obustave =
            Obustave::ucitajObustaveMeseca(db, calc.sheet.mesec(), calc.sheet.godina());
        calc.ctx.obustaveMeseca = &obustave;
        const std::optional<Exact> oslobodjenje = readMonthTaxFree(calc.ctx);
        calc.ctx.oslobodjenjeMeseca = &oslobodjenje;
        BatchWrite groups(db);
        // The wrapped callbacks commit the open group before their window opens, so no write stays
        // pending while the user thinks.
        groups.guard(calc.askType);
        groups.guard(calc.ownerDialog);
        GrossBatchCache cache(db);
        calc.batchCache = &cache;
        try {
            for (qint32 id : ids) {
                groups.begin();
                calc.sheet.setText(txtID_Radnik, QString::number(id));
                // Choosing the employee may have committed the group on the way, through a message
                // or a window, so one is begun again before his posting.
                groups.begin();
                try {
                    const GrossCalculation::PostResult posted = calc.knjizi();
                    if (posted == GrossCalculation::PostResult::Failed) {
                        // Refused with its message naming him: the batch stops at him.
                        result.failed = true;
                        break;
                    }
                    if (posted == GrossCalculation::PostResult::Posted)
                        ++result.posted;
                    else
                        ++result.refused;
                } catch (const std::exception& e) {
                    // What is finished is committed before the error message appears, as the
                    // message waits for the user.
                    groups.commit();
                    result.failed = true;
                    reportError(QStringLiteral("Greska kod knjizenja obracuna za radnika ")
                                    + calc.sheet.text(txtIme) + QStringLiteral(" ") + calc.sheet.text(txtPrezime)
                                    + QStringLiteral(" (") + QString::number(id)
                                    + QStringLiteral(")! Njegov obracun nije proknjizen."),
                                e);
                    break;
                }
                groups.employeeDone();
                // Emptied so that the next number is a change to the sheet even when the list
                // holds the same one twice in a row.
                calc.sheet.setText(txtID_Radnik, QString());
                calc.pobrisiSve();
            }
        } catch (...) {
            // The groups hold whole employees only: they stay posted.
            groups.commit();
            throw;
        }
        groups.commit();
    } catch (...) {
        // Everything is put back before the exception travels on, so the window can go on working
        // with this calculation.
        restore();
        throw;
    }
    restore();

    // Said when the run reached the end of the list. Refused employees do not hold it back; result
    // counts them separately.
    if (!result.failed && calc.info)
        calc.info(QStringLiteral("Knjizenje je zavrseno!"));
    calc.sheet.setText(txtID_Radnik, QString());
    if (calc.reloadList)
        calc.reloadList();
    calc.pobrisiSve();
    return result;
}
