// The Treasury window as the user works it: opened from the menu, loading a
// month, editing lines and writing both batches.
#include "app/dialogservice.h"
#include "app/frmGlavni.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "common/texthelpers.h"
#include "platform/yuascii.h"
#include "treasury/frmTrezor.h"
#include "treasury/frmTrezorDodaj.h"
#include "treasury/treasurywindows.h"
#include "shownrows.h"
#include "treasuryfixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtCore/QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <QtTest/QTest>

namespace {

// Drives the real Treasury window through its widgets and compares what it says, shows and writes
// against literal texts and golden files. SetUp prepares the program state and registers the
// window and menu, each test seeds the database and opens the window through the menu, and clicks
// then do the rest. Messages and prompts go to the recording `ui`, whose answers have to be given
// before the click that asks for them. Batch files, exports and the stored batch number persist
// within one test, so steps that must leave nothing behind come before steps that write.
class TrezorWindowTest : public TreasuryFixture<ChildWindowTest> {
protected:
    // The base SetUp runs first because the rest builds on what it prepares. Both registrations
    // have to precede open(), which finds the window through its menu action. 2020 is deliberately
    // a year other than the clock's, so a test can tell which of the two the year box has taken.
    void SetUp() override
    {
        TreasuryFixture<ChildWindowTest>::SetUp();
        programState().gGodina = 2020;
        registerTreasuryWindows();
        registerMenuDispatch();
        openOnSmallScreen();
    }
    // Goes through the menu action and not the constructor, so the opening steps run as they do
    // for a user. A second call while the window is open returns the same object. The result is
    // null when nothing opened, which is why callers assert it before touching a widget.
    frmTrezor* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuTrezor")));
        return WindowRegistry::find<frmTrezor>();
    }
    void close(frmTrezor* w)
    {
        w->cmdIzlaz->click();
        // Qt does not deliver deferred deletes through an ordinary processEvents() call at this
        // level, so they are sent explicitly. Without this the closed window could still be
        // registered, and the next open() would bring back the old one with its old state in place
        // of running the opening steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(WindowRegistry::find<frmTrezor>());
    }
    // An unreadable file yields the text "missing" and not an empty array. golden() uses a
    // different text for the same case, so when both files are absent the comparison fails; with
    // two empty arrays it would pass.
    QByteArray file(const QString& name) const
    {
        QFile f(path(QStringLiteral("XML_TREZOR/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    QByteArray golden(const char* name) const
    {
        QFile f(QStringLiteral(TREASURY_GOLDEN_DIR "/") + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no golden");
    }
    // The posted month of the batch files: one employee, one creditor.
    void postedMonth()
    {
        // The ledger accounts are needed by a load with taxes: without them it stops at "Podesite
        // konta!". The stored number starts at 0, the value expectNothingSent() later looks for,
        // so any number written by a batch shows up as a difference.
        accounts();
        this->db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje) VALUES ('12345', 0)"));
        this->db().execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_krediti) VALUES ('K')"));
        employee(1, QStringLiteral("Petrovi}"), QStringLiteral("160-123-95"));
        // The seven non-zero amounts add up to 72,525, the total the tests expect: 50000 + 5000 +
        // 7000 + 2575 + 375 + 5000 + 2575. The deduction of 2000 is taken out of the net of 50000,
        // so the employee is paid 48000 and the creditor 2000, and the total stays the same.
        calculation(false, 1, 1, {50000, 5000, 7000, 2575, 375, 5000, 2575, 0});
        creditor(5, QStringLiteral("Banka Intesa"), QStringLiteral("205-111-46"));
        // The ampersand in the reference has to be escaped in XML, so the golden payment file also
        // covers that.
        assignment(51, 5, QStringLiteral("221"), QStringLiteral("97"), QStringLiteral("A&B"));
        deduction(false, 1, 5, 51, 2000);
    }
    // The posted month and April before it, without deductions.
    void postedMonthAndApril()
    {
        postedMonth();
        // April's amounts differ from May's throughout: 60000 + 6000 + 8400 + 3090 + 450 + 6000 +
        // 3090 = 87,030 against 72,525. A total or line left over from the other month can
        // therefore be recognised at once.
        calculation(false, 2, 1, {60000, 6000, 8400, 3090, 450, 6000, 3090, 0}, 4);
    }
    // COM, PAY, both printouts and the export clicked in turn: what they said.
    QStringList clickEveryOutput(frmTrezor* w)
    {
        ui.clear();
        for (QPushButton* b : {w->Command1, w->cmdGenerisiXML, w->cmdStampaj, w->cmdStampajNalog, w->cmdExcel})
            b->click();
        return ui.texts();
    }
    // What each of them says when it may not be made: `why` after its own lead.
    static QStringList everyOutputRefused(const QString& why)
    {
        return {"COM fajl nije napravljen, jedinstveni broj nije upisan! " + why, "PAY fajl nije napravljen! " + why,
                "Zahtev nije od{tampan! " + why, "Nalog nije od{tampan! " + why, "Spisak nije izvezen! " + why};
    }
    // No batch file, export or printout made, no batch number stored.
    void expectNothingSent(const ScopedRecordingPrinter& printer)
    {
        EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
        EXPECT_FALSE(QDir(path(QStringLiteral("izvozexcel"))).exists());
        EXPECT_TRUE(printer->titles().isEmpty());
        EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);
    }
};

// Opens on an almost empty database: no accounts and no employee, so what the boxes hold comes
// from the clock, the settings and the window's own defaults. The maternity boxes start unchosen,
// unlike the salary and sick-leave ones, which start on the clock's month.
TEST_F(TrezorWindowTest, Opening)
{
    this->db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (4, 'Ra~unovodstvo'), (2, 'Uprava')"));
    // With 0 here the part box is disabled and fixed on the final calculation. The next test sets
    // 1, which enables the box and leaves it unchosen.
    this->db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (0)"));
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Zahtevi trezoru");
    EXPECT_EQ(ui.texts(), QStringList({"Unesite JIBK!"}));  // no podaci_ppppd record
    EXPECT_EQ(w->txtJed->text(), "0");
    EXPECT_EQ(w->lblPlacanje->text(), "0");
    EXPECT_EQ(w->tabVrsta->currentIndex(), 0);
    EXPECT_EQ(w->cmbIsplata->currentText(), yuToUnicode(QStringLiteral("0 - Kona~na")));
    EXPECT_FALSE(w->cmbIsplata->isEnabled());
    EXPECT_FALSE(w->cmbMEsec->isEditable());
    ASSERT_EQ(w->cmbGod->count(), 8);  // 2018 to 2025
    EXPECT_EQ(w->cmbGod->itemText(7), "2025");
    EXPECT_EQ(w->cmbGod->currentText(), "2024");
    EXPECT_EQ(w->cmbMEsec->currentText(), yuToUnicode(monthChoices()[4]));
    EXPECT_EQ(w->cmbGodB->currentText(), "2024");
    EXPECT_EQ(w->cmbMesecB->currentIndex(), 4);
    EXPECT_EQ(w->cmbGodP->currentIndex(), -1);
    EXPECT_EQ(w->cmbMesecP->currentIndex(), -1);
    // Two units are stored but three entries are expected: the first entry stands for no
    // particular unit, so a unit's index is one more than its place in the list.
    ASSERT_EQ(w->cmbRJ->count(), 3);
    EXPECT_EQ(w->cmbRJ->itemText(1), "2 - Uprava");  // the table's own order
    EXPECT_EQ(w->cmbRJ->itemText(2), yuToUnicode(QStringLiteral("4 - Ra~unovodstvo")));
    EXPECT_EQ(w->cmbRJ->currentIndex(), -1);
    EXPECT_EQ(w->txtJed2->text(), "01");
    EXPECT_EQ(w->txtJed->maxLength(), 6);
    EXPECT_TRUE(w->chkPorez->isChecked() && w->chkNeto->isChecked() && w->chkObustave->isChecked());
    EXPECT_TRUE(w->txtDodaj->isEnabled());
    EXPECT_TRUE(w->cmdStampaj->isEnabled() && w->cmdStampajNalog->isEnabled());
    EXPECT_TRUE(w->listT->isColumnHidden(PaymentColumn::ID));

    // Every tab loads.
    for (int tab = 0; tab < 4; ++tab) {
        w->tabVrsta->setCurrentIndex(tab);
        EXPECT_TRUE(w->cmdPokazi->isEnabled());
    }
    w->tabVrsta->setCurrentIndex(0);

    // The menu brings the open window forward, the opening steps do not run again.
    w->txtBOP->setText(QStringLiteral("X"));
    EXPECT_EQ(open(), w);
    EXPECT_EQ(w->txtBOP->text(), "X");

    // The window and its frame fit a screen of 1280 x 800 under the menu, every control inside it.
    const auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->width(), 1280);
    EXPECT_LE(frame->height(), 700);
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmdIzlaz, w->cmdPokazi, w->Command1, w->cmdGenerisiXML,
                                                      w->cmdStampajNalog, w->txtUkupno, w->txtUkupnoP, w->cmdBrisi,
                                                      w->listNK, w->lblPreuzimanje, w->chkObustave})
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
    close(w);
}

