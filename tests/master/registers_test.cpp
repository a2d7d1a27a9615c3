/*
 * Drives the work unit and bank register windows the way a user would, with key presses, typed
 * text and button clicks, and checks the outcome in the table, the list and the messages. The
 * fixture supplies db() for the database behind the windows and ui, which records the messages
 * shown and hands out prepared answers to questions. A window is opened after the rows it should
 * list have been inserted, and an answer is set before the key press that raises the question. The
 * last test checks that the windows can be found and created by class name.
 */
#include "app/windowregistry.h"
#include "master/frmBanke.h"
#include "master/frmRadneJedinice.h"
#include "db/radnici.h"
#include "master/registerwindows.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <memory>

namespace {

class RegistersTest : public PayrollDatabaseTest {
protected:
    // The table name is spliced into the SQL because a placeholder can bind a value but not an
    // identifier, so pass only literal table names.
    int count(const char* table)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // Gives empty text when nothing has been shown, so a missing message fails the comparison
    // instead of calling back() on an empty container.
    QString lastMessage() const { return ui.shown().empty() ? QString() : ui.shown().back().text; }
    // The row must exist: topLevelItem returns null for an index outside the list, and the result
    // is used unchecked.
    void select(QTreeWidget* list, int row) { list->topLevelItem(row)->setSelected(true); }
    // Adds an employee and then points one column of that row at a register entry. The same helper
    // thus serves id_rj for work units and ID_BAnka for banks, and the returned id lets a test
    // undo the link later.
    qint64 employeeWith(const char* column, qint64 value)
    {
        Radnici::Radnik r = Radnici::noviRadnik();
        r.prezime = QStringLiteral("Ili}");
        r.ime = QStringLiteral("Ana");
        r.nijeURo = true;  // one who has left counts too
        r.datumOdjave = QDate(2014, 12, 31);
        const qint64 id = Radnici::dodaj(db(), r);
        // Only the column name is spliced in; the value and the employee id are bound, in that
        // order.
        db().execute(QStringLiteral("UPDATE radnici SET %1 = ? WHERE id_radnik = ?").arg(QString::fromLatin1(column)),
                     {value, id});
        return id;
    }
};

TEST_F(RegistersTest, WorkUnitIsAddedRenamedAndStoredInYuAscii)
{
    frmRJ w;
    QTest::keyClick(w.listRJ, Qt::Key_F5);
    EXPECT_FALSE(w.fraRJ->isHidden());
    EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Snimi"));
    // The outer blanks should be trimmed and the letters stored as single ASCII characters: Č
    // becomes ^ and č becomes ~, so Čačak is stored as ^a~ak, while the list must show the real
    // letters again.
    w.txtNaziv->setText(QStringLiteral("  Proizvodnja Čačak  "));
    QTest::keyClick(w.txtNaziv, Qt::Key_Return);
    EXPECT_TRUE(w.fraRJ->isHidden());
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Naziv FROM radne_jedinice")).toString(),
              QStringLiteral("Proizvodnja ^a~ak"));
    // The assertion stops the test here if the list was not refilled, since the next line uses
    // item 0 without a check.
    ASSERT_EQ(w.listRJ->topLevelItemCount(), 1);
    EXPECT_EQ(w.listRJ->topLevelItem(0)->text(1), QStringLiteral("Proizvodnja Čačak"));

