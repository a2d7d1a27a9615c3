/*
 * Turns stored payroll results into employee lists per bank, with totals. load fills the employee
 * table and the bank rows and has to run first. Each show method reads its calculations, gets a
 * copy of the table without amounts from clearedTable, fills in net, deductions and reduction, and
 * hands the copy to finishDisplay. That method replaces isplate_ after the last query has run, so
 * a database error leaves the previous amounts in place. It then shows the first bank and
 * refreshes the counts. Bank clicks and sorting work from memory, without the database.
 */
#include "payments/bankview.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <unordered_map>

namespace {

// The order must match BankColumn, since cells are read by those positions. The ID column ties a
// bank row to the employees' idBanka.
std::vector<TextListColumn> bankColumns()
{
    return {{QStringLiteral("Banka"), 2800},
            {QStringLiteral("Tek.ra~un"), 3000},
            {QStringLiteral("Br.zaposlenih"), 1500, true},
            {QStringLiteral("ID"), 1, false, true}};
}

// PrikaziBanku pushes the cells of a row in this same order. Leaving out Umanjenje for other
// income moves ZA ISPLATU from index 6 to 5, so a change here must be carried into PrikaziBanku
// and payoutColumn.
std::vector<TextListColumn> employeeColumns(BankViewKind kind)
{
    const int netoWidth = kind == BankViewKind::Salary ? 1000 : 1200;
    std::vector<TextListColumn> c{{QStringLiteral("Prezime i ime"), 2700},
                                  {QStringLiteral("ID"), 1000},
                                  {QStringLiteral("Tek.ra~un"), 2900},
                                  {QStringLiteral("NETO"), netoWidth, true},
                                  {QStringLiteral("Obustave"), 1200, true}};
    if (kind != BankViewKind::OtherIncome)
        c.push_back({QStringLiteral("Umanjenje"), 1200, true});
    c.push_back({QStringLiteral("ZA ISPLATU"), 1200, true});
    return c;
}

// A number field that may hold text or nothing, read leniently.
qint32 leniently(const FieldView& f)
{
    return qint32(f.number());
}

// One calculation as read. The id matches deduction lines to the row; compensations and other
// income have no lines to match and store 0.
struct CalcRow {
    qint32 radnik;
    qint64 id;
    Money neto;
    Money solidarni;
};

// Repeated numbers stay in; clearedTable passes over those it already holds.
std::vector<qint32> numbersOf(const std::vector<CalcRow>& rows)
{
    std::vector<qint32> numbers;
    numbers.reserve(rows.size());
    for (const CalcRow& r : rows)
        numbers.push_back(r.radnik);
    return numbers;
}

// Name, account and bank stay, so the table can be refilled without reading `radnici` again.
void clearAmounts(std::map<qint32, IsplataRadnika>& table)
{
    for (auto& [broj, e] : table) {
        e.neto = e.obustave = e.umanjenje = Money();
        e.ukljucen = false;
    }
}

}  // namespace

int payoutColumn(BankViewKind kind)
{
    return kind == BankViewKind::OtherIncome ? 5 : 6;
}

BankView::BankView(Database& plate, BankViewKind kind)
    : listBanke(bankColumns()), listR(employeeColumns(kind)), db_(plate), kind_(kind)
{
}

