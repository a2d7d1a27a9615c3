/*
 * Checks the deduction rules in two layers. The first tests need no database: activity in a month,
 * the split of an instalment, conversion into dinars and the total of deduction lines. The others
 * use the ObustaveDb fixture, whose helpers insert employees, kinds (obustaveproc) and assignments
 * (obustave_radnici) and return the new keys, which the tests then pass to the Obustave functions.
 * A permanent assignment is an ordinary row that runs from stalnaPocetak() to stalnaKraj(), so the
 * month rule serves loans and permanent deductions alike.
 */
#include "db/deductionlines.h"
#include "db/obustave.h"
#include "masterfixture.h"

using namespace Obustave;

namespace {

// ---- rules without a database -----------------------------------------------

TEST(ObustaveRules, ActivityInAMonth)
{
    // Loan dates are the first days of the first and the last month, so this loan runs from March
    // 2024 through February 2025.
    const QDate od(2024, 3, 1), doMeseca(2025, 2, 1), isti(2024, 6, 1);
    struct Case {
        QDate pocetak, kraj;
        int mesec, godina;
        bool aktivna;
    };
    // Both border months count, and a row with equal dates is active in that one month. A missing
    // start or end, or a month outside 1 to 12, makes the answer false, even for a permanent row.
    const Case cases[] = {
        {od, doMeseca, 3, 2024, true},
        {od, doMeseca, 2, 2025, true},
        {od, doMeseca, 8, 2024, true},
        {od, doMeseca, 2, 2024, false},
        {od, doMeseca, 3, 2025, false},
        {isti, isti, 6, 2024, true},
        {isti, isti, 5, 2024, false},
        {isti, isti, 7, 2024, false},
        {stalnaPocetak(), stalnaKraj(), 1, 2000, true},
        {stalnaPocetak(), stalnaKraj(), 12, 2099, true},
        {stalnaPocetak(), stalnaKraj(), 12, 1999, false},
        {stalnaPocetak(), stalnaKraj(), 1, 2100, false},
        {QDate(), stalnaKraj(), 3, 2024, false},
        {stalnaPocetak(), QDate(), 3, 2024, false},
        {QDate(), QDate(), 3, 2024, false},
        {stalnaPocetak(), stalnaKraj(), 13, 2024, false},
        {stalnaPocetak(), stalnaKraj(), 0, 2024, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aktivnaUMesecu(c.pocetak, c.kraj, c.mesec, c.godina), c.aktivna)
            << c.pocetak.toString(Qt::ISODate).toStdString() << ".." << c.kraj.toString(Qt::ISODate).toStdString()
            << " in " << c.mesec << "/" << c.godina;

    // Both border months are counted: one year is 12, from March back to February is -1, and 1 is
    // added for the first month, which gives 12.
    EXPECT_EQ(ukupnoMeseci(3, 2024, 2, 2025), 12);
    EXPECT_EQ(ukupnoMeseci(6, 2024, 6, 2024), 1);
    EXPECT_EQ(ukupnoMeseci(1, 2024, 12, 2026), 36);
    EXPECT_EQ(prviDanMeseca(2, 2025), QDate(2025, 2, 1));
    // The start date alone marks a permanent row; the end is not asked for.
    EXPECT_TRUE(jeStalna(QDate(2000, 1, 1)));
    EXPECT_FALSE(jeStalna(QDate(2024, 3, 1)));
    EXPECT_EQ(stalnaKraj(), QDate(2099, 12, 31));
}

TEST(ObustaveRules, InstalmentSplit)
{
    // The units are ten-thousandths, so 10015000 units are 1001.50.
    struct Case {
        Money iznos;
        bool naPola;
        Money prvi, drugi;
    };
    // The first part is half the amount cut down to a whole number, and the second takes the rest.
    // Half of 1001.50 is 500.75, which gives 500 and 501.50; rounding would give 501. Without the
    // split the whole amount goes into the second part.
    const Case cases[] = {
        {Money(1001), true, Money(500), Money(501)},
        {Money(1000), true, Money(500), Money(500)},
        {Money::fromUnits(10015000), true, Money(500), Money::fromUnits(5015000)},  // 1001.50
        {Money(1), true, Money(0), Money(1)},
        {Money(1001), false, Money(0), Money(1001)},
        {Money::fromUnits(10015000), false, Money(0), Money::fromUnits(10015000)},
    };
    for (const Case& c : cases) {
        // The two parts must add up to the instalment, or the employee would be charged a
        // different sum than agreed.
        const PodelaRate p = podeliRatu(c.iznos, c.naPola);
        EXPECT_EQ(p.prviDeo, c.prvi) << c.iznos.toString().toStdString() << " " << c.naPola;
        EXPECT_EQ(p.drugiDeo, c.drugi) << c.iznos.toString().toStdString() << " " << c.naPola;
    }
}

TEST(ObustaveRules, CurrencyConversion)
{
    Kurs kurs;
    kurs.eur = 117.1234;
    kurs.chf = 121.5;
    kurs.usd = 108.25;
    kurs.postoji = true;

    // Dinars have the fixed rate 1; a code outside 0 to 3 gives no rate at all, which differs from
    // a rate of 0.
    EXPECT_EQ(kursValute(kurs, 0), 1.0);
    EXPECT_EQ(kursValute(kurs, 1), 117.1234);
    EXPECT_EQ(kursValute(kurs, 2), 121.5);
    EXPECT_EQ(kursValute(kurs, 3), 108.25);
    EXPECT_FALSE(kursValute(kurs, 4).has_value());
    EXPECT_FALSE(kursValute(kurs, -1).has_value());

    struct Case {
        Money iznos;
        int valuta;
        std::optional<Money> dinari;
    };
    // Converted amounts are rounded to whole dinars, and an exact half goes to the even neighbour:
    // 121.5 to 122, but 364.5 to 364. Dinar amounts skip the rounding and keep their decimals, as
    // 1234.5678 does here. An unknown currency gives no amount.
    const Case cases[] = {
        {Money(100), 1, Money(11712)},                                         // 11712.34
        {Money(1), 2, Money(122)},                                             // 121.5: half to even
        {Money(3), 2, Money(364)},                                             // 364.5: half to even
        {Money(2), 3, Money(216)},                                             // 216.5: half to even
        {Money::fromUnits(12345678), 0, Money::fromUnits(12345678)},           // dinars kept as they are
        {Money(100), 4, std::nullopt},
        {Money(100), -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uDinare(c.iznos, c.valuta, kurs), c.dinari) << c.iznos.toString().toStdString() << " " << c.valuta;

    Kurs eur;
    eur.eur = 117.25;
    eur.postoji = true;
    // The half here rounds upwards because 17588 is the even neighbour.
    EXPECT_EQ(uDinare(Money(150), 1, eur), Money(17588));  // 17587.5

    EXPECT_EQ(valutaOznaka(0), QStringLiteral("RSD"));
    EXPECT_EQ(valutaOznaka(1), QStringLiteral("EUR"));
    EXPECT_EQ(valutaOznaka(2), QStringLiteral("CHF"));
    EXPECT_EQ(valutaOznaka(3), QStringLiteral("USD"));
    // An unknown code has an empty label, so it is not shown under the name of another currency.
    EXPECT_EQ(valutaOznaka(4), QString());
    EXPECT_EQ(valutaStavke().value(1), QStringLiteral("1 - EUR"));
    EXPECT_EQ(tipStavke().value(2), QStringLiteral("2 - Promenljiva obustava"));
}

TEST(DeductionLines, TotalAddsTheAmountsALineWithoutOneCountsZero)
{
    DeductionList lines(4);
    lines[0][DeductionLine::IznosDin] = Money(1200);
    // A line without an amount carries an empty text in the cell, not a Money value.
    lines[1][DeductionLine::IznosDin] = QString();
    lines[2][DeductionLine::IznosDin] = Money::fromUnits(335500);
    // So large that a double could not hold it exactly: near 8 * 10^18 neighbouring doubles lie
    // 1024 apart, and the last 500 units would be lost. The total has to be added in whole units.
    lines[3][DeductionLine::IznosDin] = Money::fromUnits(8000000000000000500LL);
    lines[3][DeductionLine::Kurs] = QStringLiteral("117.5");  // other cells never count
    // In units: 12000000 + 335500 + 8000000000000000500.
    EXPECT_EQ(deductionTotal(lines), Money::fromUnits(8000000000012336000LL));
    EXPECT_EQ(deductionTotal({}), Money(0));

    // The headers are indexed by the same constants as the cells, so a column moved in one has to
    // move in the other.
    const auto& h = deductionHeaders();
    EXPECT_EQ(h[DeductionLine::IDO], QStringLiteral("IDO"));
    EXPECT_EQ(h[DeductionLine::IznosDin], QStringLiteral("Iznos din"));
    EXPECT_EQ(h[DeductionLine::TekuciRacun], QStringLiteral("Teku}i ra~un"));
    EXPECT_EQ(h[DeductionLine::IdOr], QStringLiteral("ID_OR"));
}

// ---- against a payroll database ---------------------------------------------

class ObustaveDb : public PayrollDatabaseTest {
protected:
    // nijeURo marks an employee who has left; it is a QVariant because a NULL flag is a case of
    // its own.
    qint32 addRadnik(const QString& prezime, const QVariant& nijeURo = 0)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, nije_u_ro) VALUES (?, 'Ime', ?)"),
                     {prezime, nijeURo});
        return lastId();
    }
    // The percentage field also holds fixed amounts, such as 2500 for a kind of type 1. All kinds
    // get the same account, which the lookup test reads back.
    qint32 addVrsta(const QString& naziv, int tip, const QVariant& procenat = 10, bool obrisana = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, procenat, tekuci_Racun, obrisana) "
                                    "VALUES (?, ?, ?, '160-1-11', ?)"),
                     {naziv, tip, procenat, obrisana});
        return lastId();
    }
    // The dates are QVariants so that a test can pass a date, a NULL or an empty text. A null
    // QString as description is stored as NULL.
    qint32 addRow(qint32 vrsta, qint32 radnik, const QVariant& pocetak, const QVariant& kraj,
                  const QString& opis = QString())
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Opis) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {vrsta, radnik, pocetak, kraj, opis.isNull() ? QVariant() : QVariant(opis)});
        return lastId();
    }
    qint32 addStalna(qint32 vrsta, qint32 radnik, const QString& opis = QString())
    {
        return addRow(vrsta, radnik, stalnaPocetak(), stalnaKraj(), opis);
    }
    // Gives the key of the last insert on this connection, so it has to be read before the next
    // one.
    qint32 lastId() { return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toInt(); }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().queryValue(sql, params).toInt();
    }
    int rowsOf(qint32 vrsta, qint32 radnik)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici WHERE id_obustava = ? AND ID_RADNIK = ?"),
                     {vrsta, radnik});
    }
    // Keeps the order of the rows, so comparing the keys also checks the sorting.
    static std::vector<qint32> ids(const std::vector<ObustavaRadnika>& rows)
    {
        std::vector<qint32> out;
        for (const ObustavaRadnika& r : rows)
            out.push_back(r.idOr);
        return out;
    }
};

