/*
 * Drives the ledger posting window and the recapitulation by accounts through their own widgets,
 * then checks the lists, the recorded messages and the database rows. The plain fixture gives the
 * window a prepared run list and two labels and calls Form_Load, so a test begins with a loaded
 * window whose mode was decided by rows written beforehand. The end-to-end fixture takes the
 * longer way: menu action, run list window, ledger button, modal posting window. The two
 * databases, the program flags and the fixed clock are shared, so a test sets them before it loads
 * or opens a window.
 */
#include "app/frmGlavni.h"
#include "app/menudispatch.h"
#include "common/datebox.h"
#include "ledger/ledgerrecap.h"
#include "app/windowregistry.h"
#include "ledger/frmNalogzaKnjizenje.h"
#include "ledger/frmRekapitulacijaNalog.h"
#include "ledger/ledgerwindows.h"
#include "ledgerfixture.h"
#include "payroll/frmSpisakZarada.h"
#include "payroll/payrollwindows.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <functional>

namespace {

using namespace Ledger;

// Today is pinned to 10 June 2024 while the window posts May 2024, so a date taken from the clock
// and one taken from the posted month cannot be mistaken for each other.
class LedgerWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        // Journal 5, 'PL', is the second entry of the list, so pick(w, 1) goes with rows whose
        // id_tip_naloga is 5. Journal 4, 'IZ', is entry 0.
        company().execute("INSERT INTO NalogZaKnjizenje (id_nalog, Nalog, Opis) VALUES (4, 'IZ', 'Izvodi'), "
                          "(5, 'PL', 'Plate')");
        // The chart gets D1 and P1 here; a line with another account, such as D2 in the second
        // line, is then marked as missing.
        company().execute("INSERT INTO konto (konto, Opis) VALUES ('D1', 'Troskovi neto'), ('P1', 'Obaveze neto')");
        // The flag changes how tip_seme is read at load, and the tests that do not set it expect
        // the standard scheme or pick one by hand.
        programState().gPosebanKlijent = false;
    }

    void TearDown() override
    {
        // Without the reset the pinned time would stay in force for tests that run later in the
        // same process.
        Clock::reset();
        LedgerTest::TearDown();
    }

    // Form_Load builds the lines and the date from the run list and the two labels, so these have
    // to be set before it. The caller owns the window.
    std::unique_ptr<frmNalogzaKnjizenje> load()
    {
        auto w = std::make_unique<frmNalogzaKnjizenje>();
        w->setSpisak(&spisak);
        // The run list showed May; its month chooser has moved on since.
        spisak.mesec = "7 - Jul";
        // The label decides the month, not the chooser: a fixed scheme is then dated 31 May 2024
        // and not in July.
        w->setLblMesec("5 - Maj");
        w->setLblGodina("2024");
        w->Form_Load();
        return w;
    }

    // Qt sends `activated` only for a user's own choice, so after moving the list the handler is
    // called by hand. It is the handler that fills the number, the prefix and the description.
    static void pick(frmNalogzaKnjizenje& w, int index)
    {
        w.cmbNalog->setCurrentIndex(index);
        w.cmbNalog_Click(index);
    }

    int count(const QString& sql) { return company().queryValue(sql).toInt(); }
};

