// Pay slips and payroll records of a large month.
// Goals: the private slips of 1,000 employees with three deduction lines each
// in under 2 s; payroll record 2 of 10,000 rows in under 2 s.
#include "app/programstate.h"
#include "db/schema.h"
#include "payroll/payrollprint.h"
#include "payroll/printrunlist.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSlips = 1000;
constexpr int kRecordRows = 10000;

class MonthList : public PrintRunList {
public:
    std::vector<std::vector<QString>> rows;
    QDate datumIsplate;
    bool neisplaceno = false;

    int rowCount() const override { return int(rows.size()); }
    QString cell(int row, int column) const override { return rows[std::size_t(row)][std::size_t(column)]; }
    int selectedRow() const override { return -1; }
    int ownerRowCount() const override { return 0; }
    QString ownerCell(int, int) const override { return {}; }
    bool ownerListShown() const override { return false; }
    QString lblMesecText() const override { return QStringLiteral("3 - Mart"); }
    QString lblGodinaText() const override { return QStringLiteral("2024"); }
    QString lblISplataText() const override { return QStringLiteral("2 - Drugi deo"); }
    QString lblRJText() const override { return QStringLiteral("0 - Sve radne jedinice"); }
    bool cmbIsplataEnabled() const override { return false; }
    int cmbRJCount() const override { return 1; }
    void selectRJ(int) override {}
    PrintRates rates() const override { return {}; }
    PrintTotals totals() const override
    {
        PrintTotals t;
        t.txtNeto = QString::number(50000.0 * double(rows.size()), 'f', 0);
        t.txtBruto = QString::number(70000.0 * double(rows.size()), 'f', 0);
        return t;
    }
    bool optIspl1Selected() const override { return true; }
    QDate dtIspl1Date() const override { return {2024, 4, 5}; }
    QDate dtIspl2Date() const override { return {2024, 3, 31}; }
    QString txtRazlogText() const override { return {}; }
    bool chkPiPChecked() const override { return false; }
    QImage pPiPPicture() const override { return {}; }
    QDate& mDatumIsplate() override { return datumIsplate; }
    bool& mNeisplaceno() override { return neisplaceno; }
    bool showMonth(const QString&, const QString&, const QString&) override { return true; }
};

std::vector<QString> row(int id)
{
    std::vector<QString> cells(75);
    cells[0] = QString::number(id);
    cells[1] = QStringLiteral("Prezime%1 Ime").arg(id);
    for (int c : {3, 27})
        cells[std::size_t(c)] = QStringLiteral("70000");
    for (int c : {4, 32})
        cells[std::size_t(c)] = QStringLiteral("50000");
    cells[37] = QStringLiteral("Prezime%1").arg(id);
    cells[38] = QStringLiteral("Ime");
    cells[47] = QStringLiteral("3000");
    return cells;
}

struct Fixture {
    QTemporaryDir dir;
    MonthList slips, record;

    Fixture()
    {
        qputenv("DRALEN_HOME", dir.path().toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("plate.mdb"));
        Schema::createTemplateDatabase(file);
        programState().gBazaPlate = Database::open(file);
        Database& db = *programState().gBazaPlate;
        Transaction t(db);
        const qint64 kredit = 1;
        db.execute(QStringLiteral("INSERT INTO obustave_radnici (POCETAK, kraj, Iznos, ukupno_meseci) "
                                  "VALUES ('2023-03-01', '2025-02-01', 1000, 24)"));
        for (int i = 1; i <= kRecordRows; ++i) {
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
            record.rows.push_back(row(i));
            if (i <= kSlips)
                slips.rows.push_back(row(i));
        }
        t.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

PayrollPrintContext context()
{
    PayrollPrintContext ctx;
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
        ScopedRecordingPrinter printed;
        ui.answer(QDate(2024, 4, 5));
        cmdSvi_Click(f.slips, context());
        if (printed->pages().size() != std::size_t(kSlips))
            state.SkipWithError("not every slip printed");
        state.counters["items"] = double(printed->items().size());
    }
    setMessageService(nullptr);
}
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: %d private slips < 2000 ms, record 2 of %d rows < 2000 ms\n", kSlips, kRecordRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programState().reset();
    return 0;
}
