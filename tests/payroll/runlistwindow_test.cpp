/*
 * Exercises the payroll list window frmSpisakZarada and its payout recapitulation against postings
 * put into the test database. A test seeds units, employees, postings and month parameters, opens
 * the window through its menu action, picks month, year, part and unit in the choosers, and has
 * showMonth() or the cmdPokazi button fill the lists, labels and totals. The assertions read the
 * widgets, the models behind the lists, the messages recorded in ui and, for the recapitulation,
 * captured dialog boxes and recorded printer pages. What the choosers hold and what the list shows
 * are separate states, and several tests change the first without the second.
 */
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "payroll/frmRekapitulacijaIsplate.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollwindows.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include "printcheck.h"
#include "runlistfixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include "common/datebox.h"
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace {

// Adds the window to the seeding helpers inherited from RunListTest. A test that calls
// setSettings() does so before open(), since captions and hidden controls checked straight after
// opening already depend on those settings.
class RunListWindowTest : public RunListTest {
protected:
    void SetUp() override
    {
        RunListTest::SetUp();
        // open() reaches the window by its menu action, so both registrations must be done before
        // a test body runs.
        registerPayrollWindows();
        registerMenuDispatch();
    }

    frmSpisakZarada* open()
    {
        // A failed action is recorded but does not stop the test, because the fatal ASSERT macros
        // cannot be used in a function that returns a value. The pointer can therefore be null.
        EXPECT_TRUE(WindowRegistry::runAction("mnuSpisObr"));
        return WindowRegistry::find<frmSpisakZarada>();
    }

    // Labels hold Unicode text. Converting it to YU-ASCII lets the expectations be written as
    // plain literals such as "Kona~na".
    static QString shown(QLabel* label) { return unicodeToYu(label->text()); }
    static QString box(frmSpisakZarada* w, const char* name)
    {
        // The lookup uses at(), so a misspelt box name throws instead of quietly adding an empty
        // entry.
        return unicodeToYu(w->totalBoxes.at(QString::fromLatin1(name))->text());
    }
    static void choose(frmSpisakZarada* w, int mesec, int godina, int isplata, int rj = 0)
    {
        // The arguments are turned into chooser positions: month 3 becomes index 2, and 2024
        // becomes 15 because the year list starts at 2009. isplata is 0 for the final payment, 1
        // for the first part and 2 for the second. rj is a position in the unit chooser, with 0
        // for all units, and not a unit's own number.
        w->cmbMEsec->setCurrentIndex(mesec - 1);
        w->cmbGod->setCurrentIndex(godina - 2009);
        w->cmbIsplata->setCurrentIndex(isplata);
        w->cmbRJ->setCurrentIndex(rj);
    }
};

TEST_F(RunListWindowTest, OpensFromTheMenuInItsInitialState)
{
    setSettings(0, false);
    frmSpisakZarada* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Spisak zarada");
    // With 2009 as the first entry, 91 consecutive years end at 2099. The offset in choose()
    // depends on that first year.
    EXPECT_EQ(w->cmbGod->count(), 91);
    EXPECT_EQ(w->cmbGod->currentText(), "2015");
    EXPECT_EQ(w->cmbMEsec->currentText(), "3 - Mart");
    EXPECT_EQ(w->cmbIsplataText(), "0 - Kona~na");
    EXPECT_FALSE(w->cmbIsplataEnabled());
    EXPECT_EQ(w->cmbRJ->currentText(), "");
    EXPECT_EQ(w->dtIspl1->date(), QDate(2015, 3, 14));
    EXPECT_TRUE(w->fraPrikazani->isHidden());
    EXPECT_TRUE(w->listPRE->isHidden());
    EXPECT_EQ(w->lblNetoRU->text(), "0.00");
    EXPECT_EQ(box(w, "txtBruto"), "0.00");
    EXPECT_EQ(box(w, "txtZaIsplatu"), "0.00");
    EXPECT_EQ(box(w, "txtOsnov"), "");
    EXPECT_EQ(w->Label27->text(), "Akontacije");
    // Indexes run from 0 to 74. Column 74 exists in the model but is hidden in the view, while the
    // visibility of 73 changes with the firm's settings, as the next test shows.
    EXPECT_EQ(w->runList().listSpisak->columnCount(), 75);
    EXPECT_EQ(w->runList().listPRE->columnCount(), 13);
    EXPECT_EQ(w->runList().listSpisak->column(12).header, "4.Nedeljom");
    EXPECT_FALSE(w->listSpisak->isColumnHidden(73));
    EXPECT_TRUE(w->listSpisak->isColumnHidden(74));
    EXPECT_EQ(w->auxiliaryList(3).columnCount(), 17);
    EXPECT_EQ(w->auxiliaryList(4).column(3).header, "STIMULACIJA");

    // Enabled and hidden are checked apart because they vary independently: cmdExcel starts
    // enabled but hidden, cmdSpisak visible but disabled. isHidden() reads the widget's own flag,
    // so the result does not depend on the window being on screen.
    struct State {
        const char* button;
        bool enabled;
        bool hidden;
    } states[] = {{"cmdSpisak", false, false},        {"cmdStampPRed", false, false},
                  {"cmdRekapitulacija", false, false}, {"cmdRekapRacuna", false, false},
                  {"cmdIZvoz", true, false},          {"cmdNAlogTV", false, true},
                  {"cmdExcel", true, true},           {"cmdSnimi", true, true},
                  {"cmdNAlog", false, true},          {"cmdODP", false, true},
                  {"cmdPRoseci", true, true},         {"cmdSredjvanje", true, true}};
    for (const State& s : states) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(w->button(s.button)->isEnabled(), s.enabled);
        EXPECT_EQ(w->button(s.button)->isHidden(), s.hidden);
    }
}