// Loads the window once for each mix of control row, stored scheme type and special-client flag.
// With the flag off, type 1 gives 27 fixed lines and type 2 gives 5; with it on, type 0 gives 5
// and type 1 gives 27. Type 3 or no row leaves the standard scheme with its 8 lines.
TEST_F(LedgerWindowTest, TheLoadChoosesTheModeAndTheFirstScheme)
{
    setAccounts();
    setTotals();
    struct Case {
        QVariant knjizenje2;  // invalid: no record
        QVariant tipSeme;
        bool poseban;
        bool k2;
        int fixedLines;  // 0: the standard scheme shown
    } cases[] = {
        {QVariant(), QVariant(), false, false, 0},
        {0, 3, false, false, 0},
        {1, QVariant(), false, true, 0},
        {QVariant(), 1, false, false, 27},
        {QVariant(), 2, false, false, 5},
        {QVariant(), 0, true, false, 5},
        {QVariant(), 1, true, false, 27},
    };
    for (const Case& c : cases) {
        // One number carries both expectations: 27 is the 27-line scheme, 100 is K2 mode with the
        // standard scheme. The two special-client cases repeat 5 and 27.
        SCOPED_TRACE(c.fixedLines + 100 * c.k2);
        // Rows of the case before would still be there, and a case with an invalid value relies on
        // the table being empty.
        company().execute("DELETE FROM k2_kontrol");
        db().execute("DELETE FROM tip_seme");
        if (c.knjizenje2.isValid())
            company().execute("INSERT INTO k2_kontrol (KNJIZENJE2) VALUES (?)", {c.knjizenje2});
        if (c.tipSeme.isValid())
            db().execute("INSERT INTO tip_seme (id_tip) VALUES (?)", {c.tipSeme});
        programState().gPosebanKlijent = c.poseban;
        ui.clear();
        auto w = load();
        EXPECT_EQ(w->k2(), c.k2);
        // K2 mode swaps the posting button and has no number box. isHidden is asked because the
        // window is not shown here, and isVisible would be false for every widget.
        EXPECT_EQ(w->cmdK2->isHidden(), !c.k2);
        EXPECT_EQ(w->cmdKnjizi->isHidden(), c.k2);
        EXPECT_EQ(w->txtBroj->isHidden(), c.k2);
        EXPECT_EQ(w->lblBroj->isHidden(), c.k2);
        EXPECT_EQ(w->cmbTip->currentIndex(), -1);
        // One list holds the lines at a time: a fixed scheme fills listN and leaves the K list
        // empty, the standard scheme does the opposite and hides listN.
        EXPECT_EQ(w->listN->isHidden(), c.fixedLines == 0);
        EXPECT_EQ(w->modelN().rowCount(), c.fixedLines);
        EXPECT_EQ(w->modelK().rowCount(), c.fixedLines ? 0 : 8);
        // A fixed scheme is dated the last day of the posted month, the standard one today.
        EXPECT_EQ(w->dtDatum->date(), c.fixedLines ? QDate(2024, 5, 31) : QDate(2024, 6, 10));
        EXPECT_EQ(w->cmbNalog->count(), 2);
        EXPECT_EQ(w->cmbNalog->currentText(), "");
        EXPECT_TRUE(ui.shown().empty()) << ui.texts().join("|").toStdString();
    }
}

// Each scheme is chosen twice in a row: lists that were added to instead of rebuilt would show 10
// or 16 lines, and more than two journals.
TEST_F(LedgerWindowTest, SchemesSwitchWithoutDoublingAndTheStandardOneIsChecked)
{
    setAccounts();
    setTotals();
    auto w = load();
    // An invalid colour means the cell carries no mark. D1 is in the chart, so it is unmarked and
    // its description is filled in.
    EXPECT_EQ(w->modelK().cellColor(0, kKontoDug).isValid(), false);
    EXPECT_EQ(w->modelK().cell(0, kOpisDug), "Troskovi neto");
    EXPECT_EQ(w->modelK().cellColor(1, kKontoDug), kMissingAccount);
    w->cmbTip_Click(2);
    w->cmbTip_Click(2);
    EXPECT_EQ(w->modelN().rowCount(), 5);
    EXPECT_EQ(w->cmbNalog->count(), 2);
    EXPECT_EQ(w->modelN().cell(3, nOpis), "Troskovi zarada");  // looked up in TvSheme2.mdb
    EXPECT_FALSE(w->listN->isHidden());
    // A stray total put in by hand shows that going back to the standard scheme resets the totals
    // as well as the lines.
    w->txtUkDug->setText("9");
    w->cmbTip_Click(0);
    w->cmbTip_Click(0);
    EXPECT_TRUE(w->listN->isHidden());
    EXPECT_EQ(w->modelK().rowCount(), 8);
    EXPECT_EQ(w->modelN().rowCount(), 0);
    EXPECT_EQ(w->txtUkDug->text(), "0.00");
    EXPECT_EQ(w->dtDatum->date(), QDate(2024, 6, 10));
}

