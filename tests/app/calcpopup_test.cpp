/*
 * Checks the two popup actions of the calculation lists, deleting a calculation and showing its
 * employee, against a fake calling window and a real payroll database. The actions find their
 * caller through the program state, ask it for its kind, selected row, month, year and part, and
 * then change the database or write an employee number back. The tests set those answers on the
 * fake, script the reply to the question and run the action. They then compare the rows left, the
 * messages shown and the calls the fake recorded.
 */
#include "app/calcpopup.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QWidget>
#include <memory>

namespace {

// A calculation window as the popup sees it.
class FakeCalcWindow : public QWidget, public CalculationListWindow {
public:
    // The tests set these fields directly and the overrides hand them out unchanged. The employee
    // number starts as 5 so that a test can tell whether the action emptied it, overwrote it or
    // left it alone.
    Kind kind = Kind::Gross;
    std::optional<Row> row;
    QString mesec = QStringLiteral("3");
    QString godina = QStringLiteral("2024");
    QString part;
    QString idRadnik = QStringLiteral("5");
    int reloads = 0;

    Kind calculationKind() const override { return kind; }
    std::optional<Row> selectedRow() const override { return row; }
    QString lblMesecText() const override { return mesec; }
    QString lblGodinaText() const override { return godina; }
    QString partLabelText() const override { return part; }
    void setIdRadnikText(const QString& text) override { idRadnik = text; }
    void UcitajRadnike() override { ++reloads; }
};

class CalcPopupTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        window = std::make_unique<FakeCalcWindow>();
        window->row = CalculationListWindow::Row{QStringLiteral("  Petar Petrovic "), QStringLiteral("5")};
        // This pointer does not own the window and turns null when the window is destroyed, which
        // a test below relies on.
        programState().gPozivalacPopUp = window.get();
    }
    void TearDown() override
    {
        window.reset();
        WindowRegistry::clear();
        BaseFolderTest::TearDown();
    }
    Database& db() { return *programState().gBazaPlate; }

    qint64 addCalculation(const char* table, int idRadnik, int mesec, int godina)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the values
        // are bound.
        db().execute(QStringLiteral("INSERT INTO %1 (id_radnik, mesec, godina) VALUES (?, ?, ?)")
                         .arg(QString::fromLatin1(table)),
                     {idRadnik, mesec, godina});
        // Gives the number of the latest insert on this connection, so it has to be read before
        // anything else is inserted.
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    void addLine(qint64 idObracun, bool akontacija, double iznos)
    {
        // Lines of finals and advances share one table, and the number alone does not say whose
        // line it is; the flag does.
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) VALUES (?, ?, ?)"),
                     {idObracun, akontacija ? 1 : 0, iznos});
    }
    void addCompensation(int idRadnik, int mesec, int godina, bool porodiljsko)
    {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (ID_RADNIK, mesec, godina, porodiljsko) "
                                    "VALUES (?, ?, ?, ?)"),
                     {idRadnik, mesec, godina, porodiljsko ? 1 : 0});
    }
    int count(const QString& sql) { return db().queryValue(sql).toInt(); }

    // Employee 5, month 3/2024: a final and an advance that share the number
    // 1 (each table counts on its own), two lines each, and both kinds of
    // compensation. Employee 6 and month 4 have a final each, which stay.
    void seedMonth()
    {
        const qint64 f = addCalculation("obracuni", 5, 3, 2024);
        const qint64 a = addCalculation("akontacija_obracuni", 5, 3, 2024);
        // The equal numbers are the point of the data: a deletion that ignored the advance flag
        // would take four lines instead of two, and only a shared number brings that out.
        ASSERT_EQ(f, a);
        addLine(f, false, 100);
        addLine(f, false, 200);
        addLine(a, true, 10);
        addLine(a, true, 20);
        addLine(addCalculation("obracuni", 6, 3, 2024), false, 7);
        addLine(addCalculation("obracuni", 5, 4, 2024), false, 8);
        addCompensation(5, 3, 2024, false);
        addCompensation(5, 3, 2024, true);
    }
    int finals() { return count(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_radnik = 5 AND mesec = 3")); }
    int advances() { return count(QStringLiteral("SELECT COUNT(*) FROM akontacija_obracuni")); }
    int lines(bool akontacija)
    {
        // Counts over all employees and months. After seeding there are 2 + 1 + 1 = 4 final lines
        // and 2 advance lines.
        return count(QStringLiteral("SELECT COUNT(*) FROM obracun_obustava WHERE akontacija = %1").arg(akontacija ? 1 : 0));
    }
    int compensations(bool porodiljsko)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni WHERE porodiljsko = %1").arg(porodiljsko ? 1 : 0));
    }

    std::unique_ptr<FakeCalcWindow> window;
};

