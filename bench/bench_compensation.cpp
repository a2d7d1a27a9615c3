// The compensation window's month: 10,000 live sick-leave cases of 10,000
// employees, half of them booked, listed and coloured as the window lists
// them; and 10,000 compensations calculated on the sheet from NETO and from
// BRUTO, without a window. Goals: the list under 0.3 s, each run of
// calculations under 0.2 s.
#include "compensation/compensationsheet.h"
#include "compensation/compensationwork.h"
#include "db/schema.h"
#include "platform/database.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times the compensation work without a window: listing a month's sick-leave cases from the
// database, and calculating compensations on a sheet held in memory. Only the listing uses the
// fixture's database. The two calculation benchmarks start from the same rates and go in opposite
// directions, one from net and one from gross.
constexpr int kCases = 10000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        Transaction t(*db);
        for (int e = 1; e <= kCases; ++e) {
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime) VALUES (?, ?, 'Ime')"),
                        {e, QStringLiteral("Prezime%1").arg(e)});
            // The closing date lies far after the listed month, so each case is still open in
            // March 2024.
            db->execute(QStringLiteral("INSERT INTO bolovanja (ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO, "
                                       "obrisano) VALUES (?, ?, ?, ?, 0)"),
                        {e, QDate(2024, 1, 1), QDate(2099, 12, 31), 40000.0 + e});
            // Even-numbered employees get a booked compensation for the month, which makes 5,000
            // booked and 5,000 unbooked cases.
            if (e % 2 == 0)
                db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, "
                                           "NETO) VALUES (0, ?, 3, 2024, 1)"),
                            {e});
        }
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ListAndColourCases(benchmark::State& state)
{
    CompensationList list;
    for (auto _ : state) {
        list.load(*fixture().db, 3, 2024, false);
        // Employee 1 is not booked and must be red. The second row must not be: it is employee 2
        // if sorted by id and Prezime10 if sorted by name, and both are booked. The size check
        // also shows that loading again replaces the old rows.
        if (list.rows().size() != std::size_t(kCases) || !list.rows().front().red || list.rows()[1].red)
            state.SkipWithError("cases missing or coloured wrongly");
    }
}
BENCHMARK(BM_ListAndColourCases)->Unit(benchmark::kMillisecond);

CompensationSheet rates()
{
    using enum CompensationField;
    CompensationSheet s;
    // The first element is written as a pair to fix the type of the list: a field with a plain
    // character pointer. The braces after it take that type, so texts of different lengths fit.
    for (const auto& [f, v] : {std::pair{lblPZ, "10"}, {lblPIO, "14"}, {lblZO, "5.15"}, {lblNEz, "0.75"},
                               {lblPIOF, "11"}, {lblZOF, "5.15"}, {lblNEZF, "0.75"}, {lblPO, "15000"},
                               {lblMinimalna, "35000"}, {lblOSNSati, "168"}, {txtSati, "120"}})
        s.setText(f, QString::fromLatin1(v));
    return s;
}

void BM_CalculationsFromNet(benchmark::State& state)
{
    CompensationSheet s = rates();
    for (auto _ : state) {
        for (int i = 0; i < kCases; ++i) {
            // The net runs from 30000 to 39999, so each calculation has an input of its own. The
            // sheet is not reset in between: the other fields keep what the previous calculation
            // left.
            s.setText(CompensationField::txtNeto, QString::number(30000 + i));
            Compensation::ObracunajNaknaduIzNeta(s, true);
        }
        // Uses the last result, so that the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(s.text(CompensationField::txtBruto));
    }
}
BENCHMARK(BM_CalculationsFromNet)->Unit(benchmark::kMillisecond);

void BM_CalculationsFromGross(benchmark::State& state)
{
    CompensationSheet s = rates();
    for (auto _ : state) {
        for (int i = 0; i < kCases; ++i) {
            // The same range of amounts as in the other direction, entered as gross, so the two
            // times can be compared.
            s.setText(CompensationField::txtBruto, QString::number(30000 + i));
            Compensation::ObracunajNaknaduIzBruta(s, true);
        }
        benchmark::DoNotOptimize(s.text(CompensationField::txtNeto));
    }
}
BENCHMARK(BM_CalculationsFromGross)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The core application is enough here, since nothing in these benchmarks opens a window or
    // draws.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: %d live cases listed and coloured < 300 ms; %d calculations each way < 200 ms\n", kCases,
                kCases);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
