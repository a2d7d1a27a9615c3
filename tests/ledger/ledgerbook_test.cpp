/*
 * Posts hand-made lists to the two ledger tables of the company database and reads the rows back.
 * KnjiziK2 appends to k2_glavna_knjiga on each call, while KnjiziOpsti first removes the rows with
 * the same journal and number from NalogZaKnjizenje_opsti. The tests fill listK or listN, post
 * them with the values of posting(), and compare the table through rows() or as Money. The last
 * test makes an insert fail to show that a posting goes in whole or not at all.
 */
#include "ledger/ledgerbook.h"
#include "ledger/ledgerlines.h"
#include "ledgerfixture.h"

namespace {

using namespace Ledger;

class LedgerBookTest : public LedgerTest {
protected:
    // A row of listK names a debit and a credit account for one amount and becomes two ledger
    // rows. A row of listN names one account with both amounts and becomes one.
    TextListModel listK{listKColumns()};
    TextListModel listN{listNColumns()};

    void addLine(const QString& dug, const QString& pot, const ListCell& iznos)
    {
        TextListRow r;
        // The cells go by position: description, debit account, credit account, amount, an empty
        // cell, then the descriptions of the two accounts. An empty account therefore gets the
        // description "Opis " with its trailing space, which the K2 test relies on.
        r.cells = {"Opis", dug, pot, iznos, "", "Opis " + dug, "Opis " + pot};
        listK.appendRow(r);
    }

    Posting posting() const
    {
        Posting p;
        p.j = 5;
        // The spaces around this text and the next are there to be trimmed: the ledgers must hold
        // "Plate TV" and "Obracun plata".
        p.nalog = "  Plate TV  ";
        p.opis = " Obracun plata ";
        p.n = 12;
        p.datum = QDate(2024, 1, 31);
        p.lblMesec = "1 - Januar";
        p.lblGodina = "2024";
        return p;
    }

    QList<QVariantMap> rows(const QString& sql)
    {
        // Values are taken as text under their column names, so the tests compare strings such as
        // "980.5" and not numbers.
        QList<QVariantMap> out;
        for (Recordset rs = company().openRecordset(sql); !rs.eof(); rs.moveNext()) {
            QVariantMap m;
            for (int i = 0; i < rs.fieldCount(); ++i)
                m[rs.fieldName(i)] = rs[i].text();
            out << m;
        }
        return out;
    }
};

TEST_F(LedgerBookTest, K2PostsEachStandardLineAsDebitThenCredit)
{
    addLine("52000000", "45000000", "980.5");
    // A zero amount and, on the next line, an empty debit account are still posted, so three lines
    // give six rows.
    addLine("52010000", "45100000", "0");
    addLine("", "45200000", "61");
    KnjiziK2(company(), listK, false, posting());
    const auto r = rows("SELECT * FROM k2_glavna_knjiga ORDER BY rowid");
    ASSERT_EQ(r.size(), 6);
    const char* konta[] = {"52000000", "45000000", "52010000", "45100000", "", "45200000"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Even rows are the debit half of a line and odd rows the credit half; the opposite amount
        // must be 0.
        const bool dug = i % 2 == 0;
        EXPECT_EQ(r[i]["konto"], konta[i]);
        EXPECT_EQ(r[i]["ceokonto"], konta[i]);
        EXPECT_EQ(r[i]["analitika"], "0");
        EXPECT_EQ(r[i]["id_nalog"], "5");
        EXPECT_EQ(r[i]["Nalog"], "Plate TV");
        // The K2 number comes from the date, month then day: 31 January gives "0131". The 12 in
        // the posting is not used for it.
        EXPECT_EQ(r[i]["podnalog"], "0131");
        // This text is put together from the month and year labels; the posting's own opis does
        // not appear in it.
        EXPECT_EQ(r[i]["Opis"], "Obr.zarada za: 1 - Januar/2024");
        EXPECT_EQ(r[i]["opis_konta"], QString("Opis ") + konta[i]);
        EXPECT_EQ(r[i][dug ? "potrazuje" : "duguje"], "0");
        EXPECT_EQ(r[i]["Datum"], "2024-01-31");
        EXPECT_EQ(r[i]["pocetno_stanje"], "0");
        EXPECT_EQ(r[i]["id_dokument"], "0");
        EXPECT_EQ(r[i]["tip_dokument"], "0");
    }
    EXPECT_EQ(r[0]["duguje"], "980.5");
    EXPECT_EQ(r[1]["potrazuje"], "980.5");

    // Posted again: every row twice.
    KnjiziK2(company(), listK, false, posting());
    EXPECT_EQ(rows("SELECT * FROM k2_glavna_knjiga").size(), 12);
}

TEST_F(LedgerBookTest, K2PostsAFixedLineAsOneRow)
{
    TextListRow r;
    // Here the cells are account, analytics, full account, description, debit and credit.
    r.cells = {"46900000", "3", "46900003", "Krediti", "0.00", "1000.00"};
    listN.appendRow(r);
    KnjiziK2(company(), listN, true, posting());
    const auto out = rows("SELECT * FROM k2_glavna_knjiga");
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0]["konto"], "46900000");
    EXPECT_EQ(out[0]["analitika"], "3");
    EXPECT_EQ(out[0]["ceokonto"], "46900003");
    EXPECT_EQ(out[0]["opis_konta"], "Krediti");
    EXPECT_EQ(out[0]["duguje"], "0");
    EXPECT_EQ(out[0]["potrazuje"], "1000");
}

