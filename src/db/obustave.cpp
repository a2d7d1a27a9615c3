/*
 * Holds the rules and the table access for deductions: the kinds in obustaveproc and the
 * employees' assignments in obustave_radnici. An assignment is a period, and one test of the
 * month's first day decides whether it counts, both when one employee is read and when the whole
 * month is loaded at once. Standing deductions are assignments with a fixed start and end date,
 * which are written by the same functions that later recognise them. Row readers look up column
 * positions once per recordset and then read by position. Writes run in a transaction, and leaving
 * before the commit keeps the old state.
 */
#include "db/obustave.h"
#include "common/texthelpers.h"
#include "db/bookeddeductions.h"
#include "platform/database.h"
#include <cmath>
#include <limits>

namespace Obustave {

namespace {

// Also opened with key 0 by snimiVrstu, which then adds a row through it.
const QString kJednaVrsta = QStringLiteral("SELECT * FROM obustaveproc WHERE id_obustava_proc = ?");

// The first row of a kind and an employee: the lowest id_or is the first
// row in the table's order.
const QString kPrviRed = QStringLiteral(
    "SELECT * FROM obustave_radnici WHERE id_obustava = ? AND ID_RADNIK = ? ORDER BY id_or LIMIT 1");

// Never a null text: every reader takes these fields as text.
QString stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A column's position, looked up once per recordset rather than once per row.
int kolona(const Recordset& rs, const char* name)
{
    const QString text = QString::fromLatin1(name);
    const int at = rs.fieldIndex(text);
    if (at < 0)
        rs.field(text);  // throws, naming the column
    return at;
}

// Column positions of one recordset. They hold for the recordset they were taken from; another
// query may order its columns differently. Building it throws when a column is missing.
struct KoloneVrste {
    int id, naziv, procenat, tip, tekuciRacun, zbirnoPlacanje, obrisana, grad, konto, poziv;
    explicit KoloneVrste(const Recordset& rs)
        : id(kolona(rs, "id_obustava_proc")), naziv(kolona(rs, "obustava")), procenat(kolona(rs, "procenat")),
          tip(kolona(rs, "Tip")), tekuciRacun(kolona(rs, "tekuci_Racun")),
          zbirnoPlacanje(kolona(rs, "zbirno_placanje")), obrisana(kolona(rs, "obrisana")), grad(kolona(rs, "grad")),
          konto(kolona(rs, "konto")), poziv(kolona(rs, "poziv"))
    {
    }
};

Vrsta citajVrstu(const Recordset& rs, const KoloneVrste& k)
{
    Vrsta v;
    v.id = qint32(rs.field(k.id).integer());
    v.naziv = rs.field(k.naziv).text();
    v.procenat = rs.field(k.procenat).number();
    v.tip = int(rs.field(k.tip).integer());
    v.tekuciRacun = rs.field(k.tekuciRacun).text();
    v.zbirnoPlacanje = rs.field(k.zbirnoPlacanje).yes();
    v.obrisana = rs.field(k.obrisana).yes();
    v.grad = rs.field(k.grad).text();
    v.konto = rs.field(k.konto).text();
    v.poziv = rs.field(k.poziv).text();
    return v;
}

// For a single row. It looks up the columns on each call, so loops build KoloneVrste once and use
// the other form.
Vrsta citajVrstu(const Recordset& rs)
{
    return citajVrstu(rs, KoloneVrste(rs));
}

// The same for assignment rows, where an employee or a whole month can bring many of them.
struct KoloneObustave {
    int idOr, idObustava, idRadnik, pocetak, kraj, opis, iznos, valuta, prviDeo, drugiDeo, sifraPlacanja, model,
        pozivNaBroj, ukupnoMeseci;
    explicit KoloneObustave(const Recordset& rs)
        : idOr(kolona(rs, "id_or")), idObustava(kolona(rs, "id_obustava")), idRadnik(kolona(rs, "ID_RADNIK")),
          pocetak(kolona(rs, "POCETAK")), kraj(kolona(rs, "kraj")), opis(kolona(rs, "Opis")),
          iznos(kolona(rs, "Iznos")), valuta(kolona(rs, "valuta")), prviDeo(kolona(rs, "prvi_deo")),
          drugiDeo(kolona(rs, "drugi_deo")), sifraPlacanja(kolona(rs, "sifra_placanja")), model(kolona(rs, "model")),
          pozivNaBroj(kolona(rs, "POziv_na_broj")), ukupnoMeseci(kolona(rs, "ukupno_meseci"))
    {
    }
};

ObustavaRadnika citajObustavu(const Recordset& rs, const KoloneObustave& k)
{
    ObustavaRadnika o;
    o.idOr = qint32(rs.field(k.idOr).integer());
    o.idObustava = qint32(rs.field(k.idObustava).integer());
    o.idRadnik = qint32(rs.field(k.idRadnik).integer());
    o.pocetak = rs.field(k.pocetak).date();
    o.kraj = rs.field(k.kraj).date();
    o.opis = rs.field(k.opis).text();
    o.iznos = rs.field(k.iznos).money();
    o.valuta = int(rs.field(k.valuta).integer());
    o.prviDeo = rs.field(k.prviDeo).money();
    o.drugiDeo = rs.field(k.drugiDeo).money();
    o.sifraPlacanja = rs.field(k.sifraPlacanja).text();
    o.model = rs.field(k.model).text();
    o.pozivNaBroj = rs.field(k.pozivNaBroj).text();
    o.ukupnoMeseci = int(rs.field(k.ukupnoMeseci).integer());
    return o;
}

ObustavaRadnika citajObustavu(const Recordset& rs)
{
    return citajObustavu(rs, KoloneObustave(rs));
}

// The whole number a stored key holds, as `= ?` with a whole number finds
// it; nothing for a fraction, a text or a number out of range, which no
// employee's or kind's number finds.
std::optional<qint32> celiKljuc(const QVariant& v)
{
    // The type of the stored value decides, not what it could be converted to: a text "12" matches
    // neither branch and gives nothing.
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            return qint32(n);
    } else if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // 3.0 equals its truncated value and gives 3, while 3.5 gives nothing. The range is tested
        // before the cast, which would be undefined for a number that does not fit.
        if (d == std::trunc(d) && d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max())
            return qint32(d);
    }
    return std::nullopt;
}

