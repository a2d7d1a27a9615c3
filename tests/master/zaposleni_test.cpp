// The employee register: what its list shows under each filter and sort, and
// what its keys do to the list, the database and the window that asked for an
// employee.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/employeepick.h"
#include "master/employeewindows.h"
#include "master/fraRadnik.h"
#include "master/frmTraziZaposlenog.h"
#include "master/frmZanimanje.h"
#include "master/frmZaposleni.h"
#include "masterfixture.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include <QtWidgets/QPushButton>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QBrush>
#include <QtGui/QWheelEvent>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <memory>

using namespace Zaposleni;

namespace {

// Names are written in YU-ASCII as the table stores them, so "Petrovi}" is Petrović. The keys of
// extra are column names of radnici and its values are what goes into them.
struct Employee {
    const char* prezime;
    const char* ime;
    QVariantMap extra = {};
};

// A window that asks for an employee with its txtID_Radnik box.
class FakeCaller : public QWidget, public EmployeeNumberBox {
public:
    // The box is a child of the caller and is destroyed with it.
    FakeCaller() : box(new QLineEdit(this)) {}
    QLineEdit* txtID_Radnik() override { return box; }
    QLineEdit* box;
};

// Owns the window under test. The helpers column and selectId, and key without a target, work on
// that window, so open must be called before them.
class ZaposleniTest : public PayrollDatabaseTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the registry and the database it may still use are in
        // place.
        window.reset();
        WindowRegistry::clear();
        PayrollDatabaseTest::TearDown();
    }

    // Inserts the employee and returns the new id. Column names are joined into the SQL text,
    // while the values are bound.
    qint64 add(const Employee& e)
    {
        QStringList names = {QStringLiteral("Prezime"), QStringLiteral("Ime")};
        QVariantList values = {QString::fromLatin1(e.prezime), QString::fromLatin1(e.ime)};
        for (auto it = e.extra.begin(); it != e.extra.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        // One mark for each value: with two extra columns the list is "?,?,?,?", as long as the
        // list of names.
        const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
        db().execute(QStringLiteral("INSERT INTO radnici (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks),
                     values);
        // The highest id is taken for the new row, which holds as long as ids are handed out in
        // rising order.
        return db().queryValue(QStringLiteral("SELECT MAX(id_radnik) FROM radnici")).toLongLong();
    }

    // A second call destroys the earlier window when the new one is assigned, so a reference kept
    // from the first call must not be used after it.
    frmZaposleni& open()
    {
        window = std::make_unique<frmZaposleni>();
        window->show();
        return *window;
    }

    // Gives one column from top to bottom in the order currently shown, which lets a single
    // comparison check both the filter and the sort.
    QStringList column(int k) const
    {
        QStringList texts;
        for (int r = 0; r < window->model().rowCount(); ++r)
            texts << window->model().cell(r, k);
        return texts;
    }

    // Without a target the key goes to the list. Keys meant for the editor need the field that is
    // to receive them.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr)
    {
        QTest::keyClick(target ? target : window->listZ, Qt::Key(k), mods);
    }

    // Looks the row up by id because its position changes with sorting and filters. An id that is
    // not on the list leaves the selection as it was, without failing the test.
    void selectId(qint64 id)
    {
        for (int r = 0; r < window->model().rowCount(); ++r)
            if (window->model().cell(r, kId) == QString::number(id))
                window->izaberiRed(r);
        window->listZ->setFocus();
    }

    // The condition is SQL text put straight after WHERE; the default "1" is true for each row and
    // counts them all, including employees the list hides.
    qint64 count(const QString& where = QStringLiteral("1"))
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici WHERE ") + where).toLongLong();
    }

    std::unique_ptr<frmZaposleni> window;
};

