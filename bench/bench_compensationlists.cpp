// The compensation lists of a month: 10,000 sick-leave compensations listed
// (rows, rates, totals, sorted by name), 10,000 disability compensations
// listed and totalled, and the PPP-PD fill from the 10,000 listed rows.
// Goals: each list under 0.3 s, the fill under 0.5 s.
#include "compensation/compensationhandoffs.h"
#include "compensation/compensationlist.h"
#include "compensation/disability.h"
#include "contracts/frmPPPPD.h"
#include "db/schema.h"
#include "platform/database.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times two monthly lists and the PPP-PD fill made from one of them. The first list is read from
// the sick-leave compensations by the choice given as texts, the second from the disability
// compensations and then totalled. The fill takes an already shown list and passes its rows to a
// filler, which here only counts them. One database serves all three, and they do not write to it.
constexpr int kRows = 10000;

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
        // One row of rates, for the same month as the compensations below.
        db->execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, porez_zarade, Doprinosi_PIO) "
                                   "VALUES (3, 2024, 10, 14)"));
        // 7919 shares no factor with 10,000, so the names get each number from 0 to 9999 exactly
        // once. Employee 1 becomes Prezime7919 and employee 2 Prezime5838. The largest product,
        // 79,190,000, fits an int.
        for (int e = 1; e <= kRows; ++e) {
            // Names in an order other than the table's, so the sort has work to do.
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, sifra_opstine) "
                                       "VALUES (?, ?, 'Ime', '0101990710123', '7')"),
                        {e, QStringLiteral("Prezime%1").arg((e * 7919) % kRows)});
            db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, "
                                       "NETO, BRUTO, porez_na_zaradu, Doprinosi_PIO, Oslobodjenje, tekuci_Racun) "
                                       "VALUES (0, ?, 3, 2024, 168, ?, ?, 1000, 5000, 2500, '160-1')"),
                        {e, 40000.0 + e, 55000.0 + e});
            // The amount to be refunded is the sum of the other three: 20000 + 2222.22 + 2060 =
            // 24282.22. The 2060 is 10.3% of the net.
            db->execute(QStringLiteral("INSERT INTO invalidi_obracuni (id_radnik, mesec, godina, broj_sati, NETO, "
                                       "porez_na_zaradu, Doprinosi_zo_F, za_refundaciju) "
                                       "VALUES (?, 3, 2024, 160, 20000, 2222.22, 2060, 24282.22)"),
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

// Stands in for the return window, so the fill is timed without widgets. The remaining calls of
// the interface do nothing.
struct CountingFiller : PPPPDFiller {
    int rows = 0;
    // Emptying sets the count back to 0, so it covers the latest fill. A fill that did not empty
    // first would reach 20,000 in the second pass and fail the check.
    void Isprazni() override { rows = 0; }
    // A row without cells is not counted, so an empty row cannot help to reach the expected
    // number.
    void DodajRed(const ListCells& cells) override { rows += cells.empty() ? 0 : 1; }
    void PostaviPeriod(int, int) override {}
    void PostaviIsplatioca(const PPPPDIsplatilac&) override {}
    void PokaziOznaku(Oznaka) override {}
    void StiklirajSve() override {}
};

void BM_CompensationList(benchmark::State& state)
{
    auto list = makeCompensationList(0);
    for (auto _ : state) {
        // The choice is passed as the texts of the window's boxes, a number followed by a name.
        // The fill benchmark below passes the bare numbers for the same month.
        showCompensations(*fixture().db, {QStringLiteral("0 - Bolovanje"), QStringLiteral("3 - Mart"),
                                          QStringLiteral("2024"), QString(), QString()},
                          *list, {});
        // The list object is reused, so the exact count also shows that a new display replaces the
        // old rows.
        if (list->listSpisak->rowCount() != kRows)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_CompensationList)->Unit(benchmark::kMillisecond);

void BM_DisabilityList(benchmark::State& state)
{
    TextListModel list(Disability::listColumns());
    const Disability::Kontrol k{Money(1), Money(2), "3", Money(25000), "10.3", "840"};
    for (auto _ : state) {
        // The rows go into the model first because the totals are summed from the model and not by
        // a second query. Both steps are timed.
        list.setRows(Disability::readList(*fixture().db, 3, 2024, k));
        const Disability::ListTotals t = Disability::saberi(list);
        // 10,000 rows of 20,000 net each make 200,000,000.
        if (list.rowCount() != kRows || t.txtNeto != Money(200000000))
            state.SkipWithError("rows or totals wrong");
    }
}
BENCHMARK(BM_DisabilityList)->Unit(benchmark::kMillisecond);

void BM_PPPPDFill(benchmark::State& state)
{
    auto list = makeCompensationList(0);
    // Shown once before the loop, so reading the list is not part of the fill's time.
    showCompensations(*fixture().db, {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2024"), QString(), QString()},
                      *list, {});
    CountingFiller filler;
    for (auto _ : state) {
        fillCompensationPPPPD(*list, false, 0, *fixture().db, nullptr, filler);
        if (filler.rows != kRows)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_PPPPDFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();  // the month is written before anything is timed
    std::printf("Goals: %d compensations listed < 300 ms; %d disability rows listed < 300 ms; PPP-PD fill < 500 ms\n",
                kRows, kRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
