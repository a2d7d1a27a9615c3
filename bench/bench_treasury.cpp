// The Treasury lines of a regular month: 10,000 employees with advances and
// two deduction lines each (one with the advance, one with the final) in 50
// kinds, and a sick-leave compensation row each. Goals: the part-0 load in
// under 0.5 s; the payment batch of 10,000 lines with its account check in
// under 0.3 s; the sick-leave load in under 0.3 s; the payment request of
// 10,000 lines to the recording printer in under 0.2 s.
#include "db/schema.h"
#include "platform/database.h"
#include "treasury/treasurybatch.h"
#include "platform/printer.h"
#include "treasury/treasuryload.h"
#include "treasury/treasuryprint.h"
#include <QtGui/QGuiApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times four Treasury steps for March 2024: loading salaries, writing the payment batch, loading
// sick leave, and printing the payment request. Fixture builds one database that the benchmarks
// share, and march() gives the common choice of month. Each benchmark reads the employee cache
// before its loop. The two loads are timed themselves, while batch and request load their lists
// once beforehand and time what is made of them.
constexpr int kEmployees = 10000;
constexpr int kKinds = 50;

struct Fixture {
    QTemporaryDir dir;
    // Destroyed before the folder above it, so the file is closed when the folder is removed.
    std::unique_ptr<Database> db;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        // One transaction around some 60,000 inserts keeps the preparation short.
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO gk_nalog (P_NETO, D_Neto, P_porez, D_porez, P_PIO_R, D_PIO_R, P_ZO_R, "
                                   "D_ZO_R, P_NEZ_R, D_NEZ_R, P_PIO_F, D_PIO_F, P_ZO_F, D_ZO_F, P_NEZ_F, D_NEZ_F) "
                                   "VALUES ('231111', '411111', '231211', '411112', '231221', '411113', '231222', "
                                   "'411114', '231223', '411115', '231224', '412111', '231225', '412211', '231226', "
                                   "'412311')"));
        db->execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_krediti) VALUES ('97')"));
        for (int k = 1; k <= kKinds; ++k) {
            db->execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, tekuci_Racun) VALUES "
                                       "(?, ?, '205-1-85')"),
                        {k, QStringLiteral("Obustava %1").arg(k)});
            // Each kind gets one employee deduction under the same number, so id_or and
            // id_obustava are equal throughout. That is why the lines below can use one value for
            // both.
            db->execute(QStringLiteral("INSERT INTO obustave_radnici (id_or, id_obustava, sifra_placanja, model, "
                                       "POziv_na_broj) VALUES (?, ?, '221', '97', '1-2')"),
                        {k, k});
        }
        for (int e = 1; e <= kEmployees; ++e) {
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, tekuci_Racun, id_rj) "
                                       "VALUES (?, 'P', 'I', '160-123-95', 1)"),
                        {e});
            // The net differs by employee, from 60001 to 70000, while tax and contributions are
            // the same for everyone.
            db->execute(QStringLiteral("INSERT INTO obracuni (id_obracun, ID_RADNIK, MEsec, GODINA, NETO, "
                                       "porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo) VALUES (?, ?, 3, 2024, ?, 5000, "
                                       "7000, 2575)"),
                        {e, e, 60000.0 + e});
            db->execute(QStringLiteral("INSERT INTO akontacija_obracuni (id_obracun, ID_RADNIK, MEsec, GODINA, NETO) "
                                       "VALUES (?, ?, 3, 2024, 25000)"),
                        {e, e});
            db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO, "
                                       "porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo) VALUES (0, ?, 3, 2024, ?, 3000, "
                                       "4200, 1545)"),
                        {e, 30000.0 + e});
            // Kinds repeat every 50 employees, so each is used by 200 of them: employee 49 has
            // kind 50 and employee 50 has kind 1.
            const int kind = 1 + e % kKinds;
            // One line for the advance and one for the final. Both calculations have the id e, so
            // the flag alone tells them apart.
            for (int akontacija : {1, 0})
                db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, id_or, "
                                           "Iznos) VALUES (?, ?, ?, ?, 1000.5)"),
                            {e, akontacija, kind, kind});
        }
        t.commit();
    }
};