TEST_F(TrezorWindowTest, TwoPartsAYearNotListedAndAShortJibk)
{
    // 2030 is beyond the last year on offer, 2025, so the year box cannot take the clock's year
    // and is expected to show 2020, the value SetUp put in gGodina.
    Clock::setFixed(QDateTime(QDate(2030, 2, 1), QTime(8, 0)));
    this->db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (1)"));
    // A code of four characters is reported like an absent one, yet it is still shown in its
    // label, and the two stored counters are taken over regardless. The complaint does not stop
    // the window from opening.
    this->db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje, sledeci_preuzimanje) "
                                      "VALUES ('1234', 777777, 5)"));
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.texts(), QStringList({"Unesite JIBK!"}));
    EXPECT_TRUE(w->cmbIsplata->isEnabled());
    EXPECT_EQ(w->cmbIsplata->currentIndex(), -1);
    EXPECT_EQ(w->cmbGod->currentText(), "2020");
    EXPECT_EQ(w->txtJed->text(), "777777");
    EXPECT_EQ(w->lblPreuzimanje->text(), "5");
    EXPECT_EQ(w->lblJIBK->text(), "1234");

    // No part chosen: the final calculation, shown afterwards.
    w->cmdPokazi->click();
    EXPECT_EQ(w->cmbIsplata->currentText(), yuToUnicode(QStringLiteral("0 - Kona~na")));
    EXPECT_EQ(ui.texts().last(), "Podesite konta!");
}

TEST_F(TrezorWindowTest, LoadingEditingAndDeleting)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    ui.clear();
    // An unchosen month stops the load before any line is made. The month is put back before the
    // sources are tried, because otherwise the month's message would come up in place of the
    // source's.
    w->cmbMEsec->setCurrentIndex(-1);
    w->cmdPokazi->click();
    EXPECT_EQ(ui.texts(), QStringList({"Izaberite mesec!"}));
    EXPECT_EQ(w->lists().listT.rowCount(), 0);

    w->cmbMEsec->setCurrentIndex(4);
    // The financing source is one of 1 to 13 as typed; no load takes another.
    for (const char* izvor : {"14", "0", "ab", "", "-1"}) {
        SCOPED_TRACE(izvor);
        w->txtIZvor->setText(QString::fromLatin1(izvor));
        ui.clear();
        w->cmdPokazi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Izvor\"")));
        EXPECT_EQ(w->lists().listT.rowCount(), 0);
    }
    w->txtIZvor->setText(QStringLiteral("01"));
    w->cmdPokazi->click();
    // Six lines of tax and contributions come first, then the employee at index 6 and the creditor
    // at index 7. Other steps rely on these positions when they change an account.
    ASSERT_EQ(w->lists().listT.rowCount(), 8);
    EXPECT_EQ(w->txtUkupno->text(), "72,525.00");
    EXPECT_EQ(w->txtUkupnoD->text(), "72,525.00");
    EXPECT_EQ(w->listT->model()->index(6, PaymentColumn::Primalac).data().toString(), "Petrović Marko");

    // A payment line's account: preset with its own, replaced by a non-zero number only.
    TextListModel& t = w->lists().listT;
    w->listT->setCurrentIndex(w->listT->model()->index(6, 1));
    // The answer is queued before the double click because the prompt is asked and answered inside
    // that signal; set afterwards, it would be taken by the next prompt.
    ui.answer(Money(236121));
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    EXPECT_EQ(ui.shown().back().preset.value_or(QString()), "231111");
    EXPECT_EQ(t.cell(6, PaymentColumn::Konto), "236121");
    // Zero and a cancelled prompt (monostate) both mean no change. The cell already holds 236121
    // and not the original 231111, so falling back to the preset account would be noticed.
    ui.answer(Money(0));
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    ui.answer(std::monostate{});
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    EXPECT_EQ(t.cell(6, PaymentColumn::Konto), "236121");
    // An account is a whole number of up to six digits.
    for (Money konto : {Money(-5), Money::fromUnits(2311115000), Money(1000000)}) {
        ui.answer(konto);
        emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
        EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("U polju \"Konto\" "))) << ui.texts().last().toStdString();
    }
    EXPECT_EQ(t.cell(6, PaymentColumn::Konto), "236121");
    EXPECT_EQ(w->txtUkupno->text(), "72,525.00");

    // Deleting the third liability line: No keeps it, Yes removes it and the totals follow.
    TextListModel& o = w->lists().listObaveze;
    ASSERT_EQ(o.rowCount(), 16);
    // The line at index 2 carries the 7000 on the debit side. Removing it takes the debit total
    // from 72,525 to 65,525 and leaves the credit total at 72,525, so the two sides may differ
    // after an edit by hand. The next line, 231222, moves up to index 2.
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(2, 0));
    ui.answer(false);
    w->cmdBrisi->click();
    EXPECT_EQ(ui.texts().last(), "Da li zelite da obrisete selektovanu stavku?");
    EXPECT_EQ(o.rowCount(), 16);
    ui.answer(true);
    w->cmdBrisi->click();
    EXPECT_EQ(o.rowCount(), 15);
    EXPECT_EQ(o.cell(2, LiabilityColumn::Konto), "231222");
    EXPECT_EQ(w->txtUkupnoD->text(), "65,525.00");
    EXPECT_EQ(w->txtUkupnoP->text(), "72,525.00");

    w->cmdExcel->click();
    EXPECT_EQ(QDir(path(QStringLiteral("izvozexcel"))).entryList({QStringLiteral("Spisak*.xlsx")}).size(), 1);

    // A load that fails leaves nothing of any load, nor its totals.
    this->db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
    w->cmdPokazi->click();
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska kod ucitavanja obracuna!")));
    EXPECT_EQ(t.rowCount() + o.rowCount() + w->lists().listNK.rowCount(), 0);
    EXPECT_EQ(w->txtUkupno->text() + w->txtUkupnoD->text() + w->txtUkupnoP->text(), "");
}

