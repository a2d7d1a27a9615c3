// The employee register and its search over 10,000 employees.
// Goals: the register shows them in under 0.3 s; a search answers in under 50 ms.
#include "app/programstate.h"
#include "db/schema.h"
#include "master/frmTraziZaposlenog.h"
#include "master/frmZaposleni.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times the employee register and the employee search on a temporary database of generated
// employees. The fixture places the opened database in the shared program state, and the windows
// are then created without being handed one, so each benchmark calls the fixture before it makes a
// window. Main creates the application object first and clears the program state before it ends.
constexpr int kEmployees = 10000;

struct Fixture {
    QTemporaryDir dir;

    Fixture()
    {
        // Set before any of the program's own code is called, so that whatever reads it finds the
        // temporary directory.
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        // The strings are stored exactly as written here, so a search text has to use the same
        // characters, as the one_match case below does.
        static const char* const surnames[] = {"Petrovi}", "Jovanovi}", "Markovi}", "[ljivi}", "Nikoli}",
                                               "Ili}",     "\\or\\evi}", "Stojanovi}", "Pavlovi}", "Anastasov"};
        static const char* const names[] = {"Ana", "Ivana", "Marko", "Jovan", "Mira", "@eljko", "Petar", "Zora"};
        // The rows combine three cycles: i = 773 gets surname 773 % 10 = 3 with the number 77, so
        // "[ljivi}77", and first name 773 % 8 = 5. Surname and number together do not repeat
        // within the 10,000 rows.
        Transaction t(db);
        for (int i = 0; i < kEmployees; ++i)
            db.execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, JMBG, na_odredjeno, datum_na_odredjeno, "
                                      "nije_u_ro, broj_ugovora, tip_obracuna) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                       {QString::fromLatin1(surnames[i % 10]) + QString::number(i / 10),
                        QString::fromLatin1(names[i % 8]), QStringLiteral("%1").arg(101198071000LL + i),
                        i % 3 == 0 ? 1 : 0, QStringLiteral("2015-12-31"), QStringLiteral("%1/15").arg(i), i % 5});
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Opening the register: the list, the filters and the editor frame, drawn once.
void BM_RegisterOpens(benchmark::State& state)
{
    // Called for its effect alone; the first call pays for filling the database, before the timed
    // loop starts.
    fixture();
    for (auto _ : state) {
        // Constructed and destroyed in each pass, so both are part of the time.
        frmZaposleni window;
        window.resize(1000, 600);
        // Renders the window into a pixmap, which forces layout and painting although the window
        // is never shown.
        benchmark::DoNotOptimize(window.grab());
        if (window.model().rowCount() != kEmployees)
            state.SkipWithError("not every employee listed");
    }
}
BENCHMARK(BM_RegisterOpens)->Unit(benchmark::kMillisecond);

// Reloading the open register (the refresh button, the inactive box).
void BM_RegisterReloads(benchmark::State& state)
{
    fixture();
    // Stays open across all passes, so only the reload is timed, not the construction.
    frmZaposleni window;
    for (auto _ : state) {
        window.UcitajZaposlene();
        benchmark::DoNotOptimize(window.model().rowCount());
    }
}
BENCHMARK(BM_RegisterReloads)->Unit(benchmark::kMillisecond);

// A search as the user runs it: the text, the query and the dialog's list.
void BM_SearchAnswers(benchmark::State& state, const char* text)
{
    fixture();
    frmTraziZaposlenog dialog;
    dialog.txtTrazi->setText(QString::fromLatin1(text));
    for (auto _ : state) {
        dialog.cmdTrazi_Click();
        benchmark::DoNotOptimize(dialog.model().rowCount());
    }
    // Taken from the last pass; it shows how many rows the measured time stands for.
    state.counters["found"] = dialog.model().rowCount();
}
BENCHMARK_CAPTURE(BM_SearchAnswers, one_match, "[ljivi}77")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAnswers, many_matches, "ana")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAnswers, everyone, "")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, whose constructor chooses the platform; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: register of %d employees < 300 ms, search < 50 ms\n", kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done while the application object still exists, and before the static fixture removes its
    // directory at exit.
    programState().reset();
    return 0;
}
