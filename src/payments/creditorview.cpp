/*
 * Fills the two lists of the creditor payout view and adds up their amounts. show() first writes
 * the year, month and part into the labels, and later steps parse them back from there, so the
 * labels must be set before anything is read. It then loads the booked deductions, lists the
 * creditors that have some and writes the amounts into the finished rows. Showing a creditor row
 * builds the second list, one line per deduction, from the month's data. That data is read afresh
 * for each call unless a batch holds it, and a batch expects the labels to stay as they were when
 * it began.
 */
#include "payments/creditorview.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "platform/database.h"
#include <QtCore/QDate>
#include <optional>
#include <unordered_map>

namespace {

const QString kStandingReference = QStringLiteral("65-07316-411100-00-01-721");

// The cell values stay in the list model although the column is not meant to be seen:
// showCreditorRow, for one, reads the creditor's ID and TIP back from such cells.
TextListColumn hidden(const char* header, bool right = false)
{
    return {QString::fromLatin1(header), 1, right, true};
}

// The order must match CreditorColumn and the cells PopuniKreditore puts in each row, since both
// address columns by position.
std::vector<TextListColumn> creditorColumns()
{
    return {{QStringLiteral("Kreditor"), 2800},
            {QStringLiteral("Tek.ra~un"), 2900},
            {QStringLiteral("IZnos"), 1200, true},
            hidden("ID"),
            hidden("TIP", true),
            hidden("Poziv na broj"),
            hidden("Stampa se"),
            hidden("Linija"),
            hidden("Svrha"),
            hidden("Sifra"),
            hidden("Poziv Zaduzenje"),
            hidden("Model"),
            hidden("ZBIRNI")};
}

// The order must match LineColumn. A new column also needs the cell count in
// PopuniRadnikeKreditora raised.
std::vector<TextListColumn> lineColumns()
{
    return {{QStringLiteral("Prezime i ime"), 2700},
            {QStringLiteral("ID"), 1000},
            {QStringLiteral("Rata"), 1500, true},
            {QStringLiteral("Period"), 2000},
            {QStringLiteral("Ukupno"), 1200, true},
            {QStringLiteral("Preostalo"), 1200, true},
            hidden("JMBG"),
            hidden("NETO"),
            hidden("Opis"),
            hidden("Model"),
            hidden("Poziv")};
}

struct Employee {
    QString naziv;
    QString jmbg;
};

// One loan or deduction of an employee. The whole debt is iznos times meseci: 5000 over 12 months
// is 60000. A valuta of 1 to 3 means the amounts are in a foreign currency.
struct Assignment {
    QDate pocetak, kraj;
    Money iznos;
    qint64 meseci = 0;
    int valuta = 0;
    QString opis;
};

// "3/2024 do 2/2025"; a missing date leaves its half empty.
QString periodOf(const Assignment& a)
{
    auto half = [](const QDate& d) {
        return d.isValid() ? QString::number(d.month()) + QLatin1Char('/') + QString::number(d.year()) : QString();
    };
    return half(a.pocetak) + QStringLiteral(" do ") + half(a.kraj);
}

// Reads by position, so the indexes must follow the column order of kAssignmentFields. An id
// already in the hash is overwritten, not added twice.
void readAssignment(const std::vector<FieldView>& f, QHash<qint32, Assignment>& out)
{
    Assignment& a = out[qint32(f[0].integer())];
    a.pocetak = f[1].date();
    a.kraj = f[2].date();
    a.iznos = f[3].money();
    a.meseci = f[4].integer();
    a.opis = f[5].text();
    a.valuta = int(f[6].integer());
}

// A booked instalment in the currency of its loan: a loan in a foreign
// currency (1 to 3) is booked in dinars at the month's rate.
Money inOwnCurrency(int valuta, const FieldView& iznos, const FieldView& kurs)
{
    return valuta >= 1 && valuta <= 3 ? inLoanCurrency(iznos.money(), kurs.money()) : iznos.money();
}

// Callers append their WHERE clause directly, so the trailing space is needed.
const QString kAssignmentFields = QStringLiteral("SELECT id_or, POCETAK, kraj, Iznos, ukupno_meseci, Opis, valuta "
                                                 "FROM obustave_radnici ");

}  // namespace

