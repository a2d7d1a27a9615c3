// The creditor-party register and picker: keeping parties, answering the loan
// windows, the export for Zorvik, and the whole road of a loan from a new
// party to the employee's deductions.
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/creditorpick.h"
#include "master/deductionwindows.h"
#include "master/frmKrediti.h"
#include "master/frmKrediti_po_kreditorima.h"
#include "master/frmObustaveKrediti.h"
#include "master/frmObustaveRadnik.h"
#include "masterfixture.h"
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

using W = frmObustaveKrediti;

// Plays the window that asks for a party: the picker writes the chosen number into its box. The
// box is a child of the widget and is deleted with it, so the tests can also let the caller
// disappear before the answer.
class Caller : public QWidget, public CreditorPartyBox {
public:
    Caller() : box(new QLineEdit(this)) {}
    QLineEdit* txtId_Kredit() override { return box; }
    QLineEdit* box;
};

// Covers one window in two modes. As a register it stays open after a save and answers nobody; as
// a picker it hands the party to its caller and closes. open() chooses the mode.
class ObustaveKreditiTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveKrediti"), [] { return new W; });
        // The main window is active from the start because most tests press keys and check the
        // focus.
        mainWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    }
    // Unlike a plain party helper it takes the kind as well: Tip 3 is listed as a creditor party,
    // while Tip 0 is another deduction that the register must leave out.
    qint32 kind(const char* naziv, int tip, bool obrisana = false, const char* racun = "160-1-1")
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, tekuci_Racun, obrisana) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(naziv), tip, QString::fromLatin1(racun), obrisana ? 1 : 0});
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toInt();
    }
    // Gives employee 1 a deduction of this kind. The start is fixed, since the export test varies
    // only the end date.
    void assign(qint32 kind, const char* kraj)
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) "
                                    "VALUES (?, 1, '2020-01-01', ?)"),
                     {kind, QString::fromLatin1(kraj)});
    }
    W* open(bool picker, QWidget* caller = nullptr)
    {
        // Mode and caller are shared program state and are set before the window opens. They stay
        // set afterwards, so a later opening without this helper meets the old values.
        programState().gIzborObustaveKrediti = picker;
        programState().gPozivalacObustaveKrediti = caller;
        return WindowRegistry::openChild<W>();
    }
    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            texts << list->topLevelItem(r)->text(c);
        return texts;
    }
    static void select(W* w, int row) { w->listO->setCurrentItem(w->listO->topLevelItem(row)); }
    static void key(W* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Sends the key to the box that has the focus within the window, as a user's key press
        // would go, and to the list when none has it.
        QWidget* target = w->focusWidget() ? w->focusWidget() : w->listO;
        QTest::keyClick(target, Qt::Key(k), mods);
    }
    bool isOpen() const
    {
        QWidget* w = WindowRegistry::find(QStringLiteral("frmObustaveKrediti"));
        return w && w->isVisible();
    }
    // The condition is put into the SQL as text, so it comes from fixed strings in the tests; "1 =
    // 1" counts the whole table.
    int rows(const char* where)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustaveproc WHERE ") + QString::fromLatin1(where)).toInt();
    }
    QString lastText() const { return ui.shown().empty() ? QString() : ui.shown().back().text; }
};

