/*
 * Tests the program's input dialogs, message band and message boxes, and the helper functions that
 * call them. Some tests create a dialog and send it keys directly; others call a helper with
 * either the scripted service ui, which replays queued answers and records what was shown, or the
 * real dialogs. A real dialog blocks its caller, so the handler that checks and closes it is given
 * to onModal before the call. Results are read from the return value and from the shared program
 * state, where number, text, date and message answers each follow their own rule when nothing is
 * answered.
 */
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "app/shareddialogs.h"
#include "platform/yuascii.h"
#include "testsupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include "common/datebox.h"
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <functional>

namespace {
// Looked up anew for each key, so a key after Tab goes to the widget that Tab moved to. With no
// focus inside the dialog, the key goes to the dialog itself.
QWidget* focused(QDialog* dialog)
{
    return dialog->focusWidget() ? dialog->focusWidget() : dialog;
}

void press(QDialog* dialog, Qt::Key key)
{
    QTest::keyClick(focused(dialog), key);
}

void typeInto(QDialog* dialog, const QString& text)
{
    QTest::keyClicks(focused(dialog), text);
}

template <class Dialog>
Dialog* as(QDialog* dialog)
{
    // qobject_cast gives null for another class, and the failure then names the class that really
    // opened.
    auto* d = qobject_cast<Dialog*>(dialog);
    EXPECT_NE(d, nullptr) << "unexpected dialog " << dialog->metaObject()->className();
    return d;
}

class DialogsTest : public BaseFolderTest {
protected:
    // The real dialogs in place of the scripted ones, for one test.
    void useRealDialogs() { setMessageService(&real); }

    // A member, because the service is installed by address and has to live as long as the test
    // runs.
    DialogMessageService real;
};
}

TEST_F(DialogsTest, NumberDialogTakesOnlyAWholeNumberAndKeepsAnyOtherText)
{
    struct Case {
        const char* typed;  // replaces the preset "0", which is selected on entering
        std::optional<Money> expected;  // nothing: refused, the dialog stays open
        const char* refusal;
    };
    // The trailing ": " matters: the check below takes it as the sign that the typed text follows
    // in the message.
    const char* const notANumber = "U polju \"Unesite iznos\" nije ispravan broj: ";
    // fromUnits counts ten-thousandths: 0,001 is 10 units and 12.757,70 is 127577000. Where both
    // separators occur, the last one is the decimal one. A single separator before three digits is
    // ambiguous, so 60.000 is refused, but 0,001 can only be a fraction. Digits of other scripts
    // are refused as well.
    const Case cases[] = {
        {"0", Money(), ""},
        {"12,5", Money::fromDouble(12.5), ""},  // a decimal comma is the point
        {" 12 ", Money(12), ""},
        {"12.", Money(12), ""},
        {".5", Money::fromDouble(0.5), ""},
        {"-3.25", Money::fromDouble(-3.25), ""},  // each question applies its own range
        {"0,001", Money::fromUnits(10), ""},
        {"", {}, "Unesite broj u polje \"Unesite iznos\"!"},
        {"abc", {}, notANumber},
        {"1x00", {}, notANumber},
        {"12a", {}, notANumber},
        {"1.2.3", {}, notANumber},
        {"1e3", {}, notANumber},
        {"0x10", {}, notANumber},
        {"1,000.50", Money::fromUnits(10005000), ""},
        {"12.757,70", Money::fromUnits(127577000), ""},
        {"60.000", {}, "U polju \"Unesite iznos\" 60.000 mo`e biti 60 ili 60000: upi{ite jedan od ta dva broja!"},
        {"12 500", {}, notANumber},
        {"\u0661\u0662", {}, notANumber},
        {"0,00001", {}, "U polju \"Unesite iznos\" mo`e biti najvi{e 4 decimale posle zareza!"},
        {"99999999999999999999", {}, "U polju \"Unesite iznos\" je iznos van opsega koji program mo`e da ra~una!"},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        // Each case counts its own messages; without this the size check below would also see
        // those of earlier cases.
        ui.clear();
        frmULAZ dialog;
        // The refusals name the field by this label without its exclamation mark.
        dialog.lblNATPIS->setText(QStringLiteral("Unesite iznos!"));
        dialog.show();
        // The text is selected when the box gets the focus, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(dialog.txtULAZ->selectedText(), "0");
        // Entered again by any means, the text is selected again.
        dialog.cmdOK->setFocus();
        dialog.txtULAZ->setFocus();
        ASSERT_EQ(dialog.txtULAZ->selectedText(), "0");
        // Backspace removes the selected "0". insert() then puts the text in whole, without key
        // events, so blanks and non-Latin digits arrive exactly as listed.
        QTest::keyClick(dialog.txtULAZ, Qt::Key_Backspace);
        dialog.txtULAZ->insert(typed);
        QTest::keyClick(dialog.txtULAZ, Qt::Key_Return);
        EXPECT_EQ(dialog.answer(), c.expected);
        // An accepted answer closes the dialog, a refused one leaves it open.
        EXPECT_EQ(dialog.isVisible(), !c.expected.has_value());
        if (c.expected) {
            EXPECT_TRUE(ui.shown().empty());
            continue;
        }
        ASSERT_EQ(ui.shown().size(), 1u);
        const QString refusal = QString::fromUtf8(c.refusal);
        // For "12a" the expected message ends in "broj: 12a". The typed text appears there trimmed
        // and in the stored form, while the box keeps it unchanged.
        EXPECT_EQ(ui.shown()[0].text, refusal.endsWith(QLatin1String(": ")) ? refusal + unicodeToYu(typed.trimmed()) : refusal);
        // Kept as typed, for the correction.
        EXPECT_EQ(dialog.txtULAZ->text(), typed);
        EXPECT_TRUE(dialog.txtULAZ->hasFocus());
    }
}

