/*
 * Builds the rows of a month's ledger posting and checks their accounts. NapraviStandardnuSemu
 * pairs the accounts stored in gk_nalog with run list totals and appends them to listK;
 * PopuniNalogTip sums the run list, lets one of four schemes turn the sums into lines and appends
 * those to listN. Scheme 4 also reads listBanke, so UcitajKreditore has to fill that list for the
 * same month first. Account descriptions stay blank until a chart from ucitajKontniPlan goes
 * through ProveriKontaSeme or ProveriKontaStavki. The lists, databases and JournalTable belong to
 * the caller, and the functions keep no state between calls.
 */
#include "ledger/ledgerlines.h"
#include "common/typedcodes.h"
#include "db/bookeddeductions.h"
#include "db/gknalog.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/numbers.h"

namespace Ledger {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to this one.
const QColor kMissingAccount(255, 0, 0);

// The header text is read as Latin-1, so it must stay within that set. A width of 0 or 1 also sets
// the hidden flag, which is how the lists carry data columns that are not shown.
TextListColumn column(const char* header, int width, bool right)
{
    TextListColumn c;
    c.header = QString::fromLatin1(header);
    c.width = width;
    c.right = right;
    c.hidden = width <= 1;
    return c;
}

namespace {

// A journal amount: to the para, halves away from zero, as the lines have
// always been rounded.
Money iznos(Money value)
{
    return value.roundedAwayFromZero(2);
}

}  // namespace

// The order must follow KColumn, because cells are addressed by that enum and not by header text.
std::vector<TextListColumn> listKColumns()
{
    return {column("OPIS", 6500), column("Konto Dug", 2000), column("Konto Pot", 2000), column("Iznos", 2000, true),
            column("ID", 1),      column("Opis Dug", 1),     column("Opis Pot", 1)};
}

std::vector<TextListColumn> listNColumns()
{
    return {column("Konto", 1200), column("Analit.", 700),        column("Ceo konto", 1200),
            column("Opis", 5500),  column("Duguje", 2000, true), column("Potra`uje", 2000, true)};
}

// The first five columns follow BankeColumn. The eight added below have no enum entry, and
// UcitajKreditore leaves their cells empty.
std::vector<TextListColumn> listBankeColumns()
{
    std::vector<TextListColumn> columns = {column("Kreditor", 2000), column("Tek.ra~un", 0),
                                           column("IZnos", 1200, true), column("ID", 1), column("TIP", 1, true)};
    columns[1].hidden = true;
    for (const char* header : {"Poziv na broj", "Stampa se", "Linija", "Svrha", "Sifra", "Poziv Zaduzenje", "Model",
                               "ZBIRNI"})
        columns.push_back(column(header, 1));
    return columns;
}

// The table is tested before it is opened, so a company database without k2_kontrol gives false
// instead of a failed query. Only the first record is looked at.
bool k2Mode(Database& preduzece)
{
    if (!preduzece.hasTable(QStringLiteral("k2_kontrol")))
        return false;
    Recordset rs = preduzece.openRecordset(QStringLiteral("k2_kontrol"));
    return !rs.eof() && rs[QStringLiteral("KNJIZENJE2")].number() != 0;
}

bool JournalTable::set(qint64 j, const QString& prefiks, const QString& opis)
{
    if (j < 1 || j > kMax)
        return false;
    // The array has kMax + 1 places, so j indexes it directly and place 0 stays unused. The range
    // test above has to come first, since operator[] does not check.
    entries_[std::size_t(j)] = {prefiks.left(50), opis.left(255)};
    listed_.insert(j);
    return true;
}

JournalTable::Entry JournalTable::entry(qint64 j) const
{
    return j >= 1 && j <= kMax ? entries_[std::size_t(j)] : Entry{};
}

// Refills the set of listed journals, but clearListed leaves the stored texts alone: a journal set
// by an earlier call and absent now still has its entry(), while listed() says false for it.
QStringList UcitajTipoveNaloga(Database& source, bool k2, JournalTable& table)
{
    table.clearListed();
    QStringList items;
    const QString sql = k2 ? QStringLiteral("SELECT id_nalog, Opis FROM nalozi")
                           : QStringLiteral("SELECT id_nalog, Nalog, Opis FROM NalogZaKnjizenje ORDER BY rowid");
    for (Recordset rs = source.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        const qint64 j = rs[0].integer();
        const QString id = rs[0].text();
        if (k2) {
            // `nalozi` gives no separate short text, so the id itself serves as the prefix. A
            // number that set() refuses adds no item, which keeps the choice and the table in
            // step.
            if (table.set(j, id, rs[1].text()))
                items << id + QStringLiteral(" - ") + rs[1].text();
        } else if (table.set(j, rs[1].text(), rs[2].text())) {
            // The item shows the full texts; the cuts to 50 and 255 characters apply only to what
            // the table stores.
            items << id + QStringLiteral(" - ") + rs[1].text() + QStringLiteral(" - ") + rs[2].text();
        }
    }
    return items;
}

// Only reads the highest number and reserves nothing: until a line with the new number is stored,
// a second call returns the same one. A last podnalog of 41 gives 42.
qint64 sledeciBroj(Database& preduzece, qint64 j)
{
    const QVariant last = preduzece.queryValue(
        QStringLiteral("SELECT podnalog FROM NalogZaKnjizenje_opsti WHERE id_tip_naloga = ? ORDER BY podnalog DESC "
                       "LIMIT 1"),
        {j});
    if (!last.isValid())
        return 1;
    return qint64(leadingCode(last.toString())) + 1;
}

Chart ucitajKontniPlan(Database& db)
{
    Chart chart;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT konto, Opis FROM konto ORDER BY rowid")); !rs.eof();
         rs.moveNext()) {
        const QString konto = rs[0].text();
        // QHash::insert would replace the value of an existing key, so this test is what lets the
        // first row of a repeated account win.
        if (!chart.contains(konto))
            chart.insert(konto, rs[1].text());
    }
    return chart;
}