TEST_F(TrezorWindowTest, BothBatchesOfAPostedMonth)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(ui.texts().isEmpty());  // the JIBK is there
    w->cmdPokazi->click();
    const QString pay = QStringLiteral("12345_BE_PAY_20240531_123456_01.xml");
    const QString com = QStringLiteral("12345_BE_COM_20240531_123456_01.xml");

    // A number that is not six digits as typed stores and writes nothing, in
    // either batch (the payment batch takes an empty one).
    for (const char* wrong : {"012345", "99999", "", "-12345", "1e5", "1x00", "&<>", "-5"}) {
        SCOPED_TRACE(wrong);
        w->txtJed->setText(QString::fromLatin1(wrong));
        w->Command1->click();
        EXPECT_EQ(ui.texts().last(), "Nije dobar jedinstveni broj. Mora biti {estocifren!");
        // The payment batch accepts an empty number and would write its file here. Skipping that
        // click keeps the later expectation true that the XML folder does not exist.
        if (!*wrong)
            continue;
        ui.clear();
        w->cmdGenerisiXML->click();
        EXPECT_EQ(ui.texts(), QStringList{"Nije dobar jedinstveni broj. Mora biti {estocifren!"});
    }
    // The file counter and the sub-source are whole numbers of two digits.
    w->txtJed->setText(QStringLiteral("123456"));
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;
    } counters[] = {
        {w->txtJed2, "-5", "U polju \"Jedinstvena identifikacija\" broj ne sme biti negativan!"},
        {w->txtJed2, "1x", "U polju \"Jedinstvena identifikacija\" nije ispravan broj: 1x"},
        {w->txtPodIzvor, "1a", "U polju \"Podizvor\" nije ispravan broj: 1a"},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.typed);
        c.box->setText(QString::fromLatin1(c.typed));
        ui.clear();
        w->Command1->click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        // The box gets its valid "01" back before the next row, so just one field is wrong at a
        // time and the single message can be tied to it.
        c.box->setText(QStringLiteral("01"));
    }
    // These two expectations close the part that must write nothing. They stand before the next
    // click because that one has a valid number and counters and makes the commitment batch.
    EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
    EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);

    // The message box of the window closes with Enter.
    DialogMessageService real;
    setMessageService(&real);
    bool shown = false;
    onModal([&shown](QDialog* dialog) {
        shown = true;
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
    });
    w->Command1->click();
    setMessageService(&ui);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ui.clear();
    w->txtJed->setText(QStringLiteral("123456"));
    // The commitment batch was already written once for the real message box; a second run under
    // the same number replaces the file and is reported again in the same way. The byte comparison
    // with the golden files therefore also covers a repeated run.
    w->Command1->click();
    w->cmdGenerisiXML->click();
    EXPECT_EQ(ui.texts(), QStringList({"XML fajl je generisan u " + path("XML_TREZOR/" + com),
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));
    EXPECT_EQ(file(com), golden("month_com.xml"));
    EXPECT_EQ(file(pay), golden("month_pay.xml"));
    EXPECT_TRUE(file(com).contains("<BATCH_ID>123456</BATCH_ID>\r\n"));
    EXPECT_TRUE(file(pay).contains("<BATCH_ID>123456</BATCH_ID>\r\n"));

    // An account that differs is told, and the batch written all the same.
    ui.clear();
    // Index 7 is the creditor's line of 2000. Moving it to 231112 leaves 48000 of payments on
    // 231111 against 50000 of liabilities, and puts 2000 on an account without any liability. Both
    // differences come in one message, followed by the usual message that the file was made.
    w->lists().listT.setCell(7, PaymentColumn::Konto, QStringLiteral("231112"));
    w->cmdGenerisiXML->click();
    EXPECT_EQ(ui.texts(), QStringList({"Konto 231111 nije jednak u COM i PAY fajlu! Com = 50000 PAY = 48000\n"
                                       "Konto 231112 nije jednak u COM i PAY fajlu! Com = 0 PAY = 2000",
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));

    // A file that cannot be written: "Greska", the old file kept, no end message.
    ui.clear();
    {
        // The limit of 100 bytes is far below the size of the batch, so the write fails partway.
        // The inner block ends the limiting object's life before the messages and the file are
        // looked at.
        FileSizeLimit full(100);
        w->cmdGenerisiXML->click();
    }
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska")));
    EXPECT_FALSE(ui.texts().last().startsWith(QStringLiteral("XML fajl")));
    EXPECT_NE(file(pay), "missing");

    // An empty batch number: the payment batch is written, the commitment batch refused.
    ui.clear();
    w->txtJed->clear();
    w->cmdGenerisiXML->click();
    // The file name keeps the place of the number, so an empty one leaves two underscores in a row
    // between the date and the counter.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("XML_TREZOR/12345_BE_PAY_20240531__01.xml"))));

    // The window is reopened to read the number from the database and not from the old text box.
    // It is 123456, as the commitment batch stored it: the payment batch made with an empty box
    // did not overwrite it.
    close(w);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtJed->text(), "123456");
    EXPECT_EQ(w->lblPlacanje->text(), "123456");
}

TEST_F(TrezorWindowTest, NothingLoadedWritesNoBatchAndStoresNoNumber)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->txtJed->setText(QStringLiteral("123456"));
    // Nothing shown yet: nothing to send; then a "Pokazi" refused for its
    // source: load again.
    const QString again = QStringLiteral(" Poslednje u~itavanje obra~una nije uspelo. U~itajte obra~un ponovo!");
    const struct {
        const char* izvor;
        QStringList said;
    } cases[] = {
        {"01",
         {"Nema stavki obaveza za slanje: COM fajl nije napravljen, jedinstveni broj nije upisan.",
          "Nema stavki pla}anja za slanje: PAY fajl nije napravljen."}},
        {"abc", {"COM fajl nije napravljen, jedinstveni broj nije upisan!" + again, "PAY fajl nije napravljen!" + again}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.izvor);
        // The case without any load has to run first. Once a load has been tried, the window no
        // longer reports plain emptiness but the failed load, and there is no way back to the
        // first state short of a new window.
        if (QLatin1String(c.izvor) == QLatin1String("abc")) {
            w->txtIZvor->setText(QString::fromLatin1(c.izvor));
            w->cmdPokazi->click();
        }
        ui.clear();
        w->Command1->click();
        w->cmdGenerisiXML->click();
        EXPECT_EQ(ui.texts(), c.said);
        EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
        EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);
    }
}