TEST_F(ZaposleniTest, ShowsActiveEmployeesBySurnameAndInactiveOnlyWhenTicked)
{
    add({"Petrovi}", "Ana", {{"JMBG", "0101980710011"}, {"tip_obracuna", 3}, {"broj_ugovora", "12/15"},
                              {"aneks", "A1"}}});
    add({"Babi}", "Jovan", {{"na_odredjeno", 1}, {"datum_na_odredjeno", "2015-06-30"}}});
    add({"Zeki}", "Mira", {{"nije_u_ro", 1}, {"tip_obracuna", 9}}});
    // NULL in nije_u_ro counts as inactive: this employee stays off the list until the box is
    // ticked, just like Zeki}, who has 1.
    db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, nije_u_ro) VALUES ('Anti}', 'Bez', NULL)"));

    frmZaposleni& w = open();
    EXPECT_EQ(column(kPrezime), (QStringList{"Babi}", "Petrovi}"}));
    // Row 1 is Petrovi} because the list is sorted by surname, although she was inserted first.
    EXPECT_EQ(w.model().texts(1),
              (QStringList{"Petrovi}", "Ana", "1", "0101980710011", "10001", "Neodredjeno", "", "A", "12/15", "A1",
                           "3-Minimalna BRUTO"}));
    // Three neighbouring columns: the type of employment, its end date turned from 2015-06-30 into
    // 30.06.2015, and the active mark.
    EXPECT_EQ(w.model().texts(0).mid(kTipRo, 3), (QStringList{"Odre|eno", "30.06.2015", "A"}));
    EXPECT_EQ(w.panels[4]->text(), QStringLiteral("Uk.prikazano: 2"));

    w.chkNeaktivni->setChecked(true);
    EXPECT_EQ(column(kPrezime), (QStringList{"Anti}", "Babi}", "Petrovi}", "Zeki}"}));
    EXPECT_EQ(w.model().cell(3, kAkt), QStringLiteral("N"));
    EXPECT_EQ(w.model().cell(3, kVrsta), QString());  // no short text for 9
    EXPECT_EQ(w.panels[4]->text(), QStringLiteral("Uk.prikazano: 4"));
}

TEST_F(ZaposleniTest, FiltersApplyAtTheNextReload)
{
    db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Uprava'), ('Proizvodnja')"));
    // The three rows differ so that each filter picks its own group: unit 1 holds only A, type 2
    // holds B and C, and only B is employed for a fixed term.
    add({"A", "1", {{"id_rj", 1}, {"tip_obracuna", 0}}});
    add({"B", "2", {{"id_rj", 2}, {"tip_obracuna", 2}, {"na_odredjeno", 1}, {"datum_na_odredjeno", "2015-12-31"}}});
    add({"C", "3", {{"id_rj", 2}, {"tip_obracuna", 2}}});

    frmZaposleni& w = open();
    ASSERT_EQ(w.cmbRJ2->count(), 3);
    EXPECT_EQ(w.cmbRJ2->itemText(2), QStringLiteral("2 - Proizvodnja"));

    // Index 2 keeps fixed-term employees, index 1 those without a term, and index 0 keeps both.
    w.cmbTip->setCurrentIndex(2);
    EXPECT_EQ(column(kPrezime), (QStringList{"A", "B", "C"}));  // no effect of its own
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"B"}));
    EXPECT_EQ(column(kDatumDo), (QStringList{"31.12.2015"}));
    w.cmbTip->setCurrentIndex(1);
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"A", "C"}));
    // This reset takes effect with the next reload, so the following check is about the type
    // filter alone.
    w.cmbTip->setCurrentIndex(0);

    // Entry 0 stands for every type, which is why type 2 is found at index 3.
    w.cmbTipObracuna2->setCurrentIndex(3);  // "2 - Volonter"
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"B", "C"}));
    w.cmbTipObracuna2->setCurrentIndex(0);  // every type again
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"A", "B", "C"}));
    w.cmbTipObracuna2->setEditText(QStringLiteral("2 - nesto"));  // typed text: no condition
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"A", "B", "C"}));

    w.cmbRJ2->setCurrentIndex(1);
    w.UcitajZaposlene();
    EXPECT_EQ(column(kPrezime), (QStringList{"A"}));
}

