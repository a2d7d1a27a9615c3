/*
 * Works out severance pay from the net amount up to the gross and posts it for one payee of an
 * order. Setting an order loads its rates and non-taxable part into the sheet; a change of the
 * employee number then looks up the payee and shows either a stored row or zeros. The gross-up
 * runs through the stamp, which later decides whether the amounts shown may be posted. The order
 * must therefore be set before a payee is chosen, and a payee before posting. The list functions
 * at the end reuse the contract list, cut to its leading columns.
 */
#include "otherincome/severancecalculation.h"
#include "calc/exact.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "otherincome/contractlist.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QVariant>

using F = SeveranceField;

namespace {

const char* const kNames[] = {PLATE_SEVERANCE_FIELDS(PLATE_SHEET_FIELD_NAME)};

const F kRates[] = {F::lblNorm, F::lblPOrez, F::lblPIO, F::lblZO, F::lblNEz, F::lblPIOF, F::lblZOF, F::lblNEZF};
const F kAmounts[] = {F::txtNeto, F::txtBruto1, F::txtNeoporezivi, F::txtNormirani, F::txtPorez, F::txtBruto,
                      F::txtOBAVEZA};

// The net and the non-taxable part are left out because they are inputs: a calculation beyond the
// money range empties these fields and must keep what was typed.
const F kResults[] = {F::txtBruto1, F::txtNormirani, F::txtPorez, F::txtBruto, F::txtOBAVEZA};

// Halves go away from zero, so 10.125 becomes 10.13 and -10.125 becomes -10.13.
Money twoDecimals(Money value)
{
    return Exact(value).rounded(2, Exact::Halves::AwayFromZero);
}

// A change in one of these makes a calculation outdated. The contribution rates are not among them
// because the gross-up does not use them.
std::vector<CalculationStamp::Input> inputs()
{
    using S = CalculationStamp;
    return {S::input(F::lblPOrez, "Porez:"), S::input(F::lblNorm, "Norm. tro{kovi"),
            S::input(F::txtNeoporezivi, "Neoporezivi deo:"), S::input(F::txtNeto, "NETO IZNOS:")};
}

std::vector<CalculationStamp::Input> results()
{
    using S = CalculationStamp;
    return {S::input(F::txtBruto1, "Oporezivo 1"), S::input(F::txtNormirani, "Norm. tro{kovi:"),
            S::input(F::txtPorez, "Porez na zarade:"), S::input(F::txtBruto, "Bruto:"),
            S::input(F::txtOBAVEZA, "Ukupna obaveza")};
}

}  // namespace

const SheetFields& sheetFields(SeveranceField)
{
    static const SheetFields fields("severance", kNames);
    return fields;
}

// The tax as a per cent of the taxable amount must stay below 100, or no gross could leave the
// net. Tax 20 with normirani 20 gives 16 and passes; tax 100 with normirani 0 gives 100 and is
// broken. The negated comparison also catches a NaN.
bool severanceRatesBroken(double porez, double normirani)
{
    const double x = porez * (100 - normirani) / 100;
    return !(100 - x > 0);
}

// Example: net 58000 less tax 8000 is 50000, so start from neto 50000, neoporezivi 8000, porez 20
// and normirani 20. `ostatak` is 100 - 16 = 84, the taxable amount 42000 * 100 / 84 = 50000,
// normirani 10000, the tax 20 per cent of 40000 = 8000, and the gross 58000.
SeveranceGrossUp severanceGrossUp(Money neto, Money neoporezivi, double porez, double normirani)
{
    SeveranceGrossUp r;
    // A net below the non-taxable part bears no tax, so the gross equals it. This stands before
    // the rate check and gives a result even with broken rates.
    if (neoporezivi > neto) {
        r.bruto = twoDecimals(neto);
        return r;
    }
    if (severanceRatesBroken(porez, normirani))
        return r;
    // Exact fractions, so an amount of any size keeps its para; `ostatak` is
    // the per cent of the taxable amount that the tax leaves.
    const Exact stopa = Exact::ofNumber(porez);
    const Exact norma = Exact::ofNumber(normirani);
    const Exact ostatak = 100 - stopa * (100 - norma) / 100;
    // Checked again on the exact fraction, which need not agree with the double at the very edge;
    // the division below needs it above zero.
    if (!(ostatak > 0))
        return r;
    const Money t = ((Exact(neto) - neoporezivi) * 100 / ostatak).money();
    r.oporezivo = twoDecimals(t);
    // The tax base starts from `t`, not from the rounded `oporezivo`, so that rounding does not
    // carry over into the tax.
    Exact osnovica = t;
    if (normirani > 0) {
        r.normirani = (norma * r.oporezivo / 100).rounded(2, Exact::Halves::AwayFromZero);
        osnovica = Exact(t) - r.normirani;
    }
    r.porez = (osnovica * stopa / 100).rounded(2, Exact::Halves::AwayFromZero);
    // Adding the already rounded tax to the net makes gross less tax give back a two-decimal net
    // exactly.
    r.bruto = twoDecimals(r.porez + neto);
    return r;
}