// April loaded whole, then a load refused before it starts: whatever the
// lists still show, no output is made of them, each says to load again.
TEST_F(TrezorWindowTest, NothingIsSentAfterARefusedLoad)
{
    postedMonthAndApril();
    ScopedRecordingPrinter printer;
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->txtJed->setText(QStringLiteral("123456"));
    const struct {
        const char* what;
        std::function<void()> refuse;
        const char* said;
    } cases[] = {
        {"no accounts, May",
         [&] {
             // Each `refuse` spoils one thing a load needs, and the load is then tried once more.
             // Two cases delete the accounts: one with another month chosen, one with the same
             // month, so that a choice equal to the loaded one is shown not to make the old lists
             // valid again.
             this->db().execute(QStringLiteral("DELETE FROM gk_nalog"));
             w->cmbMEsec->setCurrentIndex(4);
         },
         "Podesite konta!"},
        {"no accounts, April again", [&] { this->db().execute(QStringLiteral("DELETE FROM gk_nalog")); },
         "Podesite konta!"},
        {"a wrong source",
         [&] {
             w->cmbMEsec->setCurrentIndex(4);
             w->txtIZvor->setText(QStringLiteral("x1"));
         },
         "U polju \"Izvor\" nije ispravan broj: x1"},
        {"no month", [&] { w->cmbMEsec->setCurrentIndex(-1); }, "Izaberite mesec!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have deleted the accounts. They are added just when the table is
        // empty, so the first pass, where postedMonth() has already made them, does not insert
        // them twice.
        if (this->db().queryValue(QStringLiteral("SELECT COUNT(*) FROM gk_nalog")).toInt() == 0)
            accounts();
        w->txtIZvor->setText(QStringLiteral("01"));
        w->cmbMEsec->setCurrentIndex(3);
        ui.clear();
        w->cmdPokazi->click();
        ASSERT_TRUE(ui.texts().isEmpty());
        ASSERT_EQ(w->txtUkupno->text(), "87,030.00");
        // A snapshot of April's payment lines. After the refused load the same lines must still be
        // on screen, and that is the point of the case: the outputs have to go by the state of the
        // last load, not by whether the lists hold rows.
        const QStringList april = rowsOf(w->lists().listT);

        c.refuse();
        w->cmdPokazi->click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_EQ(rowsOf(w->lists().listT), april);
        EXPECT_EQ(clickEveryOutput(w), everyOutputRefused(failedLoadText()));
        expectNothingSent(printer);
    }
}

// A box a load reads, changed since the load: the lists are not of what is
// chosen, so no output is made until the choice is as loaded again. The
// batch boxes, a tab's choosers out of sight and lines edited by hand do not
// count.
TEST_F(TrezorWindowTest, NothingIsSentOfAChoiceChangedSinceTheLoad)
{
    postedMonth();
    // Without a stored unit, index 1 of the work unit box would not exist and the "work unit" case
    // would change nothing.
    this->db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (1, 'Uprava')"));
    ScopedRecordingPrinter printer;
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->txtJed->setText(QStringLiteral("123456"));
    w->cmdPokazi->click();
    ASSERT_EQ(w->txtUkupno->text(), "72,525.00");
    const QString com = "XML fajl je generisan u " + path(QStringLiteral("XML_TREZOR/12345_BE_COM_20240531_123456_01.xml"));
    const QString changed =
        QStringLiteral("Izbor je promenjen posle poslednjeg u~itavanja obra~una. U~itajte obra~un ponovo!");

    // Every output refuses.
    w->cmbMEsec->setCurrentIndex(3);
    EXPECT_EQ(clickEveryOutput(w), everyOutputRefused(changed));
    // Has to stand before the table, whose cases write commitment files and store the number.
    expectNothingSent(printer);

    // `counts` tells whether the change makes the lists outdated. The comparison is by meaning and
    // not by text: source "1" equals the loaded "01", and the first work unit entry equals no
    // choice. Boxes that just name the file, and the month box of another tab, do not matter to a
    // salary load.
    const struct {
        const char* what;
        std::function<void()> change, restore;
        bool counts;
    } cases[] = {
        {"month", [&] { w->cmbMEsec->setCurrentIndex(3); }, [&] { w->cmbMEsec->setCurrentIndex(4); }, true},
        {"year", [&] { w->cmbGod->setCurrentIndex(0); }, [&] { w->cmbGod->setCurrentIndex(6); }, true},
        {"part", [&] { w->cmbIsplata->setCurrentIndex(2); }, [&] { w->cmbIsplata->setCurrentIndex(0); }, true},
        {"work unit", [&] { w->cmbRJ->setCurrentIndex(1); }, [&] { w->cmbRJ->setCurrentIndex(-1); }, true},
        {"all work units, as none", [&] { w->cmbRJ->setCurrentIndex(0); }, [&] { w->cmbRJ->setCurrentIndex(-1); },
         false},
        {"tab", [&] { w->tabVrsta->setCurrentIndex(2); }, [&] { w->tabVrsta->setCurrentIndex(0); }, true},
        {"tax", [&] { w->chkPorez->setChecked(false); }, [&] { w->chkPorez->setChecked(true); }, true},
        {"net", [&] { w->chkNeto->setChecked(false); }, [&] { w->chkNeto->setChecked(true); }, true},
        {"deductions", [&] { w->chkObustave->setChecked(false); }, [&] { w->chkObustave->setChecked(true); }, true},
        {"BOP", [&] { w->txtBOP->setText(QStringLiteral("BOP 2")); }, [&] { w->txtBOP->setText(QStringLiteral("BOP")); },
         true},
        {"source", [&] { w->txtIZvor->setText(QStringLiteral("7")); }, [&] { w->txtIZvor->setText(QStringLiteral("01")); },
         true},
        {"source, the same number", [&] { w->txtIZvor->setText(QStringLiteral("1")); },
         [&] { w->txtIZvor->setText(QStringLiteral("01")); }, false},
        {"sick-leave month, out of sight", [&] { w->cmbMesecB->setCurrentIndex(0); },
         [&] { w->cmbMesecB->setCurrentIndex(4); }, false},
        {"file counter", [&] { w->txtJed2->setText(QStringLiteral("02")); },
         [&] { w->txtJed2->setText(QStringLiteral("01")); }, false},
        {"sub-source", [&] { w->txtPodIzvor->setText(QStringLiteral("05")); },
         [&] { w->txtPodIzvor->setText(QStringLiteral("01")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ui.clear();
        w->Command1->click();
        ASSERT_EQ(ui.texts().size(), 1);
        if (c.counts)
            EXPECT_EQ(ui.texts()[0], everyOutputRefused(changed)[0]);
        else
            EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("XML fajl je generisan u "))) << ui.texts()[0].toStdString();
        c.restore();
        ui.clear();
        // The restored choice alone is enough, with no new load between. This shows that the
        // window compares the present choice with the loaded one at the click and does not mark
        // the lists outdated for good.
        w->Command1->click();
        EXPECT_EQ(ui.texts(), QStringList{com});
    }

    // Lines edited by hand keep the load.
    ui.answer(true);
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(0, 0));
    w->cmdBrisi->click();
    ui.answer(Money(236121));
    w->listT->setCurrentIndex(w->listT->model()->index(6, 1));
    emit w->listT->doubleClicked(w->listT->model()->index(6, 1));
    ui.clear();
    w->Command1->click();
    EXPECT_EQ(ui.texts(), QStringList{com});
}

// April loaded with its summary, then May without one (the ledger accounts
// gone, the tax box off): April's liability lines stay shown, grey, but
// count for nothing: no total, no commitment batch, no check, no report line.
TEST_F(TrezorWindowTest, ALoadWithoutItsSummarySendsNoEarlierLiability)
{
    postedMonthAndApril();
    ScopedRecordingPrinter printer;
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->txtJed->setText(QStringLiteral("123456"));
    w->cmbMEsec->setCurrentIndex(3);
    w->cmdPokazi->click();
    const QStringList april = rowsOf(w->lists().listObaveze);
    ASSERT_FALSE(april.isEmpty());
    this->db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    // With the tax box off, the missing accounts do not stop the load, so it succeeds without
    // building new liability lines. With the box on, the same state would end in "Podesite
    // konta!".
    w->chkPorez->setChecked(false);
    w->cmbMEsec->setCurrentIndex(4);
    ui.clear();
    w->cmdPokazi->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->lists().listT.cell(0, PaymentColumn::Svrha), "Zarada-5-2024");
    EXPECT_EQ(rowsOf(w->lists().listObaveze), april);
    // The grey text is how the user can tell that these lines are no longer part of the load. The
    // rows themselves equal April's, so the colour and the totals of 0.00 are the visible
    // differences.
    EXPECT_EQ(w->listObaveze->model()->index(0, LiabilityColumn::Duguje).data(Qt::ForegroundRole).value<QColor>(),
              QColor(128, 128, 128));
    EXPECT_EQ(w->txtUkupnoD->text() + "|" + w->txtUkupnoP->text(), "0.00|0.00");

    w->Command1->click();
    w->cmdGenerisiXML->click();
    w->cmdStampajNalog->click();
    const QString pay = QStringLiteral("12345_BE_PAY_20240531_123456_01.xml");
    // The commitment batch finds no valid liability and is refused, which leaves the stored number
    // at 0. The payment batch is still written, and its comparison takes the liabilities as 0
    // against 50000 paid, which is 48000 to the employee plus 2000 to the creditor.
    EXPECT_EQ(ui.texts(), QStringList({"Nema stavki obaveza za slanje: COM fajl nije napravljen, jedinstveni broj "
                                       "nije upisan.",
                                       "Konto 231111 nije jednak u COM i PAY fajlu! Com = 0 PAY = 50000",
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));
    EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("XML_TREZOR/12345_BE_COM_20240531_123456_01.xml"))));
    EXPECT_TRUE(file(pay).contains("<PURPOSE>Zarada-5-2024</PURPOSE>"));
    EXPECT_FALSE(file(pay).contains("Zarada-4-2024"));
    EXPECT_EQ(printer->titles(), QStringList{"IZVE[TAJ ZA MINISTARSTVO - NALOZI 123456"});
    // These are account numbers of April's liability lines, so finding either in the printed
    // report would mean that the grey lines had been counted.
    EXPECT_FALSE(printer->findText(QStringLiteral("411111")));
    EXPECT_FALSE(printer->findText(QStringLiteral("231111")));
}

