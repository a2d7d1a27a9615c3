/*
 * Reads and writes the disability compensation tables with SQL on the Database passed in, and
 * works out one month's amounts in izracunaj without touching the database. The functions share no
 * state beyond two column lists. These lists fix the order of the values bound on saving, and the
 * indexes used on reading depend on them too. Saving a control record or a calculation looks for
 * an existing row inside a transaction and then updates or inserts. The month's list is built from
 * posted rows, never recalculated, and its cells, headings and totals are tied together by column
 * position.
 */
#include "compensation/disability.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <algorithm>

namespace Disability {

namespace {
// The order is shared by three places: readKontrol picks fields by index 0 to 5, and saveKontrol
// binds its values in this order in both the INSERT and the UPDATE. A column moved here has to
// move in those too.
const QString kKontrolFields = QStringLiteral("m2003, p2003, zadnji_procenat, uskladjen, Doprinosi_zo, tekuci_zo");

QString trimmed(const QString& s)
{
    return s.trimmed();
}
}  // namespace

std::optional<Kontrol> readKontrol(Database& db)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM invalidi_kontrol ORDER BY rowid LIMIT 1").arg(kKontrolFields));
    if (rs.eof())
        return std::nullopt;
    // A null field becomes nullopt rather than zero, so the list can leave its cell empty while a
    // stored 0 is still shown as an amount.
    auto amount = [&rs](int i) { return rs[i].isNull() ? std::optional<Money>() : rs[i].money(); };
    return Kontrol{amount(0), amount(1), rs[2].text(), amount(3), rs[4].text(), rs[5].text()};
}

void saveKontrol(Database& db, const Kontrol& k)
{
    // The difference between no value and zero ends here: a record read with an empty m2003 and
    // saved unchanged holds 0 afterwards.
    auto amount = [](const std::optional<Money>& m) { return QVariant::fromValue(m.value_or(Money())); };
    const QVariantList values{amount(k.m2003),     amount(k.p2003),           readNumber(k.zadnjiProcenat),
                              amount(k.uskladjen), readNumber(k.doprinosiZo), k.tekuciZo};
    Transaction t(db);
    // The same ordering as in readKontrol, so the record overwritten is the one that was read.
    // Further rows, if the table has them, are neither read nor changed.
    const QVariant rowid = db.queryValue(QStringLiteral("SELECT rowid FROM invalidi_kontrol ORDER BY rowid LIMIT 1"));
    if (rowid.isValid())
        db.execute(QStringLiteral("UPDATE invalidi_kontrol SET m2003 = ?, p2003 = ?, zadnji_procenat = ?, uskladjen = ?, "
                                  "Doprinosi_zo = ?, tekuci_zo = ? WHERE rowid = ?"),
                   values + QVariantList{rowid});
    else
        db.execute(QStringLiteral("INSERT INTO invalidi_kontrol (%1) VALUES (?, ?, ?, ?, ?, ?)").arg(kKontrolFields), values);
    t.commit();
}

std::vector<RegisterRow> readRegister(Database& db)
{
    std::vector<RegisterRow> rows;
    // The inner join drops register rows without an employee. The SELECT order differs from the
    // order of RegisterRow, so the indexes below are not in sequence.
    Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT invalidi.id_radnik, invalidi.naknada, invalidi.kategorija, radnici.Prezime, radnici.Ime, radnici.JMBG "
        "FROM invalidi INNER JOIN radnici ON invalidi.id_radnik = radnici.ID_RADNIK ORDER BY invalidi.rowid"));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({qint32(rs[0].integer()), trimmed(rs[3].text()) + QLatin1Char(' ') + trimmed(rs[4].text()),
                        rs[5].text(), rs[2].text(), rs[1].money()});
    return rows;
}

bool isRegistered(Database& db, qint32 idRadnik)
{
    // Selecting the constant 1 makes the answer depend on the row's existence alone, not on
    // whether one of its columns is null.
    return db.queryValue(QStringLiteral("SELECT 1 FROM invalidi WHERE id_radnik = ?"), {idRadnik}).isValid();
}

bool addToRegister(Database& db, qint32 idRadnik, Money naknada)
{
    // The check and the insert share one transaction. The early return leaves without a commit,
    // when nothing has been written yet.
    Transaction t(db);
    if (isRegistered(db, idRadnik))
        return false;
    db.execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (?, 2, ?)"),
               {idRadnik, QVariant::fromValue(naknada)});
    t.commit();
    return true;
}

