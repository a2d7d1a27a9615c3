/*
 * Runs the menu items of the master windows through WindowRegistry, as the main window would, on a
 * real main window with an MDI area. The one-record items open frmPodesavanja modally, so
 * runAction returns only after the editor has closed; a test therefore queues its clicks on a
 * timer before the call. The monthly parameters open as an MDI child instead and are looked up in
 * the registry. What was saved is read back from the database or from programState.
 */
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/frmParametri_po_mesecima.h"
#include "master/frmPodesavanja.h"
#include "master/masterwindows.h"
#include "masterfixture.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

// The registry is shared by the whole process, so each test clears it, registers the windows anew
// and clears it again at the end.
class MasterMenu : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        WindowRegistry::clear();
        area = new QMdiArea;
        // The main window takes ownership of the area, so the raw pointer is not deleted by the
        // fixture.
        main.setCentralWidget(area);
        WindowRegistry::setMdiArea(area);
        registerMasterWindows();
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    // A modal window that a failing test leaves open is closed, so the run goes on.
    void closeModalLater()
    {
        // Tying the timer to main cancels it when the fixture goes, so it cannot close a window of
        // a later test.
        QTimer::singleShot(5000, &main, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        // The area dies with main after TearDown; the registry must let go of the pointer before
        // that.
        WindowRegistry::setMdiArea(nullptr);
        PayrollDatabaseTest::TearDown();
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
};

TEST_F(MasterMenu, EveryOneRecordItemOpensTheEditorModallyOnItsTable)
{
    const std::pair<const char*, const char*> items[] = {
        {"mnuUnPar", "parametri"},           {"mnuPost", "postavke"},
        {"mnuOstali", "parametri2"},         {"mnuUplRB", "parametri_bolovanje"},
        {"mnuUpRP", "parametri_porodilje"},  {"mnuUPRI", "parametri_invalidi"},
        {"mnuUplVlasnik", "parametri_vlasnik"}, {"mnuKurs", "kurs"},
        {"mnuPodPPPPD", "podaci_ppppd"},     {"mnuUPBR", "parametri3"},
    };
    for (const auto& [item, table] : items) {
        SCOPED_TRACE(item);
        QString seenTitle;
        QWidget* seenParent = nullptr;
        bool seenModal = false;
        // The modal call blocks this function, so the zero timer fires inside the editor's own
        // event loop, when the window is already active.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<frmPodesavanja*>(QApplication::activeModalWidget());
            // If another window or none is active, the seen values stay empty and the checks after
            // the call fail.
            if (!editor)
                return;
            seenTitle = editor->windowTitle();
            seenParent = editor->parentWidget();
            seenModal = editor->isModal();
            // Leaving the editor ends its modal loop; without it runAction would wait for the
            // five-second timer.
            editor->cmdIzlaz->click();
        });
        closeModalLater();
        ASSERT_TRUE(WindowRegistry::runAction(item));
        EXPECT_EQ(seenTitle, QString::fromLatin1(table));
        EXPECT_EQ(seenParent, &main);
        EXPECT_TRUE(seenModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MasterMenu, TheEditorSavesThroughTheMenuAndIsGoneAfterwards)
{
    // A QPointer turns null when its object is destroyed, which is how the test learns that the
    // closed editor was deleted.
    QPointer<frmPodesavanja> seen;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<frmPodesavanja*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        seen->text[0]->setText("117.5");
        seen->text[1]->setText("0");
        seen->text[2]->setText("1.25");
        seen->cmdSnimi->click();
    });
    closeModalLater();
    ASSERT_TRUE(WindowRegistry::runAction("mnuKurs"));
    EXPECT_TRUE(seen.isNull());
    Recordset kurs = db().openRecordset("kurs");
    ASSERT_EQ(kurs.recordCount(), 1);
    EXPECT_EQ(kurs["kurs_eur"].number(), 117.5);
    EXPECT_EQ(kurs["kurs_usd"].number(), 1.25);
}

TEST_F(MasterMenu, MonthlyParametersOpenOnceAsAChildWindow)
{
    ASSERT_TRUE(WindowRegistry::hasWindow("frmParametri_po_mesecima"));
    ASSERT_TRUE(WindowRegistry::hasWindow("frmPodesavanja"));
    ASSERT_TRUE(WindowRegistry::runAction("mnuPoMes"));
    auto* form = WindowRegistry::find<frmParametri_po_mesecima>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    const Qt::WindowFlags flags = area->subWindowList().first()->windowFlags();
    // The child window can be closed but neither minimised nor maximised.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // A second choice of the item has to find the open window, not add another one.
    ASSERT_TRUE(WindowRegistry::runAction("mnuPoMes"));
    EXPECT_EQ(WindowRegistry::find<frmParametri_po_mesecima>(), form);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(MasterMenu, ATableMissingFromTheFirmIsNotOpened)
{
    db().execute("DROP TABLE kurs");
    bool modalSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            modalSeen = true;
            w->close();
        }
    });
    ASSERT_TRUE(WindowRegistry::runAction("mnuKurs"));
    // No modal loop runs here, so the queued timer needs a turn of the event loop; it must also
    // fire before modalSeen goes out of scope.
    QTest::qWait(1);
    EXPECT_FALSE(modalSeen);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
}

TEST_F(MasterMenu, SavedSettingsAreTheOpenFirmsAtOnce)
{
    db().execute("INSERT INTO postavke (bruto_osnovna, nacin_obracuna) VALUES (0, 0)");
    // Starting from false, a later true can only come from the save.
    programState().gBrutoOsnovna = false;
    auto save = [&](const QString& value) {
        QTimer::singleShot(0, [value] {
            auto* editor = qobject_cast<frmPodesavanja*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            for (std::size_t i = 0; i < editor->text.size(); ++i) {
                if (editor->Labela[i]->text().compare("bruto_osnovna", Qt::CaseInsensitive) == 0)
                    editor->text[i]->setText(value);
                else if (editor->text[i]->text().trimmed().isEmpty())
                    editor->text[i]->setText("0");
            }
            editor->cmdSnimi->click();
        });
        closeModalLater();
        ASSERT_TRUE(WindowRegistry::runAction("mnuPost"));
    };
    save("1");
    EXPECT_TRUE(programState().gBrutoOsnovna);
    EXPECT_TRUE(ui.texts().isEmpty());

    // A calculation window opened before keeps what it took: the save says so.
    bool bruto = true;
    for (const char* window : {"frmObracunJed", "frmObracunBolovanje"}) {
        SCOPED_TRACE(window);
        ui.clear();
        // A plain widget is enough, because the notice goes by the name under which the open
        // window is registered.
        WindowRegistry::registerWindow(window, [] { return new QWidget; });
        QWidget* open = WindowRegistry::openChild(window);
        ASSERT_TRUE(open);
        // The value flips each round, first to 0 and then to 1, so the state left by the previous
        // save cannot pass for the new one.
        bruto = !bruto;
        save(bruto ? "1" : "0");
        EXPECT_EQ(programState().gBrutoOsnovna, bruto);
        EXPECT_EQ(ui.texts(), QStringList{"Postavke su snimljene. Prozori obra~una koji su ve} otvoreni rade po njima "
                                          "tek kada se zatvore i ponovo otvore."});
        WindowRegistry::closeChild(open);
        // Deletion of the closed window is deferred; it is forced here so that the next round's
        // notice comes from its own window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(WindowRegistry::find(window));
    }
}

}  // namespace