TEST_F(ObustaveDb, KindsListLeavesOutPartiesAndDeletedKinds)
{
    const qint32 a = addVrsta(QStringLiteral("Sindikat"), 2, 0);
    const qint32 b = addVrsta(QStringLiteral("Solidarnost"), 0, 1.5);
    addVrsta(QStringLiteral("Banka"), 3, QVariant());
    addVrsta(QStringLiteral("Stara"), 0, 2, true);
    const qint32 e = addVrsta(QStringLiteral("Kasa"), 1, 2500);
    const qint32 f = addVrsta(QStringLiteral("Fond"), 0, 0.5);
    // A row with neither type nor deleted flag must still be listed, as a percentage kind that is
    // not deleted.
    db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, obrisana) VALUES ('Bez tipa', NULL, NULL)"));
    const qint32 g = lastId();

    auto keys = [](const QList<Vrsta>& list) {
        std::vector<qint32> out;
        for (const Vrsta& v : list)
            out.push_back(v.id);
        return out;
    };
    // Sorted by type, then by key within a type. The kind without a type stands among those of
    // type 0 after f; sorted by the raw column, SQLite would put its NULL first.
    EXPECT_EQ(keys(vrsteObustava(db(), true)), (std::vector<qint32>{b, f, g, e, a}));
    // Without the sorting by type the keys alone decide.
    EXPECT_EQ(keys(vrsteObustava(db(), false)), (std::vector<qint32>{a, b, e, f, g}));

    const std::optional<Vrsta> kasa = nadjiVrstu(db(), e);
    ASSERT_TRUE(kasa);
    EXPECT_EQ(kasa->naziv, QStringLiteral("Kasa"));
    EXPECT_EQ(kasa->tip, 1);
    // The value 2500 belongs to a type 1 kind and comes back as it is, not limited to 100.
    EXPECT_EQ(kasa->procenat, 2500);
    EXPECT_EQ(kasa->tekuciRacun, QStringLiteral("160-1-11"));
    // Empty columns are read as 0, an empty text and false, so a caller gets usable values.
    const std::optional<Vrsta> prazna = nadjiVrstu(db(), g);
    ASSERT_TRUE(prazna);
    EXPECT_EQ(prazna->tip, 0);
    EXPECT_EQ(prazna->procenat, 0);
    EXPECT_EQ(prazna->grad, QString());
    EXPECT_FALSE(prazna->obrisana);
    // An unknown key gives an empty optional instead of a blank kind.
    EXPECT_FALSE(nadjiVrstu(db(), 999));
}

