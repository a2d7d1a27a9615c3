// The two leave registers: the cases of a period, and the register windows
// as the user works them with F5, F6, F9, "Snimi" and Esc.
#include "app/windowregistry.h"
#include "common/datebox.h"
#include "compensation/compensationwindows.h"
#include "compensation/frmBolovanje.h"
#include "compensationfixture.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

namespace {

// Tests seed cases with leave() or fillMarch(), open a register window and drive it with keys and
// buttons, then compare both the visible list and the rows stored in bolovanja. A change to the
// window has to keep the two in step.
class LeaveRegisterTest : public CompensationTest {
protected:
    // Numbers 1 to 3 exist; 9 and 77, used further down, are left without an employee on purpose.
    void SetUp() override
    {
        CompensationTest::SetUp();
        employee(1, "Petrovic", "Petar");
        employee(2, "Jovic", "Ana");
        employee(3, "Nikolic", "Mara");
    }

    // The cases of March 2024 in the sick-leave register: listed first, then not.
    void fillMarch()
    {
        // The order of these calls matters. The tests address sick-leave cases by key, 1 for this
        // one and 3 for the open one, and those keys follow the order of insertion. A new case
        // belongs after the others, and the count of six rows would change with it.
        leave(false, 1, d(31, 3), d(30, 4), 1000);          // opens on the last day
        leave(false, 2, d(1, 1), d(1, 3), 2000);            // closes on the first day
        leave(false, 3, d(1, 12, 2023), d(31, 12, 2099), 3000);  // open
        leave(false, 1, d(1, 1), d(29, 2), 4000);           // closed the day before
        leave(false, 2, d(1, 3), d(31, 3), 5000, true);     // deleted
        leave(false, 9, d(1, 3), d(31, 3), 6000);           // employee gone
        leave(true, 1, d(1, 3), d(31, 3), 7000);            // the other register
    }