// Numbers run separately for each journal: 'PL' has 1 to 7, so 8 is proposed, while 'IZ' has no
// postings and starts at 1.
TEST_F(LedgerWindowTest, PickingAJournalProposesItsNextNumber)
{
    setAccounts();
    for (int n = 1; n <= 7; ++n)
        company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog) VALUES (5, ?)", {n});
    auto w = load();
    pick(*w, 1);
    EXPECT_EQ(w->txtBroj->text(), "8");
    EXPECT_EQ(w->txtPrefiks->text(), "PL");
    EXPECT_EQ(w->txtOpis->text(), "Plate");
    pick(*w, 0);
    EXPECT_EQ(w->txtBroj->text(), "1");
}

// The double click asks for the debit account and then the credit account, each question preset
// with the stored one. The answers are queued before the click because both dialogs run inside
// that call, and they are used in the order they were queued.
TEST_F(LedgerWindowTest, ADoubleClickStoresTheLinesAccountsIntoTheSettings)
{
    setAccounts();
    setTotals();
    auto w = load();
    ui.answer(QString("45000000"));
    ui.answer(QString("52000000"));
    w->listK_DblClick(0);
    ASSERT_GE(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, "Obaveze za NETO - DUGUJE");
    EXPECT_EQ(ui.shown()[0].preset, QString("D1"));
    EXPECT_EQ(ui.shown()[1].text, "Obaveze za NETO - POTRA@UJE");
    EXPECT_EQ(db().queryValue("SELECT D_Neto || '/' || P_NETO FROM gk_nalog").toString(), "45000000/52000000");
    // The new account is not in the chart, which marks the cell but does not keep the account from
    // being stored.
    EXPECT_EQ(w->modelK().cell(0, kKontoDug), "45000000");
    EXPECT_EQ(w->modelK().cellColor(0, kKontoDug), kMissingAccount);  // rebuilt and checked again

    // A closed dialog or an account over 8 characters changes nothing.
    ui.clear();
    // The first question is answered and the second closed: the two accounts are stored together
    // or not at all, so D2 stays.
    ui.answer(QString("1"));
    ui.answer(std::monostate{});
    w->listK_DblClick(1);
    // Nine characters are one over the limit. The valid credit answer queued behind it must not be
    // stored on its own either.
    ui.answer(QString("123456789"));
    ui.answer(QString("1"));
    w->listK_DblClick(1);
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Warning);
    EXPECT_EQ(db().queryValue("SELECT D_porez || '/' || P_porez FROM gk_nalog").toString(), "D2/P2");
}

// Refusals must come before the ledger is touched. The row 'old' sits under journal 5, number 1,
// the very place a posting with these values would write to, so the closing count of 1 shows that
// nothing was removed or added.
TEST_F(LedgerWindowTest, BadInputTouchesNothing)
{
    setAccounts();
    setTotals();
    company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog, konto) VALUES (5, 1, 'old')");
    auto w = load();
    // The text has to name a journal of the list. 0, 3 and 150 are not there, while "5abc" and
    // "5.0.1" begin with a valid number and are refused all the same.
    for (const char* text : {"", "abc", "0", "150", "3 - nije na listi", "5abc", "5.0.1"}) {
        SCOPED_TRACE(text);
        ui.clear();
        w->cmbNalog->setEditText(text);
        w->txtBroj->setText("1");
        w->cmdKnjizi->click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, "Niste izabrali tip naloga za knjizenje!");
    }
    pick(*w, 1);
    // Only a whole number above zero passes. "1e3" and "0x10" are notations a looser parser would
    // accept, and the last value does not fit into 64 bits.
    for (const char* n : {"0", "-1", "1.5", "abc", "", "1e3", "12a", "1x00", "12 500", "0x10", "99999999999999999999"}) {
        SCOPED_TRACE(n);
        ui.clear();
        w->txtBroj->setText(n);
        w->cmdKnjizi->click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("polj")) && ui.shown()[0].text.contains("\"Broj\""))
            << ui.shown()[0].text.toStdString();
        EXPECT_EQ(w->txtBroj->text(), QString::fromLatin1(n));
    }
    // Journal and number are valid again, which leaves the fixed scheme as the only reason to
    // refuse.
    w->cmbTip_Click(3);
    pick(*w, 1);
    w->txtBroj->setText("1");
    ui.clear();
    w->cmdKnjizi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Fiksna sema se ne moze knjiziti u TV!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM NalogZaKnjizenje_opsti"), 1);
}