// Both queries collect into locals and the members change after the second, so an error in either
// leaves the earlier lists whole.
void BankView::load()
{
    std::vector<TextListRow> banks;
    // Stays -1 without banks, which tells PrebrojRadnike that there is nothing to count into.
    qint32 largest = -1;
    db_.forEachRecord(QStringLiteral("SELECT ID_BAnka, banka, tekuci_Racun FROM banke ORDER BY ID_BAnka"), {},
                      [&](const std::vector<FieldView>& f) {
                          const qint32 id = qint32(f[0].integer());
                          largest = std::max(largest, id);
                          // The empty third cell is the employee count, which PrebrojRadnike fills
                          // in.
                          banks.push_back({{f[1].text(), f[2].text(), QString(), QString::number(id)}});
                      });
    std::map<qint32, IsplataRadnika> table;
    db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, Prezime, Ime, ID_BAnka, tekuci_Racun FROM radnici"), {},
                      [&](const std::vector<FieldView>& f) {
                          IsplataRadnika& e = table[qint32(f[0].integer())];
                          e.naziv = f[1].text() + QLatin1Char(' ') + f[2].text();
                          e.idBanka = leniently(f[3]);
                          e.racun = f[4].text();
                      });
    // Number 0 is not listed as an employee; the show methods drop calculation rows with it as
    // well.
    table.erase(0);
    listBanke.setRows(std::move(banks));
    largestBank_ = largest;
    isplate_ = std::move(table);
}

QString BankView::compensationLabel(int vrsta)
{
    switch (vrsta) {
    case 1:
        return QStringLiteral("Porodiljsko odsustvo");
    case 2:
        return QStringLiteral("Invalidi II i III kategorije");
    default:
        return QStringLiteral("Bolovanje preko 30 dana");
    }
}

// Works on the live table and leaves listR and the totals as they are; the show methods clear a
// copy instead.
void BankView::ObrisiIznose()
{
    clearAmounts(isplate_);
}

std::map<qint32, IsplataRadnika> BankView::clearedTable(const std::vector<qint32>& numbers)
{
    // A copy, because the queries below may throw and isplate_ must then still hold the last
    // display.
    std::map<qint32, IsplataRadnika> table = isplate_;
    clearAmounts(table);
    for (qint32 broj : numbers) {
        // The count test also handles repeats: with 7 twice in `numbers`, the first adds the
        // record and the second finds it.
        if (broj == 0 || table.count(broj))
            continue;
        IsplataRadnika e;
        // Needed because a new IsplataRadnika starts as included; an employee is listed when a
        // show method sets the flag.
        e.ukljucen = false;
        Recordset rs = db_.openRecordset(
            QStringLiteral("SELECT Prezime, Ime, ID_BAnka, tekuci_Racun FROM radnici WHERE ID_RADNIK = ?"), {broj});
        if (!rs.eof()) {
            e.naziv = rs[0].text() + QLatin1Char(' ') + rs[1].text();
            e.idBanka = qint32(rs[2].number());
            e.racun = rs[3].text();
        }
        // Added even when no record was found, so that amounts calculated for the number still
        // enter the totals.
        table.emplace(broj, std::move(e));
    }
    return table;
}

