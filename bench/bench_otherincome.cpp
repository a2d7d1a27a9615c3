// A contract-income order and an advance order of 10,000 payee rows each
// (10,000 employees in 20 banks) in their windows: choosing the order lists it
// with its totals, and a posting reloads it. Goals: the choice under 0.3 s, a
// posting with its reload under 0.4 s (an advance under 0.5 s); the order's
// PPP-PD fill under 0.3 s and its payout list under 2 s; the M-UN forms of
// an order of 1,000 rows under 2 s.
#include "windowbench.h"
#include "app/firmdatabases.h"
#include "db/schema.h"
#include "otherincome/frmAkontacije.h"
#include "otherincome/orderoutputs.h"
#include "otherincome/orderwindow.h"
#include "otherincome/otherincomewindows.h"
#include "platform/database.h"
#include "platform/printer.h"
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEmployees = 10000;
constexpr int kBanks = 20;
// Size of the separate order 3. It is smaller because its forms take one page per row.
constexpr int kFormRows = 1000;

// Only the path is kept. The connection used for filling closes when the constructor ends, and
// each benchmark opens the file anew through openWindow. The file itself is shared, so postings
// made by one benchmark remain for those after it.
struct Fixture {
    QTemporaryDir dir;
    QString file;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        std::unique_ptr<Database> db = Database::open(file);
        Transaction t(*db);
        for (int b = 1; b <= kBanks; ++b)
            db->execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (?, ?, ?)"),
                        {b, QStringLiteral("Banka %1").arg(b), QStringLiteral("160-%1").arg(b)});
        // Two orders with the same rates: order 1 of type 3 and order 2 of type 99. openWindow
        // sets the same two type numbers on the window to pick between them.
        db->execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum, porez_zarade, "
                                   "minimalna_osnovica, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                                   "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f) "
                                   "VALUES (1, 3, 'Ugovori', '2024-05-10', 10, 34000, 14, 5.15, 0.75, 11, 5.15, 0), "
                                   "(2, 99, 'Akontacije', '2024-05-15', 10, 34000, 14, 5.15, 0.75, 11, 5.15, 0)"));
        for (int e = 1; e <= kEmployees; ++e) {
            // Banks are dealt out in turn, 500 employees each: employee 1 gets bank 2, employee 20
            // gets bank 1. The account number is padded to thirteen digits, as in
            // 160-0000000000001-11. The JMBG is the same for everyone.
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) "
                                       "VALUES (?, 'Prezime', 'Ime', ?, ?, '0101990710123')"),
                        {e, 1 + e % kBanks, QStringLiteral("160-%1-11").arg(e, 13, 10, QLatin1Char('0'))});
            // One statement stores the employee's row in both orders. The amounts agree with each
            // other: tax and contributions add up to 26,278, and with the net of 40,000 that makes
            // the 66,278 of ukupno_obaveza. Keep them consistent when changing one; the net also
            // fixes the total checked in BM_ChooseOrder.
            db->execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, POrez_iznos, "
                                       "Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                       "Doprinosi_nez_F, ukupno_obaveza, normirani_troskovi, broj_sati, broj_dana) "
                                       "VALUES (?, ?, 40000, 57062, 5706, 7989, 2939, 428, 6277, 2939, 0, 66278, 0, "
                                       "8, 1), (?, ?, 40000, 57062, 5706, 7989, 2939, 428, 6277, 2939, 0, 66278, 0, "
                                       "8, 1)"),
                        {1, e, 2, e});
        }
        // A smaller contract order for the forms printed one page per row.
        db->execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum, porez_zarade) "
                                   "VALUES (3, 3, 'Ugovori jun', '2024-06-10', 10)"));
        // Takes the payees from radnici, which is already filled, so it must follow the loop
        // above.
        db->execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, neoporezivi_deo, "
                                   "Doprinosi_PIO, Doprinosi_PIO_F) SELECT 3, id_radnik, 40000, 57062, 0, 7989, 6277 "
                                   "FROM radnici WHERE id_radnik <= ?"),
                    {kFormRows});
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The contract window (range 0) or the advance window (range 1).
frmUgovorODelu* openWindow(benchmark::State& state)
{
    const bool advances = state.range(0) == 1;
    // Put in the program state before the window is opened, as the window is created by name and
    // is handed no database.
    programState().gBazaPlate = Database::open(fixture().file);
    registerOtherIncomeWindows();
    // The cast gives null both when nothing opened and when the window is of another class, so the
    // one check below covers both cases. The advance window has to derive from frmUgovorODelu to
    // pass.
    auto* w = qobject_cast<frmUgovorODelu*>(
        WindowRegistry::openChild(advances ? QStringLiteral("frmAkontacije") : QStringLiteral("frmUgovorODelu")));
    if (!w) {
        // Marks the run as failed; the caller must still return on null, because the pointer is
        // used right after.
        state.SkipWithError("window did not open");
        return nullptr;
    }
    // Has to be set before an order is chosen. With type 3 the benchmarks expect the order of
    // 10,000 rows at index 0 and the one of 1,000 at index 1.
    w->setLblID_TIp(advances ? QStringLiteral("99") : QStringLiteral("3"));
    state.SetLabel(advances ? "advances" : "contracts");
    return w;
}

