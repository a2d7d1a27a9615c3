/*
 * Drives the M4 window through its own boxes, buttons and keys, and checks what reaches the list,
 * the database, the message boxes and the printed document. Answers are queued in ui before the
 * step that asks for them and are taken in that order; a question with nothing queued counts as
 * closed or answered No. The tests share programState, whose firm number, access value and open
 * databases decide what the window offers and which firm it may read. The list model is the
 * meeting point: collecting or loading fills it, dialogs and keys change it, and saving and
 * printing read it.
 */
#include "m4fixture.h"
#include "app/menudispatch.h"
#include "returns/frmM4Novi.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace M4;

// Puts firm 3 in place with known company data, so that the window's boxes can be compared with
// fixed texts.
class M4NoviTest : public M4Test {
protected:
    void SetUp() override
    {
        M4Test::SetUp();
        programState().gIdFirme = 3;
        // An UPDATE changes only records that exist, so M4Test::SetUp has to run before this to
        // supply the podaci record. The name is not set here; the tests expect the "Prva firma"
        // already in it.
        programState().gBazaPreduzeca->execute(
            "UPDATE podaci SET grad = 'Ni{', PIB = '123456789', registracioni = '0765', sifra = '6201'");
    }

    // Firm 3's own database, made the open one.
    Database& ownFirm()
    {
        std::unique_ptr<Database> own = otherFirm(3, "Prva firma");
        // The first connection is released before the same file is opened again as gBazaPlate, so
        // the file is not held twice. Collecting for firm 3 and saving then meet in one database.
        own.reset();
        programState().gBazaPlate = Database::open(path("root/G2015/f3/plate.mdb"));
        return db();
    }

    frmM4Novi* open() { return WindowRegistry::openChild<frmM4Novi>(); }

    // Editing and deleting act on the list's current row, so making one cell of the row current is
    // enough to choose it.
    static void select(frmM4Novi* w, int row)
    {
        w->listM->setCurrentIndex(w->model().index(row, 0));
    }
};