TEST_F(CalcPopupTest, DeletesTheCalculationOfTheWindowsTableWithItsOwnLinesOnly)
{
    struct Case {
        const char* name;
        CalculationListWindow::Kind kind;
        const char* part;
        // The counts expected to remain. For a deleted final, 4 - 2 = 2 final lines stay and both
        // advance lines are untouched; for a deleted advance it is 4 and 0.
        int finals, advances, finalLines, advanceLines, sickLeave, maternity;
    };
    using K = CalculationListWindow::Kind;
    // Other rows left in every case: employee 6 and month 4 (finals with one line each).
    const Case cases[] = {
        {"gross", K::Gross, "0 - AKONTACIJA", 0, 1, 2, 2, 1, 1},
        {"net final", K::Net, "1 - KONA^NI OBRA^UN", 0, 1, 2, 2, 1, 1},
        {"net advance", K::Net, "0 - AKONTACIJA", 1, 0, 4, 0, 1, 1},
        {"maternity", K::Compensation, "1 - Porodiljsko", 1, 1, 4, 2, 1, 0},
        {"sick leave", K::Compensation, "0 - Bolovanje", 1, 1, 4, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        db().execute(QStringLiteral("DELETE FROM akontacija_obracuni"));
        // Restarts the automatic numbering. Seeding inserts three finals but one advance, so
        // without this the second case would number them 4 and 2, and the check for equal numbers
        // would fail.
        db().execute(QStringLiteral("DELETE FROM sqlite_sequence"));
        db().execute(QStringLiteral("DELETE FROM obracun_obustava"));
        db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
        seedMonth();
        ui.clear();
        window->kind = c.kind;
        window->part = QString::fromLatin1(c.part);
        window->idRadnik = QStringLiteral("5");
        window->reloads = 0;
        // The reply must be in place before the action runs, because the question is asked and
        // answered within the call.
        ui.answer(true);

        mnuOO_Click();

        EXPECT_EQ(finals(), c.finals);
        EXPECT_EQ(advances(), c.advances);
        EXPECT_EQ(lines(false), c.finalLines);
        EXPECT_EQ(lines(true), c.advanceLines);
        EXPECT_EQ(compensations(false), c.sickLeave);
        EXPECT_EQ(compensations(true), c.maternity);
        // The finals of employee 6 and of month 4 always remain: 0 + 2 after a final is deleted, 1
        // + 2 otherwise.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obracuni")), c.finals + 2);
        ASSERT_EQ(ui.shown().size(), 2u);
        EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Brisanje je zavrseno!"));
        EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Information);
        // A finished deletion empties the employee number and reloads the list exactly once.
        EXPECT_EQ(window->idRadnik, QString());
        EXPECT_EQ(window->reloads, 1);
    }
}

TEST_F(CalcPopupTest, AsksWithTheTrimmedNameAndThePlainMonthAndYear)
{
    seedMonth();
    // The leading zero must vanish from the question, 03 becoming 3, just as the blanks around the
    // name do.
    window->mesec = QStringLiteral("03");
    window->godina = QStringLiteral("2024");
    ui.answer(false);

    mnuOO_Click();

    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(ui.shown()[0].text,
              QStringLiteral("Da li ste sigurni da zelite da obrisete obracun za radnika: Petar Petrovic za mesec: 3/2024"));
    // Answering no ends the action: the rows, the list and the employee number stay as they were.
    EXPECT_EQ(finals(), 1);
    EXPECT_EQ(lines(false), 4);
    EXPECT_EQ(window->reloads, 0);
    EXPECT_EQ(window->idRadnik, QStringLiteral("5"));
}