TEST_F(ObustaveDb, ActiveRowsOfAMonth)
{
    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    const qint32 drugi = addRadnik(QStringLiteral("Jovanovi}"));
    const qint32 obrisana = addVrsta(QStringLiteral("Stara"), 0, 2, true);
    const qint32 banka = addVrsta(QStringLiteral("Banka"), 3);
    const qint32 loan = addRow(banka, radnik, QDate(2024, 3, 1), QDate(2025, 2, 1));
    // The kind is deleted, yet its assignment still counts: activity depends on the dates of the
    // row, not on the flag of the kind.
    const qint32 stalna = addStalna(obrisana, radnik);
    const qint32 kratak = addRow(banka, radnik, QDate(2024, 4, 1), QDate(2024, 4, 1));
    addStalna(obrisana, drugi);
    addRow(banka, radnik, QVariant(), QDate(2030, 1, 1));  // no start: never counts
    addRow(banka, radnik, QStringLiteral(""), QDate(2030, 1, 1));

    struct Case {
        int mesec, godina;
        std::vector<qint32> rows;
    };
    // February 2024 comes before the loan, March 2024 and February 2025 are its border months, and
    // in April the one-month row joins. January 2100 lies past the end of the permanent row.
    const Case cases[] = {
        {2, 2024, {stalna}},
        {3, 2024, {loan, stalna}},
        {4, 2024, {loan, stalna, kratak}},
        {5, 2024, {loan, stalna}},
        {2, 2025, {loan, stalna}},
        {3, 2025, {stalna}},
        {1, 2100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(aktivneObustave(db(), radnik, c.mesec, c.godina)), c.rows) << c.mesec << "/" << c.godina;

    // Without a month there is no date filter, so the two rows without a start are included.
    EXPECT_EQ(obustaveRadnika(db(), radnik).size(), 5u);
    // Takes the rows of both employees, although the kind is deleted.
    EXPECT_EQ(ids(obustaveVrste(db(), obrisana)).size(), 2u);
    EXPECT_TRUE(aktivneObustave(db(), 999, 3, 2024).empty());
}

TEST_F(ObustaveDb, LoansOfAnEmployee)
{
    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    const qint32 drugi = addRadnik(QStringLiteral("Jovanovi}"));
    const qint32 banka = addVrsta(QStringLiteral("Banka Intesa"), 3);
    const qint32 sindikat = addVrsta(QStringLiteral("Sindikat"), 0, 1);
    // An assignment of a kind that is not type 3 must stay out of the loans, as must the other
    // employee's row after it.
    addStalna(sindikat, radnik);
    addRow(banka, drugi, QDate(2024, 1, 1), QDate(2024, 12, 1));
    // Entered first but starting later: the list has to go by start date, because by key this loan
    // would lead.
    const qint32 kasniji = addRow(banka, radnik, QDate(2025, 1, 1), QDate(2025, 6, 1));
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, valuta, "
                                "prvi_deo, drugi_deo, ukupno_meseci) VALUES (?, ?, ?, ?, 1001.5, 1, 500, 501.5, 12)"),
                 {banka, radnik, QDate(2024, 3, 1), QDate(2025, 2, 1)});
    const qint32 raniji = lastId();

    const QList<Kredit> krediti = kreditiRadnika(db(), radnik);
    ASSERT_EQ(krediti.size(), 2);
    const Kredit& k = krediti[0];
    EXPECT_EQ(k.idOr, raniji);
    EXPECT_EQ(k.idRadnik, radnik);
    EXPECT_EQ(k.idObustava, banka);
    EXPECT_EQ(k.obustava, QStringLiteral("Banka Intesa"));
    EXPECT_EQ(k.pocetak, QDate(2024, 3, 1));
    EXPECT_EQ(k.kraj, QDate(2025, 2, 1));
    EXPECT_EQ(k.iznos, Money::fromUnits(10015000));
    EXPECT_EQ(k.valuta, 1);
    EXPECT_EQ(k.prviDeo, Money(500));
    EXPECT_EQ(k.drugiDeo, Money::fromUnits(5015000));
    EXPECT_EQ(k.ukupnoMeseci, 12);
    // Empty amounts read as 0.
    EXPECT_EQ(krediti[1].idOr, kasniji);
    EXPECT_EQ(krediti[1].iznos, Money(0));
    EXPECT_EQ(krediti[1].ukupnoMeseci, 0);
    // No currency at all is told apart from dinars.
    EXPECT_EQ(krediti[1].valuta, -1);
    EXPECT_EQ(valutaOznaka(krediti[1].valuta), QString());
}