// Without a JIBK, or with a payee whose account is no account, no batch is
// written and no number stored; what to mend is named. Accounts stored in any
// form reach the file and the list as their 18 digits.
TEST_F(TrezorWindowTest, NoBatchWithoutAJibkOrWithAWrongAccount)
{
    postedMonth();
    this->db().execute(QStringLiteral("UPDATE podaci_ppppd SET JIBK = '1234'"));
    // The forms differ in how the middle part is padded, in having no dashes and in surrounding
    // spaces. The result is 3 digits of bank, 13 of account and 2 of control: 205-12345-10 becomes
    // 205, then 0000000012345, then 10.
    const struct {
        qint64 id;
        const char* prezime;
        const char* racun;
        const char* digits;
    } forms[] = {
        {2, "Dva", "205-12345-10", "205000000001234510"},
        {3, "Tri", "150-99-35", "150000000000009935"},
        {4, "^etiri", "160-0000000012345-95", "160000000001234595"},
        {5, "Pet", " 160000000001234595 ", "160000000001234595"},
    };
    for (const auto& f : forms) {
        employee(f.id, QString::fromLatin1(f.prezime), QString::fromLatin1(f.racun));
        calculation(false, f.id, f.id, {1000 * double(f.id)});
    }
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.texts(), QStringList{"Unesite JIBK!"});
    w->cmdPokazi->click();
    auto racuni = [&w] {
        QStringList out;
        for (int i = 0; i < w->lists().listT.rowCount(); ++i)
            out << w->lists().listT.cell(i, PaymentColumn::Racun);
        return out;
    };
    QStringList expected{"160000000000012395"};  // employee 1's "160-123-95"
    for (const auto& f : forms)
        expected << QString::fromLatin1(f.digits);
    // Index 6 is the first employee, after the six tax and contribution lines; the five employees
    // follow in order of their ids and the creditor stands last, at index 11.
    EXPECT_EQ(racuni().mid(6, 5), expected);
    EXPECT_EQ(racuni().last(), "205000000000011146");  // the creditor's "205-111-46"
    w->txtJed->setText(QStringLiteral("123456"));

    const QString where = QStringLiteral("Nije upisan JIBK. Upi{ite ga u \"Unos podataka - Podaci za PPP PD\" "
                                         "(polje JIBK tabele podaci_ppppd), pa poku{ajte ponovo.");
    // The code is written to the database while the window stays open, and the refusal follows it
    // at the next click. A short code, an empty one and one that is short once its spaces are
    // removed all lead to the same text.
    for (const char* jibk : {"1234", "", "  12  "}) {
        SCOPED_TRACE(jibk);
        this->db().execute(QStringLiteral("UPDATE podaci_ppppd SET JIBK = ?"), {QString::fromLatin1(jibk)});
        ui.clear();
        w->cmdGenerisiXML->click();
        w->Command1->click();
        EXPECT_EQ(ui.texts(), QStringList({"PAY fajl nije napravljen! " + where,
                                           "COM fajl nije napravljen, jedinstveni broj nije upisan! " + where}));
        EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
        EXPECT_EQ(this->db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toInt(), 0);
    }

    // A JIBK entered while the window is open counts at once; an account that
    // is no account names its payee, and the payment batch is not written.
    this->db().execute(QStringLiteral("UPDATE podaci_ppppd SET JIBK = '54321'"));
    // Three different faults for one message: control digits changed from 10 to 11, no account,
    // and a form with too few parts. The lists hold accounts as they were read, so a new load is
    // needed before these changes can reach the batch.
    this->db().execute(QStringLiteral("UPDATE radnici SET tekuci_Racun = '205-12345-11' WHERE ID_RADNIK = 2"));
    this->db().execute(QStringLiteral("UPDATE radnici SET tekuci_Racun = '' WHERE ID_RADNIK = 3"));
    this->db().execute(QStringLiteral("UPDATE obustaveproc SET tekuci_Racun = '205-111'"));
    close(w);
    w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    // An account that cannot be brought to 18 digits is shown as it is stored, so the user can
    // find it under the same text in the list and in the message.
    EXPECT_EQ(racuni().mid(6, 2), QStringList({"160000000000012395", "205-12345-11"}));
    w->txtJed->setText(QStringLiteral("123456"));
    ui.clear();
    w->cmdGenerisiXML->click();
    EXPECT_EQ(ui.texts(),
              QStringList{"PAY fajl nije napravljen! Ra~uni ovih primalaca nisu ispravni:\n"
                          "Dva Marko (red 8): ra~un \"205-12345-11\" ima pogre{ne kontrolne cifre (poslednje dve)\n"
                          "Tri Marko (red 9): nema upisan ra~un\n"
                          "Banka Intesa (red 12): ra~un \"205-111\" nije oblika 3 cifre banke, do 13 cifara i 2 "
                          "kontrolne cifre (160-0000000012345-95)"});
    EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
    // The commitment batch carries no account: it is written.
    ui.clear();
    w->Command1->click();
    EXPECT_EQ(ui.texts(), QStringList{"XML fajl je generisan u " + path("XML_TREZOR/54321_BE_COM_20240531_123456_01.xml")});
    EXPECT_EQ(w->lblJIBK->text(), "54321");
}

TEST_F(TrezorWindowTest, ANumberThatCannotBeStoredWritesNoFile)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    // The trigger makes any update of this table fail while reading still works, so the window and
    // the load are unaffected. With no XML folder afterwards, the number evidently has to be
    // stored before a file is begun; otherwise a batch could exist under a number the program does
    // not remember.
    this->db().execute(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON podaci_ppppd "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    w->txtJed->setText(QStringLiteral("123456"));
    w->Command1->click();
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska kod upisa jedinstvenog broja!")));
    EXPECT_FALSE(QDir(path(QStringLiteral("XML_TREZOR"))).exists());
}

// Adds what is needed to work inside the modal line dialog and to read the liability lines as the
// user sees them. Its tests cover the other tabs, the dialog and the printouts.
class TrezorKindsTest : public TrezorWindowTest {
protected:
    // The dialog, once it shows, handed to `work`; false when it never showed.
    bool withDialog(const std::function<void()>& open, std::function<void(frmTrezorDodaj*)> work)
    {
        auto seen = std::make_shared<bool>(false);
        QTimer::singleShot(0, [seen, work] {
            auto* d = qobject_cast<frmTrezorDodaj*>(QApplication::activeModalWidget());
            if (!d)
                return;
            *seen = true;
            d->activateWindow();
            // Focus and key events reach a widget properly just in an active window, so the typing
            // waits until the dialog has become active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            work(d);
            // A failed ASSERT inside `work` returns from it early and would leave the dialog open,
            // with `open` never returning. Rejecting it here lets the test finish and report the
            // failure.
            if (d->isVisible())
                d->reject();
        });
        open();
        return *seen;
    }
    // Uses key presses and not setText(), so the box's own filtering and focus handling take part.
    // The old content is selected and deleted first; an empty `text` therefore leaves the box
    // empty, which one test uses to enter zero.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeKeys(box, text);
    }
    // The liability lines as the list shows them.
    static QStringList liabilities(frmTrezor* w)
    {
        using namespace LiabilityColumn;
        return shownRows(*w->listObaveze->model(), {Konto, Duguje, Potrazuje, Izvor, PodIzvor});
    }
};