bool setNaknada(Database& db, qint32 idRadnik, Money naknada)
{
    // The number of rows changed is the answer: an employee who is not registered matches none,
    // which gives false and adds nothing.
    return db.execute(QStringLiteral("UPDATE invalidi SET naknada = ? WHERE id_radnik = ?"),
                      {QVariant::fromValue(naknada), idRadnik})
        > 0;
}

void removeFromRegister(Database& db, qint32 idRadnik)
{
    // Only the register row goes. Calculations already posted for the employee stay in
    // invalidi_obracuni, and the month's list still shows them.
    db.execute(QStringLiteral("DELETE FROM invalidi WHERE id_radnik = ?"), {idRadnik});
}

std::optional<Money> naknadaOf(Database& db, qint32 idRadnik)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT naknada FROM invalidi WHERE id_radnik = ?"), {idRadnik});
    if (rs.eof())
        return std::nullopt;
    return rs[0].money();
}

std::optional<Result> izracunaj(Money neto, Money uskladjeni, Money stopaPoreza, Money stopaZO)
{
    // Must come before the division: at 100 the divisor below would be 0, and above it negative.
    if (stopaPoreza >= Money(100))
        return std::nullopt;
    // The net is what is paid, also above the adjusted amount: grossing up the
    // smaller of the two would leave a negative tax.
    (void)uskladjeni;
    const Money osnova = neto;
    Result r;
    // Grosses up the net so that taking the tax off the gross gives the net back. With a net of
    // 900 and a rate of 10, 900 * 100 / 90 gives 1000.
    r.bruto = osnova.mulDiv(Money(100), Money(100) - stopaPoreza, 2);
    // The tax is the difference, not a percentage of the rounded gross, so net plus tax equals the
    // gross to the last decimal. In the example it is 1000 - 900 = 100.
    r.porez = (r.bruto - neto).rounded(2);
    // Reached with a negative net or a negative rate. For a net of 900 at -10 the gross would be
    // 818.18 and the tax -81.82; instead the tax becomes 0 and the gross 900.
    if (r.porez < Money()) {
        r.porez = Money();
        r.bruto = neto;
    }
    // The contribution is taken on the net, not on the gross: at 12 percent of 900 it is 108, and
    // the refund below becomes 1000 + 108 = 1108.
    r.doprinos = neto.share(stopaZO, 2);
    r.refundacija = r.bruto + r.doprinos;
    return r;
}

namespace {
// These nine columns follow the order of the values in post and the indexes 0 to 8 in read. The
// key columns are kept apart because the UPDATE does not set them.
const QString kObracunFields = QStringLiteral(
    "broj_sati, NETO, uskladjeni, porez_na_zaradu, Doprinosi_zo_F, BRUTO, za_refundaciju, tekuci_Racun, DZO_Procenat");
}

void post(Database& db, const Obracun& o)
{
    const QVariantList values{o.brojSati,
                              QVariant::fromValue(o.neto),
                              QVariant::fromValue(o.uskladjeni),
                              QVariant::fromValue(o.porez),
                              QVariant::fromValue(o.doprinosZO),
                              QVariant::fromValue(o.bruto),
                              QVariant::fromValue(o.refundacija),
                              o.tekuciRacun,
                              o.dzoProcenat};
    // Used twice: to find the row, and in front of the nine values in the INSERT, which makes up
    // its twelve placeholders.
    const QVariantList key{o.idRadnik, o.mesec, o.godina};
    Transaction t(db);
    const QVariant rowid = db.queryValue(
        QStringLiteral("SELECT rowid FROM invalidi_obracuni WHERE id_radnik = ? AND mesec = ? AND godina = ?"), key);
    // Posting a month again updates the row by rowid, so it keeps its place in the list, which is
    // sorted by rowid.
    if (rowid.isValid())
        db.execute(QStringLiteral("UPDATE invalidi_obracuni SET broj_sati = ?, NETO = ?, uskladjeni = ?, "
                                  "porez_na_zaradu = ?, Doprinosi_zo_F = ?, BRUTO = ?, za_refundaciju = ?, "
                                  "tekuci_Racun = ?, DZO_Procenat = ? WHERE rowid = ?"),
                   values + QVariantList{rowid});
    else
        db.execute(QStringLiteral("INSERT INTO invalidi_obracuni (id_radnik, mesec, godina, %1) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(kObracunFields),
                   key + values);
    t.commit();
}

std::optional<Obracun> read(Database& db, qint32 idRadnik, int mesec, int godina)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1 FROM invalidi_obracuni WHERE id_radnik = ? AND mesec = ? AND godina = ?").arg(kObracunFields),
        {idRadnik, mesec, godina});
    if (rs.eof())
        return std::nullopt;
    // The key is copied from the arguments because the query selects only the nine value columns.
    Obracun o;
    o.idRadnik = idRadnik;
    o.mesec = mesec;
    o.godina = godina;
    o.brojSati = rs[0].number();
    o.neto = rs[1].money();
    o.uskladjeni = rs[2].money();
    o.porez = rs[3].money();
    o.doprinosZO = rs[4].money();
    o.bruto = rs[5].money();
    o.refundacija = rs[6].money();
    o.tekuciRacun = rs[7].text();
    o.dzoProcenat = rs[8].number();
    return o;
}

