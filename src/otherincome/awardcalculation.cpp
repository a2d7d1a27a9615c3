/*
 * Calculates a single award payee on a sheet of text boxes and adds up the order's rows. The boxes
 * are the working state: each rule reads its inputs from them and writes every result back, so
 * later steps use the amount as the box holds it. An order has to be set before a payee is chosen,
 * because the payee's stored row is looked up by the order's id. fromNet and fromGross run their
 * rule through the stamp, and posting takes its amounts from the row the stamp hands back. Before
 * writing, posting works out the order's totals with the new row in place, using the same
 * AwardList functions that total the list.
 */
#include "otherincome/awardcalculation.h"
#include "calc/netgross.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "otherincome/contractlist.h"
#include "otherincome/orderinput.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QVariant>
#include <algorithm>

using F = AwardField;

namespace {

// Expanded from the same macro as AwardField, so a name's position equals its enumerator; adding a
// field to the macro keeps both in step.
const char* const kNames[] = {PLATE_AWARD_FIELDS(PLATE_SHEET_FIELD_NAME)};

// The boxes both directions write. The net and gross boxes are left out because each is the input
// of one direction and a result of the other.
const F kResults[] = {F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtOBAVEZA};

// What a calculation reads, and what it writes beside the other amount box.
std::vector<CalculationStamp::Input> inputs(bool annual)
{
    using S = CalculationStamp;
    // Both amount boxes count as inputs, since a calculation may start from either. The
    // contribution rates are listed for a jubilee order too, where they stay "0".
    return {S::input(F::lblPOrez, "Porez:"),      S::input(F::lblPIO, "PIO:"),
            S::input(F::lblZO, "ZDR:"),           S::input(F::lblNEz, "NEZ:"),
            S::input(F::txtNeoporezivi, "Neoporezivi deo:"), S::input(F::txtNeto, "NETO IZNOS:"),
            S::input(F::txtBruto, annual ? "Bruto:" : "Bruto obaveza:")};
}

// Names the same five boxes as kResults; a box added to one belongs in the other as well.
std::vector<CalculationStamp::Input> results()
{
    using S = CalculationStamp;
    return {S::input(F::txtPorez, "Porez na zarade:"), S::input(F::txtPIO, "Doprinosi PIO"),
            S::input(F::txtZO, "Doprinosi ZO"),        S::input(F::txtNEZ, "Doprinosi NEZ"),
            S::input(F::txtOBAVEZA, "Ukupna obaveza")};
}

// The gross of a net at the divisor 100 - t - p - z - n, in double as the
// rule is written: (net x 100 - t x A) / divisor to two decimals; then the
// gross, to the para, whose tax and contributions leave the net exactly, so
// each is the share of the gross stored beside it (the gross-up where none does).
Money grossUp(Money net, Money t, Money A, Money p, Money z, Money n)
{
    // The caller must rule out a zero divisor first, as the next step divides by it.
    const Money divisor = Money(100) - t - p - z - n;
    // Solves net = g - (g - A)t/100 - g(p + z + n)/100 for g. With net 7100, t 10, A 1000 and p,
    // z, n of 10, 5 and 5, the divisor is 70 and g = (710000 - 10000) / 70 = 10000; tax 900 and
    // contributions 2000 lead back to 7100.
    const Money g = Money::fromDouble(
        roundHalfEven((net.toDouble() * 100 - t.toDouble() * A.toDouble()) / divisor.toDouble(), 2));
    const WithholdingRates rates{p, z, n, t, A};
    // The last argument is the net plus what is withheld at g, 7100 + 2900 = 10000 in the example
    // above.
    const std::optional<GrossOfNet> found = grossForNet(net, rates, 2, net + withholdingOf(g, rates).total());
    return found ? found->gross : g;
}

}  // namespace

const SheetFields& sheetFields(AwardField)
{
    // Built on the first call and shared by every sheet afterwards. The parameter only selects the
    // overload by its type; its value is not read.
    static const SheetFields fields("award", kNames);
    return fields;
}

