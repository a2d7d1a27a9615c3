// The net-based calculation of a month's batch: 10,000 employees on sheets,
// no database and no window, as the batch button runs the calculate button.
// Goals: the final calculation of all of them in under 0.12 s, the advance in
// under 0.08 s.
#include "calc/netcalculate.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEmployees = 10000;

// One sheet per employee, loaded as the window leaves it before the button:
// the month's rates, the employee's coefficients and a spread of hours.
std::vector<NetSheet> loadedSheets(bool konacni)
{
    std::vector<NetSheet> sheets(kEmployees);
    for (int i = 0; i < kEmployees; ++i) {
        NetSheet& s = sheets[i];
        s.setContext(3, 2024, konacni);
        s.mFondSati = Money(176);
        s.mPoreskoOslobodjenje = Money(25000);
        s.setFlag(NetSheet::kFraSolidarni, true);
        const auto set = [&](const char* name, double value) { s.setPlain(QString::fromLatin1(name), value); };
        s.clearAmounts();
        set("txtID_Radnik", i + 1);
        set("lblPIO", 14); set("lblZO", 5.15); set("lblNEz", 0.75); set("lblPZ", 10);
        set("lblPIOF", 10); set("lblZOF", 5.15); set("lblNEZF", 0); set("lblRO", 0);
        set("lblPO", 25000); set("txtminO", 45950); set("txtMinBruto", 45950);
        set("lblMinimalna_Osnovna", 40000); set("lblCenaRadaPreUmanjenja", 20000);
        set("lblNocni", 26); set("lblProduzeni", 26); set("lblPraznik", 110); set("lblNedelja", 136);
        set("lblNedeljaStvarno", 10); set("lblDezurstvo", 20); set("lblPripravnost", 10);
        set("lblOdsustvo", 65); set("lblMinuli", 0.4);
        set("txtKOeficijent", 1 + (i % 40) * 0.1);
        set("txtFD", i % 7 == 0 ? 0.2 : 0);
        set("txtOU", 0);
        set("txtOcena", 3 + i % 3);
        set("txtCena_rada", konacni ? 20000 : 10000);
        set("txtRadni_Sati", i % 10 == 0 ? 88 : 160);
        set("txtSatiNocni", i % 5);
        set("txtSatiProduzeni", i % 4 * 2);
        set("txtSatiGod", i % 3 == 0 ? 16 : 0);
        set("txtSatiBol65", i % 11 == 0 ? 8 : 0);
        set("txtProsek", 400 + i % 200);
        set("txtGRD", i % 35);
        set("txtGrd2", i % 35);
        set("txtTopli", 4000);
        set("txtIIDeo", konacni ? 0 : 30000 + i % 50000);
    }
    return sheets;
}

NetContext batchContext(bool konacni)
{
    NetContext ctx;
    ctx.mesec = 3;
    ctx.godina = 2024;
    ctx.konacni = konacni;
    ctx.postavke.nacinObracuna = 1;
    ctx.postavke.solidarniPorez = true;
    return ctx;
}

void runBatch(benchmark::State& state, bool konacni)
{
    const std::vector<NetSheet> loaded = loadedSheets(konacni);
    const NetContext ctx = batchContext(konacni);
    NetCalcServices services;
    services.drugiDeo = [](qint32 id, int, int) { return Money(30000 + id % 50000); };
    for (auto _ : state) {
        for (const NetSheet& employee : loaded) {
            NetSheet s = employee;
            netCalculate(s, ctx, services);
            benchmark::DoNotOptimize(s.text(NetField::txtISplata));
        }
    }
    // Seconds per employee (shown with its SI prefix: 40u is 40 microseconds).
    state.counters["per_employee"] = benchmark::Counter(
        kEmployees, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FinalCalculationOfTheBatch(benchmark::State& state)
{
    runBatch(state, true);
}
BENCHMARK(BM_FinalCalculationOfTheBatch)->Unit(benchmark::kMillisecond);

void BM_AdvanceOfTheBatch(benchmark::State& state)
{
    runBatch(state, false);
}
BENCHMARK(BM_AdvanceOfTheBatch)->Unit(benchmark::kMillisecond);

// One timed pass, printed in the goal's terms.
void printFigure(const char* what, bool konacni, double goal)
{
    const std::vector<NetSheet> loaded = loadedSheets(konacni);
    const NetContext ctx = batchContext(konacni);
    const NetCalcServices services;
    int paid = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const NetSheet& employee : loaded) {
        NetSheet s = employee;
        netCalculate(s, ctx, services);
        if (s.number(NetField::txtBruto) > s.number(NetField::txtNeto))
            ++paid;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Every employee must have been calculated through to the gross, or the figure means nothing.
    if (paid != kEmployees)
        std::printf("WARNING: only %d of %d employees got a gross above their net\n", paid, kEmployees);
    std::printf("%s of %d employees: %.3f s in all, %.1f us per employee (goal < %.2f s in all)\n", what,
                kEmployees, took.count(), took.count() * 1e6 / kEmployees, goal);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printFigure("Final calculation", true, 0.12);
    printFigure("Advance", false, 0.08);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