void BM_ChooseOrder(benchmark::State& state)
{
    WindowBench program;
    frmUgovorODelu* w = openWindow(state);
    if (!w)
        return;
    for (auto _ : state) {
        // Choosing the index that is already current emits no change signal, so without this step
        // the later passes would measure nothing. The clearing is part of the measured time.
        w->cmbNalog->setCurrentIndex(-1);
        w->cmbNalog->setEditText(QString());
        w->cmbNalog->setCurrentIndex(0);
        // Runs work the window has put off to the event loop, so that it counts towards this pass.
        QCoreApplication::processEvents();
        // 10,000 rows of 40,000 net make 400,000,000.00. Both orders hold the same amounts, so one
        // expected text serves both windows.
        if (w->rows().rowCount() != kEmployees || w->box(QStringLiteral("txtUkNeto"))->text() != QStringLiteral("400,000,000.00"))
            state.SkipWithError("rows or totals missing");
    }
}
BENCHMARK(BM_ChooseOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PostAndReload(benchmark::State& state)
{
    WindowBench program;
    frmUgovorODelu* w = openWindow(state);
    if (!w)
        return;
    // Chosen once, outside the loop; the passes time only the posting and the reload that follows
    // it.
    w->cmbNalog->setCurrentIndex(0);
    int employee = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass posts another employee, 1, 2, 3 and so on, starting again at 1 after 10,000.
        // Typing the number and queueing the answer happen with the clock stopped.
        w->txtID_Radnik()->setText(QString::number(1 + employee++ % kEmployees));
        program.ui.answer(2);  // the payee's stored row is updated
        state.ResumeTiming();
        w->cmdKnjizi->click();
        QCoreApplication::processEvents();
        // An unchanged count shows that the stored row was updated and none added; the emptied
        // employee field shows that the posting ran to its end.
        if (w->rows().rowCount() != kEmployees || !w->txtID_Radnik()->text().isEmpty())
            state.SkipWithError("not posted");
    }
}
BENCHMARK(BM_PostAndReload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A PPP-PD window that only counts the rows it is given.
class CountingFiller : public PPPPDFiller {
public:
    // The count has to return to zero on each fill: without that the second pass would end at
    // 20,000 and fail the check.
    void Isprazni() override { rows = 0; }
    void DodajRed(const ListCells&) override { ++rows; }
    void PostaviPeriod(int, int) override {}
    void PostaviIsplatioca(const PPPPDIsplatilac&) override {}
    void PokaziOznaku(Oznaka) override {}
    void StiklirajSve() override {}
    int rows = 0;
};

void BM_PPPPDFill(benchmark::State& state)
{
    WindowBench program;
    frmUgovorODelu* w = openWindow(state);
    if (!w)
        return;
    w->cmbNalog->setCurrentIndex(0);
    CountingFiller filler;
    OrderPPPPDSettings settings;
    settings.fiksniSati = QStringLiteral("168");
    for (auto _ : state) {
        state.PauseTiming();
        // One answer is queued per pass, for the whole order and not per row, with the clock
        // stopped.
        program.ui.answer(QStringLiteral("101110000"));
        state.ResumeTiming();
        // The count is looked at only when the fill reports success, so either failure ends in the
        // same message.
        if (!PuniPPPPD(*w, bazaPlate(), settings, filler, askTypedNumber) || filler.rows != kEmployees)
            state.SkipWithError("not filled");
    }
}
// Only argument 0, the contract window; this benchmark has no run for advances.
BENCHMARK(BM_PPPPDFill)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_OrderPayoutList(benchmark::State& state)
{
    WindowBench program;
    frmUgovorODelu* w = openWindow(state);
    if (!w)
        return;
    w->cmbNalog->setCurrentIndex(0);
    // Takes the printed output for as long as it is in scope, so the figure covers laying out the
    // list but no real printer.
    ScopedRecordingPrinter printer;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied before each pass, so that the check below counts this pass's documents alone.
        // Otherwise the second pass would find two.
        printer.record().clear();
        state.ResumeTiming();
        StampajSpisakOstalih(*w, std::nullopt, QImage());
        if (printer->documentsEnded() != 1)
            state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_OrderPayoutList)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MUNForms(benchmark::State& state)
{
    WindowBench program;
    frmUgovorODelu* w = openWindow(state);
    if (!w)
        return;
    w->cmbNalog->setCurrentIndex(1);
    // Checked before the loop, so that a different order at index 1 stops the benchmark instead of
    // giving a figure for the wrong number of rows.
    if (w->rows().rowCount() != kFormRows) {
        state.SkipWithError("order of forms not listed");
        return;
    }
    CompanyData firma;
    firma.naziv = QStringLiteral("Firma");
    firma.pib = QStringLiteral("101234567");
    ScopedRecordingPrinter printer;
    for (auto _ : state) {
        state.PauseTiming();
        printer.record().clear();
        program.ui.answer(QDate(2024, 6, 10));
        state.ResumeTiming();
        StampajMUN(*w, firma, 2024);
        // One page per row is expected, 1,000 in all, which also depends on the record having been
        // cleared for this pass.
        if (printer->pages().size() != std::size_t(kFormRows))
            state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_MUNForms)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication below, which chooses its platform plugin as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: an order of %d rows (%d employees, %d banks) chosen and totalled < 300 ms; a posting with its "
                "reload < 400 ms (an advance < 500 ms); its PPP-PD fill < 300 ms; its payout list to the recording "
                "printer < 2000 ms; the M-UN forms of an order of %d rows < 2000 ms\n",
                kEmployees, kEmployees, kBanks, kFormRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