std::vector<ObustavaRadnika> citajSve(Recordset rs)
{
    std::vector<ObustavaRadnika> rows;
    // Taken before the loop, so a missing column is reported even when there are no rows.
    const KoloneObustave k(rs);
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(citajObustavu(rs, k));
    return rows;
}

// Sets the keys and the standing dates and leaves the other columns alone, so an edited row keeps
// its description. The caller must have called addNew() or edit() and calls update() afterwards.
void upisiStalnuVrstu(Recordset& rs, qint32 idObustava, qint32 idRadnik)
{
    rs.setValue(QStringLiteral("id_obustava"), idObustava);
    rs.setValue(QStringLiteral("ID_RADNIK"), idRadnik);
    rs.setValue(QStringLiteral("POCETAK"), stalnaPocetak());
    rs.setValue(QStringLiteral("kraj"), stalnaKraj());
}

}  // namespace

// An item's position equals its Tip code. Code 3, the creditor party, is not offered, as those
// rows are saved through Krediti.
const QStringList& tipStavke()
{
    static const QStringList items = {
        QStringLiteral("0 - Procentualna obustava"),
        QStringLiteral("1 - Fiksna obustava"),
        QStringLiteral("2 - Promenljiva obustava"),
    };
    return items;
}

// The positions are the codes that valutaOznaka and kursValute switch on; a new currency has to be
// added in each of them.
const QStringList& valutaStavke()
{
    static const QStringList items = {
        QStringLiteral("0 - RSD"),
        QStringLiteral("1 - EUR"),
        QStringLiteral("2 - CHF"),
        QStringLiteral("3 - USD"),
    };
    return items;
}