TEST_F(ObustaveDb, BookedVariableAmount)
{
    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    const qint32 kasa = addVrsta(QStringLiteral("Kasa"), 2, 0);
    const qint32 druga = addVrsta(QStringLiteral("Druga"), 2, 0);
    // The final calculation and the advance both get key 1: only the advance
    // flag of the line tells which one a line belongs to.
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA) VALUES (?, 3, 2024)"), {radnik});
    // Each is the first row of its own table, so both keys come out as 1; the assertion below
    // stops the test if that no longer holds.
    const qint32 konacni = lastId();
    db().execute(QStringLiteral("INSERT INTO akontacija_obracuni (ID_RADNIK, MEsec, GODINA) VALUES (?, 3, 2024)"),
                 {radnik});
    const qint32 akontacija = lastId();
    ASSERT_EQ(konacni, akontacija);
    const QString line = QStringLiteral(
        "INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, ?, ?, ?)");
    db().execute(line, {akontacija, 1, kasa, 1500});
    db().execute(line, {konacni, 0, kasa, 2750.5});
    db().execute(line, {konacni, 0, druga, 99});

    // The same employee, month and kind give 1500 for the advance and 2750.50 for the final
    // calculation, so the flag must be part of the search.
    EXPECT_EQ(knjizenaPromenljiva(db(), true, radnik, 3, 2024, kasa), Money(1500));
    EXPECT_EQ(knjizenaPromenljiva(db(), false, radnik, 3, 2024, kasa), Money::fromUnits(27505000));
    EXPECT_EQ(knjizenaPromenljiva(db(), false, radnik, 3, 2024, druga), Money(99));
    // This kind was booked in the final calculation only. Looking for the advance gives no value
    // rather than 0, so a caller can tell "not booked" from a booked zero.
    EXPECT_FALSE(knjizenaPromenljiva(db(), true, radnik, 3, 2024, druga));
    EXPECT_FALSE(knjizenaPromenljiva(db(), false, radnik, 4, 2024, kasa));
    EXPECT_FALSE(knjizenaPromenljiva(db(), false, radnik, 3, 2023, kasa));
    EXPECT_FALSE(knjizenaPromenljiva(db(), false, radnik + 1, 3, 2024, kasa));
}

