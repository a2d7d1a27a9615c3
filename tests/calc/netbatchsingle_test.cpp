/*
 * Seeds one payroll month and four employees, runs both parts of the month through one
 * NetCalcSession, and compares two ways of filling the same tables. The batch runs first and its
 * rows are read into memory; the table is then emptied, the employees are posted one by one, and
 * the two sets of rows are compared as text. The advance comes before the final part, so the final
 * calculation works on a month whose advances are already posted.
 */
#include "calc/deductions.h"
#include "calc/netsession.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

using enum NetField;

// A month paid in two parts with the real calculation: the batch must store
// for every employee what loading, calculating and posting him alone stores.
class NetBatchAgainstSingle : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, porez_zarade, "
                     "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, cena_Rada, regres, topli_obrok, minuli_rad, "
                     "minimalna_osnovica, prosecna_ocena_RU, Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, "
                     "minimalna_osnovna, cena_rada_pre_umanjenja, cena_rada2) VALUES "
                     "(3, 2024, 25000, 10, 14, 5.15, 0.75, 60000, 1000, 3000, 0.4, 40000, 5, 10, 5.15, 0, 45000, "
                     "62000, 70000)");
        // The four differ where a calculation could branch: coefficient, function supplement, a
        // NULL date for employee 3 and a platni_razred of 2 for employee 4. Their ids 1 to 4 are
        // the range postEachAlone walks.
        db().execute("INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, funkcijski_dodatak, Datum, "
                     "platni_razred) VALUES "
                     "(1, 'Ana', 'A', 1, 0, '2015-05-01', 0), (2, 'Bora', 'B', 1.5, 0.1, '2020-01-01', 0), "
                     "(3, 'Ceca', 'C', 2.2, 0, NULL, 0), (4, 'Dule', 'D', 1.2, 0, '2010-03-01', 2)");
        NetContext ctx;
        ctx.baza = &db();
        ctx.postavke.nacinObracuna = 1;
        ctx.postavke.naPolaMeseca = true;
        // One hook serves both parts, so it asks the sheet on each call which deduction routine
        // applies.
        ctx.obustave = [](NetSheet& sheet, const NetContext& c) {
            if (sheet.konacni())
                obracunajObustave(sheet, c);
            else
                obracunajObustaveAkontacije(sheet, c);
        };
        session = std::make_unique<NetCalcSession>(ctx, netCalcServices(ctx));
    }

    // Every stored column but the key, per employee.
    std::vector<std::vector<std::pair<QString, QString>>> rows(const char* table)
    {
        std::vector<std::vector<std::pair<QString, QString>>> out;
        Recordset r = db().openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID_RADNIK").arg(QLatin1String(table)));
        for (; !r.eof(); r.moveNext()) {
            auto& row = out.emplace_back();
            // The key is left out because rows that are deleted and posted again may get other
            // numbers.
            for (int i = 0; i < r.fieldCount(); ++i)
                if (r.fieldName(i).compare(QStringLiteral("Id_obracun"), Qt::CaseInsensitive) != 0)
                    row.emplace_back(r.fieldName(i), r.field(i).text());
        }
        return out;
    }
    void expectSame(const char* table, const std::vector<std::vector<std::pair<QString, QString>>>& batch)
    {
        const auto single = rows(table);
        // A differing row count ends the comparison here, before batch is indexed by the positions
        // of single.
        ASSERT_EQ(single.size(), batch.size()) << table;
        for (std::size_t i = 0; i < single.size(); ++i)
            for (std::size_t c = 0; c < single[i].size(); ++c)
                EXPECT_EQ(batch[i][c].second, single[i][c].second)
                    << table << " employee " << single[i][0].second.toStdString() << " column "
                    << single[i][c].first.toStdString();
    }
    void postEachAlone(const std::function<void(qint32)>& typed = {})
    {
        for (qint32 id = 1; id <= 4; ++id) {
            session->ucitaj(id);
            if (typed)
                typed(id);
            session->izracunaj();
            ASSERT_TRUE(session->knjizi()) << id;
        }
    }

    NetSheet& s() { return session->sheet; }

    std::unique_ptr<NetCalcSession> session;
};

TEST_F(NetBatchAgainstSingle, AdvanceThenFinalStoreWhatEachEmployeeAloneStores)
{
    ASSERT_TRUE(session->open(3, 2024, false));
    session->obracunajSve();
    const auto advances = rows("akontacija_obracuni");
    ASSERT_EQ(advances.size(), 4u);
    // The batch's rows survive only in advances, so whatever the table holds afterwards was posted
    // singly.
    db().execute("DELETE FROM akontacija_obracuni");
    postEachAlone();
    expectSame("akontacija_obracuni", advances);

    // The second employee's advance was paid for half the month's hours.
    session->ucitaj(2);
    // The hours are typed after loading and before calculating, so the posted advance is built
    // from 80 hours.
    s().setText(txtRadni_Sati, "80");
    session->izracunaj();
    ASSERT_TRUE(session->knjizi());

    ASSERT_TRUE(session->open(3, 2024, true));
    session->obracunajSve();
    const auto finals = rows("obracuni");
    ASSERT_EQ(finals.size(), 4u);
    // Only the final part's deductions go; those of the advances stay, as they were when the batch
    // ran.
    db().execute("DELETE FROM obracun_obustava WHERE akontacija = 0");
    db().execute("DELETE FROM obracuni");
    postEachAlone();
    expectSame("obracuni", finals);
    // Equal rows would prove little if both parts stored the same figures, so employee 1's two
    // nets must differ.
    EXPECT_NE(db().queryValue("SELECT NETO FROM obracuni WHERE ID_RADNIK = 1").toDouble(),
              db().queryValue("SELECT NETO FROM akontacija_obracuni WHERE ID_RADNIK = 1").toDouble());
}

}  // namespace