// Everything a creditor's lines need apart from the assignments. It stays empty for a part that
// lists nothing, and konacni also stays empty for part 1.
struct CreditorView::MonthData {
    BookedDeductions lines;
    std::unordered_map<qint32, Employee> radnici;
    std::unordered_map<qint32, Money> akontacije;  // advance NETO of the month
    std::unordered_map<qint32, Money> konacni;     // final NETO of the month
};

CreditorView::CreditorView(Database& plate)
    : listBanke(creditorColumns()), listR(lineColumns()), db_(plate)
{
}

CreditorView::~CreditorView() = default;

int CreditorView::mesec() const { return leadingCode(lblMesec); }
int CreditorView::godina() const { return leadingCode(lblGodina); }
int CreditorView::deo() const { return leadingCode(lblDeo); }

// Narrows the label's number to the parts that can be listed: a label "3 deo" gives -1, and then
// no deductions are read and no creditor is listed.
int CreditorView::part() const
{
    const int p = deo();
    return p == 0 ? 0 : p == 1 ? 1 : p == 2 ? 2 : -1;
}

void CreditorView::show(const QString& godina, const QString& mesec, const QString& isplata)
{
    // Until it completes, the lists stand for nothing chosen.
    showing.failed();
    const int n = leadingCode(isplata);
    // The text must begin with the number, because deo() parses it back: "2" becomes "2 deo" and
    // reads as 2 again.
    lblDeo = n != 0 ? QString::number(n) + QStringLiteral(" deo") : QStringLiteral("0 -KONA~NA");
    lblGodina = godina;
    lblMesec = mesec;
    displayed = true;
    // Dropped before the read, so that a part without a list, or a read that throws, leaves no
    // deductions of the showing before.
    shown_ = BookedDeductions();
    const int p = part();
    if (p >= 0)
        shown_ = readBookedDeductions(db_, this->mesec(), this->godina(), p);
    // The order matters: SaberiKreditore writes its sums into the rows PopuniKreditore has just
    // made.
    PopuniKreditore();
    SaberiKreditore();
    // Reached only when nothing above threw, so a failed showing stays marked as failed.
    showing.shown({this->godina(), this->mesec(), n});
}

QString creditorReference(Database& plate)
{
    Recordset rs = plate.openRecordset(QStringLiteral("SELECT poziv_na_broj_krediti FROM parametri3 ORDER BY rowid"));
    // Only the first row counts. Blanks alone count as no reference, but a reference that is found
    // is returned untrimmed.
    if (!rs.eof() && !trimBlanks(rs[0].text()).isEmpty())
        return rs[0].text();
    return kStandingReference;
}

void CreditorView::PopuniKreditore()
{
    listBanke.clear();
    const int p = part();
    const QString poziv = creditorReference(db_);
    // The same purpose text goes into every row: part 2 of March 2024 gives "Krediti po spisku 2
    // deo 3/2024".
    const QString svrha = QStringLiteral("Krediti po spisku ") + lblDeo + QLatin1Char(' ') + QString::number(mesec())
                          + QLatin1Char('/') + QString::number(godina());
    std::vector<TextListRow> rows;
    db_.forEachRecord(
        QStringLiteral("SELECT id_obustava_proc, obustava, tekuci_Racun, Tip, zbirno_placanje FROM obustaveproc "
                       "ORDER BY rowid"),
        {}, [&](const std::vector<FieldView>& f) {
            // A creditor without a deduction booked in the part shown gets no row at all.
            const qint32 id = qint32(f[0].integer());
            if (p < 0 || !shown_.has(id, p))
                return;
            // Cells go in by position, in the order of CreditorColumn. The empty third one is the
            // amount, which SaberiKreditore fills in.
            rows.push_back({{f[1].text(), f[2].text(), QString(), QString::number(id), f[3].text(), poziv,
                             QStringLiteral("1"), QString(), svrha, QStringLiteral("97"), QString(), QString(),
                             f[4].yes() ? QStringLiteral("1") : QStringLiteral("0")}});
        });
    listBanke.setRows(std::move(rows));
    // Brings back the column last clicked. With -1 the rows keep the table's rowid order.
    if (creditorSort_ >= 0)
        listBanke.sortByText(creditorSort_);
}