    // The result is null when the name opens nothing or a window of another class, so callers
    // assert it first.
    LeaveRegisterWindow* open(const char* name = "frmBolovanje")
    {
        return qobject_cast<LeaveRegisterWindow*>(WindowRegistry::openChild(QString::fromLatin1(name)));
    }
    // Joins the four visible columns of each row with a bar. The hidden fifth column, which holds
    // the case's key, is left out, so the expected texts don't depend on keys.
    static QStringList listed(const LeaveRegisterWindow* w)
    {
        QStringList out;
        for (int i = 0; i < w->listBol->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w->listBol->topLevelItem(i);
            out << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(QLatin1Char('|'));
        }
        return out;
    }
    // The dates are set before the click, which lists by them. With fillMarch() this gives
    // Petrovic, Jovic and Nikolic in that order, and later tests pick rows by that position.
    void showMarch(LeaveRegisterWindow* w)
    {
        w->dtOD->setDate(d(1, 3));
        w->dtDo->setDate(d(31, 3));
        w->cmdSvi->click();
    }
};

// Calls the query directly, without a window, so that the limits of the period are checked apart
// from the display.
TEST_F(LeaveRegisterTest, CasesOfAPeriodAreTheLiveOnesTouchingItWithAnEmployee)
{
    fillMarch();
    const std::vector<LeaveCase> cases = liveCases(db(), sickLeaveRegister(), d(1, 3), d(31, 3));
    QStringList ids;
    for (const LeaveCase& c : cases)
        ids << QStringLiteral("%1:%2:%3").arg(c.idRadnik).arg(c.imePrezime()).arg(plainNumber(c.neto));
    // Both ends of the period count: a case opened on 31 March and one closed on 1 March are in,
    // while the one closed on 29 February is out. The deleted case and that of number 9 lie within
    // March and are still left out.
    EXPECT_EQ(ids, (QStringList{"1:Petrovic Petar:1000", "2:Jovic Ana:2000", "3:Nikolic Mara:3000"}));
    // The same period in the other register finds only the one maternity case, so the registers
    // don't mix.
    EXPECT_EQ(liveCases(db(), maternityRegister(), d(1, 3), d(31, 3)).size(), 1u);
    // A period given backwards takes what opens by its end and closes after its start.
    EXPECT_EQ(liveCases(db(), sickLeaveRegister(), d(31, 3), d(1, 3)).size(), 1u);
}

TEST_F(LeaveRegisterTest, WindowListsTheWorkingYearThenThePeriodChosen)
{
    fillMarch();
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bolovanja duza od 30 dana:"));
    // On opening the window proposes the whole year and has already listed it, with no click on
    // "cmdSvi".
    EXPECT_EQ(w->dtOD->date(), d(1, 1));
    EXPECT_EQ(w->dtDo->date(), d(31, 12));
    // Cases 1 to 4 touch the year 2024; the deleted case and the one without an employee stay out
    // here too.
    EXPECT_EQ(w->listBol->topLevelItemCount(), 4);  // the one closed in February too
    EXPECT_TRUE(w->listBol->isColumnHidden(4));
    EXPECT_EQ(w->listBol->headerItem()->text(4), "ID_Bolovanja");
    EXPECT_EQ(w->cmdSvi->text(), QStringLiteral("Pokaži sve"));
    EXPECT_EQ(w->cmdObracun->text(), QStringLiteral("Štampaj"));
    QStringList panels;
    // The labels come back in the order they were added to the status bar, so the comparison fixes
    // the order of the panels as well as their texts. One more label in the bar would fail it.
    for (QLabel* l : w->StatusBar1->findChildren<QLabel*>())
        panels << l->text();
    EXPECT_EQ(panels, (QStringList{"F5 - Novo bolovanje", QStringLiteral("F6 - Ažuriraj bolovanje"),
                                   QStringLiteral("F9 - Obriši bolovanje")}));
    showMarch(w);
    // Narrowing the period to March drops the case closed on 29 February and leaves three.
    EXPECT_EQ(listed(w), (QStringList{"Petrovic Petar|1|31.03.2024|30.04.2024", "Jovic Ana|2|01.01.2024|01.03.2024",
                                      "Nikolic Mara|3|01.12.2023|31.12.2099"}));

    // Nothing is clicked in this window: its single case comes from the listing made on opening.
    auto* m = open("frmPorodiljsko");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Porodiljska bolovanja:"));
    EXPECT_EQ(m->listBol->headerItem()->text(4), "ID_BolovanjaPOR");
    EXPECT_EQ(listed(m), QStringList{"Petrovic Petar|1|01.03.2024|31.03.2024"});
}

TEST_F(LeaveRegisterTest, NewCaseIsSavedLiveAndTheFrameCloses)
{
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    // Typed before F5 so that the check below can tell a number kept by the reset from one that
    // was never there.
    w->txtID_Radnik()->setText(QStringLiteral("2"));
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_TRUE(w->fraNovi->isVisible());
    EXPECT_FALSE(w->fraBol->isVisible());
    // 0 in the key label marks a case not stored yet; an edited case shows its own key there.
    EXPECT_EQ(w->lblID->text(), "0");
    EXPECT_EQ(w->txtID_Radnik()->text(), "2");  // kept by the reset
    // The proposed dates are left untouched and appear as they are in the stored row. 31.12.2099
    // is also the closing date by which the seeded data marks an open case.
    EXPECT_EQ(w->dtOtvaranja->date(), d(12, 3));
    EXPECT_EQ(w->dtZatvaranja->date(), d(31, 12, 2099));
    EXPECT_EQ(w->txtNeto->text(), "0.00");
    EXPECT_EQ(w->cmdSnimi->text(), "Snimi");

    w->txtID_Radnik()->setText(QStringLiteral("1"));
    // The look-up runs as the number's text changes; no Enter or loss of focus is needed.
    EXPECT_EQ(w->txtPrezime->text(), "Petrovic");
    EXPECT_EQ(w->txtIme->text(), "Petar");
    EXPECT_EQ(w->txtJMBG->text(), "0101990710123");
    // The comma is the decimal sign here: the row below holds 50000.5.
    w->txtNeto->setText(QStringLiteral("50000,5"));
    w->cmdSnimi->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO, obrisano FROM bolovanja")),
              QStringList{"1|2024-03-12|2099-12-31|50000.5|0"});
    EXPECT_FALSE(w->fraNovi->isVisible());
    EXPECT_TRUE(w->fraBol->isVisible());
    // A successful save empties the employee boxes, unlike F5, which keeps the number.
    EXPECT_EQ(w->txtID_Radnik()->text(), "");
    EXPECT_EQ(w->txtPrezime->text(), "");
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar|1|12.03.2024|31.12.2099"});
    EXPECT_TRUE(ui.shown().empty());
}

