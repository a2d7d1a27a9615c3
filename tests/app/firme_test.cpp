/*
 * Drives the firm list window with simulated keys against a firm register in a folder of its own,
 * and checks what reaches the list, the messages, the database and the disk. The fixture makes the
 * register and an empty template folder, points the shared program state at them, and keeps its
 * own connection for adding rows and reading them back. Text has two forms here: the register
 * holds Š-type letters as signs, so "Ni{" in the database is "Niš" in the window. Tests write the
 * stored form through SQL and expect the real letters on the screen.
 */
#include "app/frmFirme.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {
const QString kNotFound = QStringLiteral("Greska kod pronalazenja firme u bazi!");

// A failed ASSERT_TRUE leaves only this function, so the calling test is marked as failed but runs
// on. The macro also needs a function that returns void.
void writeFile(const QString& file, const QByteArray& content)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, so a missing copy shows up as a failed comparison
// with the expected content.
QByteArray readFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FirmRegister : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        root = path("tarvelin") + "/";
        // mkpath makes root as well, because prazna lies below it. It has to come before firme.mdb
        // is created in root.
        ASSERT_TRUE(QDir().mkpath(root + "prazna"));
        // The window is built without arguments, so the folder and the working year reach it
        // through this shared state. Both must be set before open().
        programState().gPutanja = root;
        programState().gGodina = 2015;
        Schema::createFirmeDatabase(root + "firme.mdb");
        db = Database::open(root + "firme.mdb");
    }
    void TearDown() override
    {
        // The window goes before the register connection and the base fixture. After the Esc test
        // the pointer is already null, and deleting null does nothing.
        delete form.data();
        db.reset();
        BaseFolderTest::TearDown();
    }

    // sd is fixed at 5, the value the list test expects in kolonaSlovo. Names go in exactly as
    // given, so callers write the stored letters, such as "Ni{".
    void addFirm(int id, const QString& firma, const QString& grad, bool obrisana = false)
    {
        db->execute("INSERT INTO firme (ID_Firma, firma, grad, sd, obrisana) VALUES (?, ?, ?, 5, ?)",
                    {id, firma, grad, obrisana ? 1 : 0});
    }

    // Only points form at the new window. A test that opens a second one deletes the first itself,
    // as the loop over gPristup does.
    frmFirme* open()
    {
        form = new frmFirme;
        form->show();
        return form;
    }

    void press(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key);
        // No event loop runs between the steps of a test, so a window that asked to be deleted
        // later would live on. Running those deletions here lets a test look at form right after
        // the key.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < form->listFirme->topLevelItemCount(); ++i)
            texts << form->listFirme->topLevelItem(i)->text(c);
        return texts;
    }

    // Adds a firm through the frame as the operator would.
    void typeNewFirm(const QString& firma, const QString& grad)
    {
        // F5 brings up the frame and Return in the city field submits it. setText replaces
        // whatever a refused attempt left behind, so the helper can be called in a loop.
        press(form->listFirme, Qt::Key_F5);
        form->txtFirma->setText(firma);
        form->txtGrad->setText(grad);
        press(form->txtGrad, Qt::Key_Return);
    }

    QString root;
    std::unique_ptr<Database> db;
    // Turns null by itself when the window is destroyed, which is how a test sees that the window
    // has closed.
    QPointer<frmFirme> form;
};
}

TEST_F(FirmRegister, ListShowsTheFirmsTheOperatorMayOpen)
{
    addFirm(3, "Pekara", "Novi Sad");
    addFirm(7, "Mlekara", "Beograd");
    addFirm(9, "Stara", "Ni{", true);
    // With gPristup 0 the list holds each firm not marked as deleted; with another number, just
    // the firm of that ID. Firm 9 is marked as deleted, so pristup 9 gives an empty list, as
    // pristup 7 does once firm 7 is marked too.
    const struct {
        qint16 pristup;
        bool deleteSeven;
        QStringList ids;
    } cases[] = {
        {0, false, {"3", "7"}},
        {7, false, {"7"}},
        {9, false, {}},
        {7, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pristup);
        programState().gPristup = c.pristup;
        db->execute("UPDATE firme SET obrisana = ? WHERE ID_Firma = 7", {c.deleteSeven ? 1 : 0});
        delete form.data();
        open();
        EXPECT_EQ(column(frmFirme::kolonaSkriveniID), c.ids);
    }
}

