/*
 * Checks two things about the gross and net salary batches: that the window buttons post the same
 * rows as the engines driven directly, and that a second connection can write while a batch runs.
 * SetUp puts the settings, month parameters and deduction kinds in place before a batch loads
 * them, and employees() adds people with their history. A batch posts to the database, march()
 * reads the result back as text without keys, and forgetMarch() clears it so that the next batch
 * starts from the same state. An optional delay makes a batch long enough for the other connection
 * to meet it.
 */
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "calc/calccontext.h"
#include "calc/frmObracunJed.h"
#include "calc/frmObracunNeto.h"
#include "calc/grosscalculation.h"
#include "calc/grossinputs.h"
#include "calc/grosslist.h"
#include "calc/netcalculate.h"
#include "calc/netsession.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A firm of March 2024 paid once a month, its employees each with a standing
// deduction, a loan and half a year of history.
class BatchesTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the very next statement already uses db().
        ChildWindowTest::SetUp();
        db().execute("DELETE FROM postavke");
        db().execute("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, 0, 176)");
        ProgramState& ps = programState();
        // Opened after the insert above, so that the recordset finds the one settings row.
        ps.gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        ps.gMesecObracuna = QStringLiteral("3");
        ps.gGodinaObracuna = 2024;
        ps.gKonacniObracun = true;
        db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
                     "cena_rada_pre_umanjenja, porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                     "Doprinosi_PIO_F, Doprinosi_zo_F, topli_obrok, minimalna_osnovica) "
                     "VALUES (3, 2024, 25000, 60000, 60000, 10, 14, 5.15, 0.75, 10, 5.15, 4000, 45950)");
        db().execute("INSERT INTO obustaveproc (id_obustava_proc, obustava, procenat, Tip, tekuci_Racun) "
                     "VALUES (1, 'Sindikat', 1, 0, '160-1'), (2, 'Kasa', 500, 1, '170-2')");
    }

    // Adds employees 1 to n. The coefficient cycles with the key: employee 6 gets 1 + 6 * 0.25 =
    // 2.5 and employee 7 is back at 1, so a result posted to the wrong person tends to show in
    // march(). A second call in the same test would insert the same ID_RADNIK values again.
    void employees(int n)
    {
        // One commit covers the eight inserts of each employee; with 300 employees that is one
        // commit in place of 2400.
        Transaction t(db());
        for (int id = 1; id <= n; ++id) {
            db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, tip_obracuna, vlasnik, nije_u_ro, "
                         "Datum, NETO) VALUES (?, ?, 'Ime', ?, 0, 0, 0, '2015-02-01', 0)",
                         {id, QStringLiteral("Prezime%1").arg(id), 1 + (id % 7) * 0.25});
            db().execute("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos) "
                         "VALUES (1, ?, '2000-01-01', '2099-12-31', 0), (2, ?, '2000-01-01', '2099-12-31', 500)",
                         {id, id});
            // Counts past December: 9 to 12 are September to December 2023, while 13 and 14 become
            // (13 - 1) % 12 + 1 = 1 and 2 of 2024. That gives the six months just before March.
            for (int m = 9; m <= 14; ++m)
                db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, BRUTO, NETO, osnovna_bruto) "
                             "VALUES (?, ?, ?, 168, ?, 64000, 80000)",
                             {id, (m - 1) % 12 + 1, m <= 12 ? 2023 : 2024, 88000 + id * 10});
        }
        t.commit();
    }

    // Every column of March's calculations and of their lines but the keys, by employee.
    QStringList march()
    {
        // Sorting by employee makes two runs comparable whatever order they posted in. The
        // calculation's key is left out because a run after forgetMarch() may be given other keys.
        QStringList rows;
        Recordset rs = db().openRecordset(
            "SELECT * FROM obracuni WHERE MEsec = 3 AND GODINA = 2024 ORDER BY ID_RADNIK, rowid");
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (rs.fieldName(i).compare(QStringLiteral("id_obracun"), Qt::CaseInsensitive) != 0)
                    cells << rs.fieldName(i) + QLatin1Char('=') + rs.field(i).text();
            rows << cells.join(QLatin1Char('|'));
        }
        // The lines carry the calculation's key, which may differ between runs, so the join puts
        // the employee's number in its place.
        Recordset lines = db().openRecordset(
            "SELECT o.ID_RADNIK, l.akontacija, l.id_obustava, l.kreditor, l.Iznos, l.valuta, l.Kurs, l.tekuci_Racun, "
            "l.POziv_na_broj, l.id_or FROM obracun_obustava l JOIN obracuni o ON o.id_obracun = l.id_obracun "
            "WHERE o.MEsec = 3 AND o.GODINA = 2024 ORDER BY o.ID_RADNIK, l.rowid");
        for (; !lines.eof(); lines.moveNext()) {
            QStringList cells;
            for (int i = 0; i < lines.fieldCount(); ++i)
                cells << lines.field(i).text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    void forgetMarch()
    {
        // The lines go first: the subquery finds them through March's calculations, and once those
        // are deleted nothing would lead to the lines.
        db().execute("DELETE FROM obracun_obustava WHERE id_obracun IN "
                     "(SELECT id_obracun FROM obracuni WHERE MEsec = 3 AND GODINA = 2024)");
        db().execute("DELETE FROM obracuni WHERE MEsec = 3 AND GODINA = 2024");
    }

    int posted() { return db().queryValue("SELECT count(*) FROM obracuni WHERE MEsec = 3 AND GODINA = 2024").toInt(); }

    // The gross batch without a window, as the window runs it; `slow` is
    // time each employee's calculation takes beside.
    void grossBatch(std::chrono::milliseconds slow = {})
    {
        // The month must be set before the parameters are loaded for it, and the hours are worked
        // out on the sheet before the batch starts. A failed ASSERT leaves just this helper, so
        // the tests check posted() themselves afterwards.
        GrossCalculation calc(currentGrossContext());
        calc.setMonth(3, 2024);
        ASSERT_TRUE(calc.ucitajParametre());
        izracunajFondSatiBruto(calc.sheet, 3, 2024, 0);
        // The capture takes the present izBruta before the assignment replaces it, so the wrapper
        // calls the earlier function and not itself.
        if (slow.count() > 0)
            calc.ctx.izBruta = [inner = calc.ctx.izBruta, slow](GrossSheet& s, const GrossContext& c) {
                std::this_thread::sleep_for(slow);
                inner(s, c);
            };
        GrossEmployeeList list;
        list.load(db(), 3, 2024);
        list.checkAll();
        runGrossBatch(calc, list.batchEmployees());
    }

    void netBatch(std::chrono::milliseconds slow = {})
    {
        const NetContext ctx = currentNetContext();
        const NetCalcServices services = netCalcServices(ctx);
        NetCalcSession session(ctx, services);
        session.stimulacijeUredba = programState().gStimulacijeUredba;
        // Without a delay the session keeps its own calculator. The replacement holds its own copy
        // of the services and differs from a plain netCalculate call just by the pause.
        if (slow.count() > 0)
            session.calculator = [slow, services](NetSheet& s, const NetContext& c) {
                std::this_thread::sleep_for(slow);
                return netCalculate(s, c, services);
            };
        // The last argument asks for the final calculation, which is what a firm paid once a month
        // posts to obracuni.
        ASSERT_TRUE(session.open(3, 2024, true));
        session.obracunajSve();
    }
};

