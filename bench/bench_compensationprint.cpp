// The compensation printouts of a month on the recording printer: form NZ1
// of 10,000 rows, the monthly record run over 20 work units holding 10,000
// rows, and the slips of 1,000 employees in the second layout.
// Goals: NZ1 under 1 s, the record run under 2 s, the slips under 2 s.
#include "compensation/compensationlist.h"
#include "compensation/compensationprint.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times three compensation printouts on a recording printer: one form for the whole month, a
// record for each work unit, and one slip per employee. The print procedures take their rows from
// a small view class that stands in for the window and reads the list again for whichever unit it
// is asked to show. March holds all 10,000 rows and April the first 1,000, so the slips get a
// shorter month. The checks count documents or pages, and the page or item counts are added to the
// results.
constexpr int kRows = 10000;
constexpr int kUnits = 20;
constexpr int kSlips = 1000;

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
        db->execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, porez_zarade, Doprinosi_PIO) "
                                   "VALUES (3, 2024, 10, 14)"));
        // Unit ids run from 1 to 20, the same numbers that the view puts at the start of its
        // choices.
        for (int u = 1; u <= kUnits; ++u)
            db->execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (?, ?)"),
                        {u, QStringLiteral("Jedinica %1").arg(u)});
        for (int e = 1; e <= kRows; ++e) {
            // The unit is 1 + e % 20, so each unit gets 500 employees. The multiplier 7919 shares
            // no factor with 10,000, so the names are mixed but none is repeated.
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, id_rj, radno_mesto) "
                                       "VALUES (?, ?, 'Ime', '0101990710123', ?, 'Samostalni referent prodaje')"),
                        {e, QStringLiteral("Prezime%1").arg((e * 7919) % kRows), 1 + e % kUnits});
            // The slips' month (April) holds the first 1,000 employees only.
            for (int mesec : {3, 4})
                if (mesec == 3 || e <= kSlips)
                    db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, "
                                               "broj_sati, NETO, BRUTO, porez_na_zaradu, Doprinosi_PIO, Oslobodjenje, "
                                               "solidarni_porez, tekuci_Racun) "
                                               "VALUES (0, ?, ?, 2024, 168, ?, ?, 1000, 5000, 2500, 10, '160-1')"),
                                {e, mesec, 40000.0 + e, 55000.0 + e});
        }
        // April needs its own row of rates, as the first one is for March.
        db->execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, porez_zarade, Doprinosi_PIO) "
                                   "VALUES (4, 2024, 10, 14)"));
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The run list of a month, listing a work unit on request.
class View : public CompensationListView {
public:
    View(int mesec, int nacin) : list_(makeCompensationList(nacin))
    {
        choice_ = {QStringLiteral("0 - Bolovanje"), QStringLiteral("%1 - Mesec").arg(mesec), QStringLiteral("2024"),
                   QString(), QStringLiteral("0 - Sve radne jedinice")};
        // Both markers have the same number, so a single arg call fills the two: unit 5 becomes "5
        // - Jedinica 5".
        for (int u = 1; u <= kUnits; ++u)
            units_ << QStringLiteral("%1 - Jedinica %1").arg(u);
        // Shows all units at once, so the list is filled as soon as the view exists. It must come
        // last, since it uses the choice set above.
        showUnit(0);
    }
    // The reference stays valid while units change, because showUnit refills the same list and
    // does not replace it.
    const RunList& runList() const override { return *list_; }
    bool shownMaternity() const override { return false; }
    // One more than the units, as index 0 stands for all of them: 21 choices for 20 units.
    int cmbRJCount() const override { return int(units_.size()) + 1; }
    bool showUnit(int index) override
    {
        // Index 1 is the first unit, at position 0 of the texts, and index 20 the last. An index
        // beyond that yields an empty text and not an access outside the list.
        choice_.rj = index == 0 ? QStringLiteral("0 - Sve radne jedinice") : units_.value(index - 1);
        showCompensations(*fixture().db, choice_, *list_, {});
        return true;
    }

private:
    std::unique_ptr<RunList> list_;
    CompensationChoice choice_;
    QStringList units_;
};

PayrollPrintContext context(int nacin)
{
    PayrollPrintContext ctx;
    // A plain pointer to the fixture's connection, which lives until the program ends.
    ctx.plate = fixture().db.get();
    ctx.podaci = CompanyData{QStringLiteral("Firma"), QStringLiteral("Ulica 1"), QStringLiteral("Grad")};
    ctx.logo = QImage(40, 10, QImage::Format_RGB32);
    // Each benchmark passes the same number here as to its view, so the list and the printout use
    // one layout.
    ctx.nacinObracuna = nacin;
    return ctx;
}

void BM_NZ1(benchmark::State& state)
{
    View view(3, 0);
    for (auto _ : state) {
        // A new recorder for each pass, so the document count starts from 0. Its construction is
        // part of the measured time.
        ScopedRecordingPrinter printed;
        cmdNZ1_Click(view, context(0));
        if (printed->documentsEnded() != 1)
            state.SkipWithError("NZ1 not printed");
        state.counters["pages"] = double(printed->pages().size());
    }
}
BENCHMARK(BM_NZ1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordRun(benchmark::State& state)
{
    View view(3, 1);
    for (auto _ : state) {
        ScopedRecordingPrinter printed;
        cmdSpisak_Click(view, context(1));
        // Each of the 20 units has 500 rows, so none may be left out as empty. The time includes
        // any query that the run causes by asking the view for a unit.
        if (printed->documentsEnded() != kUnits)
            state.SkipWithError("a unit's record missing");
        state.counters["pages"] = double(printed->pages().size());
    }
}
// The pass count is fixed at three, so the library does not repeat these long runs until it has
// enough time measured.
BENCHMARK(BM_RecordRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllSlips(benchmark::State& state)
{
    // All units listed: a document per unit.
    View view(4, 1);
    for (auto _ : state) {
        ScopedRecordingPrinter printed;
        cmdSvi_Click(view, context(1));
        // One page per slip is expected, so the 1,000 April rows must give 1,000 pages.
        if (printed->pages().size() != std::size_t(kSlips))
            state.SkipWithError("not every slip printed");
        state.counters["items"] = double(printed->items().size());
    }
}
BENCHMARK(BM_AllSlips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Needed before the application object is made. A GUI application without widgets is enough
    // for the images and text of the printouts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();  // the months are written before anything is timed
    std::printf("Goals: NZ1 of %d rows < 1000 ms; record run over %d units < 2000 ms; %d slips < 2000 ms\n", kRows,
                kUnits, kSlips);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
