// The PPP-PD return with 10,000 rows.
// Goals: the XML export of 10,000 ticked rows under 0.3 s; a fill of 10,000
// rows shown with their totals under 0.3 s.
#include "app/programstate.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/ppppdxml.h"
#include "platform/numbers.h"
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times the PPP-PD return at 10,000 rows in two ways: building and writing its XML, and filling
// the window. Both start from rowCells(), which makes one row as texts. The export takes these
// rows ticked, from rows(), together with header(); the window gets them through the calls a
// filler makes, with the amounts already converted. No database is prepared here.
constexpr int kRows = 10000;

// Gives 25 texts, whose positions are the column numbers: 2 to 9 hold person and work data, 10 to
// 23 amounts, and 24 the running number. For i = 1, cell 8 is "161", cell 10 "50001.50" and cell
// 17 "1500"; even rows have "0" in cell 17.
QStringList rowCells(int i)
{
    return {QString(), "1", QStringLiteral("%1").arg(101198071000LL + i), QStringLiteral("Petrovi}%1").arg(i),
            "Marko", "016", "101101000", "31", QString::number(160 + i % 30), "168",
            QStringLiteral("%1.50").arg(50000 + i), "40000.5", "4000.05", "50000.5", "12750.13", "5150.03",
            "375.01", i % 2 ? "1500" : "0", "0", "0", "0", "0", "36000.25", "100", QString::number(i)};
}

const std::vector<PPPPDRow>& rows()
{
    // Built at the first call and kept, so later calls return the same rows without copying them.
    static const std::vector<PPPPDRow> all = [] {
        std::vector<PPPPDRow> r;
        for (int i = 1; i <= kRows; ++i)
            r.push_back({rowCells(i), true});
        return r;
    }();
    return all;
}

PPPPDHeader header()
{
    PPPPDHeader h;
    h.vrstaPrijave = QStringLiteral("1 - Prijava");
    h.mesec = QStringLiteral("03 - Mart");
    h.godina = QStringLiteral("2016");
    h.datumPlacanja = QDate(2016, 3, 31);
    h.tipIsplatioca = QStringLiteral("1 - Pravno lice - nije iz buz`eta");
    // The "&" can't stand as it is in XML text, so the name also takes the export through its
    // escaping.
    h.naziv = QStringLiteral("Mlin & Pekara ^a~ak");
    h.konacna = true;
    return h;
}

// Building both documents and putting both files in place.
void BM_XmlExport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("ppppd.xml"));
    const QString second = dir.filePath(QStringLiteral("ppppd2.xml"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QList<QByteArray> docs = PPPPDXml::documents(header(), rows(), QDate(2016, 4, 5));
        // Both documents go to the same two paths in each pass, so from the second pass on the
        // files already exist.
        if (PPPPDXml::write(first, second, docs) != PPPPDXml::WriteResult::Written)
            state.SkipWithError("not written");
        bytes = docs[0].size() + docs[1].size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_XmlExport)->Unit(benchmark::kMillisecond);

// A filler's whole protocol on the shown window, drawn once afterwards.
void BM_FillShown(benchmark::State& state)
{
    frmPPPPD window;
    window.resize(1200, 700);
    window.show();
    // As the fillers hand rows over: the amounts as amounts.
    std::vector<ListCells> cells;
    // The conversion is done before timing. Columns 10 to 23 become amounts and the others stay
    // text, as readMoney is applied to that range alone.
    for (int i = 1; i <= kRows; ++i) {
        const QStringList texts = rowCells(i);
        ListCells row(texts);
        for (int c = 10; c <= 23; ++c)
            row[std::size_t(c)] = readMoney(texts[c]);
        cells.push_back(std::move(row));
    }
    for (auto _ : state) {
        // Emptied first, as the window is kept between passes; otherwise the second pass would add
        // its rows to the 10,000 already there.
        window.Isprazni();
        for (const ListCells& c : cells)
            window.DodajRed(c);
        window.PostaviPeriod(3, 2016);
        window.StiklirajSve();
        // grab() draws the window into a picture at once, without waiting for the event loop, so
        // the cost of painting is part of each pass.
        benchmark::DoNotOptimize(window.grab());
        // An empty first total would mean the rows were added without being summed.
        if (window.txtUk[0]->text().isEmpty())
            state.SkipWithError("no totals");
    }
}
BENCHMARK(BM_FillShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, which reads it while being built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Goals: XML export of %d ticked rows < 300 ms, fill of %d rows shown with totals < 300 ms\n", kRows,
                kRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    programState().reset();
    return 0;
}
