/*
 * Stores and loads the orders of other income and the payee rows under them. An order lookup
 * selects whole rows and passes through one mapper, so a column added to the struct needs a line
 * there and one in the save. The two saves and the guarded deletion open a Transaction before
 * their first read, so what they found still belongs to the same unit as what they write. Commit
 * comes last, and each way out before it leaves nothing committed.
 */
#include "db/ostalezarade.h"
#include "platform/database.h"

namespace OstaleZarade {

namespace {

// Callers append their own condition, which must begin with a space. The save edits through the
// same selection, so it has to keep id_noz and the columns written there.
const QString kSelectNaloga = QStringLiteral("SELECT * FROM nalozi_ostale_Zarade");

// Maps the record the set stands on and does not move it; the caller checks eof() first.
Nalog citaj(const Recordset& rs)
{
    Nalog n;
    n.id = rs[QStringLiteral("id_noz")].integer();
    n.tip = rs[QStringLiteral("tip_noz")].integer();
    n.naziv = rs[QStringLiteral("Naziv")].text();
    n.datum = rs[QStringLiteral("Datum")].date();
    n.neoporezivi = rs[QStringLiteral("neoporezivi_deo")].money();
    n.normirani = rs[QStringLiteral("normirani_troskovi")].number();
    n.porez = rs[QStringLiteral("porez_zarade")].number();
    n.minimalna = rs[QStringLiteral("minimalna_osnovica")].money();
    n.racunPoreza = rs[QStringLiteral("racun_poreza")].text();
    n.pozivPoreza = rs[QStringLiteral("poziv_poreza")].text();
    n.pio = rs[QStringLiteral("Doprinosi_PIO")].number();
    n.zo = rs[QStringLiteral("Doprinosi_zo")].number();
    n.nez = rs[QStringLiteral("doprinosi_nezaposlenost")].number();
    n.pioF = rs[QStringLiteral("Doprinosi_PIO_F")].number();
    n.zoF = rs[QStringLiteral("Doprinosi_zo_F")].number();
    n.nezF = rs[QStringLiteral("doprinosi_nezaposlenost_f")].number();
    return n;
}

// Gives the first record of the query, so a query that can match several rows must order them
// itself. The parameters fill the question marks in sequence.
std::optional<Nalog> prvi(Database& db, const QString& sql, const QVariantList& params)
{
    Recordset rs = db.openRecordset(sql, params);
    if (rs.eof())
        return std::nullopt;
    return citaj(rs);
}

}  // namespace

QList<Nalog> naloziVrste(Database& db, qint64 tip)
{
    QList<Nalog> list;
    // Without ORDER BY rowid, SQL promises no order at all.
    Recordset rs = db.openRecordset(kSelectNaloga + QStringLiteral(" WHERE tip_noz = ? ORDER BY rowid"), {tip});
    for (; !rs.eof(); rs.moveNext())
        list.push_back(citaj(rs));
    return list;
}

std::optional<Nalog> nalogVrste(Database& db, qint64 tip, qint64 id)
{
    // Both conditions must hold: an existing id of another kind gives nothing here, while nalog
    // would find it.
    return prvi(db, kSelectNaloga + QStringLiteral(" WHERE tip_noz = ? AND id_noz = ?"), {tip, id});
}

std::optional<Nalog> nalog(Database& db, qint64 id)
{
    return prvi(db, kSelectNaloga + QStringLiteral(" WHERE id_noz = ?"), {id});
}

std::optional<Nalog> poslednjiNalog(Database& db, qint64 tip)
{
    // Of orders 3, 7 and 5 this gives 7, whatever their dates say.
    return prvi(db, kSelectNaloga + QStringLiteral(" WHERE tip_noz = ? ORDER BY id_noz DESC LIMIT 1"), {tip});
}

qint64 snimiNalog(Database& db, const Nalog& n)
{
    Transaction t(db);
    // Finding the row decides between edit and add. An id that matches no row is not written to
    // the new record, so the number returned can differ from n.id.
    Recordset rs = db.openRecordset(kSelectNaloga + QStringLiteral(" WHERE id_noz = ?"), {n.id});
    if (rs.eof()) {
        rs.addNew();
        rs.setValue(QStringLiteral("tip_noz"), n.tip);
    } else {
        rs.edit();
    }
    rs.setValue(QStringLiteral("Naziv"), n.naziv);
    rs.setValue(QStringLiteral("Datum"), n.datum);
    // Wrapped as Money, so the amount does not pass through a double on its way to the field.
    rs.setValue(QStringLiteral("neoporezivi_deo"), QVariant::fromValue(n.neoporezivi));
    rs.setValue(QStringLiteral("normirani_troskovi"), n.normirani);
    rs.setValue(QStringLiteral("porez_zarade"), n.porez);
    rs.setValue(QStringLiteral("minimalna_osnovica"), QVariant::fromValue(n.minimalna));
    rs.setValue(QStringLiteral("racun_poreza"), n.racunPoreza);
    rs.setValue(QStringLiteral("poziv_poreza"), n.pozivPoreza);
    rs.setValue(QStringLiteral("Doprinosi_PIO"), n.pio);
    rs.setValue(QStringLiteral("Doprinosi_zo"), n.zo);
    rs.setValue(QStringLiteral("doprinosi_nezaposlenost"), n.nez);
    rs.setValue(QStringLiteral("Doprinosi_PIO_F"), n.pioF);
    rs.setValue(QStringLiteral("Doprinosi_zo_F"), n.zoF);
    rs.setValue(QStringLiteral("doprinosi_nezaposlenost_f"), n.nezF);
    // Written on edit too, so saving an order that carried 1 here sets it back to 0.
    rs.setValue(QStringLiteral("obrisan"), 0);
    rs.update();
    // Read after update(), from the record just saved, because the key of an added order is not in
    // n.
    const qint64 id = rs[QStringLiteral("id_noz")].integer();
    t.commit();
    return id;
}

void zaObracuneNaloga(Database& db, qint64 idNoz, const std::function<void(const std::vector<FieldView>&)>& each)
{
    // The column list must match KolonaObracuna place by place, as receivers index by it: NETO
    // stands at 11, like kNeto, and the 16 columns equal kBrojKolona. Insert or move a column in
    // both together.
    db.forEachRecord(QStringLiteral("SELECT id_ooz, id_radnik, BRUTO, neoporezivi_deo, POrez_iznos, Doprinosi_PIO, "
                                    "Doprinosi_zo, Doprinosi_nez, Doprinosi_PIO_F, Doprinosi_zo_F, Doprinosi_nez_F, "
                                    "NETO, ukupno_obaveza, normirani_troskovi, broj_sati, broj_dana "
                                    "FROM obracun_ostale_zarade WHERE id_noz = ? ORDER BY rowid"),
                     {idNoz}, each);
}

QList<qint64> obracuniRadnika(Database& db, qint64 idNoz, qint64 idRadnik)
{
    QList<qint64> ids;
    // There can be several rows, since snimiObracun adds another whenever prvi is false.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT id_ooz FROM obracun_ostale_zarade WHERE id_noz = ? AND id_radnik = ? ORDER BY rowid"),
        {idNoz, idRadnik});
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(rs.field(0).integer());
    return ids;
}