TEST_F(RunListWindowTest, NetBasedFirmPaidInPartsHidesWhatItDoesNotOffer)
{
    // These are the opposite settings to the previous test, and the same caption, column 12 header
    // and column 73 are checked again to show that they follow the settings.
    setSettings(1, true);
    frmSpisakZarada* w = open();
    EXPECT_EQ(w->Label27->text(), "Um. NETO preko 60000");
    EXPECT_EQ(w->runList().listSpisak->column(12).header, "4.Praznik no}.");
    EXPECT_TRUE(w->listSpisak->isColumnHidden(73));
    EXPECT_TRUE(w->chkPiP->isHidden());
    EXPECT_TRUE(w->optIspl2->isHidden());
    EXPECT_TRUE(w->cmbIsplataEnabled());
    // The part chooser is now open to the user but starts with no part selected, where the other
    // settings fix it at the final payment.
    EXPECT_EQ(w->cmbIsplataText(), "");
}

TEST_F(RunListWindowTest, ShowingAMonthFillsListLabelsTotalsAndButtons)
{
    const qint64 u1 = addUnit("Proizvodnja");
    addUnit("Prodaja");
    const qint64 z = addEmployee("Zoric", "Zoran", int(u1));
    const qint64 a = addEmployee("Antic", "Ana", 2);
    // The last argument marks the owner. His row goes to listPRE instead of listSpisak, which is
    // why three postings give two rows in the main list.
    const qint64 o = addEmployee("Owen", "Olga", int(u1), true);
    postFinal(z, 3, 2024, {{"BRUTO", 1000}, {"NETO", 700}, {"ocena_radnog_ucinka", 5}, {"osnovna_bruto", 1000}});
    postFinal(a, 3, 2024, {{"BRUTO", 2000}, {"NETO", 1400}, {"ocena_radnog_ucinka", 5}, {"osnovna_bruto", 2000}});
    postFinal(o, 3, 2024, {{"BRUTO", 5000}, {"NETO", 3000}});
    // Naming the second additional contribution is what brings its box into view. The third one
    // gets no name here, and its box is expected to stay hidden.
    addParameters(3, 2024, {{"Doprinosi_PIO", 14}, {"doprinosi_ro2", 1.5}, {"Naziv_doprinosi_ro2", "Komora"},
                            {"iznos_poreskog_oslobojenja", 19300}, {"cena_Rada", 250.75}});

    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 0);
    // An emptied unit text counts as all units: after the click the chooser is back at index 0 and
    // the label reads "0 - Sve radne jedinice".
    w->cmbRJ->setEditText("");
    w->button("cmdPokazi")->click();

    // The reference is kept through every later showMonth() in this test, so the window has to
    // refill this same model and not replace it.
    const RunListModel& m = *w->runList().listSpisak;
    ASSERT_EQ(m.rowCount(), 2);
    // Rows come in name order and not in the order of seeding, where Zoric was first.
    EXPECT_EQ(m.cell(0, 1), "Antic Ana");
    EXPECT_EQ(m.cell(1, 1), "Zoric Zoran");
    EXPECT_EQ(w->runList().listPRE->rowCount(), 1);
    EXPECT_TRUE(w->runList().imaPreduzetnika);
    EXPECT_FALSE(w->listPRE->isHidden());
    EXPECT_EQ(w->cmbRJ->currentIndex(), 0);
    EXPECT_EQ(w->runList().lblRJ, "0 - Sve radne jedinice");
    EXPECT_EQ(w->runList().lblMesec, "3 - Mart");
    EXPECT_EQ(w->runList().lblGodina, "2024");
    EXPECT_EQ(w->runList().lblISplata, "0 - Kona~na");
    EXPECT_FALSE(w->fraPrikazani->isHidden());
    // 1000 + 2000. The owner's 5000 stays out of the window's total, and his 3000 is likewise
    // absent from the net of 700 + 1400 = 2100. The recapitulation adds him later.
    EXPECT_EQ(box(w, "txtBruto"), "3,000.00");
    EXPECT_EQ(w->runList().totals.txtNeto, Money(2100));
    EXPECT_EQ(w->runList().rates.lblPIO, "14");
    EXPECT_EQ(shown(w->rateLabels.at("lblDodatni2")), "Komora");
    // The month's tax-free amount and price of work are amounts; the rates stay rates.
    EXPECT_EQ(shown(w->rateLabels.at("lblPO")), "19,300.00");
    EXPECT_EQ(shown(w->rateLabels.at("lblCenaRada")), "250.75");
    EXPECT_EQ(shown(w->rateLabels.at("lblPIO")), "14");
    EXPECT_FALSE(w->totalBoxes.at("txtRof2")->isHidden());
    EXPECT_TRUE(w->totalBoxes.at("txtRoF3")->isHidden());
    EXPECT_FALSE(w->button("cmdSnimi")->isHidden());
    EXPECT_TRUE(w->button("cmdExcel")->isHidden());
    EXPECT_FALSE(w->button("cmdNAlogTV")->isHidden());
    for (const char* b : {"cmdSpisak", "cmdRekapitulacija", "cmdRekapRacuna", "cmdPoreska_Porez"})
        EXPECT_TRUE(w->button(b)->isEnabled()) << b;

    // One unit: its rows alone, the all-units buttons off.
    w->selectRJ(1);
    ASSERT_TRUE(w->showMonth());
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.cell(0, 0), QString::number(z));
    EXPECT_EQ(w->runList().lblRJ, QString::number(u1) + " - Proizvodnja");
    EXPECT_EQ(box(w, "txtBruto"), "1,000.00");
    EXPECT_TRUE(w->button("cmdSnimi")->isHidden());
    EXPECT_FALSE(w->button("cmdExcel")->isHidden());
    for (const char* b : {"cmdPoreska_Porez", "cmdPrijavaDoprinosi", "cmdSpeciFikacija", "cmdRekapRacuna"})
        EXPECT_FALSE(w->button(b)->isEnabled()) << b;

    // "-1" keeps the rows whose unit column reads -1; the text stays.
    w->setRJText("-1");
    ASSERT_TRUE(w->showMonth());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(w->runList().lblRJ, "-1");

    // Changing the month clears the totals and disables the nine buttons; the rows stay.
    w->selectRJ(0);
    // The "-1" filter left no rows, so the whole month is loaded again first. Only then can the
    // two rows found after the month change prove that the change leaves the list alone.
    w->showMonth();
    w->cmbMEsec->setCurrentIndex(4);
    EXPECT_EQ(box(w, "txtBruto"), "0.00");
    EXPECT_FALSE(w->button("cmdSpisak")->isEnabled());
    // The recapitulation stays available after a chooser change, now over cleared totals.
    // FillsInThePartsOrderWithTheOwnerRowAndPrintsOnePage relies on this state.
    EXPECT_TRUE(w->button("cmdRekapitulacija")->isEnabled());
    EXPECT_EQ(m.rowCount(), 2);

    // Rated net: a click sums column 49.
    QTest::mouseClick(w->lblNetoRU, Qt::LeftButton);
    EXPECT_EQ(w->lblNetoRU->text(), "58.80");
}

