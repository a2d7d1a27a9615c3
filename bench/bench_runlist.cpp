// Showing a month of 10,000 employees in the run list: the second part, each
// employee with an advance row and two deduction lines per calculation.
// Goal: from the click to the totals and the sorted view in under 0.3 s.
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "db/schema.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollcontext.h"
#include "payroll/runlistload.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times showing the second part of March 2024 in the run list, with and without its window.
// Fixture fills the database once, with a final and an advance calculation for each employee, and
// puts the settings record into the program state. showSecondPart() sets up a window and repeats
// its showMonth(); the last benchmark calls PrikaziMesec directly, so the difference between the
// two shows what the window costs.
constexpr int kEmployees = 10000;

struct Fixture {
    QTemporaryDir dir;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        Transaction t(db);
        db.execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca) VALUES (1, 1)"));
        // Parameters for the very month that is shown; the benchmark without a window reports "no
        // parameters" if the showing fails.
        db.execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO) VALUES (3, 2024, 14)"));
        static const char* const surnames[] = {"Petrovi}", "Jovanovi}", "Markovi}", "[ljivi}", "Nikoli}",
                                               "Ili}", "\\or\\evi}", "Stojanovi}", "Pavlovi}", "Anastasov"};
        // One column list serves both calculation tables. The values below follow its order,
        // mixing constants with the 16 bound ones, so a change here needs the same change there.
        const QString columns = QStringLiteral(
            "ID_RADNIK, MEsec, GODINA, KOEFICIJENT, broj_sati, osnovna_bruto, produzeni_rad_s, produzeni_rad_i, "
            "nocni_rad_s, nocni_rad_i, minuli_rad, topli_obrok, BRUTO, porez_na_zaradu, Doprinosi_PIO, "
            "Doprinosi_zo, doprinosi_nezaposlenost, NETO, Doprinosi_PIO_F, Doprinosi_zo_F, tekuci_Racun, "
            "tip_obracuna, Oslobodjenje, ocena_radnog_ucinka, god_staza, ukradni_staz, osnovica_doprinosa, "
            "solidarni_porez, na_ruke");
        for (int i = 0; i < kEmployees; ++i) {
            // The surnames take turns, so the rows are not inserted in alphabetical order and the
            // sort has work to do. The units cycle from 1 to 5.
            db.execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, radno_mesto, sss, id_rj) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(surnames[i % 10]) + QString::number(i), QStringLiteral("Ime"),
                        QStringLiteral("Referent"), QStringLiteral("VSS"), 1 + i % 5});
            // The employee row was inserted without an id, so this counts on the new table
            // numbering from 1.
            const int id = i + 1;
            for (const char* table : {"obracuni", "akontacija_obracuni"}) {
                // QByteArray compares the text, where two plain char pointers would compare
                // addresses. An advance is 0.4 of the final: for i = 0 the gross is 40000 against
                // 100000.
                const double part = QByteArray(table) == "obracuni" ? 1.0 : 0.4;
                db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, 3, 2024, 1.5, 168, ?, 4, ?, 8, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, '160-123-45', 0, ?, 5, 12, 10, ?, 0, 0)")
                               .arg(QString::fromLatin1(table), columns),
                           {id, 80000 * part + i, 1500 * part, 2000 * part, 1200 * part, 4000 * part,
                            100000 * part + i, 9000 * part, 14000 * part, 5150 * part, 750 * part,
                            70000 * part, 10000 * part, 5150 * part, 2500 * part, 100000 * part});
                // Read straight after the calculation is inserted, since the deduction lines below
                // would replace it with their own row id.
                const qint64 calc = db.queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
                const int akontacija = part < 1 ? 1 : 0;
                for (int line = 0; line < 2; ++line)
                    db.execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) VALUES (?, ?, ?)"),
                               {calc, akontacija, 1000.5 + line});
            }
        }
        t.commit();
        // Opened after the commit, when the settings row is in place.
        programState().gPostavke = std::make_unique<Recordset>(db.openRecordset(QStringLiteral("postavke")));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The click: rows, rates, totals and the sort, with the window's view over
// the model; `onScreen`: the window shown, as the user sees it.
void showSecondPart(benchmark::State& state, bool onScreen)
{
    fixture();
    frmSpisakZarada window;
    window.resize(1200, 800);
    if (onScreen)
        window.show();
    // The lists are set by position: 2 is the third month, and 2024 - 2009 = 15 is the year's
    // place in a list that starts at 2009. The choice is the same as in the benchmark without a
    // window.
    window.cmbMEsec->setCurrentIndex(2);
    window.cmbGod->setCurrentIndex(2024 - 2009);
    window.cmbIsplata->setCurrentIndex(2);
    for (auto _ : state) {
        if (!window.showMonth())
            state.SkipWithError("the window closed");
        // Handles the events the showing has left waiting, repaints among them, so they count in
        // the pass that caused them.
        QApplication::processEvents();
        // One row for each employee is expected, although each has two calculations in the month.
        if (window.runList().listSpisak->rowCount() != kEmployees)
            state.SkipWithError("not every employee listed");
    }
    state.counters["rows"] = window.runList().listSpisak->rowCount();
}
void BM_ShowSecondPart(benchmark::State& state)
{
    showSecondPart(state, false);
}
BENCHMARK(BM_ShowSecondPart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// On the screen, before and after every list keeps its columns wide enough
// for their values: the keeper, once installed, stays.
void BM_ShowSecondPartOnScreen(benchmark::State& state)
{
    showSecondPart(state, true);
}
BENCHMARK(BM_ShowSecondPartOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Registered after the plain on-screen run, because benchmarks run in that order and the keeper
// can't be taken away again. Moved earlier, it would change what the plain run measures.
void BM_ShowSecondPartOnScreenColumnsKeptWide(benchmark::State& state)
{
    keepTextBoxesWideEnough();
    showSecondPart(state, true);
}
BENCHMARK(BM_ShowSecondPartOnScreenColumnsKeptWide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same showing without the window.
void BM_ShowSecondPartNoWindow(benchmark::State& state)
{
    fixture();
    RunList list(1);
    const MonthChoice choice{QStringLiteral("3 - Mart"), QStringLiteral("2024"), QStringLiteral("2 - Drugi deo"),
                             QStringLiteral("0 - Sve radne jedinice"), QString()};
    // The same list object is filled again in each pass, and reading the settings is part of the
    // measured time.
    for (auto _ : state) {
        if (PrikaziMesec(*programState().gBazaPlate, readRunListSettings(), choice, list) != ShowResult::Shown)
            state.SkipWithError("no parameters");
        benchmark::DoNotOptimize(list.totals.txtZaIsplatu);
    }
    state.counters["rows"] = list.listSpisak->rowCount();
}
// At least two seconds of running, which gives a steadier mean than a handful of passes.
BENCHMARK(BM_ShowSecondPartNoWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goal: showing a second part of %d employees < 300 ms\n", kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programState().reset();
    return 0;
}