TEST_F(FirmRegister, LineShowsNameCityAndIdsWithTheHiddenColumnsHidden)
{
    // The list turns stored letters into real ones and adds a blank after the text: "Ko{uti}"
    // becomes "Košutić ", and a name of two blanks becomes three.
    addFirm(3, "Ko{uti}", "Ni{");
    addFirm(4, "  ", "Beograd");
    db->execute("UPDATE firme SET CV = 'c', Put = 'p', BoJa = 'b', sd = NULL WHERE ID_Firma = 4");
    open();
    QTreeWidget* list = form->listFirme;
    ASSERT_EQ(list->columnCount(), 8);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(list->isColumnHidden(c), c > frmFirme::kolonaID) << c;
    EXPECT_EQ(column(frmFirme::kolonaFirma), (QStringList{"Košutić ", "   "}));
    EXPECT_EQ(column(frmFirme::kolonaGrad), (QStringList{"Niš ", "Beograd "}));
    // A firm without a name shows no ID.
    EXPECT_EQ(column(frmFirme::kolonaID), (QStringList{"3", ""}));
    // Firm 3 has the 5 from addFirm. The NULL of firm 4 must show as empty, not as 0.
    EXPECT_EQ(column(frmFirme::kolonaSlovo), (QStringList{"5", ""}));
    // The hidden ID is filled for the nameless firm too, although its visible ID is empty.
    EXPECT_EQ(column(frmFirme::kolonaSkriveniID), (QStringList{"3", "4"}));
    EXPECT_EQ(column(frmFirme::kolonaCV), (QStringList{" ", "c "}));
    EXPECT_EQ(column(frmFirme::kolonaBoja), (QStringList{" ", "b "}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_FALSE(form->fraNovi->isVisible());
}

TEST_F(FirmRegister, NewFirmIsStoredAsTypedAndGetsItsFolderFromTheTemplate)
{
    writeFile(root + "prazna/plate.mdb", "payroll");
    writeFile(root + "prazna/tardralen.mdb", "company");
    writeFile(root + "prazna/logo.jpg", "logo");
    open();
    // The quotes, the semicolon and the SQL words must come back as plain text, and the table must
    // still be there to read. Čačak adds letters that change form on the way in.
    const QString name = QStringLiteral("Mlekara \"Jug\"'); DROP TABLE firme; -- Čačak");

    typeNewFirm("  " + name + "  ", " Beograd ");

    EXPECT_EQ(ui.texts(), QStringList{"Otvaranje nove firme je zavrseno!"});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);
    Recordset rs = db->openRecordset("firme");
    ASSERT_EQ(rs.recordCount(), 1);
    const int id = int(rs["ID_Firma"].integer());
    EXPECT_EQ(rs["firma"].text(), "Mlekara \"Jug\"'); DROP TABLE firme; -- ^a~ak");
    EXPECT_EQ(rs["grad"].text(), "Beograd");
    EXPECT_EQ(rs["sd"].integer(), 0);
    EXPECT_FALSE(rs["obrisana"].yes());

    // The year folder of the working year only, made as it did not exist.
    EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"g2015", "prazna"}));
    // The ID given by the database names the folder, so it is read back from the row first.
    const QString folder = root + "g2015/f" + QString::number(id);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"logo.jpg", "plate.mdb", "tardralen.mdb"}));
    EXPECT_EQ(readFile(folder + "/tardralen.mdb"), "company");
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), (QStringList{"export", "import"}));

    // The list is filled again and the frame hidden.
    EXPECT_EQ(column(frmFirme::kolonaFirma), QStringList{name + " "});
    EXPECT_FALSE(form->fraNovi->isVisible());
}

TEST_F(FirmRegister, NewFirmUsesTheYearFolderWhateverItsCaseAndReplacesNothingInAnExistingFolder)
{
    writeFile(root + "prazna/plate.mdb", "template payroll");
    writeFile(root + "prazna/logo.jpg", "template logo");
    // The first firm in an empty register gets ID 1, so this folder is already waiting when the
    // firm is stored.
    ASSERT_TRUE(QDir().mkpath(root + "G2015/f1/export"));
    writeFile(root + "G2015/f1/plate.mdb", "the firm's own data");
    open();

    typeNewFirm("Pekara", "Novi Sad");

    EXPECT_EQ(ui.texts(), QStringList{"Otvaranje nove firme je zavrseno!"});
    // This check needs a file system that tells upper and lower case apart; elsewhere g2015 would
    // find G2015.
    EXPECT_FALSE(QDir(root + "g2015").exists());
    EXPECT_EQ(readFile(root + "G2015/f1/plate.mdb"), "the firm's own data");
    EXPECT_EQ(readFile(root + "G2015/f1/logo.jpg"), "template logo");
    EXPECT_TRUE(QDir(root + "G2015/f1/import").exists());
}

TEST_F(FirmRegister, EmptyTemplateFolderIsReportedAndTheFirmKeptWithItsFolders)
{
    // prazna is left as SetUp made it, with no files to copy. The warning takes nothing back: the
    // row, the folders and the list line all stay.
    open();
    typeNewFirm("Pekara", "Novi Sad");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(db->queryValue("SELECT count(*) FROM firme").toInt(), 1);
    EXPECT_TRUE(QDir(root + "g2015/f1/export").exists());
    EXPECT_EQ(form->listFirme->topLevelItemCount(), 1);
}

TEST_F(FirmRegister, NameOrCityOfBlanksIsRefused)
{
    const struct {
        const char* firma;
        const char* grad;
    } cases[] = {{"", "Beograd"}, {"   ", "Beograd"}, {"Pekara", ""}, {"Pekara", "   "}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firma) + "/" + c.grad);
        // Messages pile up from case to case, and the check below expects exactly one.
        ui.clear();
        typeNewFirm(c.firma, c.grad);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, "Niste uneli potrebne podatke");
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        // The frame stays open after a refusal, so the operator can complete the entry.
        EXPECT_TRUE(form->fraNovi->isVisible());
    }
    EXPECT_EQ(db->queryValue("SELECT count(*) FROM firme").toInt(), 0);
    EXPECT_FALSE(QDir(root + "g2015").exists());
}

