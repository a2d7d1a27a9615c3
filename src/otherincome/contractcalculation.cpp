/*
 * Works out what a contract payee gets and costs under one order, from a typed net or a typed
 * gross, and posts the outcome. The sheet is the shared state: an order loads its rates and
 * amounts into it, the employee number fills the payee's boxes, and each calculation reads and
 * writes those same boxes. From the net, kinds 7 and 8 have formulas of their own; other kinds go
 * through IncomeCalculation. Calculations run inside the stamp, and posting takes its amounts from
 * the row the stamp hands back. The calls go in order: order, payee, amount, post.
 */
#include "otherincome/contractcalculation.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QMap>
#include <QtCore/QVariant>

using F = ContractField;

namespace {

const char* const kNames[] = {PLATE_CONTRACT_FIELDS(PLATE_SHEET_FIELD_NAME)};

const QString kParametri = QStringLiteral("GRESKA! Parametri nisu dobri!");

// The sheet field and the row's column of each amount a posting stores
// beside the net, the tax and the gross.
struct Column {
    F field;
    const char* column;
};
const Column kStored[] = {
    {F::txtPIO, "Doprinosi_PIO"},   {F::txtZO, "Doprinosi_zo"},   {F::txtNEZ, "Doprinosi_nez"},
    {F::txtPIOF, "Doprinosi_PIO_F"}, {F::txtZOF, "Doprinosi_zo_F"}, {F::txtNEZF, "Doprinosi_nez_F"},
    {F::txtOBAVEZA, "ukupno_obaveza"},
};

// Neither the net nor the gross is listed, because either may be the amount typed. The one being
// worked out is added by calculated() and zeroResults().
const F kResults[] = {F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtPIOF, F::txtZOF, F::txtNEZF, F::txtOBAVEZA};

const QString kKako = QStringLiteral("Unesite ponovo NETO ili bruto iznos pa proknji`ite.");

// What a calculation reads: the days that set the non-taxable amount and
// the hours stored beside them (first, so that a change of the days is
// named by the box typed rather than the amount it sets), the order's rates
// (a double click may change them), its amounts, then the two amounts it
// starts from.
std::vector<CalculationStamp::Input> inputs()
{
    using S = CalculationStamp;
    return {S::input(F::txtBrojDana, "Broj dana/sati:"), S::input(F::txtBrojSAti, "Broj dana/sati:"),
            S::input(F::lblPOrez, "Porez:"),         S::input(F::lblPIO, "PIO:"),
            S::input(F::lblZO, "ZO:"),               S::input(F::lblNEz, "NEZ:"),
            S::input(F::lblPIOF, "PIO F:"),          S::input(F::lblZOF, "ZO F:"),
            S::input(F::lblNEZF, "NEZ F:"),          S::input(F::txtNeoporezivi, "Neoporezivi deo:"),
            S::input(F::txtNormirani, "Norm. tro{kovi:"), S::input(F::txtMinimalna, "Min.osnovica BRUTO/NETO:"),
            S::input(F::txtMinimalnaN, "Min.osnovica BRUTO/NETO:"), S::input(F::txtNeto, "NETO IZNOS:"),
            S::input(F::txtBruto, "Bruto:")};
}

// The same eight fields as kResults, with their captions; a result added to one list belongs in
// the other too.
std::vector<CalculationStamp::Input> results()
{
    using S = CalculationStamp;
    return {S::input(F::txtPorez, "Porez na zarade:"),      S::input(F::txtPIO, "Doprinosi PIO"),
            S::input(F::txtZO, "Doprinosi ZO"),             S::input(F::txtNEZ, "Doprinosi NEZ"),
            S::input(F::txtPIOF, "Doprinosi PIO firma"),    S::input(F::txtZOF, "Doprinosi ZO firma"),
            S::input(F::txtNEZF, "Doprinosi NEZ firma"),    S::input(F::txtOBAVEZA, "Ukupna obaveza")};
}

}  // namespace

