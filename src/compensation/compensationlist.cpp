/*
 * Builds the compensation list for one month, year and kind from bolovanja_obracuni, in the column
 * layout of the payroll list, so that code written for that layout can read it by column number.
 * showCompensations drives the work: it clears the totals, loads the rows, reads the month's
 * rates, sums the columns, sorts by name and stores the labels. Column numbers are the contract
 * between the loader, saberiNaknade and the PPP-PD filler, so a moved column must change in all
 * three.
 */
#include "compensation/compensationlist.h"
#include "common/typedcodes.h"
#include "payroll/runlistload.h"
#include "platform/database.h"
#include "platform/numbers.h"

std::vector<RunListColumn> compensationColumns(int nacinObracuna)
{
    std::vector<RunListColumn> columns = spisakColumns(nacinObracuna);
    // Must equal the width loadCompensationRows gives its rows. Columns up to 48 are used there,
    // so the constant cannot go below 49.
    columns.resize(kCompensationColumns);
    for (RunListColumn& c : columns)
        c.tinted = false;
    if (nacinObracuna == 0)
        columns[7].header = QStringLiteral("Bruto.osn");
    return columns;
}

std::unique_ptr<RunList> makeCompensationList(int nacinObracuna)
{
    auto list = std::make_unique<RunList>(nacinObracuna);
    // Replaces the list's model with one that has the compensation columns; the caller owns the
    // list and, through it, the model.
    list->listSpisak = std::make_unique<RunListModel>(compensationColumns(nacinObracuna));
    return list;
}

namespace {

// An amount as stored; a field without a value stays an empty cell.
ListCell stored(const FieldView& f)
{
    return f.isNull() ? ListCell() : ListCell(f.money());
}

}  // namespace

void loadCompensationRows(Database& db, bool porodiljsko, int mesec, int godina, qint32 idRJ,
                          RunListModel& listSpisak, const std::function<void(const QString& idRadnik)>& missing)
{
    listSpisak.clear();
    std::vector<RunListModel::Row> rows;
    // The pay items a compensation has none of: hours "0", amounts 0.
    const QString zero = QStringLiteral("0");
    // Columns neither named here nor set below keep the text "0", for example 8, 10 and 12.
    static constexpr int kZeroAmounts[] = {7, 9, 11, 13, 15, 16, 18, 20, 22, 23, 24, 25, 26, 36, 47};
    const QString blank = QStringLiteral(" ");
    // The employee's columns are null when he is gone (a left join keeps the row to report it).
    db.forEachRecord(
        QStringLiteral(
            "SELECT b.ID_RADNIK, r.ID_RADNIK, r.Prezime, r.Ime, r.radno_mesto, r.id_rj, r.sss, b.BRUTO, b.NETO, "
            "b.broj_sati, b.porez_na_zaradu, b.Doprinosi_PIO, b.Doprinosi_zo, b.doprinosi_nezaposlenost, "
            "b.Doprinosi_PIO_F, b.Doprinosi_zo_F, b.doprinosi_nezaposlenost_f, b.tekuci_Racun, b.Oslobodjenje, "
            "b.solidarni_porez FROM bolovanja_obracuni b LEFT JOIN radnici r ON r.ID_RADNIK = b.ID_RADNIK "
            "WHERE (IFNULL(b.porodiljsko, 0) <> 0) = ? AND b.mesec = ? AND b.godina = ? ORDER BY b.rowid"),
        {porodiljsko ? 1 : 0, mesec, godina}, [&](const std::vector<FieldView>& f) {
            // Tests the ID from radnici, not the one from the record. This comes before the unit
            // filter because a lost employee has no unit to compare, so he is reported whichever
            // unit was chosen.
            if (f[1].isNull()) {
                if (missing)
                    missing(f[0].text());
                return;
            }
            // Unit 0 means no filter.
            if (idRJ != 0 && f[5].number() != idRJ)
                return;
            RunListModel::Row row;
            std::vector<ListCell>& c = row.cells;
            // The defaults go in first, and the assignments below overwrite them.
            c.assign(kCompensationColumns, zero);
            for (int column : kZeroAmounts)
                c[column] = Money();
            const ListCell bruto = stored(f[7]), neto = stored(f[8]);
            const QString sati = f[9].text();
            c[0] = f[0].text();
            c[1] = f[2].text() + QLatin1Char(' ') + f[3].text();
            c[2] = f[4].text();
            c[3] = bruto;
            c[4] = neto;
            c[5] = QString();
            c[6] = sati;
            // Gross stands in columns 3 and 27, net in 4 and 32, hours in 6 and 43. The totals
            // read 3 and 4, PPP-PD reads 27 and 43, so each pair must stay equal.
            c[27] = bruto;
            c[28] = stored(f[10]);
            c[29] = stored(f[11]);
            c[30] = stored(f[12]);
            c[31] = stored(f[13]);
            c[32] = neto;
            c[33] = stored(f[14]);
            c[34] = stored(f[15]);
            c[35] = stored(f[16]);
            c[37] = f[2].text();
            c[38] = f[3].text();
            c[39] = f[17].text() + blank;
            c[41] = f[18].money();
            // Not passed through stored(), so this cell holds an amount even where the field has
            // no value.
            c[42] = plainNumber(f[5].number());
            c[43] = sati;
            c[45] = f[6].text() + blank;
            c[46] = QStringLiteral("1");
            c[48] = f[19].money();
            rows.push_back(std::move(row));
        });
    listSpisak.setRows(std::move(rows));
}

