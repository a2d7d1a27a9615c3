/*
 * Carries out the print commands of the compensation window. A command takes a snapshot of the
 * list on screen and the kind of compensation, picks the document by the calculation mode and the
 * unit shown, and hands over to the printing functions inside guardedPrint. Where a document is
 * wanted per unit, eachUnit leads the window through its units, and rowsOfNoUnit gathers the rows
 * that none of them took.
 */
#include "compensation/compensationprint.h"
#include "compensation/compensationrun.h"
#include "common/printjob.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <algorithm>

const QString kBezJedinice = QStringLiteral("bez radne jedinice");

namespace {

QString slipTitle(const ShownList& shown, bool porodiljsko)
{
    return QStringLiteral("Obracuni naknada ") + kindWord(porodiljsko) + QLatin1Char(' ') + shown.monthTitle();
}

// Every row's slip in one document, a page each.
void slipsOf(const CompensationListView& view, const PayrollPrintContext& ctx, const ShownList& rows,
             const ShownList& month, bool porodiljsko, const QString& title)
{
    PrintJob job(title, kA4Portrait);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        // The employee comes from the group being printed, but month and year from the list the
        // command started with, so the slips of every group carry the same period.
        printSlip(view, ctx, rows.code(i, 0), month.monthNumber(), month.yearNumber(), porodiljsko);
        job.printer().newPage();
    }
    job.finish();
}

}  // namespace

QString kindWord(bool porodiljsko)
{
    return porodiljsko ? QStringLiteral("porodiljsko") : QStringLiteral("bolovanje");
}

void guardedPrint(const std::function<void()>& body)
{
    // A return inside the body leaves just the body, so the commands can stop early there.
    // Exceptions derived from std::exception end here as a message to the user.
    try {
        body();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja!"), e);
    }
}

Money zaIsplatu(const ShownList& shown, std::size_t row)
{
    // The net amount less the two deductions: 50,000 in column 32 with 3,000 in 47 and 2,000 in 48
    // leaves 45,000. The printed lists use this one sum.
    return shown.amount(row, 32) - shown.amount(row, 47) - shown.amount(row, 48);
}

ShownList rowsOfNoUnit(const ShownList& all, const std::vector<int>& units)
{
    // The copy brings along the month and the other heading values; its rows are then chosen anew.
    ShownList group = all;
    group.rows.clear();
    for (const auto& row : all.rows) {
        // A row belongs here when its unit code is not among those walked through, whatever that
        // code is.
        const int unit = codeIn(row, kUnitColumn);
        if (std::find(units.begin(), units.end(), unit) == units.end())
            group.rows.push_back(row);
    }
    group.rj = kBezJedinice;
    // The copied totals are those of the whole list, so they are summed again over the chosen
    // rows; otherwise this group would print the firm's totals under its own rows.
    Money neto, bruto, obustave, umanjenje;
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
        bruto += group.amount(i, 3);
        neto += group.amount(i, 4);
        obustave += group.amount(i, 47);
        umanjenje += group.amount(i, 48);
    }
    group.totals.txtNeto = neto;
    group.totals.txtBruto = bruto;
    group.totals.txtObustave = obustave;
    group.totals.txtSolidarni = umanjenje;
    group.totals.txtZaIsplatu = neto - obustave - umanjenje;
    return group;
}

void eachUnit(CompensationListView& view, const ShownList& all, const std::function<void(const ShownList&)>& unit,
              const std::function<void(const ShownList&)>& rest)
{
    std::vector<int> units;
    const int count = view.cmbRJCount();
    // Entry 0 stands for the whole list, so the units start at 1. A unit that cannot be shown ends
    // the walk, and the rest is not reported either.
    for (int j = 1; j < count; ++j) {
        if (!view.showUnit(j))
            return;
        // Taken after showUnit has changed the list, so it holds that unit's rows. The list passed
        // in as all must have been taken before the walk, since the window no longer shows it by
        // now.
        const ShownList shown = ShownList::of(view.runList());
        units.push_back(shown.unit());
        unit(shown);
    }
    const ShownList group = rowsOfNoUnit(all, units);
    if (!group.rows.empty())
        rest(group);
    view.showUnit(0);
}

void cmdObracun_Click(CompensationListView& view, const PayrollPrintContext& ctx)
{
    guardedPrint([&] {
        const RunListModel& spisak = *view.runList().listSpisak;
        // Without a chosen row the user has already been told, so the command just ends.
        const std::optional<int> row = rowForCommand(spisak);
        if (!row)
            return;
        const ShownList shown = ShownList::of(view.runList());
        const bool porodiljsko = view.shownMaternity();
        const qint32 id = spisak.code(*row, 0);
        PrintJob job(QStringLiteral("Obracun naknade ") + kindWord(porodiljsko) + QLatin1Char(' ') + shown.monthTitle()
                     + QLatin1Char(' ') + QString::number(id), kA4Portrait);
        printSlip(view, ctx, id, shown.monthNumber(), shown.yearNumber(), porodiljsko);
        job.finish();
    });
}

void cmdSvi_Click(CompensationListView& view, const PayrollPrintContext& ctx)
{
    guardedPrint([&] {
        const ShownList shown = ShownList::of(view.runList());
        if (shown.rows.empty())
            return;
        const bool porodiljsko = view.shownMaternity();
        const QString title = slipTitle(shown, porodiljsko);
        // The first layout puts the listed slips in one document; the second makes a document per
        // unit, unless a single unit is listed already.
        if (!secondSlipLayout(ctx.nacinObracuna)) {
            slipsOf(view, ctx, shown, shown, porodiljsko, title);
            return;
        }
        if (shown.unit() != 0) {
            slipsOf(view, ctx, shown, shown, porodiljsko, title + QStringLiteral(" RJ ") + shown.rj);
            return;
        }
        eachUnit(
            view, shown,
            [&](const ShownList& unit) {
                slipsOf(view, ctx, unit, shown, porodiljsko, title + QStringLiteral(" RJ ") + unit.rj);
            },
            [&](const ShownList& rest) {
                slipsOf(view, ctx, rest, shown, porodiljsko, title + QLatin1Char(' ') + kBezJedinice);
            });
    });
}

void cmdNZ1_Click(const CompensationListView& view, const PayrollPrintContext& ctx)
{
    guardedPrint([&] {
        // The form names the payer, so it is not started without the company's data.
        if (!ctx.podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        StampajNZ1(ShownList::of(view.runList()), view.shownMaternity(), ctx);
    });
}

void cmdSpisak_Click(CompensationListView& view, const PayrollPrintContext& ctx)
{
    guardedPrint([&] {
        const ShownList shown = ShownList::of(view.runList());
        const bool porodiljsko = view.shownMaternity();
        // Mode 0 prints the payout list for whatever is listed; the other modes print the monthly
        // record, split by unit where there are several.
        if (ctx.nacinObracuna == 0) {
            StampajSpisakZaIsplatu(shown, porodiljsko, ctx);
            return;
        }
        // One unit listed, or a firm without units: the record of what is listed.
        if (shown.unit() != 0 || view.cmbRJCount() <= 1) {
            StampajEvidenciju(shown, porodiljsko, ctx);
            return;
        }
        eachUnit(
            view, shown, [&](const ShownList& unit) { StampajEvidenciju(unit, porodiljsko, ctx); },
            [&](const ShownList& rest) { StampajEvidenciju(rest, porodiljsko, ctx); });
    });
}
