// Creditor parties and loans without windows: the account conversion for
// Zorvik, the party list it receives, the saves, the guarded deletion, the
// loans of a month and the total by currency.
#include "db/krediti.h"
#include "masterfixture.h"

namespace {

// Blanks and dashes drop out first, then the text is cut by position: three characters for the
// bank, the last two as check digits, the rest padded with zeros to 13 digits. So "1234-56"
// becomes 123456 and is cut into 123, 4 and 56, although its dash stands elsewhere. Five
// characters or fewer are returned without the "tr" prefix.
TEST(PuniTekuci, ConvertsAccountsAsZorvikReadsThem)
{
    struct Case {
        const char* racun;
        const char* ocekivano;
    };
    const Case cases[] = {
        {"160-0000000012345-67", "tr160000000001234567"},
        {"205-12345-06", "tr205000000001234506"},
        {"055-123-01", "tr55000000000012301"},  // the bank code loses its leading zero
        {"123-45", "12345"},                    // five characters stay as they are
        {"12-34", "1234"},
        {"1234-56", "tr123000000000000456"},    // a middle of one digit
        {"", ""},
        {"   ", ""},
        {" 160 - 0000000012345 - 67 ", "tr160000000001234567"},  // blanks inside are skipped
        {"160-12345678901234567890-12", "tr160890123456789012"}, // a middle past 64 bits keeps its last 13 digits
        {"160-123-ab", "tr160000000000012300"},  // check digits that are no digits read as 00
        {"abc-123-4", "tr0000000000001234"},     // the first part reads its leading digits only
        {"160-12x45-67", "tr160000000000001267"},
    };
    // The table mixes well-formed and broken accounts; the trace names the account, as the
    // expected text alone would not show which input failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.racun);
        EXPECT_EQ(Krediti::PuniTekuci(QString::fromLatin1(c.racun)), QString::fromLatin1(c.ocekivano));
    }
}

// The result holds one pair for each currency that occurs, in rising order of the code. Amounts of
// different currencies are kept apart, since no rate is at hand to join them.
TEST(UkupnoPoValutama, AddsOnlyLikeCurrencies)
{
    // Sets just the two fields the totals depend on; the others keep their defaults.
    auto kredit = [](double iznos, int valuta) {
        Krediti::KreditPartije k;
        k.iznos = Money::fromDouble(iznos);
        k.valuta = valuta;
        return k;
    };
    using Zbirovi = std::vector<std::pair<int, Money>>;
    // No loans give an empty list, not a zero for dinars.
    EXPECT_EQ(Krediti::zbiroviPoValutama({}), Zbirovi());
    EXPECT_EQ(Krediti::zbiroviPoValutama({kredit(1000, 1), kredit(234.5, 1)}), (Zbirovi{{1, Money::fromDouble(1234.5)}}));
    // The currencies come in as 1, 0, 3, 0 and go out as 0, 1, 3; the two dinar loans join into
    // 5000 + 250 = 5250.
    EXPECT_EQ(Krediti::zbiroviPoValutama({kredit(1000, 1), kredit(5000, 0), kredit(20, 3), kredit(250, 0)}),
              (Zbirovi{{0, Money(5250)}, {1, Money(1000)}, {3, Money(20)}}));
    // A negative total stays in the list like any other.
    EXPECT_EQ(Krediti::zbiroviPoValutama({kredit(-10, 2), kredit(3, 0)}), (Zbirovi{{0, Money(3)}, {2, Money(-10)}}));
}

// The helpers write rows with plain SQL, so a test can set up deleted parties, deduction kinds and
// loans with empty dates without going through the functions it checks.
class KreditiTest : public PayrollDatabaseTest {
protected:
    // The defaults give an active party, which is Tip 3; another tip makes the row a deduction
    // kind.
    qint32 party(const char* naziv, int tip = 3, bool obrisana = false, const char* racun = "160-1-1")
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, tekuci_Racun, obrisana) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(naziv), tip, QString::fromLatin1(racun), obrisana ? 1 : 0});
        // The highest key is the new row's as long as keys grow with each insert, so a helper has
        // to read it before anything else is added.
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toInt();
    }
    void employee(qint32 id, const char* prezime, const char* ime)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime) VALUES (?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(ime)});
    }
    // Dates go in as ISO text, whose text order is also date order, and "" stands for a missing
    // one. The currency is a QVariant so that a test can store NULL. The term is fixed at 3
    // months, which the month test reads back.
    qint32 loan(qint32 party, qint32 radnik, const char* od, const char* doo, QVariant valuta = 0, double iznos = 100)
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, valuta, "
                                    "ukupno_meseci) VALUES (?, ?, ?, ?, ?, ?, 3)"),
                     {party, radnik, QString::fromLatin1(od), QString::fromLatin1(doo), iznos, valuta});
        return db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toInt();
    }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().queryValue(sql, params).toInt();
    }
};

