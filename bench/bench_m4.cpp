// The M-4 data of a firm of 10,000 employees with 12 finals each and 2,000
// compensations. Goals: collected into a list that already holds them under
// 1 s; 10,000 rows saved under 0.3 s; the yearly overview under 0.5 s.
#include "db/schema.h"
#include "platform/database.h"
#include "returns/m4data.h"
#include "returns/m4overview.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEmployees = 10000;
// Compensation c goes to employee c * 5, so the highest is 2,000 * 5 = 10,000. Raising this
// without kEmployees would give compensations to employees that don't exist.
constexpr int kCompensations = 2000;

struct Fixture {
    // Declared before db because members are destroyed in reverse order: the database closes
    // first, and only then is its directory removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture()
    {
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        // One transaction spans the 132,000 inserts, so they are committed together instead of one
        // at a time.
        Transaction t(*db);
        for (int e = 1; e <= kEmployees; ++e) {
            // 7919 shares no factor with 10,000, so the surnames are all different and come in
            // scattered order: employee 1 gets Prezime7919, employee 2 gets Prezime5838. The JMBG
            // is a 0 before twelve digits, thirteen characters in all.
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG) VALUES (?, ?, 'Ime', ?)"),
                        {e, QStringLiteral("Prezime%1").arg((e * 7919) % kEmployees),
                         QStringLiteral("0%1").arg(100000000000LL + e)});
            // Only December of each fifth employee carries days in m4dani (10); the other finals
            // store 0.
            for (int m = 1; m <= 12; ++m)
                db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, Doprinosi_PIO, "
                                           "Doprinosi_PIO_F, m4dani) VALUES (?, ?, 2015, ?, ?, ?, ?)"),
                            {e, m, 100000.25 + e, 14000.5, 10000.25, m == 12 && e % 5 == 0 ? 10 : 0});
        }
        // These land on the same employees whose December final has days, 5, 10, 15 and so on. The
        // month cycles with c: c = 1 gives month 2, c = 12 gives month 1. Each third compensation
        // has 12 days, the others 0.
        for (int c = 1; c <= kCompensations; ++c)
            db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, BRUTO, "
                                       "Doprinosi_PIO, Doprinosi_PIO_F, m4dani) VALUES (0, ?, ?, 2015, 50000, 7000, "
                                       "5000, ?)"),
                        {c * 5, 1 + c % 12, c % 3 ? 0 : 12});
        t.commit();
    }
};

Fixture& fixture()
{
    // Filled on the first call and then shared, so what one benchmark writes is still there for
    // the next. The benchmarks call it before their loops, which keeps the filling out of the
    // measured time.
    static Fixture f;
    return f;
}

void BM_Collect(benchmark::State& state)
{
    Database& db = *fixture().db;
    TextListModel list(M4::columns());
    // This first collection is not timed. It fills the list, so that even the first measured pass
    // works on a full one.
    M4::Sakupi(db, 2015, list);
    for (auto _ : state) {
        M4::Sakupi(db, 2015, list);
        // Collecting again must leave the count at 10,000; rows appended a second time would fail
        // here just as missing ones would.
        if (list.rowCount() != kEmployees)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    Database& db = *fixture().db;
    TextListModel list(M4::columns());
    M4::Sakupi(db, 2015, list);
    for (auto _ : state)
        M4::Snimi(db, 2015, list);
    // Counted once after the loop, so the query costs no measured time. Repeated saves of the same
    // year must still leave one row per employee.
    if (M4::snimljenihRedova(db, 2015) != kEmployees)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Overview(benchmark::State& state)
{
    Database& db = *fixture().db;
    // The list outlives the passes, so from the second one on setRows replaces 10,000 rows instead
    // of filling an empty list.
    TextListModel list(M4Pregled::columns());
    for (auto _ : state) {
        std::optional<std::vector<TextListRow>> rows = M4Pregled::UcitajGodinu(db, 2015);
        list.setRows(std::move(*rows));
        // Works on the rows in the list, so it has to come after setRows.
        M4Pregled::PreracunajDoprinose(list, true, 28);
        if (list.rowCount() != kEmployees)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_Overview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: %d employees x 12 finals and %d compensations collected into a full list < 1000 ms; "
                "%d rows saved < 300 ms; the year's overview < 500 ms\n",
                kEmployees, kCompensations, kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
