/*
 * Tests the login window from loading to the hand-over to the firm window. A test fills the
 * operator table in firme.mdb, loads the window, types into its boxes and clicks; the window then
 * answers with a message, by calling onLogin, or by offering the dialog for the first operator
 * through execDialog. These callbacks let a test count the calls and play the user without a
 * blocking dialog. The program state outlives each window, so the loops that log in repeatedly
 * reset it before each case.
 */
#include "app/frmLogin.h"
#include "app/operators.h"
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

class LoginTest : public BaseFolderTest {
protected:
    // QVariant fields let a row hold NULL or an access number too large for the program, which
    // typed fields would rule out.
    struct Row {
        QVariant login;
        QVariant pass;  // stored as given: a hash, empty, NULL or anything else
        QVariant pristup;
    };

    // firme.mdb in the default root with these operators, in this order.
    void makeOperators(const QList<Row>& rows)
    {
        QDir().mkpath(path("tarvelin"));
        Schema::createFirmeDatabase(path("tarvelin/firme.mdb"));
        auto db = Database::open(path("tarvelin/firme.mdb"));
        // Rows go in one by one, since the order decides which of two names differing only in case
        // is found first.
        for (const Row& row : rows)
            db->execute(QStringLiteral("INSERT INTO operateri (login, pass, Pristup) VALUES (?, ?, ?)"),
                        {row.login, row.pass, row.pristup});
    }

    static QString hash(const char* password)
    {
        return Operators::hashPassword(QString::fromUtf8(password));
    }

    QList<Row> storedOperators()
    {
        auto db = Database::open(path("tarvelin/firme.mdb"), true);
        QList<Row> rows;
        for (Recordset r = db->openRecordset(QStringLiteral("operateri")); !r.eof(); r.moveNext())
            rows.append({r["login"].value(), r["pass"].value(), r["Pristup"].value()});
        return rows;
    }

    // A loaded login window whose hook counts the hand-overs to the firm window.
    std::unique_ptr<frmLogin> loadedLogin()
    {
        auto login = std::make_unique<frmLogin>();
        // Both hooks are set before load(). The offer is only counted here, so the dialog for the
        // first operator neither opens nor blocks.
        login->onLogin = [this] { ++handedOver; };
        login->execDialog = [this](QDialog&) { ++offers; };
        EXPECT_TRUE(login->load()) << ui.texts().join(" | ").toStdString();
        return login;
    }

    static void type(frmLogin& login, const QString& name, const QString& password)
    {
        login.txtKorisnicko->setText(name);
        login.txtPas->setText(password);
    }

    int handedOver = 0;
    int offers = 0;
};