    select(w.listRJ, 0);
    QTest::keyClick(w.listRJ, Qt::Key_F6);
    // The button caption tells the two modes apart: Snimi for a new row, Ažuriraj for an existing
    // one.
    EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_EQ(w.lblID->text(), w.listRJ->topLevelItem(0)->text(0));
    EXPECT_EQ(w.txtNaziv->text(), QStringLiteral("Proizvodnja Čačak"));
    w.txtNaziv->setText(QStringLiteral("Uprava"));
    w.cmdSnimi->click();
    // A count that is still 1 shows the second save updated the row; an insert would have made it
    // 2.
    EXPECT_EQ(count("radne_jedinice"), 1);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Naziv FROM radne_jedinice")).toString(), QStringLiteral("Uprava"));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(RegistersTest, WorkUnitSaveRefusals)
{
    frmRJ w;
    // F5 goes to the window itself here, not to the list, and must open the same frame.
    QTest::keyClick(&w, Qt::Key_F5);
    w.txtNaziv->setText(QStringLiteral("   "));
    w.cmdSnimi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Niste uneli naziv radne grupe!"));
    EXPECT_EQ(count("radne_jedinice"), 0);
    EXPECT_FALSE(w.fraRJ->isHidden());

    // The row vanished before the update: reported, nothing added.
    db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Magacin')"));
    // A second window is opened after the insert so that its list holds the new row.
    frmRJ v;
    select(v.listRJ, 0);
    // The frame is opened before the row is deleted, so the save works from an id that no longer
    // matches anything. It has to report that and not fall back to an insert.
    v.azurirajRadnuJedinicu();
    db().execute(QStringLiteral("DELETE FROM radne_jedinice"));
    v.txtNaziv->setText(QStringLiteral("Novi magacin"));
    v.cmdSnimi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska kod pronalazenja radne jedinice u bazi!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_EQ(count("radne_jedinice"), 0);
    EXPECT_FALSE(v.fraRJ->isHidden());
}

TEST_F(RegistersTest, WorkUnitInUseIsNotDeleted)
{
    db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Magacin')"));
    const qint64 idRj = db().queryValue(QStringLiteral("SELECT id_rj FROM radne_jedinice")).toLongLong();
    // The link from this employee is what must block the delete, although the employee has already
    // left.
    const qint64 radnik = employeeWith("id_rj", idRj);
    frmRJ w;
    QTest::keyClick(w.listRJ, Qt::Key_F9);  // nothing selected: told so, nothing deleted
    // Comparing the whole list also proves that this was the only message.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
    EXPECT_EQ(count("radne_jedinice"), 1);
    select(w.listRJ, 0);
    QTest::keyClick(w.listRJ, Qt::Key_F9);
    // The text carries the id and the name, so a unit with id 1 reads "1 - Magacin".
    EXPECT_EQ(lastMessage(), QStringLiteral("Nije moguce izbrisati izabrani radnu jedinicu: %1 - Magacin").arg(idRj));
    EXPECT_EQ(count("radne_jedinice"), 1);

    // Setting the link to 0 frees the unit while the employee row stays, so the next F9 gets as
    // far as the question.
    db().execute(QStringLiteral("UPDATE radnici SET id_rj = 0 WHERE id_radnik = ?"), {radnik});
    // The answer is set first because the question is asked and answered inside the key press.
    ui.answer(false);
    QTest::keyClick(w.listRJ, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), QStringLiteral("Da li ste sigurni da zelite da obrisete: %1 - Magacin").arg(idRj));
    EXPECT_EQ(count("radne_jedinice"), 1);
    // The row is not selected again, so the selection has to survive both the refusal and the
    // answer no.
    ui.answer(true);
    QTest::keyClick(w.listRJ, Qt::Key_F9);
    EXPECT_EQ(count("radne_jedinice"), 0);
    EXPECT_EQ(w.listRJ->topLevelItemCount(), 0);
}

TEST_F(RegistersTest, WorkUnitKeysOnEmptyListAndEscapeTwice)
{
    frmRJ w;
    // The window is shown because the end of the test checks isVisible, which is false for a
    // window that was never shown.
    w.show();
    QTest::keyClick(w.listRJ, Qt::Key_F6);
    QTest::keyClick(w.listRJ, Qt::Key_F9);
    EXPECT_TRUE(w.fraRJ->isHidden());
    // This builds a list of two equal texts, one for F6 and one for F9.
    EXPECT_EQ(ui.texts(), QStringList(2, QStringLiteral("Niste izabrali red na listi!")));

    QTest::keyClick(w.listRJ, Qt::Key_F5);
    // Esc works in two steps: with the frame open it only hides the frame, and the next Esc, sent
    // to the list, closes the window.
    QTest::keyClick(w.txtNaziv, Qt::Key_Escape);
    EXPECT_TRUE(w.fraRJ->isHidden());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.listRJ, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RegistersTest, BankRequiresNameThenAccount)
{
    frmBanke w;
    QTest::keyClick(w.listBanke, Qt::Key_F5);
    // Only the name is missing at this point, so the first refusal must be about the name.
    w.txtTekuci_Racun->setText(QStringLiteral("160-1-11"));
    QTest::keyClick(w.txtTekuci_Racun, Qt::Key_Return);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Niste uneli naziv banke!"));
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("dralen"));

    w.txtBanka->setText(QStringLiteral("Banka Šabac"));
    // With the name filled in, the check of the account is reached, and an account made of blanks
    // counts as missing.
    w.txtTekuci_Racun->setText(QStringLiteral("  "));
    w.cmdSnimi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Niste uneli naziv tekuci racun!"));
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Dralen"));
    EXPECT_EQ(count("banke"), 0);

    // No reference number is needed.
    w.txtTekuci_Racun->setText(QStringLiteral(" 160-1-11 "));
    // The frame is still the one opened by F5: two refusals must not have closed it or lost the
    // bank name.
    w.cmdSnimi->click();
    EXPECT_TRUE(w.fraBanka->isHidden());
    Recordset rs = db().openRecordset(QStringLiteral("banke"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["banka"].text(), QStringLiteral("Banka [abac"));
    EXPECT_EQ(rs["tekuci_Racun"].text(), QStringLiteral("160-1-11"));
    // A bank saved without a reference number must read back as empty text.
    EXPECT_EQ(rs["poziv"].text(), QString());
    ASSERT_EQ(w.listBanke->topLevelItemCount(), 1);
    EXPECT_EQ(w.listBanke->topLevelItem(0)->text(0), QStringLiteral("Banka Šabac"));
    // The list keeps the bank id in column 2, after the columns the user reads.
    EXPECT_EQ(w.listBanke->topLevelItem(0)->text(2), rs["ID_BAnka"].text());
}