TEST_F(BatchesTest, BothBatchesThroughTheirWindowsPostWhatTheWindowFreeBatchPosts)
{
    employees(20);

    // The run without a window gives the expected rows. They are then deleted, so what march()
    // finds later can come from the window alone.
    grossBatch();
    const QStringList gross = march();
    ASSERT_EQ(posted(), 20);
    forgetMarch();
    registerGrossCalculationWindow();
    auto* jed = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
    ASSERT_TRUE(jed);
    jed->cmdCheck->click();
    // Drops the messages shown so far, so that the next check sees those of the batch click and no
    // others.
    ui.clear();
    jed->cmdSviODjednom->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(march(), gross);
    // The list shows them posted.
    for (const GrossEmployeeRow& row : jed->employees().rows())
        EXPECT_FALSE(row.red) << row.id.toStdString();
    WindowRegistry::closeChild(jed);
    forgetMarch();

    // The same comparison for the net batch; March is empty again at this point, so no gross row
    // can be taken for a net one.
    netBatch();
    const QStringList net = march();
    ASSERT_EQ(posted(), 20);
    forgetMarch();
    registerNetCalculationWindow();
    auto* neto = qobject_cast<frmObracunNeto*>(WindowRegistry::openChild(QStringLiteral("frmObracunNeto")));
    ASSERT_TRUE(neto);
    ui.clear();
    neto->cmdAUTO->click();
    EXPECT_EQ(ui.texts(), QStringList{"Obracun je zavrsen za sve radnike!"});
    EXPECT_EQ(march(), net);
    // The window's two counters must agree with the database: 0 employees left and 20 calculated.
    EXPECT_EQ(neto->lblNIje->text(), QStringLiteral("0"));
    EXPECT_EQ(neto->lblOb->text(), QStringLiteral("20"));
}