TEST_F(LoginTest, LoadChoosesTheRootAndPresetsThisYear)
{
    makeOperators({{"Ana", hash("tajna"), 0}});
    auto login = loadedLogin();
    EXPECT_EQ(programState().gPutanja, path("tarvelin/"));
    EXPECT_EQ(login->txtGodina->text(), QStringLiteral("2015"));
    EXPECT_TRUE(QFile::exists(path("KRX.txt")));
    EXPECT_EQ(login->txtPas->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(LoginTest, TheCheckFollowsTheOperatorTable)
{
    // Each row sets up one decision of the check. 70000 does not fit the 16-bit access number,
    // whose largest value is 32767; a NULL access is refused as well, with the same message.
    makeOperators({
        {"Ana", hash("tajna"), 0},
        {"ANA", hash("druga"), 5},     // differs only in case: never reached
        {"Pera", QVariant(), 3},        // no password
        {"Mika", "", 4},                // empty password
        {"o'Neil", hash("x'y"), 6},
        {"Zika", "tajna", 7},           // a password in the clear is no hash
        {"Bez", hash("b"), QVariant()}, // no firm access
        {"Velik", hash("v"), 70000},    // an access that does not fit
        {"\\URI]", hash("s"), 8},        // ĐURIĆ as stored
    });
    const QString unknown = QStringLiteral("Nepropisno korisnicko ime!");
    const QString wrong = QStringLiteral("Neispravna lozinka!");
    const QString noAccess = QStringLiteral("Operater nema ispravan pristup firmama!");
    struct Case {
        const char* login;
        const char* password;
        QString message;   // empty: accepted
        qint16 pristup = 0;
    };
    // Names ignore case but not surrounding spaces, passwords the reverse: "aNA" with "  tajna  "
    // gets in, while " Ana" is unknown and "Tajna" is wrong. For Pera three spaces trim to nothing
    // and match the missing password. "đurić" finds the name stored as \URI], but "djuric" is not
    // taken for the same name. Quotes and % are plain characters of a name, so the entries built
    // from them find no one.
    const Case cases[] = {
        {"Ana", "tajna", {}, 0},
        {"aNA", "  tajna  ", {}, 0},
        {" Ana", "tajna", unknown},
        {"Ana ", "tajna", unknown},
        {"Ana", "Tajna", wrong},
        {"Ana", "", wrong},
        {"ANA", "druga", wrong},
        {"pera", "", {}, 3},
        {"pera", "   ", {}, 3},
        {"pera", "x", wrong},
        {"MIKA", "", {}, 4},
        {"Mika", "x", wrong},
        {"O'NEIL", "x'y", {}, 6},
        {"' OR '1'='1", "", unknown},
        {"Ana' --", "tajna", unknown},
        {"%", "", unknown},
        {"Zika", "tajna", wrong},
        {"Bez", "b", noAccess},
        {"Velik", "v", noAccess},
        {"Nema", "", unknown},
        {"đurić", "s", {}, 8},
        {"ĐuRiĆ", "s", {}, 8},
        {"djuric", "s", unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " / " + c.password);
        ui.clear();
        // An accepted case leaves its year and access in the shared state; without the reset a
        // later refusal could not be told by their being 0.
        programState().reset();
        handedOver = 0;
        auto login = loadedLogin();
        login->show();
        type(*login, QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        login->cmdOK->click();

        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(" | ").toStdString();
            EXPECT_EQ(handedOver, 1);
            EXPECT_EQ(programState().gPristup, c.pristup);
            EXPECT_EQ(programState().gGodina, 2015);
            EXPECT_FALSE(login->isVisible());
            EXPECT_EQ(login->result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(ui.shown().size(), 1u);
            EXPECT_EQ(ui.shown()[0].text, c.message);
            EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
            EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Dralen"));
            EXPECT_EQ(handedOver, 0);
            EXPECT_EQ(programState().gGodina, 0);
            EXPECT_EQ(programState().gPristup, 0);
            EXPECT_TRUE(login->isVisible());
            // After a refusal both boxes keep what was typed, spaces included, so the user can
            // correct it.
            EXPECT_EQ(login->txtKorisnicko->text(), QString::fromUtf8(c.login));
            EXPECT_EQ(login->txtPas->text(), QString::fromUtf8(c.password));
        }
    }
    // With operators in the table, no failed login may bring up the offer of a first one.
    EXPECT_EQ(offers, 0);
}

TEST_F(LoginTest, AfterALoginNoCopyOfThePasswordStaysAndTheWindowIsGone)
{
    makeOperators({{"Ana", hash("tajna lozinka"), 0}});
    int opened = 0;
    QPointer<frmLogin> login = frmLogin::start([&] { ++opened; });
    ASSERT_FALSE(login.isNull());
    EXPECT_TRUE(login->isVisible());
    login->txtKorisnicko->setText("Ana");
    // Typed key by key: two spaces, 13 characters and one more space make the 16 that must be
    // zeroed below.
    QTest::keyClicks(login->txtPas, "  tajna lozinka ");
    // A QString copy shares its buffer until one side is changed the usual way, which would detach
    // and leave this copy intact. It can read as zeros only if the window wrote over the shared
    // buffer itself.
    const QString held = login->txtPas->text();  // shares the box's storage

    login->cmdOK->click();

    EXPECT_EQ(opened, 1);
    // The storage itself is overwritten, not only let go.
    EXPECT_EQ(held, QString(16, QChar(0)));
    for (const QLineEdit* box : login->findChildren<QLineEdit*>())
        EXPECT_FALSE(box->text().contains("tajna")) << box->objectName().toStdString();
    const ProgramState& state = programState();
    for (const QString& kept : {state.gPutanja, state.gAdresaFirme, state.gMesecObracuna, state.gUlazTekst,
                                state.gPozivNaBroj})
        EXPECT_FALSE(kept.contains("tajna")) << kept.toStdString();
    // Objects given to deleteLater() go only when their event is delivered, and no event loop runs
    // here, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login.isNull());
}

TEST_F(LoginTest, TheWorkingYearMustBeAWholeNumberElseTheLoginStays)
{
    // The empty password matches an empty entry, so the year alone decides each case.
    makeOperators({{"Ana", "", 2}});
    struct Case {
        const char* text;
        std::optional<qint16> year;  // nothing: refused
    };
    // Spaces around the number are allowed, other text is not, and 99999 is refused because it
    // exceeds 32767, the limit of qint16.
    const Case cases[] = {{"2014", 2014}, {" 2016 ", 2016}, {"abc", std::nullopt}, {"", std::nullopt},
                          {"2016. godina", std::nullopt}, {"99999", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui.clear();
        programState().reset();
        handedOver = 0;
        auto login = loadedLogin();
        login->show();
        type(*login, "Ana", "");
        login->txtGodina->setText(QString::fromLatin1(c.text));
        login->cmdOK->click();
        if (c.year) {
            EXPECT_EQ(handedOver, 1);
            EXPECT_EQ(programState().gGodina, *c.year);
            EXPECT_EQ(programState().gPristup, 2);
        } else {
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Godina\""))) << ui.texts()[0].toStdString();
            EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
            EXPECT_EQ(login->txtGodina->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(handedOver, 0);
            EXPECT_EQ(programState().gGodina, 0);
            EXPECT_TRUE(login->isVisible());
        }
    }
}

TEST_F(LoginTest, TheArrowsStepAYearTypedWholeWithinTheCalendarYears)
{
    makeOperators({{"Ana", "", 0}});
    auto login = loadedLogin();
    struct Case {
        const char* text;
        int clicksUp;
        int clicksDown;
        const char* result;  // nullptr: refused, the text stays
    };
    // The up clicks come first: 2015 goes to 2017 with two up and ends at 2014 after three down.
    // At 9999 and 1900 the step is swallowed without a message, whereas 0 and 32767, already
    // outside that range, are refused and stay as typed.
    const Case cases[] = {
        {"2015", 1, 0, "2016"}, {" 2015 ", 0, 1, "2014"}, {"2015", 2, 3, "2014"}, {"9999", 1, 0, "9999"},
        {"1900", 0, 1, "1900"}, {"", 1, 0, nullptr},       {" 2015x", 1, 0, nullptr}, {"2015.5", 1, 0, nullptr},
        {"0", 0, 1, nullptr},   {"32767", 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui.clear();
        login->txtGodina->setText(QString::fromLatin1(c.text));
        for (int i = 0; i < c.clicksUp; ++i)
            login->UpDown1Up->click();
        for (int i = 0; i < c.clicksDown; ++i)
            login->UpDown1Down->click();
        EXPECT_EQ(login->txtGodina->text(), QString::fromLatin1(c.result ? c.result : c.text));
        if (c.result) {
            EXPECT_TRUE(ui.shown().empty());
        } else {
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Godina\""))) << ui.texts()[0].toStdString();
        }
    }
}

