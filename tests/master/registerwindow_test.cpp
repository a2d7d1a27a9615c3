// What every register window with a list and an edit frame shares, through
// one table of the windows built on the register base.
#include "app/registerwindow.h"
#include "master/frmBanke.h"
#include "master/frmGKNalogpodesavanje.h"
#include "master/frmObustaveProc.h"
#include "master/frmRadneJedinice.h"
#include "master/frmZanimanje.h"
#include "masterfixture.h"
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <functional>
#include <memory>

namespace {

// One row describes one window, and the shared tests run over the rows, so a new register window
// is covered by adding a row to kCases. The const char* texts are read as Latin-1 and must stay
// within it; panels is built from UTF-8 literals and can hold letters such as ž.
struct RegisterCase {
    const char* window;
    // Returns a new window that the caller has to own; open() puts it into a unique_ptr at once.
    std::function<RegisterWindow*()> make;
    const char* table;
    const char* oneRow;        // SQL adding the row the list shows
    const char* nameBox;       // the box whose empty text refuses the save
    const char* emptyName;     // the refusal
    const char* useColumn;     // the employee column naming the row; nullptr: F9 deletes nothing
    // Compared as a prefix, because a window may add the id and name after it. It is null together
    // with useColumn, and the delete test then expects no message at all.
    const char* inUse;         // the refusal of a delete while in use
    QStringList panels;        // the status bar's key panels
};

const RegisterCase kCases[] = {
    {"frmBanke", [] { return new frmBanke; }, "banke",
     "INSERT INTO banke (banka, tekuci_Racun) VALUES ('Intesa', '160-1')", "txtBanka", "Niste uneli naziv banke!",
     "ID_BAnka", "Ne mozete obrisati izabranu banku!",
     {"F5 - Nova banka", "F6 - Ažuriraj banku", "F9 - Obriši banku"}},
    {"frmRJ", [] { return new frmRJ; }, "radne_jedinice", "INSERT INTO radne_jedinice (Naziv) VALUES ('Magacin')",
     "txtNaziv", "Niste uneli naziv radne grupe!", "id_rj", "Nije moguce izbrisati izabrani radnu jedinicu: ",
     {"F5 - Nova radna jedinca", "F6 - Ažuriraj radnu jedinicu", "F9 - Obriši radnu jedinicu"}},
    {"frmObustaveProc", [] { return new frmObustaveProc; }, "obustaveproc",
     "INSERT INTO obustaveproc (obustava, procenat, Tip, tekuci_Racun, obrisana) VALUES ('Sindikat', 1, 0, '160-1', 0)",
     "txtNAZIV", "Niste uneli naziv!", nullptr, nullptr, {"F5 - Nova", "F6 - Ažuriraj", "F9 - Obriši"}},
};

class RegisterWindowTest : public PayrollDatabaseTest {
protected:
    int rows(const char* table)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // The window is shown because the tests check its visibility and send keys to its focused
    // widget. A row meant to appear in the list must be in the table before this call.
    std::unique_ptr<RegisterWindow> open(const RegisterCase& c)
    {
        std::unique_ptr<RegisterWindow> w(c.make());
        w->show();
        return w;
    }
    // Sends the key to where the user would be: the list while the frame is hidden, otherwise the
    // widget that has the focus, or the window itself when none has.
    static void key(RegisterWindow& w, Qt::Key k)
    {
        // Key preview: the keys work from the list as from anywhere else.
        QWidget* target = w.editFrame()->isHidden() ? static_cast<QWidget*>(w.registerList()) : w.focusWidget();
        QTest::keyClick(target ? target : &w, k);
    }
};

}  // namespace