TEST_F(RunListWindowTest, GivenMonthTextsAreShownWithTheUnitOfTheChooser)
{
    const qint64 e = addEmployee("A", "A");
    postFinal(e, 5, 2024, {{"BRUTO", 10}});
    postAdvance(e, 5, 2024, {{"BRUTO", 4}});
    addParameters(5, 2024);
    frmSpisakZarada* w = open();
    ASSERT_TRUE(w->showMonth("5 - Maj", "2024", "2 - Drugi deo"));
    // The second part is the final posting less the advance: 10 - 4 = 6.
    EXPECT_EQ(w->runList().listSpisak->cell(0, 3), "6");
    EXPECT_EQ(w->runList().lblMesec, "5 - Maj");
    EXPECT_EQ(w->runList().lblISplata, "2 - Drugi deo");
    EXPECT_EQ(w->cmbMEsecText(), "3 - Mart");  // the choosers are left as they are
}

TEST_F(RunListWindowTest, MonthWithoutParametersClosesTheWindowOnce)
{
    frmSpisakZarada* w = open();
    // A QPointer turns null when its object is destroyed, so the test can tell a destroyed window
    // from one merely closed, without touching freed memory.
    QPointer<frmSpisakZarada> alive(w);
    choose(w, 3, 2024, 0);
    EXPECT_FALSE(w->showMonth());
    EXPECT_EQ(ui.texts(), QStringList{"Greska kod pronalazenja parametara za izabrani mesec!"});
    EXPECT_FALSE(w->showMonth());  // a print loop asking again is told so, with no second message
    EXPECT_EQ(ui.texts().size(), 1);
    // Deferred deletion normally waits for the event loop, which does not run here, so it is
    // forced. Until this line w is still a valid object, and that is what makes the second
    // showMonth() call above legal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(WindowRegistry::find<frmSpisakZarada>(), nullptr);
}

TEST_F(RunListWindowTest, KeysWithExactModifiers)
{
    frmSpisakZarada* w = open();
    // Keys are sent to a child field and not to the window itself, so the shortcuts must also work
    // while the user is typing in a box.
    QWidget* focus = w->txtBezRJ;
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(w->button("cmdSredjvanje")->isHidden());  // payment part not 2
    w->cmbIsplata->setCurrentIndex(2);
    // One modifier too many must be refused. Matching only "contains Ctrl and Alt" would reveal
    // the button here.
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->button("cmdSredjvanje")->isHidden());
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(w->button("cmdSredjvanje")->isHidden());

    QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->button("cmdExcel")->isHidden());
    QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(w->button("cmdExcel")->isHidden());

    QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(focus, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    // An export would have created this folder, so its absence shows that neither Alt+X nor
    // Ctrl+Shift+X counted as Ctrl+X.
    EXPECT_FALSE(QDir(path("izvozexcel")).exists());
}

// Reads one member of an xlsx file, which is a zip archive, through the external unzip program. A
// program that is missing, runs out of time or reports failure gives an empty array, so the
// caller's check for expected cells fails.
QByteArray zipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

TEST_F(RunListWindowTest, CtrlXExportsAll75ColumnsUnderASafeName)
{
    // Slashes, backslashes, pipes and dots in a unit name could break a file name or point into
    // another folder. The unit name forms part of the exported name, so the test expects one file
    // directly in izvozexcel.
    addUnit("Magacin/A..B|\\");
    const qint64 e = addEmployee("A", "A", 1);
    postFinal(e, 3, 2024, {{"BRUTO", 10}});
    addParameters(3, 2024);
    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 0, 1);
    ASSERT_TRUE(w->showMonth());
    QTest::keyClick(w->listSpisak, Qt::Key_X, Qt::ControlModifier);

    const QStringList files = QDir(path("izvozexcel")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(',').toStdString();
    EXPECT_TRUE(files[0].startsWith("Spisak 1 - Magacin")) << files[0].toStdString();
    const QByteArray sheet = zipEntry(path("izvozexcel/") + files[0], "xl/worksheets/sheet1.xml");
    // Spreadsheet columns count in letters: B is 2 and W is 23, so BW is 2 * 26 + 23 = 75. Row 1
    // carries the headers and row 2 the single employee, and BX would be a 76th column.
    EXPECT_TRUE(sheet.contains("r=\"BW1\"")) << "column 75 missing";   // header of column 74
    EXPECT_TRUE(sheet.contains("r=\"BW2\""));
    EXPECT_FALSE(sheet.contains("r=\"BX1\""));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
}