TEST_F(ObustaveDb, AssignToAllKeepsWhatIsRecorded)
{
    const qint32 kind = addVrsta(QStringLiteral("Sindikat"), 0, 1);
    const qint32 other = addVrsta(QStringLiteral("Kasa"), 1, 500);
    const qint32 sa = addRadnik(QStringLiteral("Sa opisom"));
    const qint32 bez = addRadnik(QStringLiteral("Bez reda"));
    const qint32 otisaoSa = addRadnik(QStringLiteral("Oti{ao sa redom"), 1);
    const qint32 otisaoBez = addRadnik(QStringLiteral("Oti{ao bez reda"), 1);
    // A NULL flag counts as still employed, so this employee gets a row.
    const qint32 neoznacen = addRadnik(QStringLiteral("Bez oznake"), QVariant());
    const qint32 red = addStalna(kind, sa, QStringLiteral("licenca 12"));
    const qint32 redOtisao = addStalna(kind, otisaoSa, QStringLiteral("~lan 7"));
    // A row of another kind must not pass for one of the kind being assigned.
    addStalna(other, bez);

    // Two rows are added, for the employee without one and for the one without a flag. The first
    // already has a row, and the two who left are passed over.
    EXPECT_EQ(postaviSvima(db(), kind), 2);

    const std::optional<ObustavaRadnika> zadrzan = obustavaRadnika(db(), kind, sa);
    ASSERT_TRUE(zadrzan);
    EXPECT_EQ(zadrzan->idOr, red);
    EXPECT_EQ(zadrzan->opis, QStringLiteral("licenca 12"));
    // The employee who left keeps the old row with its description; it is neither removed nor
    // renewed.
    EXPECT_EQ(obustavaRadnika(db(), kind, otisaoSa)->idOr, redOtisao);
    EXPECT_EQ(obustavaRadnika(db(), kind, otisaoSa)->opis, QStringLiteral("~lan 7"));
    EXPECT_EQ(rowsOf(kind, otisaoBez), 0);
    for (qint32 r : {sa, bez, neoznacen}) {
        EXPECT_EQ(rowsOf(kind, r), 1) << r;
        const ObustavaRadnika o = *obustavaRadnika(db(), kind, r);
        EXPECT_EQ(o.pocetak, stalnaPocetak());
        EXPECT_EQ(o.kraj, stalnaKraj());
    }
    EXPECT_EQ(rowsOf(other, bez), 1);
    // The dates are stored as plain ISO dates, as every criterion compares them.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT POCETAK || '|' || kraj FROM obustave_radnici "
                                             "WHERE id_obustava = ? AND ID_RADNIK = ?"),
                              {kind, bez})
                  .toString(),
              QStringLiteral("2000-01-01|2099-12-31"));

    // Running it again finds a row for everybody it concerns, so nothing is doubled. The five rows
    // are the three entered by hand and the two added.
    EXPECT_EQ(postaviSvima(db(), kind), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")), 5);
}

