/*
 * Drives the run-list window through its buttons and checks what reaches the printer. Each test
 * stores employees and calculations, opens the window through its menu action, chooses a month and
 * presses cmdPokazi before any print button, because printing works on the rows shown. Output goes
 * to a recorder, or to PDF files in one pass, and dialogs are answered from a queue in ui that
 * must be filled before the click that asks. The tests cover a failing company record, single and
 * collective slips, printing per unit, and one column's contents.
 */
#include "app/menudispatch.h"
#include "calc/grossposting.h"
#include "app/windowregistry.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollwindows.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include "runlistfixture.h"
#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace {

// The run list's print buttons as the user presses them.
class RunListPrintTest : public RunListTest {
protected:
    void SetUp() override
    {
        // The base comes first; the two registrations then supply the window and the menu action
        // that open() depends on.
        RunListTest::SetUp();
        registerPayrollWindows();
        registerMenuDispatch();
    }

    frmSpisakZarada* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction("mnuSpisObr"));
        return WindowRegistry::find<frmSpisakZarada>();
    }

    static void choose(frmSpisakZarada* w, int mesec, int godina, int isplata, int rj = 0)
    {
        // Month and year become combo positions: March is index 2 and 2024 is index 15, as the
        // year list starts at 2009. The last two arguments are positions already.
        w->cmbMEsec->setCurrentIndex(mesec - 1);
        w->cmbGod->setCurrentIndex(godina - 2009);
        w->cmbIsplata->setCurrentIndex(isplata);
        w->cmbRJ->setCurrentIndex(rj);
    }

    static int count(const RecordingPrinterBackend& r, int document, const QString& text)
    {
        int n = 0;
        for (const auto& item : r.items())
            n += item.document == document && item.text == text;
        return n;
    }
};

TEST_F(RunListPrintTest, AnUnreadableCompanyRecordIsReportedAndNothingPrints)
{
    setSettings(0, false);
    const qint64 id = addEmployee("Zoric", "X");
    postFinal(id, 3, 2024, {{"NETO", 60000}, {"BRUTO", 80000}});
    addParameters(3, 2024);
    ScopedRecordingPrinter printed;
    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 0);
    w->button("cmdPokazi")->click();
    // Showing the month must work before the company database is replaced, so that the later error
    // can only come from printing.
    ASSERT_EQ(w->runList().listSpisak->rowCount(), 1);
    w->listSpisak->selectRow(0);
    // A company database without the company record's table.
    programState().gBazaPreduzeca = Database::open(path("plate.mdb"));
    // Drops earlier dialogs, so the single one counted below belongs to the print click.
    ui.clear();
    w->button("cmdObracun")->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod stampanja!"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(printed->documentsEnded(), 0);
    EXPECT_TRUE(printed->items().empty());
    // The program state is shared beyond this window, so the substitute database is released
    // before the test ends.
    programState().gBazaPreduzeca.reset();
}

TEST_F(RunListPrintTest, OneSlipThenAllSlipsUnpaidOnTheRecorderAndAsPdfFiles)
{
    setSettings(0, false);
    // Added out of alphabetical order on purpose for the check below: the window sorts them, which
    // makes row 1 Markovic.
    for (const char* name : {"Zoric", "Antic", "Markovic"}) {
        const qint64 id = addEmployee(name, "X");
        postFinal(id, 3, 2024, {{"NETO", 60000}, {"BRUTO", 80000}, {"tekuci_Racun", "160-1"}});
    }
    addParameters(3, 2024);

    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "recorder");
        std::unique_ptr<ScopedRecordingPrinter> printed;
        const QString saved = currentPrinterName();
        if (pdf) {
            // The current printer is dropped before the name changes, so the next print job starts
            // from the PDF name rather than from a printer already in use.
            currentPrinter().reset();
            setCurrentPrinterName(kPdfPrinterName);
        } else {
            printed = std::make_unique<ScopedRecordingPrinter>();
        }
        frmSpisakZarada* w = open();
        choose(w, 3, 2024, 0);
        w->button("cmdPokazi")->click();
        ASSERT_EQ(w->runList().listSpisak->rowCount(), 3);
        w->optIspl2->setChecked(true);
        w->listSpisak->selectRow(1);
        w->button("cmdObracun")->click();
        // Queued after the single slip and before cmdSvi, so the date answers the question of the
        // collective print. The check that all answers were used proves it was asked.
        ui.answer(QDate(2024, 3, 15));
        w->button("cmdSvi")->click();
        EXPECT_TRUE(ui.allAnswersUsed());

        if (pdf) {
            currentPrinter().reset();
            setCurrentPrinterName(saved);
            // One file for the single slip and one for all three employees together; the recorder
            // checks do not apply to this pass.
            EXPECT_EQ(QDir(path("pdf")).entryList(QDir::Files).size(), 2);
            continue;
        }
        const RecordingPrinterBackend& r = printed->record();
        ASSERT_EQ(r.documentsEnded(), 2);
        EXPECT_EQ(count(r, 1, "Markovic X"), 1);
        QStringList names;
        // Names are gathered in the order printed, so the comparison checks the sorting as well as
        // that nobody is missing or doubled.
        for (const auto& item : r.items())
            if (item.document == 2 && item.text.endsWith(" X"))
                names << item.text;
        EXPECT_EQ(names, (QStringList{"Antic X", "Markovic X", "Zoric X"}));
        int pages = 0;
        for (const auto& p : r.pages())
            pages += p.document == 2;
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(count(r, 2, "NEISPLA]ENA NETO ZARADA"), 3);
        EXPECT_EQ(count(r, 2, "Datum dospelosti neispla}ene zarade 15.03.2024"), 3);
        // Closed so that the PDF pass opens its own window.
        w->close();
    }
}

