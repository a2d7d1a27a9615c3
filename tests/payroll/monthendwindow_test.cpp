#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/ledgerposting.h"
#include "payroll/payrollwindows.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include "runlistfixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// A ledger posting window standing in for the one to come.
struct LedgerSeen {
    const RunListLedgerSource* spisak = nullptr;
    QString mesec, godina;
    Money bruto;
    int shown = 0;
};
// The registry creates the ledger window, so the test holds no pointer to it and reads this record
// instead. SetUp resets it, or the count of showings would carry over from one test to the next.
LedgerSeen ledgerSeen;

// showModal() reads the totals through the stored source and returns at once, so the click that
// opens it does not block. setSpisak() must have been called before, because the pointer is used
// without a check.
class StandInLedger : public QWidget, public LedgerPostingTarget {
public:
    void setSpisak(const RunListLedgerSource* spisak) override { ledgerSeen.spisak = spisak; }
    void setLblMesec(const QString& text) override { ledgerSeen.mesec = text; }
    void setLblGodina(const QString& text) override { ledgerSeen.godina = text; }
    void showModal() override
    {
        ++ledgerSeen.shown;
        ledgerSeen.bruto = ledgerSeen.spisak->runList().totals.txtBruto;
    }
};

class MonthEndWindowTest : public RunListTest {
protected:
    void SetUp() override
    {
        RunListTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        // The company database is a second file beside the payroll one and has to be open before
        // the return is filled: the PIB 101 inserted here is expected in POD22.
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        programState().gBazaPreduzeca->execute(
            QStringLiteral("INSERT INTO podaci (Naziv, PIB, maticni) VALUES ('Abc', '101', '202')"));
        registerPayrollWindows();
        registerReturnWindows();
        registerMenuDispatch();
        ledgerSeen = {};
    }

    frmSpisakZarada* open()
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // caller has to check the pointer.
        EXPECT_TRUE(WindowRegistry::runAction("mnuSpisObr"));
        return WindowRegistry::find<frmSpisakZarada>();
    }

    // March 2016, gross-based: two employees of two units and the owner.
    void postMonth()
    {
        u1 = addUnit("Proizvodnja");
        u2 = addUnit("Prodaja");
        a = addEmployee("Antic", "Ana", int(u1), false,
                        {{"JMBG", "0101990715001"}, {"sifra_opstine", 70}, {"radno_mesto", "12 - Referent"}});
        z = addEmployee("Zoric", "Zoran", int(u2), false, {{"JMBG", "0202990715002"}, {"vrsta", "01"}});
        o = addEmployee("Owen", "Olga", int(u1), true, {{"JMBG", "0303990715003"}});
        postFinal(a, 3, 2016,
                  {{"BRUTO", 1000}, {"NETO", 700}, {"porez_na_zaradu", 60}, {"Doprinosi_PIO", 140},
                   {"Doprinosi_PIO_F", 120}});
        postFinal(z, 3, 2016, {{"BRUTO", 2000}, {"NETO", 1400}, {"porez_na_zaradu", 120.5}});
        postFinal(o, 3, 2016, {{"BRUTO", 5000}, {"NETO", 3000}, {"porez_na_zaradu", 400}});
        addParameters(3, 2016);
    }

    // Sets the choosers for the final calculation of March 2016 without loading anything. Unit
    // position 0 is all units, 1 is Proizvodnja and 2 is Prodaja. It also sets the payment back to
    // position 0, so a test that wants another payment must choose it afterwards.
    static void choose(frmSpisakZarada* w, int rj)
    {
        w->cmbMEsec->setCurrentIndex(2);
        w->cmbGod->setCurrentIndex(2016 - 2009);
        w->cmbIsplata->setCurrentIndex(0);
        w->cmbRJ->setCurrentIndex(rj);
    }

    qint64 u1 = 0, u2 = 0, a = 0, z = 0, o = 0;
};