TEST_F(LedgerWindowTest, FixedLinesWhoseTotalsLeaveTheMoneyRangeAreToldAndEmptied)
{
    // Each amount the money type holds, two of them it does not: summed for
    // the first scheme's lines, or in the totals of the second's.
    for (const auto& [tip, column] : {std::pair{1, 4}, std::pair{2, 32}}) {
        SCOPED_TRACE(tip);
        // The list is shared by both rounds; the rows of the first would otherwise add to the sums
        // of the second.
        spisak.list.listSpisak->clear();
        for (int i = 0; i < 2; ++i)
            spisak.addRow({{0, "1"}, {column, "500000000000000"}});
        auto w = load();
        ui.clear();
        w->cmbTip_Click(tip);
        ASSERT_EQ(ui.shown().size(), 1u);
        const QString told =
            QStringLiteral("Stavke naloga su ispra`njene jer njihov zbir ne mo`e da se izra~una! ")
            + moneyOutOfRangeText();
        EXPECT_TRUE(ui.shown()[0].text.startsWith(told)) << ui.shown()[0].text.toStdString();
        EXPECT_EQ(w->modelN().rowCount(), 0);
        EXPECT_EQ(w->txtUkDug->text(), "0.00");
        EXPECT_EQ(w->txtUkPOt->text(), "0.00");
    }
}

// In K2 mode the account check and the journal list both need the chart file, yet its absence is
// to be reported once. Unchecked accounts stay unmarked, since a mark would call them missing from
// a chart nobody read.
TEST_F(LedgerWindowTest, AMissingChartIsToldOnceAndTheLinesStayUnchecked)
{
    setAccounts();
    setTotals();
    company().execute("INSERT INTO k2_kontrol (KNJIZENJE2) VALUES (1)");
    QFile::remove(path("root/G2024/TvSheme2.mdb"));
    auto w = load();
    ASSERT_EQ(ui.shown().size(), 1u);  // for the check and the journals
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod otvaranja kontnog plana TvSheme2.mdb!"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(w->modelK().rowCount(), 8);
    EXPECT_FALSE(w->modelK().cellColor(0, kKontoDug).isValid());
    EXPECT_EQ(w->cmbNalog->count(), 0);
    // SQLite by default creates a file it is asked to open, and an empty chart would hide the loss
    // at the next load.
    EXPECT_FALSE(QFile::exists(path("root/G2024/TvSheme2.mdb")));
}

TEST_F(LedgerWindowTest, AFailedPostingIsToldAndLeavesTheLedgerAsItWas)
{
    setAccounts();
    setTotals();
    company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog, konto) VALUES (5, 1, 'old')");
    // The trigger refuses one line of the posting, account P3. The count stays at 1 only if any
    // lines accepted before it are taken back too.
    company().execute("CREATE TRIGGER refuse BEFORE INSERT ON NalogZaKnjizenje_opsti WHEN NEW.konto = 'P3' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto w = load();
    pick(*w, 1);
    ui.clear();
    w->cmdKnjizi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod knjizenja naloga! Nista nije proknjizeno."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM NalogZaKnjizenje_opsti"), 1);
}

