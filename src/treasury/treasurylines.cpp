/*
 * Builds and keeps the lists behind a Treasury request. Summary rows become debit and credit
 * liability lines, which are then totalled; lines left from an earlier load are recognised by
 * their grey colour alone and skipped wherever rows are taken from liabilityRows. Totals are
 * stored values, so code that edits a list has to run SaberiPlacanja or SaberiObaveze afterwards.
 * Output is gated by the state in `showing`, which loadsTheSame feeds and loadRefusal turns into a
 * sentence. The employee cache reads radnici once and fetches a missing employee on demand.
 */
#include "treasury/treasurylines.h"
#include "common/identifiers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <cmath>

namespace {

TextListColumn column(const char* header, int width, bool right = false)
{
    TextListColumn c;
    c.header = QString::fromLatin1(header);
    c.width = width;
    c.right = right;
    return c;
}

std::vector<TextListColumn> paymentColumns()
{
    // The order must follow the PaymentColumn enumerators, since cells and the settings below are
    // addressed by them.
    std::vector<TextListColumn> c{column("RB", 500),          column("Iznos", 1400, true), column("Primalac", 2500),
                                  column("Svrha", 2000),      column("[ifra", 600),        column("Ra~un", 2500),
                                  column("Partija", 1500),    column("Model", 700),        column("Poziv", 1800),
                                  column("ID", 0),            column("Konto", 1200)};
    for (int i = PaymentColumn::RB; i <= PaymentColumn::Poziv; ++i)
        c[std::size_t(i)].tinted = true;
    c[PaymentColumn::Iznos].emphasised = true;
    c[PaymentColumn::ID].hidden = true;
    return c;
}

// A line of an earlier load shows so in every column.
std::vector<TextListColumn> liabilityColumns()
{
    std::vector<TextListColumn> c{column("Konto", 1200), column("Duguje", 1400, true), column("Potrazuje", 1400, true),
                                  column("Izvor", 1000, true), column("PodIzvor", 1000, true)};
    for (TextListColumn& each : c)
        each.tinted = true;
    return c;
}

}  // namespace

PaymentLineModel::PaymentLineModel()
    : TextListModel(paymentColumns())
{
}

QVariant PaymentLineModel::data(const QModelIndex& index, int role) const
{
    // An empty variant leaves the colour to the view, so a red line keeps its ordinary "RB" text
    // while its other columns stay red. Blue lines fall through to the base class.
    if (role == Qt::ForegroundRole && index.column() == PaymentColumn::RB && cellColor(index.row(), 0) == red())
        return {};
    return TextListModel::data(index, role);
}

QString accountCell(const QString& racun)
{
    return bankAccountDigits(racun).value_or(racun);
}

TreasuryLists::TreasuryLists()
    : listNK({column("Opis", 1800), column("Iznos", 1000, true), column("Dug", 900, true), column("Pot", 900, true)}),
      listObaveze(liabilityColumns()),
      showing(loadsTheSame)
{
}

void SaberiPlacanja(TreasuryLists& lists)
{
    // Summed in a local and assigned last, so an exception while adding leaves the stored total
    // untouched.
    Money total;
    for (int i = 0; i < lists.listT.rowCount(); ++i)
        total += lists.listT.amount(i, PaymentColumn::Iznos);
    lists.txtUkupno = total;
}

void SaberiObaveze(TreasuryLists& lists)
{
    Money duguje, potrazuje;
    for (const int i : liabilityRows(lists)) {
        duguje += lists.listObaveze.amount(i, LiabilityColumn::Duguje);
        potrazuje += lists.listObaveze.amount(i, LiabilityColumn::Potrazuje);
    }
    lists.txtUkupnoD = duguje;
    lists.txtUkupnoP = potrazuje;
}