// Takes each creditor's id from the row itself, so the amounts land correctly whatever order the
// list is sorted in.
void CreditorView::SaberiKreditore()
{
    const QHash<qint32, Money> prvi = shown_.sums(1);
    const QHash<qint32, Money> drugi = shown_.sums(2);
    const int p = part();
    Money ukupno;
    for (int row = 0; row < listBanke.rowCount(); ++row) {
        const qint32 id = qint32(listBanke.code(row, colId));
        // The creditor's amount of the part shown; none booked leaves the cell empty.
        std::optional<Money> iznos;
        // Part 0 takes both sums: 5000 in the second part and 3000 in the first make 8000. Parts 1
        // and 2 take only their own.
        if ((p == 2 || p == 0) && drugi.contains(id))
            iznos = drugi[id];
        if ((p == 1 || p == 0) && prvi.contains(id))
            iznos = iznos.value_or(Money()) + prvi[id];
        if (iznos) {
            listBanke.setCell(row, colIznos, *iznos);
            ukupno += *iznos;
        }
    }
    txtSviUkupno = ukupno;
}

// Never returns null: for a part that lists nothing the result is an empty MonthData, so callers
// can use it unchecked.
std::shared_ptr<const CreditorView::MonthData> CreditorView::monthData()
{
    if (batch_)
        return batch_;
    auto data = std::make_shared<MonthData>();
    const int p = part();
    if (p < 0)
        return data;
    const int m = mesec();
    const int g = godina();
    data->lines = readBookedDeductions(db_, m, g, p);
    db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, Prezime, Ime, JMBG FROM radnici"), {},
                      [&](const std::vector<FieldView>& f) {
                          data->radnici.emplace(qint32(f[0].integer()),
                                                Employee{f[1].text() + QLatin1Char(' ') + f[2].text(), f[3].text()});
                      });
    // emplace keeps the first row by rowid when an employee has several calculations in the month;
    // later ones are ignored.
    auto neto = [&](const char* table, std::unordered_map<qint32, Money>& out) {
        db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, NETO FROM %1 WHERE mesec = ? AND godina = ? ORDER BY rowid")
                              .arg(QString::fromLatin1(table)),
                          {m, g}, [&](const std::vector<FieldView>& f) {
                              out.emplace(qint32(f[0].integer()), f[1].money());
                          });
    };
    neto("akontacija_obracuni", data->akontacije);
    // The final NETO is looked up only for lines outside the first part, so part 1 spares the
    // query.
    if (p != 1)
        neto("obracuni", data->konacni);
    return data;
}

// The old batch has to go first, because monthData() hands back whatever batch is set and would
// return the stale month. If the read throws, no batch is left.
void CreditorView::beginBatch()
{
    batch_.reset();
    batch_ = monthData();
}

void CreditorView::endBatch()
{
    batch_.reset();
}

// Takes the currency once from the assignment and the rate from each booked row.
// PopuniRadnikeKreditora falls back on it for assignments its own grouped sums do not cover.
Money CreditorView::SaberiUplate(qint32 idOr)
{
    const QVariant valuta =
        db_.queryValue(QStringLiteral("SELECT valuta FROM obustave_radnici WHERE id_or = ?"), {idOr});
    const int v = leadingCode(valuta.toString());
    Money sum;
    db_.forEachRecord(QStringLiteral("SELECT Iznos, Kurs FROM obracun_obustava WHERE id_or = ?"), {idOr},
                      [&](const std::vector<FieldView>& f) { sum += inOwnCurrency(v, f[0], f[1]); });
    return sum;
}

