// The month-end outputs of a run list of 10,000 employees: the PPP-PD fill
// (from net, second part, each with an advance row; from gross, each with a
// linked other-income advance) and the health-insurance file.
// Goals: the fill under 0.5 s, the file under 0.3 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "master/pppdfiller.h"
#include "payroll/runlist.h"
#include "payroll/runlistppppd.h"
#include "payroll/rzzofile.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kEmployees = 10000;

// Keeps the rows as the window's list would, without drawing them.
class CountingFiller : public PPPPDFiller {
public:
    // Holds what has been added since the last Isprazni, so after a benchmark its size is the row
    // count of the final fill.
    std::vector<QStringList> rows;
    void Isprazni() override { rows.clear(); }
    // Copies the cells, so the cost of keeping a row's text is part of the measured fill.
    void DodajRed(const ListCells& cells) override { rows.push_back(QStringList(cells.begin(), cells.end())); }
    void PostaviPeriod(int, int) override {}
    void PostaviIsplatioca(const PPPPDIsplatilac&) override {}
    void PokaziOznaku(Oznaka) override {}
    void StiklirajSve() override {}
};

struct Fixture {
    QTemporaryDir dir;
    RunList list{0};

    Fixture()
    {
        // Set before the database is created and opened, so that code reading the variable from
        // here on finds the temporary directory.
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        // The program state owns the database; the fixture only borrows a reference for the
        // filling. That is why main resets the state itself.
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        Transaction t(db);
        std::vector<RunListModel::Row> rows;
        for (int i = 0; i < kEmployees; ++i) {
            const int id = i + 1;
            // The id is padded to six digits to complete a JMBG of thirteen characters: id 1 gives
            // 0101990000001. An income code is stored for i = 0, 50, 100 and so on, 200 employees
            // in all; the rest get an empty string. Work units run from 1 to 5.
            db.execute(QStringLiteral("INSERT INTO radnici (id_radnik, JMBG, Prezime, Ime, sifra_opstine, vrsta, "
                                      "sifra_vrste_prihoda, radno_mesto, id_rj) VALUES (?, ?, ?, 'Ime', 70, '01', ?, "
                                      "'12 - Referent', ?)"),
                       {id, QStringLiteral("0101990%1").arg(id, 6, 10, QLatin1Char('0')),
                        QStringLiteral("Prezime%1").arg(i), i % 50 == 0 ? QStringLiteral("101101260") : QString(),
                        1 + i % 5});
            // Month 3 of 2016 has to agree with the month and year set on the run list below, or
            // the advances would belong to another period.
            db.execute(QStringLiteral("INSERT INTO akontacija_obracuni (ID_RADNIK, MEsec, GODINA, Oslobodjenje, "
                                      "osnovica_doprinosa, BRUTO) VALUES (?, 3, 2016, 9000, 0, 33500)"),
                       {id});
            db.execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, "
                                      "OSnovica_porez, POrez_iznos, OSnovica_doprinosi, Doprinosi_PIO) "
                                      "VALUES (1, ?, 7000, 10000, 9000, 900, 10000, 1400)"),
                       {id});
            // Ties the calculation numbered 100000 + id, the number also put in cell 74, to
            // other-income row id. The insert above names no key, so this counts on those rows
            // being numbered 1, 2, 3 in the order they are inserted.
            db.execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, ?)"),
                       {100000 + id, id});
            RunListModel::Row r;
            // Sized before any cell is set, because the lambda below indexes without a check. The
            // highest index used is 74, so kSpisakColumns must be at least 75.
            r.cells.assign(size_t(kSpisakColumns), QString());
            // Holds r by reference, so it must not be called once r has been moved into rows. The
            // texts made from doubles keep QString::number's default six significant digits, just
            // enough for cell 4, which runs from 56000.5 to 65999.5.
            auto set = [&r](int c, const QString& text) { r.cells[size_t(c)] = text; };
            set(0, QString::number(id));
            set(1, QStringLiteral("Prezime%1 Ime").arg(i));
            set(3, QString::number(80000 + i));
            set(4, QString::number(56000.5 + i));
            // Both columns repeat the amount of cell 3, so the three agree for each employee.
            for (int c : {27, 51})
                set(c, QString::number(80000 + i));
            for (int c : {28, 29, 30, 31, 33, 34, 35, 36})
                set(c, QStringLiteral("1234.56"));
            set(41, QStringLiteral("18000"));
            set(42, QString::number(1 + i % 5));
            set(43, QStringLiteral("176"));
            set(47, QStringLiteral("2001.5"));
            set(74, QString::number(100000 + id));
            rows.push_back(std::move(r));
        }
        t.commit();
        list.listSpisak->setRows(std::move(rows));
        // The labels carry the number in front of the name, as the run list's texts do here. Month
        // and year match the advance rows stored above.
        list.lblMesec = QStringLiteral("3 - Mart");
        list.lblGodina = QStringLiteral("2016");
        list.lblISplata = QStringLiteral("2 - Drugi deo");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The timed loop shared by the three PPP-PD benchmarks. The filler comes in by reference, so the
