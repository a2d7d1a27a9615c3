/*
 * Makes handlers fail inside the running application and checks that each failure turns into a
 * message while the program stays up. The first test throws from a button's slot and compares the
 * resulting report. The second registers the program's windows, locks the payroll database from a
 * second connection and triggers the main menu's served items one after another through the event
 * loop. Both read their results from the scripted message service, which is emptied before each
 * case so that earlier messages don't count.
 */
#include "calc/frmObracunJed.h"
#include "calc/frmObracunNeto.h"
#include "app/application.h"
#include "app/frmGlavni.h"
#include "app/mainmenu.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "compensation/compensationwindows.h"
#include "ledger/ledgerwindows.h"
#include "master/masterwindows.h"
#include "otherincome/otherincomewindows.h"
#include "treasury/treasurywindows.h"
#include "payments/paymentwindows.h"
#include "payroll/payrollwindows.h"
#include "platform/database.h"
#include "returns/returnwindows.h"
#include "testsupport.h"
#include <algorithm>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <stdexcept>

namespace {

using ApplicationNet = BaseFolderTest;

}  // namespace

TEST_F(ApplicationNet, ExceptionOutOfAHandlerIsReportedAndTheProgramGoesOn)
{
    // A plain QApplication does not handle exceptions that leave a slot, so the cases need the
    // program's own application class to be the running instance.
    ASSERT_NE(qobject_cast<PlateApplication*>(QCoreApplication::instance()), nullptr);
    const struct {
        const char* name;
        std::function<void()> fail;
        QString report;  // how the report starts
    } cases[] = {
        {"locked database", [] { throw DbError(DbError::Locked, "database is locked"); },
         "Baza je zauzeta na drugom ra~unaru! Poku{ajte ponovo.\n\ndatabase is locked"},
        {"other database failure", [] { throw DbError(DbError::FileAccess, "disk I/O error"); },
         "Gre{ka kod rada sa bazom!\n\ndisk I/O error"},
        {"anything else", [] { throw std::overflow_error("Money: overflow"); },
         "Radnja nije izvr{ena zbog gre{ke!\n\nMoney: overflow"},
        {"not even an exception class", [] { throw 42; }, "Radnja nije izvr{ena zbog gre{ke!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QPushButton button;
        button.show();
        QObject::connect(&button, &QPushButton::clicked, c.fail);
        // The click is delivered synchronously: the slot has thrown and the report has been
        // recorded before this call returns.
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_EQ(ui.shown().size(), 1u);
        // The texts must be equal in full: a sentence, a blank line and the exception's own
        // message. The thrown 42 carries no message, so its report ends after the sentence.
        EXPECT_EQ(ui.shown()[0].text, c.report);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(button.isVisible());
    }
}

namespace {

// The main window with every window of the program registered, over a payroll
// database that another workstation holds locked.
class MenuUnderLock : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        WindowRegistry::clear();
        registerMasterWindows();
        registerGrossCalculationWindow();
        registerNetCalculationWindow();
        registerPayrollWindows();
        registerPaymentWindows();
        registerReturnWindows();
        registerCompensationWindows();
        registerOtherIncomeWindows();
        registerLedgerWindows();
        registerTreasuryWindows();
        main = std::make_unique<frmGlavni>();
        main->resize(1200, 800);
        main->show();
        registerMenuDispatch();
    }
    void TearDown() override
    {
        // The main window goes first, with the child windows it holds, while the registry and the
        // database of the base fixture still exist.
        main.reset();
        WindowRegistry::clear();
        PayrollDatabaseTest::TearDown();
    }
    std::unique_ptr<frmGlavni> main;
};

}  // namespace

TEST_F(MenuUnderLock, EveryMenuItemReportsOrOpensAndNoneEndsTheProgram)
{
    static const QString kBusy = QStringLiteral("Baza je zauzeta na drugom ra~unaru!");
    // Every read waits only briefly for the lock, so the test stays quick.
    db().setBusyTimeout(20);
    // A second connection plays the other workstation. The update sets the column to itself, so
    // the transaction writes without altering a value.
    auto other = Database::open(path("plate.mdb"));
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    other->execute(QStringLiteral("UPDATE aaverzija SET Verzija = Verzija"));

    // Modal windows are closed as soon as they show; each is counted.
    int modalsClosed = 0;
    // A modal dialog runs its own event loop inside the trigger, and this timer keeps firing
    // there. Without it the first dialog would block the test for good.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++modalsClosed;
            modal->close();
        }
    });
    closer.start(5);

    int items = 0;
    for (const MenuItem& item : mainMenuItems()) {
        // The popup's items act on a calculation window's selected employee.
        if (item.kind == MenuKind::Separator || item.kind == MenuKind::WindowList || item.hidden
            || item.control.isEmpty() || !WindowRegistry::hasAction(item.control))
            continue;
        SCOPED_TRACE(item.control.toStdString());
        QAction* action = main->findChild<QAction*>(item.control);
        ASSERT_NE(action, nullptr);
        ++items;
        ui.clear();
        const int modalsBefore = modalsClosed;
        const int childrenBefore = int(main->mdiArea()->subWindowList().size());
        // Through the event loop, as a click on the menu runs it.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();

        // A modal dialog is already gone by now, so only the counter shows that it opened; a child
        // window still shows in the list.
        const bool opened = int(main->mdiArea()->subWindowList().size()) > childrenBefore || modalsClosed > modalsBefore;
        EXPECT_TRUE(opened || !ui.shown().empty()) << "neither opened nor reported";
        // The lock is said alone, never followed by a sentence that blames missing data.
        const QStringList said = ui.texts();
        const bool busy = std::any_of(said.begin(), said.end(), [](const QString& t) { return t.startsWith(kBusy); });
        if (busy)
            EXPECT_TRUE(std::all_of(said.begin(), said.end(), [](const QString& t) { return t.startsWith(kBusy); }))
                << qPrintable(said.join(QLatin1Char('|')));
        ASSERT_TRUE(main->isVisible()) << "the main window closed";
        main->mdiArea()->closeAllSubWindows();
        // Windows that delete themselves on closing wait for this event, so it is sent here to
        // remove them before the next item is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    closer.stop();
    // Guards against a loop that passes because its filter skipped nearly everything.
    EXPECT_GE(items, 20);  // the items served so far
    other->execute(QStringLiteral("ROLLBACK TRANSACTION"));
}