TEST_F(ZaposleniTest, HeaderSortsByTextAndIdNumericallyAndTheSortStays)
{
    // JMBG is "9" for the second employee, "10" for the tenth and "5" for the rest. Text order
    // gives 10, 5, 9 and number order 5, 9, 10, so the first and last cells tell the two apart.
    for (int i = 1; i <= 10; ++i)
        add({"X", "Y", {{"JMBG", i == 2 ? "9" : i == 10 ? "10" : "5"}}});
    frmZaposleni& w = open();

    // Sorted as text, the ids would begin 1, 10, 2.
    w.sortiraj(kId);
    EXPECT_EQ(column(kId).mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(kId).last(), QStringLiteral("10"));

    w.sortiraj(kJmbg);
    EXPECT_EQ(column(kJmbg).first(), QStringLiteral("10"));  // text order
    EXPECT_EQ(column(kJmbg).last(), QStringLiteral("9"));
    // The reload must keep the chosen column instead of going back to the surname order.
    w.UcitajZaposlene();
    EXPECT_EQ(column(kJmbg).first(), QStringLiteral("10"));
}

TEST_F(ZaposleniTest, RowKeysDoNothingOnAnEmptyListButF5OpensTheEditor)
{
    frmZaposleni& w = open();
    // These keys work on the selected row. With no row they must neither open anything nor show a
    // message.
    for (int k : {Qt::Key_F6, Qt::Key_F9, Qt::Key_Return})
        key(k);
    key(Qt::Key_P, Qt::ControlModifier);
    // An item view receives its mouse events through the viewport, so the double click is sent
    // there.
    QTest::mouseDClick(w.listZ->viewport(), Qt::LeftButton);
    EXPECT_FALSE(w.fraZap->isVisible());
    EXPECT_TRUE(ui.shown().empty());

    key(Qt::Key_F5);
    EXPECT_TRUE(w.fraZap->isVisible());
    // An employee id of 0 marks the editor as holding a new employee.
    EXPECT_EQ(w.fraZap->employeeId(), 0);
}

TEST_F(ZaposleniTest, EditorOpensWithTheRowAndEnterSavesAndEscHidesThenCloses)
{
    const qint64 id = add({"Markovi}", "Ana"});
    frmZaposleni& w = open();
    selectId(id);
    key(Qt::Key_F6);
    ASSERT_TRUE(w.fraZap->isVisible());
    EXPECT_EQ(w.fraZap->employeeId(), id);
    // Escape pressed inside the editor hides only the editor; the same key on the list, at the end
    // of this test, closes the window.
    key(Qt::Key_Escape, Qt::NoModifier, w.fraZap->txtPrezime);
    EXPECT_FALSE(w.fraZap->isVisible());
    EXPECT_TRUE(w.isVisible());

    key(Qt::Key_F5);
    w.fraZap->txtPrezime->setText(QStringLiteral("Ili}"));
    w.fraZap->txtIme->setText(QStringLiteral("Petar"));
    // Enter in a field does the work of the save button, and the list is reloaded with the new
    // employee in sorted place.
    key(Qt::Key_Return, Qt::NoModifier, w.fraZap->txtIme);
    EXPECT_FALSE(w.fraZap->isVisible());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(column(kPrezime), (QStringList{"Ili}", "Markovi}"}));

    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ZaposleniTest, EnterInTheDateBoxSavesTheDateTyped)
{
    const qint64 id = add({"Markovi}", "Ana"});
    frmZaposleni& w = open();
    // The date box needs real keyboard focus for this test, which takes an active window.
    QApplication::setActiveWindow(&w);
    // A new employee, and then the one on the list updated.
    for (const bool nov : {true, false}) {
        SCOPED_TRACE(nov ? "new" : "update");
        if (nov) {
            key(Qt::Key_F5);
            w.fraZap->txtPrezime->setText(QStringLiteral("Ili}"));
            w.fraZap->txtIme->setText(QStringLiteral("Petar"));
        } else {
            selectId(id);
            key(Qt::Key_F6);
        }
        ASSERT_TRUE(w.fraZap->isVisible());
        w.fraZap->dtDatum->setFocus();
        // The date is typed and Enter follows at once, without leaving the box, so the save has to
        // take the text just typed. The day comes first: "2.3.2016" is 2 March.
        QTest::keyClicks(w.fraZap->dtDatum, nov ? "01.01.2015" : "2.3.2016");
        key(Qt::Key_Return, Qt::NoModifier, w.fraZap->dtDatum);
        EXPECT_FALSE(w.fraZap->isVisible());
        // The id of the new employee is not known here, so that row is found by its surname.
        const QString who = nov ? QStringLiteral("Prezime = 'Ili}'") : QStringLiteral("id_radnik = %1").arg(id);
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Datum FROM radnici WHERE ") + who).toDate(),
                  nov ? QDate(2015, 1, 1) : QDate(2016, 3, 2));
    }
}