TEST_F(LedgerBookTest, TheGeneralLedgerReplacesOnlyTheSameJournalAndNumber)
{
    // Two rows share journal 5 and number 12, one differs in the number and one in the journal.
    // Posting 5/12 must delete the first two and leave the others.
    for (const auto& [j, n] : {std::pair{5, 12}, std::pair{5, 12}, std::pair{5, 11}, std::pair{4, 12}})
        company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog, konto) VALUES (?, ?, 'old')",
                          {j, n});
    addLine("45000001", "4500", "100.25");
    KnjiziOpsti(company(), listK, posting());
    EXPECT_EQ(rows("SELECT * FROM NalogZaKnjizenje_opsti WHERE konto = 'old'").size(), 2);
    EXPECT_EQ(rows("SELECT * FROM NalogZaKnjizenje_opsti WHERE konto = 'old' AND id_tip_naloga = 5 AND podnalog = 12")
                  .size(),
              0);
    const auto r = rows("SELECT * FROM NalogZaKnjizenje_opsti WHERE konto <> 'old' ORDER BY rowid");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0]["konto"], "45000001");
    // Account "45000001" gives the analytics "1", while the short "4500" below gives an empty one.
    EXPECT_EQ(r[0]["analitika"], "1");
    EXPECT_EQ(r[1]["analitika"], "");
    for (const QVariantMap& row : r) {
        EXPECT_EQ(row["id_tip_naloga"], "5");
        EXPECT_EQ(row["id_nalog"], "915");
        EXPECT_EQ(row["podnalog"], "12");
        EXPECT_EQ(row["Nalog"], "Plate TV");
        // The trimmed description is followed by the journal number, 12.
        EXPECT_EQ(row["Opis"], "Obracun plata - 12");
        EXPECT_EQ(row["brojdokumenta"], " ");
        EXPECT_EQ(row["Datum"], "2024-01-31");
        EXPECT_EQ(row["kartica_klijenta"], "0");
        EXPECT_EQ(row["KURSEVRA"], "0");
    }
    EXPECT_EQ(r[0]["duguje"], "100.25");
    EXPECT_EQ(r[0]["potrazuje"], "0");
    EXPECT_EQ(r[1]["potrazuje"], "100.25");
    EXPECT_EQ(r[1]["opis_konta"], "Opis 4500");

    // Posted again with the same journal and number: the same rows, once.
    KnjiziOpsti(company(), listK, posting());
    EXPECT_EQ(rows("SELECT * FROM NalogZaKnjizenje_opsti WHERE konto <> 'old'").size(), 2);
}

TEST_F(LedgerBookTest, AmountsReachTheLedgerToTheirLastPara)
{
    // More digits than a double holds.
    const Money iznos = Money::fromUnits(1234567890123456789);
    addLine("52000000", "45000000", iznos);
    TextListRow fixed;
    // The cells hold Money and not text, so no parsing takes part in the check.
    fixed.cells = {"46900000", "3", "46900003", "Krediti", Money(), iznos};
    listN.appendRow(fixed);
    KnjiziK2(company(), listK, false, posting());
    KnjiziK2(company(), listN, true, posting());
    KnjiziOpsti(company(), listK, posting());
    auto amounts = [&](const QString& table) {
        std::vector<std::pair<Money, Money>> out;
        for (Recordset rs = company().openRecordset("SELECT duguje, potrazuje FROM " + table + " ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            out.emplace_back(rs[0].money(), rs[1].money());
        return out;
    };
    using Row = std::pair<Money, Money>;
    // The first two rows come from listK, debit then credit, and the third from the credit amount
    // of listN.
    EXPECT_EQ(amounts("k2_glavna_knjiga"), (std::vector<Row>{{iznos, Money()}, {Money(), iznos}, {Money(), iznos}}));
    EXPECT_EQ(amounts("NalogZaKnjizenje_opsti"), (std::vector<Row>{{iznos, Money()}, {Money(), iznos}}));
}

TEST_F(LedgerBookTest, AFailureMidwayLeavesTheLedgerAsItWas)
{
    company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog, konto) VALUES (5, 12, 'old')");
    // The triggers refuse the account BAD, which stands on the credit side of the second line, so
    // rows have already gone in when the error comes.
    company().execute("CREATE TRIGGER refuse BEFORE INSERT ON NalogZaKnjizenje_opsti WHEN NEW.konto = 'BAD' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    company().execute("CREATE TRIGGER refuse2 BEFORE INSERT ON k2_glavna_knjiga WHEN NEW.konto = 'BAD' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    addLine("45000001", "45000002", "1");
    addLine("45000003", "BAD", "2");
    EXPECT_THROW(KnjiziOpsti(company(), listK, posting()), DbError);
    const auto r = rows("SELECT * FROM NalogZaKnjizenje_opsti");
    // The old row has the same journal and number as the posting. Its presence shows that the
    // deletion was undone along with the inserts.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0]["konto"], "old");
    EXPECT_THROW(KnjiziK2(company(), listK, false, posting()), DbError);
    EXPECT_TRUE(rows("SELECT * FROM k2_glavna_knjiga").isEmpty());
    // A transaction left open would carry over into the next work on this database.
    EXPECT_EQ(company().transactionDepth(), 0);
}

}  // namespace
