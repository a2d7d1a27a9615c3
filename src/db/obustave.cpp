#include "db/obustave.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include <cmath>

namespace Obustave {

namespace {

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

Vrsta citajVrstu(const Recordset& rs)
{
    Vrsta v;
    v.id = qint32(rs["id_obustava_proc"].integer());
    v.naziv = rs["obustava"].text();
    v.procenat = rs["procenat"].number();
    v.tip = int(rs["Tip"].integer());
    v.tekuciRacun = rs["tekuci_Racun"].text();
    v.zbirnoPlacanje = rs["zbirno_placanje"].yes();
    v.obrisana = rs["obrisana"].yes();
    v.grad = rs["grad"].text();
    v.konto = rs["konto"].text();
    v.poziv = rs["poziv"].text();
    return v;
}

ObustavaRadnika citajObustavu(const Recordset& rs)
{
    ObustavaRadnika o;
    o.idOr = qint32(rs["id_or"].integer());
    o.idObustava = qint32(rs["id_obustava"].integer());
    o.idRadnik = qint32(rs["ID_RADNIK"].integer());
    o.pocetak = rs["POCETAK"].date();
    o.kraj = rs["kraj"].date();
    o.opis = rs["Opis"].text();
    o.iznos = rs["Iznos"].money();
    o.valuta = int(rs["valuta"].integer());
    o.prviDeo = rs["prvi_deo"].money();
    o.drugiDeo = rs["drugi_deo"].money();
    o.sifraPlacanja = rs["sifra_placanja"].text();
    o.model = rs["model"].text();
    o.pozivNaBroj = rs["POziv_na_broj"].text();
    o.ukupnoMeseci = int(rs["ukupno_meseci"].integer());
    return o;
}

std::vector<ObustavaRadnika> citajSve(Recordset rs)
{
    std::vector<ObustavaRadnika> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(citajObustavu(rs));
    return rows;
}

void upisiStalnuVrstu(Recordset& rs, qint32 idObustava, qint32 idRadnik)
{
    rs.setValue(QStringLiteral("id_obustava"), idObustava);
    rs.setValue(QStringLiteral("ID_RADNIK"), idRadnik);
    rs.setValue(QStringLiteral("POCETAK"), stalnaPocetak());
    rs.setValue(QStringLiteral("kraj"), stalnaKraj());
}

}  // namespace

const QStringList& tipStavke()
{
    static const QStringList items = {
        QStringLiteral("0 - Procentualna obustava"),
        QStringLiteral("1 - Fiksna obustava"),
        QStringLiteral("2 - Promenljiva obustava"),
    };
    return items;
}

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

bool jeStalna(const QDate& pocetak)
{
    return pocetak == stalnaPocetak();
}

QDate prviDanMeseca(int mesec, int godina)
{
    return QDate(godina, mesec, 1);
}

bool aktivnaUMesecu(const QDate& pocetak, const QDate& kraj, int mesec, int godina)
{
    const QDate d = prviDanMeseca(mesec, godina);
    if (!d.isValid() || !pocetak.isValid() || !kraj.isValid())
        return false;
    return pocetak <= d && kraj >= d;
}

int ukupnoMeseci(int mesecOd, int godinaOd, int mesecDo, int godinaDo)
{
    return (godinaDo - godinaOd) * 12 + mesecDo - mesecOd + 1;
}

PodelaRate podeliRatu(Money iznos, bool naPolaMeseca)
{
    if (!naPolaMeseca)
        return {Money(0), iznos};
    // The whole dinars of half the instalment, rounded down (also below zero).
    const std::int64_t pola = 2 * Money::kScale;
    std::int64_t celih = iznos.units() / pola;
    if (iznos.units() % pola != 0 && iznos.units() < 0)
        --celih;
    const Money prvi = Money::fromUnits(celih * Money::kScale);
    return {prvi, iznos - prvi};
}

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
    if (valuta == 0)
        return iznos;
    const std::optional<double> rate = kursValute(kurs, valuta);
    if (!rate)
        return std::nullopt;
    return Money::fromDouble(roundHalfEven(iznos.toDouble() * *rate, 0));
}

std::optional<Vrsta> nadjiVrstu(Database& db, qint32 idObustava)
{
    Recordset rs = db.openRecordset(kJednaVrsta, {idObustava});
    if (rs.eof())
        return std::nullopt;
    return citajVrstu(rs);
}

