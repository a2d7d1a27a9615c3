// Pay slips and payroll records of a large month.
// Goals: the private slips of 1,000 employees with three deduction lines each
// in under 0.5 s; payroll record 2 of 10,000 rows in under 2 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "payroll/payrollprint.h"
#include "payroll/runlistview.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Times two print commands over a prepared March 2024: the private slips of 1,000 employees and a
// payroll record of 10,000 rows. Fixture fills a temporary database once and gathers the rows of
// two MonthList objects, which play the run list window's part for the commands. The commands get
// rows, labels and totals through RunListView and the database through context(). The database
// sits in the program state, so fixture() has to run before context(). Pages go to a recording
// printer, whose page and item counts serve as check and counters.
constexpr int kSlips = 1000;
constexpr int kRecordRows = 10000;

class MonthList : public RunListView {
public:
    RunList list{0};
    std::vector<TextListRow> rows;  // gathered, then shown at once
    SlipValues values;

    // Hands the gathered rows to the list and sets the labels and totals that belong to them. The
    // count is taken first because the rows are moved away, so this is called once, after
    // gathering. With 10,000 rows txtNeto becomes 50000 * 10000 = 500,000,000.
    void show()
    {
        const int count = int(rows.size());
        list.listSpisak->setRows(std::move(rows));
        list.lblMesec = QStringLiteral("3 - Mart");
        list.lblGodina = QStringLiteral("2024");
        list.lblISplata = QStringLiteral("2 - Drugi deo");
        list.lblRJ = QStringLiteral("0 - Sve radne jedinice");
        list.totals.txtNeto = Money(50000) * Money(count);
        list.totals.txtBruto = Money(70000) * Money(count);
    }

    const RunList& runList() const override { return list; }
    QString cmbMEsecText() const override { return list.lblMesec; }
    QString cmbGodText() const override { return list.lblGodina; }
    RunListModel& auxiliaryList(int) override { throw std::logic_error("no auxiliary list"); }
    QString cmbRJText() const override { return list.lblRJ; }
    bool cmbIsplataEnabled() const override { return false; }
    int cmbRJCount() const override { return 1; }
    void selectRJ(int) override {}
    bool optIspl1Selected() const override { return true; }
    std::optional<QDate> dtIspl1Date() const override { return QDate(2024, 4, 5); }
    std::optional<QDate> dtIspl2Date() const override { return QDate(2024, 3, 31); }
    QString txtRazlogText() const override { return {}; }
    bool chkPiPChecked() const override { return false; }
    QImage pPiPPicture() const override { return {}; }
    SlipValues& slipValues() override { return values; }
    // The month is already in place from show(), so the answer is success whatever month is asked
    // for, and the list stays as it is.
    bool showMonth(const QString&, const QString&, const QString&) override { return true; }
};

// Builds one list row whose amounts repeat the database: 70000 is the BRUTO and 50000 the NETO
// that Fixture inserts for March. Cells that are not set stay empty, but the row still has 75 of
// them, so the highest valid index is 74.
std::vector<ListCell> row(int id)
{
    std::vector<ListCell> cells(75);
    cells[0] = QString::number(id);
    cells[1] = QStringLiteral("Prezime%1 Ime").arg(id);
    for (int c : {3, 27})
        cells[std::size_t(c)] = Money(70000);
    for (int c : {4, 32})
        cells[std::size_t(c)] = Money(50000);
    cells[37] = QStringLiteral("Prezime%1").arg(id);
    cells[38] = QStringLiteral("Ime");
    // Equals the three deduction lines of 1000 each that Fixture inserts for the first 1,000
    // numbers.
    cells[47] = Money(3000);
    return cells;
}

struct Fixture {
    QTemporaryDir dir;
    MonthList slips, record;

    Fixture()
    {
        // Set before the database is created and opened, so that code reading this variable finds
        // the temporary folder from the start.
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        // One transaction spans about 53,000 inserts; committing each of them separately would
        // make the preparation far slower.
        Transaction t(db);
        // The key of the one loan row inserted next, which relies on a fresh table numbering from
        // 1. Its 24 months run from March 2023 to February 2025, so March 2024 falls inside them.
        const qint64 kredit = 1;
        db.execute(QStringLiteral("INSERT INTO obustave_radnici (POCETAK, kraj, Iznos, ukupno_meseci) "
                                  "VALUES ('2023-03-01', '2025-02-01', 1000, 24)"));
        for (int i = 1; i <= kRecordRows; ++i) {
            // No id is given here, while the calculations below use i as ID_RADNIK. The two agree
            // because employees are inserted in order into an empty table.
            db.execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, tekuci_Racun) VALUES (?, 'Ime', '160-1')"),
                       {QStringLiteral("Prezime%1").arg(i)});
            for (const char* table : {"obracuni", "akontacija_obracuni"})
                db.execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA, NETO, BRUTO, dezurstvo_i, "
                                          "broj_sati) VALUES (?, 3, 2024, 50000, 70000, 1000, 168)")
                               .arg(QString::fromLatin1(table)),
                           {i});
            if (i <= kSlips)
                for (int k = 0; k < 3; ++k)
                    db.execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, kreditor, "
                                              "Iznos, id_or) VALUES (?, 0, 'Banka', 1000, ?)"),
                               {i, kredit});
            // Earlier months of every employee, so look-ups meet a year of rows.
            for (int m = 1; m <= 2; ++m)
                db.execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO) "
                                          "VALUES (?, ?, 2024, 50000)"),
                           {i, m});
            record.rows.push_back({row(i)});
            if (i <= kSlips)
                slips.rows.push_back({row(i)});
        }
        t.commit();
        record.show();
        slips.show();
    }
};

// Builds the data at the first call and keeps it for both benchmarks. Each calls it before its
// timed loop, so the preparation is not measured.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

PayrollPrintContext context()
{
    PayrollPrintContext ctx;
    // A plain pointer: the program state goes on owning the database, so a context must not be
    // used after the state is reset.
    ctx.plate = programState().gBazaPlate.get();
    ctx.podaci = CompanyData{QStringLiteral("Firma"), QStringLiteral("Ulica 1"), QStringLiteral("Grad")};
    return ctx;
}

void BM_AllPrivateSlips(benchmark::State& state)
{
    Fixture& f = fixture();
    ScriptedMessageService ui;
    setMessageService(&ui);
    for (auto _ : state) {
        // A new recorder for each pass, so the page count checked below belongs to that pass
        // alone.
        ScopedRecordingPrinter printed;
        // The scripted date is given again before each call of the command, since each pass runs
        // it afresh.
        ui.answer(QDate(2024, 4, 5));
        cmdSvi_Click(f.slips, context());
        if (printed->pages().size() != std::size_t(kSlips))
            state.SkipWithError("not every slip printed");
        state.counters["items"] = double(printed->items().size());
    }
    state.SetLabel("goal < 500 ms");
    // The service is a local object, so it is taken out before it goes out of scope; otherwise the
    // global pointer would outlive it.
    setMessageService(nullptr);
}
// A fixed three passes, instead of letting the library choose how many it needs.
BENCHMARK(BM_AllPrivateSlips)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordTwo(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        ScopedRecordingPrinter printed;
        cmdNoviSpisak_Click(f.record, context());
        state.counters["pages"] = double(printed->pages().size());
    }
}
BENCHMARK(BM_RecordTwo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: %d private slips < 500 ms, record 2 of %d rows < 2000 ms\n", kSlips, kRecordRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes while the application object still exists and before the static fixture, with its
    // temporary folder, is destroyed at exit.
    programState().reset();
    return 0;
}