// Clears the list and total before reading, so a failing query leaves them empty instead of
// showing the previous creditor's lines. The total is set last, once the list is complete.
void CreditorView::PopuniRadnikeKreditora(qint32 id, int tip)
{
    listR.clear();
    txtUkupno = Money();
    const std::shared_ptr<const MonthData> data = monthData();

    // The creditor's assignments and everything booked for them, read once.
    QHash<qint32, Assignment> assignments;
    db_.forEachRecord(kAssignmentFields + QStringLiteral("WHERE id_obustava = ?"), {id},
                      [&](const std::vector<FieldView>& f) { readAssignment(f, assignments); });
    // The pointer returned leads into the hash, and a later lookup may insert and move the
    // entries, so use it before the next call. Null means the assignment does not exist.
    auto assignment = [&](qint32 idOr) -> const Assignment* {
        auto it = assignments.find(idOr);
        if (it == assignments.end()) {
            // A line may pay an assignment that now belongs to another kind.
            db_.forEachRecord(kAssignmentFields + QStringLiteral("WHERE id_or = ?"), {idOr},
                              [&](const std::vector<FieldView>& f) { readAssignment(f, assignments); });
            it = assignments.find(idOr);
        }
        return it == assignments.end() ? nullptr : &*it;
    };
    QHash<qint32, Money> booked;  // per assignment, in its own currency
    // Only kind 3 shows a total and a remainder. One query sums the payments of all its
    // assignments, instead of one query per line.
    if (tip == 3) {
        QHash<qint32, int> valute;
        for (auto it = assignments.cbegin(); it != assignments.cend(); ++it)
            valute.insert(it.key(), it->valuta);
        db_.forEachRecord(QStringLiteral("SELECT o.id_or, o.Iznos, o.Kurs FROM obracun_obustava o "
                                         "WHERE o.id_or IN (SELECT id_or FROM obustave_radnici WHERE id_obustava = ?)"),
                          {id}, [&](const std::vector<FieldView>& f) {
                              const qint32 idOr = qint32(f[0].integer());
                              booked[idOr] += inOwnCurrency(valute.value(idOr), f[1], f[2]);
                          });
    }

    std::vector<TextListRow> rows;
    Money ukupno;
    for (const BookedDeduction& line : data->lines.lines) {
        if (line.idObustava != id)
            continue;
        const auto radnik = data->radnici.find(line.idRadnik);
        // A line whose employee is not in radnici is left out of the list and, since the sum comes
        // later, out of the total too.
        if (radnik == data->radnici.end())
            continue;
        TextListRow row;
        row.cells.resize(11);
        row.cells[colIme] = radnik->second.naziv;
        row.cells[colRadnik] = QString::number(line.idRadnik);
        row.cells[colRata] = line.iznos;
        row.cells[colJmbg] = radnik->second.jmbg;
        ukupno += line.iznos;
        const auto akontacija = data->akontacije.find(line.idRadnik);
        // The first part shows the advance as NETO, any other the rest after it: a final 80000
        // with an advance of 30000 gives 50000, without an advance 80000. With no calculation the
        // cell stays empty.
        if (line.prviDeo) {
            if (akontacija != data->akontacije.end())
                row.cells[colNeto] = akontacija->second;
        } else if (const auto konacni = data->konacni.find(line.idRadnik); konacni != data->konacni.end()) {
            row.cells[colNeto] = akontacija != data->akontacije.end() ? konacni->second - akontacija->second
                                                                      : konacni->second;
        }
        if (const Assignment* a = assignment(line.idOr)) {
            if (tip == 3) {
                // With 5000 over 12 months the total is 60000; after 15000 paid, 45000 remains.
                const Money vrednost = a->iznos * Money::fromDouble(double(a->meseci));
                const Money uplaceno =
                    booked.contains(line.idOr) ? booked.value(line.idOr) : SaberiUplate(line.idOr);
                row.cells[colPeriod] = periodOf(*a);
                row.cells[colUkupno] = vrednost;
                row.cells[colPreostalo] = vrednost - uplaceno;
            } else {
                row.cells[colOpis] = a->opis;
            }
        }
        row.cells[colModelLinije] = line.model;
        row.cells[colPozivLinije] = line.pozivNaBroj;
        rows.push_back(std::move(row));
    }
    listR.setRows(std::move(rows));
    listR.sortByText(colIme);
    txtUkupno = ukupno;
}

// Does not check the row, so the caller must pass a valid one. The labels change only after the
// lines have loaded; if that throws, they still name the previous creditor.
void CreditorView::showCreditorRow(int row)
{
    PopuniRadnikeKreditora(qint32(listBanke.code(row, colId)), int(listBanke.code(row, colTip)));
    lblBanka = listBanke.cell(row, colKreditor);
    lblTekuci = listBanke.cell(row, colRacun);
}

void CreditorView::chooseCreditorRow(int row)
{
    if (row < 0 || row >= listBanke.rowCount())
        return;
    listBanke.setSelectedRow(row);
    showCreditorRow(row);
}

// A column out of range is ignored before it is remembered, as PopuniKreditore sorts by the
// remembered one unchecked against the list's width.
void CreditorView::sortCreditors(int column)
{
    if (column < 0 || column >= listBanke.columnCount())
        return;
    creditorSort_ = column;
    listBanke.sortByText(column);
}

// This order is not remembered: the next creditor shown is sorted by name again.
void CreditorView::sortLines(int column)
{
    if (column >= 0 && column < listR.columnCount())
        listR.sortByText(column);
}