// The argument serves only to pick the overload by its type; the table is built once, on the first
// call, and shared afterwards.
const SheetFields& sheetFields(ContractField)
{
    static const SheetFields fields("contract-income", kNames);
    return fields;
}

ContractCalculation::ContractCalculation() : stamp_(inputs(), results(), int(F::txtNeto), int(F::txtBruto))
{
    // The handlers hold this, so the object must stay where it was built. Code that sets these two
    // fields runs their rules too, just as typing does.
    sheet.onChange(F::txtBrojDana, [this](ContractSheet&) { daysRule(); });
    sheet.onChange(F::txtID_Radnik, [this](ContractSheet&) { choosePayee(); });
    for (F f : {F::txtBrojDana, F::txtBrojSAti, F::txtNeto, F::txtNeoporezivi, F::txtNormirani, F::txtPorez,
                F::txtMinimalna, F::txtMinimalnaN, F::txtPIO, F::txtPIOF, F::txtZO, F::txtZOF, F::txtNEZ,
                F::txtNEZF, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::lblStari, QStringLiteral("0"));
}

// Read from the label on every call and not kept, so the rules follow the label as soon as it
// changes.
int ContractCalculation::kind() const
{
    return leadingCode(sheet.text(F::lblID_TIp));
}

Money ContractCalculation::m(F f) const
{
    return sheet.money(int(f));
}

void ContractCalculation::put(F f, Money value)
{
    sheet.setMoney(int(f), value);
}

namespace {

// The internship divisor: 10000 - (t + s)(100 - a7), to four decimals.
Money internshipDivisor(const ContractSheet& s)
{
    auto m = [&s](F f) { return s.money(int(f)); };
    const Money ts = m(F::lblPOrez) + m(F::lblPIO) + m(F::lblZO) + m(F::lblNEz);
    // The share of the total that is left as net, times 10000. With rates adding up to 30 and
    // lblNorm 20, it is 10000 - 30 * 80 = 7600: the net is 76 per cent of the total.
    return Money(10000) - ts * (Money(100) - m(F::lblNorm));
}

}  // namespace

bool ContractCalculation::parametersBroken() const
{
    try {
        const bool general = IncomeCalculation::parametersBroken(generalOrder());
        // For kinds 7 and 8 a broken general order counts only while txtNormirani is above zero.
        // Their own divisor counts regardless, since a zero there would be divided by.
        const bool costs = m(F::txtNormirani) > Money();
        switch (kind()) {
        case 8:
            return (costs && general) || Money(100) - m(F::lblPOrez) == Money();
        case 7:
            return (costs && general) || internshipDivisor(sheet) == Money();
        default:
            return general;
        }
    } catch (const std::exception&) {
        return true;  // rates beyond the currency range
    }
}

// Leaves the typed amount alone and clears everything derived from it. The zero in the other
// amount also makes post() refuse the row.
void ContractCalculation::zeroResults(F other)
{
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(other, QStringLiteral("0"));
}

// lblID_TIp is not set here, yet the parameter check depends on the kind, so the label must
// already hold the order's kind.
void ContractCalculation::setOrder(const OstaleZarade::Nalog& n)
{
    idNoz_ = n.id;
    sheet.setText(F::txtID_Radnik, QString());
    // Must come before the non-taxable amount is loaded: emptying the days runs daysRule(), which
    // for kind 13 would overwrite that amount.
    clearPayee();
    // Kept apart from the box because for kind 13 the box holds the product with the days, while
    // this stays the amount for one day.
    neoporeziviDeo_ = n.neoporezivi;
    sheet.setText(F::txtNeoporezivi, plainNumber(n.neoporezivi));
    sheet.setText(F::txtNormirani, plainNumber(n.normirani));
    sheet.setText(F::lblNorm, plainNumber(n.normirani));
    sheet.setText(F::txtMinimalna, plainNumber(n.minimalna));
    sheet.setText(F::lblMinimalna, plainNumber(n.minimalna));
    sheet.setText(F::lblPOrez, plainNumber(n.porez));
    sheet.setText(F::lblPIO, plainNumber(n.pio));
    sheet.setText(F::lblZO, plainNumber(n.zo));
    sheet.setText(F::lblNEz, plainNumber(n.nez));
    sheet.setText(F::lblPIOF, plainNumber(n.pioF));
    sheet.setText(F::lblZOF, plainNumber(n.zoF));
    sheet.setText(F::lblNEZF, plainNumber(n.nezF));
    sheet.setText(F::lblRacun_Porez, n.racunPoreza);
    sheet.setText(F::lblPOziv_Porez, n.pozivPoreza);
    if (parametersBroken()) {
        messages().message(kParametri, MessageIcon::Warning);
        sheet.setText(F::txtMinimalnaN, QStringLiteral("0"));
        return;
    }
    // Comes last, as it reads the rates and the minimal base back from the boxes filled above.
    minimalNet();
}

void ContractCalculation::clearOrder()
{
    idNoz_ = 0;
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
    neoporeziviDeo_ = Money();
    for (F f : {F::txtNeoporezivi, F::txtNormirani, F::txtMinimalna, F::txtMinimalnaN, F::lblNorm, F::lblPOrez,
                F::lblMinimalna, F::lblPIO, F::lblZO, F::lblNEz, F::lblPIOF, F::lblZOF, F::lblNEZF})
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::lblRacun_Porez, QString());
    sheet.setText(F::lblPOziv_Porez, QString());
}