TEST_F(ObustaveDb, RemoveFromAllTakesEveryRowOfTheKind)
{
    const qint32 kind = addVrsta(QStringLiteral("Sindikat"), 0, 1);
    const qint32 other = addVrsta(QStringLiteral("Kasa"), 1, 500);
    const qint32 radi = addRadnik(QStringLiteral("Radi"));
    const qint32 otisao = addRadnik(QStringLiteral("Oti{ao"), 1);
    addStalna(kind, radi, QStringLiteral("opis"));
    // Unlike the assignment to all, the removal also takes the rows of employees who have left.
    addStalna(kind, otisao);
    addStalna(other, radi);

    EXPECT_EQ(ukloniSvima(db(), kind), 2);
    EXPECT_TRUE(obustaveVrste(db(), kind).empty());
    EXPECT_EQ(rowsOf(other, radi), 1);
    // With no rows left the call is harmless and reports 0.
    EXPECT_EQ(ukloniSvima(db(), kind), 0);
}

TEST_F(ObustaveDb, SwitchOnForOneEmployee)
{
    const qint32 kind = addVrsta(QStringLiteral("Sindikat"), 0, 1);
    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    const qint32 drugi = addRadnik(QStringLiteral("Jovanovi}"));
    // A row limited to March through June 2024: switching the kind on has to stretch it to the
    // permanent dates, not add a second row beside it.
    const qint32 red = addRow(kind, radnik, QDate(2024, 3, 1), QDate(2024, 6, 1), QStringLiteral("licenca 12"));

    ukljuci(db(), kind, radnik);
    EXPECT_EQ(rowsOf(kind, radnik), 1);
    const ObustavaRadnika o = *obustavaRadnika(db(), kind, radnik);
    // The key and the description stay, so whatever refers to this row by its key still finds it.
    EXPECT_EQ(o.idOr, red);
    EXPECT_EQ(o.opis, QStringLiteral("licenca 12"));
    EXPECT_EQ(o.pocetak, stalnaPocetak());
    EXPECT_EQ(o.kraj, stalnaKraj());

    // This employee has no row for the kind yet, so one is inserted, with the permanent dates and
    // no description.
    ukljuci(db(), kind, drugi);
    EXPECT_EQ(rowsOf(kind, drugi), 1);
    const ObustavaRadnika n = *obustavaRadnika(db(), kind, drugi);
    EXPECT_GT(n.idOr, red);
    EXPECT_EQ(n.pocetak, stalnaPocetak());
    EXPECT_EQ(n.kraj, stalnaKraj());
    EXPECT_EQ(n.opis, QString());
}

