// The gross-based calculation of a month's batch from the price of work:
// 10,000 employees on sheets, no window, as the batch runs the calculate
// button for each (a net hourly price; every tenth employee on the minimum or
// maximum contribution base, which takes the month's tax-free amount the batch
// reads once).
// Goal: all of them in under 0.08 s.
#include "calc/grossprice.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kEmployees = 10000;

const char* typeOf(int i)
{
    if (i % 20 == 0)
        return "3 - minimalna bruto";
    if (i % 20 == 10)
        return "4 - maksimalna bruto";
    return i % 7 == 0 ? "1 - Nepuno radno vreme" : "0 - Puno radno vreme";
}

// One sheet per employee, loaded as the window leaves it before the button.
std::vector<GrossSheet> loadedSheets()
{
    std::vector<GrossSheet> sheets(kEmployees);
    for (int i = 0; i < kEmployees; ++i) {
        GrossSheet& s = sheets[i];
        s.setContext(3, 2024);
        s.mFondSati = Money(168);
        s.mPoreskoOslobodjenje = Money(25000);
        const auto set = [&](const char* name, double value) { s.setPlain(QString::fromLatin1(name), value); };
        s.setText(QStringLiteral("lblTIP"), QString::fromLatin1(typeOf(i)));
        set("txtID_Radnik", i + 1);
        set("lblPIO", 14); set("lblZO", 5.15); set("lblNEz", 0.75); set("lblPZ", 10);
        set("lblPIOF", 10); set("lblZOF", 5.15); set("lblNEZF", 0);
        set("lblPDodatniPar1", i % 3 == 0 ? 2 : 0); set("lblPDodatniPar2", 0); set("lblPDodatniPar3", 0);
        set("lblPO", 25000); set("txtMinBruto", 45950); set("txtMaxBruto", 656425); set("txtMinNeto", 47154);
        set("lblProduzeni", 26); set("lblNocni", 26); set("lblPraznik", 110); set("lblNedelja", 10);
        set("lblMinuli", 0.4); set("txtGRD", i % 35);
        set("txtKOeficijent", 1 + (i % 40) * 0.1);
        set("txtCena_rada", 250 + i % 300);
        set("txtRadni_Sati", i % 10 == 0 ? 88 : 168);
        set("txtSatiProduzeni", i % 4 * 2); set("txtSatiNocni", i % 5);
        set("txtsatiPraznik", 0); set("txtSatiNedelja", 0);
        set("txtSatiGod", 0); set("txtSatiBol65", 0); set("txtSatiBol100", 0);
        set("txtTopli", 4000); set("txtRegres", 0); set("txtFiksna", 0); set("txtStimulacija", 0);
    }
    return sheets;
}

struct Month {
    QTemporaryDir dir;
    std::unique_ptr<Database> baza;
    GrossContext ctx;

    Month()
    {
        baza = Database::create(dir.filePath(QStringLiteral("plate.mdb")));
        baza->execute(QStringLiteral("CREATE TABLE parametri_po_mesecima (mesec INTEGER, godina INTEGER, "
                                     "iznos_poreskog_oslobojenja REAL)"));
        baza->execute(QStringLiteral("INSERT INTO parametri_po_mesecima VALUES (3, 2024, 25000)"));
        ctx.mesec = 3;
        ctx.godina = 2024;
        ctx.baza = baza.get();
        // The batch answers the minimum-net question "NE".
        ctx.pitajDaNe = [](const QString&) { return 2; };
    }
};

void BM_GrossBatchFromThePriceOfWork(benchmark::State& state)
{
    const std::vector<GrossSheet> loaded = loadedSheets();
    Month month;
    for (auto _ : state) {
        const std::optional<Exact> taxFree = readMonthTaxFree(month.ctx);
        month.ctx.oslobodjenjeMeseca = &taxFree;
        for (const GrossSheet& employee : loaded) {
            GrossSheet s = employee;
            grossFromNetHourlyPrice(s, month.ctx);
            benchmark::DoNotOptimize(s.text(GrossField::txtISplata));
        }
    }
    // Seconds per employee (shown with its SI prefix: 40u is 40 microseconds).
    state.counters["per_employee"] = benchmark::Counter(
        kEmployees, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrossBatchFromThePriceOfWork)->Unit(benchmark::kMillisecond);

// One timed pass, printed in the goal's terms.
void printFigure()
{
    const std::vector<GrossSheet> loaded = loadedSheets();
    Month month;
    int paid = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Exact> taxFree = readMonthTaxFree(month.ctx);
    month.ctx.oslobodjenjeMeseca = &taxFree;
    for (const GrossSheet& employee : loaded) {
        GrossSheet s = employee;
        if (grossFromNetHourlyPrice(s, month.ctx) && s.number(GrossField::txtBruto) > s.number(GrossField::txtNeto)
            && s.number(GrossField::txtNeto) > 0)
            ++paid;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Every employee must have been calculated through to the net, or the figure means nothing.
    if (paid != kEmployees)
        std::printf("WARNING: only %d of %d employees got a net below their gross\n", paid, kEmployees);
    std::printf("Gross-based batch from the price of work, %d employees: %.3f s in all, %.1f us per employee "
                "(goal < 0.08 s in all)\n",
                kEmployees, took.count(), took.count() * 1e6 / kEmployees);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printFigure();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
