/*
 * Tests the dialog that chooses a calculation type and writes two labels, the type and its
 * description, into an open calculation window. The fixture opens fakes of the gross-based and the
 * net-based window in an MDI area, and the settings record decides which of them is written to.
 * Each run shows the dialog modally, lets a callback act on it from inside its event loop and
 * returns once it has closed. The tests then compare the labels of both fakes, so a write into the
 * wrong window is noticed too.
 */
#include "app/frmTipObracuna.h"
#include "app/programstate.h"
#include "contracts/frmObracunBolovanje.h"
#include "contracts/frmObracunInvaliidi.h"
#include "contracts/frmObracunJed.h"
#include "contracts/frmObracunNeto.h"
#include "contracts/frmSpisakZaradaBol.h"
#include "contracts/frmUgovorODelu.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <functional>
#include <memory>

namespace {

// Keeps the two labels the dialog writes and ignores month and year. The starting texts mark a
// label as untouched.
class FakeCalculation : public QWidget, public CalculationWindow {
public:
    void setLblMesec(const QString&) override {}
    void setLblGodina(const QString&) override {}
    void setLblRZ(const QString& text) override { rz = text; }
    void setLblTIP(const QString& text) override { tip = text; }
    QString rz = QStringLiteral("design RZ");
    QString tip = QStringLiteral("design TIP");
};

class CalculationTypeDialog : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        WindowRegistry::clear();
        area = new QMdiArea;
        // The main window takes ownership of the area; the fixture keeps only a plain pointer to
        // it.
        main.setCentralWidget(area);
        WindowRegistry::setMdiArea(area);
        WindowRegistry::registerWindow("frmObracunJed", [] { return new FakeCalculation; });
        WindowRegistry::registerWindow("frmObracunNeto", [] { return new FakeCalculation; });
        main.show();
        jed = dynamic_cast<FakeCalculation*>(WindowRegistry::openChild("frmObracunJed"));
        neto = dynamic_cast<FakeCalculation*>(WindowRegistry::openChild("frmObracunNeto"));
        // The casts give null if a window did not open or is not the fake, and the tests use both
        // pointers unchecked.
        ASSERT_TRUE(jed && neto);
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        WindowRegistry::setMdiArea(nullptr);
        BaseFolderTest::TearDown();
    }

    void setNacinObracuna(const QVariant& nacin)
    {
        Database& db = *programState().gBazaPlate;
        // The open recordset is released before its table is rewritten and opened again
        // afterwards, so the settings are read afresh. An invalid value leaves the table without a
        // record.
        programState().gPostavke.reset();
        db.execute(QStringLiteral("DELETE FROM postavke"));
        if (nacin.isValid())
            db.execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna) VALUES (?)"), {nacin});
        programState().gPostavke = std::make_unique<Recordset>(db.openRecordset(QStringLiteral("postavke")));
    }

    // Runs the dialog modally as the calculation window does; `act` closes it.
    void run(int index, const std::function<void(frmTipObracuna&)>& act)
    {
        frmTipObracuna dialog(&main);
        EXPECT_EQ(dialog.cmbTip->currentIndex(), 0);
        dialog.cmbTip->setCurrentIndex(index);
        // The call waits for the event loop that exec starts, so the callback meets a dialog
        // already shown. Capturing by reference works because exec does not return before the
        // dialog closes.
        QTimer::singleShot(0, [&dialog, &act] {
            if (QApplication::activeModalWidget() == &dialog)
                act(dialog);
        });
        // A way out if the callback leaves the dialog open: after five seconds it is ended, so the
        // test fails on its checks instead of hanging. The timer is tied to the dialog and lapses
        // with it.
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
        dialog.exec();
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
    FakeCalculation* jed = nullptr;
    FakeCalculation* neto = nullptr;
};

void typeAndEnter(frmTipObracuna& d, const char* text)
{
    // This changes only the text and leaves the list's index alone, so Enter has to work from what
    // was typed.
    d.cmbTip->setEditText(QString::fromLatin1(text));
    QTest::keyClick(d.cmbTip, Qt::Key_Return);
}

