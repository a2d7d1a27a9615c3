// The gross-based window's month: the employee list of 10,000 employees,
// half of them calculated (goal: under 0.3 s), and the batch over 10,000
// ticked employees, each with a standing deduction, a loan and twelve months
// of history, no question asked (goal: under 2 s in all): without a window,
// and through the window as a user runs it (offscreen, "OBRACUNAJ SVE"
// clicked; goal: under 2 s and within 1.3x of the run without it), also for
// 1,000 and 3,000 employees, which shows that it grows linearly.
#include "calc/deductions.h"
#include "calc/frmObracunJed.h"
#include "calc/grosscalculation.h"
#include "calc/grossup.h"
#include "calc/grosslist.h"
#include "db/schema.h"
#include "platform/database.h"
#include "windowbench.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Builds a temporary payroll database and times three things for March 2025: loading the employee
// list, the batch called directly, and the same batch started by a click in its window. Each run
// gets its own database, because the batch writes its results there. The direct batch leaves its
// time in a shared variable that the window benchmark passes on for the ratio, so it must be
// registered, and run, before it. BENCH_EMPLOYEES replaces the 10,000 employees when it holds a
// positive number; unset, zero or unreadable values keep the default.
const int kEmployees = qEnvironmentVariableIntValue("BENCH_EMPLOYEES") > 0 ? qEnvironmentVariableIntValue("BENCH_EMPLOYEES") : 10000;

// Owns the directory and the database in it; the directory is declared first so that it is removed
// after the database has closed. With history each employee takes 14 statements, one for the
// person, one for both deductions and twelve for past months, all in one transaction.
struct Firm {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    explicit Firm(bool history, int employees = kEmployees)
    {
        const QString path = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(path);
        db = Database::open(path);
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                   "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, cena_Rada, "
                                   "Doprinosi_PIO_F, Doprinosi_zo_F, minimalna_osnovna, produzeni_rad, minuli_rad) "
                                   "VALUES (3, 2025, 14, 5.15, 0.75, 10, 25000, 300, 10, 5.15, 0, 26, 0.4)"));
        // The ids are given explicitly because the rows for each employee below refer to them as 1
        // and 2.
        db->execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, procenat, Tip, tekuci_Racun) "
                                   "VALUES (1, 'Sindikat', 1, 0, '160-1'), (2, 'Banka', 0, 3, '170-2')"));
        for (int i = 1; i <= employees; ++i) {
            db->execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, tip_obracuna, "
                                       "Datum, NETO) VALUES (?, 'Ime', 'Prezime', 1.5, 0, '2015-01-01', 0)"),
                        {i});
            // The list benchmark needs just the employees, so it skips the deductions and past
            // months.
            if (!history)
                continue;
            // Both periods include March 2025, so neither deduction falls outside the month being
            // calculated.
            db->execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos) "
                                       "VALUES (1, ?, '2020-01-01', '2030-12-01', 0), (2, ?, '2024-01-01', "
                                       "'2027-12-01', 5000)"),
                        {i, i});
            for (int m = 1; m <= 12; ++m) {
                const int mesec = m;
                // Months 1 and 2 go to 2025 and 3 to 12 to 2024: the twelve months just before
                // March 2025. The calculated month itself stays empty, which the count of posted
                // rows later depends on.
                const int godina = m <= 2 ? 2025 : 2024;
                db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, BRUTO, NETO) "
                                           "VALUES (?, ?, ?, 168, 100000, 70000)"),
                            {i, mesec, godina});
            }
        }
        t.commit();
    }
};