TEST_F(RunListWindowTest, UnpaidOptionDueDateIsTheLastDayOfTheMonthShown)
{
    setSettings(0, false);
    addParameters(2, 2016);
    frmSpisakZarada* w = open();
    w->optIspl2->setChecked(true);  // nothing shown yet: the date stays
    EXPECT_EQ(w->dtIspl2Date(), QDate(2015, 3, 14));
    EXPECT_FALSE(w->txtRazlog->isHidden());
    EXPECT_TRUE(w->dtIspl1->isHidden());
    w->optIspl1->setChecked(true);
    // Choosing alone is not enough. The due date is worked out from the month shown, so
    // showMonth() has to succeed before the option is checked again.
    choose(w, 2, 2016, 0);
    ASSERT_TRUE(w->showMonth());
    w->optIspl2->setChecked(true);
    // 2016 is a leap year, so a fixed 28 for February would be caught.
    EXPECT_EQ(w->dtIspl2Date(), QDate(2016, 2, 29));
    EXPECT_FALSE(w->optIspl1Selected());
    EXPECT_EQ(w->txtRazlogText(), "Teku}a nelikvidnost");
    w->optIspl1->setChecked(true);
    EXPECT_TRUE(w->dtIspl2->isHidden());
    // Going back to the paid option only hides the date box; the date worked out for it is kept.
    EXPECT_EQ(w->dtIspl2Date(), QDate(2016, 2, 29));
}

TEST_F(RunListWindowTest, APayDateTypedIsTheDateTakenAndNoDateIsRefusedByName)
{
    setSettings(0, false);
    frmSpisakZarada* w = open();
    // Qt gives keyboard focus only within the active window, and the date box acts on losing focus
    // when Tab is pressed.
    QApplication::setActiveWindow(w);
    w->dtIspl1->setFocus();
    // Nothing is selected or deleted beforehand: typing right after the box gains focus has to
    // replace the old date, not add to it.
    QTest::keyClicks(w->dtIspl1, "10.4.2015");
    QTest::keyClick(w->dtIspl1, Qt::Key_Tab);
    EXPECT_EQ(w->dtIspl1->text(), "10.04.2015");
    EXPECT_EQ(w->dtIspl1Date(), QDate(2015, 4, 10));

    w->dtIspl1->setFocus();
    QTest::keyClicks(w->dtIspl1, "32.13.2020");
    QTest::keyClick(w->dtIspl1, Qt::Key_Tab);
    // Messages are cleared after Tab, so what is checked below comes from asking for the date and
    // not from leaving the box.
    ui.clear();
    // An unreadable date yields no value, with a message that names the field and quotes the text.
    // The text itself stays in the box for the user to correct.
    EXPECT_EQ(w->dtIspl1Date(), std::nullopt);
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().startsWith("Ispla}eno dana: \"32.13.2020\" nije datum."));
    EXPECT_EQ(w->dtIspl1->text(), "32.13.2020");
}

TEST_F(RunListWindowTest, RepairRunsOnlyOnASecondPartList)
{
    const qint64 e = addEmployee("A", "A");
    // The stored 17550 does not fit its base: 11% of 160000 is 17600. The advance is consistent,
    // with 6600 being 11% of 60000.
    const qint64 k = postFinal(e, 3, 2024, {{"osnovica_doprinosa", 160000}, {"Doprinosi_PIO_F", 17550},
                                            {"ukupno_doprinosa_F", 20000}, {"ukupno_obaveza", 180000}});
    postAdvance(e, 3, 2024, {{"osnovica_doprinosa", 60000}, {"Doprinosi_PIO_F", 6600}});
    addParameters(3, 2024);
    addParameters(6, 2024);
    auto pio = [&] {
        return value("SELECT Doprinosi_PIO_F FROM obracuni WHERE id_obracun = ?", {k}).toDouble();
    };
    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 0);
    ASSERT_TRUE(w->showMonth());
    // Only the chooser moves to the second part, which is enough for the shortcut to reveal the
    // button. The list on screen is still the final one, and it decides whether the repair may
    // run.
    w->cmbIsplata->setCurrentIndex(2);
    QTest::keyClick(w->txtBezRJ, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    w->button("cmdSredjvanje")->click();  // the final list is shown: nothing happens
    EXPECT_EQ(pio(), 17550);
    EXPECT_TRUE(ui.texts().isEmpty());

    ASSERT_TRUE(w->showMonth());
    w->cmbMEsec->setCurrentIndex(5);  // a chooser changed since: the month shown counts
    w->button("cmdSredjvanje")->click();
    // 17600 equals the advance's 6600 plus 11% of the remaining base, 160000 - 60000 = 100000. It
    // lands in the March posting although the month chooser already stands at June.
    EXPECT_EQ(pio(), 17600);
    EXPECT_EQ(ui.texts(), QStringList{"Gotovo!"});
    EXPECT_NE(ui.shown()[0].title, "Dralen");
}

