#include "payroll/payrollprint.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "payroll/payrollrecords.h"
#include "payroll/runlistview.h"
#include "payroll/shownlist.h"
#include "app/frmGlavni.h"
#include "common/printjob.h"
#include "app/programstate.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <set>

namespace {

const QString kBezJedinice = QStringLiteral("bez radne jedinice");

// Every command tells the user when something failed; its print job has
// already dropped the half-drawn document.
template <typename F>
void guarded(F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja!"), e);
    }
}

bool publicLayout(const RunListView& view, const PayrollPrintContext& ctx)
{
    return ctx.nacinObracuna != 0 && view.cmbIsplataEnabled();
}

// False, after a message naming the box, when the date chosen is no date.
bool paidOrUnpaid(RunListView& view)
{
    const bool neisplaceno = !view.optIspl1Selected();
    const std::optional<QDate> datum = neisplaceno ? view.dtIspl2Date() : view.dtIspl1Date();
    if (!datum)
        return false;
    RunListView::SlipValues& values = view.slipValues();
    values.mNeisplaceno = neisplaceno;
    values.mDatumIsplate = *datum;
    return true;
}

qint32 idOf(const QString& cell) { return leadingCode(cell); }

// The public layout has slips of the first and the second part only.
bool publicPartHasSlips(int part)
{
    return part == 1 || part == 2;
}

// True, after telling the user, when the layout has no slip for the part
// shown: no empty slip is printed then, and no dialog is asked.
bool nothingToPrint(const RunListView& view, const PayrollPrintContext& ctx, int part)
{
    if (!publicLayout(view, ctx) || publicPartHasSlips(part))
        return false;
    messages().message(QStringLiteral("Za prikazani deo isplate nema obra~una za {tampu. "
                                      "Prika`ite 1 - Prvi deo ili 2 - Drugi deo!"),
                       MessageIcon::Information);
    return true;
}

// One public slip of a row, by the part shown; false when the part has no slip.
bool publicSlip(RunListView& view, const PayrollPrintContext& ctx, qint32 id, int part, int mesec, int godina)
{
    if (!publicPartHasSlips(part))
        return false;
    StampajOkvirListicaPlate(view, ctx);
    if (part == 1)
        StampajListicPrviDeo(ctx, id, mesec, godina);
    else
        StampajListicKonacni(ctx, id, mesec, godina);
    return true;
}

void publicSlips(RunListView& view, const PayrollPrintContext& ctx, const ShownList& rows, const ShownList& labels)
{
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        if (publicSlip(view, ctx, idOf(rows.cell(i, 0)), labels.part(), labels.monthNumber(), labels.yearNumber()))
            currentPrinter().newPage();
}

// The rows of an all-units showing whose unit no showing of a unit held.
ShownList withoutUnit(const ShownList& all, const std::set<int>& units, int nacinObracuna)
{
    ShownList group = all;
    group.rows.clear();
    for (const auto& row : all.rows)
        if (!units.count(codeIn(row, kUnitColumn)))
            group.rows.push_back(row);
    if (!all.owner.empty() && units.count(all.ownerCode(kOwnerUnitColumn)))
        group.owner.clear();
    group.rj = kBezJedinice;
    // The totals of these rows, formed as the run list forms its own.
    Money neto, bruto, obustave, umanjenje;
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
        neto += group.amount(i, 4);
        bruto += group.amount(i, 3);
        obustave += group.amount(i, 47);
        umanjenje += group.amount(i, nacinObracuna != 0 ? 50 : 73);
    }
    group.totals.txtNeto = neto;
    group.totals.txtBruto = bruto;
    group.totals.txtObustave = obustave;
    group.totals.txtSolidarni = umanjenje;
    group.totals.txtZaIsplatu = neto - obustave - umanjenje;
    return group;
}

// Shows each work unit in turn with the month, year and part of `shown` and
// hands it to `print`; then the rows of no unit, then all units again.
// Stops, touching the window no more, when a showing closes it.
template <typename PrintUnit, typename PrintGroup>
void perUnit(RunListView& view, const ShownList& shown, int nacinObracuna, PrintUnit&& print, PrintGroup&& group)
{
    std::set<int> units;
    const int count = view.cmbRJCount();
    for (int j = 1; j < count; ++j) {
        view.selectRJ(j);
        if (!view.showMonth(shown.mesec, shown.godina, shown.isplata))
            return;
        units.insert(leadingCode(view.runList().lblRJ));
        print();
    }
    const ShownList rest = withoutUnit(shown, units, nacinObracuna);
    if (!rest.rows.empty())
        group(rest);
    view.selectRJ(0);
    view.showMonth(shown.mesec, shown.godina, shown.isplata);
}

}  // namespace

PayrollPrintContext payrollPrintContext()
{
    ProgramState& state = programState();
    PayrollPrintContext ctx;
    ctx.plate = state.gBazaPlate.get();
    // A failed read is thrown: nothing prints without the letterhead it should carry.
    if (state.gBazaPreduzeca)
        ctx.podaci = readCompanyData(*state.gBazaPreduzeca);
    if (const frmGlavni* glavni = frmGlavni::instance())
        ctx.logo = glavni->logo();
    if (ctx.plate)
        if (const std::optional<Records::Postavke> p = Records::postavke(*ctx.plate))
            ctx.nacinObracuna = int(p->nacinObracuna);
    ctx.gNacinObracuna = state.gNacinObracuna;
    return ctx;
}