void BankView::showSalary(int mesec, int godina, int deo, bool bruto)
{
    // Until it completes, the display stands for nothing chosen.
    showing.failed();
    const QVariantList month{mesec, godina};
    // The table name goes in through arg because SQL cannot bind a name; month and year are bound
    // as values.
    auto calcs = [&](const QString& tabela) {
        std::vector<CalcRow> rows;
        db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, Id_obracun, NETO, solidarni_porez FROM %1 "
                                         "WHERE mesec = ? AND godina = ?")
                              .arg(tabela),
                          month, [&](const std::vector<FieldView>& f) {
                              const qint32 radnik = qint32(f[0].integer());
                              if (radnik != 0)
                                  rows.push_back({radnik, f[1].integer(), f[2].money(), f[3].money()});
                          });
        return rows;
    };
    // The deduction lines of the month's calculations, summed by calculation.
    auto lines = [&](const QString& tabela, bool akontacija) {
        // A calculation without lines gets no entry here, and deduct then leaves its employee
        // alone.
        std::unordered_map<qint64, Money> sums;
        db_.forEachRecord(QStringLiteral("SELECT o.id_obracun, o.iznos FROM obracun_obustava o "
                                         "INNER JOIN %1 k ON k.id_obracun = o.id_obracun "
                                         "WHERE o.akontacija %2 AND k.mesec = ? AND k.godina = ?")
                              .arg(tabela, akontacija ? QStringLiteral("<> 0") : QStringLiteral("= 0")),
                          month, [&](const std::vector<FieldView>& f) { sums[f[0].integer()] += f[1].money(); });
        return sums;
    };
    const QString konacni = QStringLiteral("obracuni");
    const QString akontacija = QStringLiteral("akontacija_obracuni");
    // The first part pays the advances alone, so the final calculations are not read for it.
    const std::vector<CalcRow> finals = deo == 1 ? std::vector<CalcRow>() : calcs(konacni);
    const std::vector<CalcRow> advances = calcs(akontacija);
    std::unordered_map<qint64, Money> finalLines, advanceLines, paidAdvances;
    if (deo != 1)
        finalLines = lines(konacni, false);
    // The second part leaves the advances' deduction lines out, as the first part already took
    // them off.
    if (deo != 2)
        advanceLines = lines(akontacija, true);
    // Other-income advances linked into a gross-based final calculation were
    // paid out already, as the payment recapitulation pays them.
    if (deo == 0 && bruto)
        db_.forEachRecord(QStringLiteral("SELECT v.ID_obracun, z.NETO FROM Obracuni_Ostale_Zarade_Veza v "
                                         "INNER JOIN obracun_ostale_zarade z ON z.id_ooz = v.ID_OOz "
                                         "INNER JOIN obracuni k ON k.id_obracun = v.ID_obracun "
                                         "WHERE k.mesec = ? AND k.godina = ?"),
                          month,
                          [&](const std::vector<FieldView>& f) { paidAdvances[f[0].integer()] += f[1].money(); });

    std::vector<qint32> numbers = numbersOf(finals);
    for (qint32 broj : numbersOf(advances))
        numbers.push_back(broj);
    // Covers both sets of calculations. The table[...] accesses below therefore find a cleared
    // record and never create a nameless one that counts as included.
    std::map<qint32, IsplataRadnika> table = clearedTable(numbers);

    // Sets the net rather than adding to it, and marks the employee as included; deduct and the
    // second part's subtraction build on this, so take must run first.
    auto take = [&](const std::vector<CalcRow>& rows) {
        for (const CalcRow& r : rows) {
            IsplataRadnika& e = table[r.radnik];
            e.neto = r.neto;
            e.umanjenje = r.solidarni;
            e.ukljucen = true;
        }
    };
    auto deduct = [&](const std::vector<CalcRow>& rows, const std::unordered_map<qint64, Money>& sums) {
        for (const CalcRow& r : rows)
            if (auto it = sums.find(r.id); it != sums.end())
                table[r.radnik].obustave += it->second;
    };
    if (deo != 1)
        take(finals);
    if (deo == 1)
        take(advances);
    // Take a final net of 50000 with lines of 3000, and an advance of 20000 with lines of 1000.
    // The first part pays 19000, the second 50000 - 20000 - 3000 = 27000, and the final display
    // 50000 - 1000 - 3000 = 46000, the sum of both, when there is no reduction or linked advance.
    if (deo == 2)
        for (const CalcRow& r : advances) {
            IsplataRadnika& e = table[r.radnik];
            e.neto -= r.neto;
            e.ukljucen = true;
        }
    // In the final display this may reach an employee who has an advance but no final calculation.
    // The record is not marked as included, so it stays out of lists and totals.
    if (deo != 2)
        deduct(advances, advanceLines);
    if (deo != 1) {
        deduct(finals, finalLines);
        // paidAdvances is filled for the final display of a gross-based firm and is empty
        // otherwise, which makes this a step without effect.
        deduct(finals, paidAdvances);
    }
    finishDisplay(std::move(table), deo == 0 ? QStringLiteral("0 -KONA~NA") : QString::number(deo) + QStringLiteral(" deo"),
                  {mesec, godina, deo});
}