QString valutaOznaka(int valuta)
{
    switch (valuta) {
    case 0: return QStringLiteral("RSD");
    case 1: return QStringLiteral("EUR");
    case 2: return QStringLiteral("CHF");
    case 3: return QStringLiteral("USD");
    // An unknown code gives an empty text that is not null.
    default: return QStringLiteral("");
    }
}

QDate stalnaPocetak()
{
    return QDate(2000, 1, 1);
}

QDate stalnaKraj()
{
    return QDate(2099, 12, 31);
}

// The start date alone decides: a row beginning on 1 January 2000 counts as standing whatever its
// end.
bool jeStalna(const QDate& pocetak)
{
    return pocetak == stalnaPocetak();
}

QDate prviDanMeseca(int mesec, int godina)
{
    return QDate(godina, mesec, 1);
}

// The first day of the month must lie within the period, both ends included. A loan from 15 March
// 2024 to 1 May 2024 is therefore not active in March, but is in April and in May.
bool aktivnaUMesecu(const QDate& pocetak, const QDate& kraj, int mesec, int godina)
{
    const QDate d = prviDanMeseca(mesec, godina);
    // A month such as 13, or an empty date, makes the row inactive.
    if (!d.isValid() || !pocetak.isValid() || !kraj.isValid())
        return false;
    return pocetak <= d && kraj >= d;
}

int ukupnoMeseci(int mesecOd, int godinaOd, int mesecDo, int godinaDo)
{
    // Both end months count: November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4. An end before
    // the start gives zero or a negative number.
    return (godinaDo - godinaOd) * 12 + mesecDo - mesecOd + 1;
}

// Splits an instalment into the parts for the two halves of the month; unsplit, the whole amount
// falls in the second part.
PodelaRate podeliRatu(Money iznos, bool naPolaMeseca)
{
    if (!naPolaMeseca)
        return {Money(0), iznos};
    // The whole dinars of half the instalment, rounded down (also below zero).
    const std::int64_t pola = 2 * Money::kScale;
    std::int64_t celih = iznos.units() / pola;
    // Integer division cuts toward zero, so a negative amount with a remainder needs one less:
    // -101 gives -50 and then -51.
    if (iznos.units() % pola != 0 && iznos.units() < 0)
        --celih;
    const Money prvi = Money::fromUnits(celih * Money::kScale);
    // The second part is what remains, so the two always add up to the instalment: 1001.50 splits
    // into 500 and 501.50.
    return {prvi, iznos - prvi};
}

// Reads the first record of the rate table. Without a record postoji is not set, which lets a
// caller tell missing rates from a stored rate of zero.
Kurs ucitajKurs(Database& db)
{
    Kurs k;
    Recordset rs = db.openRecordset(QStringLiteral("kurs"));
    if (rs.eof())
        return k;
    k.eur = rs["kurs_eur"].number();
    k.chf = rs["kurs_chf"].number();
    k.usd = rs["kurs_usd"].number();
    k.postoji = true;
    return k;
}

// An unknown code gives nothing rather than a rate of zero, so the amount cannot quietly turn into
// 0.
std::optional<double> kursValute(const Kurs& kurs, int valuta)
{
    switch (valuta) {
    case 0: return 1.0;
    case 1: return kurs.eur;
    case 2: return kurs.chf;
    case 3: return kurs.usd;
    default: return std::nullopt;
    }
}

std::optional<Money> uDinare(Money iznos, int valuta, const Kurs& kurs)
{
    // Dinars return unchanged and need no rate record.
    if (valuta == 0)
        return iznos;
    const std::optional<double> rate = kursValute(kurs, valuta);
    if (!rate)
        return std::nullopt;
    // The rate is kept with four decimals, as the exchange rates are quoted.
    return iznos.mulDiv(Money::fromDouble(*rate), Money(1), 0);
}