void ProveriKontaSeme(const Chart& chart, TextListModel& listK)
{
    for (int row = 0; row < listK.rowCount(); ++row) {
        // Each row is checked twice, debit then credit, each account paired with its own hidden
        // description column. One side can turn red while the other gets its text.
        for (const auto& [konto, opis] : {std::pair{kKontoDug, kOpisDug}, std::pair{kKontoPot, kOpisPot}}) {
            const auto found = chart.constFind(listK.cell(row, konto).trimmed());
            if (found != chart.constEnd())
                listK.setCell(row, opis, found.value());
            else
                listK.setCellColor(row, konto, kMissingAccount);
        }
    }
}

// The lookup uses the basic account in nKonto, not the full account in nCeoKonto, so lines that
// differ only in their analytic digit get the same description.
void ProveriKontaStavki(const Chart& chart, TextListModel& listN)
{
    for (int row = 0; row < listN.rowCount(); ++row) {
        const auto found = chart.constFind(listN.cell(row, nKonto).trimmed());
        if (found != chart.constEnd())
            listN.setCell(row, nOpis, found.value());
        else
            listN.setCellColor(row, nKonto, kMissingAccount);
    }
}

QString opisStandardnogReda(int red)
{
    static const char* const standard[kStandardnihRedova] = {
        "Obaveze za NETO",         "POREZ na zarade",     "PIO na teret poslodavca", "ZO na teret poslodavca",
        "NEZ na teret poslodavca", "PIO na teret radnika", "ZO na teret radnika",    "NEZ na teret radnika"};
    if (red < kStandardnihRedova)
        return QString::fromLatin1(standard[red]);
    // The owner's lines read as the settings window labels their accounts.
    QString naslov = QString::fromLatin1(GkNalog::redovi()[std::size_t(red)].naslov).trimmed();
    if (naslov.endsWith(QLatin1Char(':')))
        naslov.chop(1);
    // The second trim removes a blank that stood before the colon: "Neto :" becomes "Neto " after
    // the chop and "Neto" here.
    return naslov.trimmed();
}

// The position of an amount in iznosi decides both its caption and its accounts, so the order must
// match opisStandardnogReda and the column pairs of gk_nalog. Rows are appended, so a second call
// adds the lines again.
void NapraviStandardnuSemu(Database& plate, const RunList& spisak, TextListModel& listK)
{
    const std::optional<GkNalog::Konta> konta = GkNalog::ucitajKonta(plate);
    if (!konta)
        return;
    const RunListTotals& t = spisak.totals;
    std::vector<Money> iznosi = {t.txtNeto, t.txtPZ, t.txtPIOF, t.txtZDRF, t.txtNEZF, t.txtPIO, t.txtZDR, t.txtNEZ};
    // Without the owner's lines the owner's pay would never be posted.
    const RunListModel& pre = *spisak.listPRE;
    // Run list columns 9, 5, 6, 7, 8 are the owner's net, tax, PIO, ZO and NEZ, in the order the
    // captions expect. They land at places 8 to 12, directly after the eight firm lines.
    if (pre.rowCount() > 0)
        for (int c : {9, 5, 6, 7, 8})
            iznosi.push_back(pre.amount(0, c));
    for (std::size_t red = 0; red < iznosi.size(); ++red) {
        TextListRow row;
        row.cells = {opisStandardnogReda(int(red)), (*konta)[2 * red], (*konta)[2 * red + 1], iznosi[red],
                     QString(), QString(), QString()};
        listK.appendRow(std::move(row));
    }
}

