#include "otherincome/severancecalculation.h"
#include "common/texthelpers.h"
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

QString twoDecimals(double value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

std::optional<qint64> employeeNumber(const SeveranceSheet& s)
{
    if (trimBlanks(s.text(F::txtID_Radnik)).isEmpty())
        return std::nullopt;
    const double id = s.number(F::txtID_Radnik);
    if (id != std::floor(id) || std::fabs(id) > 1e15)
        return std::nullopt;
    return qint64(id);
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

SeveranceGrossUp severanceGrossUp(double neto, double neoporezivi, double porez, double normirani)
{
    const QString zero = QStringLiteral("0.00");
    if (neoporezivi > neto)
        return {zero, zero, zero, twoDecimals(neto)};
    if (severanceRatesBroken(porez, normirani))
        return {zero, zero, zero, zero};
    const double x = porez * (100 - normirani) / 100;
    const double k = 100 / (100 - x);
    Money t;
    if (!Money::tryFromDouble((neto - neoporezivi) * k, &t))
        return {zero, zero, zero, zero};
    SeveranceGrossUp r;
    r.oporezivo = twoDecimals(t.toDouble());
    double p = 0;
    if (normirani <= 0) {
        r.normirani = zero;
        p = t.toDouble() * porez / 100;
    } else {
        r.normirani = twoDecimals(normirani * readNumber(r.oporezivo) / 100);
        Money c2;
        if (!Money::tryFromDouble(readNumber(r.normirani), &c2))
            return {zero, zero, zero, zero};
        p = (t - c2).toDouble() * porez / 100;
    }
    r.porez = twoDecimals(p);
    r.bruto = twoDecimals(readNumber(r.porez) + neto);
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

void SeveranceCalculation::fromNet()
{
    const SeveranceGrossUp r = severanceGrossUp(v(F::txtNeto), v(F::txtNeoporezivi), v(F::lblPOrez), v(F::lblNorm));
    sheet.setText(F::txtBruto1, r.oporezivo);
    sheet.setText(F::txtNormirani, r.normirani);
    sheet.setText(F::txtPorez, r.porez);
    sheet.setText(F::txtBruto, r.bruto);
    sheet.setText(F::txtOBAVEZA, r.bruto);
}

void SeveranceCalculation::clearPayee()
{
    payee_.reset();
    for (F f : {F::txtPrezime, F::txtIme, F::txtJMBG, F::txtOpis})
        sheet.setText(f, QString());
    for (F f : kAmounts)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setFlag(F::cmdKnjizi, false);
}

void SeveranceCalculation::choosePayee()
{
    const std::optional<qint64> id = employeeNumber(sheet);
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

void SeveranceCalculation::overrideRate(F label)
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

bool SeveranceCalculation::post()
{
    if (!payee_ || !db_) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return false;
    }
    if (trimBlanks(sheet.text(F::txtIme)).isEmpty() || v(F::txtBruto) == 0 || v(F::txtNeto) == 0) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    const double gross = v(F::txtBruto);
    const double a = v(F::txtNeoporezivi);
    const OstaleZarade::Vrednosti values{
        {QStringLiteral("NETO"), v(F::txtNeto)},
        {QStringLiteral("POrez_stopa"), v(F::lblPOrez)},
        {QStringLiteral("POrez_iznos"), v(F::txtPorez)},
        {QStringLiteral("neoporezivi_deo"), a < gross ? a : gross},
        {QStringLiteral("BRUTO"), gross},
        {QStringLiteral("Doprinosi_PIO"), 0.0},
        {QStringLiteral("Doprinosi_zo"), 0.0},
        {QStringLiteral("Doprinosi_nez"), 0.0},
        {QStringLiteral("Doprinosi_PIO_F"), 0.0},
        {QStringLiteral("Doprinosi_zo_F"), 0.0},
        {QStringLiteral("Doprinosi_nez_F"), 0.0},
        {QStringLiteral("ukupno_obaveza"), gross},
        {QStringLiteral("normirani_troskovi"), v(F::txtNormirani)},
    };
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
