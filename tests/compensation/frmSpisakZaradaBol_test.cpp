// The compensation run list as the user works it: opened from the menu for a
// kind, a month listed per work unit, its totals and buttons, and the
// hand-offs, which keep the kind and month of the last listing.
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "compensation/frmSpisakZaradaBol.h"
#include "compensationfixture.h"
#include "contracts/frmPPPPD.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "payroll/frmRekapitulacijaIsplate.h"
#include "payroll/recapitulation.h"
#include "returns/returnwindows.h"
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <map>

namespace {

// Each test books its own months with booked(), reaches the window through open() and then works
// the real widgets, reading results back with box() and on(). Nothing is booked in SetUp, so the
// expected totals follow from the booked() calls at the top of each test.
class CompensationListWindowTest : public CompensationTest {
protected:
    // The base SetUp runs first because employee() and db() are used right after it. Employee 1 is
    // put in unit 5 and employee 2 gets no unit here; that difference is what tells a one-unit
    // listing from a listing of all.
    void SetUp() override
    {
        CompensationTest::SetUp();
        registerMenuDispatch();
        registerReturnWindows();
        employee(1, "Zoric", "Ana");
        employee(2, "Antic", "Bora");
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (5, 'Uprava')"));
        db().execute(QStringLiteral("UPDATE radnici SET id_rj = 5 WHERE ID_RADNIK = 1"));
    }
    // Writes one calculated row of 2024 with 168 hours, a gross of net plus 100 and a tax of 10.
    // For example, booked(false, 1, 70000, 1000) stores net 70000, gross 70100 and solidarity tax
    // 1000. The first column separates the two kinds of leave, so one employee can have both in
    // the same month.
    void booked(bool porodiljsko, int id, double neto, double solidarni = 0, int mesec = 3)
    {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, "
                                    "NETO, BRUTO, solidarni_porez, porez_na_zaradu) VALUES (?, ?, ?, 2024, 168, ?, ?, ?, 10)"),
                     {porodiljsko ? 1 : 0, id, mesec, neto, neto + 100, solidarni});
    }
    // Goes through the menu action rather than a constructor, then looks the window up in the
    // registry. The result is null when no such window is registered, so callers assert it before
    // use. A second call with the other item acts on the window already open, as the first test
    // relies on.
    frmSpisakZaradaBol* open(const char* item = "mnuSPB")
    {
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item)));
        QApplication::processEvents();
        return WindowRegistry::find<frmSpisakZaradaBol>();
    }
    // Looks the box up by its name; at() throws on a name the window doesn't have, so a misspelt
    // name can't pass as an empty text.
    static QString box(frmSpisakZaradaBol* w, const char* name) { return w->boxes.at(QString::fromLatin1(name))->text(); }
    static bool on(frmSpisakZaradaBol* w, const char* name) { return w->buttons.at(QString::fromLatin1(name))->isEnabled(); }
};

