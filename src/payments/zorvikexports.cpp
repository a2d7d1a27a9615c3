/*
 * Builds two spreadsheet lists for fixed dates from the payroll database. The averages list first
 * loads employees and calculations into maps keyed by ID_RADNIK, then walks the run list and joins
 * them by that id; the deductions list comes straight from one joined query. Both fill their cells
 * by position, so the column functions and the row functions must change together. Amounts stay
 * amount cells for the screen, and zorvikFileRows turns them into text for the file.
 */
#include "payments/zorvikexports.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/money.h"
#include <unordered_map>

namespace {

TextListColumn column(const char* header, int width, bool right = false)
{
    return {QString::fromLatin1(header), width, right};
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A number field as plain digits; an empty field gives an empty cell.
QString numberText(const FieldView& f)
{
    return f.isNull() ? QString() : plainNumber(f.number());
}

// An amount field as an amount; an empty field gives an empty cell.
ListCell amountCell(const FieldView& f)
{
    return f.isNull() ? ListCell() : ListCell(f.money());
}

// An empty number stays an empty cell instead of a bare prefix. The letters in front keep a
// spreadsheet from reading the digits as a number and dropping a leading zero.
QString jmbgText(const QString& jmbg)
{
    return jmbg.isEmpty() ? QString() : QStringLiteral("jmbg") + jmbg;
}

}  // namespace

std::vector<TextListColumn> zorvikProseciColumns()
{
    return {column("Rb", 800),       column("Ime", 2600),        column("ID", 800),
            column("JMBG", 2000),    column("Od", 1500),         column("Do", 1500),
            column("Sati", 1500, true), column("Bruto", 1500, true), column("Neto", 1500, true)};
}

std::vector<TextListColumn> zorvikObustaveColumns()
{
    // Twenty-one columns, the size zorvikObustave gives each row; its cells are filled by index,
    // so a column put in here shifts every index after it.
    return {column("Rb", 800),          column("Ime", 2600),         column("ID", 800),
            column("JMBG", 2000),       column("Od", 1500),          column("Do", 1500),
            column("Kategorija", 100),  column("IZnos", 1500, true), column("Kljuc", 700),
            column("Preostalo", 1500, true), column("Procenat", 1500, true), column("JM", 100),
            column("Aktivna", 100),     column("ZAjednicka", 100),   column("Model", 100),
            column("Poziv", 100),       column("REf", 100),          column("Prioritet", 100),
            column("Akont", 700),       column("Kon", 700),          column("Sifra kreditora", 1300)};
}

std::vector<TextListRow> zorvikProseci(Database& plate, const TextListModel& listSpisak)
{
    struct Radnik {
        QString jmbg;
        QDate datum;
    };
    std::unordered_map<qint32, Radnik> radnici;
    plate.forEachRecord(QStringLiteral("SELECT ID_RADNIK, JMBG, Datum FROM radnici"), {},
                        [&](const std::vector<FieldView>& f) {
                            radnici.emplace(qint32(f[0].integer()), Radnik{f[1].text(), f[2].date()});
                        });
    struct Obracun {
        double sati = 0;
        ListCell bruto, neto;
    };
    // Rows come in rowid order and emplace keeps the first one for an id, so an employee with two
    // calculations in the month is listed with the one of the lower rowid.
    std::unordered_map<qint32, Obracun> obracuni;
    plate.forEachRecord(QStringLiteral("SELECT ID_RADNIK, broj_sati, produzeni_rad_s, bolovnje65_s, bolovanje100_s, "
                                       "godisnji_s, placeno_odsustvo_s, dezurstvo_s, BRUTO, NETO FROM obracuni "
                                       "WHERE mesec = ? AND godina = ? ORDER BY rowid"),
                        {kZorvikMesec, kZorvikGodina}, [&](const std::vector<FieldView>& f) {
                            Obracun o;
                            // Fields 1 to 7 are the hour columns of the query, 8 and 9 the
                            // amounts; these bounds have to follow any change of the SELECT.
                            for (int i = 1; i <= 7; ++i)
                                o.sati += f[std::size_t(i)].number();
                            o.bruto = amountCell(f[8]);
                            o.neto = amountCell(f[9]);
                            obracuni.emplace(qint32(f[0].integer()), std::move(o));
                        });

    const QDate prvi(kZorvikGodina, kZorvikMesec, 1);
    const QString od = QStringLiteral("01.") + prvi.toString(QStringLiteral("MM.yyyy"));
    const QString doDana = QString::number(VratiPoslednjiDan(kZorvikMesec, kZorvikGodina)) + QLatin1Char('.')
                           + prvi.toString(QStringLiteral("MM.yyyy"));
    std::vector<TextListRow> rows;
    for (int r = 0; r < listSpisak.rowCount(); ++r) {
        const qint32 id = qint32(listSpisak.code(r, 0));
        const auto radnik = radnici.find(id);
        const auto obracun = obracuni.find(id);
        if (radnik == radnici.end() || obracun == obracuni.end())
            continue;
        const QDate& datum = radnik->second.datum;
        // The number counts the rows made, so a skipped employee leaves no gap. A start date on or
        // after 1 November 2023 is shown as it is, an earlier one as the first of the month:
        // 15.11.2023 stays, 03.02.2019 becomes 01.11.2023. An invalid date gives an empty cell.
        rows.push_back({{QString::number(rows.size() + 1), listSpisak.cell(r, 1), listSpisak.cell(r, 0),
                         jmbgText(radnik->second.jmbg), !datum.isValid() || datum >= prvi ? dateText(datum) : od,
                         doDana, plainNumber(obracun->second.sati), obracun->second.bruto, obracun->second.neto}});
    }
    return rows;
}

std::vector<TextListRow> zorvikFileRows(std::vector<TextListRow> rows)
{
    // The list comes in by value, so a caller that passes a copy keeps the amount cells in its own
    // rows. Cells that hold no amount pass unchanged.
    for (TextListRow& row : rows)
        for (ListCell& cell : row.cells)
            if (cell.isAmount())
                cell = ListCell(cell.text());
    return rows;
}

std::vector<TextListRow> zorvikObustave(Database& plate, const QString& prefiks)
{
    std::vector<TextListRow> rows;
    // The inner joins drop an assignment whose kind or employee no longer exists, and a null
    // nije_u_ro counts as 0. The cut-off is bound as the ISO text 2023-12-01.
    plate.forEachRecord(
        QStringLiteral("SELECT r.id_radnik, w.Prezime, w.Ime, w.JMBG, r.POCETAK, r.kraj, r.Iznos, r.id_obustava, "
                       "p.Tip, p.procenat, p.zbirno_placanje "
                       "FROM obustave_radnici r "
                       "INNER JOIN obustaveproc p ON p.id_obustava_proc = r.id_obustava "
                       "INNER JOIN radnici w ON w.ID_RADNIK = r.id_radnik "
                       "WHERE COALESCE(w.nije_u_ro, 0) = 0 AND r.kraj >= ? ORDER BY r.rowid"),
        {kZorvikPresek.toString(Qt::ISODate)}, [&](const std::vector<FieldView>& f) {
            TextListRow row;
            // All the cells exist from the start, so a branch that skips one leaves it empty.
            row.cells.resize(21);
            row.cells[0] = QString::number(rows.size());
            row.cells[1] = f[1].text() + QLatin1Char(' ') + f[2].text();
            row.cells[2] = f[0].text();
            row.cells[3] = jmbgText(f[3].text());
            row.cells[4] = dateText(f[4].date());
            row.cells[5] = dateText(f[5].date());
            row.cells[6] = QStringLiteral("*");
            // A missing kind becomes -1 and, like any kind other than 0, 1 and 3, leaves the cells
            // from 7 on empty; the row itself is still listed.
            const int tip = f[8].isNull() ? -1 : int(f[8].integer());
            if (tip == 0 || tip == 1 || tip == 3) {
                const QString x = QStringLiteral("X");
                const QString poziv = f[7].text();
                if (tip == 3) {
                    row.cells[7] = amountCell(f[6]);
                    const QDate kraj = f[5].date();
                    // Whole months after November 2023 up to the end month: an end in March 2024
                    // gives 12 * 1 + 3 - 11 = 4, and an instalment of 1500 leaves 6000. The query
                    // lets through no end before December, so the count is at least 1.
                    const int meseci = 12 * (kraj.year() - kZorvikGodina) + kraj.month() - kZorvikMesec;
                    if (!f[6].isNull())
                        row.cells[9] = f[6].money() * Money(meseci);
                } else if (tip == 0) {
                    row.cells[10] = numberText(f[9]);
                    row.cells[11] = QStringLiteral("030");
                } else {
                    // A kind 1 keeps its fixed amount where the others keep a percentage.
                    row.cells[7] = amountCell(f[9]);
                }
                row.cells[8] = QStringLiteral("RSD");
                row.cells[12] = x;
                row.cells[13] = f[10].yes() ? x : QString();
                row.cells[15] = poziv;
                row.cells[17] = QStringLiteral("1");
                // Kind 0 alone goes without the mark under Akont; the mark under Kon is put on all
                // three kinds.
                row.cells[18] = tip == 0 ? QString() : x;
                row.cells[19] = x;
                // The deduction's id serves twice, plain under Poziv and behind the prefix here,
                // so prefix K and id 12 give K12.
                row.cells[20] = prefiks + poziv;
            }
            rows.push_back(std::move(row));
        });
    return rows;
}