TEST_F(TrezorKindsTest, EveryTabLoadsItsKind)
{
    accounts();
    employee(2, QStringLiteral("Petrovi}"));
    // The first argument chooses the kind: false gives a sick-leave row, true a maternity row. The
    // two have different amounts and months, so a tab that read the other kind would show a wrong
    // total.
    compensation(false, 2, 5, 2024, {40000, 3000});
    compensation(true, 2, 4, 2024, {30000, 2000});
    order(6, QDate(2024, 5, 10), QStringLiteral("Ugovori"));
    order(5, QDate(2024, 1, 10), QStringLiteral("Stari"));
    orderRow(6, 2, {8000, 800});
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    // Two orders are stored but one is offered. Order 5, dated January and without rows, does not
    // appear.
    EXPECT_EQ(w->cmbNalog->count(), 1);
    EXPECT_EQ(w->cmbNalog->itemText(0), "6 - 10.05.2024 - Ugovori");
    EXPECT_EQ(w->cmbNalog->currentIndex(), -1);

    // Sick leave: this month, shown at once.
    ui.clear();
    w->tabVrsta->setCurrentIndex(2);
    w->cmdPokazi->click();
    // Seven lines although just two amounts are non-zero: the six tax and contribution lines
    // appear here even at 0.00, and the employee follows at index 6. The total is 40000 + 3000.
    ASSERT_EQ(w->lists().listT.rowCount(), 7);
    EXPECT_EQ(w->lists().listT.cell(6, PaymentColumn::Svrha), "Bolovanje -5-2024");
    EXPECT_EQ(w->txtUkupno->text(), "43,000.00");

    // Maternity: no month chosen on a fresh window; nothing changes.
    w->tabVrsta->setCurrentIndex(3);
    w->cmdPokazi->click();
    EXPECT_EQ(ui.texts(), QStringList({"Izaberite mesec!"}));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Warning);
    // The warning also moves the focus to the box that has to be filled. The seven sick-leave
    // lines stay on screen, since this load was refused before it cleared anything.
    EXPECT_EQ(QApplication::focusWidget(), w->cmbMesecP);
    EXPECT_EQ(w->lists().listT.rowCount(), 7);
    w->cmbMesecP->setCurrentIndex(3);
    w->cmdPokazi->click();
    // No year: year 0 has no rows; the public-revenue line of zero stays.
    EXPECT_EQ(w->lists().listT.cell(0, PaymentColumn::RB), "1");
    EXPECT_EQ(w->listT->model()->index(0, PaymentColumn::Iznos).data().toString(), "0.00");
    // Maternity has a single public-revenue line in place of six, so an empty year gives one line
    // and the full one two: that line and the employee.
    EXPECT_EQ(w->lists().listT.rowCount(), 1);
    w->cmbGodP->setCurrentIndex(w->cmbGodP->findText(QStringLiteral("2024")));
    w->cmdPokazi->click();
    ASSERT_EQ(w->lists().listT.rowCount(), 2);
    EXPECT_EQ(w->lists().listT.cell(1, PaymentColumn::Konto), "236121");

    // Orders: nothing chosen gives empty lists, the chosen order its lines.
    w->tabVrsta->setCurrentIndex(1);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lists().listT.rowCount(), 0);
    // Loading with no order chosen counts as a successful load of nothing, hence "0.00" and no
    // message. A failed load would leave this box blank.
    EXPECT_EQ(w->txtUkupnoD->text(), "0.00");
    w->cmbNalog->setCurrentIndex(0);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lists().listT.rowCount(), 2);
    EXPECT_EQ(w->txtUkupno->text(), "8,800.00");
    EXPECT_EQ(ui.texts(), QStringList({"Izaberite mesec!"}));
}

// Every kind of load whose lines add up beyond the money range: nothing of it,
// nor of the load before it, is shown as loaded, written, printed or
// exported; each output says to load again. A whole load then writes the
// batches as before.
TEST_F(TrezorKindsTest, NothingIsSentOfAFailedLoad)
{
    postedMonth();
    // June: each amount in range, the payment lines' total not.
    const double net = 900000000000000, tax = 100000000000000;
    calculation(false, 2, 1, {net, tax}, 6);
    compensation(false, 1, 6, 2024, {net, tax});
    compensation(true, 1, 6, 2024, {net, tax});
    order(7, QDate(2024, 5, 20), QStringLiteral("Veliki"));
    orderRow(7, 1, {net, tax});
    ScopedRecordingPrinter printer;
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->txtJed->setText(QStringLiteral("123456"));
    // Puts the window back to a good May load before each kind, so there are valid lines and a
    // total that the failed load has to remove. It sets the tab first, because the load follows
    // the tab in front.
    auto may = [w] {
        w->tabVrsta->setCurrentIndex(0);
        w->cmbMEsec->setCurrentIndex(4);
        w->cmdPokazi->click();
    };
    const struct {
        // One row for each tab. The year is set by its text as well, because the maternity year
        // box opens unchosen and would otherwise load an empty year, which does not fail.
        int tab;
        QComboBox* month;  // June 2024 on the tab; none: the order
        QComboBox* year;
    } kinds[] = {{0, w->cmbMEsec, w->cmbGod}, {1, nullptr, nullptr}, {2, w->cmbMesecB, w->cmbGodB},
                 {3, w->cmbMesecP, w->cmbGodP}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.tab);
        may();
        ASSERT_EQ(w->txtUkupno->text(), "72,525.00");
        ui.clear();
        w->tabVrsta->setCurrentIndex(kind.tab);
        if (kind.month) {
            kind.month->setCurrentIndex(5);
            kind.year->setCurrentIndex(kind.year->findText(QStringLiteral("2024")));
        } else {
            w->cmbNalog->setCurrentIndex(w->cmbNalog->findText(QStringLiteral("7 - 20.05.2024 - Veliki")));
            ASSERT_GE(w->cmbNalog->currentIndex(), 0);
        }
        w->cmdPokazi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].startsWith(
            QStringLiteral("Greska kod ucitavanja obracuna! Iznos je van opsega koji program mo`e da ra~una.")))
            << ui.texts()[0].toStdString();
        EXPECT_EQ(w->lists().listT.rowCount() + w->lists().listNK.rowCount() + w->lists().listObaveze.rowCount(), 0);
        // Blank totals and not zeros tell a failed load from an empty one.
        EXPECT_EQ(w->txtUkupno->text() + w->txtUkupnoD->text() + w->txtUkupnoP->text(), "");

        EXPECT_EQ(clickEveryOutput(w), everyOutputRefused(
                                           "Poslednje u~itavanje obra~una nije uspelo. U~itajte obra~un ponovo!"));
        expectNothingSent(printer);
    }

    // A whole load writes both batches as before.
    may();
    ui.clear();
    w->Command1->click();
    w->cmdGenerisiXML->click();
    const QString pay = QStringLiteral("12345_BE_PAY_20240531_123456_01.xml");
    const QString com = QStringLiteral("12345_BE_COM_20240531_123456_01.xml");
    EXPECT_EQ(ui.texts(), QStringList({"XML fajl je generisan u " + path("XML_TREZOR/" + com),
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));
    EXPECT_EQ(file(com), golden("month_com.xml"));
    EXPECT_EQ(file(pay), golden("month_pay.xml"));
}