// Another workstation writes every 0.2 s with the program's 5 s wait while
// a batch runs: each write gets in, and not only once the batch is over.
TEST_F(BatchesTest, AnotherWorkstationWritesWhileEitherBatchRuns)
{
    // 300 employees at 3 ms of added pause take at least 0.9 s, which leaves room for several
    // writes 200 ms apart.
    const int n = 300;
    employees(n);
    db().execute("CREATE TABLE drugi_racunar (posted INTEGER)");
    for (const bool gross : {true, false}) {
        SCOPED_TRACE(gross ? "gross" : "net");
        forgetMarch();
        db().execute("DELETE FROM drugi_racunar");
        // The flag and the counter are shared by both threads and so are atomic. The failure text
        // is a plain string: the other thread writes it, and it is read here after join().
        std::atomic<bool> stop{false};
        std::atomic<int> failed{0};
        std::string failure;
        std::thread other([&] {
            // A connection of its own, opened in the thread that uses it, stands for the second
            // workstation.
            const auto station = Database::open(path("plate.mdb"));
            while (!stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                try {
                    // What the other workstation sees posted when its write gets in.
                    station->execute("INSERT INTO drugi_racunar (posted) SELECT count(*) FROM obracuni "
                                     "WHERE MEsec = 3 AND GODINA = 2024");
                } catch (const std::exception& e) {
                    // Keeps the text of the first failure; later ones just raise the count.
                    if (failed++ == 0)
                        failure = e.what();
                }
            }
        });
        if (gross)
            grossBatch(std::chrono::milliseconds(3));
        else
            netBatch(std::chrono::milliseconds(3));
        // The flag must be set before join(), or the loop would never end. A failed ASSERT inside
        // a batch helper still comes back here, so the thread is joined in that case too.
        stop = true;
        other.join();
        EXPECT_EQ(posted(), n);
        EXPECT_EQ(failed.load(), 0) << failure;
        // An empty table has no smallest value to judge, so the next check means something just
        // when a row was written.
        EXPECT_GT(db().queryValue("SELECT count(*) FROM drugi_racunar").toInt(), 0);
        // The smallest count matters, not the largest: a write that wakes after the batch has
        // ended sees all 300, but one below 300 proves a write got in during the run.
        EXPECT_LT(db().queryValue("SELECT min(posted) FROM drugi_racunar").toInt(), n);
    }
}

}  // namespace