// same fill can go into a plain vector or into the real window, and the difference between them is
// the window's cost.
void fill(benchmark::State& state, bool net, PPPPDFiller& filler)
{
    Fixture& f = fixture();
    // Every 50th employee is new: the four prompts are answered 50 each fill.
    ScriptedMessageService answers;
    // answers lives on this stack frame, so the service is set back to null after the loop;
    // otherwise the program would keep a pointer to a destroyed object.
    setMessageService(&answers);
    for (auto _ : state) {
        // Queued inside the loop, so that each pass brings its own four answers.
        for (int p = 0; p < 4; ++p)
            answers.answer(Money(50));
        PuniPPPPD(f.list, false, *programState().gBazaPlate, nullptr, PPPPDFillSettings{net, QStringLiteral("0")},
                  filler);
    }
    setMessageService(nullptr);
}

void BM_PuniPPPPDNetSecondPart(benchmark::State& state)
{
    CountingFiller filler;
    fill(state, true, filler);
    // Read after the loop, so it shows the rows of the last fill and not a sum over the passes.
    state.counters["rows"] = double(filler.rows.size());
}
// MinTime keeps the passes going for at least two seconds, which steadies the average of a step
// that takes a fraction of a second.
BENCHMARK(BM_PuniPPPPDNetSecondPart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PuniPPPPDGrossLinkedAdvances(benchmark::State& state)
{
    CountingFiller filler;
    // false selects the fill from gross. Run list and database are the same as in the net
    // benchmark, so only this setting differs.
    fill(state, false, filler);
    state.counters["rows"] = double(filler.rows.size());
}
BENCHMARK(BM_PuniPPPPDGrossLinkedAdvances)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Into the PPP-PD window's own list, ticked and totalled.
void BM_PuniPPPPDIntoTheWindow(benchmark::State& state)
{
    // The window is itself the filler. It is never shown here, so the figure covers its list and
    // totals but no drawing.
    frmPPPPD window;
    fill(state, true, window);
    state.counters["rows"] = window.model().rowCount();
}
BENCHMARK(BM_PuniPPPPDIntoTheWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FajlRZZO(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString folder = f.dir.path() + QStringLiteral("/F/");
    // The folder is created before the loop, so that the writer finds it and its creation is not
    // timed. The passes then write to the same folder under the same name and date.
    QDir().mkpath(folder);
    for (auto _ : state)
        if (!writeRzzoFiles(*programState().gBazaPlate, f.list, folder, QStringLiteral("Abc"), QDate(2016, 4, 5), 2))
            state.SkipWithError("the file was not written");
}
BENCHMARK(BM_FajlRZZO)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this while the application object is built, so it has to be set first. With it the
    // window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: the PPP-PD fill of %d rows < 500 ms; the health-insurance file < 300 ms\n", kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done while the application object still exists, and before the static fixture removes its
    // directory at exit, since the database lies in that directory.
    programState().reset();
    return 0;
}