// lblId_Banka holds the id of the bank being edited. A leftover id would turn the next new bank
// into an update of the old one, so the test follows the label through save, Esc and F5.
TEST_F(RegistersTest, BankLabelDecidesBetweenUpdateAndInsert)
{
    db().execute(QStringLiteral("INSERT INTO banke (banka, tekuci_Racun, poziv) VALUES ('Intesa', '160-1', '97')"));
    frmBanke w;
    select(w.listBanke, 0);
    QTest::keyClick(w.listBanke, Qt::Key_F6);
    EXPECT_EQ(w.txtBanka->text(), QStringLiteral("Intesa"));
    EXPECT_EQ(w.txtPoziv->text(), QStringLiteral("97"));
    EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    w.txtPoziv->setText(QStringLiteral("11"));
    w.cmdSnimi->click();
    EXPECT_EQ(count("banke"), 1);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT poziv FROM banke")).toString(), QStringLiteral("11"));
    // A successful save must empty the label, or the next save would still aim at this bank.
    EXPECT_TRUE(w.lblId_Banka->text().isEmpty());

    // Edit, Esc, then F5: a new bank, the earlier one untouched.
    QTest::keyClick(w.listBanke, Qt::Key_F6);
    // Esc leaves the edit without saving; the F5 that follows must start with empty boxes and no
    // remembered id.
    QTest::keyClick(w.txtBanka, Qt::Key_Escape);
    EXPECT_TRUE(w.fraBanka->isHidden());
    QTest::keyClick(w.listBanke, Qt::Key_F5);
    EXPECT_TRUE(w.txtBanka->text().isEmpty());
    w.txtBanka->setText(QStringLiteral("AIK"));
    w.txtTekuci_Racun->setText(QStringLiteral("105-1"));
    w.cmdSnimi->click();
    EXPECT_EQ(count("banke"), 2);
    // The lowest id belongs to the first bank, so this shows that AIK went into a row of its own
    // and did not overwrite Intesa.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT banka FROM banke ORDER BY ID_BAnka LIMIT 1")).toString(),
              QStringLiteral("Intesa"));

    // The bank vanished before the update.
    select(w.listBanke, 0);
    // The edit starts while the bank still exists, and the row is deleted behind the open frame.
    w.azurirajBanku();
    db().execute(QStringLiteral("DELETE FROM banke"));
    w.cmdSnimi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska kod pronalazenja banke u bazi!"));
    EXPECT_EQ(count("banke"), 0);
    EXPECT_FALSE(w.fraBanka->isHidden());
}

TEST_F(RegistersTest, BankInUseIsNotDeleted)
{
    db().execute(QStringLiteral("INSERT INTO banke (banka, tekuci_Racun) VALUES ('Po{tanska', '200-1')"));
    const qint64 idBanka = db().queryValue(QStringLiteral("SELECT ID_BAnka FROM banke")).toLongLong();
    const qint64 radnik = employeeWith("ID_BAnka", idBanka);
    frmBanke w;
    select(w.listBanke, 0);
    QTest::keyClick(w.listBanke, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), QStringLiteral("Ne mozete obrisati izabranu banku!"));
    EXPECT_EQ(count("banke"), 1);

    // The bank is released from the employee, so the same selected row can now be deleted.
    db().execute(QStringLiteral("UPDATE radnici SET ID_BAnka = 0 WHERE id_radnik = ?"), {radnik});
    ui.answer(true);
    QTest::keyClick(w.listBanke, Qt::Key_F9);
    const QStringList texts = ui.texts();
    // Three messages are expected at least: the refusal, the question and the closing notice. The
    // check also keeps the index size - 2 within range.
    ASSERT_GE(texts.size(), 3);
    // The question shows the name in its stored form, with { for š, unlike the list, which shows
    // the letters.
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Da li ste sigurni da zelite da izbrisete banku: Po{tanska"));
    EXPECT_EQ(texts.back(), QStringLiteral("Brisanje je zavrseno!"));
    EXPECT_EQ(count("banke"), 0);
    EXPECT_EQ(w.listBanke->topLevelItemCount(), 0);
}

TEST_F(RegistersTest, WindowsAreRegisteredUnderTheMenuClassNames)
{
    // The registry is shared by the whole program, so it is emptied first to prove that the names
    // come from the call below, and again at the end to leave nothing for other tests.
    WindowRegistry::clear();
    registerMasterWindowsRegisters();
    for (const char* name : {"frmRJ", "frmBanke", "frmZanimanje"})
        EXPECT_TRUE(WindowRegistry::hasWindow(QString::fromLatin1(name))) << name;
    // The caller owns the created window; the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QWidget> w(WindowRegistry::create(QStringLiteral("frmRJ")));
    // Finding a name does not prove what it creates; the cast gives null if the window is of
    // another class.
    EXPECT_TRUE(qobject_cast<frmRJ*>(w.get()));
    WindowRegistry::clear();
}

}  // namespace
