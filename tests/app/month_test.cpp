/*
 * Runs the payroll month dialog against a test database and checks what a confirmation leaves
 * behind: the month, year and kind of calculation in `programState()`, the month's row of kept
 * parameters, and the messages recorded by `ui`. The fixture writes one settings row before a
 * dialog is built, and `setPostavke` replaces it in mid-test. Tests either click the button on a
 * dialog that is not shown, mostly through `confirm`, or call the blocking `askPayrollMonth` with
 * a timer queued beforehand to act on the open window.
 */
#include "app/frmMesecIGod.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/masterwindows.h"
#include "platform/clock.h"
#include "../master/masterfixture.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <memory>

namespace {

// The month dialog over a firm's payroll database with its settings record
// open and the reference-data windows registered.
class MonthDialog : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because `setPostavke` needs the open `db()`. The registry is
        // emptied before registering, so the test starts from the master windows alone.
        PayrollDatabaseTest::SetUp();
        WindowRegistry::clear();
        registerMasterWindows();
        setPostavke(1);
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        PayrollDatabaseTest::TearDown();
    }

    void setPostavke(const QVariant& naPolaMeseca)
    {
        // Closed before its row is deleted and opened again after the insert, so the shared record
        // stands on the new row. The value is bound as a parameter, so tests can pass `QVariant()`
        // as well as a number.
        programState().gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca) VALUES (0, ?)"),
                     {naPolaMeseca});
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
    }

    // Confirms `mesec` and `godina` typed into the boxes; true when the dialog accepted.
    bool confirm(const QString& mesec, const QString& godina)
    {
        // The dialog runs no event loop: `click()` calls the handler directly, so the result can
        // be read right after it. A new `QDialog` holds `Rejected`, so a refused entry yields
        // false.
        frmMesecIGod dialog;
        dialog.cmbMEsec->setEditText(mesec);
        dialog.cmbGod->setEditText(godina);
        dialog.cmdObracun->click();
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(MonthDialog, OpensOnTodaysMonthYearAndPartOfTheMonth)
{
    // `today` is the faked date and `naPolaMeseca` the settings value; the two flags are the
    // expected state. With payment in parts, day 15 still gives the advance and day 16 the final
    // calculation. 2 counts as on just like 1, and an empty value counts like 0.
    struct Case {
        QDate today;
        QVariant naPolaMeseca;
        bool akontacija;
        bool optionsEnabled;
    };
    const Case cases[] = {
        {QDate(2015, 3, 15), 1, true, true},
        {QDate(2015, 3, 16), 1, false, true},
        {QDate(2016, 1, 5), 2, true, true},
        // Paid in one part: always the final calculation.
        {QDate(2015, 3, 15), 0, false, false},
        {QDate(2015, 3, 15), QVariant(), false, false},
    };
    programState().gGodina = 2015;  // the working year does not count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Clock and settings must be in place before the dialog is built, since the checks read
        // what it opens with. March is month 3 and so index 2; the 2016 case would show 2015 if
        // the working year were used.
        Clock::setFixed(QDateTime(c.today, QTime(10, 0)));
        setPostavke(c.naPolaMeseca);
        frmMesecIGod dialog;
        EXPECT_EQ(dialog.windowTitle(), "Izaberite mesec i godinu");
        EXPECT_EQ(dialog.cmbGod->currentText(), QString::number(c.today.year()));
        EXPECT_EQ(dialog.cmbMEsec->currentIndex(), c.today.month() - 1);
        EXPECT_EQ(dialog.optAkontacija->isChecked(), c.akontacija);
        EXPECT_EQ(dialog.optKOnacni->isChecked(), !c.akontacija);
        EXPECT_EQ(dialog.optAkontacija->isEnabled(), c.optionsEnabled);
        EXPECT_EQ(dialog.optKOnacni->isEnabled(), c.optionsEnabled);
    }

    frmMesecIGod dialog;
    // 2009 to 2099 makes 2099 - 2009 + 1 = 91 entries, so index 90 is the last.
    ASSERT_EQ(dialog.cmbGod->count(), 91);
    EXPECT_EQ(dialog.cmbGod->itemText(0), "2009");
    EXPECT_EQ(dialog.cmbGod->itemText(90), "2099");
    ASSERT_EQ(dialog.cmbMEsec->count(), 12);
    EXPECT_EQ(dialog.cmbMEsec->itemText(1), "2 -  Februar");
    EXPECT_EQ(dialog.cmbMEsec->itemText(10), "11- Novembar");
    EXPECT_EQ(dialog.optKOnacni->text(), QString::fromUtf8("KONAČNI OBRAČUN"));
}

