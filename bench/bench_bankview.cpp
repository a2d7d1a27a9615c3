// The bank payout view of a second part: 10,000 employees in 20 banks, two
// deduction lines each, with a year of earlier months in the tables; and an
// Intesa file of 10,000 rows; and the same display through the window, its
// button clicked. Goals: a display under 0.3 s, a file under 0.3 s.
#include "../tests/support/accounts.h"
#include "windowbench.h"
#include "db/schema.h"
#include "payments/frmPregledPoBankama.h"
#include "payments/paymentwindows.h"
#include "payments/bankfiles.h"
#include "payments/bankview.h"
#include "platform/database.h"
#include "platform/textfile.h"
#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times the bank payout view, first as a plain object and then through its window, and the writing
// of an Intesa file from it. All three share one database, and the file benchmark changes it by
// moving every employee into one bank. The window benchmark therefore spreads them over the banks
// again before it opens its own connection. Loading and window set-up happen before the timed
// loops.
constexpr int kEmployees = 10000;
constexpr int kBanks = 20;
constexpr int kMonths = 12;

struct Fixture {
    // Declared before the connection, so it is destroyed after it: the database closes before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    Fixture()
    {
        // Set before the first database call, so that code reading this variable finds the
        // temporary directory.
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        db = Database::open(file);
        Transaction t(*db);
        for (int b = 1; b <= kBanks; ++b)
            db->execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (?, ?, ?)"),
                        {b, QStringLiteral("Banka %1").arg(b), QStringLiteral("160-%1").arg(b)});
        for (int e = 1; e <= kEmployees; ++e)
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) "
                                       "VALUES (?, 'Prezime', 'Ime', ?, ?, '0101990710123')"),
                        {e, 1 + e % kBanks, fullAccount(160, e)});
        // Twelve months of 10,000 employees in two tables give 240,000 calculations and 480,000
        // deduction lines. The view has to pick one month out of these.
        for (int m = 1; m <= kMonths; ++m)
            for (int e = 1; e <= kEmployees; ++e)
                for (const char* table : {"obracuni", "akontacija_obracuni"}) {
                    // The table name is put into the text because an SQL placeholder can stand for
                    // a value but not for a table. Both names come from the fixed list above.
                    db->execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA, NETO, solidarni_porez) "
                                               "VALUES (?, ?, 2024, ?, 0)")
                                    .arg(QLatin1String(table)),
                                {e, m, 50000.0 + e});
                    // Must be read before the deduction lines are inserted, as each of those
                    // inserts changes the last row id of the connection.
                    const qint64 id = db->queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
                    // The first letter tells the two table names apart. The flag is needed because
                    // a calculation and an advance can have the same id, and their deduction lines
                    // lie in one table.
                    const bool akontacija = table[0] == 'a';
                    for (double iznos : {100.5, 200.25})
                        db->execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, "
                                                   "id_obustava, Iznos) VALUES (?, ?, 1, ?)"),
                                    {id, akontacija ? 1 : 0, iznos});
                }
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_SecondPartDisplay(benchmark::State& state)
{
    BankView view(*fixture().db, BankViewKind::Salary);
    view.load();
    for (auto _ : state) {
        view.showSalary(kMonths, 2024, 2, false);
        // The label holds text, so the count is compared as "10000".
        if (view.lblUKZ() != QString::number(kEmployees))
            state.SkipWithError("employees missing");
    }
}
BENCHMARK(BM_SecondPartDisplay)->Unit(benchmark::kMillisecond);

void BM_IntesaFile(benchmark::State& state)
{
    Database& db = *fixture().db;
    // One bank holding every employee.
    db.execute(QStringLiteral("UPDATE radnici SET ID_BAnka = 1"));
    // Created after the update, so that it loads the employees in their new bank. The display is
    // also done before the loop, which leaves the file alone to be timed.
    BankView view(db, BankViewKind::Salary);
    view.load();
    view.showSalary(kMonths, 2024, 2, false);
    for (auto _ : state) {
        const BankFileContents file = FajlIntesa(view, db, QStringLiteral("Abc"), QDate(2024, 6, 5));
        // One record more than there are employees is expected, and nobody refused. The write
        // stands last in the condition, so it runs only if the contents are right, and its time
        // counts.
        if (file.records.size() != kEmployees + 1 || !file.refused.isEmpty()
            || !writeRecordFile(fixture().dir.filePath(file.name), file.records))
            state.SkipWithError("file not written");
    }
}
BENCHMARK(BM_IntesaFile)->Unit(benchmark::kMillisecond);

// The window reads the fixture's database through a connection of the program's own.
void BM_SecondPartDisplayThroughTheWindow(benchmark::State& state)
{
    WindowBench program;
    // The same rule as in the fixture: employee 1 back to bank 2, employee 20 to bank 1.
    fixture().db->execute(QStringLiteral("UPDATE radnici SET ID_BAnka = 1 + id_radnik % ?"), {kBanks});
    programState().gBazaPlate = Database::open(fixture().db->path());
    registerPaymentWindows();
    auto* w = qobject_cast<frmPregledPoBankama*>(WindowRegistry::openChild(QStringLiteral("frmPregledPoBankama")));
    if (!w) {
        state.SkipWithError("window did not open");
        return;
    }
    w->cmbGod->setEditText(QStringLiteral("2024"));
    // Indexes start at 0, so the twelfth month is at index 11.
    w->cmbMEsec->setCurrentIndex(kMonths - 1);
    for (auto _ : state) {
        w->cmbIsplata->setCurrentIndex(2);
        // A click runs the connected handlers before it returns; the call below then lets queued
        // events, such as repaints, count in the time.
        w->cmdPokazi->click();
        QCoreApplication::processEvents();
        if (w->lblUKZ->text() != QString::number(kEmployees))
            state.SkipWithError("employees missing");
    }
}
BENCHMARK(BM_SecondPartDisplayThroughTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: second part of %d employees in %d banks < 300 ms; Intesa file of %d rows < 300 ms\n",
                kEmployees, kBanks, kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