// Scrolling the form past its list boxes and date boxes with the wheel changes
// none of them, and "Snimi" stores the record as it was.
TEST_F(ZaposleniTest, TheWheelOverABoxWithoutTheFocusChangesNothing)
{
    const qint64 id = add({"Markovi}", "Ana", {{QStringLiteral("Datum"), QDate(2015, 1, 1)}}});
    frmZaposleni& w = open();
    QApplication::setActiveWindow(&w);
    // Joins all columns of the record into one text, so a change in any of them shows up in the
    // comparison.
    auto row = [&] {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {id});
        QStringList cells;
        for (int k = 0; k < rs.fieldCount(); ++k)
            cells << rs.field(k).text();
        return cells.join(QLatin1Char('|')).toStdString();
    };
    // An ASSERT within a lambda leaves only the lambda; the test itself would run on after a
    // failure here.
    auto edit = [&] {
        selectId(id);
        key(Qt::Key_F6);
        ASSERT_TRUE(w.fraZap->isVisible());
    };
    // The record as the form saves it untouched.
    edit();
    QTest::mouseClick(w.fraZap->cmdSnimi, Qt::LeftButton);
    // The baseline is taken after one untouched save, because saving may fill columns the insert
    // left unset. Only a difference caused by the wheel can then show up at the end.
    const std::string stored = row();

    edit();
    // The boxes are collected by class, so one added to the form later is covered without a change
    // here.
    const QList<QComboBox*> lists = w.fraZap->findChildren<QComboBox*>();
    const QList<QDateEdit*> dates = w.fraZap->findChildren<QDateEdit*>();
    // Without this lower bound the loops below could pass by finding no boxes at all.
    ASSERT_GE(lists.size(), 11);
    ASSERT_FALSE(dates.isEmpty());
    auto shown = [&] {
        QStringList values;
        for (const QComboBox* box : lists)
            values << box->objectName() + QLatin1Char('=') + box->currentText();
        for (const QDateEdit* box : dates)
            values << box->objectName() + QLatin1Char('=') + box->date().toString(Qt::ISODate);
        return values.join(QLatin1Char('\n')).toStdString();
    };
    const std::string before = shown();
    // The focus is put in a text field, so none of the boxes about to get the wheel has it.
    w.fraZap->txtPrezime->setFocus();
    QList<QWidget*> boxes(lists.begin(), lists.end());
    boxes.append(QList<QWidget*>(dates.begin(), dates.end()));
    // A box standing at its first or last value can move in one direction only, so each gets a
    // turn both ways.
    for (QWidget* box : boxes)
        for (const int steps : {-1, 1}) {
            const QPointF at(box->width() / 2.0, box->height() / 2.0);
            // An angle of 120 is one notch of an ordinary wheel.
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // Marks the event as coming from the window system, as a real turn of the wheel would.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            // Going through notify takes the normal Qt delivery path, with event filters and the
            // passing of ignored events to the parent.
            QApplication::instance()->notify(box, &wheel);
        }
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(w.fraZap->txtPrezime->hasFocus());
    QTest::mouseClick(w.fraZap->cmdSnimi, Qt::LeftButton);
    EXPECT_EQ(row(), stored);
}

TEST_F(ZaposleniTest, PlusMovesToTheNextControlWithoutTyping)
{
    frmZaposleni& w = open();
    key(Qt::Key_F5);
    w.fraZap->txtTelefon->setFocus();
    // The plus comes last because keyClicks goes on sending to this box even after the focus has
    // moved away.
    QTest::keyClicks(w.fraZap->txtTelefon, QStringLiteral("011+"));
    EXPECT_EQ(w.fraZap->txtTelefon->text(), QStringLiteral("011"));
    EXPECT_NE(QApplication::focusWidget(), w.fraZap->txtTelefon);
}