TEST_F(LoginTest, KeysAndFocusWorkAsInTheWindow)
{
    makeOperators({{"Ana", hash("tajna"), 0}});
    {
        auto login = loadedLogin();
        login->show();
        // Focus changes are delivered only to an active window, and the selection on entering the
        // year box hangs on them.
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
        login->txtGodina->setFocus();
        EXPECT_EQ(login->txtGodina->selectedText(), QStringLiteral("2015"));

        type(*login, "ana", "tajna");
        QTest::keyClick(login->txtPas, Qt::Key_Return);  // Enter presses "Start"
        EXPECT_EQ(handedOver, 1);
        EXPECT_FALSE(login->isVisible());
    }
    // The counter starts again, so that the zero at the end speaks for the two ways of leaving,
    // Escape and the button.
    handedOver = 0;
    programState().reset();
    {
        auto login = loadedLogin();
        login->show();
        type(*login, "ana", "tajna");
        QTest::keyClick(login->txtKorisnicko, Qt::Key_Escape);
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(login->result(), QDialog::Rejected);
    }
    {
        auto login = loadedLogin();
        login->show();
        login->cmdIZlaz->click();
        EXPECT_FALSE(login->isVisible());
    }
    EXPECT_EQ(handedOver, 0);
    EXPECT_EQ(programState().gGodina, 0);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(LoginTest, AFreshBaseFolderOffersTheFirstOperator)
{
    // loadedLogin() is not used because its dialog hook only counts; here the hook has to act as
    // the user.
    frmLogin login;
    login.onLogin = [this] { ++handedOver; };
    QStringList messagesDuringOffer;
    // Runs in place of the modal dialog, so everything the user would do happens inside this call.
    login.execDialog = [&](QDialog& dialog) {
        ++offers;
        auto* first = qobject_cast<frmPrviOperater*>(&dialog);
        ASSERT_NE(first, nullptr);
        first->txtKorisnicko->setText(QStringLiteral("Ana"));
        first->txtPas->setText(QStringLiteral("tajna"));
        first->txtPas2->setText(QStringLiteral("tajan"));
        first->cmdOK->click();  // refused: the passwords differ
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);
        messagesDuringOffer = ui.texts();
        first->txtPas2->setText(QStringLiteral("tajna"));
        first->cmdOK->click();
    };
    ASSERT_TRUE(login.load());
    EXPECT_TRUE(QFile::exists(path("tarvelin/firme.mdb")));
    EXPECT_TRUE(QFile::exists(path("tarvelin/prazna/plate.mdb")));

    login.show();
    // Lets events queued while the window was shown run, so that an offer made that way has
    // happened before it is counted.
    QCoreApplication::processEvents();

    EXPECT_EQ(offers, 1);
    EXPECT_EQ(messagesDuringOffer, QStringList{"Lozinke nisu iste!"});
    const QList<Row> stored = storedOperators();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].login.toString(), QStringLiteral("Ana"));
    EXPECT_EQ(stored[0].pristup.toInt(), 0);
    // Three checks belong together: the stored text differs from the password, does not contain
    // it, and yet verifies against it.
    EXPECT_NE(stored[0].pass.toString(), QStringLiteral("tajna"));
    EXPECT_FALSE(stored[0].pass.toString().contains(QStringLiteral("tajna")));
    EXPECT_TRUE(Operators::passwordMatches(stored[0].pass.toString(), QStringLiteral("tajna")));

    // The new operator logs in at once.
    type(login, "ana", "tajna");
    login.cmdOK->click();
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(offers, 1);
}

