// Moving a month's 20,000 final calculations, each with two deduction lines,
// into new advances, with the final rows deleted after the move.
// Goal: under 1 s.
#include "app/adminprocedures.h"
#include "db/schema.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFinals = 20000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture()
    {
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        Transaction t(*db);
        for (int i = 0; i < kFinals; ++i) {
            db->execute(QStringLiteral("INSERT INTO obracuni (id_radnik, mesec, godina, NETO, BRUTO, tip_obracuna) "
                                       "VALUES (?, 3, 2024, ?, ?, 1)"),
                        {i + 1, 50000 + i, 70000 + i});
            const QVariant id = db->queryValue(QStringLiteral("SELECT last_insert_rowid()"));
            for (int line = 0; line < 2; ++line)
                db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, "
                                           "kreditor, Iznos) VALUES (?, 0, 3, 'Banka', ?)"),
                            {id, 1000 + line});
        }
        // Another month's advances, which the month's move must pass over.
        for (int i = 0; i < 1000; ++i)
            db->execute(QStringLiteral("INSERT INTO akontacija_obracuni (id_radnik, mesec, godina, NETO) "
                                       "VALUES (?, 2, 2024, 1)"),
                        {i + 1});
        t.commit();
    }
};

void BM_FinalsIntoNewAdvances(benchmark::State& state)
{
    static Fixture f;
    for (auto _ : state) {
        // Each run starts from the same month: the move is undone after it.
        f.db->beginTransaction();
        const int moved = AdminProcedures::PrebaciKonacniUNoveAvanse(*f.db, 2024, 3, true);
        state.PauseTiming();
        f.db->rollback();
        state.ResumeTiming();
        if (moved != kFinals)
            state.SkipWithError("not every final calculation moved");
    }
    state.counters["finals"] = kFinals;
}
BENCHMARK(BM_FinalsIntoNewAdvances)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
