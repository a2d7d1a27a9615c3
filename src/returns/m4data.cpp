/*
 * Gathers a year's insurance rows from the calculation tables into a TextListModel and moves them
 * between that list and the stored table. Sakupi reads salary and compensation groups, folds both
 * into a copy of the list's rows through an index from JMBG to row number, then hands the copy
 * back, and only after sorting does SrediListu number it. Snimi writes the list out by field name,
 * while Ucitaj relies on its SELECT naming the fields in the order of the Column enum. Counts kept
 * as text pass through broj whenever they are added, compared or stored.
 */
#include "returns/m4data.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <cmath>
#include <stdexcept>

namespace M4 {

namespace {

// One employee's sums of the year in one calculation table.
struct Grupa {
    qint64 id = 0;
    QString jmbg;
    QString ime;  // surname, one blank, first name
    Money bruto;  // whole dinars
    Money pio;    // employee's and employer's share, each in whole dinars
    qint64 meseci = 0;
};

std::vector<Grupa> grupe(Database& firma, const QString& tabela, int godina)
{
    // A table name cannot be bound as a parameter, so it is joined into the text; both calls pass
    // a literal, and the year stays bound. The inner join leaves out calculations whose employee
    // has no row in radnici.
    const QString sql = QStringLiteral("SELECT c.ID_RADNIK, r.JMBG, r.Prezime, r.Ime, money_total(c.BRUTO) AS UKBRUTO, "
                                       "money_total(c.Doprinosi_PIO) AS UKPIO, money_total(c.Doprinosi_PIO_F) AS UKPIOF, "
                                       "COUNT(*) AS MESECI FROM ")
                        + tabela
                        + QStringLiteral(" AS c INNER JOIN radnici AS r ON r.ID_RADNIK = c.ID_RADNIK "
                                         "WHERE c.GODINA = ? GROUP BY c.ID_RADNIK, r.JMBG, r.Prezime, r.Ime");
    std::vector<Grupa> result;
    firma.forEachRecord(sql, {godina}, [&](const std::vector<FieldView>& f) {
        Grupa g;
        g.id = f[0].integer();
        g.jmbg = f[1].text();
        g.ime = trimBlanks(f[2].text()) + QLatin1Char(' ') + trimBlanks(f[3].text());
        g.bruto = f[4].money().rounded(0);
        // Each share is rounded before the addition, so the result can differ from rounding the
        // total: 100.50 and 100.50 give 100 + 100 = 200, not 201.
        g.pio = f[5].money().rounded(0) + f[6].money().rounded(0);
        g.meseci = f[7].integer();
        result.push_back(std::move(g));
    });
    return result;
}

// Adds the groups to the rows; salary groups fill columns 5 and 6,
// compensation groups 7 and 8.
void dodaj(std::vector<TextListRow>& rows, QHash<QString, std::size_t>& poJmbg, const std::vector<Grupa>& grupe,
           bool naknade)
{
    const int bruto = naknade ? Naknada : Zarada;
    const int pio = naknade ? DoprinosNaknade : Doprinos;
    for (const Grupa& g : grupe) {
        const QString kljuc = trimBlanks(g.jmbg);
        // An empty key goes straight to the end iterator, so people without a JMBG each get a row
        // of their own instead of being lumped together.
        const auto found = kljuc.isEmpty() ? poJmbg.cend() : poJmbg.constFind(kljuc);
        if (found != poJmbg.cend()) {
            // The row keeps its own JMBG, name and Id; a person listed under two ids therefore
            // stays under the id that came first.
            std::vector<ListCell>& c = rows[found.value()].cells;
            // Months are summed without a limit here: 12 salary months and 1 compensation month
            // make 13, which SrediListu later brings down to 12.
            c[Meseci] = plainNumber(broj(c[Meseci]) + double(g.meseci));
            c[bruto] = c[bruto].amount() + g.bruto;
            c[pio] = c[pio].amount() + g.pio;
            continue;
        }
        TextListRow row;
        row.cells.resize(kColumns);
        // A provisional number, since sorting moves the rows; SrediListu writes the final one.
        row.cells[RedBr] = QString::number(rows.size() + 1);
        row.cells[Jmbg] = g.jmbg;
        row.cells[Ime] = g.ime;
        row.cells[Meseci] = QString::number(g.meseci);
        row.cells[Dani] = QStringLiteral("0");
        row.cells[bruto] = g.bruto;
        row.cells[pio] = g.pio;
        row.cells[Id] = QString::number(g.id);
        // The colours need to reach only as far as the name column, the one cell that gets a
        // colour.
        row.cellColors.resize(Ime + 1);
        row.cellColors[Ime] = QColor(Qt::black);
        // The index is taken before the row is appended, when the size still equals the position
        // the row will have. Later groups with the same key, including those of the second pass,
        // then find it.
        if (!kljuc.isEmpty())
            poJmbg.insert(kljuc, rows.size());
        rows.push_back(std::move(row));
    }
}

}  // namespace

std::vector<TextListColumn> columns()
{
    return {{QStringLiteral("Red.br"), 800},
            {QStringLiteral("JMBG"), 1800},
            {QStringLiteral("Prezime i ime"), 3000},
            {QStringLiteral("Mes"), 800, true},
            {QStringLiteral("Dan"), 800, true},
            {QStringLiteral("Zarada"), 1500, true},
            {QStringLiteral("Doprinos"), 1500, true},
            {QStringLiteral("Naknada po osnovu bolovanja"), 1500, true},
            {QStringLiteral("Doprinos"), 1500, true},
            {QStringLiteral("ID"), 800}};
}

double broj(const QString& cell)
{
    // Only the overflow becomes 0 here; any other exception would pass through to the caller.
    try {
        return readNumber(cell);
    } catch (const std::overflow_error&) {
        return 0;
    }
}

void Sakupi(Database& firma, int godina, TextListModel& list)
{
    // Both reads first: a failure in either leaves the list untouched.
    const std::vector<Grupa> zarade = grupe(firma, QStringLiteral("obracuni"), godina);
    const std::vector<Grupa> naknade = grupe(firma, QStringLiteral("bolovanja_obracuni"), godina);

    // Work goes on in a copy, so an exception while merging also leaves the model's rows alone.
    std::vector<TextListRow> rows = list.rows();
    QHash<QString, std::size_t> poJmbg;
    poJmbg.reserve(qsizetype(rows.size() + zarade.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString kljuc = trimBlanks(rows[r].cells[Jmbg]);
        // With duplicate keys already in the list the first row stays in the index and receives
        // the sums.
        if (!kljuc.isEmpty() && !poJmbg.contains(kljuc))
            poJmbg.insert(kljuc, r);
    }
    // Salaries go first, so a new person with both kinds gets the row, name and id from the salary
    // group, and the compensation is added to it.
    dodaj(rows, poJmbg, zarade, false);
    dodaj(rows, poJmbg, naknade, true);

    list.setRows(std::move(rows));
    list.sortByText(Ime);
    SrediListu(list);
}

void SrediListu(TextListModel& list)
{
    for (int r = 0; r < list.rowCount(); ++r) {
        list.setCell(r, RedBr, QString::number(r + 1));
        const double meseci = broj(list.cell(r, Meseci));
        // The cap skips the colouring, so 13 turns into "12" in its present colour. A further pass
        // reads 12 and paints the name black.
        if (meseci > 12)
            list.setCell(r, Meseci, QStringLiteral("12"));
        else
            list.setCellColor(r, Ime, meseci < 12 ? QColor(Qt::red) : QColor(Qt::black));
    }
}

int snimljenihRedova(Database& plate, int godina)
{
    return plate.queryValue(QStringLiteral("SELECT COUNT(*) FROM m4 WHERE godina = ?"), {godina}).toInt();
}

void Snimi(Database& plate, int godina, const TextListModel& list)
{
    // Everything from the deletion to the last new row belongs to this transaction, and the commit
    // comes last, after the recordset is closed.
    Transaction t(plate);
    plate.execute(QStringLiteral("DELETE FROM m4 WHERE godina = ?"), {godina});
    // Over the year's rows, just emptied: the recordset gives each number its
    // column's kind (whole numbers rounded halves to even, a value out of the
    // column's range refused).
    Recordset m4 = plate.openRecordset(QStringLiteral("SELECT * FROM m4 WHERE godina = ?"), {godina});
    const auto n = [](const QString& cell) { return QVariant(broj(cell)); };
    // An amount beyond the money range refuses the whole save, never stores 0.
    const auto iznos = [](const ListCell& cell) { return QVariant::fromValue(cell.amount()); };
    for (const TextListRow& row : list.rows()) {
        const std::vector<ListCell>& c = row.cells;
        m4.addNew();
        m4.setValue(QStringLiteral("godina"), godina);
        m4.setValue(QStringLiteral("id_radnik"), n(c[Id]));
        m4.setValue(QStringLiteral("JMBG"), c[Jmbg].text());
        m4.setValue(QStringLiteral("prezime_i_ime"), c[Ime].text());
        m4.setValue(QStringLiteral("Meseci"), n(c[Meseci]));
        m4.setValue(QStringLiteral("Dani"), n(c[Dani]));
        m4.setValue(QStringLiteral("BRUTO"), iznos(c[Zarada]));
        m4.setValue(QStringLiteral("PIO"), iznos(c[Doprinos]));
        m4.setValue(QStringLiteral("bol_bruto"), iznos(c[Naknada]));
        m4.setValue(QStringLiteral("bol_pio"), iznos(c[DoprinosNaknade]));
        m4.update();
    }
    m4.close();
    t.commit();
}

std::vector<TextListRow> Ucitaj(Database& plate, int godina)
{
    std::vector<TextListRow> rows;
    plate.forEachRecord(QStringLiteral("SELECT JMBG, prezime_i_ime, Meseci, Dani, BRUTO, PIO, bol_bruto, bol_pio, "
                                       "id_radnik FROM m4 WHERE godina = ? ORDER BY rowid"),
                        {godina}, [&](const std::vector<FieldView>& f) {
                            TextListRow row;
                            row.cells.reserve(kColumns);
                            row.cells.push_back(QString::number(rows.size() + 1));
                            // The fields stand in the list's order from its second column.
                            for (int kolona = Jmbg; kolona < kColumns; ++kolona) {
                                // The row number is not stored, so fields lag the columns by one:
                                // Zarada is column 5 and reads field 4, BRUTO, and Id is column 9
                                // and reads field 8, id_radnik.
                                const FieldView& v = f[std::size_t(kolona - Jmbg)];
                                const bool iznos = kolona >= Zarada && kolona <= DoprinosNaknade;
                                // A null amount goes in as text, not as money, so it is not turned
                                // into a stored zero.
                                row.cells.push_back(iznos && !v.isNull() ? ListCell(v.money()) : ListCell(v.text()));
                            }
                            rows.push_back(std::move(row));
                        });
    return rows;
}

}  // namespace M4