SeveranceCalculation::SeveranceCalculation()
    : stamp_(inputs(), results(), int(F::txtNeto), int(F::txtBruto))
{
    // From here on a change of the employee number drives the whole sheet, including the blanking
    // done when an order is set or cleared.
    sheet.onChange(F::txtID_Radnik, [this](SeveranceSheet&) { choosePayee(); });
    for (F f : kRates)
        sheet.setText(f, QStringLiteral("0"));
    for (F f : kAmounts)
        sheet.setText(f, QStringLiteral("0"));
}

void SeveranceCalculation::setOrder(const OstaleZarade::Nalog& n)
{
    idNoz_ = n.id;
    neoporezivi_ = n.neoporezivi;
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
    // This has to follow clearPayee, which puts 0 into every amount box, this one included.
    sheet.setMoney(int(F::txtNeoporezivi), n.neoporezivi);
    sheet.setText(F::lblNorm, plainNumber(n.normirani));
    sheet.setText(F::lblPOrez, plainNumber(n.porez));
    sheet.setText(F::lblPIO, plainNumber(n.pio));
    sheet.setText(F::lblZO, plainNumber(n.zo));
    sheet.setText(F::lblNEz, plainNumber(n.nez));
    sheet.setText(F::lblPIOF, plainNumber(n.pioF));
    sheet.setText(F::lblZOF, plainNumber(n.zoF));
    sheet.setText(F::lblNEZF, plainNumber(n.nezF));
    // Only a warning: the rates stay in the sheet, and a gross-up with them gives zeros unless the
    // net lies below the non-taxable part.
    if (severanceRatesBroken(n.porez, n.normirani))
        messages().message(QStringLiteral("GRESKA! Parametri nisu dobri!"), MessageIcon::Warning);
}

void SeveranceCalculation::clearOrder()
{
    idNoz_ = 0;
    neoporezivi_ = Money();
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
    for (F f : kRates)
        sheet.setText(f, QStringLiteral("0"));
}

Money SeveranceCalculation::m(F f) const
{
    return sheet.money(int(f));
}

void SeveranceCalculation::fromNet()
{
    // All results are written even when the gross-up gives none, so broken rates show zeros
    // instead of the amounts of an earlier calculation. The total obligation equals the gross, as
    // no contributions are added to it.
    stamp_.calculate(sheet, int(F::txtNeto), fieldIds(kResults), [this] {
        const SeveranceGrossUp r = severanceGrossUp(m(F::txtNeto), m(F::txtNeoporezivi), sheet.number(F::lblPOrez),
                                                    sheet.number(F::lblNorm));
        sheet.setTwoDecimals(int(F::txtBruto1), r.oporezivo);
        sheet.setTwoDecimals(int(F::txtNormirani), r.normirani);
        sheet.setTwoDecimals(int(F::txtPorez), r.porez);
        sheet.setTwoDecimals(int(F::txtBruto), r.bruto);
        sheet.setTwoDecimals(int(F::txtOBAVEZA), r.bruto);
    });
}

// The employee number box is left alone, since this also runs from that box's own change and would
// wipe what is being typed.
void SeveranceCalculation::clearPayee()
{
    payee_.reset();
    stamp_.clear();
    for (F f : {F::txtPrezime, F::txtIme, F::txtJMBG, F::txtOpis})
        sheet.setText(f, QString());
    for (F f : kAmounts)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setFlag(F::cmdKnjizi, false);
}

void SeveranceCalculation::choosePayee()
{
    const std::optional<qint64> id = typedEmployeeNumber(sheet.text(F::txtID_Radnik));
    std::optional<std::vector<QString>> employee;
    if (id && db_) {
        Recordset rs = db_->openRecordset(
            QStringLiteral("SELECT Prezime, Ime, JMBG, radno_mesto FROM radnici WHERE id_radnik = ?"), {*id});
        if (!rs.eof())
            employee = std::vector<QString>{rs.field(0).text(), rs.field(1).text(), rs.field(2).text(),
                                            rs.field(3).text()};
    }
    // An unreadable number, an absent database and an unknown employee all end here, with no payee
    // and posting switched off.
    if (!employee) {
        clearPayee();
        return;
    }
    payee_ = id;
    stamp_.clear();
    sheet.setText(F::txtPrezime, (*employee)[0]);
    sheet.setText(F::txtIme, (*employee)[1]);
    sheet.setText(F::txtJMBG, (*employee)[2]);
    sheet.setText(F::txtOpis, (*employee)[3]);
    sheet.setFlag(F::cmdKnjizi, true);
    // Every box shows this payee: the stored row, or nothing yet and the
    // order's non-taxable part.
    for (F f : kAmounts)
        sheet.setText(f, QStringLiteral("0"));
    // Set after the loop, which has just put 0 into this box too.
    sheet.setMoney(int(F::txtNeoporezivi), neoporezivi_);
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (rows.isEmpty())
        return;
    // Where the payee has several rows in this order, only the first one is shown.
    if (const std::optional<OstaleZarade::Obracun> row = OstaleZarade::obracun(*db_, rows.first()))
        showStored(*row);
}