std::optional<Vrsta> nadjiVrstu(Database& db, qint32 idObustava)
{
    // Finds a deleted kind or a creditor party as well; the query filters by key alone.
    Recordset rs = db.openRecordset(kJednaVrsta, {idObustava});
    if (rs.eof())
        return std::nullopt;
    return citajVrstu(rs);
}

// COALESCE matters in the test on Tip: NULL <> 3 is not true in SQL, so a kind with an empty Tip
// would otherwise be left out.
QList<Vrsta> vrsteObustava(Database& db, bool poTipu)
{
    // An empty Tip reads as 0 and an empty obrisana as No, as everywhere.
    QString sql = QStringLiteral(
        "SELECT * FROM obustaveproc WHERE COALESCE(obrisana, 0) = 0 AND COALESCE(Tip, 0) <> 3");
    sql += poTipu ? QStringLiteral(" ORDER BY COALESCE(Tip, 0), id_obustava_proc") : QStringLiteral(" ORDER BY rowid");
    QList<Vrsta> list;
    Recordset rs = db.openRecordset(sql);
    const KoloneVrste k(rs);
    for (; !rs.eof(); rs.moveNext())
        list.push_back(citajVrstu(rs, k));
    return list;
}

std::vector<ObustavaRadnika> aktivneObustave(Database& db, qint32 idRadnik, int mesec, int godina)
{
    // The dates are tested here rather than in SQL, so a row whose date is
    // empty or not a date never counts, whatever its text compares as.
    std::vector<ObustavaRadnika> rows;
    // The returned vector lives until the loop ends and belongs to nobody else, so its rows can be
    // moved out. The order by id_or is kept.
    for (ObustavaRadnika& o : obustaveRadnika(db, idRadnik))
        if (aktivnaUMesecu(o.pocetak, o.kraj, mesec, godina))
            rows.push_back(std::move(o));
    return rows;
}

std::vector<ObustavaRadnika> obustaveRadnika(Database& db, qint32 idRadnik)
{
    return citajSve(db.openRecordset(
        QStringLiteral("SELECT * FROM obustave_radnici WHERE ID_RADNIK = ? ORDER BY id_or"), {idRadnik}));
}

std::vector<ObustavaRadnika> obustaveVrste(Database& db, qint32 idObustava)
{
    return citajSve(db.openRecordset(
        QStringLiteral("SELECT * FROM obustave_radnici WHERE id_obustava = ? ORDER BY id_or"), {idObustava}));
}

// When an employee has several rows of the kind, this gives the one with the lowest id_or, the
// same row that ukljuci, iskljuci and postaviOpis work on.
std::optional<ObustavaRadnika> obustavaRadnika(Database& db, qint32 idObustava, qint32 idRadnik)
{
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    if (rs.eof())
        return std::nullopt;
    return citajObustavu(rs);
}

// Loads a month's deductions with two queries, so that going through the employees needs no query
// for each. An employee's rows come out as aktivneObustave would give them, in the order of id_or.
ObustaveMeseca ucitajObustaveMeseca(Database& db, int mesec, int godina)
{
    ObustaveMeseca m;
    m.mesec = mesec;
    m.godina = godina;
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obustave_radnici ORDER BY id_or"));
    const KoloneObustave k(rs);
    for (; !rs.eof(); rs.moveNext()) {
        // The raw value is tested before the row is read, because the later conversion to a whole
        // number could file a row under an employee whose query would not find it.
        const std::optional<qint32> radnik = celiKljuc(rs.field(k.idRadnik).value());
        if (!radnik)
            continue;
        ObustavaRadnika o = citajObustavu(rs, k);
        if (aktivnaUMesecu(o.pocetak, o.kraj, mesec, godina))
            m.redovi[*radnik].push_back(std::move(o));
    }
    // The first row of a key, as nadjiVrstu finds it.
    Recordset v = db.openRecordset(QStringLiteral("SELECT * FROM obustaveproc ORDER BY rowid"));
    const KoloneVrste kv(v);
    for (; !v.eof(); v.moveNext()) {
        const std::optional<qint32> id = celiKljuc(v.field(kv.id).value());
        // insert would replace an earlier entry, so a key already present is skipped.
        if (id && !m.vrste.contains(*id))
            m.vrste.insert(*id, citajVrstu(v, kv));
    }
    return m;
}

