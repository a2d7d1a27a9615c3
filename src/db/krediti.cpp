/*
 * Reads and writes creditor parties and the loans tied to them, and prepares the party list for
 * Zorvik. The party reads differ in their SQL and share one row reader, so a party looks the same
 * in the register, the drop-downs and the export. Saves follow one pattern: open the row by key
 * inside a transaction, add when the key is 0 or edit when the row exists, then update, take the
 * key and commit. A return before the commit leaves the data as it was. The loans of a party are
 * read into a list, which the currency totals then add up.
 */
#include "db/krediti.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include <array>

namespace Krediti {

namespace {

// The leading digits of a text, blanks inside skipped, without leading
// zeros; "0" when there are none.
QString vodeceCifre(const QString& text)
{
    // "0 01-5" gives "1": zeros are skipped while nothing has been collected, the blank is passed
    // over and the dash ends the reading. Zeros after the first other digit are kept.
    QString digits;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (digits.isEmpty() && c == QLatin1Char('0'))
            continue;
        digits += c;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// Never a null text: the readers take these fields as text.
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

Partija citajPartiju(const Recordset& rs)
{
    Partija p;
    p.id = qint32(rs["id_obustava_proc"].integer());
    p.naziv = rs["obustava"].text();
    p.tekuciRacun = rs["tekuci_Racun"].text();
    p.zbirnoPlacanje = rs["zbirno_placanje"].yes();
    p.tip = int(rs["Tip"].integer());
    return p;
}

// Reads from the recordset's current row to its end, so the caller passes it freshly opened; the
// list keeps the order of the query.
QList<Partija> citajPartije(Recordset rs)
{
    QList<Partija> list;
    for (; !rs.eof(); rs.moveNext())
        list.push_back(citajPartiju(rs));
    return list;
}

}  // namespace

QString PuniTekuci(const QString& tekuci)
{
    QString t = tekuci;
    // Dashes go before the blanks are trimmed and the length is measured, because the parts are
    // cut by position from here on.
    t.remove(QLatin1Char('-'));
    t = trimBlanks(t);
    // Three characters of bank code and two check digits leave no middle in a text this short.
    if (t.size() <= 5)
        return t;
    // "840-1234-09" becomes "840123409": the middle is the 4 characters from position 3, "1234",
    // which is padded to "0000000001234". The check digits "09" read as "9" and are padded back,
    // so the result is "tr840000000000123409".
    QString sredina = vodeceCifre(t.mid(3, t.size() - 5));
    sredina = sredina.size() > 13 ? sredina.right(13) : sredina.rightJustified(13, QLatin1Char('0'));
    // The check digits are at most two, so they read as 0 to 99.
    const QString kontrolni = vodeceCifre(t.right(2)).rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("tr") + vodeceCifre(t.left(3)) + sredina + kontrolni;
}

QList<Partija> partije(Database& db)
{
    return citajPartije(db.openRecordset(QStringLiteral(
        "SELECT * FROM obustaveproc WHERE COALESCE(obrisana, 0) = 0 AND Tip = 3 ORDER BY rowid")));
}

QList<Partija> partijeZaIzbor(Database& db)
{
    return citajPartije(
        db.openRecordset(QStringLiteral("SELECT * FROM obustaveproc WHERE Tip = 3 ORDER BY obustava, rowid")));
}

std::optional<Partija> aktivnaPartija(Database& db, qint32 id)
{
    // The same filter as in partije, narrowed to one key, so a deleted party or a deduction kind
    // gives nothing.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM obustaveproc WHERE id_obustava_proc = ? AND Tip = 3 AND COALESCE(obrisana, 0) = 0"),
        {id});
    if (rs.eof())
        return std::nullopt;
    return citajPartiju(rs);
}

std::optional<qint32> snimiPartiju(Database& db, qint32 id, const QString& naziv, const QString& tekuciRacun,
                                   bool zbirnoPlacanje)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM obustaveproc WHERE id_obustava_proc = ? AND Tip = 3"), {id});
    if (id == 0) {
        rs.addNew();
    } else {
        // Returning here drops the transaction without a commit, and nothing has been written yet.
        if (rs.eof())
            return std::nullopt;
        rs.edit();
    }
    rs.setValue(QStringLiteral("obustava"), stored(trimBlanks(naziv)));
    rs.setValue(QStringLiteral("tekuci_Racun"), stored(trimBlanks(tekuciRacun)));
    rs.setValue(QStringLiteral("zbirno_placanje"), zbirnoPlacanje);
    rs.setValue(QStringLiteral("Tip"), int(Obustave::Kreditor));
    rs.update();
    // A new row's key is known only after update(); an edited row keeps the key it was found by.
    const qint32 saved = id == 0 ? qint32(rs.lastModifiedId()) : id;
    t.commit();
    return saved;
}