// Runs the shared table of typed amounts through the net box: an entry with taken set must be
// stored as that text, an entry without it must be refused and leave the table empty.
TEST_F(LeaveRegisterTest, TheNetAndTheEmployeeNumberAreStoredAsTypedOrRefused)
{
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    for (const TypedAmount& c : kTypedAmounts) {
        SCOPED_TRACE(c.typed);
        // The frame is still open after a refusal and closed after a save; F5 brings either back
        // to a new case.
        QTest::keyClick(w, Qt::Key_F5);
        w->txtID_Radnik()->clear();  // F5 keeps the number; the look-up runs on a change
        w->txtID_Radnik()->setText(QStringLiteral("1"));
        w->txtNeto->clear();
        // The amount goes in key by key, as a user would type it, and not through setText().
        typeKeys(w->txtNeto, QString::fromUtf8(c.typed));
        // Read back just before the click, so the check after a refusal asks whether saving
        // altered the box, whatever the keys themselves left in it.
        const QString typed = w->txtNeto->text();
        ui.clear();
        w->cmdSnimi->click();
        if (!c.taken) {
            // Asserted, not merely expected, because the next line reads the first message.
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"NETO\""))) << ui.texts()[0].toStdString();
            EXPECT_TRUE(w->fraNovi->isVisible());
            EXPECT_EQ(w->txtNeto->text(), typed);
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 0);
        } else {
            EXPECT_TRUE(ui.texts().isEmpty());
            EXPECT_EQ(rows(QStringLiteral("SELECT NETO FROM bolovanja")), QStringList{c.taken});
            // Keeps the table empty between cases: a refused one expects a count of 0 and a stored
            // one exactly one row.
            db().execute(QStringLiteral("DELETE FROM bolovanja"));
        }
    }
    // "1a" is no employee 1: nobody is looked up, nothing is stored, the box is named.
    QTest::keyClick(w, Qt::Key_F5);
    // The valid number first fills the names, so the empty surname after "1a" proves that the
    // failed look-up cleared them.
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    w->txtID_Radnik()->setText(QStringLiteral("1a"));
    EXPECT_EQ(w->txtPrezime->text(), "");
    ui.clear();
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{"U polju \"ID\" nije ispravan broj: 1a"});
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 0);
    // A number beyond every employee looks up nobody.
    w->txtID_Radnik()->setText(QStringLiteral("1e999"));
    // 1e999 is more than a double can hold; the look-up has to cope with it without finding
    // anyone.
    EXPECT_EQ(w->txtPrezime->text(), "");
}

TEST_F(LeaveRegisterTest, EditedCaseKeepsItsKeyAndSnimiItsCaption)
{
    fillMarch();
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    showMarch(w);
    // A new case begun for the same employee empties the names and keeps his number.
    w->txtID_Radnik()->setText(QStringLiteral("3"));
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(w->txtPrezime->text(), "");
    // Row 2 of the March list is Nikolic, whose case has key 3.
    w->listBol->setCurrentItem(w->listBol->topLevelItem(2));
    QTest::keyClick(w, Qt::Key_F6);
    // The key and the employee number are both 3 here; this label shows the key and the next box
    // the employee.
    EXPECT_EQ(w->lblID->text(), "3");
    EXPECT_EQ(w->txtID_Radnik()->text(), "3");
    // The box held 3 before F6 as well, and a QLineEdit signals no change when given the same
    // text. Filling the names can't rely on that signal alone.
    EXPECT_EQ(w->txtPrezime->text(), "Nikolic");
    EXPECT_EQ(w->txtNeto->text(), "3,000.00");
    EXPECT_EQ(w->cmdSnimi->text(), "Snimi");
    w->dtZatvaranja->setDate(d(15, 3));
    w->cmdSnimi->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT id_bolovanje, ID_RADNIK, datum_zatvaranja, NETO FROM bolovanja WHERE ID_RADNIK = 3")),
              QStringList{"3|3|2024-03-15|3000"});
    // Still the six seeded rows, the deleted one and the one without an employee included, so the
    // save changed a row and added none.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 6);
}