const std::vector<ObustavaRadnika>& ObustaveMeseca::redoviRadnika(qint32 idRadnik) const
{
    // Shared empty vector: the function returns a reference, which must outlive the call also for
    // an employee without rows.
    static const std::vector<ObustavaRadnika> none;
    const auto it = redovi.constFind(idRadnik);
    return it == redovi.constEnd() ? none : *it;
}

// Null for a kind that was not loaded. The pointer leads into vrste and is good only while that
// container is unchanged.
const Vrsta* ObustaveMeseca::vrsta(qint32 idObustava) const
{
    const auto it = vrste.constFind(idObustava);
    return it == vrste.constEnd() ? nullptr : &*it;
}

std::optional<Money> knjizenaPromenljiva(Database& db, bool akontacija, qint32 idRadnik, int mesec,
                                         int godina, qint32 idObustava)
{
    // A view's name cannot be bound as a parameter, so it is put into the text from two fixed
    // names; the values themselves are bound.
    const QString sql =
        QStringLiteral("SELECT Iznos FROM %1 WHERE ID_RADNIK = ? AND Mesec = ? AND Godina = ? AND ID_Obustava = ?")
            .arg(akontacija ? QStringLiteral("QPromenljiveA") : QStringLiteral("QPromenljivek"));
    Recordset rs = db.openRecordset(sql, {idRadnik, mesec, godina, idObustava});
    // Nothing booked differs from a booked amount of zero, which comes back as a Money.
    if (rs.eof())
        return std::nullopt;
    return rs["Iznos"].money();
}

QList<Kredit> kreditiRadnika(Database& db, qint32 idRadnik)
{
    QList<Kredit> list;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM qobustave_krediti WHERE id_radnik = ? ORDER BY POCETAK, id_or"), {idRadnik});
    for (; !rs.eof(); rs.moveNext()) {
        Kredit k;
        k.idRadnik = qint32(rs["id_radnik"].integer());
        k.idObustava = qint32(rs["id_obustava"].integer());
        k.obustava = rs["obustava"].text();
        k.pocetak = rs["POCETAK"].date();
        k.kraj = rs["kraj"].date();
        k.iznos = rs["Iznos"].money();
        // An empty currency is kept apart as -1, while the row readers above take it through
        // integer().
        k.valuta = rs["valuta"].isNull() ? -1 : int(rs["valuta"].integer());
        k.ukupnoMeseci = int(rs["ukupno_meseci"].integer());
        k.idOr = qint32(rs["id_or"].integer());
        k.prviDeo = rs["prvi_deo"].money();
        k.drugiDeo = rs["drugi_deo"].money();
        list.push_back(k);
    }
    return list;
}

Money uplacenoKredit(Database& db, qint32 idOr)
{
    return bookedLinesSum(db, QStringLiteral("id_or = ?"), {idOr});
}

Money uplacenoStalna(Database& db, qint32 idRadnik, qint32 idObustava, int godina)
{
    // UNION ALL keeps equal amounts: 500 booked in each of two months counts as 1000, where UNION
    // would merge them into one 500. Each half has its own placeholders, so the three values are
    // bound twice.
    return db.queryMoney(
        QStringLiteral("SELECT money_total(Iznos) FROM ("
                       "SELECT Iznos FROM QPromenljiveA WHERE ID_RADNIK = ? AND ID_Obustava = ? AND Godina = ? "
                       "UNION ALL "
                       "SELECT Iznos FROM QPromenljivek WHERE ID_RADNIK = ? AND ID_Obustava = ? AND Godina = ?)"),
        {idRadnik, idObustava, godina, idRadnik, idObustava, godina});
}