TEST_F(DialogsTest, TheNumberDialogReadsWhatIsTypedAsItsQuestionsRangeMakesSure)
{
    frmULAZ dialog;
    dialog.lblNATPIS->setText(QStringLiteral("Unesite iznos!"));
    // The same text is refused as ambiguous when no range is set. An amount has two decimals, so
    // the three digits after the point can only be thousands.
    dialog.setRange(NumberRange::amount());
    dialog.txtULAZ->setText(QStringLiteral("60.000"));
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.answer(), Money(60000));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DialogsTest, AnswerOutsideItsQuestionsRangeIsAskedAgain)
{
    // A month: the answer must be whole and from 1 to 12.
    ui.answer(Money(13));
    // Answers are queued and each question takes the next one; the refusals in between use none
    // up. 13 falls outside 1 to 12, 2.5 is not whole, and 7 ends the loop.
    ui.answer(Money::fromDouble(2.5));
    ui.answer(Money(7));
    EXPECT_EQ(askWholeIn(QStringLiteral("Unesite mesec!"), 1, 12), 7);
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Unesite mesec!"),
                                       QStringLiteral("U polju \"Unesite mesec\" mora biti broj od 1 do 12!"),
                                       QStringLiteral("Unesite mesec!"),
                                       QStringLiteral("U polju \"Unesite mesec\" mora biti ceo broj!"),
                                       QStringLiteral("Unesite mesec!")}));
    // Asked again, the dialog shows the refused answer for the correction.
    EXPECT_EQ(ui.shown()[2].preset, QStringLiteral("13"));

    // An amount is 0 or more with two decimals; a closed dialog answers nothing.
    ui.clear();
    // The -5 is refused and asked again; the monostate then plays a closed dialog, which ends the
    // asking and does not bring another refusal.
    ui.answer(Money(-5));
    ui.answer(std::monostate{});
    EXPECT_EQ(askNumberIn(QStringLiteral("Iznos!"), NumberRange::amount()), std::nullopt);
    EXPECT_EQ(ui.texts().at(1), QStringLiteral("U polju \"Iznos\" broj ne sme biti negativan!"));
}

// Escape closes the input dialogs as their close box does: no answer.
TEST_F(DialogsTest, EscapeClosesTheInputDialogsWithoutAnAnswer)
{
    frmULAZ number;
    number.usePasswordCharacter();
    number.show();
    // Something is typed first, so the missing answer comes from Escape and not from an empty box.
    QTest::keyClicks(number.txtULAZ, "1234");
    QTest::keyClick(number.txtULAZ, Qt::Key_Escape);
    EXPECT_FALSE(number.isVisible());
    EXPECT_EQ(number.answer(), std::nullopt);

    frmULAZTEKST text;
    text.show();
    QTest::keyClick(text.txtULAZ, Qt::Key_Escape);
    EXPECT_FALSE(text.isVisible());
    EXPECT_EQ(text.answer(), std::nullopt);

    frmUlazDatum date;
    date.show();
    // The key goes to the button; a button does not use Escape, so it passes on to the dialog.
    QTest::keyClick(date.cmdOK, Qt::Key_Escape);
    EXPECT_FALSE(date.isVisible());
    EXPECT_EQ(date.answer(), std::nullopt);
}

