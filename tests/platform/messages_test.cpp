/*
 * Exercises the path from a failure or question to what the user sees. Callers go through
 * messages(), reportError() or reportIfBusy(), and these reach whichever service
 * setMessageService() installed, or standard error when it is null. The scripted service records
 * each call and plays back prepared answers, so a test reads the recorded text, detail and icon.
 * The installed service is shared state: a test that installs a local one takes it out again
 * before its assertions. Whether a lock has already been told is also remembered between calls,
 * until events are processed.
 */
#include "testsupport.h"
#include "platform/database.h"
#include <QtCore/QCoreApplication>
#include <chrono>

TEST(ScriptedMessages, UnansweredQuestionsBehaveAsClosedDialogs)
{
    ScriptedMessageService ui;
    // A plain message gives 0 even with nothing prepared, while an unanswered question gives 2,
    // the same value a closed dialog stands for. Callers can therefore treat 2 as no decision.
    EXPECT_EQ(ui.showMessage("Poruka", 0, false), 0);
    EXPECT_EQ(ui.showMessage("Pitanje?", 0, true), 2);
    EXPECT_FALSE(ui.confirm("Sigurno?", "Dralen"));
    EXPECT_FALSE(ui.askNumber("Broj", std::nullopt, false).has_value());
    EXPECT_FALSE(ui.askText("Tekst", QString("F")).has_value());
    ASSERT_EQ(ui.shown().size(), 5u);
    // Index 4 is the fifth call, askText. The preset is recorded although the answer was empty, so
    // a preset is not taken as the answer.
    EXPECT_EQ(ui.shown()[4].preset, QString("F"));
}

TEST(ScriptedMessages, PreparedAnswersAreGivenInOrder)
{
    ScriptedMessageService ui;
    // Answers form one queue shared by all kinds of question, so their types must follow the order
    // of the calls below: a button, an amount, a text.
    ui.answer(1);
    ui.answer(Money(42));
    ui.answer(QString("E"));
    EXPECT_EQ(ui.showMessage("Pitanje?", 0, true), 1);
    EXPECT_EQ(ui.askNumber("Broj", std::nullopt, true), Money(42));
    EXPECT_EQ(ui.askText("Slovo", std::nullopt), QString("E"));
    EXPECT_TRUE(ui.allAnswersUsed());
    // Entry 1 is the askNumber call, whose third argument was true.
    EXPECT_TRUE(ui.shown()[1].password);
}

TEST(Messages, WithoutAServiceEveryMessageGoesToStandardErrorAndQuestionsCountAsClosed)
{
    setMessageService(nullptr);
    // Capturing has to begin before the first message, since the fallback writes as it is called.
    testing::internal::CaptureStderr();
    messages().message(QStringLiteral("Niste uneli naziv banke!"), MessageIcon::Warning);
    reportError(QStringLiteral("Greska kod snimanja banke!"), QStringLiteral("database is locked"));
    // The text is written with a backquote for ž, and the captured output must hold the letter
    // itself in UTF-8.
    const bool yes = messages().confirm(QStringLiteral("Da li `elite?"));
    const std::optional<int> odgovor = messages().showMessage(QStringLiteral("Pitanje?"), 0, true);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(yes);
    EXPECT_EQ(odgovor, 2);
    const QString text = QString::fromUtf8(err);
    EXPECT_TRUE(text.contains(QStringLiteral("Dralen: Niste uneli naziv banke!\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dralen: Greska kod snimanja banke!\n\ndatabase is locked\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Da li želite?")));  // shown form
    EXPECT_TRUE(text.contains(QStringLiteral("Pitanje?")));
}

