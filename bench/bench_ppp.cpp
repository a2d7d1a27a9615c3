// The annual return PPP: "Poka`i podatke" over a year of 10,000 employees
// with 12 final calculations each, 2,000 compensations and 5,000 other
// incomes, and both filing files of 10,000 rows.
// Goals: the showing under 1 s; the files under 0.3 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "returns/annualppp.h"
#include "returns/frmPPP.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times the yearly sums behind the PPP window and the writing of its two filing files. prepare()
// fills a payroll and a company database for 2015 and leaves both open in the program state, so
// main() calls it before the benchmarks run. One benchmark drives the window itself; the other
// gets the same year's sums directly and passes them on as two list models, one for each group of
// recipients.
constexpr int kEmployees = 10000;

void prepare(const QString& folder)
{
    const QString file = folder + QStringLiteral("/plate.mdb");
    Schema::createTemplateDatabase(file);
    auto db = Database::open(file);
    Transaction t(*db);
    for (int id = 1; id <= kEmployees; ++id) {
        // Every tenth employee is marked nije_u_ro, which gives 1,000 marked and 9,000 unmarked,
        // so both lists of the return get rows.
        db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, ADRESA, nije_u_ro) "
                                   "VALUES (?, ?, 'Marko', ?, 'Ulica 1', ?)"),
                    {id, QStringLiteral("Petrovi}%1").arg(id), QString::number(101199071000LL + id), id % 10 == 0});
        // Twelve equal months for each employee, with a gross that differs from person to person:
        // employee 1 has 100001.25 a month, or 1,200,015 from salaries over the year.
        for (int m = 1; m <= 12; ++m)
            db->execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, porez_na_zaradu, "
                                       "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Oslobodjenje) "
                                       "VALUES (?, ?, 2015, ?, 1000.5, 1400.25, 515.75, 75.5, 1500)"),
                        {id, m, 100000.25 + id});
    }
    // The ids run 1, 6, 11 up to 9996, so each of the 2,000 rows meets a different existing
    // employee. The months cycle from 1 to 12, and porodiljsko alternates between 0 and 1.
    for (int i = 0; i < 2000; ++i)
        db->execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, BRUTO, "
                                   "porez_na_zaradu) VALUES (?, ?, ?, 2015, 5000, 500)"),
                    {i % 2, i * 5 + 1, i % 12 + 1});
    db->execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (tip_noz, Naziv, Datum) VALUES (6, 'U', '2015-06-01')"));
    // These go to the odd ids from 1 to 9999. Ids ending in 1 therefore have salaries, a
    // compensation and other income to be summed together. No new person appears, so the number of
    // recipients stays at kEmployees.
    for (int i = 0; i < 5000; ++i)
        db->execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos) "
                                   "VALUES (1, ?, 2500, 250)"),
                    {i * 2 + 1});
    t.commit();
    db.reset();
    // From here on the program state owns the connection, and the benchmarks take it from there.
    programState().gBazaPlate = Database::open(file);
    const QString company = folder + QStringLiteral("/tardralen.mdb");
    Schema::createCompanyDatabase(company);
    programState().gBazaPreduzeca = Database::open(company);
    programState().gBazaPreduzeca->execute(QStringLiteral("INSERT INTO podaci (naziv) VALUES ('Firma')"));
}

void BM_ShowYearSums(benchmark::State& state)
{
    frmPPP window;
    window.cmbMesec->setCurrentIndex(0);
    window.cmbMesec2->setCurrentIndex(11);
    // The year is added before it is selected, because setCurrentText on a list that can't be
    // edited picks an existing item and otherwise changes nothing.
    window.cmbGod->addItem(QStringLiteral("2015"));
    window.cmbGod2->addItem(QStringLiteral("2015"));
    window.cmbGod->setCurrentText(QStringLiteral("2015"));
    window.cmbGod2->setCurrentText(QStringLiteral("2015"));
    for (auto _ : state) {
        window.cmdPokazi_Click();
        // The two lists together must hold each employee once. As the same window is used for
        // every pass, this also catches rows left over from the pass before.
        if (window.modelRO().rowCount() + window.modelVRO().rowCount() != kEmployees)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_ShowYearSums)->Unit(benchmark::kMillisecond);

void BM_FilingFiles(benchmark::State& state)
{
    TextListModel ro(AnnualPPP::columns());
    TextListModel vro(AnnualPPP::columns());
    // Summing and sorting into the two models happens before the timed loop, so only the writing
    // is measured.
    for (const AnnualPPP::Recipient& r : AnnualPPP::firmSums(*programState().gBazaPlate, *AnnualPPP::period(1, 2015, 12, 2015)))
        AnnualPPP::appendNumbered(r.vanRadnogOdnosa ? vro : ro, r.row);
    AnnualPPP::Form form;
    form.pib = QStringLiteral("101234567");
    form.godina = QStringLiteral("2015");
    // The form keeps pointers to the models, so they have to live as long as it is used.
    form.ro = &ro;
    form.vro = &vro;
    const QString folder = *driveFolder(QStringLiteral("F"));
    for (auto _ : state) {
        QString error;
        if (!AnnualPPP::writeFilingFiles(folder, form, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_FilingFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRALEN_HOME", dir.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    // Needs DRALEN_HOME set and the application object built. It runs once, whichever benchmarks
    // are selected on the command line.
    prepare(dir.path());
    std::printf("Goals: year sums of %d employees x 12 months shown < 1000 ms; both filing files < 300 ms\n",
                kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done before the temporary folder is removed at the end of main().
    programState().reset();
    return 0;
}