// Saves a kind under the same rule as the other saves here: key 0 adds a row, another key must
// exist or nothing is returned.
std::optional<qint32> snimiVrstu(Database& db, const Vrsta& vrsta)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kJednaVrsta, {vrsta.id});
    if (vrsta.id == 0) {
        rs.addNew();
        // Set on a new row only; editing leaves the deletion mark as it was, whatever
        // vrsta.obrisana holds.
        rs.setValue(QStringLiteral("obrisana"), false);
    } else {
        if (rs.eof())
            return std::nullopt;
        rs.edit();
    }
    // The register shows these boxes with a trailing blank; trimmed, a save
    // that changes nothing stores the same text again.
    rs.setValue(QStringLiteral("obustava"), stored(trimBlanks(vrsta.naziv)));
    rs.setValue(QStringLiteral("procenat"), vrsta.procenat);
    rs.setValue(QStringLiteral("tekuci_Racun"), stored(trimBlanks(vrsta.tekuciRacun)));
    rs.setValue(QStringLiteral("Tip"), vrsta.tip);
    rs.setValue(QStringLiteral("grad"), stored(trimBlanks(vrsta.grad)));
    rs.setValue(QStringLiteral("konto"), stored(trimBlanks(vrsta.konto)));
    rs.setValue(QStringLiteral("poziv"), stored(trimBlanks(vrsta.poziv)));
    // Stored as Yes for each saved kind; vrsta.zbirnoPlacanje is not read.
    rs.setValue(QStringLiteral("zbirno_placanje"), true);
    rs.update();
    // lastModifiedId() is asked after update(), when the new row has its key.
    const qint32 id = vrsta.id == 0 ? qint32(rs.lastModifiedId()) : vrsta.id;
    t.commit();
    return id;
}

int postaviSvima(Database& db, qint32 idObustava)
{
    // Rows already there keep their key and description; an employee who has
    // left gets no new row and keeps any he has.
    Transaction t(db);
    // NOT EXISTS makes a repeated call add nothing for employees who already have a row, whatever
    // dates it carries. The count returned is of new rows.
    const int added = db.execute(
        QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) "
                       "SELECT ?, r.id_radnik, ?, ? FROM radnici r "
                       "WHERE COALESCE(r.nije_u_ro, 0) = 0 AND NOT EXISTS ("
                       "SELECT 1 FROM obustave_radnici o WHERE o.id_obustava = ? AND o.ID_RADNIK = r.id_radnik) "
                       "ORDER BY r.rowid"),
        {idObustava, stalnaPocetak(), stalnaKraj(), idObustava});
    t.commit();
    return added;
}

int ukloniSvima(Database& db, qint32 idObustava)
{
    Transaction t(db);
    // Goes by the kind alone, so rows of employees who have left and rows with other dates are
    // deleted too, together with their descriptions.
    const int removed = db.execute(QStringLiteral("DELETE FROM obustave_radnici WHERE id_obustava = ?"), {idObustava});
    t.commit();
    return removed;
}

// Switches the deduction on for one employee. A row that exists is reused and its dates are set
// back to the standing ones, so calling it again adds no second row.
void ukljuci(Database& db, qint32 idObustava, qint32 idRadnik)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    if (rs.eof()) {
        rs.addNew();
    } else {
        rs.edit();
    }
    upisiStalnuVrstu(rs, idObustava, idRadnik);
    rs.update();
    t.commit();
}

bool iskljuci(Database& db, qint32 idObustava, qint32 idRadnik)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    if (rs.eof())
        return false;
    // Deletes the first row only. With duplicates the next one becomes the first, and the
    // deduction stays on until it is removed as well.
    rs.deleteRecord();
    t.commit();
    return true;
}

bool postaviOpis(Database& db, qint32 idObustava, qint32 idRadnik, const QString& opis)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    // The description lives on the assignment row, so the deduction must be switched on before it
    // can have one.
    if (rs.eof())
        return false;
    rs.edit();
    rs.setValue(QStringLiteral("Opis"), stored(opis));
    rs.update();
    t.commit();
    return true;
}

}  // namespace Obustave