TEST_F(DialogsTest, ClosedNumberDialogAnswersZeroEvenWithAPreset)
{
    useRealDialogs();
    // A leftover value, to show that the helper clears it before the dialog opens and does not
    // wait for the answer.
    programState().gUlazBroj = 99;
    onModal([](QDialog* dialog) {
        EXPECT_EQ(as<frmULAZ>(dialog)->txtULAZ->text(), "12.00");
        EXPECT_EQ(programState().gUlazBroj, Money());  // cleared when it opened
        dialog->close();
    });
    // Closing gives zero, not the preset 12, so callers have to look at the returned false to tell
    // this from a typed 0.
    EXPECT_FALSE(UlazBroj("Unesite broj", QString("12")));
    EXPECT_EQ(programState().gUlazBroj, Money());
}

// A preset stands as a box of the answer's range shows it: an amount in the
// one form of an amount, a count, hours or a rate plainly; confirmed as it
// stands, it is the preset number.
TEST_F(DialogsTest, APresetShowsInTheFormOfItsAnswerAndConfirmsAsItself)
{
    useRealDialogs();
    struct Case {
        const char* preset;
        NumberRange range;
        const char* shown;
        Money answer;
    };
    // Amounts get grouped thousands and at least two decimals, but 0.1234 keeps all four of its
    // own. A rate shows four decimals: 1.125 becomes 1.1250, which is 11250 units. The year 2024
    // is a whole number and gets no comma.
    const Case cases[] = {
        {"12757.7", NumberRange::money(), "12,757.70", Money::fromUnits(127577000)},
        {"1,234.5", NumberRange::amount(), "1,234.50", Money::fromUnits(12345000)},
        {"0.1234", NumberRange::money(), "0.1234", Money::fromUnits(1234)},
        {"-60000", NumberRange::money(), "-60,000.00", Money(-60000)},
        {"2024", NumberRange::whole(2000, 2100), "2024", Money(2024)},
        {"160", NumberRange::hours(), "160", Money(160)},
        {"1.125", NumberRange::rate(), "1.1250", Money::fromUnits(11250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        onModal([&c](QDialog* dialog) {
            EXPECT_EQ(as<frmULAZ>(dialog)->txtULAZ->text(), QString::fromLatin1(c.shown));
            // Return without typing: the grouped text, such as -60,000.00, must be read back as
            // the same number.
            press(dialog, Qt::Key_Return);
        });
        EXPECT_EQ(messages().askNumber(QStringLiteral("Unesite iznos"), QString::fromLatin1(c.preset), false, c.range),
                  c.answer);
    }
}

TEST_F(DialogsTest, PasswordCharacterLastsOneUse)
{
    useRealDialogs();
    onModal([](QDialog* dialog) {
        auto* d = as<frmULAZ>(dialog);
        typeInto(dialog, "4711");
        // Only the display is masked; the answer below is still read as 4711.
        EXPECT_EQ(d->txtULAZ->displayText(), "####");
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(UlazBroj("Unesite pristupni kod!", std::nullopt, true));
    EXPECT_EQ(programState().gUlazBroj, Money(4711));

    onModal([](QDialog* dialog) {
        auto* d = as<frmULAZ>(dialog);
        // Neither the earlier 4711 nor the mask carries over to the next question.
        EXPECT_EQ(d->txtULAZ->text(), "0");  // the design value again
        typeInto(dialog, "25");
        // The display is "25" and not "025", since typing replaces the selected "0".
        EXPECT_EQ(d->txtULAZ->displayText(), "25");
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(UlazBroj("Broj primeraka"));
    EXPECT_EQ(programState().gUlazBroj, Money(25));
}

TEST_F(DialogsTest, TextDialogAnswers)
{
    useRealDialogs();
    ProgramState& state = programState();

    // Confirmed without typing and without a preset: the design text "0".
    onModal([](QDialog* dialog) {
        // The helper takes the stored form and the label shows real letters: [ becomes Š and }
        // becomes ć.
        EXPECT_EQ(as<frmULAZTEKST>(dialog)->lblNATPIS->text(), QString::fromUtf8("Šifra plaćanja"));
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(UlazTekst("[ifra pla}anja"));
    EXPECT_EQ(state.gUlazTekst, "0");

    // Typed text is kept untrimmed, in the stored form.
    onModal([](QDialog* dialog) {
        // The way back: the typed Č and č are stored as ^ and ~, and both outer blanks stay.
        as<frmULAZTEKST>(dialog)->txtULAZ->setText(QString::fromUtf8(" Čačak "));
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(UlazTekst("Mesto", QString("F")));
    EXPECT_EQ(state.gUlazTekst, " ^a~ak ");

    // Closed: an empty text, whatever the earlier question answered.
    onModal([](QDialog* dialog) {
        EXPECT_EQ(as<frmULAZTEKST>(dialog)->txtULAZ->text(), "F");
        dialog->close();
    });
    // The text is emptied although the preset was F and the state still held " ^a~ak ".
    EXPECT_FALSE(UlazTekst("Unesite slovo diska!", QString("F")));
    EXPECT_EQ(state.gUlazTekst, "");
}

TEST_F(DialogsTest, DateDialogKeepsThePreviousDateWhenClosed)
{
    useRealDialogs();
    ProgramState& state = programState();

    onModal([](QDialog* dialog) {
        auto* d = as<frmUlazDatum>(dialog);
        EXPECT_EQ(d->dtUlaz->text(), "14.03.2015");
        // The focus starts on the OK button, so Return alone confirms the date shown.
        EXPECT_EQ(dialog->focusWidget(), d->cmdOK);
        d->dtUlaz->setDate(QDate(2015, 2, 28));
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(UlazDatum("Datum isplate", QDate(2015, 3, 14)));
    EXPECT_EQ(state.gUlazDatum, QDate(2015, 2, 28));

    onModal([](QDialog* dialog) { dialog->close(); });
    EXPECT_FALSE(UlazDatum("Datum isplate", QDate(2015, 3, 14)));
    // Unlike the number and the text, the date is not cleared: it stays at the 28 February
    // confirmed before, not at the preset 14 March.
    EXPECT_EQ(state.gUlazDatum, QDate(2015, 2, 28));
}

TEST_F(DialogsTest, MessageBandAnswersOnlyAfterTheFocusMoves)
{
    struct Case {
        const char* name;
        bool daNe;
        std::vector<Qt::Key> keys;
        std::optional<int> expected;  // nothing: still open
    };
    // The answers are 0 for OK, 1 for DA and 2 for NE. Enter or Space straight after opening does
    // nothing, so a key meant for the previous window cannot answer. The first Tab reaches OK or
    // DA, the second NE. Escape needs no Tab and means NE on a question, even with the focus on
    // DA.
    const std::vector<Case> cases{
        {"Enter right after opening", false, {Qt::Key_Return}, std::nullopt},
        {"Space right after opening", true, {Qt::Key_Space}, std::nullopt},
        {"Escape on a message", false, {Qt::Key_Escape}, 0},
        {"Escape on a question", true, {Qt::Key_Escape}, 2},
        {"Tab to DA, Escape", true, {Qt::Key_Tab, Qt::Key_Escape}, 2},
        {"Tab, Enter on a message", false, {Qt::Key_Tab, Qt::Key_Return}, 0},
        {"Tab, Enter on a question", true, {Qt::Key_Tab, Qt::Key_Return}, 1},
        {"Tab, Tab, Enter on a question", true, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMSG dialog;
        // The arguments are the text, the seconds until the band closes by itself (0 for no limit)
        // and whether it asks DA or NE.
        dialog.prepare("Poruka", 0, c.daNe);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (Qt::Key key : c.keys)
            press(&dialog, key);
        EXPECT_EQ(dialog.answer(), c.expected);
        EXPECT_EQ(dialog.isVisible(), !c.expected.has_value());
    }
}

TEST_F(DialogsTest, MessageBandHasNoCloseBoxAndShowsTheRightButtons)
{
    frmMSG dialog;
    dialog.prepare("Da li ste sigurni?", 0, true);
    dialog.show();
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.cmdOK->isVisible());
    EXPECT_TRUE(dialog.cmdDA->isVisible());
    EXPECT_TRUE(dialog.cmdNE->isVisible());
    // The default button is neither DA nor NE, so Enter before a Tab chooses neither of them.
    EXPECT_TRUE(dialog.Command1->isDefault());
    EXPECT_FALSE(dialog.cmdDA->isDefault() || dialog.cmdNE->isDefault());

    // close() is ignored while the question is unanswered; only an answer makes the band go away.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.cmdNE, Qt::LeftButton);
    EXPECT_EQ(dialog.answer(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogsTest, MessageBandTimerClosesWithoutAnAnswer)
{
    frmMSG dialog;
    dialog.prepare("Poruka", 0, false);
    EXPECT_FALSE(dialog.Timer1->isActive());
    // Seconds become milliseconds with a ceiling: 40 would be 40000 but is held at 32000, while 3
    // gives 3000.
    dialog.prepare("Poruka", 40, false);
    EXPECT_EQ(dialog.Timer1->interval(), 32000);
    dialog.prepare("Poruka", 3, false);
    EXPECT_TRUE(dialog.Timer1->isActive());
    EXPECT_EQ(dialog.Timer1->interval(), 3000);

    dialog.show();
    // Restarted with one millisecond, so the test does not wait the full three seconds.
    dialog.Timer1->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_FALSE(dialog.answer().has_value());
}

TEST_F(DialogsTest, PrikaziPorukuWritesTheAnswerIntoTheState)
{
    // Plays a band whose time ran out: no answer at all, which is different from the 0 of an
    // acknowledged message.
    class TimedOut : public ScriptedMessageService {
    public:
        std::optional<int> showMessage(const QString&, int, bool) override { return std::nullopt; }
    };
    ProgramState& state = programState();

    ui.answer(1);
    // The third argument makes it a question: with 5 here the band has DA and NE, and without it,
    // as below, only OK.
    EXPECT_EQ(PrikaziPoruku("Da li ste sigurni?", 0, 5), 1);
    EXPECT_EQ(state.gOdgovor, 1);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].daNe);

    EXPECT_EQ(PrikaziPoruku("Gotovo"), 0);  // a message is acknowledged with "OK"
    EXPECT_FALSE(ui.shown()[1].daNe);

    // Set beforehand so that the returned 2 can only be the earlier answer; a time-out leaves
    // gOdgovor as it was.
    state.gOdgovor = 2;
    TimedOut timer;
    setMessageService(&timer);
    EXPECT_EQ(PrikaziPoruku("Poruka", 3, 1), 2);  // the earlier answer stays
}

TEST_F(DialogsTest, RealMessageBandThroughPrikaziPoruku)
{
    useRealDialogs();
    onModal([](QDialog* dialog) {
        EXPECT_EQ(as<frmMSG>(dialog)->lblNATPIS->text(), QString::fromUtf8("Završen je update baze!"));
        press(dialog, Qt::Key_Return);  // nothing yet
        EXPECT_TRUE(dialog->isVisible());
        // The first Tab goes to DA and the second to NE, hence the answer 2.
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(PrikaziPoruku("Zavr{en je update baze!", 0, 1), 2);
}

TEST_F(DialogsTest, InputHelpersThroughTheScriptedService)
{
    ProgramState& state = programState();
    // Old values in all three fields. With no answer queued each question counts as closed: number
    // and text are cleared, the date stays.
    state.gUlazBroj = 5;
    state.gUlazTekst = "staro";
    state.gUlazDatum = QDate(2014, 1, 2);

    EXPECT_FALSE(UlazBroj("Broj"));
    EXPECT_EQ(state.gUlazBroj, Money());
    EXPECT_FALSE(UlazTekst("Tekst"));
    EXPECT_EQ(state.gUlazTekst, "");
    EXPECT_FALSE(UlazDatum("Datum", QDate(2015, 3, 14)));
    EXPECT_EQ(state.gUlazDatum, QDate(2014, 1, 2));

    ui.answer(Money::fromDouble(7.5));
    EXPECT_TRUE(UlazBroj("Kod", QString("1"), true));
    EXPECT_EQ(state.gUlazBroj, Money::fromDouble(7.5));
    // Index 3 is the fourth question, after the three unanswered ones. The password flag and the
    // preset must reach the service unchanged.
    EXPECT_TRUE(ui.shown()[3].password);
    EXPECT_EQ(ui.shown()[3].preset, QString("1"));
}

TEST_F(DialogsTest, MessageBoxShowsTheConvertedText)
{
    useRealDialogs();
    onModal([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("Greška!"));
        EXPECT_EQ(box->windowTitle(), "Dralen");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    });
    messages().message("Gre{ka!", MessageIcon::Error);

    onModal([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        // Clicking the button also ends the box, and confirm() can return.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(messages().confirm("Brisanje?"));
}

// A button's text as the user reads it: without the mnemonic's "&".
QString shown(const QAbstractButton* button)
{
    // A missing button gives an empty text, so the comparison fails with a readable message.
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
}

TEST_F(DialogsTest, QtsOwnButtonsAndMenusSpeakSerbian)
{
    // These texts are Qt's own, so they come out in Serbian only if a translation for Qt is
    // installed in the application.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No | QDialogButtonBox::Close | QDialogButtonBox::Save);
    const std::pair<QDialogButtonBox::StandardButton, const char*> standard[] = {
        {QDialogButtonBox::Ok, "U redu"}, {QDialogButtonBox::Cancel, "Otkaži"}, {QDialogButtonBox::Yes, "Da"},
        {QDialogButtonBox::No, "Ne"},     {QDialogButtonBox::Close, "Zatvori"}, {QDialogButtonBox::Save, "Sačuvaj"}};
    for (const auto& [which, text] : standard)
        EXPECT_EQ(shown(buttons.button(which)), QString::fromUtf8(text));

    QLineEdit box;
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    // An entry may carry its shortcut after a tab character; section() keeps just the part before
    // it.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << QString(a->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(entries, (QStringList{"Poništi", "Ponovi", "Iseci", "Kopiraj", "Nalepi", "Obriši", "Izaberi sve"}));

    // The file dialog the program shows for saving.
    useRealDialogs();
    onModal([](QDialog* dialog) {
        QStringList texts;
        // Buttons with only an icon have no text and are skipped. The search goes through child
        // widgets, so the dialog has to be Qt's own and not the platform's.
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty())
                texts << shown(b);
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            texts << QString(l->text()).remove(QLatin1Char('&'));
        EXPECT_TRUE(texts.contains(QStringLiteral("Sačuvaj"))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Otkaži")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Ime fajla:")));
        dialog->reject();
    });
    // Rejecting the dialog yields no file name, although one was proposed.
    EXPECT_FALSE(messages().askSaveFile("Snimanje", path("a.xml"), "XML (*.xml)").has_value());
}

TEST_F(DialogsTest, MessageBoxesAnswerOnDaNeAndUredu)
{
    useRealDialogs();
    onModal([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(shown(box->button(QMessageBox::Yes)), QStringLiteral("Da"));
        EXPECT_EQ(shown(box->button(QMessageBox::No)), QStringLiteral("Ne"));
        // "Da" is the default button, so Enter confirms.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(messages().confirm("Brisanje?"));

    onModal([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        // The detail text given to reportError adds a second button, so the way out can no longer
        // be found by there being just one.
        ASSERT_EQ(box->buttons().size(), 2);  // the detail button beside it
        EXPECT_EQ(shown(box->button(QMessageBox::Ok)), QStringLiteral("U redu"));
        QStringList texts;
        for (const QAbstractButton* b : box->buttons())
            texts << shown(b);
        EXPECT_TRUE(texts.contains(QString::fromUtf8("Prikaži detalje..."))) << texts.join(QLatin1Char('|')).toStdString();
        box->accept();
    });
    reportError("Gre{ka!", QStringLiteral("detail"));
}

// Escape closes every box the program asks or tells through as its way out:
// "Ne" to a question, "U redu" to a message, nothing to a question of a number.
TEST_F(DialogsTest, EscapeClosesEveryBoxAsItsWayOut)
{
    useRealDialogs();
    // The key goes to the dialog itself and not to the focused widget. Each call below needs its
    // own onModal first, as one handler serves one box.
    auto escape = [](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    };
    onModal(escape);
    EXPECT_FALSE(messages().confirm("Brisanje?"));
    onModal(escape);
    messages().message("Gotovo!", MessageIcon::Information);
    onModal(escape);
    reportError("Gre{ka!", QStringLiteral("detail"));
    onModal(escape);
    EXPECT_FALSE(UlazAdministratora(QStringLiteral("Unesite sifru!")));
    // Starts from the opposite answer, so the 2 must come from Escape and not from a kept value.
    programState().gOdgovor = 1;
    onModal(escape);
    EXPECT_EQ(PrikaziPoruku(QStringLiteral("Da li ste sigurni?"), 0, 1), 2);
}

TEST_F(DialogsTest, AReportedErrorShowsItsSentenceWithTheDriversTextAsDetail)
{
    useRealDialogs();
    onModal([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("Greška kod snimanja banke!"));
        // The detail is the exception's what(), shown as it is; only the sentence is converted
        // from the stored form.
        EXPECT_EQ(box->detailedText(), "database is locked");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), "Dralen");
        box->accept();
    });
    reportError("Gre{ka kod snimanja banke!", std::runtime_error("database is locked"));
}