TEST_F(RegisterWindowTest, SharedKeysFrameAndPanels)
{
    // Each window goes through one sequence: open, F5, Esc, F6, exit button, F5, Esc, Esc. The
    // steps build on each other, so a new step must leave the frame in the state the following one
    // expects.
    for (const RegisterCase& c : kCases) {
        SCOPED_TRACE(c.window);
        db().execute(QString::fromLatin1(c.oneRow));
        // Messages of the previous case are dropped, so the check for no messages at the end
        // speaks for this window alone.
        ui.clear();
        auto w = open(c);
        ASSERT_EQ(w->registerList()->topLevelItemCount(), 1);
        EXPECT_TRUE(w->editFrame()->isHidden());

        QStringList panels;
        // The status bar may hold other labels too, so only those starting with F are collected.
        // The comparison covers their order as well as their text.
        for (QLabel* panel : w->StatusBar1->findChildren<QLabel*>())
            if (panel->text().startsWith(QLatin1Char('F')))
                panels << panel->text();
        EXPECT_EQ(panels, c.panels);

        // F5: an empty frame that saves a new row.
        key(*w, Qt::Key_F5);
        EXPECT_FALSE(w->editFrame()->isHidden());
        EXPECT_EQ(w->saveButton()->text(), QStringLiteral("Snimi"));
        EXPECT_TRUE(w->findChild<QLineEdit*>(QLatin1String(c.nameBox))->text().isEmpty());

        // Esc hides the frame; F6 opens it on the selected row.
        key(*w, Qt::Key_Escape);
        EXPECT_TRUE(w->editFrame()->isHidden());
        // The first Esc must stop at the frame and leave the window open.
        EXPECT_TRUE(w->isVisible());
        // F6 works on the selected row, so the row is selected before the key is sent.
        w->registerList()->topLevelItem(0)->setSelected(true);
        key(*w, Qt::Key_F6);
        EXPECT_FALSE(w->editFrame()->isHidden());
        EXPECT_EQ(w->saveButton()->text(), QStringLiteral("Ažuriraj"));
        EXPECT_FALSE(w->findChild<QLineEdit*>(QLatin1String(c.nameBox))->text().isEmpty());

        // The exit button hides the frame too; Esc twice then closes the window.
        w->exitButton()->click();
        EXPECT_TRUE(w->editFrame()->isHidden());
        key(*w, Qt::Key_F5);
        key(*w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        key(*w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // On failure the recorded messages are printed, joined with bars, to show which window
        // spoke up and why.
        EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(" | ").toStdString();
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }
}

TEST_F(RegisterWindowTest, SaveRefusedOnAnEmptyName)
{
    for (const RegisterCase& c : kCases) {
        SCOPED_TRACE(c.window);
        ui.clear();
        auto w = open(c);
        key(*w, Qt::Key_F5);
        auto* name = w->findChild<QLineEdit*>(QLatin1String(c.nameBox));
        // Blanks alone must be refused just like no text.
        name->setText(QStringLiteral("   "));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);  // Enter in the frame saves
        // value(0) gives empty text when no message came, so the test fails cleanly instead of
        // reading past the end of the list.
        EXPECT_EQ(ui.texts().value(0), QLatin1String(c.emptyName));
        // No row was added in this test, so any row found here would come from the refused save.
        EXPECT_EQ(rows(c.table), 0);
        EXPECT_FALSE(w->editFrame()->isHidden());
    }
}

TEST_F(RegisterWindowTest, DeleteRefusedWhileInUse)
{
    for (const RegisterCase& c : kCases) {
        SCOPED_TRACE(c.window);
        db().execute(QString::fromLatin1(c.oneRow));
        // The key column has a different name in each table, while SQLite's rowid works for all of
        // them.
        const qint64 id = db().queryValue(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(QLatin1String(c.table))).toLongLong();
        // Where an employee column exists, an employee is linked to the row; without one there is
        // nothing to link, and F9 is simply expected to leave the row alone.
        if (c.useColumn)
            db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, %1) VALUES ('Ili}', 'Ana', ?)")
                             .arg(QLatin1String(c.useColumn)),
                         {id});
        ui.clear();
        auto w = open(c);
        w->registerList()->topLevelItem(0)->setSelected(true);
        ui.answer(true);  // a question, if one came, would be answered yes
        key(*w, Qt::Key_F9);
        // With a yes waiting, a window that skipped the check for use and went straight to the
        // question would delete the row and fail here.
        EXPECT_EQ(rows(c.table), 1);
        if (c.inUse)
            EXPECT_TRUE(ui.texts().value(0).startsWith(QLatin1String(c.inUse))) << ui.texts().join(" | ").toStdString();
        else
            EXPECT_TRUE(ui.shown().empty());
        // The employees are shared by all the cases, so the linked one is removed before the next
        // window is tried.
        db().execute(QStringLiteral("DELETE FROM radnici"));
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }
}