TEST_F(ZaposleniTest, DeleteIsRefusedWhileAnotherTableUsesTheEmployee)
{
    const qint64 used = add({"A", "1"});
    const qint64 free = add({"B", "2"});
    // The statement does nothing if the table already exists, so the test works with either state
    // of the database.
    db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS obustave_radnici (id_radnik LONG_INT)"));
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_radnik) VALUES (?)"), {used});
    frmZaposleni& w = open();

    selectId(used);
    key(Qt::Key_F9);
    // The refusal is the only message, so no question about deleting was asked first.
    EXPECT_EQ(ui.texts(), QStringList{"Postoje podaci za izabranog radnika!"});
    EXPECT_EQ(count(), 2);

    ui.clear();
    selectId(free);
    // The answer is set before the key, because the question is asked and answered while the key
    // is being handled.
    ui.answer(2);  // NE
    key(Qt::Key_F9);
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].daNe);

    // The refused question left the row selected, so the second press needs no new selectId.
    ui.answer(1);  // DA
    key(Qt::Key_F9);
    EXPECT_EQ(count(QStringLiteral("id_radnik = %1").arg(free)), 0);
    EXPECT_EQ(column(kPrezime), QStringList{"A"});
    EXPECT_EQ(w.panels[4]->text(), QStringLiteral("Uk.prikazano: 1"));
}

TEST_F(ZaposleniTest, MunicipalityForAllOnlyWithAConfirmedNonZeroCode)
{
    add({"A", "1", {{"sifra_opstine", 3}}});
    // This employee is inactive and not on the list, yet the change must reach her too: the loop
    // expects 2 rows each time.
    add({"B", "2", {{"sifra_opstine", 3}, {"nije_u_ro", 1}}});
    open();
    struct Case {
        ScriptedMessageService::Answer answer;
        int expected;
        bool refused;  // a code is a whole number: 2.5 is no code 2
    };
    // The cases build on one another, and expected is the code in force after each. No answer and
    // 0 leave 3 in place, 7 is stored, 2.5 and 0.4 are refused with 7 kept, and 2 is stored at the
    // end.
    const Case cases[] = {
        {std::monostate{}, 3, false}, {Money(0), 3, false}, {Money(7), 7, false},
        {Money::fromDouble(2.5), 7, true}, {Money::fromDouble(0.4), 7, true}, {Money(2), 2, false},
    };
    for (const Case& c : cases) {
        ui.clear();
        ui.answer(c.answer);
        key(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(count(QStringLiteral("sifra_opstine = %1").arg(c.expected)), 2);
        // The prompt itself is recorded among the shown messages as well, so a refusal is
        // recognised by its warning icon together with the quoted field name.
        bool warned = false;
        for (const auto& shown : ui.shown())
            warned = warned || (shown.icon == MessageIcon::Warning && shown.text.contains(QStringLiteral("\"Unesite sifru opstine\"")));
        EXPECT_EQ(warned, c.refused);
    }
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Unesite sifru opstine"));
}

TEST_F(ZaposleniTest, OwnerFlagMovesAndIsShownBlue)
{
    const qint64 first = add({"Prvi ", " Ana", {{"vlasnik", 1}}});
    const qint64 second = add({"Drugi", "Jovan"});
    frmZaposleni& w = open();
    // A row counts as blue when its JMBG cell has a foreground colour of its own. An id missing
    // from the list also gives false.
    auto blue = [&](qint64 id) {
        for (int r = 0; r < w.model().rowCount(); ++r)
            if (w.model().cell(r, kId) == QString::number(id))
                return w.model().data(w.model().index(r, kJmbg), Qt::ForegroundRole).isValid();
        return false;
    };
    EXPECT_TRUE(blue(first));

    selectId(second);
    // After a refusal the flag must still be with the first employee, so the count stays at 1.
    ui.answer(false);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("vlasnik <> 0")), 1);

    ui.answer(true);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ui.shown().back().text,
              QStringLiteral("Da li ste sigurni da zelite da da zaposlenom Drugi Jovan promenite status u "
                             "VLASNIK/PREDUZETNIK?"));
    // The count is still 1 after a confirmed change: the flag was taken from the first employee,
    // not given to a second one as well.
    EXPECT_EQ(count(QStringLiteral("vlasnik <> 0")), 1);
    EXPECT_TRUE(blue(second));
    EXPECT_FALSE(blue(first));
    // Row 0 is Drugi, the new owner, so the colour belongs to certain cells and not to the whole
    // row.
    EXPECT_FALSE(w.model().data(w.model().index(0, kDatumDo), Qt::ForegroundRole).isValid());

    // On an employee who is already the owner the same key asks to switch the status off, which
    // leaves no owner at all.
    selectId(second);
    ui.answer(true);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui.shown().back().text.endsWith(QStringLiteral("Jovan iskljucite status VLASNIK/PREDUZETNIK?")));
    EXPECT_EQ(count(QStringLiteral("vlasnik <> 0")), 0);

    // Gone meanwhile from another workstation.
    selectId(first);
    db().execute(QStringLiteral("DELETE FROM radnici WHERE id_radnik = ?"), {first});
    // The list has not been reloaded and still shows the deleted employee, so the key acts on a
    // row with no record behind it.
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Greska!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
}

