// The health-insurance report table: 10,000 persons filled from a month of
// 10,000 salary calculations. Goal: one fill under 1 s.
#include "db/schema.h"
#include "platform/database.h"
#include "returns/izvestajrzzo.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times IzvestajRZZO::popuni, which fills the report table from the salary calculations of March
// 2024. Fixture writes employees, their calculations and the report's persons into a temporary
// database that it owns itself, apart from the program state. Nothing here uses a window, so a
// plain QCoreApplication is enough.
constexpr int kRows = 10000;

struct Fixture {
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it: the database is closed by the time its
    // file is removed.
    std::unique_ptr<Database> db;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        Transaction t(*db);
        for (int e = 1; e <= kRows; ++e) {
            // A 13-digit text: for e = 1 it is "0100000000001". The zero is put in front as text
            // because a number would not keep it.
            const QString jmbg = QStringLiteral("0%1").arg(100000000000LL + e);
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG) VALUES (?, ?, 'Ime', ?)"),
                        {e, QStringLiteral("Prezime%1").arg(e), jmbg});
            // The amounts fit together: 10 * 2000 gives the base of 20000, and 50000 - 4000 - 9000
            // the net of 37000.
            db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, KOEFICIJENT, cena_Rada, "
                                       "funkcijski_dodatak, otezani_uslovi, broj_sati, osnovna_bruto, BRUTO, "
                                       "Oslobodjenje, porez_na_zaradu, ukupno_doprinosa, NETO) "
                                       "VALUES (?, 3, 2024, 10, 2000, 1, 0.5, 168, 20000, 50000, 1000, 4000, 9000, 37000)"),
                        {e});
            // Every tenth person has lost the leading digit of the JMBG.
            db->execute(QStringLiteral("INSERT INTO izvestaj (JMBG, Prezime, Ime) VALUES (?, ?, 'Ime')"),
                        {e % 10 ? jmbg : jmbg.mid(1), QStringLiteral("Prezime%1").arg(e)});
        }
        t.commit();
    }
};

void BM_FillMonth(benchmark::State& state)
{
    // A local fixture, so the database is built anew each time the library calls this function,
    // but outside the timed loop. The passes of one call share it.
    Fixture f;
    qsizetype missing = 0;
    for (auto _ : state)
        missing = IzvestajRZZO::popuni(*f.db, 2024, 3).size();
    // The size of the list returned by the last pass, reported next to the time and not checked.
    state.counters["not_found"] = double(missing);
}
BENCHMARK(BM_FillMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goal: %d report rows filled from a month of %d calculations < 1000 ms\n", kRows, kRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