void BankView::showCompensation(int mesec, int godina, int vrsta)
{
    showing.failed();
    std::vector<CalcRow> rows;
    // Other kinds run no query but still go through finishDisplay, so the lists are emptied and
    // the choice counts as shown.
    if (vrsta == 0 || vrsta == 1)
        db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, NETO, solidarni_porez FROM bolovanja_obracuni "
                                         "WHERE porodiljsko %1 AND mesec = ? AND godina = ?")
                              .arg(vrsta == 1 ? QStringLiteral("<> 0") : QStringLiteral("= 0")),
                          {mesec, godina}, [&](const std::vector<FieldView>& f) {
                              const qint32 radnik = qint32(f[0].integer());
                              if (radnik != 0)
                                  rows.push_back({radnik, 0, f[1].money(), f[2].money()});
                          });
    std::map<qint32, IsplataRadnika> table = clearedTable(numbersOf(rows));
    for (const CalcRow& r : rows) {
        IsplataRadnika& e = table[r.radnik];
        e.neto = r.neto;
        e.umanjenje = r.solidarni;
        e.ukljucen = true;
    }
    finishDisplay(std::move(table), compensationLabel(vrsta), {mesec, godina, vrsta});
}

// The order number alone selects the rows; month and year serve the labels and the recorded
// choice.
void BankView::showOtherIncome(int idNoz, int mesec, int godina)
{
    showing.failed();
    std::vector<CalcRow> rows;
    db_.forEachRecord(QStringLiteral("SELECT ID_RADNIK, NETO FROM obracun_ostale_zarade WHERE id_noz = ?"), {idNoz},
                      [&](const std::vector<FieldView>& f) {
                          const qint32 radnik = qint32(f[0].integer());
                          if (radnik != 0)
                              rows.push_back({radnik, 0, f[1].money(), Money()});
                      });
    std::map<qint32, IsplataRadnika> table = clearedTable(numbersOf(rows));
    for (const CalcRow& r : rows) {
        IsplataRadnika& e = table[r.radnik];
        // Adds, unlike the other sources, so an employee with 100 and 50 in one order is listed
        // once with 150.
        e.neto += r.neto;
        e.ukljucen = true;
    }
    finishDisplay(std::move(table), QStringLiteral("0 -KONA~NA"), {mesec, godina, 0, idNoz});
}

// The common end of the show methods. The new table must be in place before a bank is shown,
// because PrikaziBanku reads isplate_, and the choice is recorded last, when lists, labels and
// counts agree with it.
void BankView::finishDisplay(std::map<qint32, IsplataRadnika> table, const QString& deo, const BankViewChoice& choice)
{
    Totals all;
    for (const auto& [broj, e] : table)
        if (e.ukljucen) {
            all.neto += e.neto;
            all.obustave += e.obustave;
            all.umanjenje += e.umanjenje;
        }
    all.zaIsplatu = all.neto - all.obustave - all.umanjenje;
    isplate_ = std::move(table);
    all_ = all;
    if (listBanke.rowCount() > 0) {
        chooseBankRow(0);
    } else {
        // Without bank rows, -1 matches no row, so the labels are empty and nothing is selected.
        showBank(-1, QString(), QString());
    }
    lblDeo_ = deo;
    lblGodina_ = QString::number(choice.godina);
    lblMesec_ = QString::number(choice.mesec) + QStringLiteral(" mesec");
    PrebrojRadnike();
    displayed_ = true;
    showing.shown(choice);
}

