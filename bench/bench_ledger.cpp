// The ledger posting of a run list of 10,000 employees: the second fixed
// scheme built and checked against a chart of 2,000 accounts, posted into
// the K2 ledger, and the gross recapitulation of a second part of 10,000
// employees with 20,000 deduction lines.
// Goals: scheme and check under 0.3 s, the K2 posting under 0.5 s, the
// recapitulation under 0.3 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "ledger/ledgerbook.h"
#include "ledger/ledgerlines.h"
#include "ledger/ledgerrecap.h"
#include "payroll/runlist.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times three steps of ledger posting on one shared fixture: building and checking the lines from
// a run list, writing such lines to the company database, and computing the recapitulation from
// the payroll tables. The first two start from rows held in memory, while the third reads what the
// fixture inserted into the payroll database. The posting benchmark empties the ledger table after
// each pass, so each pass begins from the same state.
constexpr int kEmployees = 10000;
constexpr int kAccounts = 2000;

// Creates three database files in one temporary directory: payroll, company and chart of accounts.
// The directory is the first member and so is removed last, after the databases have closed. The
// run list and the payroll tables are filled from the same loop, with the same employee numbers.
struct Fixture {
    QTemporaryDir dir;
    RunList list{0};
    std::unique_ptr<Database> plate;
    std::unique_ptr<Database> company;
    Ledger::Chart chart;
    std::unique_ptr<Database> sheme;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        Schema::createTemplateDatabase(dir.filePath(QStringLiteral("plate.mdb")));
        Schema::createCompanyDatabase(dir.filePath(QStringLiteral("tardralen.mdb")));
        plate = Database::open(dir.filePath(QStringLiteral("plate.mdb")));
        company = Database::open(dir.filePath(QStringLiteral("tardralen.mdb")));
        sheme = Database::create(dir.filePath(QStringLiteral("TvSheme2.mdb")));
        sheme->executeScript(QStringLiteral("CREATE TABLE konto (konto TEXT(20) COLLATE NOCASE, Opis TEXT(255));"));
        {
            // The inner block ends this transaction before the one on the payroll database begins.
            Transaction t(*sheme);
            // The account numbers run from 45000000 in steps of 1000 up to 46999000.
            for (int i = 0; i < kAccounts; ++i)
                sheme->execute(QStringLiteral("INSERT INTO konto VALUES (?, ?)"),
                               {QString::number(45000000 + i * 1000), QStringLiteral("Konto %1").arg(i)});
            t.commit();
        }
        std::vector<RunListModel::Row> rows;
        Transaction t(*plate);
        // Ten creditors, which the deduction lines below refer to as 1 to 10 through 1 + i % 10.
        for (int k = 1; k <= 10; ++k)
            plate->execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip) VALUES (?, 1)"),
                           {QStringLiteral("Kreditor %1").arg(k)});
        for (int i = 0; i < kEmployees; ++i) {
            const int id = i + 1;
            RunListModel::Row r;
            // All columns exist as empty text first, so the assignments by index stay within the
            // row.
            r.cells.assign(size_t(kSpisakColumns), QString());
            r.cells[0] = QString::number(id);
            for (int c : {4, 32})
                r.cells[size_t(c)] = QString::number(56000.5 + i);
            r.cells[27] = QString::number(80000 + i);
            for (int c : {28, 29, 30, 31, 33, 34, 35})
                r.cells[size_t(c)] = QStringLiteral("1234.56");
            rows.push_back(std::move(r));
            // Each employee gets a row in both tables under the same id_obracun, and one deduction
            // line for each, hence 20,000 lines.
            for (const char* table : {"akontacija_obracuni", "obracuni"}) {
                // SQL cannot bind a table name as a parameter, so it is put into the text; it
                // comes from the fixed pair above.
                plate->execute(QStringLiteral("INSERT INTO %1 (id_obracun, ID_RADNIK, MEsec, GODINA, BRUTO, NETO, "
                                              "osnovna_bruto, dezurstvo_i, nocni_rad_i, porez_na_zaradu, "
                                              "Doprinosi_PIO, Doprinosi_PIO_F) VALUES (?, ?, 3, 2016, 80000, 56000, "
                                              "70000, 3000, 2000, 5000, 11000, 10000)")
                                   .arg(QString::fromLatin1(table)),
                               {id, id});
                // As both tables share the ids, the akontacija column tells the lines apart: 1 for
                // akontacija_obracuni, 0 for obracuni.
                plate->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, "
                                              "Iznos) VALUES (?, ?, ?, 1500)"),
                               {id, QString::fromLatin1(table) == QLatin1String("obracuni") ? 0 : 1, 1 + i % 10});
            }
        }
        t.commit();
        list.listSpisak->setRows(std::move(rows));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_SchemeTwoBuiltAndChecked(benchmark::State& state)
{
    Fixture& f = fixture();
    TextListModel banke(Ledger::listBankeColumns());
    TextListModel listN(Ledger::listNColumns());
    for (auto _ : state) {
        // Each pass starts from an empty list, so lines of the previous pass cannot add to the
        // work or to the count.
        listN.clear();
        Ledger::PopuniNalogTip(2, f.list, banke, listN);
        // The chart is read from its database in each pass, so loading the 2,000 accounts is part
        // of the time.
        Ledger::ProveriKontaStavki(Ledger::ucitajKontniPlan(*f.sheme), listN);
        benchmark::DoNotOptimize(Ledger::SaberiStavkeNaloga(listN));
    }
    state.counters["lines"] = listN.rowCount();
}
// Asks for at least two seconds of measuring, which steadies the average.
BENCHMARK(BM_SchemeTwoBuiltAndChecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_K2Posting(benchmark::State& state)
{
    Fixture& f = fixture();
    TextListModel banke(Ledger::listBankeColumns());
    TextListModel listN(Ledger::listNColumns());
    // Built once before the loop, so the time covers posting and not the building of the lines.
    Ledger::PopuniNalogTip(2, f.list, banke, listN);
    Ledger::Posting p;
    p.j = 3;
    p.nalog = QStringLiteral("Plate");
    // The last day of the month that the two labels below name.
    p.datum = QDate(2016, 3, 31);
    p.lblMesec = QStringLiteral("3 - Mart");
    p.lblGodina = QStringLiteral("2016");
    for (auto _ : state) {
        Ledger::KnjiziK2(*f.company, listN, true, p);
        // Clearing the ledger is not timed, but without it the table would grow by a full posting
        // in each pass.
        state.PauseTiming();
        f.company->execute(QStringLiteral("DELETE FROM k2_glavna_knjiga"));
        state.ResumeTiming();
    }
    state.counters["rows"] = listN.rowCount();
}
BENCHMARK(BM_K2Posting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RecapitulationSecondPart(benchmark::State& state)
{
    // The month and year asked for below are those the fixture wrote into its rows, 3 and 2016.
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Ledger::izracunaj(*f.plate, 3, 2016, 2));
}
BENCHMARK(BM_RecapitulationSecondPart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Exists before any benchmark runs, and so before the fixture and its run list are built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: scheme 2 of %d rows built and checked against %d accounts < 300 ms; posted in the K2 "
                "mode < 500 ms; the recapitulation of a second part with %d deduction lines < 300 ms\n",
                kEmployees, kAccounts, 2 * kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clears the shared state while the application object is still alive.
    programState().reset();
    return 0;
}
