#include "otherincome/contractcalculation.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <cmath>

using F = ContractField;

namespace {

const char* const kNames[] = {PLATE_CONTRACT_FIELDS(PLATE_SHEET_FIELD_NAME)};

double R(double x, int decimals)
{
    return roundHalfEven(x, decimals);
}

// A rate taken to four decimals, as the currency type holds it.
Money m4(double x)
{
    return Money::fromDoubleOrZero(x);
}

const QString kParametri = QStringLiteral("GRESKA! Parametri nisu dobri!");

// The sheet field and the row's column of each value a posting stores as the
// box shows it, and a stored row loads back.
struct Column {
    F field;
    const char* column;
};
const Column kStored[] = {
    {F::txtBrojSAti, "broj_sati"},       {F::txtBrojDana, "broj_dana"},      {F::txtNeto, "NETO"},
    {F::txtPorez, "POrez_iznos"},        {F::txtBruto, "BRUTO"},             {F::txtPIO, "Doprinosi_PIO"},
    {F::txtZO, "Doprinosi_zo"},          {F::txtNEZ, "Doprinosi_nez"},       {F::txtPIOF, "Doprinosi_PIO_F"},
    {F::txtZOF, "Doprinosi_zo_F"},       {F::txtNEZF, "Doprinosi_nez_F"},    {F::txtOBAVEZA, "ukupno_obaveza"},
};

const F kResults[] = {F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtPIOF, F::txtZOF, F::txtNEZF, F::txtOBAVEZA};

}  // namespace

const SheetFields& sheetFields(ContractField)
{
    static const SheetFields fields("contract-income", kNames);
    return fields;
}