TEST_F(RunListWindowTest, RepairFailureChangesNothingAndSaysSo)
{
    const qint64 e = addEmployee("A", "A");
    // 11% of 100000 is 11000, so the stored 10950 gives the repair something to change. Without a
    // difference the refusing trigger might never fire.
    const qint64 k = postFinal(e, 3, 2024, {{"osnovica_doprinosa", 100000}, {"Doprinosi_PIO_F", 10950}});
    addParameters(3, 2024);
    frmSpisakZarada* w = open();
    choose(w, 3, 2024, 2);
    ASSERT_TRUE(w->showMonth());
    // The trigger makes the database abort each update of obracuni while reads go on working, so
    // the failure strikes in the middle of the repair and not when the list is loaded.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON obracuni BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::keyClick(w->txtBezRJ, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    w->button("cmdSredjvanje")->click();
    EXPECT_EQ(value("SELECT Doprinosi_PIO_F FROM obracuni WHERE id_obracun = ?", {k}).toDouble(), 10950);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].startsWith("Greska kod sredjivanja doprinosa za PIO!"));
}

// Tests the recapitulation opened from the window without a modal dialog. The recording printer
// collects pages in memory, and captureRecap() replaces the dialog's execution with a callback
// that copies its boxes into seen.
class RecapButtonTest : public RunListWindowTest {
protected:
    ScopedRecordingPrinter printer;
    // Filled only when the dialog opens, and old entries survive until overwritten. Tests clear it
    // before another click so that values from an earlier opening cannot satisfy a check.
    std::map<QString, QString> seen;

    // May 2024 shown with one employee's final posting; nothing when it cannot be shown.
    frmSpisakZarada* openMonthOfOneRow()
    {
        const qint64 u = addUnit("Jedinica");
        const qint64 e = addEmployee("A", "A", int(u));
        postFinal(e, 5, 2024, {{"BRUTO", 10000}, {"NETO", 7000}});
        addParameters(5, 2024);
        frmSpisakZarada* w = open();
        choose(w, 5, 2024, 0, 0);
        return w->showMonth() ? w : nullptr;
    }
    // Sets what happens when the window would run a dialog: its boxes are copied first, then
    // cmdObracun is pressed if print is true. The hook stays installed until replaced, so one call
    // can serve several clicks.
    void captureRecap(frmSpisakZarada* w, bool print)
    {
        w->execDialog = [this, print](QDialog& d) {
            // The cast is unchecked. The hook must be in place only for buttons that open the
            // recapitulation; any other dialog would be undefined behaviour here.
            auto& rekap = static_cast<frmRekapitulacijaIsplate&>(d);
            for (const QString& name : RecapSheet::names())
                seen[name] = rekap.text(name);
            if (print)
                rekap.cmdObracun->click();
        };
    }
};

TEST_F(RecapButtonTest, FillsInThePartsOrderWithTheOwnerRowAndPrintsOnePage)
{
    setSettings(1, true);
    const qint64 u = addUnit("Jedinica");
    const qint64 e = addEmployee("A", "A", int(u));
    const qint64 o = addEmployee("O", "O", 9, true);
    const qint64 x = addEmployee("X", "X", 9);
    postAdvance(e, 5, 2024, {{"osnovna_bruto", 400}, {"broj_sati", 88}});
    // This employee has an advance but no final posting. The 99 still counts when the second part
    // is formed over all units, although there is no final amount to take it from.
    postAdvance(x, 5, 2024, {{"osnovna_bruto", 99}});
    postFinal(e, 5, 2024, {{"osnovna_bruto", 1000}, {"broj_sati", 176}, {"BRUTO", 10000}, {"NETO", 7000},
                           {"Doprinosi_PIO", 1000}, {"Doprinosi_zo", 500}, {"doprinosi_nezaposlenost", 100},
                           {"Doprinosi_PIO_F", 1100}, {"tekuci_Racun", "160-1"}});
    postFinal(o, 5, 2024, {{"BRUTO", 50000}, {"NETO", 35000}, {"porez_na_zaradu", 3000}});
    addParameters(5, 2024);

    frmSpisakZarada* w = open();
    choose(w, 5, 2024, 0, 0);
    ASSERT_TRUE(w->showMonth());
    captureRecap(w, false);
    w->button("cmdRekapitulacija")->click();
    // The window's total covers the employee's 10000, and the recapitulation adds the owner's
    // 50000. Net follows the same way: 7000 + 35000 = 42000.
    EXPECT_EQ(seen["txtBruto"], "60000");       // with the owner's gross
    // Gross with the owner, 60000, plus the employer's contribution of 1100.
    EXPECT_EQ(seen["txtOBAVEZA"], "61100");
    EXPECT_EQ(seen["txtNeto"], "42000");
    EXPECT_EQ(seen["txtISplata"], "42000");
    EXPECT_EQ(seen["txtPZ"], "3000");
    EXPECT_EQ(seen["txtDPIOF"], "1100");        // employer boxes copied unchanged

    // One unit, the owner's row filtered away: nothing of his is added.
    seen.clear();
    choose(w, 5, 2024, 0, 1);
    ASSERT_TRUE(w->showMonth());
    // The flag still says that the month has an owner although the unit filter removed his row.
    // The recapitulation must therefore look for the row itself and not trust the flag alone.
    EXPECT_TRUE(w->runList().imaPreduzetnika);
    captureRecap(w, true);
    w->button("cmdRekapitulacija")->click();
    EXPECT_EQ(seen["lblISplata"], "0. Kona~na");
    EXPECT_EQ(seen["lblRJ"], QString::number(u) + " - Jedinica");
    EXPECT_EQ(seen["lblMesec"], "5 - Maj");
    EXPECT_EQ(seen["txtOBruto"], "1000");       // the unit's final rows alone
    EXPECT_EQ(seen["txtRadni_Sati"], "176");
    EXPECT_EQ(seen["txtDPIO"], "1000");
    // The employee's three contributions together: 1000 + 500 + 100.
    EXPECT_EQ(seen["txtDUK"], "1600");
    EXPECT_EQ(seen["txtBruto"], "10000");
    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->pages().size(), 1u);
    EXPECT_NE(printer->findText("Rekapitulacija isplate za mesec: 5 - Maj/2024    0. Kona~na"), nullptr);

    seen.clear();
    captureRecap(w, false);
    w->cmbIsplata->setCurrentIndex(1);
    ASSERT_TRUE(w->showMonth());
    w->button("cmdRekapitulacija")->click();
    EXPECT_EQ(seen["lblISplata"], "1. deo");
    // The first part takes the advance's 400, not the final posting's 1000.
    EXPECT_EQ(seen["txtOBruto"], "400");

    seen.clear();
    w->cmbIsplata->setCurrentIndex(2);
    w->selectRJ(0);
    ASSERT_TRUE(w->showMonth());
    w->cmbMEsec->setCurrentIndex(0);  // the labels of the list shown count
    w->button("cmdRekapitulacija")->click();
    EXPECT_EQ(seen["lblISplata"], "2. deo");
    EXPECT_EQ(seen["txtOBruto"], "501");        // 1000 - 400 - 99 over all units
    EXPECT_EQ(seen["txtBruto"], "0");           // totals cleared by the month chooser
}