TEST_F(RunListPrintTest, PublicSlipsAndRecordPerUnitLeaveAllUnitsShown)
{
    setSettings(1, true);
    const qint64 u1 = addUnit("Uprava");
    // This unit gets no employees, which makes it the test for how each button treats an empty
    // unit.
    addUnit("Prodaja");
    const qint64 u3 = addUnit("Magacin");
    const qint64 a = addEmployee("Antic", "Ana", int(u1));
    const qint64 b = addEmployee("Bojic", "Bora", int(u3));
    for (qint64 id : {a, b}) {
        postFinal(id, 3, 2024, {{"NETO", 60000}, {"BRUTO", 80000}});
        postAdvance(id, 3, 2024, {{"NETO", 20000}, {"BRUTO", 27000}});
    }
    addParameters(3, 2024);
    ScopedRecordingPrinter printed;

    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 2);
    w->button("cmdPokazi")->click();
    ui.answer(QDate(2024, 3, 15));
    w->button("cmdSvi")->click();
    const RecordingPrinterBackend& r = printed.record();
    // Slips skip the empty unit, so units 1 and 3 give one document each, while the record printed
    // below covers all three.
    ASSERT_EQ(r.documentsEnded(), 2);
    EXPECT_TRUE(r.titles().at(0).contains("RJ 1 - Uprava"));
    EXPECT_TRUE(r.titles().at(1).contains("RJ 3 - Magacin"));
    EXPECT_EQ(count(r, 1, "KONA^NI OBRA^UN - CEO MESEC"), 1);
    EXPECT_EQ(count(r, 2, "Isplata za mesec: 3 - Mart - 2024"), 1);
    // Printing goes through the units one by one, so the label and the row count show that the
    // window is back on all units with both employees.
    EXPECT_TRUE(unicodeToYu(w->lblRJ->text()).startsWith("0 - "));
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 2);

    // Without clearing, the two slip documents would count too and the total below would be 5
    // instead of 3.
    printed.record().clear();
    w->button("cmdSpisak")->click();
    EXPECT_EQ(printed.record().documentsEnded(), 3);  // every unit, the empty one too
    EXPECT_EQ(count(printed.record(), 2, "Radna jedinica: 2 - Prodaja"), 1);
    EXPECT_TRUE(unicodeToYu(w->lblRJ->text()).startsWith("0 - "));
    EXPECT_TRUE(ui.shown().size() == 1);  // only the pay-date dialog
}

// A gross-based firm: the payroll record's "God.sta`a" prints the years of
// service each calculation used, as the gross posting stored them, at the
// column's right end on the first line of the employee's row.
TEST_F(RunListPrintTest, PayrollRecordPrintsTheYearsOfServiceOfTheGrossPosting)
{
    setSettings(0, false);
    addParameters(3, 2024);
    const std::pair<const char*, int> years[] = {{"Antic", 10}, {"Bojic", 5}, {"Cvetic", 2}, {"Dinic", 25}};
    for (const auto& [prezime, godine] : years) {
        GrossSheet s;
        s.setText(GrossField::txtID_Radnik, QString::number(addEmployee(prezime, "X")));
        s.setText(GrossField::lblMesec, QStringLiteral("3"));
        s.setText(GrossField::lblGodina, QStringLiteral("2024"));
        s.setText(GrossField::txtGRD, QString::number(godine));
        s.setText(GrossField::txtBruto, QStringLiteral("80000"));
        s.setText(GrossField::txtNeto, QStringLiteral("60000"));
        // The calculation goes through the real gross posting instead of a directly written row,
        // so the years checked below are those the posting stored from txtGRD.
        postGrossCalculation(db(), s, {});
    }
    ScopedRecordingPrinter printed;
    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 0);
    w->button("cmdPokazi")->click();
    w->button("cmdSpisak")->click();
    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.documentsEnded(), 1);
    const auto* heading = r.findText(QStringLiteral("God.sta`a"));
    ASSERT_TRUE(heading);
    // Figures of different widths share a right end, not a left one. If the heading ended at 112
    // mm, a 2 mm wide "5" would have to start at 110 mm.
    const double columnEnd = heading->x + printedWidth(*heading);
    for (const auto& [prezime, godine] : years) {
        SCOPED_TRACE(prezime);
        const auto* name = r.findText(QString::fromLatin1(prezime));
        ASSERT_TRUE(name);
        QStringList inColumn;
        // The surname fixes page and height, and the right end fixes the column to within 0.01.
        // Comparing with a one-item list fails both when the figure is missing and when something
        // else ends at the same place.
        for (const auto& item : r.items())
            if (item.kind == RecordingPrinterBackend::Kind::Text && item.page == name->page && item.y == name->y
                && std::abs(item.x + printedWidth(item) - columnEnd) < 0.01)
                inColumn << item.text;
        EXPECT_EQ(inColumn, QStringList{QString::number(godine)});
    }
}

}  // namespace