void ContractCalculation::minimalNet()
{
    put(F::txtMinimalnaN, IncomeCalculation::minimalNet(generalOrder()));
}

// Runs a rule under the stamp, telling it which amount the rule starts from and which fields it
// writes. `other` is the amount being worked out, so the starting one is its opposite: txtBruto
// here means the calculation starts from the net.
void ContractCalculation::calculated(F other, const std::function<void()>& rule)
{
    std::vector<int> written = fieldIds(kResults);
    written.push_back(int(other));
    stamp_.calculate(sheet, int(other == F::txtBruto ? F::txtNeto : F::txtBruto), written, rule);
}

void ContractCalculation::fromNet()
{
    calculated(F::txtBruto, [this] {
        const Money net = m(F::txtNeto);
        const int k = kind();
        if (k == 8) {
            // At a tax rate of 100 publicWorks() would divide by zero. The results are cleared so
            // that those of an earlier calculation do not stay beside the new net.
            if (Money(100) - m(F::lblPOrez) == Money())
                return zeroResults(F::txtBruto);
            publicWorks(net);
            return;
        }
        if (k == 7) {
            // At or above the minimal base nothing is calculated, and the results
            // of an earlier keystroke must not be posted with this net.
            if (m(F::txtMinimalna) > net)
                internship(net);
            else
                zeroResults(F::txtBruto);
            return;
        }
        writeResult(IncomeCalculation::fromNet(generalOrder(), net), F::txtBruto);
    });
}

// Takes the values from the boxes and not from the order record, so a rate or non-taxable amount
// changed by hand counts in the next calculation.
IncomeCalculation::Order ContractCalculation::generalOrder() const
{
    IncomeCalculation::Order o;
    o.porez = m(F::lblPOrez);
    o.pio = m(F::lblPIO);
    o.zo = m(F::lblZO);
    o.nez = m(F::lblNEz);
    o.pioF = m(F::lblPIOF);
    o.zoF = m(F::lblZOF);
    o.nezF = m(F::lblNEZF);
    o.neoporezivi = m(F::txtNeoporezivi);
    o.normirani = m(F::txtNormirani);
    o.minimalna = m(F::txtMinimalna);
    o.minimalnaNeto = m(F::txtMinimalnaN);
    return o;
}

void ContractCalculation::writeResult(const IncomeCalculation::Result& r, F other)
{
    // Kept in a member because no box shows it; post() stores it for the advance kind.
    osnovicaDoprinosi_ = r.osnovicaDoprinosi;
    if (!r.valid)
        return zeroResults(other);
    put(other, other == F::txtBruto ? r.bruto : r.neto);
    put(F::txtPorez, r.porez);
    put(F::txtPIO, r.pio);
    put(F::txtZO, r.zo);
    put(F::txtNEZ, r.nez);
    put(F::txtPIOF, r.pioF);
    put(F::txtZOF, r.zoF);
    put(F::txtNEZF, r.nezF);
    put(F::txtOBAVEZA, r.obaveza);
}