void SeveranceCalculation::showStored(const OstaleZarade::Obracun& row)
{
    // The order's non-taxable part stays: the row is posted again only as
    // the gross-up the order gives now.
    const std::pair<F, Money> stored[] = {{F::txtNeto, row.neto},           {F::txtPorez, row.porez},
                                          {F::txtBruto, row.bruto},         {F::txtNormirani, row.normirani},
                                          {F::txtOBAVEZA, row.obaveza}};
    // The stored amounts must be on the sheet before the stamp is asked, because it compares them
    // with a fresh calculation.
    for (const auto& [f, value] : stored)
        sheet.setMoney(int(f), value);
    const PayeeStamp::Stored shown = stamp_.stored(
        sheet, {int(F::txtNeto)},
        [this](int) -> std::optional<Sheet> {
            // A separate object does the trial calculation, so this one's stamp and the stored
            // amounts on its sheet are not overwritten.
            SeveranceCalculation clean;
            clean.sheet = sheet;
            clean.fromNet();
            // The taxable amount is not stored: the gross-up's, where it gives the row.
            sheet.copyValue(int(F::txtBruto1), clean.sheet);
            // With the taxable amount copied across, its comparison always holds; the match rests
            // on the net and the other results.
            return clean.sheet;
        },
        [this] {
            // Returning false makes the stamp refuse the row, where fromNet would have replaced
            // the stored amounts with zeros.
            if (severanceRatesBroken(sheet.number(F::lblPOrez), sheet.number(F::lblNorm)))
                return false;
            fromNet();
            return true;
        });
    // No gross-up at the order's rates stands behind a refused row, so the taxable amount comes
    // from the row's own figures: gross 58000 less non-taxable 8000 shows 50000.
    if (shown == PayeeStamp::Stored::Refused)
        sheet.setMoney(int(F::txtBruto1), row.bruto - row.neoporezivi);
}

// A label without a prompt cannot be overridden, and an unanswered question leaves the rate as it
// was. Nothing is calculated here; a new tax or normirani rate is noticed when the payee is
// posted.
void SeveranceCalculation::overrideRate(F label, const AskNumber& ask)
{
    const char* const prompt = rateOverridePrompt(SeveranceSheet::nameOf(label));
    if (!prompt)
        return;
    if (const std::optional<TypedNumber> rate =
            ask({QString::fromLatin1(prompt), sheet.text(label), NumberQuestion::Kind::Rate}))
        sheet.setText(label, plainNumber(rate->money));
}

bool SeveranceCalculation::post()
{
    if (!payee_ || !db_) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return false;
    }
    // The box number passed in is ignored because the net is the only box a severance calculation
    // starts from.
    const std::optional<Sheet> row =
        stamp_.toPost(sheet, [this](int) { fromNet(); }, QStringLiteral("Unesite ponovo NETO iznos pa proknji`ite."));
    if (!row)
        return false;
    auto amount = [&row](F f) { return row->money(int(f)); };
    const Money gross = amount(F::txtBruto);
    // These tests read the approved row, not the sheet, so they judge the same amounts that are
    // written below.
    if (trimBlanks(row->text(int(F::txtIme))).isEmpty() || gross == Money() || amount(F::txtNeto) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    auto value = [&](const char* column, F f) {
        return PayeeStamp::Value{column, QVariant::fromValue(amount(f)), int(f)};
    };
    std::vector<PayeeStamp::Value> values =
        stamp_.taxed(*row, int(F::lblPOrez), int(F::txtPorez), int(F::txtNeoporezivi));
    // The contribution columns get an explicit zero. With -1 for a box, a refusal of one of them
    // is reported without naming a field.
    for (const char* none : {"Doprinosi_PIO", "Doprinosi_zo", "Doprinosi_nez", "Doprinosi_PIO_F", "Doprinosi_zo_F",
                             "Doprinosi_nez_F"})
        values.push_back({none, QVariant::fromValue(Money()), -1});
    values.push_back(value("ukupno_obaveza", F::txtBruto));
    values.push_back(value("normirani_troskovi", F::txtNormirani));
    stamp_.write(*db_, idNoz_, *payee_, true, values);
    return true;
}

namespace SeveranceList {

namespace {
// The position of the first contract column left out, used for headings and cells alike so that
// the two stay aligned.
constexpr int kColumns = ContractList::kSati;
}

std::vector<TextListColumn> columns()
{
    std::vector<TextListColumn> all = ContractList::columns();
    all.erase(all.begin() + kColumns, all.end());
    return all;
}

Load load(Database& db, qint64 idNoz)
{
    ContractList::Load all = ContractList::load(db, idNoz);
    Load result;
    result.missingEmployee = all.missingEmployee;
    result.rows = std::move(all.rows);
    // Each row must hold at least kColumns cells, as the erase starts at that position.
    for (TextListRow& r : result.rows)
        r.cells.erase(r.cells.begin() + kColumns, r.cells.end());
    return result;
}

}  // namespace SeveranceList
