#include "calc/deductions.h"
#include "calc/grosssheet.h"
#include "calc/netsheet.h"
#include "calc/postingmap.h"
#include "common/texthelpers.h"
#include "db/deductionlines.h"
#include "db/obustave.h"
#include "platform/database.h"
#include "platform/money.h"
#include <functional>
#include <optional>

namespace {

using Obustave::ObustavaRadnika;
using Obustave::Vrsta;
using Col = DeductionLine::Column;

// A kind's stored percentage or amount, exactly as written.
Exact stored(double value)
{
    return Exact::ofNumber(value);
}

// The kind's percentage of a net, in whole dinars, halves to even.
Money percentOf(const Vrsta& kind, const Exact& neto)
{
    return (stored(kind.procenat) * neto / 100).rounded(0);
}

// A fixed kind's whole amount.
Money fixedAmount(const Vrsta& kind)
{
    return stored(kind.procenat).money();
}

// Half of a fixed amount in whole dinars, halves to even.
Money halfOf(const Vrsta& kind)
{
    return (stored(kind.procenat) / 2).rounded(0);
}

// One calculation's view of the database: the rates of kurs are read once,
// when the first foreign-currency loan needs them.
struct Run {
    Database* db = nullptr;
    // A batch's rows and kinds read at once; unset: read per employee.
    const Obustave::ObustaveMeseca* batch = nullptr;
    std::function<void(const QString&)> error;
    std::optional<Obustave::Kurs> kurs;

    const Obustave::Kurs& rates()
    {
        if (!kurs)
            kurs = Obustave::ucitajKurs(*db);
        return *kurs;
    }
};

DeductionLine startLine(const ObustavaRadnika& row, const Vrsta& kind)
{
    DeductionLine line;
    line[Col::IDO] = QString::number(row.idObustava);
    line[Col::Kreditor] = kind.naziv;
    line[Col::TekuciRacun] = kind.tekuciRacun;
    line[Col::IdOr] = QString::number(row.idOr);
    return line;
}

void setDinars(DeductionLine& line, Money amount)
{
    line[Col::IznosDin] = amount;
    line[Col::Valuta] = QStringLiteral("RSD");
    line[Col::Kurs] = QStringLiteral("1");
}

// A loan's instalment in its currency, as dinars. Without a usable rate the
// line stays without amount, currency and rate (it counts 0) and the
// accountant is told, so the rest of the calculation still runs.
void setLoan(DeductionLine& line, const ObustavaRadnika& row, Money instalment, Run& run)
{
    line[Col::Partija] = row.pozivNaBroj;
    if (row.valuta == 0) {
        setDinars(line, instalment);
        return;
    }
    const QString label = Obustave::valutaOznaka(row.valuta);
    if (label.isEmpty())
        return;
    const Obustave::Kurs& kurs = run.rates();
    const std::optional<double> rate = Obustave::kursValute(kurs, row.valuta);
    const std::optional<Money> dinars = Obustave::uDinare(instalment, row.valuta, kurs);
    if (!kurs.postoji || !rate || *rate == 0 || !dinars) {
        run.error(QStringLiteral("Nije unet kurs za valutu ") + label + QStringLiteral("!"));
        return;
    }
    line[Col::IznosDin] = *dinars;
    line[Col::Valuta] = label;
    line[Col::Kurs] = plainNumber(*rate);
}

// The employee's active rows of the month, each with its kind, in the
// table's order; `fill` completes a line and says whether it is kept.
template <typename Fill>
DeductionList buildLines(Run& run, qint32 idRadnik, int mesec, int godina, Fill fill)
{
    DeductionList lines;
    if (!run.db)
        return lines;
    const Obustave::ObustaveMeseca* batch =
        run.batch && run.batch->mesec == mesec && run.batch->godina == godina ? run.batch : nullptr;
    std::vector<ObustavaRadnika> own;
    if (!batch)
        own = Obustave::aktivneObustave(*run.db, idRadnik, mesec, godina);
    for (const ObustavaRadnika& row : batch ? batch->redoviRadnika(idRadnik) : own) {
        std::optional<Vrsta> found;
        if (!batch)
            found = Obustave::nadjiVrstu(*run.db, row.idObustava);
        const Vrsta* kind = batch ? batch->vrsta(row.idObustava) : found ? &*found : nullptr;
        if (!kind) {
            run.error(QStringLiteral("Greska kod pronalazenja kreditora!"));
            continue;
        }
        DeductionLine line = startLine(row, *kind);
        if (fill(line, row, *kind))
            lines.push_back(std::move(line));
    }
    return lines;
}

template <typename Context>
Run runOf(const Context& ctx)
{
    Run run;
    run.db = ctx.baza;
    run.error = [&ctx](const QString& message) { ctx.showError(message); };
    return run;
}

const QString kPromptNeto = QStringLiteral("Unesite iznos za promenljivu obustavu: ");

// A variable kind of a net-based part: asked with the amount already booked
// for that part as preset; 0 (or no answer) leaves the kind out.
std::optional<Money> askVariable(const NetContext& ctx, bool akontacija, qint32 idRadnik, int mesec, int godina,
                                 const Vrsta& kind)
{
    const Money preset =
        Obustave::knjizenaPromenljiva(*ctx.baza, akontacija, idRadnik, mesec, godina, kind.id).value_or(Money());
    const Money answer = ctx.askNumber(kPromptNeto + kind.naziv, preset);
    if (answer == Money())
        return std::nullopt;
    return answer;
}

}  // namespace