TEST_F(ObustaveDb, SwitchOffAndDescriptionTouchOnlyTheFirstRow)
{
    const qint32 kind = addVrsta(QStringLiteral("Sindikat"), 0, 1);
    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    // Two rows of one kind for one employee: the calls have to agree on which is first, the one
    // with the lower key.
    const qint32 prvi = addStalna(kind, radnik, QStringLiteral("prvi"));
    const qint32 drugi = addStalna(kind, radnik, QStringLiteral("drugi"));

    EXPECT_TRUE(postaviOpis(db(), kind, radnik, QStringLiteral("broj licence 7")));
    EXPECT_EQ(obustavaRadnika(db(), kind, radnik)->idOr, prvi);
    EXPECT_EQ(obustavaRadnika(db(), kind, radnik)->opis, QStringLiteral("broj licence 7"));

    // Removes a single row for each call, so the second row survives with its own description.
    EXPECT_TRUE(iskljuci(db(), kind, radnik));
    const std::vector<ObustavaRadnika> rest = obustaveRadnika(db(), radnik);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].idOr, drugi);
    EXPECT_EQ(rest[0].opis, QStringLiteral("drugi"));

    // The next call takes the remaining row; after that both functions return false, as there is
    // nothing to change, and the description call inserts nothing.
    EXPECT_TRUE(iskljuci(db(), kind, radnik));
    EXPECT_FALSE(iskljuci(db(), kind, radnik));
    EXPECT_FALSE(postaviOpis(db(), kind, radnik, QStringLiteral("x")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")), 0);
}

TEST_F(ObustaveDb, SaveKind)
{
    Vrsta v;
    // The texts carry blanks at different ends so that the trimming shows; the reference made of
    // one blank must end up empty. The key is left unset, which asks for an insert.
    v.naziv = QStringLiteral("  Sindikat ");
    v.procenat = 1.25;
    v.tip = Procentualna;
    v.tekuciRacun = QStringLiteral(" 160-1-11");
    v.grad = QStringLiteral("Beograd ");
    v.konto = QStringLiteral("2290 ");
    v.poziv = QStringLiteral(" ");
    const std::optional<qint32> id = snimiVrstu(db(), v);
    ASSERT_TRUE(id);
    EXPECT_GT(*id, 0);

    std::optional<Vrsta> s = nadjiVrstu(db(), *id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->naziv, QStringLiteral("Sindikat"));
    EXPECT_EQ(s->procenat, 1.25);
    EXPECT_EQ(s->tip, 0);
    EXPECT_EQ(s->tekuciRacun, QStringLiteral("160-1-11"));
    EXPECT_EQ(s->grad, QStringLiteral("Beograd"));
    EXPECT_EQ(s->konto, QStringLiteral("2290"));
    EXPECT_EQ(s->poziv, QString());
    // The test did not set this flag, so it comes from the default of a new Vrsta.
    EXPECT_TRUE(s->zbirnoPlacanje);
    EXPECT_FALSE(s->obrisana);

    const qint32 radnik = addRadnik(QStringLiteral("Petrovi}"));
    const qint32 red = addStalna(*id, radnik, QStringLiteral("opis"));
    // Starts from the stored record, because a save writes the whole kind; the fields left alone,
    // such as the city, have to come back unchanged.
    Vrsta u = *s;
    u.naziv = QStringLiteral("Kasa");
    u.tip = Promenljiva;
    u.procenat = 0;
    u.poziv = QStringLiteral("97 11-22");
    EXPECT_EQ(snimiVrstu(db(), u), *id);
    s = nadjiVrstu(db(), *id);
    EXPECT_EQ(s->naziv, QStringLiteral("Kasa"));
    EXPECT_EQ(s->tip, 2);
    EXPECT_EQ(s->procenat, 0);
    EXPECT_EQ(s->poziv, QStringLiteral("97 11-22"));
    EXPECT_EQ(s->grad, QStringLiteral("Beograd"));
    // The kind is updated in place under its key. Deleting and inserting it again would cut the
    // link to this assignment.
    EXPECT_EQ(obustavaRadnika(db(), *id, radnik)->idOr, red);
    EXPECT_EQ(obustavaRadnika(db(), *id, radnik)->opis, QStringLiteral("opis"));

    Vrsta missing = u;
    missing.id = *id + 100;
    // A key that is not in the table gives no result and no new row.
    EXPECT_FALSE(snimiVrstu(db(), missing));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustaveproc")), 1);
    // The refused save must not leave a transaction open, or later writes would become part of it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(ObustaveDb, RateRecord)
{
    // Without a rate record the rates are 0 and postoji is false. Dinars still pass unchanged,
    // while euros convert to 0 rather than to "no amount", so a caller has to look at postoji to
    // tell the cases apart.
    const Kurs none = ucitajKurs(db());
    EXPECT_FALSE(none.postoji);
    EXPECT_EQ(uDinare(Money(100), 0, none), Money(100));
    EXPECT_EQ(uDinare(Money(100), 1, none), Money(0));

    db().execute(QStringLiteral("INSERT INTO kurs (kurs_eur, kurs_chf, kurs_usd) VALUES (117.1234, NULL, 108.5)"));
    // A second record with other values shows that the first one is used.
    db().execute(QStringLiteral("INSERT INTO kurs (kurs_eur, kurs_chf, kurs_usd) VALUES (1, 1, 1)"));
    const Kurs k = ucitajKurs(db());
    EXPECT_TRUE(k.postoji);
    EXPECT_EQ(k.eur, 117.1234);
    // A NULL rate is read as 0 while the other rates of the record stay usable.
    EXPECT_EQ(k.chf, 0);
    EXPECT_EQ(k.usd, 108.5);
    EXPECT_EQ(uDinare(Money(100), 1, k), Money(11712));
}

}  // namespace
