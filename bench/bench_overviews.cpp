// The annual-leave overview and the average salaries over a year of 10,000
// employees with 12 final calculations each.
// Goals: each shown in its window under 0.3 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "returns/frmPregledOdmora.h"
#include "returns/frmProsek.h"
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kEmployees = 10000;

// A payroll database with the year 2015 calculated, open as the firm's.
void prepare(const QString& folder)
{
    const QString file = folder + QStringLiteral("/plate.mdb");
    Schema::createTemplateDatabase(file);
    auto db = Database::open(file);
    Transaction t(*db);
    for (int id = 1; id <= kEmployees; ++id) {
        db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime) VALUES (?, ?, ?)"),
                    {id, QStringLiteral("Petrovi}%1").arg(id), QStringLiteral("Marko")});
        // The leave hours cycle through 0, 8 and 16. Twelve months hold four full cycles, so each
        // employee has 4 * 24 = 96 hours in the year, whatever the id.
        for (int m = 1; m <= 12; ++m)
            db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, NETO, godisnji_s) "
                                       "VALUES (?, ?, 2015, ?, ?, ?)"),
                        {id, m, 100000.25 + id, 70000.5 + m, double((id + m) % 3 * 8)});
    }
    t.commit();
    db.reset();
    // The windows are built without a database argument, so it is placed in the program state
    // before the first of them is created.
    programState().gBazaPlate = Database::open(file);
}

void period(QComboBox* od, QComboBox* godOd, QComboBox* doM, QComboBox* godDo)
{
    // Combo indexes start at 0, so 0 and 11 span the twelve months filled by prepare. The years
    // are entered as text, and must be the 2015 stored there.
    od->setCurrentIndex(0);
    doM->setCurrentIndex(11);
    godOd->setEditText(QStringLiteral("2015"));
    godDo->setEditText(QStringLiteral("2015"));
}

void BM_AnnualLeave(benchmark::State& state)
{
    frmPregledOdmora window;
    window.resize(1000, 700);
    window.show();
    period(window.cmbMEsec, window.cmbGod, window.cmBMesec2, window.cmbGod2);
    for (auto _ : state) {
        window.cmdPokazi_Click();
        // grab() paints the window into a pixmap, so drawing is part of the measured time even
        // offscreen. DoNotOptimize keeps the unused result from being dropped.
        benchmark::DoNotOptimize(window.grab());
        if (window.model().rowCount() != kEmployees)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_AnnualLeave)->Unit(benchmark::kMillisecond);

void BM_AverageSalaries(benchmark::State& state)
{
    frmProsek window;
    window.resize(1000, 700);
    window.show();
    period(window.cmbMEsec, window.cmbGod, window.cmBMesec2, window.cmbGod2);
    for (auto _ : state) {
        window.UcitajMesece(0);
        benchmark::DoNotOptimize(window.grab());
        // One month per final calculation: 10,000 * 12 = 120,000, compared as plain digits without
        // separators.
        if (window.txtUkRadnika->text() != QString::number(kEmployees * 12))
            state.SkipWithError("months missing");
    }
}
BENCHMARK(BM_AverageSalaries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    // Runs before the benchmarks, so the filling is outside every measurement.
    prepare(dir.path());
    std::printf("Goals: annual leave and average salaries of %d employees x 12 months shown < 300 ms each\n",
                kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // dir is destroyed when main returns, so the state that holds the open database is reset
    // before its folder is removed.
    programState().reset();
    return 0;
}