// One row of each sort: a live party, a deduction of another kind and a deleted party. The list
// must hold the first alone.
TEST_F(ObustaveKreditiTest, RegisterAddsAndChangesPartiesAndStaysOpen)
{
    const qint32 banka = kind("Banka", 3);
    kind("Sindikat", 0);
    kind("Stara", 3, true);
    W* w = open(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->listO, 0), QStringList({QString::number(banka)}));
    EXPECT_TRUE(w->fraO->isHidden());
    EXPECT_FALSE(w->cmdObustave->isHidden());
    EXPECT_FALSE(w->cmdObustave->isEnabled());  // its window does not exist yet
    EXPECT_TRUE(w->cmdPRoseci->isHidden());

    w->listO->setFocus();
    key(w, Qt::Key_F5);
    EXPECT_FALSE(w->fraO->isHidden());
    EXPECT_EQ(w->cmdSnimi->text(), QStringLiteral("Snimi"));
    EXPECT_TRUE(w->txtNAZIV->hasFocus());
    // The blanks around name and account are there to be trimmed. The query below finds the row
    // only if they are gone and the letters are in their stored form.
    w->txtNAZIV->setText(QStringLiteral("  Kredit Čačak "));
    w->txtTekuci->setText(QStringLiteral(" 160-77-1 "));
    w->chkZbirno->setChecked(true);
    // Enter inside the panel saves. In the register this closes the panel and reloads the list,
    // but leaves the window open.
    key(w, Qt::Key_Return);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(rows("obustava = 'Kredit ^a~ak' AND tekuci_Racun = '160-77-1' AND Tip = 3 AND zbirno_placanje <> 0 "
                   "AND obrisana = 0"),
              1);
    EXPECT_TRUE(w->fraO->isHidden());
    EXPECT_TRUE(isOpen());
    ASSERT_EQ(w->listO->topLevelItemCount(), 2);
    EXPECT_EQ(w->listO->topLevelItem(1)->text(1), QStringLiteral("Kredit Čačak"));

    // F5 after a ticked party keeps the tick.
    key(w, Qt::Key_F5);
    EXPECT_TRUE(w->chkZbirno->isChecked());
    EXPECT_TRUE(w->txtNAZIV->text().isEmpty());
    // Number 0 marks a new party, so a save now adds a row; F6 puts the number of the selected
    // party there and turns the save into a change.
    EXPECT_EQ(w->lblID->text(), QStringLiteral("0"));

    select(w, 0);
    key(w, Qt::Key_F6);
    EXPECT_EQ(w->cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_EQ(w->lblID->text(), QString::number(banka));
    EXPECT_EQ(w->txtNAZIV->text(), QStringLiteral("Banka"));
    EXPECT_FALSE(w->chkZbirno->isChecked());
    w->txtNAZIV->setText(QStringLiteral("Banka Intesa"));
    w->cmdSnimi->click();
    EXPECT_EQ(rows("obustava = 'Banka Intesa'"), 1);
    // Three rows from the start and one added make four, so the renaming changed its row and did
    // not add one.
    EXPECT_EQ(rows("1 = 1"), 4);

    // F9 deletes nothing; Esc closes the panel first, then the window.
    key(w, Qt::Key_F9);
    EXPECT_EQ(rows("1 = 1"), 4);
    key(w, Qt::Key_F6);
    key(w, Qt::Key_Escape);
    EXPECT_TRUE(w->fraO->isHidden());
    EXPECT_TRUE(isOpen());
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

TEST_F(ObustaveKreditiTest, SaveRefusesBlankTextsAndAPartyGoneMeanwhile)
{
    const qint32 banka = kind("Banka", 3);
    W* w = open(false);
    w->novaPartija();
    // Blanks count as empty. The name is checked before the account, and each refusal moves the
    // focus to its own box.
    w->txtNAZIV->setText(QStringLiteral("   "));
    w->txtTekuci->setText(QStringLiteral("160"));
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Niste uneli naziv!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
    EXPECT_TRUE(w->txtNAZIV->hasFocus());
    w->txtNAZIV->setText(QStringLiteral("Nova"));
    w->txtTekuci->setText(QStringLiteral("  "));
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Niste uneli tekuci racun!"));
    EXPECT_TRUE(w->txtTekuci->hasFocus());
    // Still the one row made above: neither refused save wrote anything.
    EXPECT_EQ(rows("1 = 1"), 1);

    select(w, 0);
    w->azurirajPartiju();
    // The party is deleted while its data stands in the panel. The save must report this and not
    // insert the party again, and the panel stays open with the text.
    db().execute(QStringLiteral("DELETE FROM obustaveproc WHERE id_obustava_proc = ?"), {banka});
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Greska kod pronalazenja obustave u bazi!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_FALSE(w->fraO->isHidden());
    EXPECT_EQ(rows("1 = 1"), 0);

    // F6 on an empty list opens nothing.
    w->sakrijPanel();
    w->UcitajPartije();
    w->azurirajPartiju();
    EXPECT_TRUE(w->fraO->isHidden());
}

TEST_F(ObustaveKreditiTest, PickerAnswersWithTheChosenOrSavedPartyAndCloses)
{
    kind("Alfa", 3);
    const qint32 beta = kind("Beta", 3);
    Caller caller;
    W* w = open(true, &caller);
    select(w, 1);
    w->listO->setFocus();
    // As long as the list has the focus the save button is not the default, so Enter reaches the
    // list and picks the party.
    EXPECT_FALSE(w->cmdSnimi->isDefault());
    QTest::keyClick(w->listO, Qt::Key_Return);
    EXPECT_EQ(caller.box->text(), QString::number(beta));
    EXPECT_FALSE(isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Editing a party and saving answers with that party.
    w = open(true, &caller);
    // Emptied so that the answer of the first pick cannot pass for the answer of this one.
    caller.box->clear();
    select(w, 0);
    w->azurirajPartiju();
    w->cmdSnimi_Click();
    // Alfa was inserted directly before Beta, so its number is one lower.
    EXPECT_EQ(caller.box->text(), QString::number(beta - 1));
    EXPECT_FALSE(isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // In the register Enter in the list does nothing.
    w = open(false, &caller);
    caller.box->clear();
    w->listO->setFocus();
    QTest::keyClick(w->listO, Qt::Key_Return);
    EXPECT_TRUE(caller.box->text().isEmpty());
    EXPECT_TRUE(isOpen());

    // A caller closed meanwhile gets nothing, and the pick still ends.
    auto* gone = new Caller;
    programState().gPozivalacObustaveKrediti = gone;
    // The mode is changed while the window is open, and the pick still closes it, so the flag is
    // read at the moment of choosing.
    programState().gIzborObustaveKrediti = true;
    delete gone;
    w->izaberi();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ObustaveKreditiTest, NewPartySavedInThePickerLandsInTheLoanEditor)
{
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new frmKrediti; });
    auto* editor = dynamic_cast<frmKrediti*>(openLoanWindow(nullptr));
    ASSERT_NE(editor, nullptr);
    editor->txtId_Kredit()->setFocus();
    // Enter in the empty number box opens this picker with the editor as its caller, the same road
    // a user takes.
    QTest::keyClick(editor->txtId_Kredit(), Qt::Key_Return);
    auto* w = WindowRegistry::find<W>();
    ASSERT_NE(w, nullptr);
    key(w, Qt::Key_F5);
    w->txtNAZIV->setText(QStringLiteral("Poštanska štedionica"));
    QTest::keyClicks(w->txtTekuci, QStringLiteral("200-1-22"));
    key(w, Qt::Key_Return);
    const qint32 id = db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc WHERE Tip = 3")).toInt();
    ASSERT_NE(id, 0);
    EXPECT_EQ(editor->txtId_Kredit()->text(), QString::number(id));
    // The picker hands over a number only. The editor looks up name and account from it, so these
    // checks show that the look-up also runs for a number written by another window.
    EXPECT_EQ(editor->txtKNaziv->text(), QStringLiteral("Poštanska štedionica"));
    EXPECT_EQ(editor->txtKTekuci->text(), QStringLiteral("200-1-22"));
    EXPECT_FALSE(isOpen());
}

TEST_F(ObustaveKreditiTest, ZorvikExportListsWhatRunsOnWithPrefixAndConvertedAccounts)
{
    // One account has its middle part in full, 13 digits, and the other only 5, so both the plain
    // and the padded conversion are covered.
    const qint32 kredit = kind("Banka", 3, false, "160-0000000012345-67");
    const qint32 sindikat = kind("Sindikat", 0, false, "205-12345-06");
    const qint32 stara = kind("Stara", 3);
    // The end dates lie on both sides of the limit: 2023-07-01 still runs on for the export,
    // 2023-06-01 does not. The second deduction is not of Tip 3, so this list is wider than the
    // register.
    assign(kredit, "2023-07-01");
    assign(sindikat, "2099-12-31");
    assign(stara, "2023-06-01");
    W* w = open(true);

    key(w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->cmdPRoseci->isHidden());
    key(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(w->cmdPRoseci->isHidden());

    // The answers are queued in the order of the questions, prefix first. Of "Kx" only the first
    // letter is used, and a file name of blanks falls back to the default name.
    ui.answer(QStringLiteral("Kx"));
    ui.answer(QStringLiteral("   "));
    w->cmdPRoseci->click();
    ASSERT_GE(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Prefiks"));
    EXPECT_EQ(ui.shown()[0].preset, QString());
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite ime excel fajla!"));
    // The prefix question comes with an empty preset, the file name question with none, so the two
    // dialogs are asked in different ways.
    EXPECT_FALSE(ui.shown()[1].preset.has_value());
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Zavrsen je izvoz u excel fajl "))) << lastText().toStdString();
    EXPECT_TRUE(QFile::exists(path("izvozexcel/zorvikkreditori.xlsx")));

    EXPECT_EQ(column(w->listO, 0), QStringList({"K" + QString::number(kredit), "K" + QString::number(sindikat)}));
    // The dashes go and the middle part is filled with zeros to 13 digits: 205-12345-06 becomes
    // 205, 0000000012345 and 06. The "tr" in front belongs to the exported text.
    EXPECT_EQ(column(w->listO, 2), QStringList({"tr160000000001234567", "tr205000000001234506"}));

    // The exported rows: a kind is never edited here, a pick hands back the row's own number.
    select(w, 1);
    // The list now shows export rows, so editing is refused for the selected one and the panel
    // stays closed.
    w->azurirajPartiju();
    EXPECT_TRUE(w->fraO->isHidden());
    Caller caller;
    programState().gPozivalacObustaveKrediti = &caller;
    select(w, 0);
    w->izaberi();
    // The row shows the number with its prefix K, but the caller gets the bare number, which its
    // look-up can use.
    EXPECT_EQ(caller.box->text(), QString::number(kredit));
}

TEST_F(ObustaveKreditiTest, ClosedDialogsGiveNoPrefixAndTheDefaultNameAndATypedNameStaysInTheFolder)
{
    const qint32 kredit = kind("Banka", 3);
    assign(kredit, "2024-01-01");
    W* w = open(false);
    // No answers are queued, so both dialogs count as closed. The export still runs: numbers
    // without a prefix, and the default file name.
    w->cmdPRoseci_Click();
    EXPECT_EQ(column(w->listO, 0), QStringList({QString::number(kredit)}));
    EXPECT_TRUE(QFile::exists(path("izvozexcel/zorvikkreditori.xlsx")));

    ui.answer(QString());
    // The typed name points two folders up. The file has to end up in the export folder all the
    // same, under a name of its own beside the first file.
    ui.answer(QStringLiteral("../../kreditori"));
    w->cmdPRoseci_Click();
    // Hidden files are counted too, since a name made from this text could begin with a dot. The
    // two checks after it look one and two folders above the export folder.
    const QStringList files = QDir(path("izvozexcel")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), 2) << files.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFile::exists(path("kreditori.xlsx")));
    EXPECT_FALSE(QFile::exists(QFileInfo(base.path()).dir().filePath(QStringLiteral("kreditori.xlsx"))));
}

TEST_F(ObustaveKreditiTest, MenuOpensTheRegisterAndTheLoansPerParty)
{
    // Drops the registrations made in SetUp, so that the windows and menu actions come from the
    // program's own registration.
    WindowRegistry::clear();
    registerMasterWindowsDeductions();
    registerMenuDispatch();
    const qint32 banka = kind("Banka", 3);
    Caller caller;
    programState().gPozivalacObustaveKrediti = &caller;
    programState().gIzborObustaveKrediti = true;  // left by an earlier pick
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuKreditne")));
    W* w = WindowRegistry::find<W>();
    ASSERT_NE(w, nullptr);
    // The menu has to reset the mode. Otherwise the Enter below would answer the old caller and
    // close the register.
    EXPECT_FALSE(programState().gIzborObustaveKrediti);
    w->listO->setFocus();
    QTest::keyClick(w->listO, Qt::Key_Return);
    EXPECT_TRUE(caller.box->text().isEmpty());
    EXPECT_TRUE(isOpen());

    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuUOPK")));
    auto* list = WindowRegistry::find<frmKrediti_po_kreditorima>();
    ASSERT_NE(list, nullptr);
    // The first entry of the drop-down is the only party, and choosing it puts its number into the
    // box.
    list->cmbPartija->setCurrentIndex(0);
    EXPECT_EQ(list->txtId_Kredit()->text(), QString::number(banka));
}

TEST_F(ObustaveKreditiTest, ColumnsSortAsText)
{
    // Ten parties in an empty table get the numbers 1 to 10, the smallest range in which text
    // order and number order differ: as text "10" comes before "2".
    for (int i = 0; i < 10; ++i)
        kind("Partija", 3);
    W* w = open(false);
    // Emits the header's signal directly, which sorts the column without a mouse click at a
    // position.
    w->listO->header()->sectionClicked(0);
    EXPECT_EQ(w->listO->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(w->listO->topLevelItem(1)->text(0), QStringLiteral("10"));
    EXPECT_EQ(w->listO->topLevelItem(2)->text(0), QStringLiteral("2"));
}

// A party registered, a loan added and changed from the party's list, and the
// employee's deductions showing it.
TEST_F(ObustaveKreditiTest, LoanRoadFromANewPartyToTheEmployeesDeductions)
{
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new frmKrediti; });
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti_po_kreditorima"),
                                   [] { return new frmKrediti_po_kreditorima; });
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
    db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Ime, Prezime) VALUES (4, 'Ana', 'Ili}')"));
    // The settings are taken as the table holds them, with no two-part row written, and the parts
    // checked below show that the instalment is then kept whole.
    programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));

    W* register_ = open(false);
    register_->novaPartija();
    register_->txtNAZIV->setText(QStringLiteral("Banka"));
    register_->txtTekuci->setText(QStringLiteral("160-1-1"));
    register_->cmdSnimi->click();
    const qint32 party = db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toInt();

    auto* list = WindowRegistry::openChild<frmKrediti_po_kreditorima>();
    list->txtId_Kredit()->setText(QString::number(party));
    // Opens the editor from the party's list, which also supplies the party; the test types only
    // the employee and the amount.
    list->cmdSvi->click();
    auto* editor = WindowRegistry::find<frmKrediti>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->txtID_Radnik(), QStringLiteral("4"));
    editor->txtIZnos->setFocus();
    QTest::keyClicks(editor->txtIZnos, QStringLiteral("300"));
    // Position 5 is June. The start stays at the current month, March 2015, so the loan runs for
    // March, April, May and June, 4 months.
    editor->cmBMesec2->setCurrentIndex(5);
    QTest::keyClick(editor->txtSifra, Qt::Key_Return);
    // The list is not reloaded here; the save in the editor has refreshed it through the opener.
    ASSERT_EQ(list->listKrediti->topLevelItemCount(), 1);
    EXPECT_EQ(list->listKrediti->topLevelItem(0)->text(frmKrediti_po_kreditorima::kIme), QStringLiteral("Ilić Ana"));
    EXPECT_EQ(list->txtUkupno->text(), QStringLiteral("300.00"));
    // Deletes the closed editor, so that the search after the next click finds the newly opened
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    list->cmdAzurKredit->click();
    editor = WindowRegistry::find<frmKrediti>();
    ASSERT_NE(editor, nullptr);
    editor->txtIZnos->setFocus();
    // The loaded amount is selected first, so that 350 replaces it and is not added to its digits.
    editor->txtIZnos->selectAll();
    QTest::keyClicks(editor->txtIZnos, QStringLiteral("350"));
    editor->cmdSnimi->click();
    EXPECT_EQ(list->txtUkupno->text(), QStringLiteral("350.00"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Recordset rs = db().openRecordset(QStringLiteral("obustave_radnici"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["id_obustava"].integer(), party);
    EXPECT_EQ(rs["ID_RADNIK"].integer(), 4);
    EXPECT_EQ(rs["Iznos"].number(), 350);
    // The whole instalment is in the second part, as for any loan under the one-part setting.
    EXPECT_EQ(rs["prvi_deo"].number(), 0);
    EXPECT_EQ(rs["drugi_deo"].number(), 350);
    EXPECT_EQ(rs["POCETAK"].text(), QStringLiteral("2015-03-01"));
    EXPECT_EQ(rs["kraj"].text(), QStringLiteral("2015-06-01"));
    EXPECT_EQ(rs["ukupno_meseci"].integer(), 4);
    // Read before moving on, because after moveNext() the recordset no longer stands on this loan.
    const qint64 idOr = rs["id_or"].integer();
    rs.moveNext();
    // There is no second row, so the save from 300 to 350 changed the loan and did not add
    // another.
    EXPECT_TRUE(rs.eof());

    auto* radnik = WindowRegistry::openChild<frmObustaveRadnik>();
    radnik->txtID_Radnik()->setText(QStringLiteral("4"));
    ASSERT_EQ(radnik->listKrediti->topLevelItemCount(), 1);
    EXPECT_EQ(radnik->listKrediti->topLevelItem(0)->text(frmObustaveRadnik::kIznosRate), QStringLiteral("350.00"));
    radnik->cmdAzurKredit->click();
    editor = WindowRegistry::find<frmKrediti>();
    ASSERT_NE(editor, nullptr);
    // The employee's window opens the same loan that the party's list created, which closes the
    // circle: one row, reached from both sides.
    EXPECT_EQ(editor->lblID->text(), QString::number(idOr));
    EXPECT_EQ(editor->txtIZnos->text(), QStringLiteral("350.00"));
    EXPECT_EQ(editor->cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
