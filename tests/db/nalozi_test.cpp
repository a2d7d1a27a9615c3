/*
 * Tests the queue of payment orders and two neighbouring helpers that read employees and write
 * company data. Orders go in through dodaj, which either replaces the queue or adds to its end,
 * come back through citaj, and are changed one at a time by snimi. The tests look at the stored
 * result after each step, including steps that fail, because a refused write must leave what was
 * there before. A field the table lacks has to surface as a DbError whose text names it.
 */
#include "db/nalozi.h"
#include "db/podaci.h"
#include "db/radnici.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"

namespace {

class QueueTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        Schema::createTemplateDatabase(path("plate.mdb"));
        db = Database::open(path("plate.mdb"));
    }

    // Builds an order in which just the purpose and the amount vary, so that those two identify it
    // in the queue's listing.
    static Nalozi::Nalog order(const char* svrha, Money iznos)
    {
        Nalozi::Nalog n;
        n.broj = 99;  // not read: the queue numbers its orders
        n.nalogododavac = QStringLiteral("Mlin ^a~ak");
        n.svrha = QString::fromLatin1(svrha);
        n.poverilac = QStringLiteral("Petrovi} Marko");
        n.sifra = QStringLiteral("240");
        n.iznos = iznos;
        n.racunDuznika = QStringLiteral("160-1111-22");
        n.racunPoverioca = QStringLiteral("205-7777-77");
        n.pozivNaBroj = QStringLiteral("97-123");
        return n;
    }

    // Gives one line per order as number, purpose and amount, in the order citaj returns them. A
    // single comparison thus covers numbering, sequence and amounts; an amount of 7 reads "7",
    // without padding.
    QStringList queue()
    {
        QStringList rows;
        for (const Nalozi::Nalog& n : Nalozi::citaj(*db))
            rows << QString::number(n.broj) + QLatin1Char(' ') + n.svrha + QLatin1Char(' ') + n.iznos.toString();
        return rows;
    }

    std::unique_ptr<Database> db;
};

TEST_F(QueueTest, OrdersAreNumberedOnOrAfreshAndTheAmountKeepsFourDecimals)
{
    Nalozi::dodaj(*db, {order("a", Money::fromDouble(1234.5678)), order("b", Money(7))}, true);
    // With false the queue is kept and numbering goes on from its end, so this order becomes 3.
    Nalozi::dodaj(*db, {order("c", Money::fromDouble(0.0001))}, false);
    EXPECT_EQ(queue(), (QStringList{"1 a 1234.5678", "2 b 7", "3 c 0.0001"}));

    std::vector<Nalozi::Nalog> kept = Nalozi::citaj(*db);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].racunPoverioca, QStringLiteral("205-7777-77"));
    EXPECT_EQ(kept[0].pozivNaBroj, QStringLiteral("97-123"));
    // Works on a copy of what was read, because the row is found again by the rowid that came with
    // it.
    Nalozi::Nalog changed = kept[1];
    changed.svrha = QStringLiteral("B");
    changed.iznos = Money::fromDouble(99.99);
    changed.broj = 42;  // the number stays
    EXPECT_TRUE(Nalozi::snimi(*db, changed));
    EXPECT_EQ(queue(), (QStringList{"1 a 1234.5678", "2 B 99.99", "3 c 0.0001"}));
    // No row has this rowid, so the save reports false and the queue stays unchanged.
    changed.rowid = 999;
    EXPECT_FALSE(Nalozi::snimi(*db, changed));

    // With true the three orders are replaced and numbering starts again at 1.
    Nalozi::dodaj(*db, {order("d", Money(1))}, true);
    EXPECT_EQ(queue(), QStringList{"1 d 1"});
}

TEST_F(QueueTest, AGenerationThatFailsLeavesTheQueueAsItWas)
{
    Nalozi::dodaj(*db, {order("a", Money(1)), order("b", Money(2))}, true);
    // The second order of a generation is refused after the first was written.
    db->execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON nalozi WHEN NEW.SVRHA = 'x' "
                               "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
    EXPECT_THROW(Nalozi::dodaj(*db, {order("c", Money(3)), order("x", Money(4))}, false), DbError);
    // Here the old queue is to be replaced as well, so its removal has to be undone along with
    // order e.
    EXPECT_THROW(Nalozi::dodaj(*db, {order("e", Money(5)), order("x", Money(6))}, true), DbError);
    EXPECT_EQ(queue(), (QStringList{"1 a 1", "2 b 2"}));
}

TEST_F(QueueTest, AColumnTheQueueLacksIsNamed)
{
    auto old = Database::create(path("stara.mdb"));
    // A queue table with three of its columns, so reading it runs into nalogododavac, which it
    // lacks.
    old->execute(QStringLiteral("CREATE TABLE nalozi (Broj SHORT_INT, SVRHA TEXT(255), Iznos CURRENCY_REAL)"));
    try {
        Nalozi::citaj(*old);
        // Reached only if no error was thrown; without it the test would pass silently.
        ADD_FAILURE() << "read";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("nalogododavac"))) << e.text().toStdString();
    }
}

TEST_F(QueueTest, EmployeesByNumberGiveTheNamedFieldsAndNameAMissingOne)
{
    db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, JMBG) VALUES (7, 'Petrovi}', '0101990710012'), "
                               "(3, 'Ani}', NULL)"));
    // Values come back in the order the fields are asked for, not that of the table: index 0 is
    // JMBG and index 1 Prezime. The result is keyed by employee number, and a NULL field stays
    // null instead of turning into empty text.
    const auto radnici = Radnici::poBroju(*db, {QStringLiteral("JMBG"), QStringLiteral("Prezime")});
    ASSERT_EQ(radnici.size(), 2);
    EXPECT_EQ(radnici.value(7)[0].text(), QStringLiteral("0101990710012"));
    EXPECT_EQ(radnici.value(7)[1].text(), QStringLiteral("Petrovi}"));
    EXPECT_TRUE(radnici.value(3)[0].isNull());
    try {
        Radnici::poBroju(*db, {QStringLiteral("nema_ga")});
        ADD_FAILURE() << "read";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("nema_ga"))) << e.text().toStdString();
    }
}

TEST_F(QueueTest, CompanyDataWriteNamesAFieldTheTableLacksAndWritesNothing)
{
    Schema::createCompanyDatabase(path("tardralen.mdb"));
    auto preduzece = Database::open(path("tardralen.mdb"));
    Podaci::write(*preduzece, {{QStringLiteral("NAZIV"), QStringLiteral("Mlin")}});
    try {
        // grad comes first and faks is the one the table lacks. That the final read shows no grad
        // proves the write was refused as a whole, with the earlier naziv kept.
        Podaci::write(*preduzece, {{QStringLiteral("grad"), QStringLiteral("Ni{")}, {QStringLiteral("faks"), QStringLiteral("1")}});
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("faks"))) << e.text().toStdString();
    }
    EXPECT_EQ(Podaci::read(*preduzece), (Podaci::Values{{QStringLiteral("naziv"), QStringLiteral("Mlin")}}));
}

}  // namespace