// The run list of March 2016 shown, then its ledger button pressed; `act`
// works on the modal posting window, which is closed afterwards.
class LedgerEndToEndTest : public LedgerWindowTest {
protected:
    void SetUp() override
    {
        LedgerWindowTest::SetUp();
        // showMonth() opens the run list by its menu action, so the windows and the dispatch have
        // to be registered first.
        registerPayrollWindows();
        registerReturnWindows();
        registerLedgerWindows();
        registerMenuDispatch();
        setAccounts();
        const qint64 a = addEmployee("Antic", "Ana", 0, false, {{"JMBG", "0101990715001"}});
        const qint64 z = addEmployee("Zoric", "Zoran", 0, false, {{"JMBG", "0202990715002"}});
        postFinal(a, 3, 2016, {{"BRUTO", 1000}, {"NETO", 700}, {"porez_na_zaradu", 60}, {"Doprinosi_PIO", 140},
                               {"Doprinosi_PIO_F", 120}});
        postFinal(z, 3, 2016, {{"BRUTO", 2000}, {"NETO", 1400}, {"porez_na_zaradu", 120.5}});
        addParameters(3, 2016);
    }

    // Returns null if the action opened no window, so callers assert on the result before they use
    // it.
    frmSpisakZarada* showMonth()
    {
        EXPECT_TRUE(WindowRegistry::runAction("mnuSpisObr"));
        auto* w = WindowRegistry::find<frmSpisakZarada>();
        if (!w)
            return nullptr;
        w->cmbMEsec->setCurrentIndex(2);
        // The year list counts up from 2009, so 2016 is entry 7.
        w->cmbGod->setCurrentIndex(2016 - 2009);
        w->cmbIsplata->setCurrentIndex(0);
        w->cmbRJ->setCurrentIndex(0);
        w->button("cmdPokazi")->click();
        return w;
    }

    // The button opens a modal window and does not return until that closes. The work is therefore
    // queued on a zero timer before the click and runs inside the modal event loop; closing the
    // window there is what lets click() return.
    void post(frmSpisakZarada* list, const std::function<void(frmNalogzaKnjizenje&)>& act)
    {
        // Tells that `act` really ran; otherwise its checks would be skipped without a failure.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmNalogzaKnjizenje*>(QApplication::activeModalWidget());
            if (!w)
                return;
            seen = true;
            act(*w);
            w->cmdIzlaz->click();
        });
        list->button("cmdNAlogTV")->click();
        EXPECT_TRUE(seen);
    }
};

