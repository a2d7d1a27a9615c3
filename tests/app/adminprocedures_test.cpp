/*
 * Clicks the buttons of frmPomocne against a test database and checks what its procedures leave in
 * the final calculations, the advances, their deduction lines and the backup table. A test fills
 * the tables through the add helpers, queues the dialog answers where questions are asked, clicks,
 * then reads back the tables and the dialogs shown. Finals and advances count their numbers
 * separately, so a deduction line belongs to a calculation by id_obracun and akontacija together;
 * some tests make the numbers coincide to catch a mix-up. The last test concerns a switch kept in
 * the program state instead.
 */
#include "app/adminprocedures.h"
#include "app/frmPomocne.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <memory>

namespace {

// The helpers write rows of 2024, and answerMove names March 2024 unless told otherwise. A row of
// month 4 is therefore one that a move has to leave alone.
class AdminProceduresTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        // The base goes first: the window is to be made with the test's database already in the
        // program state.
        PayrollDatabaseTest::SetUp();
        window = std::make_unique<frmPomocne>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window goes before the base cleans up. The registry is shared
        // by the whole program, so a window registered by one test would still be there in the
        // next if it were not cleared.
        window.reset();
        WindowRegistry::clear();
        BaseFolderTest::TearDown();
    }
    Database& db() { return *programState().gBazaPlate; }

    qint64 insert(const QString& sql, const QVariantList& params)
    {
        db().execute(sql, params);
        // Gives the key of the latest insert on this connection, so no other insert may come
        // between the two calls. The tests use it as id_obracun.
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    qint64 addFinal(int idRadnik, int mesec, double neto, const char* racun = "160-1")
    {
        // The gross is 1.5 times the net, so a net of 1000 gives the 1500 looked for after a move.
        // The account and tip_obracuna are set here but not by addAdvance, which lets a test see
        // them arrive in an advance.
        return insert(QStringLiteral("INSERT INTO obracuni (id_radnik, mesec, godina, NETO, BRUTO, tekuci_Racun, tip_obracuna) "
                                     "VALUES (?, ?, 2024, ?, ?, ?, 1)"),
                      {idRadnik, mesec, neto, neto * 1.5, QString::fromLatin1(racun)});
    }
    qint64 addAdvance(int idRadnik, int mesec, double neto, double iiDeo)
    {
        // II_deo is set for advances and not for finals. A value of its own, such as 123, shows
        // whether a move has kept it.
        return insert(QStringLiteral("INSERT INTO akontacija_obracuni (id_radnik, mesec, godina, NETO, BRUTO, II_deo) "
                                     "VALUES (?, ?, 2024, ?, ?, ?)"),
                      {idRadnik, mesec, neto, neto * 1.5, iiDeo});
    }
    void addLine(qint64 idObracun, bool akontacija, double iznos, int idOr = 0)
    {
        // The flag is needed beside the number: a final and an advance may both be number 1, and
        // akontacija, 0 or 1, says whose line this is.
        insert(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos, valuta, "
                              "Kurs, id_or) VALUES (?, ?, 3, 'Banka', ?, 'RSD', 1, ?)"),
               {idObracun, akontacija ? 1 : 0, iznos, idOr});
    }
    // The lines of one calculation part as "amount/id_or", in table order.
    QStringList lines(qint64 idObracun, bool akontacija)
    {
        // The creditor follows as a third part: 100 with id_or 41 reads "100/41/Banka". The order
        // is by rowid, so comparing two lists also compares the order of their lines.
        QStringList out;
        Recordset rs = db().openRecordset(
            QStringLiteral("SELECT Iznos, id_or, kreditor FROM obracun_obustava WHERE id_obracun = ? AND akontacija = ? "
                           "ORDER BY rowid"),
            {idObracun, akontacija ? 1 : 0});
        for (; !rs.eof(); rs.moveNext())
            out << rs[0].text() + QLatin1Char('/') + rs[1].text() + QLatin1Char('/') + rs[2].text();
        return out;
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().queryValue(sql, params); }
    int count(const char* table)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // DA or NE, then year and month.
    void answerMove(bool da, ScriptedMessageService::Answer godina = Money(2024), ScriptedMessageService::Answer mesec = Money(3))
    {
        // Answers are used up in the order queued, so this must follow the order of the questions.
        // It is called before the click, because the dialogs are answered while the click runs.
        ui.answer(da ? 1 : 2);
        ui.answer(godina);
        ui.answer(mesec);
    }

    // Held by pointer so that a test can destroy the window and make another while the fixture and
    // its database live on.
    std::unique_ptr<frmPomocne> window;
};