TEST(Messages, AReportedErrorKeepsItsSentenceAndDetailApart)
{
    ScriptedMessageService ui;
    setMessageService(&ui);
    // The what() text of an exception becomes the detail. It is also appended to the shown text
    // after a blank line, so the two can be checked separately.
    reportError(QStringLiteral("Greska kod citanja banaka!"), std::runtime_error("no such table: banke"));
    // A detail of blanks counts as none: no blank line is appended and the detail stays empty.
    reportError(QStringLiteral("Greska kod brisanja banke!"), QStringLiteral("  "));
    // The service is a local object, and ASSERT_EQ leaves the function when it fails. Uninstalling
    // it first keeps the global pointer from outliving it.
    setMessageService(nullptr);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska kod citanja banaka!\n\nno such table: banke"));
    EXPECT_EQ(ui.shown()[0].detail, QStringLiteral("no such table: banke"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Greska kod brisanja banke!"));
    EXPECT_TRUE(ui.shown()[1].detail.isEmpty());
}

// Why a number is refused is said in Serbian; the English text stays as detail.
TEST(Messages, ANumberTooLargeForTheMoneyTypeOrTheDatabaseIsSaidInSerbian)
{
    ScriptedMessageService ui;
    setMessageService(&ui);
    // For this error code an explanation is added to the caller's sentence, and the database's own
    // text follows as detail.
    reportError(QStringLiteral("Greska kod knjizenja obracuna!"),
                DbError(DbError::NumericOverflow, "numeric overflow in field prosek_3_meseca"));
    reportError(QStringLiteral("Greska kod izracunavanja!"), MoneyRangeError("amount out of range"));
    setMessageService(nullptr);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska kod knjizenja obracuna! Broj je van opsega koji baza mo`e da "
                                                 "sa~uva.\n\nnumeric overflow in field prosek_3_meseca"));
    EXPECT_EQ(ui.shown()[0].detail, QStringLiteral("numeric overflow in field prosek_3_meseca"));
    EXPECT_TRUE(ui.shown()[1].text.startsWith(QStringLiteral("Greska kod izracunavanja! ") + moneyOutOfRangeText()));
}

TEST(Messages, ARefusalIsReadInTheSentenceNotHiddenAsDetail)
{
    ScriptedMessageService ui;
    setMessageService(&ui);
    // The reason in a RefusedError is meant for the user, so it follows the sentence after a
    // single space and leaves no detail.
    reportError(QStringLiteral("Greska kod stampanja!"), RefusedError(QStringLiteral("Iznos ne staje.")));
    setMessageService(nullptr);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska kod stampanja! Iznos ne staje."));
    EXPECT_TRUE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
}

TEST(Messages, ADatabaseHeldByAnotherWorkstationIsSaidSoWhateverFailed)
{
    ScriptedMessageService ui;
    setMessageService(&ui);
    // For a lock the caller's sentence is dropped altogether: the recorded text below does not
    // mention the calculation.
    reportError(QStringLiteral("Greska kod izracunavanja!"), DbError(DbError::Locked, "database is locked"));
    QCoreApplication::processEvents();  // the user's next action
    EXPECT_TRUE(reportIfBusy(DbError(DbError::Locked, "database is locked")));
    QCoreApplication::processEvents();
    // The decision rests on the exception's type and code, not its wording: another DbError code
    // is declined, and so is a runtime_error with the very same text. Neither shows anything, so
    // the count below stays at 2.
    EXPECT_FALSE(reportIfBusy(DbError(DbError::FileAccess, "disk I/O error")));
    EXPECT_FALSE(reportIfBusy(std::runtime_error("database is locked")));
    setMessageService(nullptr);
    ASSERT_EQ(ui.shown().size(), 2u);
    for (const auto& shown : ui.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("Baza je zauzeta na drugom ra~unaru! Poku{ajte ponovo.\n\ndatabase is locked"));
        EXPECT_EQ(shown.detail, QStringLiteral("database is locked"));
        EXPECT_EQ(shown.icon, MessageIcon::Error);
    }
}

// One action, one wait and one sentence: once the user has heard that the
// database is held, what else of the same action meets the lock fails at once
// and says nothing; his next action waits and tells again.
class HeldDatabase : public BaseFolderTest {};

TEST_F(HeldDatabase, IsToldOncePerAction)
{
    auto db = Database::create(path(QStringLiteral("held.db")));
    db->execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    auto other = Database::open(path(QStringLiteral("held.db")));
    // The second connection takes the exclusive lock and keeps it until the rollback at the end,
    // so each read through db in between has to fail.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    auto read = [&db] {
        try {
            db->queryValue(QStringLiteral("SELECT COUNT(*) FROM t"));
            ADD_FAILURE() << "a held database must be refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), DbError::Locked);
            reportError(QStringLiteral("Greska kod citanja!"), e);
        }
    };
    db->setBusyTimeout(50);
    read();
    EXPECT_EQ(ui.texts().size(), 1);
    // A wait of a minute is not waited within the same action.
    db->setBusyTimeout(60000);
    // Two reads with a minute's timeout must together end within 30 seconds, so even one real wait
    // would fail the check.
    const auto start = std::chrono::steady_clock::now();
    read();
    read();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(ui.texts().size(), 1);

    // Processing events marks the start of the user's next action, which makes the lock worth
    // waiting for and telling again.
    QCoreApplication::processEvents();
    db->setBusyTimeout(50);
    const auto again = std::chrono::steady_clock::now();
    read();
    // The lower bound proves that the wait happened again, where the reads before it failed at
    // once.
    EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(50));
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts()[1].startsWith(QStringLiteral("Baza je zauzeta na drugom ra~unaru!")));
    other->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    // Ends this action too, so what was told here does not silence a later test.
    QCoreApplication::processEvents();
}