void ContractCalculation::publicWorks(Money net)
{
    // The contributions are taken on the minimal base, whatever the net is; only the tax depends
    // on the net.
    const Money M = m(F::txtMinimalna);
    const Money t = m(F::lblPOrez);
    for (auto [box, rate] : {std::pair{F::txtPIO, F::lblPIO}, std::pair{F::txtZO, F::lblZO},
                             std::pair{F::txtNEZ, F::lblNEz}, std::pair{F::txtPIOF, F::lblPIOF},
                             std::pair{F::txtZOF, F::lblZOF}, std::pair{F::txtNEZF, F::lblNEZF}})
        put(box, M.share(m(rate), 2));
    const Money S = m(F::txtPIO) + net + m(F::txtZO) + m(F::txtNEZ);
    // The tax that is t per cent of S and the tax.
    put(F::txtPorez, S.mulDiv(t, Money(100) - t, 2));
    closing(net);
}

void ContractCalculation::internship(Money net)
{
    const Money DV = internshipDivisor(sheet);
    // Checked again although setOrder() warns of it, because a rate may have been changed since
    // the order was set.
    if (DV == Money()) {
        messages().message(kParametri, MessageIcon::Warning);
        zeroResults(F::txtBruto);
        return;
    }
    // T is the total whose levies leave exactly the net. Example with rates adding up to 30 and
    // lblNorm 20: a net of 7600 gives T = 7600 * 10000 / 7600 = 10000, B7 is 80 per cent of it,
    // 8000, the levies come to 2400, and 7600 + 2400 is T again. Rounding each levy to whole units
    // can move the sum slightly.
    const Money T = net.mulDiv(Money(10000), DV);
    const Money B7 = T.share(Money(100) - m(F::lblNorm), 0);
    put(F::txtPorez, B7.share(m(F::lblPOrez), 0));
    put(F::txtPIO, B7.share(m(F::lblPIO), 0));
    put(F::txtZO, B7.share(m(F::lblZO), 0));
    put(F::txtNEZ, B7.share(m(F::lblNEz), 0));
    // The firm's contributions are taken on the minimal base, not on B7 like the payee's.
    const Money M = m(F::txtMinimalna);
    put(F::txtPIOF, M.share(m(F::lblPIOF), 0));
    put(F::txtZOF, M.share(m(F::lblZOF), 0));
    put(F::txtNEZF, M.share(m(F::lblNEZF), 0));
    closing(net);
}

// Expects the tax and all contributions to be in their boxes already. The gross goes first,
// because the total obligation is read from it.
void ContractCalculation::closing(Money net)
{
    put(F::txtBruto, net + m(F::txtPorez) + m(F::txtPIO) + m(F::txtZO) + m(F::txtNEZ));
    put(F::txtOBAVEZA, m(F::txtBruto) + m(F::txtPIOF) + m(F::txtZOF) + m(F::txtNEZF));
}

void ContractCalculation::fromGross()
{
    calculated(F::txtNeto,
               [this] { writeResult(IncomeCalculation::fromGross(generalOrder(), m(F::txtBruto)), F::txtNeto); });
}

void ContractCalculation::daysRule()
{
    if (kind() != 13)
        return;
    // Multiplies the order's daily amount and not the box, which would grow with each change.
    // Example: 2500 a day for 4 days gives 10000, and 5 days then give 12500.
    put(F::txtNeoporezivi, neoporeziviDeo_ * m(F::txtBrojDana));
}

// Also switches cmdKnjizi off; choosePayee() switches it on again once an employee is found.
void ContractCalculation::clearPayee()
{
    stamp_.clear();
    for (F f : {F::txtBrojSAti, F::txtBrojDana, F::txtPrezime, F::txtIme, F::txtJMBG, F::txtOpis})
        sheet.setText(f, QString());
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::txtNeto, QStringLiteral("0"));
    sheet.setText(F::txtBruto, QStringLiteral("0"));
    sheet.setFlag(F::cmdKnjizi, false);
    sheet.setText(F::lblStari, QStringLiteral("0"));
}