TEST_F(MonthEndWindowTest, PPPPDAndHealthInsuranceFileFromTheMonthShown)
{
    postMonth();
    frmSpisakZarada* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0);
    w->button("cmdPokazi")->click();
    // The owner is not in this list, though he was posted too; he comes as the third row of the
    // return, after the two employees.
    ASSERT_EQ(w->runList().listSpisak->rowCount(), 2);

    // The choosers change after the showing; the list shown counts.
    w->cmbMEsec->setCurrentIndex(6);
    w->button("cmdIZvoz")->click();
    auto* pp = WindowRegistry::find<frmPPPPD>();
    ASSERT_NE(pp, nullptr);
    EXPECT_TRUE(ui.shown().empty()) << ui.texts().join("|").toStdString();
    PPPPDListModel& rows = pp->model();
    ASSERT_EQ(rows.rowCount(), 3);
    struct Expected {
        int row;
        qint64 id;
        const char* jmbg;
        const char* code;
        const char* bruto;
        const char* porez;
        const char* neto;
    } expected[] = {{0, a, "0101990715001", "101101000", "1000", "60", "700"},
                    {1, z, "0202990715002", "101101000", "2000", "120.5", "1400"},
                    {2, o, "0303990715003", "103106000", "5000", "400", "3000"}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.jmbg);
        EXPECT_EQ(rows.cell(e.row, 0), QString::number(e.row + 1));
        EXPECT_EQ(rows.cell(e.row, 2), e.jmbg);
        EXPECT_EQ(rows.cell(e.row, 6), e.code);
        EXPECT_EQ(rows.cell(e.row, 9), "184");
        EXPECT_EQ(rows.cell(e.row, 10), e.bruto);
        EXPECT_EQ(rows.cell(e.row, 12), e.porez);
        EXPECT_EQ(rows.cell(e.row, 22), e.neto);
        EXPECT_EQ(rows.cell(e.row, 24), QString::number(e.id));
        EXPECT_TRUE(rows.isChecked(e.row));
    }
    // Both sides' pension contributions are added: 140 + 120 = 260.
    EXPECT_EQ(rows.cell(0, 14), "260");
    // The municipality was stored as the number 70 and is padded to three digits.
    EXPECT_EQ(rows.cell(0, 5), "070");
    // Position 2 is March, the month shown, although the chooser now stands on July.
    EXPECT_EQ(pp->POD121->currentIndex(), 2);
    EXPECT_EQ(pp->POD122->currentText(), "2016");
    EXPECT_EQ(pp->POD22->text(), "101");
    EXPECT_TRUE(pp->lblAkontacija->isHidden());
    EXPECT_FALSE(pp->lblKonacna->isHidden());  // gross-based
    // The total takes in the owner: 1000 + 2000 + 5000.
    EXPECT_EQ(pp->txtUk[0]->text(), "8,000.00");

    // "Fajl za RZZO" with a separate unit.
    ASSERT_FALSE(w->button("cmdSnimi")->isHidden());
    // The answers are used in the order in which they are asked for: the payment date, the drive
    // and the separate unit. The drive "f" becomes the folder drives/F.
    ui.answer(QDate(2016, 4, 5));
    ui.answer(QString("f"));
    ui.answer(Money(int(u2)));
    w->button("cmdSnimi")->click();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Gotovo\nFolder: %1\nFajlovi: RZZO32016.txt, RZZO_RJ_%2_32016.txt")
                                     .arg(path("drives/F"))
                                     .arg(u2));
    QFile main(path("drives/F/RZZO32016.txt"));
    ASSERT_TRUE(main.open(QIODevice::ReadOnly));
    // Zoric's unit was split off, so she is missing here and stands in the unit's own file, again
    // numbered from 1. The 200 is tax 60 plus the pension contribution 140, the 120 is the other
    // side's contribution, and the 12 is the number that starts radno_mesto; Zoric has none and
    // gets 0.
    EXPECT_EQ(main.readAll(), QByteArray("0;00647315;107384592;01.03.2016;31.03.2016\r\n"
                                         "1;Antic Ana;0101990715001;700;1000;200;120;05.04.2016;1;12;0\r\n"));
    QFile unit(path(QStringLiteral("drives/F/RZZO_RJ_%1_32016.txt").arg(u2)));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    EXPECT_EQ(unit.readAll(), QByteArray("0;00647315;107384592;01.03.2016;31.03.2016\r\n"
                                         "1;Zoric Zoran;0202990715002;1400;2000;120.5;0;05.04.2016;1;0;0\r\n"));
}

TEST_F(MonthEndWindowTest, SecondPartMarksTheReturnAndAFillOfOneUnitNumbersFromOne)
{
    postMonth();
    setSettings(1, true);
    programState().gNacinObracuna = true;
    postAdvance(z, 3, 2016, {{"BRUTO", 800}, {"NETO", 560}});
    postAdvance(a, 3, 2016, {{"BRUTO", 400}, {"NETO", 280}});
    frmSpisakZarada* w = open();
    choose(w, 2);
    // This must follow choose(), which would set the payment back to the final one. Position 2 is
    // the second part, position 1 the advance.
    w->cmbIsplata->setCurrentIndex(2);
    w->button("cmdPokazi")->click();
    ASSERT_EQ(w->runList().listSpisak->rowCount(), 1);
    w->button("cmdIZvoz")->click();
    auto* pp = WindowRegistry::find<frmPPPPD>();
    ASSERT_NE(pp, nullptr);
    ASSERT_EQ(pp->model().rowCount(), 1);  // listPRE shown without a row: no owner row
    EXPECT_EQ(pp->model().cell(0, 24), QString::number(z));
    // The gross of the advance paid before, 800, goes with the row of the second part. Antic's 400
    // does not appear, because her unit is not shown.
    EXPECT_EQ(pp->model().cell(0, 19), "800");
    EXPECT_FALSE(pp->lblKonacna->isHidden());
    EXPECT_TRUE(pp->lblAkontacija->isHidden());

    // The next fill of the open window starts without the earlier marker.
    w->cmbIsplata->setCurrentIndex(1);
    w->button("cmdPokazi")->click();
    w->button("cmdIZvoz")->click();
    // pp is not looked up again: the second export fills the same open window, so its labels show
    // whether the earlier marker was cleared.
    EXPECT_FALSE(pp->lblAkontacija->isHidden());
    EXPECT_TRUE(pp->lblKonacna->isHidden());
    // The program state is shared, so the setting is put back for whatever runs next.
    programState().gNacinObracuna = false;
}