std::optional<Obracun> obracun(Database& db, qint64 idOoz)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade WHERE id_ooz = ?"), {idOoz});
    if (rs.eof())
        return std::nullopt;
    // Both helpers hold rs by reference and read its current record, so they must not outlive it.
    auto money = [&rs](const char* column) { return rs[column].money(); };
    auto number = [&rs](const char* column) { return rs[column].number(); };
    Obracun o;
    o.id = rs["id_ooz"].integer();
    o.neto = money("NETO");
    o.bruto = money("BRUTO");
    o.porez = money("POrez_iznos");
    o.neoporezivi = money("neoporezivi_deo");
    o.pio = money("Doprinosi_PIO");
    o.zo = money("Doprinosi_zo");
    o.nez = money("Doprinosi_nez");
    o.pioF = money("Doprinosi_PIO_F");
    o.zoF = money("Doprinosi_zo_F");
    o.nezF = money("Doprinosi_nez_F");
    o.obaveza = money("ukupno_obaveza");
    o.normirani = money("normirani_troskovi");
    o.osnovicaPorez = money("OSnovica_porez");
    o.osnovicaDoprinosi = money("OSnovica_doprinosi");
    o.porezStopa = number("POrez_stopa");
    o.sati = number("broj_sati");
    o.dani = number("broj_dana");
    return o;
}

qint64 snimiObracun(Database& db, qint64 idNoz, qint64 idRadnik, bool prvi, const Vrednosti& vrednosti)
{
    Transaction t(db);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade WHERE id_noz = ? AND "
                                                   "id_radnik = ? ORDER BY rowid LIMIT 1"),
                                    {idNoz, idRadnik});
    // With prvi set and rows 4 and 9 present, row 4 is rewritten; with prvi set and no row, or
    // with prvi false, a new one is added. Only the new row gets its order and payee here, as the
    // edited one was found by them.
    if (prvi && !rs.eof()) {
        rs.edit();
    } else {
        rs.addNew();
        rs.setValue(QStringLiteral("id_noz"), idNoz);
        rs.setValue(QStringLiteral("id_radnik"), idRadnik);
    }
    // Counts by index because a refused value is reported by its place in the list.
    for (std::size_t i = 0; i < vrednosti.size(); ++i) {
        try {
            rs.setValue(vrednosti[i].first, vrednosti[i].second);
        } catch (const DbError& e) {
            // Only these two codes are about the value itself; other database errors go on to the
            // caller unchanged.
            if (e.code() != DbError::NumericOverflow && e.code() != DbError::ConversionError)
                throw;
            // Leaves before update() and commit(), so one refused value means that none of the row
            // is saved.
            throw VrednostOdbijena(i, e.code(), e.text());
        }
    }
    rs.update();
    const qint64 id = rs[QStringLiteral("id_ooz")].integer();
    t.commit();
    return id;
}

bool obrisiObracun(Database& db, qint64 idOoz)
{
    return db.execute(QStringLiteral("DELETE FROM obracun_ostale_zarade WHERE id_ooz = ?"), {idOoz}) > 0;
}

// Checks for a link first and deletes second, which lets the caller tell a row in use from one
// already gone.
Brisanje obrisiAkontaciju(Database& db, qint64 idOoz)
{
    Transaction t(db);
    // SELECT 1 gives a value as soon as one link row exists, so null means no link. The early
    // return needs no commit, as nothing has been written yet.
    if (!db.queryValue(QStringLiteral("SELECT 1 FROM Obracuni_Ostale_Zarade_Veza WHERE ID_OOz = ? LIMIT 1"), {idOoz})
             .isNull())
        return Brisanje::UObracunu;
    // obrisiObracun opens no transaction of its own, so its deletion falls under t.
    const bool deleted = obrisiObracun(db, idOoz);
    t.commit();
    return deleted ? Brisanje::Obrisan : Brisanje::NePostoji;
}

}  // namespace OstaleZarade