// Asks invalidi_obracuni alone, without joining the register, so an employee removed from it after
// posting is still returned. The order of the numbers is not fixed.
std::vector<qint32> postedEmployees(Database& db, int mesec, int godina)
{
    std::vector<qint32> ids;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT id_radnik FROM invalidi_obracuni WHERE mesec = ? AND godina = ?"), {mesec, godina});
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(qint32(rs[0].integer()));
    return ids;
}

std::vector<TextListColumn> listColumns()
{
    // The position of a heading is its column number. readList fills its cells in this order and
    // saberi adds up columns 11 to 14, so a column inserted or moved affects both.
    static const char* const heads[16] = {"ID",           "Prezime i ime",   "JMBG",           "Broj sati",
                                          "Nakanada 03/2003", "50% pros.2003", "Proc.uskladj.",  "Iznos naknade",
                                          "Neuskl.iznos", "Uskla|eni iznos", "Ostvareni ~asovi", "Naknada za isplatu",
                                          "Porez na bruto", "Doprinos za ZO", "Za refundaciju", "TEkuci racun"};
    std::vector<TextListColumn> columns;
    for (int c = 0; c < 16; ++c)
        columns.push_back({QString::fromLatin1(heads[c]), c == 0 ? 900 : c == 1 ? 2500 : 1500, c >= 4});
    return columns;
}

namespace {

ListCell amountCell(const FieldView& f)
{
    return f.isNull() ? ListCell() : ListCell(f.money());
}

// A control record's amount, or an empty cell where it holds none.
ListCell amountCell(const std::optional<Money>& amount)
{
    return amount ? ListCell(*amount) : ListCell();
}

}  // namespace

std::vector<TextListRow> readList(Database& db, int mesec, int godina, const Kontrol& k)
{
    // The same on every row.
    const ListCell m2003 = amountCell(k.m2003), p2003 = amountCell(k.p2003), uskladjen = amountCell(k.uskladjen);
    // Column 8 is not read from a table; it shows zero on every row.
    const ListCell neuskladjen = Money();
    std::vector<TextListRow> rows;
    db.forEachRecord(
        QStringLiteral("SELECT o.id_radnik, r.Prezime, r.Ime, r.JMBG, o.broj_sati, o.NETO, o.porez_na_zaradu, "
                       "o.Doprinosi_zo_F, o.za_refundaciju, r.Tekuci_racun FROM invalidi_obracuni o "
                       "INNER JOIN radnici r ON r.ID_RADNIK = o.id_radnik WHERE o.mesec = ? AND o.godina = ? "
                       "ORDER BY o.rowid"),
        {mesec, godina}, [&](const std::vector<FieldView>& f) {
            // The hours and the net each fill two columns: the hours 3 and 10, the net 7 and 11.
            // Only column 11 of the net goes into the totals.
            const QString sati = f[4].text();
            const ListCell neto = amountCell(f[5]);
            rows.push_back({{f[0].text(), trimmed(f[1].text()) + QLatin1Char(' ') + trimmed(f[2].text()), f[3].text(),
                             sati, m2003, p2003, k.zadnjiProcenat, neto, neuskladjen, uskladjen, sati, neto,
                             amountCell(f[6]), amountCell(f[7]), amountCell(f[8]), f[9].text()}});
        });
    return rows;
}

ListTotals saberi(const TextListModel& list)
{
    // Index i stands for column 11 + i: net, tax, contribution and refund, the same order as the
    // members of ListTotals.
    Money sums[4];
    for (int r = 0; r < list.rowCount(); ++r)
        for (int i = 0; i < 4; ++i)
            sums[i] += list.amount(r, 11 + i);
    return {sums[0], sums[1], sums[2], sums[3]};
}

}  // namespace Disability