void saberiNaknade(const RunListModel& listSpisak, RunListTotals& totals)
{
    // The position here is the index into sums below: column 28 is third and so becomes sums[2],
    // the tax. Add new columns at the end, or renumber the assignments.
    static constexpr int kColumns[] = {3, 4, 28, 29, 30, 31, 33, 34, 35, 41, 47, 48};
    constexpr int n = int(std::size(kColumns));
    Money sums[n];
    for (int r = 0; r < listSpisak.rowCount(); ++r)
        for (int i = 0; i < n; ++i)
            sums[i] += listSpisak.amount(r, kColumns[i]);
    totals.txtBruto = sums[0];
    totals.txtNeto = sums[1];
    totals.txtPZ = sums[2];
    totals.txtPIO = sums[3];
    totals.txtZDR = sums[4];
    totals.txtNEZ = sums[5];
    totals.txtPIOF = sums[6];
    totals.txtZDRF = sums[7];
    totals.txtNEZF = sums[8];
    // Rounded after summing, not row by row: 100.30 twice gives 200.60 and then 201, where rounded
    // rows would give 200.
    totals.txtZbirOSlobodjen = sums[9].rounded(0);
    totals.txtObustave = sums[10];
    totals.txtSolidarni = sums[11];
    // Net less columns 47 and 48: 50000 - 0 - 500 = 49500. The loader puts zero in column 47.
    totals.txtZaIsplatu = sums[1] - sums[10] - sums[11];
}

bool showCompensations(Database& db, const CompensationChoice& choice, RunList& list,
                       const std::function<void(const QString& idRadnik)>& missing)
{
    list.totals.PobrisiUkupno();
    const int mesec = leadingCode(choice.mesec);
    const int godina = leadingCode(choice.godina);
    const qint32 idRJ = leadingCode(choice.rj);
    loadCompensationRows(db, leadingCode(choice.lblVrsta) != 0, mesec, godina, idRJ, *list.listSpisak, missing);
    // On failure the new rows are already in the list, unsorted, while the totals stay cleared and
    // the labels are those from before the call.
    if (!UcitajParametre(db, mesec, godina, list.rates))
        return false;
    saberiNaknade(*list.listSpisak, list.totals);
    list.listSpisak->sortByText(1);
    list.lblGodina = plainNumber(double(godina));
    // Keeps the chosen text, such as "3 - Mart"; fillCompensationPPPPD takes the number from it
    // again with leadingCode.
    list.lblMesec = choice.mesec;
    list.lblISplata = choice.isplata;
    list.lblRJ = choice.rj;
    return true;
}