// Employee 0 stands for no employee. The advance belongs to employee 7 but has the orphan's
// number, so deleting lines by id_obracun without looking at akontacija would also take its line
// of 5. The button asks nothing, hence the single message.
TEST_F(AdminProceduresTest, DeletingCalculationsWithoutEmployeeTakesTheirLinesAndNothingElse)
{
    const qint64 orphan = addFinal(0, 3, 100);
    addLine(orphan, false, 10);
    addLine(orphan, false, 11);
    const qint64 advance = addAdvance(7, 3, 50, 0);
    ASSERT_EQ(advance, orphan);  // each table counts on its own
    addLine(advance, true, 5);
    const qint64 kept = addFinal(5, 3, 200);
    addLine(kept, false, 20);

    window->Ob->click();

    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(id_obracun) FROM obracuni")).toString(), QString::number(kept));
    EXPECT_EQ(lines(orphan, false), QStringList());
    EXPECT_EQ(lines(advance, true), QStringList{QStringLiteral("5/0/Banka")});
    EXPECT_EQ(lines(kept, false), QStringList{QStringLiteral("20/0/Banka")});
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Gotovo!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::None);
}

// Answered DA for March 2024, the procedure writes employee 5's final over his advance. The two
// sides differ in every value checked, 1000 against 400 and id_or 41 and 42 against 40, so the
// result tells which side it came from.
TEST_F(AdminProceduresTest, FinalIntoExistingAdvancesBacksUpAndReplacesTheAdvanceAndItsLines)
{
    const qint64 f5 = addFinal(5, 3, 1000, "160-5");
    addLine(f5, false, 100, 41);
    addLine(f5, false, 200, 42);
    const qint64 f6 = addFinal(6, 3, 600);
    addLine(f6, false, 60);
    const qint64 other = addFinal(5, 4, 444);
    const qint64 a5 = addAdvance(5, 3, 400, 123);
    addLine(a5, true, 50, 40);
    // The advance shares its number with employee 6's final: their lines must not mix.
    ASSERT_EQ(a5, f5);
    // With equal numbers, the lines of employee 5's final and of his advance differ by akontacija
    // alone.
    ASSERT_NE(a5, f6);
    // A year with a fraction is no year: refused, and asked again showing it.
    ui.answer(1);
    // The refused year uses up one answer and brings two more dialogs, the refusal and the
    // repeated question. That makes four answers and, with the closing message, six dialogs.
    ui.answer(Money::fromDouble(2023.6));
    ui.answer(Money(2024));
    ui.answer(Money(3));

    window->cmdKonUAv->click();

    // The dialogs, in order.
    ASSERT_EQ(ui.shown().size(), 6u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Da li `elite brisanje kona~nog posle prebacicanja u avansni?"));
    EXPECT_TRUE(ui.shown()[0].daNe);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite godinu!"));
    // The first preset is the procedure's own; after the refusal it is the rejected input, so the
    // user can correct it.
    EXPECT_EQ(ui.shown()[1].preset, QStringLiteral("2015"));
    EXPECT_EQ(ui.shown()[2].text, QStringLiteral("U polju \"Unesite godinu\" mora biti ceo broj!"));
    EXPECT_EQ(ui.shown()[3].text, QStringLiteral("Unesite godinu!"));
    EXPECT_EQ(ui.shown()[3].preset, QStringLiteral("2023.6"));
    EXPECT_EQ(ui.shown()[4].text, QStringLiteral("Unesite mesec!"));
    EXPECT_EQ(ui.shown()[4].preset, QStringLiteral("3"));
    EXPECT_EQ(ui.shown()[5].text, QStringLiteral("Gotovo!"));

    // The advance keeps its key and II_deo and takes everything else from the final.
    Recordset adv = db().openRecordset(QStringLiteral("akontacija_obracuni"));
    ASSERT_EQ(adv.recordCount(), 1);
    // The key has to survive because the deduction lines refer to it; a new one would part the
    // advance from its lines.
    EXPECT_EQ(adv[QStringLiteral("id_obracun")].integer(), a5);
    EXPECT_EQ(adv[QStringLiteral("NETO")].number(), 1000);
    EXPECT_EQ(adv[QStringLiteral("BRUTO")].number(), 1500);
    EXPECT_EQ(adv[QStringLiteral("tekuci_Racun")].text(), QStringLiteral("160-5"));
    EXPECT_EQ(adv[QStringLiteral("tip_obracuna")].integer(), 1);
    EXPECT_EQ(adv[QStringLiteral("II_deo")].number(), 123);

    // The backup holds the advance as it was, column for column after its own key.
    Recordset backup = db().openRecordset(QStringLiteral("akontacija_obracuni_obrisani"));
    ASSERT_EQ(backup.recordCount(), 1);
    // Equal column counts catch a column that is added to the advances and forgotten in the
    // backup. The 400 below shows that the copy was taken before the advance was overwritten.
    EXPECT_EQ(backup.fieldCount(), adv.fieldCount());
    EXPECT_EQ(backup[QStringLiteral("id_radnik")].integer(), 5);
    EXPECT_EQ(backup[QStringLiteral("NETO")].number(), 400);
    EXPECT_EQ(backup[QStringLiteral("II_deo")].number(), 123);

    // The final's lines replace the advance's, once each; the final is gone.
    EXPECT_EQ(lines(a5, true), (QStringList{QStringLiteral("100/41/Banka"), QStringLiteral("200/42/Banka")}));
    // The number is the same as in the check before, but with akontacija 0: the final's own lines
    // are gone while the advance has its two.
    EXPECT_EQ(lines(f5, false), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_obracun = ?"), {f5}).toInt(), 0);
    // Employee 6 has no advance: the final stays with its line; so does another month.
    EXPECT_EQ(lines(f6, false), QStringList{QStringLiteral("60/0/Banka")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_obracun IN (?, ?)"), {f6, other}).toInt(), 2);
}

// NE makes the move a copy: the final keeps its two lines and the advance gets two of its own,
// four in the table. Both procedures have to agree on this, so one body runs for both.
TEST_F(AdminProceduresTest, AnsweredNETheFinalsKeepTheirLinesAndTheAdvancesGetCopies)
{
    struct Case {
        const char* name;
        bool existingAdvance;
    };
    for (const Case c : {Case{"into existing advances", true}, Case{"into new advances", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one database, so what the first wrote is removed, or the exact counts
        // below would include it. The dialogs are cleared for the same reason.
        for (const char* t : {"obracuni", "akontacija_obracuni", "obracun_obustava", "akontacija_obracuni_obrisani"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ui.clear();
        const qint64 f = addFinal(5, 3, 1000);
        addLine(f, false, 100, 41);
        addLine(f, false, 200, 42);
        if (c.existingAdvance)
            addAdvance(5, 3, 400, 0);
        answerMove(false);

        (c.existingAdvance ? window->cmdKonUAv : window->CmdKonUA)->click();

        EXPECT_EQ(ui.texts().last(), QStringLiteral("Gotovo!"));
        EXPECT_EQ(count("obracuni"), 1);
        const QStringList expected{QStringLiteral("100/41/Banka"), QStringLiteral("200/42/Banka")};
        EXPECT_EQ(lines(f, false), expected);
        // Read back from the table because in the second case the procedure itself creates the
        // advance and the test has no number for it.
        const qint64 a = value(QStringLiteral("SELECT id_obracun FROM akontacija_obracuni")).toLongLong();
        EXPECT_EQ(count("akontacija_obracuni"), 1);
        EXPECT_EQ(lines(a, true), expected);
        EXPECT_EQ(count("obracun_obustava"), 4);
    }
}

// Five finals go in: employee 5 has no advance and is moved, employee 6 has one and is passed
// over, one final is of month 4, and employee 7 has two for the same month.
TEST_F(AdminProceduresTest, FinalIntoNewAdvancesPassesOverEmployeesWhoHaveAnAdvance)
{
    const qint64 f5 = addFinal(5, 3, 1000);
    addLine(f5, false, 100);
    const qint64 f6 = addFinal(6, 3, 600);
    addLine(f6, false, 60);
    const qint64 a6 = addAdvance(6, 3, 300, 77);
    addLine(a6, true, 30);
    addFinal(5, 4, 444);
    // Two finals of one employee give one advance, from the first.
    const qint64 f7 = addFinal(7, 3, 700);
    const qint64 f7again = addFinal(7, 3, 701);
    answerMove(true);

    window->CmdKonUA->click();

    Recordset a7 = db().openRecordset(QStringLiteral("SELECT NETO FROM akontacija_obracuni WHERE id_radnik = 7"));
    ASSERT_EQ(a7.recordCount(), 1);
    EXPECT_EQ(a7[0].number(), 700);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_obracun IN (?, ?)"), {f7, f7again}).toInt(), 1);

    EXPECT_EQ(ui.texts().last(), QStringLiteral("Gotovo!"));
    // This procedure overwrites no advance, so the backup stays empty.
    EXPECT_EQ(count("akontacija_obracuni_obrisani"), 0);
    // Employee 5: a new advance from the final, II_deo left at its default, the lines moved.
    Recordset a5 = db().openRecordset(QStringLiteral("SELECT * FROM akontacija_obracuni WHERE id_radnik = 5"));
    ASSERT_EQ(a5.recordCount(), 1);
    // A number above employee 6's advance shows that a row was added after it.
    EXPECT_GT(a5[QStringLiteral("id_obracun")].integer(), a6);
    EXPECT_EQ(a5[QStringLiteral("NETO")].number(), 1000);
    EXPECT_TRUE(a5[QStringLiteral("II_deo")].isNull());
    EXPECT_EQ(lines(a5[QStringLiteral("id_obracun")].integer(), true), QStringList{QStringLiteral("100/0/Banka")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_obracun = ?"), {f5}).toInt(), 0);
    // Employee 6 keeps one advance, untouched, and the final with its line.
    Recordset adv6 = db().openRecordset(QStringLiteral("SELECT * FROM akontacija_obracuni WHERE id_radnik = 6"));
    ASSERT_EQ(adv6.recordCount(), 1);
    EXPECT_EQ(adv6[QStringLiteral("NETO")].number(), 300);
    EXPECT_EQ(lines(a6, true), QStringList{QStringLiteral("30/0/Banka")});
    EXPECT_EQ(lines(f6, false), QStringList{QStringLiteral("60/0/Banka")});
    // Two of the five are gone, employee 5's and one of employee 7's. Employee 6's, the one of
    // month 4 and employee 7's other final remain.
    EXPECT_EQ(count("obracuni"), 3);
}

// Each procedure has to take effect whole or not at all. The tables are filled once for the three
// cases, which works because each case must leave them as it found them.
TEST_F(AdminProceduresTest, AProcedureThatFailsHalfWayChangesNothingAndSaysSo)
{
    const qint64 f5 = addFinal(5, 3, 1000);
    addLine(f5, false, 100);
    const qint64 f6 = addFinal(6, 3, 600);
    addLine(f6, false, 60);
    // Gives two buttons something to fail on. Ob deletes the calculations of employee 0, and for
    // CmdKonUA this is the one March final whose employee has no advance yet.
    addFinal(0, 3, 1);
    const qint64 a5 = addAdvance(5, 3, 400, 0);
    addLine(a5, true, 50);
    addAdvance(6, 3, 300, 0);
    // Deleting a final fails: only after the first employee's move was written.
    db().execute(QStringLiteral("CREATE TRIGGER stop BEFORE DELETE ON obracuni BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // The state of four tables in one text, ending in 3 finals and 0 backups. In SQLite
    // group_concat over no rows is NULL, and joining NULL makes the whole text NULL, so the
    // advances and the lines must not be empty here or the comparison would prove nothing.
    const QString before = value(QStringLiteral(
        "SELECT (SELECT group_concat(NETO) FROM akontacija_obracuni) || '|' || "
        "(SELECT group_concat(id_obracun || ':' || akontacija || ':' || Iznos) FROM obracun_obustava) || '|' || "
        "(SELECT COUNT(*) FROM obracuni) || '|' || (SELECT COUNT(*) FROM akontacija_obracuni_obrisani)")).toString();

    struct Case {
        const char* name;
        QPushButton* button;
        bool asks;
    };
    for (const Case& c : {Case{"Ob", window->Ob, false}, Case{"cmdKonUAv", window->cmdKonUAv, true},
                          Case{"CmdKonUA", window->CmdKonUA, true}}) {
        SCOPED_TRACE(c.name);
        ui.clear();
        if (c.asks)
            answerMove(true);
        c.button->click();
        const QString after = value(QStringLiteral(
            "SELECT (SELECT group_concat(NETO) FROM akontacija_obracuni) || '|' || "
            "(SELECT group_concat(id_obracun || ':' || akontacija || ':' || Iznos) FROM obracun_obustava) || '|' || "
            "(SELECT COUNT(*) FROM obracuni) || '|' || (SELECT COUNT(*) FROM akontacija_obracuni_obrisani)")).toString();
        EXPECT_EQ(after, before);
        EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
        EXPECT_FALSE(ui.texts().contains(QStringLiteral("Gotovo!")));
        // The failed procedure must have closed its transaction; left open, it would take in the
        // writes of the next case.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

// std::monostate is a dialog closed without an answer. The cases close the first, second and third
// question in turn, the later ones after DA and after NE, and both move buttons have to treat each
// as a cancellation.
TEST_F(AdminProceduresTest, AClosedQuestionMovesNothingAndSaysSo)
{
    const qint64 f5 = addFinal(5, 3, 1000);
    addLine(f5, false, 100);
    addAdvance(5, 3, 400, 0);
    using Answer = ScriptedMessageService::Answer;
    const struct {
        const char* closed;
        std::vector<Answer> answers;
    } cases[] = {
        {"DA/NE", {std::monostate{}}},
        {"year", {Answer(1), std::monostate{}}},
        {"month", {Answer(2), Answer(Money(2024)), std::monostate{}}},
    };
    for (QPushButton* button : {window->cmdKonUAv, window->CmdKonUA}) {
        // The six runs, three for each button, use the rows filled in once above, since a
        // cancelled move changes none of them.
        for (const auto& c : cases) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + c.closed);
            ui.clear();
            for (const Answer& a : c.answers)
                ui.answer(a);
            button->click();
            // Shows that the questions got as far as the closed one: the month case, for example,
            // has to use up three answers.
            EXPECT_TRUE(ui.allAnswersUsed());
            EXPECT_EQ(ui.texts().last(), QStringLiteral("Prebacivanje je otkazano, ni{ta nije promenjeno."));
            EXPECT_FALSE(ui.texts().contains(QStringLiteral("Gotovo!")));
            EXPECT_EQ(count("obracuni"), 1);
            EXPECT_EQ(count("akontacija_obracuni"), 1);
            EXPECT_EQ(value(QStringLiteral("SELECT NETO FROM akontacija_obracuni")).toDouble(), 400);
            EXPECT_EQ(lines(f5, false), QStringList{"100/0/Banka"});
        }
    }
}

// The switch is kept in the program state and the check box shows it, so a window made after the
// first is destroyed comes up checked. The last click turns it off again, the state the test began
// with.
TEST_F(AdminProceduresTest, TheSwitchWithoutDeductionsOutlivesTheWindow)
{
    EXPECT_FALSE(window->chkBezObustava->isChecked());
    window->chkBezObustava->click();
    EXPECT_TRUE(programState().gBezObustava);
    window.reset();

    registerAdminWindows();
    // Registration makes the window known under the name frmPomocne, and no action named
    // mnuPomocne may come with it.
    ASSERT_TRUE(WindowRegistry::hasWindow(QStringLiteral("frmPomocne")));
    EXPECT_FALSE(WindowRegistry::hasAction(QStringLiteral("mnuPomocne")));
    window = std::make_unique<frmPomocne>();
    EXPECT_TRUE(window->chkBezObustava->isChecked());
    window->chkBezObustava->click();
    EXPECT_FALSE(programState().gBezObustava);
}

}  // namespace
