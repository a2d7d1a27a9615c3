/*
 * Upgrades firm databases whose table nalozi has no key on Broj, and checks the numbers
 * afterwards. makeFirm fills the table, upgrade runs the steps of frmBaze in order, and queue
 * reads the rows back in table order. Repeated or missing numbers make the whole table be numbered
 * anew, and from then on Broj is unique.
 */
#include "app/frmBaze.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"

namespace {

// A firm database of an older version whose order queue has no key.
void makeFirm(const QString& path, const QStringList& numbers)
{
    auto db = Database::create(path);
    db->executeScript(QStringLiteral(
        "CREATE TABLE aaverzija (Verzija LONG_INT); INSERT INTO aaverzija VALUES (6);"
        "CREATE TABLE nalozi (Broj SHORT_INT, SVRHA TEXT(255) COLLATE NOCASE, Iznos CURRENCY_REAL);"));
    // An empty string becomes a NULL number. The braced list is evaluated from left to right, so n
    // * 10 sees the raised n: the first row is n1 with 10, the second n2 with 20.
    int n = 0;
    for (const QString& broj : numbers)
        db->execute(QStringLiteral("INSERT INTO nalozi (Broj, SVRHA, Iznos) VALUES (?, ?, ?)"),
                    {broj.isEmpty() ? QVariant() : QVariant(broj.toInt()), QStringLiteral("n%1").arg(++n), n * 10});
}

QStringList queue(const QString& path)
{
    auto db = Database::open(path);
    QStringList rows;
    Recordset rs = db->openRecordset(QStringLiteral("SELECT Broj, SVRHA, Iznos FROM nalozi ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).text() + QLatin1Char('|') + rs.field(1).text() + QLatin1Char('|') + rs.field(2).text();
    return rows;
}

void upgrade(const QString& sablon, const QString& firma)
{
    // The form is destroyed on return, before the caller opens the firm's file again.
    frmBaze baze;
    baze.lblB1 = sablon;
    baze.lblB2 = firma;
    baze.OtvoriBaze();
    baze.UporediTabele();
    baze.SrediTabele();
    baze.UporediQuery();
    baze.SrediQuery();
    baze.Zavrsi();
}

}  // namespace

class OrderQueueUpgrade : public BaseFolderTest {};

TEST_F(OrderQueueUpgrade, RepeatedNumbersAreRenumberedInTableOrderAndThenKeptUnique)
{
    Schema::createTemplateDatabase(path("sablon.mdb"));
    struct Case {
        QStringList numbers;
        QStringList after;
    };
    // One repeated or null number renumbers all rows from 1, so 3, null, 7 become 1, 2, 3.
    // Distinct numbers stay as they are, even out of order, as 4, 2, 9 do.
    const Case cases[] = {
        {{"1", "1", "2", "1"}, {"1|n1|10", "2|n2|20", "3|n3|30", "4|n4|40"}},
        {{"3", "", "7"}, {"1|n1|10", "2|n2|20", "3|n3|30"}},
        {{"4", "2", "9"}, {"4|n1|10", "2|n2|20", "9|n3|30"}},
        {{}, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.join(QLatin1Char(',')).toStdString());
        const QString firma = path(QStringLiteral("firma%1.mdb").arg(++i));
        makeFirm(firma, c.numbers);
        ASSERT_NO_THROW(upgrade(path("sablon.mdb"), firma));
        EXPECT_EQ(queue(firma), c.after);
        auto db = Database::open(firma);
        EXPECT_TRUE(db->hasTable(QStringLiteral("nalozi")));
        // The number is unique from now on.
        EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO nalozi (Broj) VALUES (100)")), 1);
        EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO nalozi (Broj) VALUES (100)")), DbError);
    }
}
