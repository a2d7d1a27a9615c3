// Jubilee and annual award orders of 10,000 payee rows each (10,000 employees
// in 20 banks) in their windows: choosing an order lists it with its totals,
// and its payout list goes to the recording printer; the jubilee order fills
// the PPP-PD return, the annual order's first 1,000 payees get their payment
// orders.
// Goals: the choice under 0.3 s in either window, the payout list under 2 s,
// the PPP-PD fill under 0.3 s, the payment orders of 1,000 payees under 2 s.
#include "windowbench.h"
#include "db/schema.h"
#include "contracts/frmPPPPD.h"
#include "otherincome/awardprint.h"
#include "otherincome/awardwindow.h"
#include "otherincome/otherincomewindows.h"
#include "platform/database.h"
#include "payments/paymentorder.h"
#include "platform/printer.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times the award windows over orders of 10,000 payees. The test data is written to one database
// file, and each benchmark opens that file again as the program's own database, opens a window by
// its kind and chooses the first order before it works on the rows. Kind 1 is the jubilee order
// and kind 2 the annual one; the same number is the order's id and type in the data. Each pass
// checks a count or a total, so a pass that did no work is reported as an error.
constexpr int kEmployees = 10000;
constexpr int kBanks = 20;

// Only the directory and the path are kept. The connection that writes the data is local to the
// constructor and closes there, so the windows open the finished file themselves.
struct Fixture {
    QTemporaryDir dir;
    QString file;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        std::unique_ptr<Database> db = Database::open(file);
        // One transaction holds the 30,022 inserts, which spares a commit for each. It is declared
        // after the connection and so is destroyed before it.
        Transaction t(*db);
        for (int b = 1; b <= kBanks; ++b)
            db->execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (?, ?, ?)"),
                        {b, QStringLiteral("Banka %1").arg(b), QStringLiteral("160-%1").arg(b)});
        // The order's id equals its kind, so the payee rows below reach the jubilee order with
        // id_noz 1 and the annual one with 2.
        for (int kind : {1, 2})
            db->execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum, porez_zarade, "
                                       "neoporezivi_deo, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) "
                                       "VALUES (?, ?, 'Nagrade', '2024-05-10', 10, 10000, 14, 5.15, 0.75)"),
                        {kind, kind});
        for (int e = 1; e <= kEmployees; ++e) {
            // Employee 1 goes to bank 2 and employee 20 to bank 1, which gives 500 employees to
            // each bank. The account number is padded to 13 digits.
            db->execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) "
                                       "VALUES (?, 'Prezime', 'Ime', ?, ?, '0101990710123')"),
                        {e, 1 + e % kBanks, QStringLiteral("160-%1-11").arg(e, 13, 10, QLatin1Char('0'))});
            // The amounts agree with the order's rates: 98888.89 less the 10000 free of tax leaves
            // 88888.89, 10% of that is 8888.89, and gross less tax is the net 90000.
            db->execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, POrez_iznos, "
                                       "neoporezivi_deo) VALUES (1, ?, 90000, 98888.89, 8888.89, 10000)"),
                        {e});
            // Here contributions come off the gross as well: 55634.80 - 4563.48 - 7788.87 -
            // 2865.19 - 417.26 = 40000. The total obligation adds the second set of contributions
            // to the gross: 55634.80 + 11071.32 = 66706.12.
            db->execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, POrez_iznos, "
                                       "neoporezivi_deo, Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, Doprinosi_PIO_F, "
                                       "Doprinosi_zo_F, Doprinosi_nez_F, ukupno_obaveza) "
                                       "VALUES (2, ?, 40000, 55634.8, 4563.48, 10000, 7788.87, 2865.19, 417.26, "
                                       "7788.87, 2865.19, 417.26, 66706.12)"),
                        {e});
        }
        t.commit();
    }
};

Fixture& fixture()
{
    // Built by the first call and shared by the later ones, so a benchmark must not change the
    // file in a way that another would notice.
    static Fixture f;
    return f;
}

AwardWindow* openWindow(benchmark::State& state, int kind)
{
    programState().gBazaPlate = Database::open(fixture().file);
    registerOtherIncomeWindows();
    auto* w = qobject_cast<AwardWindow*>(
        WindowRegistry::openChild(kind == 1 ? QStringLiteral("frmJubilarne") : QStringLiteral("frmGodisnje")));
    // The cast gives null both for no window and for one of another class. Marking the error does
    // not leave the function, so every caller must test the result before using it.
    if (!w)
        state.SkipWithError("window did not open");
    return w;
}