void obracunajObustave(GrossSheet& sheet, const GrossContext& ctx)
{
    sheet.listObustave.clear();
    Run run = runOf(ctx);
    run.batch = ctx.obustaveMeseca;
    const Exact neto = sheet.exact(GrossField::txtNeto);
    sheet.listObustave = buildLines(run, sheet.idRadnik(), sheet.mesec(), sheet.godina(),
                                    [&](DeductionLine& line, const ObustavaRadnika& row, const Vrsta& kind) {
        switch (kind.tip) {
        case Obustave::Procentualna:
            setDinars(line, percentOf(kind, neto));
            break;
        case Obustave::Fiksna:
            setDinars(line, fixedAmount(kind));
            break;
        case Obustave::Promenljiva: {
            const Money answer = ctx.askNumber(QStringLiteral("Unesite vrednost obustave ") + kind.naziv,
                                               Money::fromDoubleOrZero(kind.procenat));
            setDinars(line, answer);
            break;
        }
        default:
            // A creditor party, and any code the register let through: the whole instalment.
            setLoan(line, row, row.iznos, run);
            break;
        }
        return true;
    });

    const Money total = deductionTotal(sheet.listObustave);
    sheet.setPlain(GrossField::txtObustave, total);
    sheet.setPlain(GrossField::txtISplata, sheet.money(GrossField::txtNeto) - total);
}

void ucitajObustave(GrossSheet& sheet, Database& db, qint32 idObracun)
{
    sheet.listObustave = readDeductionLines(db, idObracun, false);

    const Money total = deductionTotal(sheet.listObustave);
    sheet.setPlain(GrossField::txtObustave, total);
    sheet.setPlain(GrossField::txtISplata, (sheet.money(GrossField::txtNeto) - total).rounded(2));
}

void obracunajObustave(NetSheet& sheet, const NetContext& ctx)
{
    sheet.listObustave2.clear();
    Run run = runOf(ctx);
    run.batch = ctx.obustaveMeseca;
    const qint32 idRadnik = sheet.idRadnik();
    const int mesec = sheet.mesec();
    const int godina = sheet.godina();
    // The final calculation of December 2016 took the percentage kinds alone.
    const bool onlyPercentages = mesec == 12 && godina == 2016;
    sheet.listObustave2 = buildLines(run, idRadnik, mesec, godina,
                                     [&](DeductionLine& line, const ObustavaRadnika& row, const Vrsta& kind) {
        if (onlyPercentages && kind.tip != Obustave::Procentualna)
            return false;
        switch (kind.tip) {
        case Obustave::Kreditor:
            setLoan(line, row, row.drugiDeo, run);
            return true;
        case Obustave::Promenljiva: {
            const std::optional<Money> amount = askVariable(ctx, false, idRadnik, mesec, godina, kind);
            if (!amount)
                return false;
            setDinars(line, *amount);
            return true;
        }
        case Obustave::Fiksna:
            // Paid in two parts, the advance took the rounded half: the final
            // part takes the rest, so the month deducts exactly the amount.
            setDinars(line, ctx.postavke.naPolaMeseca ? (stored(kind.procenat) - halfOf(kind)).money()
                                                      : fixedAmount(kind));
            return true;
        default:
            setDinars(line, percentOf(kind, sheet.exact(NetField::txtNeto)));
            return true;
        }
    });

    const Money total = deductionTotal(sheet.listObustave2);
    sheet.setPlain(NetField::txtObustave, total);
    sheet.setPlain(NetField::txtISplata, sheet.money(NetField::txtNeto) - total - sheet.money(NetField::txtSolidarni));
    sheet.setPlain(NetField::lblObustaveK,
                   sheet.money(NetField::txtObustave) + sheet.money(NetField::lblObustaveA));
    sheet.setPlain(NetField::lblIsplataK,
                   sheet.money(NetField::txtISplata) + sheet.money(NetField::lblISplataA));
}

void obracunajObustaveAkontacije(NetSheet& sheet, const NetContext& ctx)
{
    sheet.listObustave.clear();
    Run run = runOf(ctx);
    run.batch = ctx.obustaveMeseca;
    const qint32 idRadnik = sheet.idRadnik();
    const int mesec = sheet.mesec();
    const int godina = sheet.godina();
    sheet.listObustave = buildLines(run, idRadnik, mesec, godina,
                                    [&](DeductionLine& line, const ObustavaRadnika& row, const Vrsta& kind) {
        switch (kind.tip) {
        case Obustave::Kreditor:
            setLoan(line, row, row.prviDeo, run);
            return true;
        case Obustave::Promenljiva: {
            const std::optional<Money> amount = askVariable(ctx, true, idRadnik, mesec, godina, kind);
            if (!amount)
                return false;
            setDinars(line, *amount);
            return true;
        }
        case Obustave::Fiksna:
            setDinars(line, halfOf(kind));
            return true;
        default:
            setDinars(line, percentOf(kind, sheet.exact(NetField::txtNeto)));
            return true;
        }
    });

    const Money total = deductionTotal(sheet.listObustave);
    sheet.setPlain(NetField::txtObustave, total);
    sheet.setPlain(NetField::txtISplata, (sheet.money(NetField::txtNeto) - total - sheet.money(NetField::txtSolidarni)).rounded(2));
}

MonthDeductionView monthDeductionView(const GrossSheet& sheet)
{
    using enum GrossField;
    MonthDeductionView v;
    v.lines = sheet.listObustave;
    v.ime = trimBlanks(sheet.text(txtIme)) + QStringLiteral(" ") + trimBlanks(sheet.text(txtPrezime));
    v.mesec = trimBlanks(sheet.text(lblMesec)) + QStringLiteral("/") + trimBlanks(sheet.text(lblGodina));
    v.idRadnik = sheet.idRadnik();
    return v;
}