TEST_F(M4NoviTest, OpensWithLastYearTheFirmAndItsData)
{
    frmM4Novi* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "M4");
    EXPECT_TRUE(w->cmbGod->isEditable());
    // The years offered run from 2012 to 2015, and the last but one is preset, not the newest.
    ASSERT_EQ(w->cmbGod->count(), 4);
    EXPECT_EQ(w->cmbGod->itemText(0), "2012");
    EXPECT_EQ(w->cmbGod->itemText(3), "2015");
    EXPECT_EQ(w->cmbGod->currentText(), "2014");
    EXPECT_EQ(w->txtBAza->text(), "3");
    EXPECT_EQ(w->txtNAZIV->text(), "Prva firma");
    // The database stores the place as "Ni{"; the window turns the old code into the real letter
    // before showing it.
    EXPECT_EQ(w->txtSediste->text(), QString::fromUtf8("Niš"));
    EXPECT_EQ(w->txtPIB->text(), "123456789");
    EXPECT_EQ(w->txtREG->text(), "0765");
    EXPECT_EQ(w->txtSIFRA->text(), "6201");
    EXPECT_EQ(w->model().columnCount(), 10);
    EXPECT_EQ(w->model().rowCount(), 0);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(M4NoviTest, AFirmThatCannotBeOpenedChangesNothing)
{
    std::unique_ptr<Database> druga = otherFirm(7, "Druga");
    employee(*druga, 1, "Petrovi}", "Marko", "1111111111111");
    months(*druga, 1, 3, 2014, 100);
    // Firm 7 can be opened but lacks a table that collecting reads, so it fails later than firm 8,
    // which has no folder at all. The two failures give different messages and icons.
    druga->execute("DROP TABLE bolovanja_obracuni");
    druga.reset();
    frmM4Novi* w = open();
    ASSERT_TRUE(w);
    // This row is here to be kept: if a failed attempt emptied or refilled the list, the checks on
    // the row count and on "Stari red" would show it.
    w->model().appendRow({{"1", "9", "Stari red", "12"}});

    // A firm without a folder cannot be opened; a text that is no firm
    // number names the box and opens nothing.
    const std::pair<const char*, const char*> brojevi[] = {
        {"8", "Greska kod otvaranja baze!"},
        {"", "Unesite broj u polje \"Unesite broj baze\"!"},
        {"7.5", "U polju \"Unesite broj baze\" mora biti ceo broj!"},
        {"abc", "U polju \"Unesite broj baze\" nije ispravan broj: abc"},
        {"7x", "U polju \"Unesite broj baze\" nije ispravan broj: 7x"},
    };
    for (const auto& [broj, poruka] : brojevi) {
        ui.clear();
        w->txtBAza->setText(broj);
        w->cmdSvi->click();
        ASSERT_EQ(ui.shown().size(), 1u) << broj;
        EXPECT_TRUE(ui.shown()[0].text.startsWith(poruka)) << broj << ": " << ui.shown()[0].text.toStdString();
        EXPECT_EQ(w->txtBAza->text(), broj);
    }
    // The loop clears ui each time, so what is left is the message for the last text, "7x".
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    // The failed attempt must not leave a new folder behind for a firm that does not exist.
    EXPECT_FALSE(QDir(path("root/G2015/f8")).exists());
    ASSERT_EQ(w->model().rowCount(), 1);

    // An operator bound to another firm opens none but it.
    programState().gPristup = 3;
    ui.clear();
    w->txtBAza->setText("7");
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Greska kod otvaranja baze!");

    // A table missing there.
    programState().gPristup = 0;
    // The box still reads 7 from the step before. With gPristup back at 0 the firm opens, and the
    // failure now comes from the missing table.
    ui.clear();
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska broj:1"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    ASSERT_EQ(w->model().rowCount(), 1);
    EXPECT_EQ(w->model().cell(0, Ime), "Stari red");
}