TEST_F(LoginTest, ADeclinedOfferComesBackAfterAFailedStart)
{
    frmLogin login;
    login.onLogin = [this] { ++handedOver; };
    // The first offer is left at once; the second is tried with a password but no name.
    login.execDialog = [&](QDialog& dialog) {
        ++offers;
        if (offers == 1) {
            qobject_cast<frmPrviOperater*>(&dialog)->cmdIZlaz->click();
            return;
        }
        // An empty name is refused; the dialog stays until it is left.
        auto* first = qobject_cast<frmPrviOperater*>(&dialog);
        first->txtPas->setText(QStringLiteral("x"));
        first->txtPas2->setText(QStringLiteral("x"));
        first->cmdOK->click();
        first->cmdIZlaz->click();
    };
    ASSERT_TRUE(login.load());
    login.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(storedOperators().isEmpty());

    // Both boxes are empty, so the login itself fails with the first message; the offer then
    // returns and its missing name gives the second.
    login.cmdOK->click();
    EXPECT_EQ(ui.texts(), (QStringList{"Nepropisno korisnicko ime!", "Niste uneli korisnicko ime!"}));
    EXPECT_EQ(offers, 2);
    EXPECT_TRUE(storedOperators().isEmpty());
    EXPECT_EQ(handedOver, 0);
    EXPECT_TRUE(login.isVisible());
}

TEST_F(LoginTest, ARegisterThatCannotBeUsedStopsTheStart)
{
    QDir().mkpath(path("tarvelin"));
    QFile file(path("tarvelin/firme.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but is no database, so load() must fail here instead of creating a register
    // as it does in an empty folder.
    file.write("nije baza");
    file.close();

    frmLogin login;
    EXPECT_FALSE(login.load());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Datoteka " + path("tarvelin/firme.mdb") + " nije baza podataka!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must come through unchanged, not be replaced by a fresh register.
    EXPECT_EQ(file.readAll(), "nije baza");
    // Nothing to check against: "Start" does nothing.
    login.cmdOK->click();
    // The count is still the one from load(), so the click added no message.
    EXPECT_EQ(ui.shown().size(), 1u);
}

}  // namespace