void BM_ChooseOrder(benchmark::State& state)
{
    WindowBench program;
    const int kind = int(state.range(0));
    AwardWindow* w = openWindow(state, kind);
    if (!w)
        return;
    // 10,000 payees at 90,000 net make 900,000,000, and at 40,000 they make 400,000,000. The text
    // must match the window's number format too.
    const QString net = kind == 1 ? QStringLiteral("900,000,000.00") : QStringLiteral("400,000,000.00");
    for (auto _ : state) {
        // From the second pass on, index 0 is already current, and a combo box signals no index
        // change when it is set again. Emptying the text first makes the choice a change of text
        // in each pass.
        w->cmbNalog->setEditText(QString());
        w->cmbNalog->setCurrentIndex(0);
        // Kept inside the timed part, so work that the choice leaves in the event queue counts as
        // well.
        QCoreApplication::processEvents();
        if (w->rows().rowCount() != kEmployees || w->box(QStringLiteral("txtUkNeto"))->text() != net)
            state.SkipWithError("rows or totals missing");
    }
}
BENCHMARK(BM_ChooseOrder)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

void BM_PayoutList(benchmark::State& state)
{
    WindowBench program;
    const int kind = int(state.range(0));
    AwardWindow* w = openWindow(state, kind);
    if (!w)
        return;
    // The order is chosen before the loop, so the time covers the printing and not the listing.
    w->cmbNalog->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ScopedRecordingPrinter printer;
    for (auto _ : state) {
        state.PauseTiming();
        // The record is emptied with the clock stopped. Without this the second pass would find
        // two ended documents and fail the check for one.
        printer.record().clear();
        state.ResumeTiming();
        StampajSpisakOstalih(*w, std::nullopt, QImage());
        if (printer->documentsEnded() != 1)
            state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_PayoutList)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

void BM_JubileePPPPD(benchmark::State& state)
{
    WindowBench program;
    registerReturnWindows();
    auto* w = qobject_cast<frmJubilarne*>(openWindow(state, 1));
    if (!w)
        return;
    w->cmbNalog->setCurrentIndex(0);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        w->cmdIZvoz->click();
        // The return window is looked up after each click. An exact count also shows that a
        // repeated click replaces the rows: appending would give 20,000 in the second pass.
        auto* ppppd = WindowRegistry::find<frmPPPPD>();
        if (!ppppd || ppppd->model().rowCount() != kEmployees)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_JubileePPPPD)->Unit(benchmark::kMillisecond);

void BM_AnnualPaymentOrders(benchmark::State& state)
{
    WindowBench program;
    AwardWindow* w = openWindow(state, 2);
    if (!w)
        return;
    w->cmbNalog->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The first 1,000 payees of the order.
    std::vector<TextListRow> rows = w->rows().rows();
    // Cuts a copy of the listed rows, which then replaces the window's list. The order in the
    // database keeps its 10,000 payees.
    rows.resize(1000);
    w->rows().setRows(std::move(rows));
    // The payer's name and town are read from the company record for every order.
    const QString company = program.base.filePath(QStringLiteral("tardralen.mdb"));
    Schema::createCompanyDatabase(company);
    std::unique_ptr<Database> preduzece = Database::open(company);
    preduzece->execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad) VALUES ('Firma', 'Ulica 1', 'Grad')"));
    PaymentOrderFirm firma;
    // A plain pointer: the connection stays owned by the local above, which outlives the loop.
    firma.preduzece = preduzece.get();
    ScopedRecordingPrinter printer;
    for (auto _ : state) {
        state.PauseTiming();
        printer.record().clear();
        state.ResumeTiming();
        // The expected count is 1001, one more than the 1,000 payees left in the list.
        if (StampajNalogeOstalih(*w, firma, 1, {QStringLiteral("160-1"), QStringLiteral("840-1"), {}}) != 1001)
            state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_AnnualPaymentOrders)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // With this one the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: an award order of %d rows chosen and totalled < 300 ms in either window; its payout list to "
                "the recording printer < 2000 ms; the jubilee PPP-PD fill < 300 ms; the payment orders of 1,000 payees "
                "< 2000 ms\n",
                kEmployees);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