void cmdObracun_Click(RunListView& view, const PayrollPrintContext& ctx)
{
    guarded([&] {
        if (!paidOrUnpaid(view))
            return;
        const RunListModel& spisak = *view.runList().listSpisak;
        const std::optional<int> row = rowForCommand(spisak);
        if (!row)
            return;
        const ShownList labels = ShownList::of(view.runList());
        if (nothingToPrint(view, ctx, labels.part()))
            return;
        const qint32 id = idOf(spisak.cell(*row, 0));
        PrintJob job(QStringLiteral("Obracun zarade ") + labels.monthTitle() + QLatin1Char(' ')
                     + QString::number(id), kA4Portrait);
        if (publicLayout(view, ctx)) {
            publicSlip(view, ctx, id, labels.part(), labels.monthNumber(), labels.yearNumber());
        } else {
            StampajOkvirListicaZarade(view, ctx, false);
            StampajListicZarade(view, ctx, id, labels.monthNumber(), labels.yearNumber(), false);
        }
        job.finish();
    });
}

void cmdStampPRed_Click(RunListView& view, const PayrollPrintContext& ctx)
{
    guarded([&] {
        const RunListModel& pre = *view.runList().listPRE;
        if (pre.rowCount() == 0)
            return;
        if (!paidOrUnpaid(view))
            return;
        const ShownList labels = ShownList::of(view.runList());
        PrintJob job(QStringLiteral("Obracun zarade vlasnika ") + labels.monthTitle(), kA4Portrait);
        StampajOkvirListicaZarade(view, ctx, true);
        StampajListicZarade(view, ctx, idOf(pre.cell(0, 0)), labels.monthNumber(), labels.yearNumber(), true);
        job.finish();
    });
}

void cmdSvi_Click(RunListView& view, const PayrollPrintContext& ctx)
{
    guarded([&] {
        if (view.runList().listSpisak->rowCount() == 0)
            return;
        const ShownList shown = ShownList::of(view.runList());
        if (nothingToPrint(view, ctx, shown.part()))
            return;
        const std::optional<QDate> datum =
            messages().askDate(QStringLiteral("Unesite datum isplate"), Clock::today());
        if (!datum)
            return;  // not accepted: nothing printed
        programState().gUlazDatum = *datum;
        view.slipValues().mDatumIsplate = *datum;

        const QString title = QStringLiteral("Obracuni zarada ") + shown.monthTitle();
        if (!publicLayout(view, ctx)) {
            PrintJob job(title, kA4Portrait);
            for (std::size_t i = 0; i < shown.rows.size(); ++i) {
                StampajOkvirListicaZarade(view, ctx, false);
                StampajListicZarade(view, ctx, idOf(shown.cell(i, 0)), shown.monthNumber(), shown.yearNumber(),
                                    false);
                job.printer().newPage();
            }
            job.finish();
            return;
        }
        if (shown.unit() != 0) {
            PrintJob job(title + QStringLiteral(" RJ ") + shown.rj, kA4Portrait);
            publicSlips(view, ctx, shown, shown);
            job.finish();
            return;
        }
        perUnit(
            view, shown, ctx.nacinObracuna,
            [&] {
                const ShownList unit = ShownList::of(view.runList());
                PrintJob job(title + QStringLiteral(" RJ ") + unit.rj, kA4Portrait);
                publicSlips(view, ctx, unit, shown);
                job.finish();
            },
            [&](const ShownList& rest) {
                PrintJob job(title + QLatin1Char(' ') + kBezJedinice, kA4Portrait);
                publicSlips(view, ctx, rest, shown);
                job.finish();
            });
    });
}

void cmdSpisak_Click(RunListView& view, const PayrollPrintContext& ctx)
{
    guarded([&] {
        const ShownList shown = ShownList::of(view.runList());
        if (view.cmbRJCount() <= 1 || shown.unit() != 0) {
            StampajEvidenciju(view, ctx);
            return;
        }
        // Nothing shown yet: no month to run the units for.
        if (shown.mesec.isEmpty())
            return;
        perUnit(
            view, shown, ctx.nacinObracuna, [&] { StampajEvidenciju(view, ctx); },
            [&](const ShownList& rest) {
                PrintJob job(QStringLiteral("Evidencija zarada ") + shown.monthTitle() + QLatin1Char(' ')
                             + kBezJedinice, kA4Landscape);
                printRecord1(rest, RecordTotals::of(rest.totals),
                             {kBezJedinice, true, view.chkPiPChecked(), view.pPiPPicture()}, ctx);
                job.finish();
            });
    });
}

void cmdNoviSpisak_Click(RunListView& view, const PayrollPrintContext& ctx)
{
    guarded([&] { StampajEvidenciju2(view, ctx); });
}