TEST_F(KreditiTest, PartySavesWriteTipThreeAndNeverTurnAKindIntoAParty)
{
    // Key 0 asks for a new party; the blanks around the name and the account are there to be
    // trimmed.
    const std::optional<qint32> novi = Krediti::snimiPartiju(db(), 0, QStringLiteral("  Banka ^a~ak "),
                                                             QStringLiteral(" 160-5-1 "), true);
    ASSERT_TRUE(novi);
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obustaveproc WHERE id_obustava_proc = ?"), {*novi});
    EXPECT_EQ(rs["obustava"].text(), QStringLiteral("Banka ^a~ak"));
    EXPECT_EQ(rs["tekuci_Racun"].text(), QStringLiteral("160-5-1"));
    EXPECT_EQ(rs["Tip"].integer(), 3);
    EXPECT_TRUE(rs["zbirno_placanje"].yes());
    // The flag has to be a written 0: in SQL a NULL does not match obrisana = 0, so a party saved
    // with NULL could drop out of such a filter.
    EXPECT_FALSE(rs["obrisana"].isNull());
    EXPECT_FALSE(rs["obrisana"].yes());

    // Saving under an existing key returns that key and changes the row in place.
    EXPECT_EQ(Krediti::snimiPartiju(db(), *novi, QStringLiteral("Banka"), QStringLiteral("1"), false), novi);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustaveproc WHERE obustava = 'Banka' AND zbirno_placanje = 0")), 1);

    // A Tip 0 row lives in the same table, so its key exists but does not belong to a party; the
    // save has to look at the kind as well as the key.
    const qint32 sindikat = party("Sindikat", 0);
    EXPECT_FALSE(Krediti::snimiPartiju(db(), sindikat, QStringLiteral("X"), QStringLiteral("1"), false));
    // An unknown key is refused, not turned into a new row; the count of 2 below covers the bank
    // and Sindikat.
    EXPECT_FALSE(Krediti::snimiPartiju(db(), 999, QStringLiteral("X"), QStringLiteral("1"), false));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustaveproc WHERE obustava = 'Sindikat' AND Tip = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustaveproc")), 2);
}

TEST_F(KreditiTest, PartyListsOfRegisterAndDropDowns)
{
    const qint32 z = party("Zeta");
    party("Sindikat", 0);
    const qint32 obrisana = party("Alfa", 3, true);
    const qint32 b = party("Beta");
    QList<qint32> ids;
    for (const Krediti::Partija& p : Krediti::partije(db()))
        ids << p.id;
    // The register keeps the order of entry, Zeta before Beta, and leaves out the deleted party
    // and the kind.
    EXPECT_EQ(ids, QList<qint32>({z, b}));
    ids.clear();
    for (const Krediti::Partija& p : Krediti::partijeZaIzbor(db()))
        ids << p.id;
    // The drop-down list goes by name, Alfa, Beta, Zeta, and still offers the deleted party.
    EXPECT_EQ(ids, QList<qint32>({obrisana, b, z}));
    EXPECT_TRUE(Krediti::aktivnaPartija(db(), b));
    EXPECT_FALSE(Krediti::aktivnaPartija(db(), obrisana));
    EXPECT_FALSE(Krediti::aktivnaPartija(db(), z + 1));  // a deduction kind
}