// One window is taken through a refusal, a full listing, a one-unit listing, a month change and a
// change of kind. Each stage starts from what the one before left in the choosers and the list, so
// the stages can't be reordered freely.
TEST_F(CompensationListWindowTest, ListsTheKindWithTotalsAndButtonsPerUnit)
{
    booked(false, 1, 70000, 1000);
    booked(false, 2, 50000);
    booked(true, 2, 30000);
    // The net of 1 is a marker: had this row been summed, the total below would read 120,001.00
    // and not 120,000.00.
    booked(false, 9, 1);  // the employee is gone
    frmSpisakZaradaBol* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblVrsta->text(), "0 - Bolovanje");
    EXPECT_EQ(w->cmbMEsec->currentText(), "3 - Mart");
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    // The payout chooser is hidden for this list but still holds a selected entry.
    EXPECT_FALSE(w->cmbIsplata->isVisible());
    EXPECT_EQ(w->cmbIsplata->currentText(), QString::fromUtf8("0 - Konačna"));
    // Entry 0 stands for all units and entry 1 is the one unit inserted in SetUp.
    EXPECT_EQ(w->cmbRJ->count(), 2);
    EXPECT_EQ(w->cmbRJ->itemText(1), "5 - Uprava");
    EXPECT_FALSE(on(w, "cmdRekapitulacija"));
    EXPECT_TRUE(on(w, "cmdIZvoz"));
    EXPECT_EQ(box(w, "txtNeto"), "0.00");

    // A work unit typed as no number is refused; an empty one lists all.
    w->cmbRJ->setEditText(QStringLiteral("sve"));
    QTest::keyClick(w->cmbRJ, Qt::Key_Return);  // Enter lists
    EXPECT_EQ(ui.texts(), QStringList({"U polju \"Radna jedinica\" nije ispravan broj: sve"}));
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 0);
    // Drops the refusal so that the next check sees only the messages of the second listing.
    ui.clear();
    w->cmbRJ->setEditText(QString());
    QTest::keyClick(w->cmbRJ, Qt::Key_Return);
    // The missing employee is reported and his row left out, but the listing goes on with the
    // other two.
    EXPECT_EQ(ui.texts(), QStringList({"Greska kod pronalazenja ranika sa ID: 9 u bazi!"}));
    EXPECT_EQ(w->cmbRJ->currentIndex(), 0);
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 2);
    // Antic has the higher number and was booked second, yet comes first, so the rows follow
    // neither employee number nor booking order.
    EXPECT_EQ(w->runList().listSpisak->cell(0, 1), "Antic Bora");
    EXPECT_EQ(box(w, "txtNeto"), "120,000.00");
    EXPECT_EQ(box(w, "txtSolidarni"), "1,000.00");
    EXPECT_EQ(box(w, "txtObustave"), "0.00");
    // Net 120,000 less solidarity tax 1,000 and deductions 0.
    EXPECT_EQ(box(w, "txtZaIsplatu"), "119,000.00");
    // Two listed rows at a tax of 10 each; the maternity row of employee 2 adds nothing.
    EXPECT_EQ(box(w, "txtPZ"), "20.00");
    EXPECT_TRUE(w->fraPrikazani->isVisible());
    EXPECT_EQ(w->labels.at("lblMesec")->text(), "3 - Mart");
    EXPECT_EQ(w->labels.at("lblPZ")->text(), "10 %");
    EXPECT_EQ(w->labels.at("lblPO")->text(), "15,000.00");
    for (const char* b : {"cmdPoreska_Porez", "cmdPrijavaDoprinosi", "cmdRekapitulacija", "cmdRekapRacuna", "cmdSpisak",
                          "cmdNZ1", "cmdObracun", "cmdSvi", "cmdSpeciFikacija"})
        EXPECT_TRUE(on(w, b)) << b;

    // One unit: the returns are off, the payout recapitulation stays.
    w->cmbRJ->setCurrentIndex(1);
    w->buttons.at("cmdPokazi")->click();
    // Only employee 1 belongs to unit 5, so the net falls to his 70,000.
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 1);
    EXPECT_EQ(box(w, "txtNeto"), "70,000.00");
    for (const char* b : {"cmdPoreska_Porez", "cmdPrijavaDoprinosi", "cmdSpeciFikacija", "cmdRekapRacuna", "cmdNZ1"})
        EXPECT_FALSE(on(w, b)) << b;
    for (const char* b : {"cmdRekapitulacija", "cmdSpisak", "cmdObracun", "cmdSvi"})
        EXPECT_TRUE(on(w, b)) << b;

    // A month picked: totals cleared, the rows stay.
    w->cmbMEsec->setCurrentIndex(3);
    // Entries count from January at 0, so index 3 is April. The boxes go to zero at once, while
    // the one row of the March listing stays until the next "cmdPokazi".
    EXPECT_EQ(box(w, "txtNeto"), "0.00");
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 1);
    EXPECT_TRUE(on(w, "cmdRekapitulacija"));
    for (const char* b : {"cmdSpisak", "cmdObracun", "cmdSvi"})
        EXPECT_FALSE(on(w, b)) << b;

    // The maternity item changes the label only, until the next listing.
    open("mnuSPP");
    EXPECT_EQ(w->lblVrsta->text(), "1 - Porodiljsko");
    EXPECT_EQ(w->runList().listSpisak->cell(0, 0), "1");
    // Puts back March and all units. The maternity row belongs to employee 2, who has no unit, so
    // with unit 5 or April still chosen the listing would not find it.
    w->cmbMEsec->setCurrentIndex(2);
    w->cmbRJ->setCurrentIndex(0);
    w->buttons.at("cmdPokazi")->click();
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 1);
    EXPECT_EQ(box(w, "txtNeto"), "30,000.00");
}

// The label and the month are changed after the listing on purpose; a hand-off that read the
// widgets again would show April or sick leave in the checks below.
TEST_F(CompensationListWindowTest, HandOffsKeepTheKindAndMonthOfTheListing)
{
    booked(true, 2, 30000);
    frmSpisakZaradaBol* w = open("mnuSPP");
    ASSERT_TRUE(w);
    w->buttons.at("cmdPokazi")->click();
    // Changed since the listing: neither reaches the hand-offs.
    w->setLblVrsta(QStringLiteral("0 - Bolovanje"));
    w->cmbMEsec->setEditText(QStringLiteral("4 - April"));
    std::map<QString, QString> seen;
    // Takes the place of running the dialog, so the test doesn't block, and copies every field
    // while the dialog still exists. The cast is unchecked: this hook fits only a button that
    // hands over a frmRekapitulacijaIsplate.
    w->execDialog = [&seen](QDialog& d) {
        auto& rekap = static_cast<frmRekapitulacijaIsplate&>(d);
        for (const QString& name : RecapSheet::names())
            seen[name] = rekap.text(name);
    };
    w->buttons.at("cmdRekapitulacija")->click();
    EXPECT_EQ(seen["lblMesec"], "3 - Mart");
    EXPECT_EQ(seen["txtNeto"], "30000");
    // Net 30000 plus the 100 that booked() adds.
    EXPECT_EQ(seen["txtBruto"], "30100");
    EXPECT_EQ(seen["txtOBAVEZA"], "30100");
    EXPECT_EQ(seen["txtOBruto"], "");  // no advance of the regular salary
    EXPECT_EQ(w->recapKind(), PaymentRecapSource::Kind::Maternity);

    w->buttons.at("cmdIZvoz")->click();
    QApplication::processEvents();
    QWidget* ppppd = WindowRegistry::find(QStringLiteral("frmPPPPD"));
    ASSERT_TRUE(ppppd);
    // The registry lookup gives a plain QWidget; the cast yields null if another class was
    // registered under that name.
    auto* window = qobject_cast<frmPPPPD*>(ppppd);
    ASSERT_TRUE(window);
    PPPPDRowList* rows = &window->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->cell(0, PPPPDRowList::SifraVrstePrihoda), "101206000");
    EXPECT_EQ(rows->cell(0, PPPPDRowList::Prezime), "Antic");
    // March has 31 days and April 30, so the value agrees with the month listed, not the one typed
    // later.
    EXPECT_EQ(rows->cell(0, PPPPDRowList::BrojDana), "31");
}