// The batch without a window, for the ratio of the run through it.
double windowFree = 0;

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_EmployeeListHalfCalculated(benchmark::State& state)
{
    Firm firm(false);
    {
        Transaction t(*firm.db);
        // The step of 2 marks employees 1, 3, 5 and so on, which is 5,000 of 10,000.
        for (int i = 1; i <= kEmployees; i += 2)
            firm.db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA) VALUES (?, 3, 2025)"), {i});
        t.commit();
    }
    GrossEmployeeList list;
    // The slowest pass is held against the goal, not the average.
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.load(*firm.db, 3, 2025);
        worst = std::max(worst, seconds(start));
        benchmark::DoNotOptimize(list.rows().size());
    }
    std::printf("UcitajRadnike, %d employees, half calculated: %.3f s (goal 0.3 s)\n", kEmployees, worst);
}
BENCHMARK(BM_EmployeeListHalfCalculated)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BatchOfTickedEmployees(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the database, loading the parameters and ticking the employees stay outside the
        // measured time, up to ResumeTiming.
        state.PauseTiming();
        Firm firm(true);
        GrossContext ctx;
        ctx.mesec = 3;
        ctx.godina = 2025;
        ctx.baza = firm.db.get();
        // Gives a fixed answer to each question, so the run never waits for a user.
        ctx.pitajDaNe = [](const QString&) { return 2; };
        // The calculation gets its from-gross step and its deduction step as callbacks in the
        // context, so both are set before the context is handed over.
        ctx.izBruta = [](GrossSheet& sheet, const GrossContext& c) { obracunajIzBruta(sheet, c); };
        ctx.obustave = [](GrossSheet& sheet, const GrossContext& c) { obracunajObustave(sheet, c); };
        GrossCalculation calc(ctx);
        calc.setMonth(3, 2025);
        calc.sheet.mFondSati = Money(168);
        calc.ucitajParametre();
        GrossEmployeeList list;
        list.load(*firm.db, 3, 2025);
        list.checkAll();
        const std::vector<qint32> ids = list.batchEmployees();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const GrossBatchResult r = runGrossBatch(calc, ids);
        const double s = seconds(start);
        // Kept for the window benchmark, which measures the same work.
        windowFree = s;
        std::printf("Batch of %zu employees: %d posted in %.3f s, %.1f us per employee (goal 2 s)\n", ids.size(),
                    r.posted, s, s * 1e6 / double(ids.size()));
        // Counted after the time was taken, so the query is not in the printed seconds. The count
        // shows that the batch did write deductions.
        const long long lines = firm.db->queryValue(QStringLiteral("SELECT COUNT(*) FROM obracun_obustava")).toLongLong();
        std::printf("  deduction lines written: %lld\n", lines);
    }
}
BENCHMARK(BM_BatchOfTickedEmployees)->Iterations(1)->Unit(benchmark::kMillisecond);

// The batch as a user runs it: the window opened on the month, every row
// ticked, the button clicked; the messages answered by a script.
double batchThroughTheWindow(int employees)
{
    // Has to live to the end of the function even though its database is moved out below, because
    // its directory holds the file.
    Firm firm(true, employees);
    WindowBench program;
    ProgramState& ps = programState();
    ps.gBazaPlate = std::move(firm.db);
    ps.gMesecObracuna = QStringLiteral("3");
    ps.gGodinaObracuna = 2025;
    // The window is opened by name, so its registration comes first.
    registerGrossCalculationWindow();
    // Gives null when no window came back or it is of another class; the run then reports -1
    // instead of a time.
    auto* w = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
    if (!w)
        return -1;
    // Ticks the rows before the clock starts, so that only the batch is measured.
    w->cmdCheck->click();
    const auto start = std::chrono::steady_clock::now();
    // The clock is read as soon as click returns, so the figure relies on the batch running to its
    // end inside the click handler.
    w->cmdSviODjednom->click();
    const double s = seconds(start);
    const int posted =
        ps.gBazaPlate->queryValue(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE MEsec = 3 AND GODINA = 2025"))
            .toInt();
    WindowRegistry::closeChild(w);
    // The time counts only if a row was posted for each employee and the closing message was the
    // sole one shown. Any extra question or error makes the run -1, so a batch cut short cannot
    // look fast.
    if (posted != employees || program.ui.texts() != QStringList{QStringLiteral("Knjizenje je zavrseno!")}) {
        std::printf("  WARNING: %d of %d posted; %s\n", posted, employees,
                    qPrintable(program.ui.texts().join(QLatin1Char('/'))));
        return -1;
    }
    return s;
}

void BM_BatchThroughTheWindow(benchmark::State& state)
{
    // The function itself is passed on, so it can be run for several employee counts. windowFree
    // is still 0 if the direct batch was filtered out on the command line.
    for (auto _ : state)
        printWindowRuns(batchThroughTheWindow, kEmployees, windowFree);
}
BENCHMARK(BM_BatchThroughTheWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