// Uses the same pairing as NapraviStandardnuSemu, so what is stored here comes back on the same
// line. An empty gk_nalog makes MIN(rowid) null, which matches no row, and nothing is stored.
void snimiKontaReda(Database& plate, int red, const QString& dug, const QString& pot)
{
    // Column names cannot be bound as parameters, so they are put into the text from
    // GkNalog::kolona; the accounts themselves are bound.
    const QString sql = QStringLiteral("UPDATE gk_nalog SET %1 = ?, %2 = ? WHERE rowid = (SELECT MIN(rowid) FROM gk_nalog)")
                            .arg(GkNalog::kolona(2 * red), GkNalog::kolona(2 * red + 1));
    plate.execute(sql, {dug, pot});
}

// The list is cleared before the month is checked, so a month or year out of range leaves it empty
// rather than showing the previous month.
void UcitajKreditore(Database& plate, const QString& mesec, const QString& godina, TextListModel& listBanke)
{
    listBanke.clear();
    const qint64 m = leadingCode(mesec);
    const qint64 y = leadingCode(godina);
    if (m < 1 || m > 12 || y <= 0 || y > 9999)
        return;
    const BookedDeductions booked = readBookedDeductions(plate, int(m), int(y), 0);
    const QHash<qint32, Money> sums = booked.sums(0);
    const int columns = int(listBanke.columns().size());
    for (Recordset rs = plate.openRecordset(QStringLiteral(
             "SELECT id_obustava_proc, obustava, tekuci_Racun, Tip FROM obustaveproc ORDER BY rowid"));
         !rs.eof(); rs.moveNext()) {
        const qint32 id = qint32(rs[0].integer());
        // The test is for a booked line, not for an amount, so a kind whose lines add up to 0
        // keeps its row.
        if (!booked.has(id, 0))
            continue;
        TextListRow row;
        // Every cell of the row is created first, since the assignments below index into the
        // vector. listBanke must therefore already have its columns from listBankeColumns.
        row.cells.assign(std::size_t(columns), QString());
        row.cells[bKreditor] = rs[1].text();
        row.cells[bRacun] = rs[2].text();
        row.cells[bIznos] = sums.value(id);
        row.cells[bId] = rs[0].text();
        row.cells[bTip] = rs[3].text();
        listBanke.appendRow(std::move(row));
    }
}

QDate poslednjiDanMeseca(const QString& mesec, const QString& godina)
{
    const qint64 m = leadingCode(mesec);
    const qint64 y = leadingCode(godina);
    if (m < 1 || m > 12 || y < 1 || y > 9999)
        return {};
    const QDate first(int(y), int(m), 1);
    // The day count comes from the first of the month, so leap years need no case of their own: 1
    // February 2024 has 29 days, and 28 days later is the 29th.
    return first.addDays(first.daysInMonth() - 1);
}