// Every case spoils or restates one chooser while the other two hold good values, so a message can
// only come from the chooser under test.
TEST_F(CompensationListWindowTest, TypedChoosersAreAnEntryOrAWholeNumberInTheirRange)
{
    booked(false, 1, 70000);
    frmSpisakZaradaBol* w = open();
    ASSERT_TRUE(w);
    w->setLblVrsta(QStringLiteral("0 - Bolovanje"));
    // A refused case leaves rows and godina at their defaults, unused. In the listed cases "5,000"
    // is read as five thousand, a unit with no rows, hence 0; "2.024" is the year 2024.
    const struct {
        QComboBox* chooser;
        const char *typed, *message;  // message nullptr: listed
        int rows = 1;                  // listed: the rows of unit 5's month
        const char* godina = "2024";   // listed: the year shown
    } cases[] = {
        {w->cmbGod, "1e5", "U polju \"Izaberite godinu\" nije ispravan broj: 1e5"},
        {w->cmbGod, "2024a", "U polju \"Izaberite godinu\" nije ispravan broj: 2024a"},
        {w->cmbGod, "99999", "U polju \"Izaberite godinu\" mora biti broj od 1900 do 9999!"},
        {w->cmbGod, "1899", "U polju \"Izaberite godinu\" mora biti broj od 1900 do 9999!"},
        {w->cmbMEsec, "13", "U polju \"Izaberite mesec\" mora biti broj od 1 do 12!"},
        {w->cmbMEsec, "Mart", "U polju \"Izaberite mesec\" nije ispravan broj: Mart"},
        {w->cmbRJ, "abc", "U polju \"Radna jedinica\" nije ispravan broj: abc"},
        {w->cmbRJ, "-5", "U polju \"Radna jedinica\" broj ne sme biti negativan!"},
        {w->cmbMEsec, "3", nullptr},
        {w->cmbRJ, "", nullptr},
        // A number is what it was checked as, never its leading digits.
        {w->cmbRJ, "5", nullptr},
        {w->cmbRJ, "5,000", nullptr, 0},
        {w->cmbGod, "2.024", nullptr},
        {w->cmbGod, " 2024 ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The window is shared by all cases, so the text typed in the previous one must be
        // replaced before the new text goes in.
        w->cmbGod->setEditText(QStringLiteral("2024"));
        w->cmbMEsec->setCurrentIndex(2);
        w->cmbRJ->setEditText(QString());
        c.chooser->setEditText(QString::fromLatin1(c.typed));
        ui.clear();
        w->buttons.at("cmdPokazi")->click();
        if (c.message) {
            EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
            // The refused cases stand first in the table, before anything was listed. A refusal
            // added after a listed case would also demand that refusing empties the list.
            EXPECT_EQ(w->runList().listSpisak->rowCount(), 0);
        } else {
            ASSERT_TRUE(ui.texts().isEmpty()) << ui.texts().join(' ').toStdString();
            EXPECT_EQ(w->runList().listSpisak->rowCount(), c.rows);
            // The label shows the year as understood, "2024", and not the typed "2.024" or " 2024
            // ".
            EXPECT_EQ(w->labels.at("lblGodina")->text(), QLatin1String(c.godina));
        }
    }
}

// Index 4 is May, a month for which the test data has no rates.
TEST_F(CompensationListWindowTest, MonthWithoutRatesClosesTheWindow)
{
    frmSpisakZaradaBol* w = open();
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(4);
    w->buttons.at("cmdPokazi")->click();
    QApplication::processEvents();
    // processEvents() doesn't carry out deferred deletions outside an event loop, so they are sent
    // explicitly. After this w may dangle and only the registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui.texts(), QStringList({"Greska kod pronalazenja parametara za izabrani mesec!"}));
    EXPECT_FALSE(WindowRegistry::find<frmSpisakZaradaBol>());
}

}  // namespace