TEST_F(CalcPopupTest, NothingHappensWithoutASelectedRowOrALiveCaller)
{
    seedMonth();
    window->row.reset();
    mnuOO_Click();
    // Without a row the action stops before the question, so not even a confirmation is recorded.
    EXPECT_TRUE(ui.shown().empty());

    window->row = CalculationListWindow::Row{QStringLiteral("Petar Petrovic"), QStringLiteral("5")};
    window.reset();  // the caller closed
    EXPECT_TRUE(programState().gPozivalacPopUp.isNull());
    mnuOO_Click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(finals(), 1);
}

TEST_F(CalcPopupTest, ACalculationNotFoundIsReportedAndNothingIsDeleted)
{
    seedMonth();
    // No calculation exists for month 5. The question still comes first and is confirmed; the
    // search fails only afterwards, hence two messages.
    window->mesec = QStringLiteral("5");
    ui.answer(true);

    mnuOO_Click();

    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Greska kod pronalazenja obracuna u bazi!"));
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM obracuni")), 3);
    EXPECT_EQ(lines(false), 4);
    EXPECT_EQ(window->reloads, 0);
}

TEST_F(CalcPopupTest, ADeletionThatFailsHalfWayLeavesTheLinesAndTheRowAndSaysSo)
{
    seedMonth();
    // The row's deletion fails after its lines were deleted.
    db().execute(QStringLiteral("CREATE TRIGGER stop BEFORE DELETE ON obracuni BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    ui.answer(true);

    mnuOO_Click();

    EXPECT_EQ(finals(), 1);
    // The trigger's ABORT undoes only the statement that failed. The lines deleted before it come
    // back only when the whole transaction is rolled back, which makes 2 + 1 + 1 = 4 again.
    EXPECT_EQ(lines(false), 4);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    EXPECT_FALSE(ui.texts().contains(QStringLiteral("Brisanje je zavrseno!")));
    EXPECT_EQ(window->reloads, 0);
    // The failure must not leave a transaction open, or later work on this connection would run
    // inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(CalcPopupTest, ShowLoadsTheSelectedEmployeeIntoTheCallerOrTheGrossBasedWindow)
{
    QMdiArea area;
    WindowRegistry::setMdiArea(&area);
    FakeCalcWindow* gross = nullptr;
    // The factory records the window it makes, so a null pointer means that none was opened. It
    // clears the default number 5, which could otherwise pass for a loaded employee.
    WindowRegistry::registerWindow(QStringLiteral("frmObracunJed"), [&gross] {
        gross = new FakeCalcWindow;
        gross->idRadnik.clear();
        return gross;
    });
    registerCalcPopupActions();

    // Over the net-based list the employee loads there; no other window opens.
    window->kind = CalculationListWindow::Kind::Net;
    window->row = CalculationListWindow::Row{QStringLiteral("Ana"), QStringLiteral(" 012")};
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPo")));
    // The number is normalised on the way: the blank and the leading zero of 012 are dropped.
    EXPECT_EQ(window->idRadnik, QStringLiteral("12"));
    EXPECT_EQ(gross, nullptr);

    // From any other list it acts on the gross-based window, which opens
    // with no row selected: nothing is loaded.
    window->kind = CalculationListWindow::Kind::Compensation;
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPo")));
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->idRadnik, QString());

    gross->row = CalculationListWindow::Row{QStringLiteral("Ana"), QStringLiteral(" 013")};
    // The open window is used again. A newly made one would replace the pointer and have no row,
    // so its number would stay empty instead of becoming 13.
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPo")));
    EXPECT_EQ(gross->idRadnik, QStringLiteral("13"));
    EXPECT_TRUE(WindowRegistry::hasAction(QStringLiteral("mnuOO")));
    // The area is local to this test, so the registry must let go of it before it is destroyed.
    WindowRegistry::setMdiArea(nullptr);
}

}  // namespace