namespace {

// The amounts a fixed scheme takes from the run list.
struct Sums {
    Money net, gross, tax, pio, zo, nez, pioF, zoF, nezF;
    Money oNet, oGross, oTax, oPio, oZo, oNez;
    Money deductions, kind5, other;
};

// Without an owner row the owner's fields stay 0, so the schemes can add them without a test. The
// deductions are read only on request, which spares the other schemes from needing a filled
// listBanke.
Sums sums(const RunList& spisak, const TextListModel& listBanke, bool withDeductions)
{
    Sums s;
    const RunListModel& list = *spisak.listSpisak;
    for (int r = 0; r < list.rowCount(); ++r) {
        s.net += list.amount(r, 4);
        s.gross += list.amount(r, 27);
        s.tax += list.amount(r, 28);
        s.pio += list.amount(r, 29);
        s.zo += list.amount(r, 30);
        s.nez += list.amount(r, 31);
        s.pioF += list.amount(r, 33);
        s.zoF += list.amount(r, 34);
        s.nezF += list.amount(r, 35);
    }
    const RunListModel& pre = *spisak.listPRE;
    if (pre.rowCount() > 0) {
        s.oNet = pre.amount(0, 9);
        s.oGross = pre.amount(0, 3);
        s.oTax = pre.amount(0, 5);
        s.oPio = pre.amount(0, 6);
        s.oZo = pre.amount(0, 7);
        s.oNez = pre.amount(0, 8);
    }
    if (withDeductions) {
        for (int r = 0; r < listBanke.rowCount(); ++r) {
            const Money value = listBanke.amount(r, bIznos);
            s.deductions += value;
            (listBanke.code(r, bId) == 5 ? s.kind5 : s.other) += value;
        }
    }
    return s;
}

// The lines of a scheme, gathered and then added to the list at once.
class Lines {
public:
    // The full account is ceoKonto if given; otherwise a nonzero analytic digit replaces the
    // eighth digit of the account. "45000000" with '2' gives "45000002", and with '0' it stays as
    // it is.
    void add(const char* konto, Money dug, Money pot, char analit = '0', const char* ceoKonto = nullptr)
    {
        const QString k = QString::fromLatin1(konto);
        const QString a(QLatin1Char{analit});
        QString ceo = k;
        if (ceoKonto)
            ceo = QString::fromLatin1(ceoKonto);
        else if (analit != '0')
            ceo = k.left(7) + a;
        TextListRow row;
        row.cells = {k, a, ceo, QStringLiteral(" "), dug, pot};
        rows.push_back(std::move(row));
    }

    std::vector<TextListRow> rows;
};

// The side of a line that takes nothing.
const Money z;

// Each cost debit equals the liabilities credited before it. The tax and contribution accounts are
// then debited again against 48920000, so they end at 0 and only the net stays on 45000000 and
// 45010000. Zero lines are kept in this scheme, so without an owner row its lines still appear
// with 0.
void tip1(const Sums& s, Lines& l)
{
    l.add("45000000", z, iznos(s.net));
    l.add("45100000", z, iznos(s.tax));
    l.add("45200000", z, iznos(s.pio));
    l.add("45210000", z, iznos(s.zo));
    l.add("45220000", z, iznos(s.nez));
    l.add("52000000", iznos(s.net + s.tax + s.pio + s.zo + s.nez), z);
    l.add("45300000", z, iznos(s.pioF));
    l.add("45310000", z, iznos(s.zoF));
    l.add("52100000", iznos(s.pioF + s.zoF), z);
    l.add("45100000", iznos(s.tax), z);
    l.add("45200000", iznos(s.pio), z);
    l.add("45210000", iznos(s.zo), z);
    l.add("45220000", iznos(s.nez), z);
    l.add("45300000", iznos(s.pioF), z);
    l.add("45310000", iznos(s.zoF), z);
    l.add("48920000", z, iznos(s.tax + s.pio + s.zo + s.nez + s.pioF + s.zoF));
    l.add("45010000", z, iznos(s.oNet));
    l.add("45110000", z, iznos(s.oTax));
    l.add("45201000", z, iznos(s.oPio));
    l.add("45211000", z, iznos(s.oZo));
    l.add("45221000", z, iznos(s.oNez));
    // The owner's cost: the account of schemes 3 and 4, the full account
    // after the pattern of this scheme's other owner accounts.
    l.add("52010000", iznos(s.oNet + s.oTax + s.oPio + s.oZo + s.oNez), z, '0', "52001000");
    l.add("45110000", iznos(s.oTax), z);
    l.add("45201000", iznos(s.oPio), z);
    l.add("45211000", iznos(s.oZo), z);
    l.add("45221000", iznos(s.oNez), z);
    l.add("48920000", z, iznos(s.oTax + s.oPio + s.oZo + s.oNez));
}

// Writes one net line per employee row, so the number of lines follows the run list. The owner's
// net and gross get their own lines only when there is an owner row, while tax and contributions
// are joined with the employees' in shared lines.
void tip2(const Sums& s, const RunList& spisak, Lines& l)
{
    const RunListModel& list = *spisak.listSpisak;
    for (int r = 0; r < list.rowCount(); ++r) {
        const int id = list.code(r, 0);
        // Code 7 posts to full account 45000002, code 4 to 45000001, and every other code to
        // 45000000.
        const char analit = id == 7 ? '2' : id == 4 ? '1' : '0';
        l.add("45000000", z, iznos(list.amount(r, 32)), analit);
    }
    if (spisak.listPRE->rowCount() > 0) {
        l.add("45000000", z, iznos(s.oNet));
        l.add("52400000", iznos(s.oGross), z);
    }
    l.add("45100000", z, iznos(s.tax + s.oTax));
    l.add("45200000", z, iznos(s.pio + s.zo + s.nez + s.oPio + s.oZo + s.oNez));
    l.add("45300000", z, iznos(s.pioF + s.zoF + s.nezF));
    l.add("52000000", iznos(s.gross), z);
    l.add("52100000", iznos(s.pioF + s.zoF + s.nezF), z);
}

// The net and its cost, then the cost of the tax and contributions (schemes 3 and 4).
void salaryCost(const Sums& s, Lines& l)
{
    l.add("45000000", z, iznos(s.net));
    l.add("52000000", iznos(s.net), z);
    l.add("52000000", iznos(s.tax + s.pio + s.zo + s.nez), z);
    l.add("52100000", iznos(s.pioF + s.zoF), z);
}

// The owner's own accounts, settled against 48960000 (schemes 3 and 4).
void ownerAccounts(const Sums& s, Lines& l)
{
    l.add("45110000", iznos(s.oTax), iznos(s.oTax));
    l.add("45230000", iznos(s.oPio), iznos(s.oPio));
    l.add("45240000", iznos(s.oZo), iznos(s.oZo));
    l.add("45250000", iznos(s.oNez), iznos(s.oNez));
    l.add("45010000", z, iznos(s.oNet));
    l.add("52010000", iznos(s.oNet), z);
    l.add("52010000", iznos(s.oTax + s.oPio + s.oZo + s.oNez), z);
    l.add("48960000", z, iznos(s.oTax + s.oPio + s.oZo + s.oNez));
}

// The opening six lines cancel themselves in the same way; the credit on 48950000 equals the last
// two debits of salaryCost.
void tip3(const Sums& s, Lines& l)
{
    l.add("45100000", iznos(s.tax), iznos(s.tax));
    l.add("45200000", iznos(s.pio), iznos(s.pio));
    l.add("45210000", iznos(s.zo), iznos(s.zo));
    l.add("45220000", iznos(s.nez), iznos(s.nez));
    l.add("45300000", iznos(s.pioF), iznos(s.pioF));
    l.add("45310000", iznos(s.zoF), iznos(s.zoF));
    salaryCost(s, l);
    l.add("48950000", z, iznos(s.tax + s.pio + s.zo + s.nez + s.pioF + s.zoF));
    ownerAccounts(s, l);
}

// The six amounts all go to full account 45100001 as separate lines. The deductions are taken off
// the net on 45000000 and split between 46900003 for kind 5 and 46900004 for the rest.
void tip4(const Sums& s, Lines& l)
{
    for (Money value : {s.tax, s.pio, s.zo, s.nez, s.pioF, s.zoF})
        l.add("45100000", z, iznos(value), '1');
    salaryCost(s, l);
    l.add("45000000", iznos(s.deductions), z);
    l.add("46900000", z, iznos(s.kind5), '3');
    l.add("46900000", z, iznos(s.other), '4');
    ownerAccounts(s, l);
}

}  // namespace

