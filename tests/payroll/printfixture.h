#pragma once
// A run list held in memory for the print routines, a few stored rows, and
// recorded printouts compared with golden files by anchor.
#include "payroll/payrollprint.h"
#include "payroll/runlistview.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "../support/testsupport.h"
#include <QtCore/QStringList>
#include <map>
#include <vector>

using Cells = std::vector<QString>;
using Item = RecordingPrinterBackend::Item;

// A listSpisak row: id, "Prezime Ime", surname, first name, work unit, and
// the other cells by column.
Cells listRow(int id, const QString& prezime, const QString& ime, int unit,
              const std::map<int, QString>& cells = {});

class FakeRunList : public RunListView {
public:
    // The month's rows of every unit, from which a showing takes its rows.
    std::vector<Cells> month;
    std::vector<Cells> shown;
    int selected = -1;
    std::vector<Cells> owner;
    bool ownerShown = false;
    QString mesec = QStringLiteral("3 - Mart"), godina = QStringLiteral("2024");
    QString isplata = QStringLiteral("0 - Kona~na"), rj = QStringLiteral("0 - Sve radne jedinice");
    bool isplataEnabled = false;
    QStringList units{QStringLiteral("0 - Sve radne jedinice")};
    int rjIndex = 0;
    MonthRates rateLabels;
    RunListTotals totalBoxes;
    bool opt1 = true;
    QDate dt1{2024, 4, 5}, dt2{2024, 3, 31};
    QString razlog = QStringLiteral("Teku}a nelikvidnost");
    bool pip = false;
    QImage picture;
    SlipValues values;
    QDate& datumIsplate = values.mDatumIsplate;
    bool& neisplaceno = values.mNeisplaceno;
    // Every showing asked for (month, year, part, unit index); the one of
    // number closeAt closes the window.
    std::vector<QStringList> showings;
    int closeAt = -1;
    bool closed = false;

    // Shows `month` filtered by the unit of cmbRJ, with totals, as the window would.
    void showAll();

    // The run list of the fields above as they stand.
    const RunList& runList() const override;
    QString cmbMEsecText() const override { return mesec; }
    QString cmbGodText() const override { return godina; }
    RunListModel& auxiliaryList(int n) override;
    QString cmbRJText() const override { return units.value(rjIndex); }
    bool cmbIsplataEnabled() const override { return isplataEnabled; }
    int cmbRJCount() const override { return int(units.size()); }
    void selectRJ(int index) override;
    bool optIspl1Selected() const override { return opt1; }
    std::optional<QDate> dtIspl1Date() const override { return dt1; }
    std::optional<QDate> dtIspl2Date() const override { return dt2; }
    QString txtRazlogText() const override { return razlog; }
    bool chkPiPChecked() const override { return pip; }
    QImage pPiPPicture() const override { return picture; }
    SlipValues& slipValues() override { return values; }
    bool showMonth(const QString& m, const QString& g, const QString& i) override;

private:
    mutable RunList list_{0};
};

// The usual month's rates.
MonthRates sampleRates();
CompanyData sampleCompany();

class PrintTest : public PayrollDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PayrollPrintContext context();
    // Rows written with literal field names; the new row's id.
    qint64 insert(const QString& table, const std::map<QString, QVariant>& values);
    qint64 employee(const QString& prezime, const QString& ime, const std::map<QString, QVariant>& more = {});
    qint64 calculation(const QString& table, qint64 idRadnik, int mesec, int godina,
                       const std::map<QString, QVariant>& values);
    // A booked line and, unless `idOr` is given, a standing assignment for it.
    void deduction(qint64 idObracun, bool akontacija, const QString& kreditor, Money iznos, qint64 idOr);

    std::unique_ptr<ScopedRecordingPrinter> printed;
    FakeRunList list;
    int nacinObracuna = 0;
    bool gNacinObracuna = false;
    QImage logo;
};

// Text items of the recording (of one document when document > 0).
std::vector<const Item*> textItems(const RecordingPrinterBackend& r, int document = 0);
// The first text item equal to `text` (of one document when document > 0).
const Item* text(const RecordingPrinterBackend& r, const QString& text, int document = 0);
// Where a text item ends and its centre, from its left edge and width.
double rightEnd(const Item& item);
double centreOf(const Item& item);

// Compares the recording with tests/payroll/golden/<name>.txt: every text
// with its anchor (left, centre or right end, to 0.01 mm), size and bold,
// every line and picture, page by page. PLATE_UPDATE_GOLDEN=1 writes the file.
void expectGolden(const RecordingPrinterBackend& r, const QString& name);