AwardCalculation::AwardCalculation(int kind)
    : kind_(kind), stamp_(inputs(kind == 2), results(), int(F::txtNeto), int(F::txtBruto))
{
    // The handler keeps a pointer to this object, so a copied sheet would go on calling the
    // original; that is one reason copying has to stay deleted.
    sheet.onChange(F::txtID_Radnik, [this](AwardSheet&) { choosePayee(); });
    for (F f : {F::lblPOrez, F::lblPIO, F::lblZO, F::lblNEz, F::txtNeto, F::txtNeoporezivi, F::txtPorez, F::txtPIO,
                F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
}

Money AwardCalculation::m(F f) const
{
    return sheet.money(int(f));
}

void AwardCalculation::put(F f, Money value)
{
    sheet.setMoney(int(f), value);
}

bool AwardCalculation::parametersBroken() const
{
    // A jubilee gross-up divides by 100 - t, an annual one by 100 less all four rates. Annual
    // rates of 60, 20, 10 and 10 leave zero and give true; a jubilee tax rate of 100 does the
    // same.
    try {
        const Money t = m(F::lblPOrez);
        if (!annual())
            return Money(100) - t == Money();
        return Money(100) - t - m(F::lblPIO) - m(F::lblZO) - m(F::lblNEz) == Money();
    } catch (const MoneyRangeError&) {
        return true;  // rates beyond the currency range
    }
}

// Used where the gross-up can't divide. Only results are zeroed, and `other` is the amount box
// that was not typed, so the typed amount stays in view.
void AwardCalculation::zeroResults(F other)
{
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(other, QStringLiteral("0"));
}

void AwardCalculation::setOrder(const OstaleZarade::Nalog& n)
{
    // The id is stored before the number box is emptied, so whatever the change handler does
    // already sees the new order.
    idNoz_ = n.id;
    sheet.setText(F::txtID_Radnik, QString());
    // Called directly as well, so that clearing the old payee doesn't depend on the number box
    // having held something to change.
    clearPayee();
    put(F::txtNeoporezivi, n.neoporezivi);
    sheet.setText(F::lblPOrez, plainNumber(n.porez));
    // A jubilee order leaves the contribution rates at the "0" set in the constructor.
    if (annual()) {
        sheet.setText(F::lblRacun_Porez, n.racunPoreza);
        sheet.setText(F::lblPOziv_Porez, n.pozivPoreza);
        sheet.setText(F::lblPIO, plainNumber(n.pio));
        sheet.setText(F::lblZO, plainNumber(n.zo));
        sheet.setText(F::lblNEz, plainNumber(n.nez));
    }
    // The check reads the rates from the boxes, so it has to follow the lines that fill them.
    if (parametersBroken())
        messages().message(QStringLiteral("GRESKA! Parametri nisu dobri!"), MessageIcon::Warning);
}

void AwardCalculation::clearOrder()
{
    idNoz_ = 0;
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
    for (F f : {F::txtNeoporezivi, F::lblPOrez})
        sheet.setText(f, QStringLiteral("0"));
    if (annual()) {
        for (F f : {F::lblPIO, F::lblZO, F::lblNEz})
            sheet.setText(f, QStringLiteral("0"));
        sheet.setText(F::lblRacun_Porez, QString());
        sheet.setText(F::lblPOziv_Porez, QString());
    }
}

void AwardCalculation::calculated(F other, const std::function<void()>& rule)
{
    // `other` is the amount box being worked out; the remaining one of the net and gross pair is
    // the start. fromNet passes the gross box, so the start is the net box, and the boxes written
    // are the five results plus the gross.
    std::vector<int> written = fieldIds(kResults);
    written.push_back(int(other));
    stamp_.calculate(sheet, int(other == F::txtBruto ? F::txtNeto : F::txtBruto), written, rule);
}

void AwardCalculation::fromNet()
{
    calculated(F::txtBruto, [this] { netToGross(); });
}

void AwardCalculation::fromGross()
{
    calculated(F::txtNeto, [this] { grossToNet(); });
}

void AwardCalculation::netToGross()
{
    const Money net = m(F::txtNeto);
    const Money n0 = m(F::txtNeoporezivi);
    const Money t = m(F::lblPOrez);
    // Tested before the divisor: a net within the non-taxable part needs no division, so it gets
    // its gross even at rates that leave the divisor at zero. Equality counts as untaxed.
    if (n0 >= net) {
        // The contributions and the total of an earlier keystroke would
        // otherwise be posted beside this gross.
        for (F f : kResults)
            sheet.setText(f, QStringLiteral("0"));
        // With nothing withheld the gross equals the net, and for an annual award so does the
        // total obligation.
        put(F::txtBruto, net);
        if (annual())
            put(F::txtOBAVEZA, net);
        return;
    }
    if (parametersBroken())
        return zeroResults(F::txtBruto);
    if (!annual()) {
        // The tax is t/(100 - t) of the taxed part of the net. For net 10000, non-taxable 1000 and
        // t 10 it is 9000 x 10 / 90 = 1000, giving a gross of 11000; 10 per cent of 11000 - 1000
        // is again 1000.
        put(F::txtPorez, (net - n0).mulDiv(t, Money(100) - t, 2));
        put(F::txtBruto, net + m(F::txtPorez));
        return;
    }
    const Money p = m(F::lblPIO), z = m(F::lblZO), n = m(F::lblNEz);
    const Money g1 = grossUp(net, t, n0, p, z, n);
    put(F::txtBruto, g1);
    // Only the tax base is reduced by the non-taxable part; the contributions below are due on the
    // whole gross.
    put(F::txtPorez, (g1 - n0).share(t, 2));
    put(F::txtPIO, g1.share(p, 2));
    put(F::txtZO, g1.share(z, 2));
    put(F::txtNEZ, g1.share(n, 2));
    // Replaces g1 with the net plus the amounts just written, so the boxes add up exactly even
    // where no gross leaves the net to the para and g1 is only the gross-up.
    put(F::txtBruto, net + m(F::txtPorez) + m(F::txtPIO) + m(F::txtZO) + m(F::txtNEZ));
    // The contributions are added a second time as the employer's: a gross of 10000 with
    // contributions of 2000 gives an obligation of 12000.
    put(F::txtOBAVEZA, m(F::txtBruto) + m(F::txtPIO) + m(F::txtZO) + m(F::txtNEZ));
}

void AwardCalculation::grossToNet()
{
    const Money g = m(F::txtBruto);
    const Money n0 = m(F::txtNeoporezivi);
    // The same limit as in netToGross, compared with the gross here. No divisor check is needed,
    // because this direction only takes shares and subtracts.
    if (n0 >= g) {
        for (F f : kResults)
            sheet.setText(f, QStringLiteral("0"));
        put(F::txtNeto, g);
        if (annual())
            put(F::txtOBAVEZA, g);
        return;
    }
    put(F::txtPorez, (g - n0).share(m(F::lblPOrez), 2));
    if (!annual()) {
        put(F::txtNeto, (g - m(F::txtPorez)).rounded(2));
        return;
    }
    put(F::txtPIO, g.share(m(F::lblPIO), 2));
    put(F::txtZO, g.share(m(F::lblZO), 2));
    put(F::txtNEZ, g.share(m(F::lblNEz), 2));
    // Subtracts the rounded amounts from the boxes, so net and deductions add up to the typed
    // gross. A gross of 10000 less tax 900 and contributions 2000 leaves 7100.
    put(F::txtNeto, (g - m(F::txtPorez) - m(F::txtPIO) - m(F::txtZO) - m(F::txtNEZ)).rounded(2));
    put(F::txtOBAVEZA, g + m(F::txtPIO) + m(F::txtZO) + m(F::txtNEZ));
}

void AwardCalculation::clearPayee()
{
    // Without a payee post() refuses. The employee number itself is left alone, since this also
    // runs from that box's change handler, while the user may still be typing.
    payee_.reset();
    stamp_.clear();
    for (F f : {F::txtPrezime, F::txtIme, F::txtJMBG, F::txtOpis})
        sheet.setText(f, QString());
    for (F f : {F::txtNeto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    sheet.setFlag(F::cmdKnjizi, false);
}

void AwardCalculation::choosePayee()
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
    // `employee` is filled only when the number was read and a database is set, so past this check
    // both `id` and `db_` can be dereferenced.
    if (!employee) {
        clearPayee();
        return;
    }
    payee_ = id;
    // Drops the previous payee's calculation, so it can't be posted under the new number.
    stamp_.clear();
    sheet.setText(F::txtPrezime, (*employee)[0]);
    sheet.setText(F::txtIme, (*employee)[1]);
    sheet.setText(F::txtJMBG, (*employee)[2]);
    sheet.setText(F::txtOpis, (*employee)[3]);
    sheet.setFlag(F::cmdKnjizi, true);
    // Zeroed before the stored row is sought: a payee with no row in this order starts from zeros,
    // not from the amounts of the one before.
    for (F f : {F::txtNeto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (rows.isEmpty())
        return;
    if (const std::optional<OstaleZarade::Obracun> row = OstaleZarade::obracun(*db_, rows.first()))
        showStored(*row);
}

void AwardCalculation::showStored(const OstaleZarade::Obracun& row)
{
    put(F::txtNeto, row.neto);
    put(F::txtPorez, row.porez);
    put(F::txtBruto, row.bruto);
    // The contributions and the total belong to the stored gross too.
    if (annual()) {
        put(F::txtPIO, row.pio);
        put(F::txtZO, row.zo);
        put(F::txtNEZ, row.nez);
        put(F::txtOBAVEZA, row.obaveza);
    }
    // The divisor check is passed as a function, so it is answered from the rates in the boxes at
    // the moment it is called.
    storedRow(stamp_, *this, int(F::txtNeto), int(F::txtBruto), [this] { return !parametersBroken(); }, kind_);
}

bool AwardCalculation::post()
{
    if (!payee_ || !db_) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    // The stamp names the box the calculation started from, and the lambda turns that into the
    // direction to run again.
    const std::optional<Sheet> row = stamp_.toPost(
        sheet, [this](int from) { F(from) == F::txtNeto ? fromNet() : fromGross(); },
        QStringLiteral("Unesite ponovo NETO ili bruto iznos pa proknji`ite."));
    if (!row)
        return false;
    // From here the amounts come from the row to be posted, not from the live sheet.
    auto amount = [&row](F f) { return row->money(int(f)); };
    const Money gross = amount(F::txtBruto);
    if (trimBlanks(row->text(int(F::txtIme))).isEmpty() || gross == Money() || amount(F::txtNeto) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    // The non-taxable part is capped at the gross: with 15000 non-taxable and a gross of 10000 the
    // row counts 10000, so it can't push the order's taxable sum below zero.
    if (!orderTotalsInRange(amount(F::txtNeto), std::min(amount(F::txtNeoporezivi), gross), gross)) {
        messages().message(QStringLiteral("Ukupni iznosi naloga sa ovim obra~unom bili bi van opsega koji program "
                                          "mo`e da ra~una! Obra~un nije proknji`en."),
                           MessageIcon::Warning);
        return false;
    }
    std::vector<PayeeStamp::Value> values =
        stamp_.taxed(*row, int(F::lblPOrez), int(F::txtPorez), int(F::txtNeoporezivi));
    if (annual()) {
        // The employer's contributions are the employee's.
        for (const auto& [column, f] :
             {std::pair{"Doprinosi_PIO", F::txtPIO}, std::pair{"Doprinosi_zo", F::txtZO},
              std::pair{"Doprinosi_nez", F::txtNEZ}, std::pair{"Doprinosi_PIO_F", F::txtPIO},
              std::pair{"Doprinosi_zo_F", F::txtZO}, std::pair{"Doprinosi_nez_F", F::txtNEZ},
              std::pair{"ukupno_obaveza", F::txtOBAVEZA}})
            values.push_back({column, QVariant::fromValue(amount(f)), int(f)});
    }
    // Reached only after every check has passed, so a refused posting writes nothing.
    stamp_.write(*db_, idNoz_, *payee_, true, values);
    return true;
}

bool AwardCalculation::orderTotalsInRange(Money neto, Money neoporezivi, Money bruto) const
{
    std::vector<TextListRow> rows = AwardList::load(*db_, kind_, idNoz_).rows;
    const int idOoz = annual() ? AwardList::kaIdOoz : AwardList::kjIdOoz;
    TextListRow own;
    // Every cell starts as a zero amount and only the columns the totals read are filled; this row
    // exists for the trial sum alone and is not shown.
    own.cells.assign(std::size_t(annual() ? AwardList::kaBrojKolona : AwardList::kjBrojKolona), ListCell(Money()));
    own.cells[std::size_t(annual() ? AwardList::kaNeto : AwardList::kjNeto)] = neto;
    own.cells[std::size_t(annual() ? AwardList::kaNeoporezivi : AwardList::kjNeoporezivi)] = neoporezivi;
    own.cells[std::size_t(annual() ? AwardList::kaBruto : AwardList::kjBruto)] = bruto;
    // The posting writes over the payee's first row of the order.
    const QList<qint64> stored = OstaleZarade::obracuniRadnika(*db_, idNoz_, *payee_);
    // Staying at the end means the payee has no row yet and the new one is appended; otherwise it
    // replaces the old row, which would be counted twice if both stayed.
    auto replaced = rows.end();
    if (!stored.isEmpty())
        replaced = std::find_if(rows.begin(), rows.end(), [&](const TextListRow& r) {
            return leadingCode(r.cells[std::size_t(idOoz)]) == stored.first();
        });
    if (replaced != rows.end())
        *replaced = std::move(own);
    else
        rows.push_back(std::move(own));
    // Run only to see whether it throws; the totals themselves are dropped. Reading the rates is
    // inside the try, so a rate out of range also gives false.
    try {
        if (annual())
            AwardList::annual(rows, m(F::lblPOrez), m(F::lblPIO), m(F::lblZO), m(F::lblNEz));
        else
            AwardList::jubilee(rows, m(F::lblPOrez));
    } catch (const MoneyRangeError&) {
        return false;
    }
    return true;
}

namespace AwardList {

std::vector<TextListColumn> columns(int kind)
{
    auto left = [](const char* header, int width) { return TextListColumn{QString::fromLatin1(header), width}; };
    auto right = [](const char* header, int width) {
        return TextListColumn{QString::fromLatin1(header), width, true};
    };
    // The order here must match JubileeColumn and AnnualColumn and the columns picked in load(),
    // because cells are reached by those indexes.
    std::vector<TextListColumn> c{left("Prezime i ime", 3000), left("ID", 1000), right("BRUTO", 1500),
                                  right("Neoporezivi deo", 1500), right("Porez", 1500)};
    if (kind == 2) {
        for (const char* h : {"PIO", "ZDR", "NEZ"})
            c.push_back(right(h, 1500));
    }
    c.push_back(right("NETO", 1500));
    if (kind == 2)
        c.push_back(right("OBAVEZA", 1500));
    for (const char* h : {"Banka", "Teku}i ra~un", "Partija", "ID_OOZ"})
        c.push_back(left(h, 1700));
    return c;
}

Load load(Database& db, int kind, qint64 idNoz)
{
    namespace cl = ContractList;
    cl::Load all = cl::load(db, idNoz);
    // Source columns listed in the order of the enum for the kind; a column inserted in one place
    // has to be inserted in the other and in columns().
    const std::vector<int> picked =
        kind == 2 ? std::vector<int>{cl::kIme, cl::kId, cl::kBruto, cl::kNeoporezivi, cl::kPorez, cl::kPio, cl::kZo,
                                     cl::kNez, cl::kNeto, cl::kObaveza, cl::kBanka, cl::kTekuciBanke, cl::kPartija,
                                     cl::kIdOoz}
                  : std::vector<int>{cl::kIme, cl::kId, cl::kBruto, cl::kNeoporezivi, cl::kPorez, cl::kNeto,
                                     cl::kBanka, cl::kTekuciBanke, cl::kPartija, cl::kIdOoz};
    Load result;
    result.missingEmployee = all.missingEmployee;
    result.rows.reserve(all.rows.size());
    for (TextListRow& r : all.rows) {
        TextListRow row;
        row.cells.reserve(picked.size());
        // Cells are moved out of the local list, so a source column may appear only once in
        // `picked`.
        for (int i : picked)
            row.cells.push_back(std::move(r.cells[i]));
        result.rows.push_back(std::move(row));
    }
    return result;
}

namespace {

Money sumColumn(const std::vector<TextListRow>& rows, int column)
{
    Money total;
    for (const TextListRow& r : rows)
        total += r.cells[column].amount();
    return total;
}

}  // namespace

Totals jubilee(const std::vector<TextListRow>& rows, Money rate)
{
    Totals t;
    if (rows.empty())
        return t;
    // Sums are rounded to whole dinars before the tax is taken, so it can differ from the sum of
    // the rows' taxes. Two rows with gross 11000.30 and non-taxable 1000 give 22001 - 2000 =
    // 20001, and at 10 per cent a tax of 2000.
    const Money g = sumColumn(rows, kjBruto).rounded(0);
    const Money s = sumColumn(rows, kjNeoporezivi).rounded(0);
    t.broj = int(rows.size());
    t.bruto = g;
    t.neto = sumColumn(rows, kjNeto).rounded(0);
    t.neoporezivo = s;
    t.porez = (g - s).share(rate, 0);
    t.osnovica = g - s;
    return t;
}

Totals annual(const std::vector<TextListRow>& rows, Money t, Money p, Money z, Money n)
{
    Totals r;
    if (rows.empty())
        return r;
    // Only the net and non-taxable columns are summed; the gross and the rest are worked out anew
    // from these two, not added up from the rows.
    const Money net = sumColumn(rows, kaNeto), np = sumColumn(rows, kaNeoporezivi);
    r.broj = int(rows.size());
    r.neto = net;
    r.neoporezivo = np;
    // At a zero divisor the count, net and non-taxable sums still stand and the other totals stay
    // 0.
    const Money divisor = Money(100) - t - p - z - n;
    if (divisor == Money())
        return r;
    const Money g0 = grossUp(net, t, np, p, z, n);
    const Money porez = (g0 - np).share(t, 2), pio = g0.share(p, 2), zo = g0.share(z, 2), nez = g0.share(n, 2);
    // Built as in netToGross, from the net plus the rounded parts, so the totals line adds up to
    // the para.
    const Money bruto = net + porez + pio + zo + nez;
    r.bruto = bruto;
    r.porez = porez;
    r.pio = pio;
    r.zo = zo;
    r.nez = nez;
    r.obaveza = bruto + pio + zo + nez;
    return r;
}

}  // namespace AwardList