QDate zorvikGranica()
{
    return QDate(2023, 7, 1);
}

// The query has no Tip filter, so deduction kinds come along with creditors. EXISTS gives a party
// once, however many assignments it has, where a join would repeat it. An assignment without an
// end date does not count, as the comparison with NULL is not true.
QList<ZorvikRed> zorvikKreditori(Database& db, const QString& prefiks)
{
    QList<ZorvikRed> rows;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM obustaveproc p WHERE COALESCE(p.obrisana, 0) = 0 AND EXISTS ("
                       "SELECT 1 FROM obustave_radnici o WHERE o.id_obustava = p.id_obustava_proc AND o.kraj >= ?) "
                       "ORDER BY p.rowid"),
        {zorvikGranica()});
    for (; !rs.eof(); rs.moveNext()) {
        const Partija p = citajPartiju(rs);
        rows.push_back({p.id, p.tip, prefiks + QString::number(p.id), p.naziv, PuniTekuci(p.tekuciRacun)});
    }
    return rows;
}

std::optional<Obustave::ObustavaRadnika> kredit(Database& db, qint32 idOr)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obustave_radnici WHERE id_or = ?"), {idOr});
    if (rs.eof())
        return std::nullopt;
    // The currency code is taken as stored, unlike in kreditiPartije, so the editor can meet a
    // code outside 0 to 3.
    Obustave::ObustavaRadnika k;
    k.idOr = qint32(rs["id_or"].integer());
    k.idObustava = qint32(rs["id_obustava"].integer());
    k.idRadnik = qint32(rs["ID_RADNIK"].integer());
    k.pocetak = rs["POCETAK"].date();
    k.kraj = rs["kraj"].date();
    k.opis = rs["Opis"].text();
    k.iznos = rs["Iznos"].money();
    k.valuta = int(rs["valuta"].integer());
    k.prviDeo = rs["prvi_deo"].money();
    k.drugiDeo = rs["drugi_deo"].money();
    k.sifraPlacanja = rs["sifra_placanja"].text();
    k.model = rs["model"].text();
    k.pozivNaBroj = rs["POziv_na_broj"].text();
    k.ukupnoMeseci = int(rs["ukupno_meseci"].integer());
    return k;
}

std::optional<qint32> snimiKredit(Database& db, const Obustave::ObustavaRadnika& k)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obustave_radnici WHERE id_or = ?"), {k.idOr});
    // Key 0 means a new loan; the recordset opened above then serves only to add the row.
    if (k.idOr == 0) {
        rs.addNew();
    } else {
        if (rs.eof())
            return std::nullopt;
        rs.edit();
    }
    rs.setValue(QStringLiteral("id_obustava"), k.idObustava);
    rs.setValue(QStringLiteral("ID_RADNIK"), k.idRadnik);
    rs.setValue(QStringLiteral("POCETAK"), k.pocetak);
    rs.setValue(QStringLiteral("kraj"), k.kraj);
    rs.setValue(QStringLiteral("valuta"), k.valuta);
    // Money is not a type QVariant knows by itself, so the amounts are wrapped with fromValue.
    rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(k.iznos));
    rs.setValue(QStringLiteral("prvi_deo"), QVariant::fromValue(k.prviDeo));
    rs.setValue(QStringLiteral("drugi_deo"), QVariant::fromValue(k.drugiDeo));
    rs.setValue(QStringLiteral("sifra_placanja"), stored(k.sifraPlacanja));
    rs.setValue(QStringLiteral("model"), stored(k.model));
    rs.setValue(QStringLiteral("POziv_na_broj"), stored(k.pozivNaBroj));
    rs.setValue(QStringLiteral("Opis"), stored(k.opis));
    rs.setValue(QStringLiteral("ukupno_meseci"), k.ukupnoMeseci);
    rs.update();
    const qint32 saved = k.idOr == 0 ? qint32(rs.lastModifiedId()) : k.idOr;
    t.commit();
    return saved;
}