TEST_F(ZaposleniTest, PickerEnterWritesIntoTheCallerAndCloses)
{
    const qint64 id = add({"A", "1"});
    // Held by a pointer so that the test can destroy the caller halfway through.
    auto caller = std::make_unique<FakeCaller>();
    // Both values are set before the window opens; they turn Enter from opening the occupation
    // dialog into picking an employee.
    programState().gIzborZaposleni = true;
    programState().gPozivalacZaposleni = caller.get();
    frmZaposleni& w = open();
    selectId(id);
    key(Qt::Key_Return);
    EXPECT_EQ(caller->box->text(), QString::number(id));
    EXPECT_FALSE(w.isVisible());
    // The pick leaves the flag set, and the second half of the test relies on that.
    EXPECT_TRUE(programState().gIzborZaposleni);

    // A caller that has closed gets nothing, and the pick still ends.
    caller.reset();
    // The caller in programState is not reset, so Enter has to cope with one that no longer
    // exists. This call also destroys the first window, so the check below uses window and not w.
    open();
    selectId(id);
    key(Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ZaposleniTest, RegisterEnterOpensTheOccupationDialogOfTheRow)
{
    const qint64 id = add({"A", "1"});
    open();
    selectId(id);
    QString shown;
    // The dialog is modal and holds up the key call until it closes. The timer is therefore set
    // beforehand and fires in the dialog's own event loop, where it reads the id and closes the
    // dialog.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<frmZanimanje*>(QApplication::activeModalWidget())) {
            shown = dialog->lblID->text();
            dialog->reject();
        }
    });
    key(Qt::Key_Return);
    EXPECT_EQ(shown, QString::number(id));
    // Unlike a pick for a caller, this use of Enter leaves the register open.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ZaposleniTest, CtrlTSearchPickShowsTheEditorWithTheEmployee)
{
    add({"Ani}", "Petar"});
    const qint64 id = add({"[ljivi}", "Mira"});
    frmZaposleni& w = open();
    bool seen = false;
    // Set before the key for the same reason as with any modal dialog here: the search runs inside
    // the key call.
    QTimer::singleShot(0, [&] {
        auto* search = qobject_cast<frmTraziZaposlenog*>(QApplication::activeModalWidget());
        if (!search)
            return;
        seen = true;
        // The search is typed with real letters and must find the surname stored as "[ljivi}".
        search->txtTrazi->setText(QStringLiteral("Šlj"));
        search->cmdTrazi_Click();
        QTest::keyClick(search->listZaposleni, Qt::Key_Return);
    });
    key(Qt::Key_T, Qt::ControlModifier);
    // The lambda returns quietly if it meets no search dialog, so this check keeps the test from
    // passing without a search.
    ASSERT_TRUE(seen);
    EXPECT_EQ(programState().gPozivalacTraziZaposlenog.data(), &w);
    EXPECT_TRUE(w.fraZap->isVisible());
    EXPECT_EQ(w.fraZap->employeeId(), id);
}