TEST_F(MonthDialog, TheButtonAnswersWithTheLeadingNumbers)
{
    frmMesecIGod dialog;
    dialog.cmbMEsec->setCurrentIndex(10);
    dialog.cmbGod->setCurrentIndex(dialog.cmbGod->findText("2014"));
    dialog.optAkontacija->setChecked(true);
    dialog.cmdObracun->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(programState().gMesecObracuna, "11");
    EXPECT_EQ(programState().gGodinaObracuna, 2014);
    EXPECT_FALSE(programState().gKonacniObracun);

    // The 14th of the month opens on the advance; in one-part payment it is always the final.
    ASSERT_TRUE(confirm("7", "2015"));
    EXPECT_EQ(programState().gMesecObracuna, "7");
    EXPECT_EQ(programState().gGodinaObracuna, 2015);
    EXPECT_FALSE(programState().gKonacniObracun);
    // The next `confirm` builds a new dialog, which picks up the changed setting: the final
    // calculation is stored although the test did not choose it.
    setPostavke(0);
    ASSERT_TRUE(confirm("12 - Decembar", "2014"));
    EXPECT_EQ(programState().gMesecObracuna, "12");
    EXPECT_TRUE(programState().gKonacniObracun);
}

TEST_F(MonthDialog, EnterConfirmsEscapeAndTheCloseBoxAnswerNothing)
{
    bool chosen = true;
    // Queued before the call, because `askPayrollMonth` blocks until the dialog closes; the timer
    // fires inside the dialog's own event loop, while it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->cmbMEsec->setEditText("5");
        QTest::keyClick(dialog->cmbMEsec, Qt::Key_Return);
    });
    chosen = askPayrollMonth();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(programState().gMesecObracuna, "5");
    EXPECT_EQ(snapshotRows(db()), 0);  // `parametri` is empty: nothing to keep

    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the close box");
        QTimer::singleShot(0, [escape] {
            auto* dialog = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->cmbMEsec->setEditText("7");
            if (escape)
                QTest::keyClick(dialog->cmbMEsec, Qt::Key_Escape);
            else
                dialog->close();
        });
        EXPECT_FALSE(askPayrollMonth());
        // Year 0 tells the caller that nothing was chosen. The month keeps "5" from the confirmed
        // run, so the typed 7 was dropped.
        EXPECT_EQ(programState().gGodinaObracuna, 0);
        EXPECT_EQ(programState().gMesecObracuna, "5");
        EXPECT_TRUE(ui.shown().empty());
    }
}