TEST_F(KreditiTest, ZorvikGetsWhatRunsOnAfterTheCutOff)
{
    // The only loan of this party ends on 2023-06-01, which is too early to be listed.
    const qint32 stara = party("Stara", 3, false, "160-1-2");
    const qint32 granica = party("Granica", 3, false, "055-123-01");
    const qint32 sindikat = party("Sindikat", 0, false, "12-34");
    const qint32 obrisana = party("Obrisana", 3, true);
    party("Bez kredita");
    loan(stara, 1, "2020-01-01", "2023-06-01");
    loan(granica, 1, "2020-01-01", "2023-06-01");
    // This loan, ending a month later, brings Granica in. Its other loan ends too early, and the
    // party still gives a single row.
    loan(granica, 2, "2023-01-01", "2023-07-01");
    // Kinds with Tip 0 are sent too when an assignment runs on, so the list is not limited to
    // parties.
    loan(sindikat, 1, "2000-01-01", "2099-12-31");
    // The end date would qualify, but the deleted flag of the party keeps it out.
    loan(obrisana, 1, "2024-01-01", "2025-01-01");

    const QList<Krediti::ZorvikRed> rows = Krediti::zorvikKreditori(db(), QStringLiteral("K"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, granica);
    // The mark is the given prefix followed by the key; with an empty prefix just the key remains.
    EXPECT_EQ(rows[0].oznaka, QStringLiteral("K") + QString::number(granica));
    EXPECT_EQ(rows[0].naziv, QStringLiteral("Granica"));
    EXPECT_EQ(rows[0].tekuciRacun, QStringLiteral("tr55000000000012301"));
    EXPECT_EQ(rows[1].id, sindikat);
    EXPECT_EQ(rows[1].tip, 0);
    EXPECT_EQ(rows[1].oznaka, QString::number(sindikat).prepend(QLatin1Char('K')));
    EXPECT_EQ(rows[1].tekuciRacun, QStringLiteral("1234"));
    EXPECT_EQ(Krediti::zorvikKreditori(db(), QString())[0].oznaka, QString::number(granica));
}

TEST_F(KreditiTest, DeletionIsRefusedForABookedLoan)
{
    const qint32 p = party("Banka");
    const qint32 booked = loan(p, 1, "2025-01-01", "2025-12-01");
    const qint32 free = loan(p, 1, "2025-01-01", "2025-12-01");
    // Both loans share the party, so id_or alone tells that the booked line belongs to the first
    // one. A check by id_obustava would refuse the free loan too.
    db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos, id_or) "
                                "VALUES (1, 1, ?, 100, ?)"),
                 {p, booked});
    EXPECT_EQ(Krediti::obrisiKredit(db(), booked), Krediti::Brisanje::Koriscen);
    EXPECT_EQ(Krediti::obrisiKredit(db(), free), Krediti::Brisanje::Obrisan);
    EXPECT_EQ(Krediti::obrisiKredit(db(), free), Krediti::Brisanje::NijePronadjen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")), 1);
    // The refused, the successful and the unmatched deletion must each close the transaction they
    // may have opened.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(KreditiTest, LoansOfAMonthAndOfTheWholeTerm)
{
    const qint32 p = party("Banka");
    const qint32 other = party("Druga");
    employee(9, "Petrovi}", "Ana");
    employee(10, "Jovi}", "Mara");
    // Starts in the month asked for, while the next loan ends in it: both border months count as
    // part of the term.
    const qint32 prvi = loan(p, 9, "2025-03-01", "2025-08-01", 1, 50);
    // A NULL currency is read here as 0, dinars.
    const qint32 zadnji = loan(p, 10, "2024-10-01", "2025-03-01", QVariant(), 70);
    const qint32 ranije = loan(p, 9, "2024-10-01", "2025-02-01");
    const qint32 kasnije = loan(p, 9, "2025-04-01", "2025-09-01");
    loan(p, 77, "2025-01-01", "2025-12-01");  // nobody in radnici
    loan(other, 9, "2025-01-01", "2025-12-01");
    loan(p, 9, "", "2025-12-01");  // no start: never in a month

    auto ids = [](const QList<Krediti::KreditPartije>& list) {
        QList<qint32> out;
        for (const Krediti::KreditPartije& k : list)
            out << k.idOr;
        return out;
    };
    const QList<Krediti::KreditPartije> mart = Krediti::kreditiPartije(db(), p, 3, 2025);
    EXPECT_EQ(ids(mart), QList<qint32>({prvi, zadnji}));
    EXPECT_EQ(mart[0].prezime, QStringLiteral("Petrovi}"));
    EXPECT_EQ(mart[0].valuta, 1);
    EXPECT_EQ(mart[1].valuta, 0);
    EXPECT_EQ(mart[1].ukupnoMeseci, 3);
    // Month and year 0 switch the month filter off. The five are the four dated loans of known
    // employees and the one without a start; employee 77 and the other party stay out.
    EXPECT_EQ(ids(Krediti::kreditiPartije(db(), p, 0, 0)).size(), 5);
    // A zero year is enough to switch the filter off, even with a month given.
    EXPECT_EQ(ids(Krediti::kreditiPartije(db(), p, 3, 0)).size(), 5);
    EXPECT_FALSE(ids(Krediti::kreditiPartije(db(), p, 3, 2025)).contains(ranije));
    EXPECT_FALSE(ids(Krediti::kreditiPartije(db(), p, 3, 2025)).contains(kasnije));
}

}  // namespace