// The postings as the calculation windows write them, shown for each part and a unit.
TEST_F(RecapButtonTest, TotalTypedOverIsOneAmountOrNothingIsMadeFromTheTotals)
{
    frmSpisakZarada* w = openMonthOfOneRow();
    ASSERT_TRUE(w);
    captureRecap(w, false);

    // A case types one text into one total box. With a message in poruka the click must be refused
    // and no dialog opened; otherwise read is the expected gross, and an empty read skips that
    // check because another box was typed into.
    struct Case {
        const char* box;
        const char* typed;
        const char* poruka;  // empty: taken
        const char* read = "";  // taken: the gross the recapitulation reads
    };
    // Both decimal comma and decimal point are taken. A lone separator before exactly three digits
    // groups thousands, so "60.000" is 60000, and with both kinds the last one is the decimal.
    // Outer blanks are dropped, but a blank inside, an exponent or uneven groups are refused.
    // Twenty nines are a proper number too large to hold, which has its own message.
    const Case cases[] = {
        {"txtBruto", "1x00", "U polju \"Ukupno BRUTO\" nije ispravan broj: 1x00"},
        {"txtBruto", "1e308", "U polju \"Ukupno BRUTO\" nije ispravan broj: 1e308"},
        {"txtBruto", "99999999999999999999", "U polju \"Ukupno BRUTO\" je iznos van opsega koji program mo`e da ra~una!"},
        {"txtPIOF", "12 500", "U polju \"PIO (na teret poslodavca)\" nije ispravan broj: 12 500"},
        {"txtNeto", "1.2.3", "U polju \"Ukupno NETO\" nije ispravan broj: 1.2.3"},
        {"txtNeto", "", ""},  // an empty total counts 0
        {"txtBruto", " 12000,50 ", "", "12000.5"},
        {"txtBruto", "120000,50", "", "120000.5"},
        {"txtBruto", "60.000", "", "60000"},
        {"txtBruto", "12,757.70", "", "12757.7"},
        {"txtBruto", "1.234.567,89", "", "1234567.89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        seen.clear();
        QLineEdit* box = w->totalBoxes.at(QString::fromLatin1(c.box));
        // Typed as a user types: what the box takes is what the recapitulation reads.
        box->selectAll();
        box->del();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        w->button("cmdRekapitulacija")->click();
        if (*c.poruka) {
            EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.poruka)});
            EXPECT_TRUE(seen.empty());
            // The window is shared by all cases and a refused text would stay in its box. Left
            // there, it would block the recapitulation in every later case that types into another
            // box.
            box->setText(QStringLiteral("0"));
        } else {
            EXPECT_FALSE(seen.empty());
            if (*c.read)
                EXPECT_EQ(seen["txtBruto"], QString::fromLatin1(c.read));
        }
    }
}

