#include "otherincome/awardcalculation.h"
#include "common/texthelpers.h"
#include "otherincome/contractlist.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QVariant>
#include <cmath>

using F = AwardField;

namespace {

const char* const kNames[] = {PLATE_AWARD_FIELDS(PLATE_SHEET_FIELD_NAME)};

double R(double x, int decimals)
{
    return roundHalfEven(x, decimals);
}

const F kResults[] = {F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtOBAVEZA};

std::optional<qint64> employeeNumber(const AwardSheet& s)
{
    if (trimBlanks(s.text(F::txtID_Radnik)).isEmpty())
        return std::nullopt;
    const double id = s.number(F::txtID_Radnik);
    if (id != std::floor(id) || std::fabs(id) > 1e15)
        return std::nullopt;
    return qint64(id);
}

}  // namespace

const SheetFields& sheetFields(AwardField)
{
    static const SheetFields fields("award", kNames);
    return fields;
}

AwardCalculation::AwardCalculation(int kind) : kind_(kind)
{
    sheet.onChange(F::txtID_Radnik, [this](AwardSheet&) { choosePayee(); });
    for (F f : {F::lblPOrez, F::lblPIO, F::lblZO, F::lblNEz, F::txtNeto, F::txtNeoporezivi, F::txtPorez, F::txtPIO,
                F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
}

void AwardCalculation::put(F f, double value)
{
    sheet.setText(f, plainNumber(value));
}

bool AwardCalculation::parametersBroken() const
{
    const double t = v(F::lblPOrez);
    if (!annual())
        return 100 - t == 0;
    return 100 - t - v(F::lblPIO) - v(F::lblZO) - v(F::lblNEz) == 0;
}

void AwardCalculation::zeroResults(F other)
{
    for (F f : kResults)
        sheet.setText(f, QStringLiteral("0"));
    sheet.setText(other, QStringLiteral("0"));
}

void AwardCalculation::setOrder(const OstaleZarade::Nalog& n)
{
    idNoz_ = n.id;
    sheet.setText(F::txtID_Radnik, QString());
    clearPayee();
    sheet.setText(F::txtNeoporezivi, plainNumber(n.neoporezivi));
    sheet.setText(F::lblPOrez, plainNumber(n.porez));
    if (annual()) {
        sheet.setText(F::lblRacun_Porez, n.racunPoreza);
        sheet.setText(F::lblPOziv_Porez, n.pozivPoreza);
        sheet.setText(F::lblPIO, plainNumber(n.pio));
        sheet.setText(F::lblZO, plainNumber(n.zo));
        sheet.setText(F::lblNEz, plainNumber(n.nez));
    }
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

void AwardCalculation::fromNet()
{
    const double net = v(F::txtNeto);
    const double n0 = v(F::txtNeoporezivi);
    const double t = v(F::lblPOrez);
    if (n0 >= net) {
        // The contributions and the total of an earlier keystroke would
        // otherwise be posted beside this gross.
        for (F f : kResults)
            sheet.setText(f, QStringLiteral("0"));
        put(F::txtBruto, net);
        if (annual())
            put(F::txtOBAVEZA, net);
        return;
    }
    if (parametersBroken())
        return zeroResults(F::txtBruto);
    if (!annual()) {
        const double tax = R((net - n0) * t / (100 - t), 2);
        put(F::txtPorez, tax);
        put(F::txtBruto, net + v(F::txtPorez));
        return;
    }
    const double p = v(F::lblPIO), z = v(F::lblZO), n = v(F::lblNEz);
    const double g1 = R((net * 100 - t * n0) / (100 - t - p - z - n), 2);
    put(F::txtBruto, g1);
    put(F::txtPorez, R((g1 - n0) * t / 100, 2));
    put(F::txtPIO, R(p * g1 / 100, 2));
    put(F::txtZO, R(z * g1 / 100, 2));
    put(F::txtNEZ, R(n * g1 / 100, 2));
    put(F::txtBruto, net + v(F::txtPorez) + v(F::txtPIO) + v(F::txtZO) + v(F::txtNEZ));
    put(F::txtOBAVEZA, v(F::txtBruto) + v(F::txtPIO) + v(F::txtZO) + v(F::txtNEZ));
}

void AwardCalculation::fromGross()
{
    const double g = v(F::txtBruto);
    const double n0 = v(F::txtNeoporezivi);
    const double t = v(F::lblPOrez);
    if (n0 >= g) {
        for (F f : kResults)
            sheet.setText(f, QStringLiteral("0"));
        put(F::txtNeto, g);
        if (annual())
            put(F::txtOBAVEZA, g);
        return;
    }
    put(F::txtPorez, R((g - n0) * t / 100, 2));
    if (!annual()) {
        put(F::txtNeto, R(g - v(F::txtPorez), 2));
        return;
    }
    const double p = v(F::lblPIO), z = v(F::lblZO), n = v(F::lblNEz);
    put(F::txtPIO, R(p * g / 100, 2));
    put(F::txtZO, R(z * g / 100, 2));
    put(F::txtNEZ, R(n * g / 100, 2));
    put(F::txtNeto, R(g - v(F::txtPorez) - v(F::txtPIO) - v(F::txtZO) - v(F::txtNEZ), 2));
    put(F::txtOBAVEZA, g + v(F::txtPIO) + v(F::txtZO) + v(F::txtNEZ));
}

void AwardCalculation::clearPayee()
{
    payee_.reset();
    for (F f : {F::txtPrezime, F::txtIme, F::txtJMBG, F::txtOpis})
        sheet.setText(f, QString());
    for (F f : {F::txtNeto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    sheet.setFlag(F::cmdKnjizi, false);
}

void AwardCalculation::choosePayee()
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
    for (F f : {F::txtNeto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtBruto, F::txtOBAVEZA})
        sheet.setText(f, QStringLiteral("0"));
    const QList<qint64> rows = OstaleZarade::obracuniRadnika(*db_, idNoz_, *id);
    if (rows.isEmpty())
        return;
    const std::optional<QVariantMap> row = OstaleZarade::obracun(*db_, rows.first());
    if (!row)
        return;
    auto load = [&](F f, const char* column) {
        const QVariant value = row->value(QString::fromLatin1(column));
        put(f, value.isNull() ? 0.0 : value.toDouble());
    };
    load(F::txtNeto, "NETO");
    load(F::txtPorez, "POrez_iznos");
    load(F::txtBruto, "BRUTO");
    // The contributions and the total belong to the stored gross too.
    if (annual()) {
        load(F::txtPIO, "Doprinosi_PIO");
        load(F::txtZO, "Doprinosi_zo");
        load(F::txtNEZ, "Doprinosi_nez");
        load(F::txtOBAVEZA, "ukupno_obaveza");
    }
}

bool AwardCalculation::post()
{
    if (!payee_ || trimBlanks(sheet.text(F::txtIme)).isEmpty() || v(F::txtNeto) == 0 || v(F::txtBruto) == 0) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    const double gross = v(F::txtBruto);
    const double n0 = v(F::txtNeoporezivi);
    OstaleZarade::Vrednosti values{
        {QStringLiteral("NETO"), v(F::txtNeto)},
        {QStringLiteral("POrez_stopa"), v(F::lblPOrez)},
        {QStringLiteral("POrez_iznos"), v(F::txtPorez)},
        {QStringLiteral("neoporezivi_deo"), n0 < gross ? n0 : gross},
        {QStringLiteral("BRUTO"), gross},
    };
    if (annual()) {
        values.emplace_back(QStringLiteral("Doprinosi_PIO"), v(F::txtPIO));
        values.emplace_back(QStringLiteral("Doprinosi_zo"), v(F::txtZO));
        values.emplace_back(QStringLiteral("Doprinosi_nez"), v(F::txtNEZ));
        values.emplace_back(QStringLiteral("Doprinosi_PIO_F"), v(F::txtPIO));
        values.emplace_back(QStringLiteral("Doprinosi_zo_F"), v(F::txtZO));
        values.emplace_back(QStringLiteral("Doprinosi_nez_F"), v(F::txtNEZ));
        values.emplace_back(QStringLiteral("ukupno_obaveza"), v(F::txtOBAVEZA));
    }
    OstaleZarade::snimiObracun(*db_, idNoz_, *payee_, true, values);
    return true;
}

namespace AwardList {

std::vector<TextListColumn> columns(int kind)
{
    auto left = [](const char* header, int width) { return TextListColumn{QString::fromLatin1(header), width}; };
    auto right = [](const char* header, int width) {
        return TextListColumn{QString::fromLatin1(header), width, true};
    };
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
        total += Money::fromDoubleOrZero(readNumber(r.cells[column]));
    return total;
}

}  // namespace

Totals jubilee(const std::vector<TextListRow>& rows, double rate)
{
    Totals t;
    if (rows.empty())
        return t;
    const double g = sumColumn(rows, kjBruto).rounded(0).toDouble();
    const double s = sumColumn(rows, kjNeoporezivi).rounded(0).toDouble();
    t.broj = QString::number(rows.size());
    t.bruto = plainNumber(g);
    t.neto = plainNumber(sumColumn(rows, kjNeto).rounded(0));
    t.neoporezivo = plainNumber(s);
    t.porez = plainNumber(R((g - s) * rate / 100, 0));
    t.osnovica = plainNumber(g - s);
    return t;
}

Totals annual(const std::vector<TextListRow>& rows, double t, double p, double z, double n)
{
    Totals r;
    if (rows.empty())
        return r;
    r.broj = QString::number(rows.size());
    r.neto = plainNumber(sumColumn(rows, kaNeto));
    r.neoporezivo = plainNumber(sumColumn(rows, kaNeoporezivi));
    const double divisor = 100 - t - p - z - n;
    if (divisor == 0)
        return r;
    const double net = readNumber(r.neto), np = readNumber(r.neoporezivo);
    const double g0 = R((net * 100 - t * np) / divisor, 2);
    r.bruto = plainNumber(g0);
    r.porez = plainNumber(R((readNumber(r.bruto) - np) * t / 100, 2));
    r.pio = plainNumber(R(p * g0 / 100, 2));
    r.zo = plainNumber(R(z * g0 / 100, 2));
    r.nez = plainNumber(R(n * g0 / 100, 2));
    const double pio = readNumber(r.pio), zo = readNumber(r.zo), nez = readNumber(r.nez);
    r.bruto = plainNumber(net + readNumber(r.porez) + pio + zo + nez);
    r.obaveza = plainNumber(readNumber(r.bruto) + pio + zo + nez);
    return r;
}

}  // namespace AwardList