namespace {

std::optional<qint64> employeeNumber(const ContractSheet& s)
{
    return typedEmployeeNumber(s.text(F::txtID_Radnik));
}

}  // namespace

// Runs on each change of the number, so a half-typed or unknown one simply clears the payee. Past
// that check both the id and db_ are known to be set, which the calls below rely on.
void ContractCalculation::choosePayee()
{
    const std::optional<qint64> id = employeeNumber(sheet);
    std::optional<QVariantMap> employee;
    if (id && db_) {
        Recordset rs = db_->openRecordset(
            QStringLiteral("SELECT Prezime, Ime, JMBG, radno_mesto FROM radnici WHERE id_radnik = ?"), {*id});
        if (!rs.eof())
            employee = QVariantMap{{QStringLiteral("Prezime"), rs.field(0).text()},
                                   {QStringLiteral("Ime"), rs.field(1).text()},
                                   {QStringLiteral("JMBG"), rs.field(2).text()},
                                   {QStringLiteral("radno_mesto"), rs.field(3).text()}};
    }
    if (!employee) {
        clearPayee();
        return;
    }
    sheet.setText(F::txtPrezime, employee->value(QStringLiteral("Prezime")).toString());
    sheet.setText(F::txtIme, employee->value(QStringLiteral("Ime")).toString());
    sheet.setText(F::txtJMBG, employee->value(QStringLiteral("JMBG")).toString());
    sheet.setText(F::txtOpis, employee->value(QStringLiteral("radno_mesto")).toString());
    sheet.setFlag(F::cmdKnjizi, true);
    sheet.setText(F::lblStari, QStringLiteral("0"));
    stamp_.clear();
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (!rows.isEmpty()) {
        const std::optional<int> answer = messages().showMessage(
            QStringLiteral("Ve} postoji obra~un za izabrano lice na ovom nalogu. Da li `elite da radite novi?"), 0,
            true);
        // Only the answer 1 starts a new calculation; no answer at all counts as a refusal and
        // shows the first stored row. If that row can no longer be read, the code goes on to an
        // empty calculation.
        if (answer != 1) {
            if (const std::optional<OstaleZarade::Obracun> row = OstaleZarade::obracun(*db_, rows.first())) {
                showStored(*row);
                return;
            }
        }
    }
    for (F f : {F::txtBrojSAti, F::txtBrojDana, F::txtNeto, F::txtBruto})
        sheet.setText(f, QStringLiteral("0"));
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::lblStari, QStringLiteral("0"));
}

void ContractCalculation::showStored(const OstaleZarade::Obracun& row)
{
    const std::pair<F, Money> amounts[] = {
        {F::txtNeto, row.neto},   {F::txtPorez, row.porez}, {F::txtBruto, row.bruto},  {F::txtPIO, row.pio},
        {F::txtZO, row.zo},       {F::txtNEZ, row.nez},     {F::txtPIOF, row.pioF},    {F::txtZOF, row.zoF},
        {F::txtNEZF, row.nezF},   {F::txtOBAVEZA, row.obaveza}};
    sheet.setText(F::txtBrojSAti, plainNumber(row.sati));
    // The days rule follows the stored days (kind 13: the non-taxable amount).
    sheet.setText(F::txtBrojDana, plainNumber(row.dani));
    for (const auto& [f, value] : amounts)
        sheet.setMoney(int(f), value);
    // Marks the sheet as showing a stored row; post() passes this mark on to the write. A new
    // calculation has 0 here.
    sheet.setText(F::lblStari, QStringLiteral("1"));
    // Posted again unchanged, the row keeps its base.
    osnovicaDoprinosi_ = row.osnovicaDoprinosi;
    // Comes after the boxes and the base are filled, so that the stamp is given the row as it is
    // shown.
    storedRow(stamp_, *this, int(F::txtNeto), int(F::txtBruto), [this] { return !parametersBroken(); });
}

