#include "otherincome/severancecalculation.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "otherincome/contractlist.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QVariant>
#include <cmath>

using F = SeveranceField;

namespace {

const char* const kNames[] = {PLATE_SEVERANCE_FIELDS(PLATE_SHEET_FIELD_NAME)};

const F kRates[] = {F::lblNorm, F::lblPOrez, F::lblPIO, F::lblZO, F::lblNEz, F::lblPIOF, F::lblZOF, F::lblNEZF};
const F kAmounts[] = {F::txtNeto, F::txtBruto1, F::txtNeoporezivi, F::txtNormirani, F::txtPorez, F::txtBruto,
                      F::txtOBAVEZA};

// Two decimals, halves away from zero on the exact decimal of the value (a
// double at its 15 significant digits).
QString twoDecimals(double value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

QString twoDecimals(Money value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

}  // namespace

const SheetFields& sheetFields(SeveranceField)
{
    static const SheetFields fields("severance", kNames);
    return fields;
}

bool severanceRatesBroken(double porez, double normirani)
{
    const double x = porez * (100 - normirani) / 100;
    return !(100 - x > 0);
}

SeveranceGrossUp severanceGrossUp(Money neto, Money neoporezivi, double porez, double normirani)
{
    const QString zero = QStringLiteral("0.00");
    if (neoporezivi > neto)
        return {zero, zero, zero, twoDecimals(neto)};
    if (severanceRatesBroken(porez, normirani))
        return {zero, zero, zero, zero};
    const double x = porez * (100 - normirani) / 100;
    const double k = 100 / (100 - x);
    const Money t = Money::fromDouble((neto - neoporezivi).toDouble() * k);
    SeveranceGrossUp r;
    r.oporezivo = twoDecimals(t);
    double p = 0;
    if (normirani <= 0) {
        r.normirani = zero;
        p = t.toDouble() * porez / 100;
    } else {
        r.normirani = twoDecimals(normirani * readMoney(r.oporezivo).toDouble() / 100);
        p = (t - readMoney(r.normirani)).toDouble() * porez / 100;
    }
    r.porez = twoDecimals(p);
    r.bruto = twoDecimals(readMoney(r.porez) + neto);
    return r;
}

SeveranceCalculation::SeveranceCalculation()
{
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
    sheet.setText(F::txtNeoporezivi, plainNumber(n.neoporezivi));
    sheet.setText(F::lblNorm, plainNumber(n.normirani));
    sheet.setText(F::lblPOrez, plainNumber(n.porez));
    sheet.setText(F::lblPIO, plainNumber(n.pio));
    sheet.setText(F::lblZO, plainNumber(n.zo));
    sheet.setText(F::lblNEz, plainNumber(n.nez));
    sheet.setText(F::lblPIOF, plainNumber(n.pioF));
    sheet.setText(F::lblZOF, plainNumber(n.zoF));
    sheet.setText(F::lblNEZF, plainNumber(n.nezF));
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
    return readMoney(sheet.text(f));
}

void SeveranceCalculation::fromNet()
{
    SeveranceGrossUp r;
    outOfRange_ = false;
    try {
        r = severanceGrossUp(m(F::txtNeto), m(F::txtNeoporezivi), sheet.number(F::lblPOrez), sheet.number(F::lblNorm));
    } catch (const MoneyRangeError&) {
        outOfRange_ = true;  // every result stays empty
    }
    sheet.setText(F::txtBruto1, r.oporezivo);
    sheet.setText(F::txtNormirani, r.normirani);
    sheet.setText(F::txtPorez, r.porez);
    sheet.setText(F::txtBruto, r.bruto);
    sheet.setText(F::txtOBAVEZA, r.bruto);
    if (outOfRange_)
        throw MoneyRangeError("Money: value out of range");
}

void SeveranceCalculation::clearPayee()
{
    payee_.reset();
    outOfRange_ = false;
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
    if (!employee) {
        clearPayee();
        return;
    }
    payee_ = id;
    outOfRange_ = false;
    sheet.setText(F::txtPrezime, (*employee)[0]);
    sheet.setText(F::txtIme, (*employee)[1]);
    sheet.setText(F::txtJMBG, (*employee)[2]);
    sheet.setText(F::txtOpis, (*employee)[3]);
    sheet.setFlag(F::cmdKnjizi, true);
    // Every box shows this payee: the stored row, or nothing yet and the
    // order's non-taxable part.
    for (F f : kAmounts)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(F::txtNeoporezivi, plainNumber(neoporezivi_));
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (rows.isEmpty())
        return;
    const std::optional<QVariantMap> row = OstaleZarade::obracun(*db_, rows.first());
    if (!row)
        return;
    auto stored = [&](const char* column) {
        const QVariant value = row->value(QString::fromLatin1(column));
        return value.isNull() ? 0.0 : value.toDouble();
    };
    sheet.setText(F::txtNeto, plainNumber(stored("NETO")));
    sheet.setText(F::txtPorez, plainNumber(stored("POrez_iznos")));
    sheet.setText(F::txtBruto, plainNumber(stored("BRUTO")));
    sheet.setText(F::txtNeoporezivi, plainNumber(stored("neoporezivi_deo")));
    sheet.setText(F::txtNormirani, plainNumber(stored("normirani_troskovi")));
    sheet.setText(F::txtBruto1, plainNumber(stored("BRUTO") - stored("neoporezivi_deo")));
    sheet.setText(F::txtOBAVEZA, plainNumber(stored("ukupno_obaveza")));
}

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
    if (outOfRange_) {
        messages().message(moneyOutOfRangeText(), MessageIcon::Warning);
        return false;
    }
    const Money gross = m(F::txtBruto);
    if (trimBlanks(sheet.text(F::txtIme)).isEmpty() || gross == Money() || m(F::txtNeto) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    const Money a = m(F::txtNeoporezivi);
    auto amount = [](Money value) { return QVariant::fromValue(value); };
    OstaleZarade::Vrednosti values{
        {QStringLiteral("NETO"), amount(m(F::txtNeto))},
        {QStringLiteral("POrez_stopa"), sheet.number(F::lblPOrez)},
        {QStringLiteral("POrez_iznos"), amount(m(F::txtPorez))},
        {QStringLiteral("neoporezivi_deo"), amount(a < gross ? a : gross)},
        {QStringLiteral("BRUTO"), amount(gross)},
    };
    for (const char* none : {"Doprinosi_PIO", "Doprinosi_zo", "Doprinosi_nez", "Doprinosi_PIO_F", "Doprinosi_zo_F",
                             "Doprinosi_nez_F"})
        values.emplace_back(QString::fromLatin1(none), amount(Money()));
    values.emplace_back(QStringLiteral("ukupno_obaveza"), amount(gross));
    values.emplace_back(QStringLiteral("normirani_troskovi"), amount(m(F::txtNormirani)));
    OstaleZarade::snimiObracun(*db_, idNoz_, *payee_, true, values);
    return true;
}

namespace SeveranceList {

namespace {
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
    for (TextListRow& r : result.rows)
        r.cells.erase(r.cells.begin() + kColumns, r.cells.end());
    return result;
}

}  // namespace SeveranceList
