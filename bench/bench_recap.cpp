// The recapitulation of payment accounts of a regular month: 10,000 employees
// in 20 banks, 20,000 deduction lines in 50 kinds, final and advance calculations.
// Goal: the rows are built in under 0.5 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "payments/paymentrecap.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times buildRunListRecap for March 2015 on a database with employees spread over banks and
// deduction lines spread over kinds. Fixture writes the data once and leaves the database open in
// the program state. The run list is not loaded from it: the benchmark sets its labels and totals
// by hand, so building the recapitulation is the one thing timed.
constexpr int kEmployees = 10000;
constexpr int kBanks = 20;
constexpr int kKinds = 50;
constexpr int kLines = 20000;

struct Fixture {
    QTemporaryDir dir;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        // One transaction for the whole preparation, which inserts more than 50,000 rows.
        Transaction t(db);
        for (int b = 1; b <= kBanks; ++b)
            db.execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (?, ?, ?)"),
                       {b, QStringLiteral("Banka %1").arg(b), QStringLiteral("160-%1").arg(b)});
        // Every tenth kind gets Tip 3, which makes five of the fifty.
        for (int k = 1; k <= kKinds; ++k) {
            db.execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, Tip, tekuci_Racun) "
                                      "VALUES (?, ?, ?, ?)"),
                       {k, QStringLiteral("Obustava %1").arg(k), k % 10 == 0 ? 3 : 0, QStringLiteral("200-%1").arg(k)});
            // Kinds 7, 14 and so on to 49 are split into three parts, whose shares 0.5, 0.3 and
            // 0.2 add up to 1. None of them is a multiple of 10, so no split kind has Tip 3.
            if (k % 7 == 0)
                for (double share : {0.5, 0.3, 0.2})
                    db.execute(QStringLiteral("INSERT INTO podobustave (id_obustava_proc, obustava, procenat, "
                                              "tekuci_Racun) VALUES (?, 'Deo', ?, '201')"),
                               {k, share});
        }
        for (int e = 1; e <= kEmployees; ++e) {
            // The bank follows from the id: employee 19 goes to bank 20 and employee 20 to bank 1.
            // Each bank gets 500 employees.
            db.execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka) VALUES (?, 'P', 'I', ?)"),
                       {e, 1 + e % kBanks});
            // One employee in fifty carries a solidarity tax of 100, so 200 of them make 20,000 in
            // total.
            db.execute(QStringLiteral("INSERT INTO obracuni (id_obracun, ID_RADNIK, MEsec, GODINA, NETO, "
                                      "solidarni_porez) VALUES (?, ?, 3, 2015, ?, ?)"),
                       {e, e, 50000.0 + e, e % 50 == 0 ? 100.0 : 0.0});
            // The advance has the same id_obracun as the final calculation, so a deduction line
            // needs its akontacija flag as well as the id to say which one it belongs to.
            db.execute(QStringLiteral("INSERT INTO akontacija_obracuni (id_obracun, ID_RADNIK, MEsec, GODINA, NETO) "
                                      "VALUES (?, ?, 3, 2015, 20000)"),
                       {e, e});
        }
        // Every fourth line belongs to an advance, 5,000 of the 20,000. Each employee gets two
        // lines, l and l + 10000, which share flag and kind since 10000 divides by both 4 and 50.
        // For employee 1 both are advance lines of kind 1, with 100.25 and 103.25.
        for (int l = 0; l < kLines; ++l)
            db.execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) "
                                      "VALUES (?, ?, ?, ?)"),
                       {1 + l % kEmployees, l % 4 == 0 ? 1 : 0, 1 + l % kKinds, 100.25 + l % 13});
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_RegularRecapitulation(benchmark::State& state)
{
    // Called for its effect: it opens the database that the loop takes from the program state.
    fixture();
    RunList list(0);
    list.totals.txtBruto = Money(900000000);
    list.totals.txtNeto = Money(600000000);
    list.lblISplata = QStringLiteral("0 - Kona~na");
    list.lblMesec = QStringLiteral("3 - Mart");
    list.lblGodina = QStringLiteral("2015");
    for (auto _ : state) {
        const RecapResult r =
            buildRunListRecap(*programState().gBazaPlate, PaymentRecapKind::Regular, list, QStringLiteral("1"), true);
        // A lower bound of 31 rows, which guards against timing a recapitulation that came out
        // nearly empty.
        if (r.rows.size() < 11 + kBanks)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(r.rows.size());
    }
}
BENCHMARK(BM_RegularRecapitulation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goal: recapitulation of %d employees in %d banks, %d deduction lines in %d kinds < 500 ms\n",
                kEmployees, kBanks, kLines, kKinds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Resets the program state before the static fixture removes its folder at exit.
    programState().reset();
    return 0;
}