// Labels without a prompt cannot be changed, and a cancelled question leaves the rate as it was.
// Nothing is recalculated here.
void ContractCalculation::overrideRate(F label, const AskNumber& ask)
{
    const char* const prompt = rateOverridePrompt(ContractSheet::nameOf(label));
    if (!prompt)
        return;
    if (const std::optional<TypedNumber> rate =
            ask({QString::fromLatin1(prompt), sheet.text(label), NumberQuestion::Kind::Rate}))
        sheet.setText(label, plainNumber(rate->money));
}

// Offered for kinds 3 and 13 only. For kind 13 the typed amount lasts until the days change, when
// daysRule() works it out again from the order's daily amount.
void ContractCalculation::overrideNonTaxable(const AskNumber& ask)
{
    const int k = kind();
    if (k != 3 && k != 13)
        return;
    if (const std::optional<TypedNumber> amount =
            ask({QStringLiteral("Unesite neoporezivi deo!"), std::nullopt, NumberQuestion::Kind::Amount}))
        sheet.setText(F::txtNeoporezivi, plainNumber(amount->money));
}

// Returns false after a refusal, with nothing written. The employee is looked up again, and since
// that needs both an id and db_, the write at the end may use them unchecked.
bool ContractCalculation::post()
{
    const std::optional<qint64> id = employeeNumber(sheet);
    bool found = false;
    if (id && db_)
        found = !db_->queryValue(QStringLiteral("SELECT id_radnik FROM radnici WHERE id_radnik = ?"), {*id}).isNull();
    if (!found) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return false;
    }
    if (kind() == 13 && m(F::txtBrojDana) == Money()) {
        messages().message(QStringLiteral("Niste uneli broj dnevnica!"), MessageIcon::Warning);
        return false;
    }
    // The stamp may need the calculation run again, so it is given a way to do so from whichever
    // amount was the starting one. Without a row nothing is posted.
    const std::optional<Sheet> row = stamp_.toPost(
        sheet, [this](int from) { F(from) == F::txtNeto ? fromNet() : fromGross(); }, kKako);
    if (!row)
        return false;
    auto amount = [&row](F f) { return row->money(int(f)); };
    const Money gross = amount(F::txtBruto);
    // A zero net or gross also stops results cleared by zeroResults(), such as a kind 7 net at or
    // above the minimal base.
    if (trimBlanks(row->text(int(F::txtIme))).isEmpty() || gross == Money() || amount(F::txtNeto) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    auto money = [](Money value) { return QVariant::fromValue(value); };
    std::vector<PayeeStamp::Value> values =
        stamp_.taxed(*row, int(F::lblPOrez), int(F::txtPorez), int(F::txtNeoporezivi));
    for (const Column& c : kStored)
        values.push_back({c.column, money(amount(c.field)), int(c.field)});
    for (const auto& [f, column] : {std::pair{F::txtBrojSAti, "broj_sati"}, std::pair{F::txtBrojDana, "broj_dana"}})
        values.push_back({column, row->number(int(f)), int(f)});
    values.push_back({"normirani_troskovi", money(gross.share(amount(F::txtNormirani), 0)), int(F::txtBruto)});
    if (kind() == kAdvanceKind) {
        // The bases the month's salary later subtracts with the advance.
        const Money t = amount(F::lblPOrez);
        // Works the base back from the tax: a tax of 1000 at 10 per cent gives 10000. A zero rate
        // gives a zero base instead of a division by zero.
        const Money taxBase = t > Money() ? amount(F::txtPorez).mulDiv(Money(100), t) : Money();
        values.push_back({"OSnovica_porez", money(taxBase), int(F::txtPorez)});
        values.push_back({"OSnovica_doprinosi", money(osnovicaDoprinosi_), int(F::txtBruto)});
    }
    stamp_.write(*db_, idNoz_, *id, sheet.text(F::lblStari) != QLatin1String("0"), values);
    return true;
}