TEST_F(CalculationTypeDialog, WritesTheTypeIntoTheWindowTheSettingSelects)
{
    struct Case {
        const char* name;
        // 0 selects the gross-based window, 1 and 2 the net-based one, and a missing record counts
        // as 0.
        QVariant nacin;
        int index;
        std::function<void(frmTipObracuna&)> act;
        const char* rz;
        const char* tip;
        bool intoNeto;
    };
    // The close box applies the choice just as the button does; it does not cancel.
    const auto closeBox = [](frmTipObracuna& d) { d.close(); };
    const auto button = [](frmTipObracuna& d) { d.cmdOK->click(); };
    const Case cases[] = {
        {"employee of type 3, closed by the close box", 0, 3, closeBox, "MINIMALNA BRUTO", "3 - minimalna bruto", false},
        {"type 4 from gross", 0, 4, button, "MAKSIMALNA BRUTO", "4 - maksimalna bruto", false},
        {"typed 2 and Enter", 0, 0, [](frmTipObracuna& d) { typeAndEnter(d, "2"); }, "SA OLAK{ICAMA",
         "2 - izmenjeni parametri", false},
        {"no settings record counts as from gross", QVariant(), 1, button, "REDOVNA ZARADA", "1 - Nepuno radno vreme",
         false},
        {"from net, type 1", 2, 1, button, "REDOVNA ZARADA", "1 - Nepuno radno vreme", true},
        {"from net, type 2", 1, 2, closeBox, "SA OLAK{ICAMA", "2 - izmenjeni parametri", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fakes are reset for each case, or a label left by the previous one could pass for a
        // new write.
        jed->rz = neto->rz = "design RZ";
        jed->tip = neto->tip = "design TIP";
        setNacinObracuna(c.nacin);
        run(c.index, c.act);
        FakeCalculation* target = c.intoNeto ? neto : jed;
        FakeCalculation* other = c.intoNeto ? jed : neto;
        EXPECT_EQ(target->rz, QString::fromLatin1(c.rz));
        // The label gets the full list entry even when only its number was typed: 2 gives "2 -
        // izmenjeni parametri".
        EXPECT_EQ(target->tip, QString::fromLatin1(c.tip));
        EXPECT_EQ(other->rz, "design RZ");
        EXPECT_EQ(other->tip, "design TIP");
    }
}

// A type typed wrong, or one the calculation does not know, is named and
// written nowhere; the dialog waits until a type is chosen.
TEST_F(CalculationTypeDialog, ARefusedTypeIsNamedAndTheDialogWaitsForAType)
{
    struct Case {
        const char* name;
        int nacin;
        const char* typed;  // nullptr: the entry at `index` stays
        int index;
        bool closeBox;  // else Enter
    };
    // The text must be a whole number and nothing else: 2abc is not read as 2, nor 1.5 as 1. Types
    // 3 and 4, accepted from gross, are refused from net. The entry chosen earlier does not step
    // in for a refused text.
    const Case cases[] = {
        {"text without a number", 0, "bez broja", 4, false}, {"a number with more", 0, "2abc", 4, true},
        {"typed 7", 0, "7", 1, false},                        {"a fraction", 0, "1.5", 1, false},
        {"from net knows no type 3", 1, nullptr, 3, true},    {"from net, typed 4", 2, "4", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jed->rz = neto->rz = "design RZ";
        jed->tip = neto->tip = "design TIP";
        setNacinObracuna(c.nacin);
        ui.clear();
        // Stays false if the callback never runs, so the check after the run also proves that it
        // did.
        bool waited = false;
        run(c.index, [&](frmTipObracuna& d) {
            if (c.typed)
                d.cmbTip->setEditText(QString::fromLatin1(c.typed));
            if (c.closeBox)
                d.close();
            else
                QTest::keyClick(d.cmbTip, Qt::Key_Return);
            waited = d.isVisible();
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("U polju \"Izaberite vrstu obra~una\"")))
                << ui.texts()[0].toStdString();
            EXPECT_EQ(jed->tip, "design TIP");
            EXPECT_EQ(neto->tip, "design TIP");
            // A valid choice after the refusal shows that the dialog is still usable, and it lets
            // exec return.
            d.cmbTip->setCurrentIndex(1);
            d.cmdOK->click();
        });
        EXPECT_TRUE(waited);
        FakeCalculation* target = c.nacin != 0 ? neto : jed;
        EXPECT_EQ(target->tip, "1 - Nepuno radno vreme");
        EXPECT_EQ(target->rz, "REDOVNA ZARADA");
    }
}

TEST_F(CalculationTypeDialog, TheSettingAtClosingDecidesAndNoWindowIsOpenedForIt)
{
    setNacinObracuna(0);
    run(2, [this](frmTipObracuna& d) {
        // The setting changes from gross to net while the dialog is open. The labels must land in
        // the net-based window, so the value counts at closing, not at opening.
        setNacinObracuna(1);
        d.cmdOK->click();
    });
    EXPECT_EQ(neto->rz, "SA OLAK{ICAMA");
    EXPECT_EQ(jed->rz, "design RZ");

    // With the selected window closed the labels go nowhere.
    QWidget* netoFrame = neto->parentWidget();
    netoFrame->close();
    // Carries out the pending deletion, after which the registry no longer finds the window. The
    // fixture's pointer to it must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowRegistry::find("frmObracunNeto"), nullptr);
    run(1, [](frmTipObracuna& d) { d.cmdOK->click(); });
    EXPECT_EQ(WindowRegistry::find("frmObracunNeto"), nullptr);
    // Only the gross-based window is left: the dialog neither reopened the selected one nor
    // reported that it was gone.
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