TEST_F(FirmRegister, ChangingAFirmStoresItsNameAndCityTrimmed)
{
    addFirm(3, "Pekara", "Novi Sad");
    addFirm(7, "Mlekara", "Ni{");
    open();
    form->listFirme->setCurrentItem(form->listFirme->topLevelItem(1));

    press(form->listFirme, Qt::Key_F6);
    EXPECT_TRUE(form->fraNovi->isVisible());
    EXPECT_EQ(form->cmdSnimi->text(), "Ažuriraj");
    EXPECT_EQ(form->txtID_firma->text(), "7");
    EXPECT_EQ(form->txtFirma->text(), "Mlekara");
    EXPECT_EQ(form->txtGrad->text(), "Niš");

    form->txtFirma->setText(" Mlekara Jug ");
    form->txtGrad->setText("Čačak ");
    press(form->txtFirma, Qt::Key_Return);

    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(form->fraNovi->isVisible());
    EXPECT_EQ(db->queryValue("SELECT firma || '/' || grad FROM firme WHERE ID_Firma = 7").toString(), "Mlekara Jug/^a~ak");
    EXPECT_EQ(db->queryValue("SELECT firma || '/' || grad FROM firme WHERE ID_Firma = 3").toString(), "Pekara/Novi Sad");
    EXPECT_EQ(column(frmFirme::kolonaGrad), (QStringList{"Novi Sad ", "Čačak "}));
    // A change touches the register alone; folders are made for new firms.
    EXPECT_FALSE(QDir(root + "g2015").exists());
}

TEST_F(FirmRegister, DeletingTakesTheFirmOffTheListOnlyAfterYes)
{
    addFirm(3, "Pekara", "Novi Sad");
    addFirm(7, "Mlekara", "Beograd");
    open();
    form->listFirme->setCurrentItem(form->listFirme->topLevelItem(1));

    // The answer is queued before the key, because the question is asked while the key is being
    // handled.
    ui.answer(false);
    press(form->listFirme, Qt::Key_F9);
    EXPECT_EQ(form->listFirme->topLevelItemCount(), 2);

    ui.answer(true);
    form->listFirme->setCurrentItem(form->listFirme->topLevelItem(1));
    press(form->listFirme, Qt::Key_F9);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(ui.shown()[1].text, "Da li ste sigurni da zelite brisanje izabrane firme sa liste?");
    EXPECT_EQ(column(frmFirme::kolonaSkriveniID), QStringList{"3"});
    // Deleting sets obrisana and keeps the row, so the register still counts two firms.
    EXPECT_EQ(db->queryValue("SELECT obrisana FROM firme WHERE ID_Firma = 7").toInt(), 1);
    EXPECT_EQ(db->queryValue("SELECT count(*) FROM firme").toInt(), 2);
}

TEST_F(FirmRegister, FirmWithoutANameCannotBeChangedOrDeleted)
{
    addFirm(4, " ", "Beograd");
    open();

    // The first line is current after opening, so nothing has to be selected. The frame comes up
    // empty along with the error.
    press(form->listFirme, Qt::Key_F6);
    EXPECT_EQ(ui.texts(), QStringList{kNotFound});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(form->fraNovi->isVisible());
    EXPECT_TRUE(form->txtFirma->text().isEmpty());

    ui.clear();
    ui.answer(true);
    press(form->listFirme, Qt::Key_F9);
    // The question comes first, and the firm is found missing only after the Yes.
    EXPECT_EQ(ui.texts(), (QStringList{"Da li ste sigurni da zelite brisanje izabrane firme sa liste?", kNotFound}));
    EXPECT_EQ(db->queryValue("SELECT obrisana FROM firme").toInt(), 0);
}

TEST_F(FirmRegister, F6AndF9DoNothingOnAnEmptyList)
{
    open();
    press(form->listFirme, Qt::Key_F6);
    press(form->listFirme, Qt::Key_F9);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(form->fraNovi->isVisible());
}

TEST_F(FirmRegister, EscClosesTheWindowEvenWithTheFrameShown)
{
    open();
    press(form->listFirme, Qt::Key_F5);
    ASSERT_TRUE(form->fraNovi->isVisible());
    press(form->txtFirma, Qt::Key_Escape);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FirmRegister, FirmRegisterThatIsNoDatabaseIsReportedAndLeftAlone)
{
    // The fixture's connection goes first, so that it does not hold the file while it is replaced.
    db.reset();
    QFile::remove(root + "firme.mdb");
    writeFile(root + "firme.mdb", "not a database at all, only some text");
    open();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(form->listFirme->topLevelItemCount(), 0);
    ui.clear();
    typeNewFirm("Pekara", "Novi Sad");
    // A firm typed in now raises no further message, and the file must keep its exact bytes.
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(readFile(root + "firme.mdb"), "not a database at all, only some text");
}