// Makes the insert of a bank fail in three different ways and expects the same behaviour each
// time: one error message that carries the cause, a frame that stays open with its text, and no
// row in the table.
TEST_F(RegisterWindowTest, FailedBankSaveSaysWhatFailedAndKeepsWhatWasTyped)
{
    // Pairs a description for the failure trace with the action that damages the database; the
    // action runs after a fresh database is open and before the window is created.
    struct Failure {
        const char* name;
        std::function<void()> cause;
    };
    const Failure failures[] = {
        {"the engine refuses the row",
         [&] {
             // The trigger aborts each insert into banke but leaves reading alone, so the window
             // opens normally and only the save fails.
             db().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON banke "
                                         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
         }},
        {"the table lacks a column", [&] { db().execute(QStringLiteral("ALTER TABLE banke DROP COLUMN poziv")); }},
        {"the database is read-only",
         [&] {
             // The writable handle is released first, then the same file is opened again with the
             // read-only flag set.
             programState().gBazaPlate.reset();
             programState().gBazaPlate = Database::open(path("plate.mdb"), true);
         }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // A trigger or a dropped column stays in the file, so each failure starts from a new
        // database. It is built under a second name and then takes the place of the old one.
        Schema::createTemplateDatabase(path("plate2.mdb"));
        // The handle is released before the file is removed, because Windows does not delete a
        // file that is still open in the usual way.
        programState().gBazaPlate.reset();
        // QFile::rename does not overwrite an existing file, so the old one has to go first.
        QFile::remove(path("plate.mdb"));
        ASSERT_TRUE(QFile::rename(path("plate2.mdb"), path("plate.mdb")));
        programState().gBazaPlate = Database::open(path("plate.mdb"));
        f.cause();
        ui.clear();

        // The window lives inside the loop body, so it is gone before the next pass replaces the
        // database.
        frmBanke w;
        w.show();
        QTest::keyClick(w.listBanke, Qt::Key_F5);
        w.txtBanka->setText(QStringLiteral("Banka Šabac"));
        w.txtTekuci_Racun->setText(QStringLiteral("160-1-11"));
        w.txtPoziv->setText(QStringLiteral("97"));
        w.cmdSnimi->click();

        // Exactly one message means that opening the window was silent and the failed save
        // reported once. It also makes the access to element 0 valid.
        ASSERT_EQ(ui.shown().size(), 1u);
        const ScriptedMessageService::Shown& shown = ui.shown()[0];
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Greska kod snimanja banke!\n\n")));
        EXPECT_FALSE(shown.detail.isEmpty());
        // The message is the sentence, an empty line and then the detail, so the text must end
        // with exactly what detail holds.
        EXPECT_TRUE(shown.text.endsWith(shown.detail));
        EXPECT_FALSE(w.fraBanka->isHidden());
        EXPECT_EQ(w.txtBanka->text(), QStringLiteral("Banka Šabac"));
        EXPECT_EQ(w.txtTekuci_Racun->text(), QStringLiteral("160-1-11"));
        EXPECT_EQ(w.txtPoziv->text(), QStringLiteral("97"));
        // The caption still says Snimi, so the frame remains in the mode for a new row and the
        // user can try again.
        EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Snimi"));
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM banke")).toInt(), 0);
    }
}

// A failed read must be told apart from an empty result: taken for a missing row or an empty list,
// it would mislead the user into entering the data again.
TEST_F(RegisterWindowTest, FailedReadIsNeverShownAsAnEmptyListOrAMissingRow)
{
    db().execute(QStringLiteral("INSERT INTO banke (banka, tekuci_Racun) VALUES ('Intesa', '160-1')"));
    db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Magacin')"));
    // Both windows are opened and a row is selected in each while the tables exist, so that F6 has
    // a row to look up once they are gone.
    frmBanke banke;
    frmRJ jedinice;
    banke.listBanke->topLevelItem(0)->setSelected(true);
    jedinice.listRJ->topLevelItem(0)->setSelected(true);
    // The tables go away under the open windows.
    db().execute(QStringLiteral("DROP TABLE banke"));
    db().execute(QStringLiteral("DROP TABLE radne_jedinice"));
    ui.clear();

    // F6 reports the failed read and opens no frame that would save a new row.
    banke.azurirajBanku();
    EXPECT_TRUE(banke.fraBanka->isHidden());
    jedinice.azurirajRadnuJedinicu();
    EXPECT_TRUE(jedinice.fraRJ->isHidden());
    // One message from each window, in the order of the calls, which is what the indexes below
    // rely on.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Greska kod citanja banke!\n\n")));
    EXPECT_TRUE(ui.shown()[1].text.startsWith(QStringLiteral("Greska kod citanja radne jedinice!\n\n")));

    ui.clear();
    // The list is read while the window is being constructed, so no show() is needed for the
    // message. Its sentence differs from the one for reading a single bank, which tells the two
    // failures apart.
    frmBanke prazno;
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().value(0).startsWith(QStringLiteral("Greska kod citanja banaka!\n\n")));
}

TEST_F(RegisterWindowTest, SettingsWindowsReportAnUnreadableTableInsteadOfShowingNothing)
{
    struct Case {
        const char* window;
        const char* table;
        // Constructing the window is the whole test: it is destroyed at once, and the read happens
        // in between.
        std::function<void()> open;
        const char* sentence;
    };
    const Case cases[] = {
        {"frmGKNalogpodesavanje", "gk_nalog", [] { frmGKNalogpodesavanje w; },
         "Greska kod citanja podesavanja knjizenja!\n\n"},
        {"frmZanimanje", "zanimanje", [] { frmZanimanje w; }, "Greska kod citanja zanimanja!\n\n"},
        {"frmRJ", "radne_jedinice", [] { frmRJ w; }, "Greska kod citanja radnih jedinica!\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Renaming hides the table without losing its columns or rows, so it can be put back
        // below. One temporary name is enough because each case restores its table before the next
        // one starts.
        db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO skriveno").arg(QLatin1String(c.table)));
        ui.clear();
        c.open();
        // One message exactly: the unreadable table must be reported, and not more than once.
        ASSERT_EQ(ui.shown().size(), 1u) << ui.texts().join(" | ").toStdString();
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(ui.texts()[0].startsWith(QString::fromLatin1(c.sentence))) << ui.texts()[0].toStdString();
        db().execute(QStringLiteral("ALTER TABLE skriveno RENAME TO %1").arg(QLatin1String(c.table)));
    }
}