TEST_F(TrezorKindsTest, TheLiabilityLineDialog)
{
    accounts();
    employee(2, QStringLiteral("Petrovi}"));
    compensation(false, 2, 5, 2024, {40000, 3000, 4000});
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->tabVrsta->setCurrentIndex(2);
    w->cmdPokazi->click();
    ASSERT_EQ(w->lists().listObaveze.rowCount(), 6);
    const QStringList before = liabilities(w);
    ui.clear();

    // A blank account is refused and the dialog stays; a new line goes to the end.
    EXPECT_TRUE(withDialog([&] { w->txtDodaj->click(); }, [&](frmTrezorDodaj* d) {
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->lblRB->text(), "0");
        EXPECT_EQ(d->txtDug->text(), "0.00");
        EXPECT_EQ(d->cmbIzvor->currentText(), "01");
        EXPECT_EQ(d->txtKonto->maxLength(), 6);
        // Spaces alone count as no account. The dialog stays open after the refusal, so the same
        // instance is used for the valid entry that follows.
        d->txtKonto->setText(QStringLiteral("   "));
        d->cmdDodaj->click();
        EXPECT_EQ(ui.texts(), QStringList({"Unesite konto!"}));
        EXPECT_TRUE(d->isVisible());
        type(d->txtKonto, QStringLiteral("414121"));
        type(d->txtDug, QStringLiteral("150"));
        d->txtPot->setFocus();
        // The selection is made in a later event than the focus change, so one pass over the
        // events is not enough. When it has arrived, a single Delete empties the whole box; an
        // amount left empty is taken as 0.
        QApplication::processEvents();
        QApplication::processEvents();  // the focus arrives, then the selection
        EXPECT_EQ(d->txtPot->selectedText(), "0.00");
        QTest::keyClick(d->txtPot, Qt::Key_Delete);
        d->cmbIzvor->setCurrentIndex(1);
        // Enter in an amount box acts like the add button. The second source entry gives "04" in
        // the new line, which has 150 on the debit side alone: 47,000 becomes 47,150 and the
        // credit total stays at 47,000.
        QTest::keyClick(d->txtPot, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    }));
    ASSERT_EQ(w->lists().listObaveze.rowCount(), 7);
    EXPECT_EQ(liabilities(w).last(), "414121|150.00|0.00|04|");
    EXPECT_EQ(w->txtUkupnoD->text(), "47,150.00");
    EXPECT_EQ(w->txtUkupnoP->text(), "47,000.00");

    // Changing the second line in place; a typed comma is the decimal point.
    const QStringList seven = liabilities(w);
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(1, 0));
    EXPECT_TRUE(withDialog([&] { emit w->listObaveze->doubleClicked(w->listObaveze->model()->index(1, 0)); },
                           [&](frmTrezorDodaj* d) {
                               EXPECT_EQ(d->lblRB->text(), "2");
                               EXPECT_EQ(d->txtKonto->text(), "231211");
                               EXPECT_EQ(d->txtDug->text(), "3,000.00");  // the line's amount in the one form
                               // Typed amounts are taken whole or refused, the dialog open and the line as it was.
                               for (const TypedAmount& c : kTypedAmounts) {
                                   SCOPED_TRACE(c.typed);
                                   type(d->txtDug, QString::fromUtf8(c.typed));
                                   const QString typed = d->txtDug->text();
                                   ui.clear();
                                   d->cmdDodaj->click();
                                   if (c.taken)
                                       break;
                                   ASSERT_EQ(ui.texts().size(), 1);
                                   EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Duguje\"")));
                                   EXPECT_TRUE(d->isVisible());
                                   EXPECT_EQ(d->txtDug->text(), typed);
                                   EXPECT_EQ(liabilities(w), seven);
                               }
                               EXPECT_FALSE(d->isVisible());  // " 12 ", the first taken
                           }));
    EXPECT_EQ(liabilities(w)[1], QStringLiteral("231211|12.00|0.00|01|"));
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(1, 0));
    EXPECT_TRUE(withDialog([&] { emit w->listObaveze->doubleClicked(w->listObaveze->model()->index(1, 0)); },
                           [&](frmTrezorDodaj* d) {
                               type(d->txtDug, QStringLiteral("12,5"));
                               type(d->txtPot, QString());  // emptied: 0
                               d->cmdDodaj->click();
                           }));
    QStringList after = before;
    // The expected list is built from the lines before any edit: the second line changed in place,
    // the added one at the end. The debit total follows as 47,000 - 3,000 + 12.50 + 150 =
    // 44,162.50.
    after[1] = QStringLiteral("231211|12.50|0.00|01|");
    after << QStringLiteral("414121|150.00|0.00|04|");
    EXPECT_EQ(liabilities(w), after);
    EXPECT_EQ(w->txtUkupnoD->text(), "44,162.50");

    // A source not offered opens as "01"; "Izlaz" writes nothing.
    w->lists().listObaveze.setCell(0, LiabilityColumn::Izvor, QStringLiteral("02"));
    w->lists().listObaveze.setCell(2, LiabilityColumn::Izvor, QStringLiteral("13"));
    after[0].replace(QStringLiteral("|01|"), QStringLiteral("|02|"));
    after[2].replace(QStringLiteral("|01|"), QStringLiteral("|13|"));
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(0, 0));
    EXPECT_TRUE(withDialog([&] { emit w->listObaveze->doubleClicked(w->listObaveze->model()->index(0, 0)); },
                           [&](frmTrezorDodaj* d) {
                               EXPECT_EQ(d->cmbIzvor->currentText(), "01");
                               type(d->txtKonto, QStringLiteral("999999"));
                               d->cmdIzlaz->click();
                           }));
    EXPECT_EQ(liabilities(w), after);
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(2, 0));
    EXPECT_TRUE(withDialog([&] { emit w->listObaveze->doubleClicked(w->listObaveze->model()->index(2, 0)); },
                           [&](frmTrezorDodaj* d) {
                               EXPECT_EQ(d->cmbIzvor->currentText(), "13");
                               QTest::keyClick(d, Qt::Key_Escape);
                           }));
    EXPECT_EQ(liabilities(w), after);

    // An empty list: the double click opens nothing.
    w->lists().listObaveze.clear();
    // The handler is called directly because an empty list has no index to send with a double
    // click. False means that no modal dialog was seen.
    EXPECT_FALSE(withDialog([&] { w->listObaveze_DblClick(); }, [](frmTrezorDodaj*) {}));
}

// Lines typed in the dialog go into the commitment batch with their two
// decimals, as the batch has always carried them: a new liability line of
// 150 and the first one typed again as "12,5", byte for byte.
TEST_F(TrezorKindsTest, ACommitmentBatchOfLinesTypedInTheDialog)
{
    postedMonth();
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    const TextListModel& o = w->lists().listObaveze;
    ASSERT_EQ(o.cell(0, LiabilityColumn::Konto), "231111");
    ASSERT_TRUE(withDialog([&] { w->txtDodaj->click(); }, [&](frmTrezorDodaj* d) {
        type(d->txtKonto, QStringLiteral("231111"));
        type(d->txtDug, QStringLiteral("150"));
        d->cmdDodaj->click();
    }));
    w->listObaveze->setCurrentIndex(w->listObaveze->model()->index(0, 0));
    ASSERT_TRUE(withDialog([&] { emit w->listObaveze->doubleClicked(w->listObaveze->model()->index(0, 0)); },
                           [&](frmTrezorDodaj* d) {
                               type(d->txtDug, QStringLiteral("12,5"));
                               d->cmdDodaj->click();
                           }));
    EXPECT_EQ(liabilities(w)[0], "231111|12.50|0.00|01|");
    EXPECT_EQ(liabilities(w).last(), "231111|150.00|0.00|01|");
    // The first line held 48000, the net of 50000 less the deduction of 2000. With it replaced by
    // 12.50 and a line of 150 added, 72,525 becomes 24,687.50.
    EXPECT_EQ(w->txtUkupnoD->text(), "24,687.50");

    ui.clear();
    w->txtJed->setText(QStringLiteral("123456"));
    w->Command1->click();
    const QString com = QStringLiteral("12345_BE_COM_20240531_123456_01.xml");
    EXPECT_EQ(ui.texts(), QStringList{"XML fajl je generisan u " + path("XML_TREZOR/" + com)});
    EXPECT_EQ(file(com), golden("typed_com.xml"));
}