// A case edited, a slip typed after its employee's number and mended by a
// Backspace ("3x", Backspace): the frame shows the case as before, and
// "Snimi" stores the net it had, not the 0 of an employee not found.
TEST_F(LeaveRegisterTest, ASlipInTheEmployeeNumberMendedByABackspaceKeepsTheCasesNet)
{
    fillMarch();
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    showMarch(w);
    w->listBol->setCurrentItem(w->listBol->topLevelItem(2));
    QTest::keyClick(w, Qt::Key_F6);
    ASSERT_EQ(w->txtNeto->text(), "3,000.00");
    w->txtID_Radnik()->setFocus();
    // Puts the cursor behind the 3 with nothing selected, so the key makes "3x" and doesn't
    // replace the number.
    w->txtID_Radnik()->end(false);
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_X);
    EXPECT_EQ(w->txtPrezime->text(), "");
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_Backspace);
    EXPECT_EQ(w->txtPrezime->text(), "Nikolic");
    // An unknown number sets the net to 0.00, as the refusal test shows; coming back to the case's
    // own employee has to bring its net back.
    EXPECT_EQ(w->txtNeto->text(), "3,000.00");
    ui.clear();
    w->cmdSnimi->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_RADNIK, NETO FROM bolovanja WHERE id_bolovanje = 3")), QStringList{"3|3000"});
}

TEST_F(LeaveRegisterTest, DeleteAsksWithNameAndDatesAndMarksTheCase)
{
    fillMarch();
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    showMarch(w);
    w->listBol->setCurrentItem(w->listBol->topLevelItem(2));
    // The answer is laid down before the key is pressed, because the question is asked and
    // answered within that key press.
    ui.answer(false);
    QTest::keyClick(w, Qt::Key_F9);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Da li ste sigurni da zelite da obrisete bolovanje: Nikolic Mara od:01.12.2023 do:31.12.2099");
    EXPECT_EQ(w->listBol->topLevelItemCount(), 3);
    ui.answer(true);
    QTest::keyClick(w, Qt::Key_F9);
    // Deleting only sets the mark obrisano: the row stays in the table and the reloaded list
    // leaves it out.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT obrisano FROM bolovanja WHERE id_bolovanje = 3")).toInt(), 1);
    EXPECT_EQ(w->listBol->topLevelItemCount(), 2);

    // A case gone from the table meanwhile.
    db().execute(QStringLiteral("DELETE FROM bolovanja WHERE id_bolovanje = 1"));
    // The list hasn't been told of the removal, so row 0 still shows case 1 and can be chosen.
    w->listBol->setCurrentItem(w->listBol->topLevelItem(0));
    ui.clear();
    ui.answer(true);
    QTest::keyClick(w, Qt::Key_F9);
    // The last message is compared because the question, answered with yes, comes before it.
    EXPECT_EQ(ui.texts().last(), "Greska kod pronalazenja bolovanja!");
    EXPECT_EQ(w->listBol->topLevelItemCount(), 2);  // not reloaded
}