TEST_F(M4NoviTest, EditsARowDialogByDialog)
{
    frmM4Novi* w = open();
    ASSERT_TRUE(w);
    w->model().appendRow({{"1", "1111111111111", "Petrovi} Marko", "7", "0", "1000", "200", "", "", "5"}});
    SrediListu(w->model());
    w->listM_DblClick();  // nothing chosen
    EXPECT_TRUE(ui.shown().empty());

    select(w, 0);
    // The answers follow the order of the questions: months 12, days closed, gross 10.505 and then
    // 10.5, contribution 0, sick pay 300 and its contribution 60. A closed dialog leaves its own
    // cell alone and the questions go on with the next one.
    ui.answer(Money(12));
    ui.answer(std::monostate{});  // closed: the days stay
    ui.answer(Money::fromDouble(10.505));  // an amount to the para: asked again
    ui.answer(Money::fromDouble(10.5));
    ui.answer(Money(0));
    ui.answer(Money(300));
    ui.answer(Money(60));
    w->listM_DblClick();
    ASSERT_EQ(ui.shown().size(), 8u);
    // Eight entries are six questions, one refusal and one repeated question. Index 3 is the
    // refusal, a message without a preset, so the loop skips it and it is checked separately.
    const char* prompts[] = {" MESECI: ", " DANI: ", " Bruto zarada: ", nullptr, " Bruto zarada: ", " PIO: ",
                             " Bruto zarada bolovanja: ", " PIO bolovanja: "};
    // Amounts stand as the question's box shows them; a refused answer never reads as another number.
    const char* presets[] = {"7", "0", "1,000.00", nullptr, "10.5050", "200.00", "", ""};
    for (int i = 0; i < 8; ++i) {
        if (!prompts[i])
            continue;
        EXPECT_EQ(ui.shown()[i].kind, ScriptedMessageService::Shown::Number);
        EXPECT_EQ(ui.shown()[i].text, QString("Petrovi} Marko") + prompts[i]);
        EXPECT_EQ(ui.shown()[i].preset, QString(presets[i]));
    }
    EXPECT_EQ(ui.shown()[3].text, "U polju \"Petrovi} Marko Bruto zarada\" mo`e biti najvi{e 2 decimale posle ta~ke!");
    EXPECT_EQ(row(w->model(), 0), (QStringList{"1", "1111111111111", "Petrovi} Marko", "12", "0", "10.5", "0", "300",
                                               "60", "5"}));
    // The cell keeps the plain "10.5", which other code reads, while the view gets "10.50".
    EXPECT_EQ(w->model().data(w->model().index(0, Zarada)).toString(), "10.50");
    // The edit took the months from 7 to 12 and the name is black; the collecting test finds red
    // at 5 months. The colour therefore has to be worked out again after an edit.
    EXPECT_EQ(w->model().cellColor(0, Ime), QColor(Qt::black));

    // A double click on the list's row does the same; an item view takes it
    // only after a press on the same item.
    ui.clear();
    // The window must be shown and laid out before visualRect gives a position that a mouse event
    // can hit.
    mainWindow->resize(1400, 900);
    mainWindow->show();
    QCoreApplication::processEvents();
    const QTableView* v = w->listM;
    const QPoint at = v->visualRect(w->model().index(0, 2)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    // Nothing is queued, so the six questions are closed one after another; no answer is refused,
    // which is why there are six entries here and not eight.
    EXPECT_EQ(ui.shown().size(), 6u);
    EXPECT_EQ(w->model().cell(0, Meseci), "12");  // every dialog closed
}

TEST_F(M4NoviTest, OnlyCtrlDeleteRemovesTheChosenRow)
{
    frmM4Novi* w = open();
    ASSERT_TRUE(w);
    for (const char* ime : {"A", "B", "C"})
        w->model().appendRow({{"", "", ime, "12"}});
    SrediListu(w->model());
    select(w, 1);
    // The key must come with Ctrl and nothing else: Delete alone, with Shift, or with Ctrl and
    // Shift together neither asks nor deletes.
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                    Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
        QTest::keyClick(w->listM, Qt::Key_Delete, m);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(w->model().rowCount(), 3);

    QTest::keyClick(w->listM, Qt::Key_Delete, Qt::ControlModifier);  // answered No
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(ui.shown()[0].text, "Da li ste sigurni da zelite da izbrisete izabranog radnika sa liste?");
    EXPECT_EQ(ui.shown()[0].title, "Dralen");
    EXPECT_EQ(w->model().rowCount(), 3);

    ui.answer(true);
    QTest::keyClick(w->listM, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(w->model().rowCount(), 2);
    // Row "B" was the current one. The rows began with an empty first cell and now carry 1 and 2,
    // so numbering follows the position after a deletion.
    EXPECT_EQ(row(w->model(), 0).mid(0, 3), (QStringList{"1", "", "A"}));
    EXPECT_EQ(row(w->model(), 1).mid(0, 3), (QStringList{"2", "", "C"}));
}

TEST_F(M4NoviTest, SavesTheYearAndAsksBeforeAnEmptyListWipesIt)
{
    frmM4Novi* w = open();
    ASSERT_TRUE(w);
    w->cmbGod->setEditText("2013");
    w->model().appendRow({{"1", "1", "A", "12"}});
    QTest::keyClick(w->txtBAza, Qt::Key_Return);  // Enter saves
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "M4 za 2013 godinu je snimljen!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.shown()[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(snimljenihRedova(db(), 2013), 1);

    // An empty list would replace the saved year with nothing, so the save asks first. The saved
    // row must survive the No and disappear only after the Yes.
    w->model().clear();
    ui.clear();
    w->cmdSnimi->click();  // answered No
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(ui.shown()[0].text, "Lista je prazna. Da li zelite da obrisete snimljeni M4 za 2013 godinu?");
    EXPECT_EQ(snimljenihRedova(db(), 2013), 1);

    ui.clear();
    ui.answer(true);
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts(), (QStringList{"Lista je prazna. Da li zelite da obrisete snimljeni M4 za 2013 godinu?",
                                       "M4 za 2013 godinu je snimljen!"}));
    EXPECT_EQ(snimljenihRedova(db(), 2013), 0);

    // A failed save says so and never reports success.
    w->model().appendRow({{"1", "1", "A", "12", "99999"}});
    ui.clear();
    w->cmdSnimi->click();
    // The days of 99999 make the save fail. The list has a row, so the question about an empty
    // list is not asked, and the error is the only message.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod snimanja M4!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
}

TEST_F(M4NoviTest, CollectsSavesLoadsAndPrintsTheOwnFirm)
{
    Database& own = ownFirm();
    employee(own, 1, "Petrovi}", "Marko", "1111111111111");
    employee(own, 2, "Ani}", "Ana", "2222222222222");
    months(own, 1, 12, 2014, 1000, 100, 110);
    months(own, 2, 4, 2014, 500, 50, 55);
    compensation(own, 2, 6, 2014, 400, 40, 44);
    registerMenuDispatch();
    openOnSmallScreen();
    ASSERT_TRUE(WindowRegistry::runAction("mnuM4Novi"));
    auto* w = WindowRegistry::find<frmM4Novi>();
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    w->cmdSvi->click();
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(w->model().rowCount(), 2);
    // A copy of the rows, since the window that holds them is closed before the saved ones are
    // loaded again.
    const std::vector<TextListRow> collected = w->model().rows();
    // Worked out for employee 2: four wage months and one month of compensation give 5 months, 4 x
    // 500 is 2000, 4 x (50 + 55) is 420, and 40 + 44 is 84. Ana stands first although her number
    // is the higher one.
    EXPECT_EQ(row(w->model(), 0), (QStringList{"1", "2222222222222", "Ani} Ana", "5", "0", "2000", "420", "400", "84",
                                               "2"}));
    EXPECT_TRUE(shownWhole(w->listM, area)) << w->parentWidget()->geometry().width() << "x"
                                            << w->parentWidget()->geometry().height() << " in "
                                            << area->viewport()->width() << "x" << area->viewport()->height();
    EXPECT_TRUE(shownWhole(w->cmdIzlaz, area));

    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{"M4 za 2014 godinu je snimljen!"});
    w->cmdIzlaz->click();
    // The closed window goes by a deferred delete. No event loop runs here to carry it out, so the
    // test delivers it before it looks for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find<frmM4Novi>());

    ASSERT_TRUE(WindowRegistry::runAction("mnuM4Novi"));
    w = WindowRegistry::find<frmM4Novi>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->model().rowCount(), 0);
    w->cmdPokazi->click();
    ASSERT_EQ(w->model().rowCount(), 2);
    // The same rows, cells nothing had filled now stored 0.
    for (int r = 0; r < 2; ++r) {
        std::vector<QString> expected = collected[std::size_t(r)].cells.texts();
        for (QString& cell : expected)
            if (cell.isEmpty())
                cell = "0";
        EXPECT_EQ(w->model().rows()[std::size_t(r)].cells, expected);
    }
    EXPECT_EQ(w->model().cellColor(0, Ime), QColor(Qt::red));

    ScopedRecordingPrinter printed;
    // Name and year are changed after loading to show that printing takes the boxes as they stand:
    // the title says 2016 though the rows were saved for 2014.
    w->txtNAZIV->setText(QString::fromUtf8("Đurić d.o.o."));
    w->cmbGod->setEditText("2016");
    w->cmdObracun->click();
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->titles()[0], "Obrazac M-4K 2016");
    EXPECT_TRUE(printed->findText("\\uri} d.o.o."));
    EXPECT_TRUE(printed->findText("Ani} Ana"));
    EXPECT_TRUE(printed->findText(" 2"));
}