TEST_F(MonthDialog, FirstConfirmationKeepsTheParametersLaterOnesReportChanges)
{
    fillParametri(db());
    ASSERT_TRUE(confirm("3 - Mart", "2015"));
    EXPECT_EQ(snapshotRows(db()), 1);
    const Parametri::Column& first = Parametri::columns()[0];
    EXPECT_EQ(snapshotValue(db(), 3, 2015, name(first.snapshot)), sampleValue(first));

    ASSERT_TRUE(confirm("3", "2015"));
    EXPECT_EQ(snapshotRows(db()), 1);
    EXPECT_TRUE(ui.shown().empty());

    // Two rates change; each is reported once, in column order, and the month keeps its own.
    const Parametri::Column& a = Parametri::columns()[2];
    const Parametri::Column& b = Parametri::columns()[7];
    // Column 7 is changed before column 2, so the message order expected below can come from the
    // column order but not from the order of the changes.
    setParametar(db(), name(b.parametri), 99.5);
    setParametar(db(), name(a.parametri), 1.5);
    ASSERT_TRUE(confirm("3", "2015"));
    EXPECT_EQ(snapshotRows(db()), 1);
    // Named by the captions the monthly parameter window shows, with what to do.
    const QString said = QStringLiteral("Parametar \"%1\" za mesec 3/2015 se razlikuje od trenutne vrednosti! "
                                        "Obra~un meseca koristi vrednost zapam}enu za mesec; ako treba trenutna, "
                                        "ispravite je u prozoru \"Parametri po mesecima\".");
    EXPECT_EQ(ui.texts(), (QStringList{said.arg(QStringLiteral("Doprinosi_PIO")), said.arg(QStringLiteral("Topli_obrok"))}));
    for (const auto& shown : ui.shown())
        EXPECT_EQ(shown.icon, MessageIcon::Information);
    // Still the sample value, not the 1.5 just set: confirming again reports the difference but
    // leaves the kept row alone.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, name(a.snapshot)), sampleValue(a));

    // The price before the reduction, as the window calls it, not by its column.
    ui.clear();
    const Parametri::Column* price = nullptr;
    for (const Parametri::Column& c : Parametri::columns())
        if (name(c.parametri) == QLatin1String("cena_rada_pre_umanjenja"))
            price = &c;
    ASSERT_TRUE(price);
    setParametar(db(), name(price->parametri), 12345);
    ASSERT_TRUE(confirm("3", "2015"));
    // Three messages, because the two earlier differences still exist and are reported again; the
    // price comes last, at index 2.
    ASSERT_EQ(ui.texts().size(), 3);
    EXPECT_EQ(ui.texts()[2], said.arg(QStringLiteral("Cena rada pre umanjenja")));

    // Another month takes the rates of now.
    ui.clear();
    // Month 4 has no row yet, so one is made from the current parameters; with no older value to
    // compare, there is no message.
    ASSERT_TRUE(confirm("4", "2015"));
    EXPECT_EQ(snapshotRows(db()), 2);
    EXPECT_DOUBLE_EQ(snapshotValue(db(), 4, 2015, name(a.snapshot)).toDouble(), 1.5);
    EXPECT_TRUE(ui.shown().empty());
}

// A typed month outside the year or a year that is no number used to get a
// snapshot row before the caller saw year 0; now nothing is answered or kept.
TEST_F(MonthDialog, RefusesAMonthOutsideTheYearAndAYearThatIsNoNumber)
{
    // Filled so that a snapshot could be taken; with an empty `parametri` the count of 0 below
    // would prove nothing.
    fillParametri(db());
    const std::pair<const char*, const char*> cases[] = {
        {"13", "2015"}, {"0", "2015"}, {"Mart", "2015"}, {"2.5", "2015"}, {"-3", "2015"},
        {"3", "abc"},   {"3", ""},     {"3", "0"},       {"3", "-2015"},
        // Only the whole text is a number: "7abc" is no July, "2015 godina" no year.
        {"7abc", "2015"}, {"7", "2015 godina"}, {"1e1", "2015"}, {"3", "2e3"}, {"3", "1x00"},
    };
    for (const auto& [mesec, godina] : cases) {
        SCOPED_TRACE(std::string(mesec) + " / " + godina);
        ui.clear();
        programState().gGodinaObracuna = 0;
        programState().gMesecObracuna = "x";
        EXPECT_FALSE(confirm(mesec, godina));
        EXPECT_EQ(programState().gGodinaObracuna, 0);
        EXPECT_EQ(programState().gMesecObracuna, "x");
        EXPECT_EQ(snapshotRows(db()), 0);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    }
}

TEST_F(MonthDialog, TheSnapshotNeedsNoReferenceWindowsRegistered)
{
    fillParametri(db());
    WindowRegistry::clear();
    ASSERT_TRUE(confirm("3", "2015"));
    EXPECT_EQ(programState().gGodinaObracuna, 2015);
    EXPECT_EQ(snapshotRows(db()), 1);
}

}  // namespace