// Three ways a save can fail, one after another in the same window. The frame stays open each
// time, and the following F6 or F5 starts over from it.
TEST_F(LeaveRegisterTest, SaveRefusalsAndFailuresKeepTheFrameOpen)
{
    fillMarch();
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    showMarch(w);

    // An employee number without an employee.
    QTest::keyClick(w, Qt::Key_F5);
    // The net is entered first so that its fall to 0.00 can be put down to the number 77 typed
    // after it.
    w->txtNeto->setText(QStringLiteral("100"));
    w->txtID_Radnik()->setText(QStringLiteral("77"));
    EXPECT_EQ(w->txtPrezime->text(), "");
    EXPECT_EQ(w->txtNeto->text(), "0.00");
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "Niste uneli potrebne podatke!");
    EXPECT_TRUE(w->fraNovi->isVisible());

    // The edited case is gone.
    w->listBol->setCurrentItem(w->listBol->topLevelItem(0));
    QTest::keyClick(w, Qt::Key_F6);
    // Removed after F6 has filled the frame, so the save holds a key that no longer matches a row.
    db().execute(QStringLiteral("DELETE FROM bolovanja WHERE id_bolovanje = 1"));
    w->cmdSnimi->click();
    EXPECT_EQ(ui.texts().last(), "GRESKA! Nije pronadjeno otvoreno bolovanje u bazi!");
    EXPECT_TRUE(w->fraNovi->isVisible());

    // The database refuses the write: reported, nothing stored.
    QTest::keyClick(w, Qt::Key_F5);
    w->txtID_Radnik()->setText(QStringLiteral("2"));
    // A SQLite trigger makes every insert into the table fail. The net is still the 0.00 set by
    // F5, and the save gets as far as the insert with it, so a zero net is not refused.
    db().execute(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON bolovanja BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    w->cmdSnimi->click();
    // The sentence is exactly 30 characters long; whatever follows it in the message is not
    // checked.
    EXPECT_EQ(ui.shown().back().text.left(30), QStringLiteral("Greska kod snimanja bolovanja!"));
    EXPECT_TRUE(w->fraNovi->isVisible());
    EXPECT_EQ(w->txtPrezime->text(), "Jovic");
    // Six seeded rows less the one removed above; the failed insert added nothing.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 5);
}

TEST_F(LeaveRegisterTest, EscHidesTheFrameThenClosesAndEmptyListTellsF6F9)
{
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    // The second Esc may destroy the window. The guarded pointer then turns null, while w would
    // dangle.
    const QPointer<QWidget> guard(w);
    QTest::keyClick(w, Qt::Key_F6);
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_FALSE(w->fraNovi->isVisible());
    // One message for F6 and one for F9, as the empty list has no row chosen.
    EXPECT_EQ(ui.texts(), QStringList(2, QStringLiteral("Niste izabrali red na listi!")));
    ui.clear();
    QTest::keyClick(w, Qt::Key_F5);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->fraNovi->isVisible());
    EXPECT_EQ(w->txtPrezime->text(), "Petrovic");  // kept, nothing saved
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 0);
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: the window destroyed or merely hidden.
    EXPECT_TRUE(!guard || !guard->isVisible());
}

TEST_F(LeaveRegisterTest, EnterOpensThePickerAndCtrlTTheSearchOnlyWithTheFrameShown)
{
    QStringList opened;
    // A plain widget takes the place of the employee window, and the list records each opening. It
    // is captured by reference, so the factory must not be used after this test ends.
    WindowRegistry::registerWindow(QStringLiteral("frmZaposleni"), [&opened] {
        opened << QStringLiteral("frmZaposleni");
        return new QWidget;
    });
    LeaveRegisterWindow* w = open();
    ASSERT_TRUE(w);
    QString search;
    QTimer closer;
    // The search dialog is modal and holds up the key press that opens it. The timer fires inside
    // the dialog's own event loop, notes its name and rejects it, so keyClick() can return.
    QObject::connect(&closer, &QTimer::timeout, [&search] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            search = dialog->objectName();
            dialog->reject();
        }
    });
    closer.start(10);
    // The frame is hidden at this point, so the key must do nothing.
    QTest::keyClick(w->listBol, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(search, "");
    QTest::keyClick(w, Qt::Key_F5);
    // With Shift held as well the combination is a different one and must not open the search.
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(search, "");
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_T, Qt::ControlModifier);
    closer.stop();
    EXPECT_EQ(search, QStringLiteral("frmTraziZaposlenog"));
    // The window leaves itself in the program state as the caller of the search; the picker below
    // does the same in its own field.
    EXPECT_EQ(programState().gPozivalacTraziZaposlenog.data(), w);

    QTest::keyClick(w->txtID_Radnik(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"frmZaposleni"});
    EXPECT_EQ(programState().gPozivalacZaposleni.data(), w);
    EXPECT_TRUE(programState().gIzborZaposleni);
    // Enter in the number box is taken by the picker and doesn't also press "Snimi".
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja")).toInt(), 0);  // no save
}

}  // namespace