// Every amount of the three lists and the totals as the window shows them:
// the amount each line holds, in the one form of an amount.
TEST_F(TrezorKindsTest, AmountsShownInTheOneForm)
{
    accounts();
    employee(2, QStringLiteral("Petrovi}"));
    // The fourth amount has four decimals on purpose: a payment line rounds it to 1,234.57, while
    // the summary and the liability lines keep 1,234.5678. The payment total is the sum of the
    // rounded lines, 244,012.57, and the other totals stay at 244,012.5678.
    compensation(false, 2, 5, 2024, {186542.6, 20115.4, 36120, 1234.5678});
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->tabVrsta->setCurrentIndex(2);
    w->cmdPokazi->click();
    // A payment line pays to the para.
    EXPECT_EQ(shownRows(*w->listT->model(), {PaymentColumn::Iznos}),
              (QStringList{"20,115.40", "36,120.00", "1,234.57", "0.00", "0.00", "0.00", "186,542.60"}));
    // Compares the stored amount and not just its text, so the rounding is known to have happened
    // in the line itself and not merely in the display.
    EXPECT_EQ(w->lists().listT.amount(2, PaymentColumn::Iznos), readMoney("1234.57"));
    EXPECT_EQ(shownRows(*w->listNK->model(), {SummaryColumn::Opis, SummaryColumn::Iznos}).mid(0, 5),
              (QStringList{"Neto|186,542.60", "Porez|20,115.40", "PIO|36,120.00", "Zdravstveno|1,234.5678",
                           "Nezaposlenost|0.00"}));
    EXPECT_EQ(liabilities(w).mid(3, 2), (QStringList{"231222|1,234.5678|0.00|01|", "411111|0.00|186,542.60|01|"}));
    EXPECT_EQ(w->lists().listObaveze.amount(3, LiabilityColumn::Duguje), readMoney("1234.5678"));
    EXPECT_EQ(w->txtUkupno->text(), "244,012.57");
    EXPECT_EQ(w->txtUkupnoD->text(), "244,012.5678");
    EXPECT_EQ(w->txtUkupnoP->text(), "244,012.5678");
}

// Where a text stands: its left edge, or the point it ends at ("R") or is
// centred on ("C"), whichever is a whole millimetre, so no font's widths
// enter the golden file.
QString anchor(const RecordingPrinterBackend::Item& i)
{
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 0.01; };
    const double w = printedWidth(i);
    if (whole(i.x))
        return QString::number(std::round(i.x));
    if (whole(i.x + w))
        return QStringLiteral("R") + QString::number(std::round(i.x + w));
    if (whole(i.x + w / 2))
        return QStringLiteral("C") + QString::number(std::round(i.x + w / 2));
    return QString::number(i.x, 'f', 1);
}

// The recorded documents as lines: document, page, then the text with its
// place, font size and weight, or the line with its ends.
QString recorded(const RecordingPrinterBackend& r)
{
    QString out;
    for (const RecordingPrinterBackend::Item& i : r.items()) {
        out += QStringLiteral("%1 %2 ").arg(i.document).arg(i.page);
        if (i.kind == RecordingPrinterBackend::Kind::Text)
            out += QStringLiteral("T %1 %2 %3%4 %5\n")
                       .arg(anchor(i))
                       .arg(i.y)
                       .arg(i.font.size)
                       .arg(i.font.bold ? QStringLiteral("b") : QString())
                       .arg(i.text);
        else
            out += QStringLiteral("L %1 %2 %3 %4\n").arg(i.x).arg(i.y).arg(i.x2).arg(i.y2);
    }
    return out;
}

TEST_F(TrezorKindsTest, AMaternityMonthEndToEnd)
{
    // The printouts take the company's name from this separate database, so it has to exist and be
    // opened before anything is printed.
    Schema::createCompanyDatabase(path(QStringLiteral("tardralen.mdb")));
    programState().gBazaPreduzeca = Database::open(path(QStringLiteral("tardralen.mdb")));
    programState().gBazaPreduzeca->execute(QStringLiteral("INSERT INTO podaci (Naziv) VALUES ('Dom zdravlja Ni{')"));
    accounts();
    // The number is stored beforehand and never typed in this test: the window takes 654321 over
    // when it opens, and it then appears in the titles and the file names.
    this->db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje) VALUES ('12345', 654321)"));
    employee(1, QStringLiteral("Petrovi}"), QStringLiteral("160-123-95"));
    employee(3, QStringLiteral("Jovanovi~"), QStringLiteral("160-333-47"));
    compensation(true, 1, 4, 2024, {60000, 3000, 8400, 3090, 450, 6000, 3090, 0});
    compensation(true, 3, 4, 2024, {45000, 2250, 6300, 2317.5, 337.5, 4500, 2317.5, 0, 1000});
    // A sick-leave row for the same employee and month. Its amounts would spoil the golden files
    // if the maternity load picked it up.
    compensation(false, 1, 4, 2024, {11111, 1111});
    ScopedRecordingPrinter printer;
    frmTrezor* w = open();
    ASSERT_TRUE(w);
    w->tabVrsta->setCurrentIndex(3);
    w->cmbMesecP->setCurrentIndex(3);
    w->cmbGodP->setCurrentIndex(w->cmbGodP->findText(QStringLiteral("2024")));
    w->cmdPokazi->click();
    ASSERT_EQ(w->lists().listT.rowCount(), 3);
    w->cmdStampaj->click();
    w->cmdStampajNalog->click();
    ui.clear();
    w->Command1->click();
    w->cmdGenerisiXML->click();
    const QString pay = QStringLiteral("12345_BE_PAY_20240531_654321_01.xml");
    const QString com = QStringLiteral("12345_BE_COM_20240531_654321_01.xml");
    // The maternity lines pay the net on 236121 and book it on 236211: the
    // check tells so in one box and stops nothing.
    EXPECT_EQ(ui.texts(), QStringList({"XML fajl je generisan u " + path("XML_TREZOR/" + com),
                                       "Konto 236121 nije jednak u COM i PAY fajlu! Com = 0 PAY = 104000\n"
                                       "Konto 236211 nije jednak u COM i PAY fajlu! Com = 109250 PAY = 42052.5\n"
                                       "Konto 236311 nije jednak u COM i PAY fajlu! Com = 25200 PAY = 0\n"
                                       "Konto 236411 nije jednak u COM i PAY fajlu! Com = 10815 PAY = 0\n"
                                       "Konto 236511 nije jednak u COM i PAY fajlu! Com = 787.5 PAY = 0",
                                       "XML fajl je generisan u " + path("XML_TREZOR/" + pay)}));
    EXPECT_EQ(file(com), golden("maternity_com.xml"));
    EXPECT_EQ(file(pay), golden("maternity_pay.xml"));
    EXPECT_EQ(printer->titles(), QStringList({"ZAHTEV ZA PLA]ANJE BEZ PREUZETE OBAVEZE 654321",
                                              "IZVE[TAJ ZA MINISTARSTVO - NALOZI 654321"}));
    // The printouts were made before the batches, in the order of the two titles above, and are
    // compared as one text. Their place in that order is the document number at the start of each
    // recorded line.
    EXPECT_EQ(recorded(printer.record()).toUtf8(), golden("maternity_print.txt"));
    close(w);
}

}  // namespace