// The payout recapitulation's boxes typed over: what the printout takes is
// the number typed, or nothing is printed and the box is named.
TEST_F(RecapButtonTest, PayoutBoxesTypedOverAreReadByTheOneRule)
{
    frmSpisakZarada* w = openMonthOfOneRow();
    ASSERT_TRUE(w);
    struct Case {
        const char* box;
        const char* typed;
        const char* read;  // nullptr: refused, the box named
    };
    // "1,5" and "12.757,70" show the comma as decimal, "60.000" the point as grouping: the same
    // reading that the window's totals get in the test above.
    const Case cases[] = {{"txtBruto", "12a", nullptr},       {"txtSviSati", "1,5", "1.5"},
                          {"txtBruto", "12.757,70", "12757.7"}, {"txtBruto", "60.000", "60000"},
                          {"txtNeto", "1.2.3", nullptr}};
    std::vector<std::pair<QString, QStringList>> results;
    // All cases run inside a single opening of the dialog, since its boxes exist only while the
    // hook runs. Results are collected here and judged after the click returns.
    w->execDialog = [&](QDialog& d) {
        auto& rekap = static_cast<frmRekapitulacijaIsplate&>(d);
        for (const Case& c : cases) {
            ui.clear();
            QLineEdit* box = rekap.boxes.at(QString::fromLatin1(c.box));
            box->selectAll();
            box->del();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            rekap.cmdObracun->click();
            // Boxes are not reset between cases, so "12a" is still in txtBruto while txtSviSati is
            // being typed. For accepted texts only the number read is compared, and messages are
            // examined only for refused ones.
            results.emplace_back(rekap.text(QString::fromLatin1(c.box)), ui.texts());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));  // not rewritten under the cursor
        }
    };
    w->button("cmdRekapitulacija")->click();
    // Had the dialog never opened, the loop below would have nothing to check and the test would
    // pass; the size check prevents that.
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].typed);
        if (cases[i].read) {
            EXPECT_EQ(results[i].first, QString::fromLatin1(cases[i].read));
        } else {
            ASSERT_FALSE(results[i].second.isEmpty());
            EXPECT_TRUE(results[i].second[0].startsWith(QStringLiteral("U polju \""))) << results[i].second[0].toStdString();
        }
    }
}

TEST_F(RecapButtonTest, EndToEndPartsAndOneUnit)
{
    const qint64 u1 = addUnit("Prva");
    const qint64 u2 = addUnit("Druga");
    struct Person {
        const char* prezime;
        qint64 unit;
        double advance, final;
    } people[] = {{"Jovic", u1, 30000, 80000}, {"Babic", u2, 25000, 60000}, {"Ilic", u1, 0, 50000}};
    Money brutoTotal, netoTotal, secondTotal;
    for (const Person& p : people) {
        const qint64 e = addEmployee(QString::fromLatin1(p.prezime), "Ime", int(p.unit));
        const qint64 k = postFinal(e, 4, 2024, {{"BRUTO", p.final}, {"NETO", p.final * 0.7},
                                                {"broj_sati", 168}});
        addDeduction(k, false, 1000);
        if (p.advance > 0) {
            // Only people with an advance get this posting. Ilic has none, so he is missing from
            // the first part but appears in the second with his full 50000.
            const qint64 a = postAdvance(e, 4, 2024, {{"BRUTO", p.advance}, {"NETO", p.advance * 0.7},
                                                      {"broj_sati", 80}});
            addDeduction(a, true, 500);
        }
        brutoTotal += Money::fromDouble(p.final);
        // Final less advance: 50000, 35000 and 50000 make 135000 for the second part over all
        // units.
        secondTotal += Money::fromDouble(p.final - p.advance);
    }
    addParameters(4, 2024);
    frmSpisakZarada* w = open();
    struct Case {
        int part;
        int unit;
        QStringList names;
        Money bruto;
        // Deductions are kept per posting: three finals with 1000 each and two advances with 500
        // each. The final list shows both kinds, 4000, the first part 1000 and the second 3000.
        // For the first unit's two people the second part has 2000.
        Money obustave;
    } cases[] = {{0, 0, {"Babic Ime", "Ilic Ime", "Jovic Ime"}, brutoTotal, Money(4000)},
                 {1, 0, {"Babic Ime", "Jovic Ime"}, Money(55000), Money(1000)},
                 {2, 0, {"Babic Ime", "Ilic Ime", "Jovic Ime"}, secondTotal, Money(3000)},
                 {2, 1, {"Ilic Ime", "Jovic Ime"}, Money(100000), Money(2000)}};
    for (const Case& c : cases) {
        // The trace number joins part and unit, so a failure marked 21 is the second part for the
        // first unit.
        SCOPED_TRACE(c.part * 10 + c.unit);
        choose(w, 4, 2024, c.part, c.unit);
        ASSERT_TRUE(w->showMonth());
        QStringList names;
        for (int r = 0; r < w->runList().listSpisak->rowCount(); ++r)
            names << w->runList().listSpisak->cell(r, 1);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(w->runList().totals.txtBruto, c.bruto);
        EXPECT_EQ(w->runList().totals.txtObustave, c.obustave);
    }
    captureRecap(w, true);
    w->button("cmdRekapitulacija")->click();
    // The list left from the last case is the second part of the first unit. Its two people have
    // 168 hours each, giving 336, so the 80 hours of the advance are not taken off.
    EXPECT_EQ(seen["txtRadni_Sati"], "336");
    EXPECT_EQ(printer->pages().size(), 1u);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}