QList<Vrsta> vrsteObustava(Database& db, bool poTipu)
{
    // An empty Tip reads as 0 and an empty obrisana as No, as everywhere.
    QString sql = QStringLiteral(
        "SELECT * FROM obustaveproc WHERE COALESCE(obrisana, 0) = 0 AND COALESCE(Tip, 0) <> 3");
    sql += poTipu ? QStringLiteral(" ORDER BY COALESCE(Tip, 0), id_obustava_proc") : QStringLiteral(" ORDER BY rowid");
    QList<Vrsta> list;
    for (Recordset rs = db.openRecordset(sql); !rs.eof(); rs.moveNext())
        list.push_back(citajVrstu(rs));
    return list;
}

std::vector<ObustavaRadnika> aktivneObustave(Database& db, qint32 idRadnik, int mesec, int godina)
{
    // The dates are tested here rather than in SQL, so a row whose date is
    // empty or not a date never counts, whatever its text compares as.
    std::vector<ObustavaRadnika> rows;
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

std::optional<ObustavaRadnika> obustavaRadnika(Database& db, qint32 idObustava, qint32 idRadnik)
{
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    if (rs.eof())
        return std::nullopt;
    return citajObustavu(rs);
}

std::optional<Money> knjizenaPromenljiva(Database& db, bool akontacija, qint32 idRadnik, int mesec,
                                         int godina, qint32 idObustava)
{
    const QString sql =
        QStringLiteral("SELECT Iznos FROM %1 WHERE ID_RADNIK = ? AND Mesec = ? AND Godina = ? AND ID_Obustava = ?")
            .arg(akontacija ? QStringLiteral("QPromenljiveA") : QStringLiteral("QPromenljivek"));
    Recordset rs = db.openRecordset(sql, {idRadnik, mesec, godina, idObustava});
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
        k.valuta = rs["valuta"].isNull() ? -1 : int(rs["valuta"].integer());
        k.ukupnoMeseci = int(rs["ukupno_meseci"].integer());
        k.idOr = qint32(rs["id_or"].integer());
        k.prviDeo = rs["prvi_deo"].money();
        k.drugiDeo = rs["drugi_deo"].money();
        list.push_back(k);
    }
    return list;
}

namespace {

Money zbir(const QVariant& v)
{
    return v.isNull() ? Money() : Money::fromDoubleOrZero(v.toDouble());
}

}  // namespace

Money uplacenoKredit(Database& db, qint32 idOr)
{
    return zbir(db.queryValue(QStringLiteral("SELECT SUM(Iznos) FROM obracun_obustava WHERE id_or = ?"), {idOr}));
}

Money uplacenoStalna(Database& db, qint32 idRadnik, qint32 idObustava, int godina)
{
    return zbir(db.queryValue(
        QStringLiteral("SELECT SUM(Iznos) FROM ("
                       "SELECT Iznos FROM QPromenljiveA WHERE ID_RADNIK = ? AND ID_Obustava = ? AND Godina = ? "
                       "UNION ALL "
                       "SELECT Iznos FROM QPromenljivek WHERE ID_RADNIK = ? AND ID_Obustava = ? AND Godina = ?)"),
        {idRadnik, idObustava, godina, idRadnik, idObustava, godina}));
}

std::optional<qint32> snimiVrstu(Database& db, const Vrsta& vrsta)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kJednaVrsta, {vrsta.id});
    if (vrsta.id == 0) {
        rs.addNew();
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
    rs.setValue(QStringLiteral("zbirno_placanje"), true);
    rs.update();
    const qint32 id = vrsta.id == 0 ? qint32(rs.lastModifiedId()) : vrsta.id;
    t.commit();
    return id;
}

int postaviSvima(Database& db, qint32 idObustava)
{
    // Rows already there keep their key and description; an employee who has
    // left gets no new row and keeps any he has.
    Transaction t(db);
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
    const int removed = db.execute(QStringLiteral("DELETE FROM obustave_radnici WHERE id_obustava = ?"), {idObustava});
    t.commit();
    return removed;
}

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
    rs.deleteRecord();
    t.commit();
    return true;
}

bool postaviOpis(Database& db, qint32 idObustava, qint32 idRadnik, const QString& opis)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(kPrviRed, {idObustava, idRadnik});
    if (rs.eof())
        return false;
    rs.edit();
    rs.setValue(QStringLiteral("Opis"), stored(opis));
    rs.update();
    t.commit();
    return true;
}

}  // namespace Obustave