void setLiabilityLine(TextListModel& obaveze, int rb, const QString& konto, Money duguje, Money potrazuje,
                      const QString& izvor)
{
    // `rb` counts from 1. With three lines, 3 changes row 2, while 0 or 4 appends a line at row 3.
    // The totals are not refreshed here; the caller has to run SaberiObaveze.
    int row = rb - 1;
    if (rb <= 0 || row >= obaveze.rowCount()) {
        TextListRow r;
        // Sized to every column first, so that the cells set below exist and "PodIzvor" is
        // present, though empty.
        r.cells.resize(LiabilityColumn::Count);
        obaveze.appendRow(std::move(r));
        row = obaveze.rowCount() - 1;
    } else if (isEarlierLiability(obaveze, row)) {
        // Typed over, the line is the user's own.
        TextListRow r = obaveze.rows()[std::size_t(row)];
        // Clearing the colour is what makes the line count again, because the grey is its only
        // mark.
        r.color = QColor();
        obaveze.setRow(row, std::move(r));
    }
    obaveze.setCell(row, LiabilityColumn::Konto, konto);
    // The COM file writes a typed line's amounts with their two decimals ("150.00").
    auto amount = [](Money m) {
        // The cell gets the rounded amount together with its text, so sums and the written file
        // agree: 2.345 is added as 2.35 and written "2.35".
        const Money para = m.roundedAwayFromZero(2);
        return ListCell(para, formatNumber(para, QStringLiteral("#0.00")));
    };
    obaveze.setCell(row, LiabilityColumn::Duguje, amount(duguje));
    obaveze.setCell(row, LiabilityColumn::Potrazuje, amount(potrazuje));
    obaveze.setCell(row, LiabilityColumn::Izvor, izvor);
}

bool loadsTheSame(const SalaryChoice& a, const SalaryChoice& b)
{
    // These choices matter to every tab. The switch then compares only what the given tab reads,
    // so changing the order number while on the salary tab does not make its load stale.
    if (a.tab != b.tab || a.idRj != b.idRj || a.txtBOP != b.txtBOP || a.txtIZvor != b.txtIZvor ||
        a.chkPorez != b.chkPorez || a.chkNeto != b.chkNeto)
        return false;
    switch (a.tab) {
    case LoadTab::Zarade:
        return a.mesec == b.mesec && a.godina == b.godina && a.deo == b.deo && a.chkObustave == b.chkObustave &&
               a.bruto == b.bruto;
    case LoadTab::Ostale:
        return a.nalog == b.nalog;
    case LoadTab::Bolovanje:
    case LoadTab::Porodiljsko:
        return a.mesec == b.mesec && a.godina == b.godina;
    }
    return false;
}

void discardFailedLoad(TreasuryLists& lists)
{
    lists.listT.clear();
    lists.listNK.clear();
    lists.listObaveze.clear();
    lists.txtUkupno = Money();
    lists.txtUkupnoD = Money();
    lists.txtUkupnoP = Money();
    // loadRefusal looks at this state and not at the lists, so emptying them would not by itself
    // block an output.
    lists.showing.failed();
}

QString failedLoadText()
{
    return QStringLiteral("Poslednje u~itavanje obra~una nije uspelo. U~itajte obra~un ponovo!");
}

QString changedChoiceText()
{
    return QStringLiteral("Izbor je promenjen posle poslednjeg u~itavanja obra~una. U~itajte obra~un ponovo!");
}

QString loadRefusal(const TreasuryLists& lists)
{
    switch (lists.showing.stale()) {
    case ShowingStale::No:
        return {};
    case ShowingStale::Refused:
        return failedLoadText();
    case ShowingStale::Changed:
        break;
    }
    return changedChoiceText();
}

void refuseStaleLoad(const TreasuryLists& lists)
{
    if (const QString why = loadRefusal(lists); !why.isEmpty())
        throw RefusedError(why);
}

namespace {

QColor earlierLiabilityColor()
{
    // This colour is data as well as appearance: a liability line given the same grey for another
    // reason would drop out of the totals.
    return QColor(128, 128, 128);
}

}  // namespace

void markEarlierLiabilities(TextListModel& obaveze)
{
    // Every row is marked, including lines the user typed in or over since the last load.
    std::vector<TextListRow> rows = obaveze.takeRows();
    for (TextListRow& r : rows)
        r.color = earlierLiabilityColor();
    obaveze.setRows(std::move(rows));
}

bool isEarlierLiability(const TextListModel& obaveze, int row)
{
    // A row out of range gives false, so false does not prove that the row exists.
    return row >= 0 && row < obaveze.rowCount() && obaveze.rows()[std::size_t(row)].color == earlierLiabilityColor();
}