TEST_F(ZaposleniTest, PrintoutSubtitleNamesOnlyAChosenWorkUnit)
{
    db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Prodaja')"));
    frmZaposleni& w = open();
    // Must exist before the button is clicked, so that the printout is recorded.
    ScopedRecordingPrinter printer;
    ASSERT_EQ(w.cmbRJ2->currentText(), QStringLiteral("0 - sve RJ"));
    w.cmdStampaj->click();
    EXPECT_NE(printer.record().findText(QStringLiteral("Svi zaposleni, Sve RJ, Svi tipovi RO")), nullptr);

    // The test does not reload the list after this choice; the subtitle must still name the unit
    // now in the box.
    w.cmbRJ2->setCurrentIndex(1);
    w.cmdStampaj->click();
    const QString unit = w.cmbRJ2->currentText();  // "<id> - Prodaja"
    EXPECT_TRUE(unit.endsWith(QStringLiteral(" - Prodaja")));
    EXPECT_NE(printer.record().findText("Svi zaposleni, " + unit + ", Svi tipovi RO"), nullptr);
}

TEST_F(ZaposleniTest, ExportWritesTheListAsShownAndNamesTheFile)
{
    // The surname and first name use the signs for Š, ć, Đ and đ, so the cells checked below show
    // whether the export converts each of them.
    add({"[}eki}", "\\or|e"});  // Šćekić Đorđe
    frmZaposleni& w = open();
    ui.clear();
    w.cmdExcel->click();
    const QString file = path(QStringLiteral("izvozexcel/Zaposleni.xlsx"));
    const QMap<QString, QString> cells = spreadsheetCells(file);
    // The sheet has its headings in row 1 and the first employee in row 2, with real letters
    // although the table holds YU-ASCII.
    EXPECT_EQ(cells.value("A2") + " " + cells.value("B2"), QStringLiteral("Šćekić Đorđe"));
    EXPECT_EQ(cells.value("A1"), QStringLiteral("Prezime"));
    EXPECT_EQ(ui.texts(), QStringList{"Zavrsen je izvoz u excel fajl " + QDir::cleanPath(file)});
}

}  // namespace

namespace {
class ZaposleniScreenTest : public ChildWindowTest {};
}

TEST_F(ZaposleniScreenTest, EditorFitsASmallScreenWithItsButtonsInView)
{
    registerMasterWindowsEmployees();
    // What a 1280 x 800 screen leaves for the window area below the title,
    // menu and tool bars, above the status and task bars.
    mainWindow->resize(1280, 600);
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    auto* w = WindowRegistry::openChild<frmZaposleni>();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->listZ, Qt::Key_F5);
    QApplication::processEvents();
    ASSERT_TRUE(w->fraZap->isVisible());

    // The visible room is the viewport of the window area, so the button positions below are
    // mapped into its coordinates.
    const QRect room = area->viewport()->rect();
    for (QWidget* button : {static_cast<QWidget*>(w->fraZap->cmdSnimi), static_cast<QWidget*>(w->fraZap->cmdIzlaz)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isVisible());
        // isVisible stays true for a widget that lies outside the visible part, so the position
        // has to be checked as well.
        const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(room.contains(shown)) << shown.y() << " of " << room.height();
    }
    // The fields scroll instead, and the last of them can be brought into view.
    auto* scroll = w->fraZap->findChild<QScrollArea*>(QStringLiteral("scrPolja"));
    ASSERT_NE(scroll, nullptr);
    // A maximum above 0 means the fields are taller than the space given to them and can really be
    // scrolled.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    w->fraZap->cmbStatus->setFocus();
    scroll->ensureWidgetVisible(w->fraZap->cmbStatus);
    // Measured against the scroll area's own viewport, since that is what cuts off the fields.
    const QRect status(w->fraZap->cmbStatus->mapTo(scroll->viewport(), QPoint(0, 0)), w->fraZap->cmbStatus->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(status));
}