ContractCalculation::ContractCalculation()
{
    sheet.onChange(F::txtBrojDana, [this](ContractSheet&) { daysRule(); });
    sheet.onChange(F::txtID_Radnik, [this](ContractSheet&) { choosePayee(); });
    for (F f : {F::txtBrojDana, F::txtBrojSAti, F::txtNeto, F::txtNeoporezivi, F::txtNormirani, F::txtPorez,
                F::txtMinimalna, F::txtMinimalnaN, F::txtPIO, F::txtPIOF, F::txtZO, F::txtZOF, F::txtNEZ,
                F::txtNEZF, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::lblStari, QStringLiteral("0"));
}

int ContractCalculation::kind() const
{
    const double k = v(F::lblID_TIp);
    return std::fabs(k) < 1e9 ? int(k) : 0;
}

void ContractCalculation::put(F f, double value)
{
    sheet.setText(f, plainNumber(value));
}

namespace {

// The internship divisor: 10000 - (t + s)(100 - a7), to four decimals.
Money internshipDivisor(const ContractSheet& s)
{
    const Money sum = m4(s.number(F::lblPIO) + s.number(F::lblZO) + s.number(F::lblNEz));
    const Money ts = m4(s.number(F::lblPOrez)) + sum;
    return m4(10000 - ts.toDouble() * (100 - s.number(F::lblNorm)));
}

}  // namespace

bool ContractCalculation::parametersBroken() const
{
    try {
        const bool general = IncomeCalculation::parametersBroken(generalOrder());
        const bool costs = v(F::txtNormirani) > 0;
        switch (kind()) {
        case 8:
            return (costs && general) || 100 - v(F::lblPOrez) == 0;
        case 7:
            return (costs && general) || internshipDivisor(sheet) == Money();
        default:
            return general;
        }
    } catch (const std::exception&) {
        return true;  // rates beyond the currency range
    }
}

void ContractCalculation::zeroResults(F other)
{
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(other, QStringLiteral("0"));
}

void ContractCalculation::setOrder(const OstaleZarade::Nalog& n)
{
    idNoz_ = n.id;
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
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

void ContractCalculation::fromNet()
{
    const double net = v(F::txtNeto);
    const double t = v(F::lblPOrez);
    const int k = kind();
    if (k == 8) {
        if (100 - t == 0)
            return zeroResults(F::txtBruto);
        publicWorks(net);
        return;
    }
    if (k == 7) {
        // At or above the minimal base nothing is calculated, and the results
        // of an earlier keystroke must not be posted with this net.
        if (v(F::txtMinimalna) > net)
            internship(net);
        else
            zeroResults(F::txtBruto);
        return;
    }
    writeResult(IncomeCalculation::fromNet(generalOrder(), net), F::txtBruto);
}

IncomeCalculation::Order ContractCalculation::generalOrder() const
{
    IncomeCalculation::Order o;
    o.porez = v(F::lblPOrez);
    o.pio = v(F::lblPIO);
    o.zo = v(F::lblZO);
    o.nez = v(F::lblNEz);
    o.pioF = v(F::lblPIOF);
    o.zoF = v(F::lblZOF);
    o.nezF = v(F::lblNEZF);
    o.neoporezivi = v(F::txtNeoporezivi);
    o.normirani = v(F::txtNormirani);
    o.minimalna = v(F::txtMinimalna);
    o.minimalnaNeto = v(F::txtMinimalnaN);
    return o;
}

void ContractCalculation::writeResult(const IncomeCalculation::Result& r, F other)
{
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

void ContractCalculation::publicWorks(double net)
{
    const double M = v(F::txtMinimalna);
    const double t = v(F::lblPOrez);
    put(F::txtPIO, R(v(F::lblPIO) * M / 100, 2));
    put(F::txtZO, R(v(F::lblZO) * M / 100, 2));
    put(F::txtNEZ, R(v(F::lblNEz) * M / 100, 2));
    put(F::txtPIOF, R(v(F::lblPIOF) * M / 100, 2));
    put(F::txtZOF, R(v(F::lblZOF) * M / 100, 2));
    put(F::txtNEZF, R(v(F::lblNEZF) * M / 100, 2));
    const double S = v(F::txtPIO) + net + v(F::txtZO) + v(F::txtNEZ);
    put(F::txtPorez, R(S * t / (100 - t), 2));
    closing(net);
}

void ContractCalculation::internship(double net)
{
    const Money DV = internshipDivisor(sheet);
    if (DV == Money()) {
        messages().message(kParametri, MessageIcon::Warning);
        zeroResults(F::txtBruto);
        return;
    }
    const double a7 = v(F::lblNorm);
    const double t = v(F::lblPOrez);
    const Money T = m4(net * 10000 / DV.toDouble());
    const Money B7 = m4(R(T.toDouble() * (100 - a7) / 100, 0));
    const double b = B7.toDouble();
    put(F::txtPorez, R(b * t / 100, 0));
    put(F::txtPIO, R(b * v(F::lblPIO) / 100, 0));
    put(F::txtZO, R(b * v(F::lblZO) / 100, 0));
    put(F::txtNEZ, R(b * v(F::lblNEz) / 100, 0));
    const double M = v(F::txtMinimalna);
    put(F::txtPIOF, R(v(F::lblPIOF) * M / 100, 0));
    put(F::txtZOF, R(v(F::lblZOF) * M / 100, 0));
    put(F::txtNEZF, R(v(F::lblNEZF) * M / 100, 0));
    closing(net);
}

void ContractCalculation::closing(double net)
{
    put(F::txtBruto, net + v(F::txtPorez) + v(F::txtPIO) + v(F::txtZO) + v(F::txtNEZ));
    put(F::txtOBAVEZA, v(F::txtBruto) + v(F::txtPIOF) + v(F::txtZOF) + v(F::txtNEZF));
}

void ContractCalculation::fromGross()
{
    writeResult(IncomeCalculation::fromGross(generalOrder(), v(F::txtBruto)), F::txtNeto);
}

void ContractCalculation::daysRule()
{
    if (kind() != 13)
        return;
    put(F::txtNeoporezivi, neoporeziviDeo_.toDouble() * v(F::txtBrojDana));
}

void ContractCalculation::clearPayee()
{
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

// The employee number of the box: its value when that is a whole number.
std::optional<qint64> employeeNumber(const ContractSheet& s)
{
    if (trimBlanks(s.text(F::txtID_Radnik)).isEmpty())
        return std::nullopt;
    const double id = s.number(F::txtID_Radnik);
    if (id != std::floor(id) || std::fabs(id) > 1e15)
        return std::nullopt;
    return qint64(id);
}

}  // namespace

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
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (!rows.isEmpty()) {
        const std::optional<int> answer = messages().showMessage(
            QStringLiteral("Ve} postoji obra~un za izabrano lice na ovom nalogu. Da li `elite da radite novi?"), 0,
            true);
        if (answer != 1) {
            const std::optional<QVariantMap> row = OstaleZarade::obracun(*db_, rows.first());
            if (row) {
                for (const Column& c : kStored) {
                    const QVariant value = row->value(QString::fromLatin1(c.column));
                    put(c.field, value.isNull() ? 0.0 : value.toDouble());
                }
                // Posted again unchanged, the row keeps its base.
                osnovicaDoprinosi_ =
                    Money::fromDoubleOrZero(row->value(QStringLiteral("OSnovica_doprinosi")).toDouble());
                sheet.setText(F::lblStari, QStringLiteral("1"));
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

void ContractCalculation::overrideRate(F label)
{
    static const struct {
        F label;
        const char* prompt;
    } kPrompts[] = {
        {F::lblPIO, "Unesite vrednost doprinosa za PIO"},
        {F::lblZO, "Unesite vrednost doprinosa za ZO"},
        {F::lblNEz, "Unesite vrednost doprinosa za nezaposlenost"},
        {F::lblPIOF, "Unesite vrednost doprinosa za PIO na teret firme"},
        {F::lblZOF, "Unesite vrednost doprinosa za ZO na teret firme"},
        {F::lblNEZF, "Unesite vrednost doprinosa za nezaposlenost na teret firme"},
    };
    for (const auto& p : kPrompts) {
        if (p.label != label)
            continue;
        if (const std::optional<Money> rate = messages().askNumber(QString::fromLatin1(p.prompt), sheet.text(label)))
            sheet.setText(label, plainNumber(*rate));
        return;
    }
}

void ContractCalculation::overrideNonTaxable()
{
    const int k = kind();
    if (k != 3 && k != 13)
        return;
    if (const std::optional<Money> amount = messages().askNumber(QStringLiteral("Unesite neoporezivi deo!")))
        sheet.setText(F::txtNeoporezivi, plainNumber(*amount));
}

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
    if (kind() == 13 && v(F::txtBrojDana) == 0) {
        messages().message(QStringLiteral("Niste uneli broj dnevnica!"), MessageIcon::Warning);
        return false;
    }
    if (trimBlanks(sheet.text(F::txtIme)).isEmpty() || v(F::txtBruto) == 0 || v(F::txtNeto) == 0) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    const double gross = v(F::txtBruto);
    const double n0 = v(F::txtNeoporezivi);
    OstaleZarade::Vrednosti values;
    for (const Column& c : kStored)
        values.emplace_back(QString::fromLatin1(c.column), v(c.field));
    values.emplace_back(QStringLiteral("POrez_stopa"), v(F::lblPOrez));
    values.emplace_back(QStringLiteral("neoporezivi_deo"), n0 < gross ? n0 : gross);
    values.emplace_back(QStringLiteral("normirani_troskovi"), R(gross * v(F::txtNormirani) / 100, 0));
    if (kind() == kAdvanceKind) {
        // The bases the month's salary later subtracts with the advance.
        const double t = v(F::lblPOrez);
        const Money taxBase = t > 0 ? m4(v(F::txtPorez)) * Money(100) / m4(t) : Money();
        values.emplace_back(QStringLiteral("OSnovica_porez"), taxBase.toDouble());
        values.emplace_back(QStringLiteral("OSnovica_doprinosi"), osnovicaDoprinosi_.toDouble());
    }
    OstaleZarade::snimiObracun(*db_, idNoz_, *id, sheet.text(F::lblStari) != QLatin1String("0"), values);
    return true;
}