// Made at the first call and shared by the four benchmarks; the calls stand before the timed
// loops.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The remaining fields keep their defaults, and BM_PaymentBatch changes two of them for its own
// load.
SalaryChoice march()
{
    SalaryChoice c;
    c.mesec = 3;
    c.godina = 2024;
    c.txtBOP = QStringLiteral("BOP");
    c.txtIZvor = QStringLiteral("01");
    return c;
}

void BM_LoadFinal(benchmark::State& state)
{
    Database& db = *fixture().db;
    EmployeeCache cache = EmployeeCache::read(db);
    TreasuryLists lists;
    for (auto _ : state) {
        UcitajZarade(db, march(), cache, lists);
        // One line for each employee, one for each kind and six more: 10,056. The 200 deductions
        // of a kind thus have to end up in one line. The lists are reused, so rows left from an
        // earlier pass would also show here.
        if (lists.listT.rowCount() != 6 + kEmployees + kKinds)
            state.SkipWithError("lines missing");
    }
}
BENCHMARK(BM_LoadFinal)->Unit(benchmark::kMillisecond);

void BM_PaymentBatch(benchmark::State& state)
{
    Database& db = *fixture().db;
    EmployeeCache cache = EmployeeCache::read(db);
    TreasuryLists lists;
    SalaryChoice c = march();
    // The goal counts 10,000 lines, one for each employee, so deductions and taxes are turned off
    // before the load.
    c.chkObustave = false;
    c.chkPorez = false;
    UcitajZarade(db, c, cache, lists);
    const BatchHeader h{QStringLiteral("12345"), QStringLiteral("123456"), QStringLiteral("01"), QStringLiteral("01"),
                        QDate(2024, 3, 31)};
    for (auto _ : state) {
        // The account check belongs to the measured time. Its result is only kept from being
        // optimized away, and differences do not fail the run.
        const QStringList differences = ProveriKonta(lists);
        QString error;
        // The header doesn't change, so each pass writes under the same file name.
        if (!writeBatchFile(batchFileName(h, "PAY"), TrezorPAY(h, lists), &error))
            state.SkipWithError("not written");
        benchmark::DoNotOptimize(differences.size());
    }
}
BENCHMARK(BM_PaymentBatch)->Unit(benchmark::kMillisecond);

void BM_LoadSickLeave(benchmark::State& state)
{
    Database& db = *fixture().db;
    EmployeeCache cache = EmployeeCache::read(db);
    TreasuryLists lists;
    for (auto _ : state) {
        UcitajBolovanje(db, march(), cache, lists);
        // The same count as for salaries but without the 50 kinds: 10,006 lines.
        if (lists.listT.rowCount() != 6 + kEmployees)
            state.SkipWithError("lines missing");
    }
}
BENCHMARK(BM_LoadSickLeave)->Unit(benchmark::kMillisecond);

void BM_PaymentRequest(benchmark::State& state)
{
    Database& db = *fixture().db;
    EmployeeCache cache = EmployeeCache::read(db);
    TreasuryLists lists;
    UcitajBolovanje(db, march(), cache, lists);
    TreasuryPrintout p;
    p.txtJed = QStringLiteral("123456");
    // The day is handed in with the printout's data, so it is the same on every run.
    p.danas = QDate(2024, 3, 31);
    ScopedRecordingPrinter printer;
    for (auto _ : state) {
        // One recorder serves the whole loop, so it is emptied before each printing; otherwise the
        // recorded output would grow from pass to pass.
        printer.record().clear();
        StampajZahtev(lists, p);
    }
    state.SetLabel("goal < 200 ms");
}
BENCHMARK(BM_PaymentRequest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The request measures its texts: fonts need the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: part-0 load of %d employees, %d deduction lines in %d kinds < 500 ms; "
                "payment batch of %d lines with the account check < 300 ms; sick-leave load of %d rows < 300 ms; "
                "payment request of %d lines to the recording printer < 200 ms\n",
                kEmployees, 2 * kEmployees, kKinds, kEmployees, kEmployees, kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