void PopuniNalogTip(int tip, const RunList& spisak, const TextListModel& listBanke, TextListModel& listN)
{
    const Sums s = sums(spisak, listBanke, tip == 4);
    Lines lines;
    switch (tip) {
    case 1:
        tip1(s, lines);
        break;
    case 2:
        tip2(s, spisak, lines);
        break;
    case 3:
        tip3(s, lines);
        break;
    case 4:
        tip4(s, lines);
        break;
    default:
        // Leaves before listN is touched, so an unknown scheme changes nothing.
        return;
    }
    std::vector<TextListRow> all = listN.rows();
    for (TextListRow& row : lines.rows) {
        // The cells already hold rounded amounts, so a sum of 0.004 counts as 0 and its line is
        // dropped. Rows that were in listN before are copied above and not tested.
        if ((tip == 3 || tip == 4) && row.cells[nDuguje].amount() == Money()
            && row.cells[nPotrazuje].amount() == Money())
            continue;
        all.push_back(std::move(row));
    }
    listN.setRows(std::move(all));
}

// Adds the amounts as they stand in the list, after rounding and including rows appended by
// earlier calls. Comparing the two sides is left to the caller.
std::pair<Money, Money> SaberiStavkeNaloga(const TextListModel& listN)
{
    Money dug, pot;
    for (int r = 0; r < listN.rowCount(); ++r) {
        dug += listN.amount(r, nDuguje);
        pot += listN.amount(r, nPotrazuje);
    }
    return {dug, pot};
}

}  // namespace Ledger