std::vector<int> liabilityRows(const TreasuryLists& lists)
{
    std::vector<int> rows;
    for (int i = 0; i < lists.listObaveze.rowCount(); ++i)
        if (!isEarlierLiability(lists.listObaveze, i))
            rows.push_back(i);
    return rows;
}

QString financingSource(const QString& txtIZvor)
{
    // Stays 0, and so ends as "01", when the number read overflows.
    double izvor = 0;
    try {
        izvor = std::nearbyint(readNumber(txtIZvor));
    } catch (const std::overflow_error&) {
    }
    // Written as a negated range so that NaN, which fails both comparisons, also becomes 1.
    // Rounding comes first, halves to even by default: 13.4 gives "13", but 13.5 becomes 14 and
    // gives "01".
    if (!(izvor >= 1 && izvor <= 13))
        izvor = 1;
    return QStringLiteral("%1").arg(int(izvor), 2, 10, QLatin1Char('0'));
}

void PuniObaveze(TreasuryLists& lists, const QString& txtIZvor)
{
    const TextListModel& nk = lists.listNK;
    if (nk.rowCount() == 0)
        return;
    const QString izvor = financingSource(txtIZvor);
    std::vector<TextListRow> rows;
    // Two passes put all debit lines before the credit lines. Summary amounts 100, 0 and 50 give
    // debits 100 and 50, then credits 100 and 50, and both totals come to 150. Negative amounts
    // also make lines.
    for (const bool debit : {true, false}) {
        for (int i = 0; i < nk.rowCount(); ++i) {
            const Money iznos = nk.amount(i, SummaryColumn::Iznos);
            if (iznos == Money())
                continue;
            TextListRow r;
            r.cells = {nk.cell(i, debit ? SummaryColumn::Dug : SummaryColumn::Pot), debit ? iznos : Money(),
                       debit ? Money() : iznos, izvor, QString()};
            rows.push_back(std::move(r));
        }
    }
    // The lines must be in place before the totals, which are read back from the list. An overflow
    // there leaves the new lines with the old totals, which is why makeLines runs this on a
    // separate TreasuryLists.
    lists.listObaveze.setRows(std::move(rows));
    SaberiObaveze(lists);
}

RadnikTrezor EmployeeCache::fromRow(const QString& prezime, const QString& ime, const QString& racun, double idRj)
{
    RadnikTrezor r;
    r.Naziv = prezime + QLatin1Char(' ') + ime;
    r.Racun = accountCell(racun);
    // Converting an infinite or NaN value to an integer is undefined, so such a unit becomes 0.
    r.IdRj = std::isfinite(idRj) ? qint64(std::nearbyint(idRj)) : 0;
    return r;
}

EmployeeCache EmployeeCache::read(Database& plate)
{
    EmployeeCache cache;
    plate.forEachRecord(QStringLiteral("SELECT ID_RADNIK, Prezime, Ime, tekuci_Racun, id_rj FROM radnici "
                                       "ORDER BY ID_RADNIK"),
                        {}, [&cache](const std::vector<FieldView>& f) {
                            cache.radnici_[qint64(f[0].number())] =
                                fromRow(f[1].text(), f[2].text(), f[3].text(), f[4].number());
                        });
    return cache;
}

const RadnikTrezor* EmployeeCache::find(qint64 id) const
{
    const auto it = radnici_.find(id);
    // Map nodes do not move, so the pointer survives later insertions.
    return it == radnici_.end() ? nullptr : &it->second;
}

RadnikTrezor& EmployeeCache::ensure(Database& plate, qint64 id)
{
    const auto it = radnici_.find(id);
    if (it != radnici_.end())
        return it->second;
    RadnikTrezor r;
    Recordset rs = plate.openRecordset(
        QStringLiteral("SELECT Prezime, Ime, tekuci_Racun, id_rj FROM radnici WHERE ID_RADNIK = ?"), {id});
    if (!rs.eof())
        r = fromRow(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].number());
    // An employee absent from radnici is stored as an empty record too, so asking again does not
    // repeat the query.
    return radnici_[id] = r;
}