Brisanje obrisiKredit(Database& db, qint32 idOr)
{
    Transaction t(db);
    // A booked line refers to the loan by id_or, so deleting the loan would leave that line
    // pointing at nothing. One such line is enough, hence LIMIT 1.
    if (db.queryValue(QStringLiteral("SELECT 1 FROM obracun_obustava WHERE id_or = ? LIMIT 1"), {idOr}).isValid())
        return Brisanje::Koriscen;
    // No row deleted means the key was not there, which is reported apart from a loan in use.
    if (db.execute(QStringLiteral("DELETE FROM obustave_radnici WHERE id_or = ?"), {idOr}) == 0)
        return Brisanje::NijePronadjen;
    t.commit();
    return Brisanje::Obrisan;
}

QList<KreditPartije> kreditiPartije(Database& db, qint32 idObustava, int mesec, int godina)
{
    QList<KreditPartije> list;
    // The aliases let the employee's names be read without depending on what o.* brings along.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT o.*, r.Prezime AS r_prezime, r.Ime AS r_ime FROM obustave_radnici o "
                       "INNER JOIN radnici r ON r.ID_RADNIK = o.ID_RADNIK WHERE o.id_obustava = ? ORDER BY o.rowid"),
        {idObustava});
    // With either value 0 the month test is skipped, and loans with empty dates are listed too;
    // with a month given, aktivnaUMesecu leaves those out.
    const bool uMesecu = mesec != 0 && godina != 0;
    for (; !rs.eof(); rs.moveNext()) {
        KreditPartije k;
        k.pocetak = rs["POCETAK"].date();
        k.kraj = rs["kraj"].date();
        if (uMesecu && !Obustave::aktivnaUMesecu(k.pocetak, k.kraj, mesec, godina))
            continue;
        k.idOr = qint32(rs["id_or"].integer());
        k.idRadnik = qint32(rs["ID_RADNIK"].integer());
        k.prezime = rs["r_prezime"].text();
        k.ime = rs["r_ime"].text();
        k.iznos = rs["Iznos"].money();
        const int valuta = int(rs["valuta"].integer());
        // Keeps the code within 0 to 3, which zbiroviPoValutama needs to index its arrays.
        k.valuta = valuta >= 0 && valuta <= 3 ? valuta : 0;
        k.ukupnoMeseci = int(rs["ukupno_meseci"].integer());
        k.pozivNaBroj = rs["POziv_na_broj"].text();
        list.push_back(k);
    }
    return list;
}

std::vector<std::pair<int, Money>> zbiroviPoValutama(const QList<KreditPartije>& krediti)
{
    // Loans of 100 and 50 in currency 0 and one of 20 in currency 2 give {0, 150} and {2, 20}. The
    // separate flags tell a currency that is used but sums to zero from one that no loan uses.
    std::array<Money, 4> zbir{};
    std::array<bool, 4> ima{};
    for (const KreditPartije& k : krediti) {
        zbir[k.valuta] += k.iznos;
        ima[k.valuta] = true;
    }
    std::vector<std::pair<int, Money>> zbirovi;
    for (int v = 0; v < 4; ++v)
        if (ima[v])
            zbirovi.emplace_back(v, zbir[v]);
    return zbirovi;
}

}  // namespace Krediti