TEST_F(MonthEndWindowTest, SpreadsheetListsNamedAfterTheChoosers)
{
    postMonth();
    frmSpisakZarada* w = open();
    choose(w, 1);
    w->button("cmdPokazi")->click();
    ASSERT_FALSE(w->button("cmdExcel")->isHidden());
    w->button("cmdExcel")->click();
    // The file name joins the texts of the unit, month and year choosers.
    const QString name = "Novi spisak 1 - Proizvodnja 3 - Mart 2016";
    const QMap<QString, QString> cells = spreadsheetCells(path("izvozexcel/" + name + ".xlsx"));
    EXPECT_EQ(cells.value("A1"), "JMBG");
    EXPECT_EQ(cells.value("Q1"), "BRUTO 2");
    EXPECT_EQ(cells.value("A2"), "jmbg0101990715001");
    EXPECT_EQ(cells.value("O2"), "700.00");
    // Amounts as the list shows them.
    EXPECT_EQ(cells.value("P2"), "1,000.00");
    // The second gross adds the contribution from Doprinosi_PIO_F to the gross: 1000 + 120 = 1120.
    EXPECT_EQ(cells.value("Q2"), "1,120.00");
    EXPECT_FALSE(cells.contains("A4"));
    // Nobody has additions: no "Dod.spisak".
    EXPECT_EQ(QDir(path("izvozexcel")).entryList(QDir::Files).size(), 1);

    // An empty list: the caption row alone.
    w->cmbMEsec->setCurrentIndex(4);
    w->button("cmdPokazi")->click();
    w->button("cmdExcel")->click();
    const QMap<QString, QString> empty = spreadsheetCells(path("izvozexcel/Novi spisak 1 - Proizvodnja 5 - Maj 2016.xlsx"));
    EXPECT_EQ(empty.value("A1"), "JMBG");
    EXPECT_FALSE(empty.contains("A2"));
}

TEST_F(MonthEndWindowTest, SpreadsheetListsBeyondTheMoneyRangeAreToldAndNotWritten)
{
    u1 = addUnit("Proizvodnja");
    a = addEmployee("Antic", "Ana", int(u1), false, {{"JMBG", "0101990715001"}});
    // Additions grossed up by a gross of ten billion to a net of one para.
    postFinal(a, 3, 2016, {{"BRUTO", 10000000000.0}, {"NETO", 0.01}, {"stimulacije", 1000000}});
    addParameters(3, 2016);
    frmSpisakZarada* w = open();
    choose(w, 1);
    w->button("cmdPokazi")->click();
    // Clearing the messages after the list is shown leaves the export's own message as the one
    // counted.
    ui.clear();
    w->button("cmdExcel")->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    const QString told = QStringLiteral("Greska kod pravljenja spiskova za Excel! ") + moneyOutOfRangeText();
    EXPECT_TRUE(ui.shown()[0].text.startsWith(told)) << ui.shown()[0].text.toStdString();
    // The failed export must not leave a file behind, not even one with captions alone.
    EXPECT_TRUE(QDir(path("izvozexcel")).entryList(QDir::Files).isEmpty());
}

TEST_F(MonthEndWindowTest, LedgerHandOffWaitsForItsWindow)
{
    postMonth();
    {
        // No ledger window is registered yet, so the button is disabled in a window made now.
        // Registration has to come before the window is opened for the button to be enabled.
        frmSpisakZarada before;
        EXPECT_FALSE(before.button("cmdNAlogTV")->isEnabled());
    }
    WindowRegistry::registerWindow(ledgerPostingWindow(), [] { return new StandInLedger; });
    frmSpisakZarada* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->button("cmdNAlogTV")->isEnabled());
    choose(w, 0);
    w->button("cmdPokazi")->click();
    w->cmbMEsec->setCurrentIndex(6);
    w->button("cmdNAlogTV")->click();
    EXPECT_EQ(ledgerSeen.shown, 1);
    EXPECT_EQ(ledgerSeen.mesec, "3 - Mart");
    EXPECT_EQ(ledgerSeen.godina, "2016");
    EXPECT_EQ(ledgerSeen.bruto, Money());  // a month chooser click clears the totals, not the labels
    EXPECT_EQ(ledgerSeen.spisak, static_cast<const RunListLedgerSource*>(w));
}

TEST_F(MonthEndWindowTest, LedgerHandOffToAWrongWindowIsToldInSerbian)
{
    postMonth();
    // The name is registered, so the button is enabled, but a plain QWidget is no
    // LedgerPostingTarget. The click must end in one message that carries the window's name as its
    // detail.
    WindowRegistry::registerWindow(ledgerPostingWindow(), [] { return new QWidget; });
    frmSpisakZarada* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, 0);
    w->button("cmdPokazi")->click();
    ui.clear();
    w->button("cmdNAlogTV")->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Prozor ne mo`e da se otvori!")));
    EXPECT_EQ(ui.shown()[0].detail, ledgerPostingWindow());
}

}  // namespace