// Rows come out in order of employee number, the key of the map, until a chosen sort column
// rearranges them.
void BankView::PrikaziBanku(qint32 idBanka)
{
    const bool umanjenje = kind_ != BankViewKind::OtherIncome;
    std::vector<TextListRow> rows;
    Totals t;
    for (const auto& [broj, e] : isplate_) {
        if (!e.ukljucen || e.idBanka != idBanka)
            continue;
        TextListRow row;
        row.cells = {e.naziv, QString::number(broj), e.racun, e.neto, e.obustave};
        if (umanjenje)
            row.cells.push_back(e.umanjenje);
        row.cells.push_back(e.neto - e.obustave - e.umanjenje);
        rows.push_back(std::move(row));
        t.neto += e.neto;
        t.obustave += e.obustave;
        t.umanjenje += e.umanjenje;
    }
    t.zaIsplatu = t.neto - t.obustave - t.umanjenje;
    bank_ = t;
    listR.setRows(std::move(rows));
    // Filling the list loses the sorting, so the column last clicked is applied again for each
    // bank.
    if (sortColumn_ >= 0)
        listR.sortByText(sortColumn_);
}

void BankView::PrebrojRadnike()
{
    if (largestBank_ < 0) {
        ukupnoZaposlenih_ = 0;
        return;
    }
    // One slot per possible id, with slot 0 for employees without a bank: ids 1 and 3 give four
    // slots, and the test below keeps the index inside them.
    std::vector<int> brojPoBanci(std::size_t(largestBank_) + 1, 0);
    for (const auto& [broj, e] : isplate_)
        if (e.ukljucen && e.idBanka >= 0 && e.idBanka <= largestBank_)
            ++brojPoBanci[std::size_t(e.idBanka)];
    int ukupno = 0;
    bool bezBanke = false;
    for (int row = 0; row < listBanke.rowCount(); ++row) {
        const qint32 id = qint32(listBanke.code(row, colId));
        const int broj = id >= 0 && id <= largestBank_ ? brojPoBanci[std::size_t(id)] : 0;
        listBanke.setCell(row, colBroj, QString::number(broj));
        // The total is the sum of the counts in the rows, so it agrees with what the list
        // displays.
        ukupno += broj;
        bezBanke = bezBanke || id == 0;
    }
    // The extra row is appended once. Later displays find its id 0 in the loop above and update
    // its count there, even down to 0.
    if (brojPoBanci[0] > 0 && !bezBanke) {
        listBanke.appendRow({{QStringLiteral("**** NEMA DODELJENU BANKU ****"), QStringLiteral(" *********** "),
                              QString::number(brojPoBanci[0]), QStringLiteral("0")}});
        ukupno += brojPoBanci[0];
    }
    ukupnoZaposlenih_ = ukupno;
}

void BankView::chooseBankRow(int row)
{
    if (row < 0 || row >= listBanke.rowCount())
        return;
    showBank(qint32(listBanke.code(row, colId)), listBanke.cell(row, colBanka), listBanke.cell(row, colRacun));
}

// The selection is looked up by id instead of being passed in, so callers that know just the bank,
// such as the printing, also move it. An id without a row clears the selection.
void BankView::showBank(qint32 idBanka, const QString& banka, const QString& racun)
{
    PrikaziBanku(idBanka);
    lblBanka_ = banka;
    lblTekuci_ = racun;
    shownRow_ = -1;
    for (int row = 0; row < listBanke.rowCount() && shownRow_ < 0; ++row)
        if (qint32(listBanke.code(row, colId)) == idBanka)
            shownRow_ = row;
    listBanke.setSelectedRow(shownRow_);
}

// A column outside the list is ignored and the earlier sorting kept.
void BankView::sortBy(int column)
{
    if (column < 0 || column >= listR.columnCount())
        return;
    sortColumn_ = column;
    listR.sortByText(column);
}

QStringList otherIncomeOrderChoices(Database& plate)
{
    QStringList items;
    plate.forEachRecord(QStringLiteral("SELECT id_noz, Datum, Naziv FROM nalozi_ostale_Zarade ORDER BY rowid"), {},
                        [&](const std::vector<FieldView>& f) {
                            items << QString::number(f[0].integer()) + QStringLiteral(" - ")
                                         + f[1].date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                         + f[2].text();
                        });
    return items;
}
