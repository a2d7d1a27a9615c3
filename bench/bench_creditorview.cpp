// The creditor payout view: 10,000 employees with 20,000 assignments in 50
// creditors, a year of booked instalments; the whole month shown, the one
// creditor of 5,000 lines with its loan balances, and the deductions export
// of every assignment. Goals: show < 0.3 s, creditor < 0.2 s, export < 0.5 s.
#include "db/schema.h"
#include "payments/creditorview.h"
#include "payments/zorvikexports.h"
#include "platform/database.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times the creditor payout view and the export of deductions on a year of booked instalments.
// Showing the month lists the creditors, and choosing one of them lists its lines with the balance
// left on each loan, so the month has to be shown before a creditor is chosen. The export takes no
// month and returns every assignment. The sizes below are tied together: each employee has exactly
// two assignments, and the fixture relies on this when it books the instalments.
constexpr int kEmployees = 10000;
constexpr int kAssignments = 20000;
constexpr int kCreditors = 50;
constexpr int kLargest = 5000;  // assignments of creditor 1
constexpr int kMonths = 12;

// Creditor 1 holds the first 5,000 assignments, the other 49 share the rest.
int creditorOf(int assignment)
{
    // The remainder lies between 0 and 48, so the result lies between 2 and 50. Assignment 5001
    // leaves 3 and goes to creditor 5. The 15,000 remaining assignments give each of these
    // creditors about 306.
    return assignment <= kLargest ? 1 : 2 + assignment % (kCreditors - 1);
}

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
        // Every fifth creditor gets Tip 1 and the others 3, which makes 10 of the one and 40 of
        // the other.
        for (int c = 1; c <= kCreditors; ++c)
            db->execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, Tip, tekuci_Racun) "
                                       "VALUES (?, ?, ?, '300-1')"),
                        {c, QStringLiteral("Kreditor %1").arg(c), c % 5 == 0 ? 1 : 3});
        for (int e = 1; e <= kEmployees; ++e)
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, Datum) "
                                       "VALUES (?, 'Prezime', 'Ime', '0101990710123', '2020-01-01')"),
                        {e});
        // Employees are taken in turn, twice: assignments 1 and 10001 both belong to employee 1.
        // Each one runs for 24 months at 1000 a month.
        for (int a = 1; a <= kAssignments; ++a)
            db->execute(QStringLiteral("INSERT INTO obustave_radnici (id_or, ID_RADNIK, id_obustava, Iznos, "
                                       "ukupno_meseci, POCETAK, kraj, valuta, model, POziv_na_broj) "
                                       "VALUES (?, ?, ?, 1000, 24, '2024-01-01', '2025-12-31', 0, '97', '12-34')"),
                        {a, 1 + (a - 1) % kEmployees, creditorOf(a)});
        for (int m = 1; m <= kMonths; ++m)
            for (int e = 1; e <= kEmployees; ++e) {
                db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO) VALUES (?, ?, 2024, ?)"),
                            {e, m, 50000.0 + e});
                // Read before the instalments are inserted, since those inserts change the last
                // row id.
                const qint64 id = db->queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
                // The employee's own two assignments under the rule above: employee 7 has 7 and
                // 10007. If the number of assignments changes, this pair must change with it. Over
                // the year it makes 240,000 instalments.
                for (int a : {e, e + kEmployees})
                    db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, "
                                               "id_or, Iznos, Kurs) VALUES (?, 0, ?, ?, 1000, 1)"),
                                {id, creditorOf(a), a});
            }
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ShowMonth(benchmark::State& state)
{
    CreditorView view(*fixture().db);
    for (auto _ : state) {
        view.show(QStringLiteral("2024"), QStringLiteral("12 - Decembar"), QString());
        // Each creditor has instalments in December, so all 50 must be listed.
        if (view.listBanke.rowCount() != kCreditors)
            state.SkipWithError("creditors missing");
    }
}
BENCHMARK(BM_ShowMonth)->Unit(benchmark::kMillisecond);

void BM_LargestCreditorWithBalances(benchmark::State& state)
{
    CreditorView view(*fixture().db);
    // Fills the creditor list that the choice below picks from. It is done once, outside the timed
    // loop.
    view.show(QStringLiteral("2024"), QStringLiteral("12 - Decembar"), QString());
    for (auto _ : state) {
        view.chooseCreditorRow(0);
        // Row 0 must be creditor 1, the one with 5,000 lines. Its loans come to 24 x 1000 = 24000,
        // and the twelve booked instalments take off 12000, so 12000 is left at the end of
        // December.
        if (view.listR.rowCount() != kLargest || view.listR.cell(0, CreditorView::colPreostalo) != "12000")
            state.SkipWithError("lines or balances wrong");
    }
}
BENCHMARK(BM_LargestCreditorWithBalances)->Unit(benchmark::kMillisecond);

void BM_DeductionsExport(benchmark::State& state)
{
    for (auto _ : state) {
        // The result is checked by its size alone: one entry for each of the 20,000 assignments.
        if (zorvikObustave(*fixture().db, QStringLiteral("K")).size() != std::size_t(kAssignments))
            state.SkipWithError("assignments missing");
    }
}
BENCHMARK(BM_DeductionsExport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The goals are only printed beside the results. Nothing compares them with the measured
    // times, so a slow run still ends with exit code 0.
    std::printf("Goals: %d lines of the month in %d creditors shown < 300 ms; one creditor of %d lines with "
                "balances < 200 ms; deductions export of %d assignments < 500 ms\n",
                kAssignments, kCreditors, kLargest, kAssignments);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
