// The net-based month's batch: 10,000 employees with a year of stored
// calculations and two deductions each, every one red at the start, each
// loaded, calculated and posted with its lines; without a window, and
// through the window as a user runs it (offscreen, "OBRACUNAJ SVE" clicked),
// also for 1,000 and 3,000 employees, which shows that it grows linearly.
// Goals: the batch under 2 s either way, through the window within 1.3x of
// the run without it; the employee list of 10,000 employees under 0.3 s.
#include "calc/calccontext.h"
#include "calc/deductions.h"
#include "calc/frmObracunNeto.h"
#include "calc/netsession.h"
#include "db/schema.h"
#include "platform/database.h"
#include "windowbench.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

int kEmployees = 10000;

void fill(Database& db, int employees)
{
    Transaction t(db);
    db.execute("DELETE FROM postavke");
    db.execute("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, 0, 176)");
    db.execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
               "cena_rada_pre_umanjenja, porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
               "Doprinosi_PIO_F, Doprinosi_zo_F, topli_obrok, minimalna_osnovica) "
               "VALUES (3, 2024, 25000, 60000, 60000, 10, 14, 5.15, 0.75, 10, 5.15, 4000, 45950)");
    db.execute("INSERT INTO obustaveproc (id_obustava_proc, obustava, procenat, Tip) VALUES (1, 'Sindikat', 1, 0)");
    db.execute("INSERT INTO obustaveproc (id_obustava_proc, obustava, procenat, Tip) VALUES (2, 'Kasa', 500, 1)");
    for (int id = 1; id <= employees; ++id) {
        db.execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum) VALUES (?, ?, 'Ime', ?, "
                   "'2015-02-01')",
                   {id, QStringLiteral("Prezime%1").arg(id), 1 + (id % 40) * 0.1});
        for (int kind : {1, 2})
            db.execute("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos) "
                       "VALUES (?, ?, '2000-01-01', '2099-12-31', 500)",
                       {kind, id});
        for (int k = 1; k <= 12; ++k) {
            const int m = (k + 1) % 12 + 1;  // March 2023 to February 2024
            const int g = k <= 10 ? 2023 : 2024;
            db.execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, BRUTO, NETO, osnovna_bruto) "
                       "VALUES (?, ?, ?, 168, 90000, 64000, 80000)",
                       {id, m, g});
        }
    }
    t.commit();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The batch as a user runs it: the window opened on the month, the button
// clicked; the messages answered by a script. Seconds, -1 when it failed.
double batchThroughTheWindow(int employees)
{
    WindowBench program;
    const QString path = program.base.filePath(QStringLiteral("plate.mdb"));
    Schema::createTemplateDatabase(path);
    ProgramState& ps = programState();
    ps.gBazaPlate = Database::open(path);
    fill(*ps.gBazaPlate, employees);
    ps.gMesecObracuna = QStringLiteral("3");
    ps.gGodinaObracuna = 2024;
    ps.gKonacniObracun = true;
    registerNetCalculationWindow();
    auto* w = qobject_cast<frmObracunNeto*>(WindowRegistry::openChild(QStringLiteral("frmObracunNeto")));
    if (!w)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    w->cmdAUTO->click();
    const double s = seconds(std::chrono::steady_clock::now() - start);
    const int posted =
        ps.gBazaPlate->queryValue("SELECT count(*) FROM obracuni WHERE MEsec = 3 AND GODINA = 2024").toInt();
    WindowRegistry::closeChild(w);
    return posted == employees ? s : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        kEmployees = std::atoi(argv[1]);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.mdb"));
    Schema::createTemplateDatabase(path);
    auto db = Database::open(path);
    fill(*db, kEmployees);

    NetContext ctx;
    ctx.baza = db.get();
    ctx.postavke.nacinObracuna = 1;
    ctx.postavke.fiksniSati = 176;
    ctx.obustave = [](NetSheet& sheet, const NetContext& c) {
        if (sheet.konacni())
            obracunajObustave(sheet, c);
        else
            obracunajObustaveAkontacije(sheet, c);
    };
    NetCalcSession session(ctx, netCalcServices(ctx));
    if (!session.open(3, 2024, true))
        return 1;

    auto start = std::chrono::steady_clock::now();
    session.list.load(*db, 3, 2024, true);
    const double list = seconds(std::chrono::steady_clock::now() - start);
    std::printf("employee list of %d employees: %.3f s (goal 0.3 s)\n", kEmployees, list);

    start = std::chrono::steady_clock::now();
    session.obracunajSve();
    const double batch = seconds(std::chrono::steady_clock::now() - start);
    const int posted = db->queryValue("SELECT count(*) FROM obracuni WHERE MEsec = 3 AND GODINA = 2024").toInt();
    const int lines = db->queryValue("SELECT count(*) FROM obracun_obustava").toInt();
    std::printf("batch of %d employees: %.3f s, %.1f us per employee (goal 2 s); posted %d, lines %d, red %d\n",
                kEmployees, batch, batch * 1e6 / kEmployees, posted, lines, session.list.notCalculated());
    if (posted != kEmployees)
        return 1;

    return printWindowRuns(batchThroughTheWindow, kEmployees, batch) ? 0 : 1;
}