// Payroll record 1 prints on a landscape page; the recapitulation printed
// after it lies on its own upright page, every line of it on the page, as
// when it is printed first.
TEST_F(RecapButtonTest, RecapitulationAfterThePayrollRecordIsUprightAndWhole)
{
    const qint64 u = addUnit("Jedinica");
    for (const char* prezime : {"Jovic", "Babic"}) {
        const qint64 e = addEmployee(QString::fromLatin1(prezime), "Ime", int(u));
        const qint64 k = postFinal(e, 10, 2025,
                                   {{"osnovna_bruto", 100000}, {"broj_sati", 184}, {"BRUTO", 100000},
                                    {"NETO", 70100}, {"porez_na_zaradu", 8070}, {"Doprinosi_PIO", 14000},
                                    {"Doprinosi_zo", 5150}, {"doprinosi_nezaposlenost", 750},
                                    {"Doprinosi_PIO_F", 10000}, {"Doprinosi_zo_F", 5150}});
        addDeduction(k, false, 2500);
    }
    addParameters(10, 2025);
    frmSpisakZarada* w = open();
    choose(w, 10, 2025, 0, 0);
    ASSERT_TRUE(w->showMonth());
    captureRecap(w, true);

    w->button("cmdRekapitulacija")->click();
    ASSERT_EQ(printer->documentsEnded(), 1);
    // The lines of a recapitulation printed on a fresh record serve as the reference for the one
    // printed after the payroll record.
    const QStringList first = printedLines(printer.record());
    EXPECT_TRUE(printoutFaults(printer.record()).isEmpty());
    // Clearing also restarts the count of documents, which is why each print below expects exactly
    // one.
    printer.record().clear();

    w->button("cmdSpisak")->click();
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(printer->titles()[0].startsWith("Evidencija zarada 10-2025")) << printer->titles()[0].toStdString();
    // The landscape setup has to be really in force here; otherwise the upright page checked next
    // would prove nothing about the printer returning to portrait.
    EXPECT_EQ(printer->pages().front().setup, kA4Landscape);
    printer.record().clear();

    w->button("cmdRekapitulacija")->click();
    ASSERT_EQ(printer->documentsEnded(), 1);
    ASSERT_EQ(printer->pages().size(), 1u);
    EXPECT_EQ(printer->pages().front().setup, kA4Portrait);
    const QStringList faults = printoutFaults(printer.record());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    // Everything below the contributions, down to the signatures, is there.
    for (const char* text : {"Doprinosi nezaposlenost (zaposleni / poslodavac)", "NETO", "ZA ISPLATU", "Direktor:"})
        EXPECT_NE(printer->findText(QString::fromLatin1(text)), nullptr) << text;
    // The same lines in the same order as before: nothing is lost or cut because a landscape
    // document came first.
    EXPECT_EQ(printedLines(printer.record()), first);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}

}  // namespace

namespace {

TEST_F(RunListWindowTest, ChoosingIsAClickTypingIsNot)
{
    const qint64 e = addEmployee("A", "A");
    postFinal(e, 3, 2015, {{"BRUTO", 10}});
    addParameters(3, 2015);
    frmSpisakZarada* w = open();
    w->cmbRJ->setCurrentIndex(0);
    ASSERT_TRUE(w->showMonth());
    ASSERT_EQ(w->runList().totals.txtBruto, Money(10));
    // Typing goes into the edit line of the chooser and selects no entry, so the totals and the
    // buttons must stay as they are.
    QTest::keyClicks(w->cmbMEsec->lineEdit(), "4");
    QTest::keyClicks(w->cmbGod->lineEdit(), "1");
    EXPECT_EQ(w->runList().totals.txtBruto, Money(10));
    EXPECT_TRUE(w->button("cmdSpisak")->isEnabled());
    // Index 3 is 2012, while the window stands at 2015. Selecting an entry that differs from the
    // current one is what clears the totals and disables the button; the row itself stays.
    w->cmbGod->setCurrentIndex(3);
    EXPECT_EQ(w->runList().totals.txtBruto, Money());
    EXPECT_FALSE(w->button("cmdSpisak")->isEnabled());
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 1);
}

TEST_F(RunListWindowTest, StampPictureOfTheFirmAndAFreshWindowAfterClosing)
{
    // The picture's path is built from these three values: the root folder, G with the year, f
    // with the firm's number, then pip.jpg. They must be set before the window opens, because the
    // picture is expected to be there straight after.
    programState().gPutanja = path("root/");
    programState().gGodina = 2015;
    programState().gIdFirme = 7;
    QDir().mkpath(path("root/G2015/f7"));
    QImage pip(4, 4, QImage::Format_RGB32);
    pip.fill(Qt::red);
    ASSERT_TRUE(pip.save(path("root/G2015/f7/pip.jpg"), "JPG"));
    frmSpisakZarada* w = open();
    EXPECT_FALSE(w->pPiPPicture().isNull());
    EXPECT_TRUE(w->pPiP->isHidden());
    // The month and the hidden Excel button are changed on purpose, so that the second window can
    // be shown to start from its initial state and not from what the first one was left with.
    w->cmbMEsec->setCurrentIndex(0);
    QTest::keyClick(w->txtBezRJ, Qt::Key_E, Qt::ControlModifier);
    w->button("cmdIzlaz")->click();
    // Runs the pending deletion now. The registry would otherwise still know the old window when
    // open() is called again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::find<frmSpisakZarada>(), nullptr);

    QFile::remove(path("root/G2015/f7/pip.jpg"));
    w = open();
    EXPECT_TRUE(w->pPiPPicture().isNull());
    EXPECT_EQ(w->cmbMEsec->currentText(), "3 - Mart");
    EXPECT_TRUE(w->button("cmdExcel")->isHidden());
}

}  // namespace

namespace {

TEST_F(RunListWindowTest, UnreadableCalculationsAreReportedAndTheWindowStays)
{
    const qint64 e = addEmployee("A", "A");
    postFinal(e, 3, 2015, {{"BRUTO", 10}});
    addParameters(3, 2015);
    frmSpisakZarada* w = open();
    ASSERT_TRUE(w->showMonth());
    ASSERT_EQ(w->runList().listSpisak->rowCount(), 1);
    // Removing the deductions' table makes the next load fail although parameters and postings are
    // still present.
    db().execute("DROP TABLE obracun_obustava");
    // A failed load still returns true: the old row is cleared, one message is shown and the
    // window stays registered. Only missing parameters make showMonth() return false and close the
    // window.
    EXPECT_TRUE(w->showMonth());
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 0);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].startsWith("Greska kod ucitavanja spiska zarada!"));
    EXPECT_EQ(WindowRegistry::find<frmSpisakZarada>(), w);
}

}  // namespace