// Posts one month twice under number 1 and expects a single set of 16 rows, two for each of the 8
// lines, although both postings report success. The second replaces the first.
TEST_F(LedgerEndToEndTest, TheMonthShownIsPostedIntoTheGeneralLedgerOnce)
{
    frmSpisakZarada* list = showMonth();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->runList().listSpisak->rowCount(), 2);
    EXPECT_TRUE(list->button("cmdNAlogTV")->isEnabled());
    post(list, [this](frmNalogzaKnjizenje& w) {
        EXPECT_EQ(w.modelK().rowCount(), 8);
        // Net pay of both employees, 700 + 1400; the next line is their tax, 60 + 120.5.
        EXPECT_EQ(w.modelK().cell(0, kIznos), "2100");
        EXPECT_EQ(w.modelK().cell(1, kIznos), "180.5");
        pick(w, 1);
        EXPECT_EQ(w.txtBroj->text(), "1");
        w.cmdKnjizi->click();
        w.cmdKnjizi->click();
        const QSize size = w.frameGeometry().size();
        EXPECT_LE(size.width(), 1280);
        EXPECT_LE(size.height(), 800);
        if (qEnvironmentVariableIsSet("LEDGER_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("LEDGER_SCREENSHOTS") + "/frmNalogzaKnjizenje.png");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM NalogZaKnjizenje_opsti"), 16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NalogZaKnjizenje_opsti WHERE id_nalog = 915 AND podnalog = 1"), 16);
    EXPECT_EQ(company().queryValue("SELECT Opis FROM NalogZaKnjizenje_opsti LIMIT 1").toString(), "Plate - 1");
    // The debits come to 2540.5. A posting that was added to the first instead of replacing it
    // would give 5081.
    EXPECT_EQ(company().queryValue("SELECT SUM(duguje) FROM NalogZaKnjizenje_opsti").toDouble(), 2100 + 180.5 + 120 + 140);
    const QStringList texts = ui.texts();
    EXPECT_EQ(texts.count("Zavrseno je knjizenje naloga!"), 2);
}

TEST_F(LedgerEndToEndTest, AK2FirmPostsIntoTheK2Ledger)
{
    company().execute("INSERT INTO k2_kontrol (KNJIZENJE2) VALUES (1)");
    frmSpisakZarada* list = showMonth();
    ASSERT_NE(list, nullptr);
    post(list, [](frmNalogzaKnjizenje& w) {
        EXPECT_TRUE(w.txtBroj->isHidden());
        // A failed ASSERT leaves only this lambda, so post() still closes the window.
        ASSERT_EQ(w.cmbNalog->count(), 2);
        w.cmbTip_Click(1);
        pick(w, 0);
        w.cmdK2->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM k2_glavna_knjiga"), 27);
    // K2 mode has no number box: the posting is dated the last day of the month shown, and 0331 is
    // the month and day of that date.
    EXPECT_EQ(company().queryValue("SELECT Datum || ' ' || podnalog || ' ' || Nalog FROM k2_glavna_knjiga LIMIT 1")
                  .toString(),
              "2016-03-31 0331 Plate");
    EXPECT_EQ(company().queryValue("SELECT Opis FROM k2_glavna_knjiga LIMIT 1").toString(),
              "Obr.zarada za: 3 - Mart/2016");
}

TEST_F(LedgerEndToEndTest, TheRecapitulationByAccountsShowsAndPrintsTheMonth)
{
    // Strana picks the column of the amount. Entry 1 has 0 and shows gross pay, 1000 + 2000, under
    // rDug; entry 8, which is row 7, has 1 and shows net pay, 2100, under rPot.
    for (int b = 1; b <= 18; ++b)
        db().execute("INSERT INTO konta (tabela, Broj, konto, Opis, Strana) VALUES (1, ?, ?, ?, ?)",
                     {b, QString::number(52000000 + b), QStringLiteral("Stavka %1").arg(b), b >= 8 ? 1 : 0});
    for (int b = 1; b <= 10; ++b)
        db().execute("INSERT INTO konta (tabela, Broj, konto, Opis, Strana) VALUES (2, ?, ?, ?, 1)",
                     {b, QString::number(45000000 + b), QStringLiteral("Izvod %1").arg(b)});
    openOnSmallScreen();
    ASSERT_TRUE(WindowRegistry::runAction("mnuPRK"));
    auto* w = WindowRegistry::find<frmRekapitulacijaNalog>();
    ASSERT_NE(w, nullptr);
    // The window opens on the clock's month with no payment chosen. The accounts of the first list
    // are there already, before any month is shown.
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    EXPECT_EQ(w->cmbMEsec->currentText(), "6 - Jun");
    EXPECT_EQ(w->cmbIsplata->currentIndex(), -1);
    EXPECT_EQ(w->model(1).rowCount(), 18);
    EXPECT_EQ(w->model(3).rowCount(), 0);
    w->cmbMEsec->setCurrentIndex(2);
    w->cmbGod->setEditText("2016");
    w->cmbIsplata->setCurrentIndex(1);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblMesec->text(), "3");
    EXPECT_EQ(w->lblDeo->text(), "2");
    EXPECT_EQ(w->model(1).data(w->model(1).index(0, rDug)).toString(), "3,000.00");
    EXPECT_EQ(w->model(1).amount(7, rPot), Money(2100));
    EXPECT_TRUE(shownWhole(w->cmdObracun, area));
    if (qEnvironmentVariableIsSet("LEDGER_SCREENSHOTS"))
        programWindow->grab().save(qEnvironmentVariable("LEDGER_SCREENSHOTS") + "/frmRekapitulacijaNalog.png");

    // The recorder has to be in place before the click, so that it receives the printout and its
    // texts can be searched.
    ScopedRecordingPrinter rec;
    w->cmdObracun->click();
    EXPECT_EQ(rec->documentsEnded(), 1);
    EXPECT_NE(rec->findText("Mesec: 3 Godina: 2016 Isplata: 2"), nullptr);
    EXPECT_NE(rec->findText("3,000.00"), nullptr) << "printed as the list shows it";
    EXPECT_TRUE(ui.shown().empty()) << ui.texts().join("|").toStdString();
}

}  // namespace
