// The loan editor: what a new loan starts with, how the period and the split
// count, what a save checks and writes, loading and deleting a loan, and how
// each opening starts it afresh and refreshes the window that opened it.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/frmKrediti.h"
#include "master/frmObustaveRadnik.h"
#include "masterfixture.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

// Records how often the editor asks its opener to refresh. The tests pass it to open() and read
// the count after a save or a delete, so a refused action shows as 0 and a completed one as 1.
class Opener : public QWidget, public LoanOpener {
public:
    void refreshLoans() override { ++refreshes; }
    int refreshes = 0;
};

// Each test starts with employee 5, one live party in party_ and the two-part setting. The editor
// itself is not opened here, so a test can still change the setting or add rows before the window
// reads them.
class KreditiWindowTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use the database and the
        // window registry.
        ChildWindowTest::SetUp();
        // Both windows are registered as factories. The registry builds one when it is asked for,
        // which is why openLoanWindow() and openChild() can be used without creating a window
        // here.
        WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new frmKrediti; });
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
        naPolaMeseca(true);
        // Names are stored with signs in place of the Serbian letters: } is read back as ć, ~ as č
        // and ^ as Č. So 'Petrovi}' has to appear in the window as "Petrović", and a window that
        // skips the conversion fails the checks below.
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Ime, Prezime, radno_mesto, JMBG) "
                                    "VALUES (5, 'Ana', 'Petrovi}', 'Voza~', '0101990710001')"));
        party_ = party("Banka ^a~ak", false, true);
    }

    // Switches between an instalment paid in two parts and one paid whole. The tests call it
    // before open(), so that the window is built under the chosen setting.
    void naPolaMeseca(bool dvaDela)
    {
        // The shared settings recordset is released before its table is emptied and opened again
        // after the new row is in. Without the reopening the program state would have no settings
        // to read.
        programState().gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (?)"), {dvaDela ? 1 : 0});
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
    }
    // Adds a party of Tip 3, the kind the loan windows offer, with a fixed account number. The
    // name is given in the stored form, so "Banka ^a~ak" is shown as "Banka Čačak".
    qint32 party(const char* naziv, bool obrisana = false, bool zbirno = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, tekuci_Racun, obrisana, zbirno_placanje) "
                                    "VALUES (?, 3, '160-1-1', ?, ?)"),
                     {QString::fromLatin1(naziv), obrisana ? 1 : 0, zbirno ? 1 : 0});
        // The highest number belongs to the row just inserted as long as numbers grow. The loan
        // helper below relies on the same rule.
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toInt();
    }
    // Stores a loan directly, past the editor's checks. The parts 400 and 700 do not add up to the
    // 1000 of the instalment on purpose: a window that recomputed them on loading would show
    // something else. The 12 months fit only the default dates, so a test with another period can
    // see whether a save counts them again.
    qint32 loan(const char* od = "2025-01-01", const char* doo = "2025-12-01")
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, valuta, "
                                    "prvi_deo, drugi_deo, sifra_placanja, model, POziv_na_broj, Opis, ukupno_meseci) "
                                    "VALUES (?, 5, ?, ?, 1000, 1, 400, 700, '221', '97', '12-34 ', 'Stan ', 12)"),
                     {party_, QString::fromLatin1(od), QString::fromLatin1(doo)});
        return db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toInt();
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text, while the loan
    // number is bound. Callers pass fixed column names.
    QVariant stored(const char* column, qint32 idOr)
    {
        return db().queryValue(QStringLiteral("SELECT %1 FROM obustave_radnici WHERE id_or = ?").arg(QString::fromLatin1(column)),
                               {idOr});
    }
    // Counts the whole table, whatever the employee or party, so 0 after a refused save proves
    // that no row was written at all.
    int loans() { return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")).toInt(); }

    // The editor inside an active main window, so typing has the focus it needs.
    frmKrediti* open(QWidget* opener = nullptr)
    {
        // Showing and waiting is needed once per test; a later open() finds the main window
        // visible and skips it. EXPECT is used since ASSERT returns without a value and cannot
        // stand in a function that returns a pointer.
        if (!mainWindow->isVisible()) {
            mainWindow->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        }
        // Goes through the program's own entry point, so the fresh start of each opening is part
        // of what the tests see. The cast yields null if no loan editor came back.
        LoanWindow* loan = openLoanWindow(opener);
        return dynamic_cast<frmKrediti*>(loan);
    }
    // Real key strokes are sent because the editor tells typing from a value set by code: typed
    // amounts are split, set ones are not.
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        // In a line edit the old text is selected so that the first key replaces it. A combo box
        // is not a QLineEdit, so the cast gives null and its text is left unselected.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
        QTest::keyClicks(box, text);
    }
    // Months are given as 1 to 12 and turned into list positions 0 to 11. Years go in as text,
    // which allows a year outside the list, such as 2031, or one that is no number, such as
    // "2025x".
    static void period(frmKrediti* w, int mesecOd, const char* godinaOd, int mesecDo, const char* godinaDo)
    {
        w->cmbMEsec->setCurrentIndex(mesecOd - 1);
        w->cmbGod->setEditText(QString::fromLatin1(godinaOd));
        w->cmBMesec2->setCurrentIndex(mesecDo - 1);
        w->cmbGod2->setEditText(QString::fromLatin1(godinaDo));
    }
    // An employee, the party and an instalment: everything a save asks for.
    void fill(frmKrediti* w, const char* iznos = "250")
    {
        // The amount is set by code, not typed, so the part boxes are left as they were. A test
        // that needs a split has to use type() instead.
        w->setEmployeeText(QStringLiteral("5"));
        w->setPartyText(QString::number(party_));
        w->txtIZnos->setText(QString::fromLatin1(iznos));
    }
    // Asks for both presence and visibility, because a closed window may stay registered until its
    // deferred deletion has run.
    bool isOpen() { return WindowRegistry::find(QStringLiteral("frmKrediti")) != nullptr && WindowRegistry::find(QStringLiteral("frmKrediti"))->isVisible(); }
    // Gives an empty text when no message was shown, so a missing message fails as a plain text
    // difference and does not read the end of an empty list.
    QString lastText() const { return ui.shown().empty() ? QString() : ui.shown().back().text; }

    qint32 party_ = 0;
};

// March 2015 is expected as the current month whatever day the test runs, so the date the window
// uses has to be held fixed by the fixture.
TEST_F(KreditiWindowTest, NewLoanStartsInTheCurrentMonthWithTheLookUps)
{
    // Inserted before the window opens so that the drop-down loads it. It has a higher number than
    // party_ but comes first in the list, "Alfa" before "Banka", so the order is by name and not
    // by number.
    const qint32 obrisana = party("Alfa obrisana", true);
    frmKrediti* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbMEsec->currentText(), QStringLiteral("3 - Mart"));
    EXPECT_EQ(w->cmBMesec2->currentText(), QStringLiteral("3 - Mart"));
    EXPECT_EQ(w->cmbGod->currentText(), QStringLiteral("2015"));
    EXPECT_EQ(w->cmbGod->count(), 3);
    // Item 8 is the ninth entry, so the list for the end of the period runs longer than the three
    // years offered for its start.
    EXPECT_EQ(w->cmbGod2->itemText(8), QStringLiteral("2021"));
    // Start and end are both counted, so a loan that starts and ends in March has one month, not
    // none.
    EXPECT_EQ(w->lblMeseci->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblIznos->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->cmbValuta->currentText(), QStringLiteral("0 - RSD"));
    EXPECT_EQ(w->cmdSnimi->text(), QStringLiteral("Snimi"));
    EXPECT_FALSE(w->txt2Deo->isHidden());

    // The drop-down offers deleted parties by name; only a live one shows.
    ASSERT_EQ(w->cmbPartija->count(), 2);
    EXPECT_EQ(w->cmbPartija->itemText(1), QStringLiteral("Banka Čačak 160-1-1"));
    w->cmbPartija->setCurrentIndex(1);
    EXPECT_EQ(w->txtId_Kredit()->text(), QString::number(party_));
    EXPECT_EQ(w->txtKNaziv->text(), QStringLiteral("Banka Čačak"));
    EXPECT_EQ(w->lblZbir->text(), QStringLiteral("1 - Plaćanje preko zbirnog naloga"));
    // The number of a deleted party still reaches the box, but the look-up finds no live party and
    // empties the name and the collective-payment label left by the previous choice.
    w->cmbPartija->setCurrentIndex(0);
    EXPECT_EQ(w->txtId_Kredit()->text(), QString::number(obrisana));
    EXPECT_TRUE(w->txtKNaziv->text().isEmpty());
    EXPECT_TRUE(w->lblZbir->text().isEmpty());
    w->cmbPartija->setCurrentIndex(1);
    // The typed letter makes the text match no entry, so the chosen number is dropped. The details
    // follow the number, which is why the account empties too.
    type(w->cmbPartija, QStringLiteral("x"));
    EXPECT_TRUE(w->txtId_Kredit()->text().isEmpty());
    EXPECT_TRUE(w->txtKTekuci->text().isEmpty());

    w->setEmployeeText(QStringLiteral("5"));
    EXPECT_EQ(w->txtPrezime->text(), QStringLiteral("Petrović"));
    EXPECT_EQ(w->txtRM->text(), QStringLiteral("Vozač"));
    // Employee 6 does not exist. The fields must empty, or the name of employee 5 would stand
    // beside a number that is not hers, and no message is shown for it.
    w->setEmployeeText(QStringLiteral("6"));
    EXPECT_TRUE(w->txtIme->text().isEmpty());
    EXPECT_TRUE(w->txtJMBG->text().isEmpty());
    EXPECT_TRUE(ui.shown().empty());
}

// Follows the period through counting, refusal and storing. The refused cases run first against an
// empty table, so the one valid save at the end must leave exactly one row.
TEST_F(KreditiWindowTest, PeriodCountsItsMonthsAndTheSaveStoresFirstDays)
{
    frmKrediti* w = open();
    fill(w);
    // November, December, January and February make 4 months across the turn of the year, and 4
    // instalments of 250 give the total of 1,000.00.
    period(w, 11, "2024", 2, "2025");
    EXPECT_EQ(w->lblMeseci->text(), QStringLiteral("4"));
    EXPECT_EQ(w->lblIznos->text(), QStringLiteral("1,000.00"));

    // Refused periods: backwards, and (counted again on save) a month or a year
    // that is none, named by its part of the period.
    struct Case {
        int mesecOd;
        const char* godinaOd;
        // Kept as text, unlike the start month, so that a case can hold a month that is not in the
        // list.
        const char* mesecDoTekst;
        const char* godinaDo;
        const char* poruka;
    };
    // Month and year have to be checked before the two ends are compared. Counted as year times 12
    // plus month, month 13 of 2024 equals January 2025 and would pass as one month, and month 0 of
    // 2026 equals December 2025 and would pass as twelve. Where both years are 20255 the message
    // names the start, so the start is checked first.
    const Case refused[] = {
        {5, "2025", "4 - April", "2025", "Nije dobar period otplate!"},
        {1, "2025", "13", "2024", "U polju \"Kraj otplate\" mora biti broj od 1 do 12!"},
        {1, "2025", "0", "2026", "U polju \"Kraj otplate\" mora biti broj od 1 do 12!"},
        {1, "2025", "7abc", "2026", "U polju \"Kraj otplate\" nije ispravan broj: 7abc"},
        {1, "2025", "12 - Decembar", "25", "U polju \"Kraj otplate\" mora biti broj od 1900 do 9999!"},
        {1, "20255", "12 - Decembar", "20255", "U polju \"Po~etak otplate\" mora biti broj od 1900 do 9999!"},
        {1, "2025x", "12 - Decembar", "2025", "U polju \"Po~etak otplate\" nije ispravan broj: 2025x"},
        {1, "", "12 - Decembar", "2025", "Unesite broj u polje \"Po~etak otplate\"!"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.mesecDoTekst + std::string(" ") + c.godinaDo);
        // Cleared for each case, so that a message left by the previous case cannot satisfy the
        // check.
        ui.clear();
        // The end month is first set to January and then overwritten with the text of the case,
        // because period() can only pick months from the list.
        period(w, c.mesecOd, c.godinaOd, 1, c.godinaDo);
        w->cmBMesec2->setEditText(QString::fromLatin1(c.mesecDoTekst));
        w->cmdSnimi_Click();
        EXPECT_EQ(lastText(), QString::fromLatin1(c.poruka));
        EXPECT_EQ(ui.shown().back().icon, MessageIcon::Warning);
    }
    EXPECT_EQ(loans(), 0);

    period(w, 1, "2025", 12, "2025");
    // The position in the currency list is also the stored number: choosing entry 2 has to write
    // 2.
    w->cmbValuta->setCurrentIndex(2);
    w->txtSifra->setText(QStringLiteral(" 221 "));
    w->txtModel->setText(QStringLiteral(" 97"));
    w->txtPoziv->setText(QStringLiteral("  12-34  "));
    w->txtOpis->setPlainText(QStringLiteral(" Stan u Čačku "));
    w->cmdSnimi_Click();
    // An assertion, not an expectation, because the checks after it read the row and mean nothing
    // without one.
    ASSERT_EQ(loans(), 1);
    const qint32 id = db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toInt();
    // The boxes give month and year only, so day 1 is added for both ends. The end is the first
    // day of the last month, not its last day.
    EXPECT_EQ(stored("POCETAK", id).toString(), QStringLiteral("2025-01-01"));
    EXPECT_EQ(stored("kraj", id).toString(), QStringLiteral("2025-12-01"));
    EXPECT_EQ(stored("ukupno_meseci", id).toInt(), 12);
    EXPECT_EQ(stored("id_obustava", id).toInt(), party_);
    EXPECT_EQ(stored("ID_RADNIK", id).toInt(), 5);
    EXPECT_EQ(stored("Iznos", id).toDouble(), 250);
    EXPECT_EQ(stored("valuta", id).toInt(), 2);
    EXPECT_EQ(stored("sifra_placanja", id).toString(), QStringLiteral("221"));
    EXPECT_EQ(stored("model", id).toString(), QStringLiteral("97"));
    // Blanks around the reference are removed and one is put behind it, so "  12-34  " becomes
    // "12-34 ". The description is stored the same way, while code and model are stored with no
    // blank at all.
    EXPECT_EQ(stored("POziv_na_broj", id).toString(), QStringLiteral("12-34 "));
    EXPECT_EQ(stored("Opis", id).toString(), QStringLiteral("Stan u ^a~ku "));
    EXPECT_FALSE(isOpen());
}

TEST_F(KreditiWindowTest, TypedInstalmentSplitsAndTypedPartsAddUp)
{
    frmKrediti* w = open();
    // The first part is half of the instalment rounded down to a whole amount and the second takes
    // the rest: half of 1001 is 500.5, so 500 and 501. The two always add up to what was typed.
    type(w->txtIZnos, QStringLiteral("1001"));
    EXPECT_EQ(w->txt1Deo->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("501.00"));
    // Typing into a part works the other way round: the other part stays and the instalment
    // becomes the sum, 300 + 501 = 801.
    type(w->txt1Deo, QStringLiteral("300"));
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("801.00"));
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("501.00"));
    // Half of 1000.50 is 500.25, cut to 500.00, so the odd 0.50 ends up in the second part.
    type(w->txtIZnos, QStringLiteral("1000.50"));
    EXPECT_EQ(w->txt1Deo->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("500.50"));
    // A decimal comma is the decimal point: "1000,50" never counts as 1000,
    // nor "1.000,50" as 1; what is typed stays as typed.
    for (const char* typed : {"1000,50", "1.000,50", "1,000.50"}) {
        type(w->txtIZnos, QString::fromLatin1(typed));
        EXPECT_EQ(w->txtIZnos->text(), QString::fromLatin1(typed));
        EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("500.50"));
    }
    // The program's own writes never split.
    w->txt1Deo->setFocus();
    w->txtIZnos->setText(QStringLiteral("40"));
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("500.50"));
}

TEST_F(KreditiWindowTest, OnePartHidesThePartsAndStoresTheWholeInstalmentAsSecond)
{
    // Set before open(), which then hides the part boxes and their labels.
    naPolaMeseca(false);
    frmKrediti* w = open();
    EXPECT_TRUE(w->txt1Deo->isHidden());
    EXPECT_TRUE(w->lbl2Deo->isHidden());
    w->setEmployeeText(QStringLiteral("5"));
    w->setPartyText(QString::number(party_));
    type(w->txtIZnos, QStringLiteral("1000"));
    // The hidden second box still receives the whole amount, because the save writes the parts to
    // the row also when they are not shown. First and second part together stay equal to the
    // instalment: 0 + 1000.
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("1,000.00"));
    w->cmdSnimi_Click();
    ASSERT_EQ(loans(), 1);
    const qint32 id = db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toInt();
    EXPECT_EQ(stored("prvi_deo", id).toDouble(), 0);
    EXPECT_EQ(stored("drugi_deo", id).toDouble(), 1000);
    // Nothing was entered here. The blank put behind the trimmed reference is all that is left, so
    // an empty reference is stored as a single space.
    EXPECT_EQ(stored("POziv_na_broj", id).toString(), QStringLiteral(" "));
}

// Satisfies one check after another in the same window, so each step shows which check comes next
// and that the earlier ones now pass.
TEST_F(KreditiWindowTest, SaveChecksEmployeePartyAndInstalmentInTurn)
{
    const qint32 obrisana = party("Obrisana", true);
    frmKrediti* w = open();
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Niste izabrali radnika!"));
    w->setEmployeeText(QStringLiteral("5"));
    // A deleted party's number is treated as no choice at all. The check therefore rests on
    // finding a live party, not on the box being filled.
    w->setPartyText(QString::number(obrisana));
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Niste izabrali kreditnu partiju!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Warning);
    EXPECT_TRUE(w->txtId_Kredit()->hasFocus());

    w->setPartyText(QString::number(party_));
    w->txtIZnos->setText(QString());
    ui.clear();
    // The answer is queued before the click because the question is answered while the save runs.
    // An empty amount gives a notice and then a question, and No stops the save and returns the
    // focus to the amount.
    ui.answer(false);
    w->cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList({"Niste uneli iznos!", "Da li zelite da snimite kredit sa iznosom 0?"}));
    EXPECT_EQ(ui.shown()[1].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(loans(), 0);
    EXPECT_TRUE(w->txtIZnos->hasFocus());

    // The same save with Yes goes through and stores 0, so an empty instalment is allowed once it
    // is confirmed.
    ui.answer(true);
    w->cmdSnimi_Click();
    ASSERT_EQ(loans(), 1);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Iznos FROM obustave_radnici")).toDouble(), 0);
}

TEST_F(KreditiWindowTest, InstalmentIsOneAmountAsTypedOrRefusedNamingItsBox)
{
    struct Case {
        const char* typed;
        double stored;  // < 0: refused, nothing saved
    };
    // The last separator decides. In "12.757,70" the comma is the decimal sign and the point
    // groups thousands, giving 12757.70, while the lone point in "45.000" has three digits behind
    // it and groups, giving 45000. Blanks around the number are dropped, but one inside it is
    // refused, as are signs, exponents, hexadecimal forms and amounts too large to hold.
    const Case cases[] = {
        {"1x00", -1}, {"12a", -1}, {"1.2.3", -1}, {"-5", -1}, {"0,001", -1}, {"1e308", -1}, {"1e20", -1},
        {"99999999999999999999", -1}, {"1e3", -1}, {"0x10", -1}, {"12,5,0", -1},
        {"12 500", -1}, {" 12 ", 12}, {"12.", 12}, {".5", 0.5}, {"1000,50", 1000.5}, {"1,000.50", 1000.5},
        {"45.000", 45000}, {"12.757,70", 12757.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, since the count and the query for the amount below look at the
        // whole table.
        db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
        ui.clear();
        frmKrediti* w = open();
        fill(w, c.typed);
        // A valid period of 12 months, so that the amount is the one thing left that can be
        // refused.
        period(w, 1, "2025", 12, "2025");
        w->cmdSnimi_Click();
        if (c.stored < 0) {
            // Exactly one message: a wrong amount must not also raise the question about an
            // instalment of 0. Only the start is compared, because the rest depends on the reason
            // for the refusal.
            ASSERT_EQ(ui.shown().size(), 1u);
            EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("U polju \"Iznos mese~ne rate\" ")))
                << ui.shown()[0].text.toStdString();
            EXPECT_EQ(loans(), 0);
            EXPECT_TRUE(w->txtIZnos->hasFocus());
            // The text stays as it was typed, with the focus in its box, so the user can correct
            // it.
            EXPECT_EQ(w->txtIZnos->text(), QString::fromUtf8(c.typed));
            // A refused save leaves the window open, so it is closed here before the next case
            // opens its own.
            w->cmdIzlaz->click();
            continue;
        }
        EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(loans(), 1);
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Iznos FROM obustave_radnici")).toDouble(), c.stored);
    }

    // A part of the instalment is read by the same rule.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
    ui.clear();
    frmKrediti* w = open();
    fill(w, "100");
    period(w, 1, "2025", 12, "2025");
    // Set by code, so the instalment stays at 100 and passes its own check. The message can then
    // only come from the first part, and it names that box.
    w->txt1Deo->setText(QStringLiteral("50a"));
    w->cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Prvi deo\" nije ispravan broj: 50a")});
    EXPECT_EQ(loans(), 0);
}

TEST_F(KreditiWindowTest, LoadedLoanIsShownAsStoredAndSavedAsAChange)
{
    // The end year lies beyond the years in the list and the period is not 12 months long, so the
    // stored month count of 12 is wrong for these dates.
    const qint32 id = loan("2024-11-01", "2031-02-01");
    Opener opener;
    frmKrediti* w = open(&opener);
    // Setting the number loads the loan and turns the next save into a change, which the button
    // caption shows.
    w->setLblID(id);
    EXPECT_EQ(w->cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_EQ(w->txtIme->text(), QStringLiteral("Ana"));
    EXPECT_EQ(w->txtKNaziv->text(), QStringLiteral("Banka Čačak"));
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->txt1Deo->text(), QStringLiteral("400.00"));  // shown as stored, though they do not add up
    EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("700.00"));
    EXPECT_EQ(w->cmbValuta->currentText(), QStringLiteral("1 - EUR"));
    EXPECT_EQ(w->txtPoziv->text(), QStringLiteral("12-34 "));
    EXPECT_EQ(w->cmbMEsec->currentText(), QStringLiteral("11- Novembar"));
    EXPECT_EQ(w->cmbGod->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(w->cmbGod2->currentText(), QStringLiteral("2031"));  // beyond the list, as typed text
    // From November 2024 to February 2031 there are 7 years less 9 months, 75 months, and counting
    // both ends makes 76. The stored 12 is not used.
    EXPECT_EQ(w->lblMeseci->text(), QStringLiteral("76"));

    // Typing a new instalment replaces the stored parts that did not add up: 1200 is split into
    // 600 and 600.
    type(w->txtIZnos, QStringLiteral("1200"));
    w->cmdSnimi_Click();
    EXPECT_EQ(loans(), 1);
    EXPECT_EQ(stored("Iznos", id).toDouble(), 1200);
    EXPECT_EQ(stored("prvi_deo", id).toDouble(), 600);
    // The reference was loaded with its blank. Trimming before the blank is added keeps it at one,
    // however often the loan is saved.
    EXPECT_EQ(stored("POziv_na_broj", id).toString(), QStringLiteral("12-34 "));
    EXPECT_EQ(stored("Opis", id).toString(), QStringLiteral("Stan "));
    EXPECT_EQ(stored("ukupno_meseci", id).toInt(), 76);
    EXPECT_EQ(opener.refreshes, 1);
    EXPECT_FALSE(isOpen());
}

// A loaded loan shows its amounts in the one form of an amount, and saved as
// shown it stores the same amounts; the total counts the months shown.
TEST_F(KreditiWindowTest, StoredAmountsShowInTheOneFormAndSaveAsThemselves)
{
    struct Case {
        // One unit is a ten-thousandth, so 12345678900 units are 1,234,567.89 and 5000 units are
        // 0.50. Money(60000) counts whole amounts.
        Money iznos, prvi, drugi;
        const char* shown[3];
        // Twelve times the instalment, for example 12 x 1,234,567.89 = 14,814,814.68.
        const char* ukupno;  // of 12 months
    } cases[] = {
        {Money::fromUnits(12345678900), Money::fromUnits(6172830000), Money::fromUnits(6172848900),
         {"1,234,567.89", "617,283.00", "617,284.89"}, "14,814,814.68"},
        {Money::fromUnits(5000), Money(), Money::fromUnits(5000), {"0.50", "0.00", "0.50"}, "6.00"},
        {Money(60000), Money(30000), Money(30000), {"60,000.00", "30,000.00", "30,000.00"}, "720,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown[0]);
        const qint32 id = loan();
        // The helper stores fixed amounts, so they are replaced here before the window loads the
        // loan.
        db().execute(QStringLiteral("UPDATE obustave_radnici SET Iznos = ?, prvi_deo = ?, drugi_deo = ? WHERE id_or = ?"),
                     {QVariant::fromValue(c.iznos), QVariant::fromValue(c.prvi), QVariant::fromValue(c.drugi), id});
        frmKrediti* w = open();
        w->setLblID(id);
        EXPECT_EQ(w->txtIZnos->text(), QString::fromLatin1(c.shown[0]));
        EXPECT_EQ(w->txt1Deo->text(), QString::fromLatin1(c.shown[1]));
        EXPECT_EQ(w->txt2Deo->text(), QString::fromLatin1(c.shown[2]));
        EXPECT_EQ(w->lblIznos->text(), QString::fromLatin1(c.ukupno));
        w->cmdSnimi_Click();
        EXPECT_TRUE(ui.shown().empty()) << lastText().toStdString();
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Iznos FROM obustave_radnici WHERE id_or = ?"), {id}).toDouble(),
                  c.iznos.toDouble());
        EXPECT_EQ(stored("prvi_deo", id).toDouble(), c.prvi.toDouble());
        EXPECT_EQ(stored("drugi_deo", id).toDouble(), c.drugi.toDouble());
        // The closed window is deleted only when its deferred-delete event is delivered, and no
        // event loop does that here. Sending it now keeps the next case from meeting the old
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An older loan whose parts carry more decimals than may be typed opens and
// saves with its parts as stored, hidden or shown; a part the window hides is
// never refused. Typed into a part shown, the sum keeps the other part as
// stored, and a typed part is read by the box's rule.
TEST_F(KreditiWindowTest, PartsOfMoreDecimalsThanTypedAreSavedAsStored)
{
    // The two parts add up to the instalment exactly, 6172839 + 6172861 = 12345700 units, although
    // each has four decimals and the instalment two.
    const Money iznos = Money::fromUnits(12345700);  // 1,234.57
    const Money prvi = Money::fromUnits(6172839);    // 617.2839
    const Money drugi = Money::fromUnits(6172861);   // 617.2861
    auto olderLoan = [&] {
        const qint32 id = loan();
        db().execute(QStringLiteral("UPDATE obustave_radnici SET Iznos = ?, prvi_deo = ?, drugi_deo = ? WHERE id_or = ?"),
                     {QVariant::fromValue(iznos), QVariant::fromValue(prvi), QVariant::fromValue(drugi), id});
        return id;
    };
    // Reads the column as Money, so the four decimals are compared exactly, without a detour
    // through a double.
    auto storedMoney = [this](const char* column, qint32 id) {
        Recordset rs = db().openRecordset(
            QStringLiteral("SELECT %1 FROM obustave_radnici WHERE id_or = ?").arg(QString::fromLatin1(column)), {id});
        return rs.field(0).money();
    };
    for (bool dvaDela : {false, true}) {
        SCOPED_TRACE(dvaDela ? "two parts" : "one part");
        naPolaMeseca(dvaDela);
        const qint32 id = olderLoan();
        frmKrediti* w = open();
        w->setLblID(id);
        EXPECT_EQ(w->txt1Deo->isHidden(), !dvaDela);
        // The first box holds the stored text even when it is hidden, because a save takes the
        // part from there.
        EXPECT_EQ(w->txt1Deo->text(), QStringLiteral("617.2839"));
        EXPECT_EQ(w->txt2Deo->text(), QStringLiteral("617.2861"));
        ui.clear();
        // Nothing was typed, so the limit of two decimals does not apply, and the parts must come
        // back unit for unit.
        w->cmdSnimi_Click();
        EXPECT_TRUE(ui.shown().empty()) << lastText().toStdString();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(storedMoney("Iznos", id), iznos);
        EXPECT_EQ(storedMoney("prvi_deo", id), prvi);
        EXPECT_EQ(storedMoney("drugi_deo", id), drugi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The loop ended with the two-part setting, so the part boxes are shown here and can be typed
    // into.
    const qint32 id = olderLoan();
    frmKrediti* w = open();
    w->setLblID(id);
    // Once a part is typed it falls under the limit of two decimals. The refused save leaves the
    // stored part as it was.
    type(w->txt1Deo, QStringLiteral("0,0001"));
    ui.clear();
    w->cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Prvi deo\" mo`e biti najvi{e 2 decimale posle zareza!")});
    EXPECT_TRUE(w->txt1Deo->hasFocus());
    EXPECT_EQ(storedMoney("prvi_deo", id), prvi);
    // The sum takes the second part with all its decimals: 600 + 617.2861 = 1,217.2861. The save
    // accepts this instalment, though it has four decimals, because it was computed and not typed.
    type(w->txt1Deo, QStringLiteral("600"));
    EXPECT_EQ(w->txtIZnos->text(), QStringLiteral("1,217.2861"));
    ui.clear();
    w->cmdSnimi_Click();
    EXPECT_TRUE(ui.shown().empty()) << lastText().toStdString();
    EXPECT_EQ(storedMoney("Iznos", id), Money::fromUnits(12172861));
    EXPECT_EQ(storedMoney("prvi_deo", id), Money(600));
    EXPECT_EQ(storedMoney("drugi_deo", id), drugi);
}

TEST_F(KreditiWindowTest, LoanGoneBeforeLoadingOrSavingIsReported)
{
    const qint32 id = loan();
    frmKrediti* w = open();
    // No loan has this number, since id is the highest. The editor reports it and closes, so it
    // cannot be left open as an empty change.
    w->setLblID(id + 1);
    EXPECT_EQ(lastText(), QStringLiteral("Greska kod pronalazenja kredita u bazi!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_FALSE(isOpen());
    // Removes the closed window, so that the next open() starts with a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    w->setLblID(id);
    // The row disappears while the editor still shows it. The save must not turn the change into a
    // new loan, so the count stays 0, and the window stays open with its values.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
    w->cmdSnimi_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Greska kod pronalazenja kredita za azuriranje!"));
    EXPECT_EQ(loans(), 0);
    EXPECT_TRUE(isOpen());
}

TEST_F(KreditiWindowTest, CtrlDelDeletesOnlyALoadedLoanNoCalculationBooked)
{
    const qint32 booked = loan();
    const qint32 free = loan();
    // A calculation row that points to the loan is what makes it booked. The second loan has none
    // and can be deleted.
    db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_or) VALUES (3, 0, ?)"), {booked});
    Opener opener;
    frmKrediti* w = open(&opener);
    QTest::keyClick(w->txtSifra, Qt::Key_Delete, Qt::ControlModifier);  // a new loan: nothing
    EXPECT_TRUE(ui.shown().empty());

    w->setLblID(booked);
    // The shortcut takes Ctrl alone; with Shift held as well nothing may happen, not even a
    // message.
    QTest::keyClick(w->txtSifra, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ui.shown().empty());
    QTest::keyClick(w->txtSifra, Qt::Key_Delete, Qt::ControlModifier);
    // The refusal leaves both loans, the open window and the opener's count untouched.
    EXPECT_EQ(lastText(), QStringLiteral("Nije moguce obrisati obustavu! Vec je koriscena u obracunu!"));
    EXPECT_EQ(loans(), 2);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(opener.refreshes, 0);

    // Loading another loan into the same window replaces the first one, so the delete acts on this
    // number.
    w->setLblID(free);
    QTest::keyClick(w->txtSifra, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lastText(), QStringLiteral("Obustava je obrisana!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
    EXPECT_EQ(loans(), 1);
    EXPECT_EQ(opener.refreshes, 1);
    EXPECT_FALSE(isOpen());
}

TEST_F(KreditiWindowTest, EveryOpeningStartsAfreshSoANewLoanIsNeverAChange)
{
    const qint32 id = loan();
    // Leaves the editor open in the middle of a change: a loan is loaded and its start month moved
    // to January. All of it must be gone after the next opening.
    frmKrediti* w = open();
    w->setLblID(id);
    w->cmbMEsec->setCurrentIndex(0);

    auto* radnik = WindowRegistry::openChild<frmObustaveRadnik>();
    ASSERT_NE(radnik, nullptr);
    radnik->txtID_Radnik()->setText(QStringLiteral("5"));
    radnik->cmdKredit->click();
    // The registry returns the same window, so the fresh start comes from clearing it and not from
    // building a new one. If the number of the loaded loan survived, the save below would
    // overwrite that loan.
    ASSERT_EQ(WindowRegistry::find(QStringLiteral("frmKrediti")), w);
    EXPECT_EQ(w->cmdSnimi->text(), QStringLiteral("Snimi"));
    EXPECT_TRUE(w->lblID->text().isEmpty());
    EXPECT_TRUE(w->txtIZnos->text().isEmpty());
    EXPECT_TRUE(w->txtId_Kredit()->text().isEmpty());
    EXPECT_EQ(w->cmbMEsec->currentText(), QStringLiteral("3 - Mart"));
    // The employee is filled in after the clearing, from the window whose button was clicked, and
    // that window is now the one to refresh.
    EXPECT_EQ(w->txtIme->text(), QStringLiteral("Ana"));
    EXPECT_EQ(programState().gPozivalacKrediti.data(), radnik);

    w->setPartyText(QString::number(party_));
    w->txtIZnos->setText(QStringLiteral("90"));
    w->cmdSnimi_Click();
    // Two rows, and the old loan still with its 1000, show that the save added a loan and changed
    // none.
    EXPECT_EQ(loans(), 2);
    EXPECT_EQ(stored("Iznos", id).toDouble(), 1000);
    // The employee's loan list shows the new loan at once.
    EXPECT_EQ(radnik->listKrediti->topLevelItemCount(), 2);
}

TEST_F(KreditiWindowTest, ClosedOpenerGetsNothingAndTheSaveStillCloses)
{
    auto* opener = new Opener;
    frmKrediti* w = open(opener);
    // The opener goes away while the editor is open. The save must notice this and not call into a
    // deleted object, yet still store the loan and close without a message.
    delete opener;
    fill(w);
    w->cmdSnimi_Click();
    EXPECT_EQ(loans(), 1);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(KreditiWindowTest, EnterOpensThePickersInTheNumberBoxesAndSavesElsewhere)
{
    // Plain widgets take the place of the two pickers; the factories note their names, so the list
    // shows which picker was opened and in what order.
    QStringList opened;
    for (const char* name : {"frmZaposleni", "frmObustaveKrediti"}) {
        const QString className = QString::fromLatin1(name);
        // The list is captured by reference, to be filled later, but the name by value, because it
        // ends with each turn of the loop while the factory lives on.
        WindowRegistry::registerWindow(className, [&opened, className] {
            opened << className;
            return new QWidget;
        });
    }
    frmKrediti* w = open();
    w->txtID_Radnik()->setFocus();
    // With the focus in a number box the save button must not be the default button, or Enter
    // would save and not open the picker.
    EXPECT_FALSE(w->cmdSnimi->isDefault());
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({"frmZaposleni"}));
    // The caller and the choosing mode are both set when the picker opens; the picker needs them
    // to know that it should answer and to whom.
    EXPECT_EQ(programState().gPozivalacZaposleni.data(), w);
    EXPECT_TRUE(programState().gIzborZaposleni);

    // The opened picker has taken the activation, so the editor is made active again before its
    // next box gets the focus.
    w->activateWindow();
    w->txtId_Kredit()->setFocus();
    QTest::keyClick(w->txtId_Kredit(), Qt::Key_Enter);
    EXPECT_EQ(opened, QStringList({"frmZaposleni", "frmObustaveKrediti"}));
    EXPECT_EQ(programState().gPozivalacObustaveKrediti.data(), w);
    EXPECT_TRUE(programState().gIzborObustaveKrediti);
    EXPECT_TRUE(ui.shown().empty());

    // Ctrl+T asks the employee search, modally, for this window.
    QTest::keyClick(w->txtSifra, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(programState().gPozivalacTraziZaposlenog.data(), nullptr);
    QString search;
    // The search is modal, so the key press that opens it returns only once the dialog is closed.
    // The timer fires inside the dialog's own event loop, notes its name and rejects it; without
    // it the test would hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&search] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            search = dialog->objectName();
            dialog->reject();
        }
    });
    closer.start(10);
    QTest::keyClick(w->txtSifra, Qt::Key_T, Qt::ControlModifier);
    closer.stop();
    EXPECT_EQ(search, QStringLiteral("frmTraziZaposlenog"));
    EXPECT_EQ(programState().gPozivalacTraziZaposlenog.data(), w);

    // Enter in the description saves and does not add a line, which the empty text proves. The
    // save stops at its first check because no employee is chosen.
    QTest::keyClick(w->txtOpis, Qt::Key_Return);
    EXPECT_EQ(lastText(), QStringLiteral("Niste izabrali radnika!"));
    EXPECT_TRUE(w->txtOpis->toPlainText().isEmpty());
    QTest::keyClick(w->txtOpis, Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

// On a screen of 1280 x 800 both the deduction window and the loan editor
// open with their buttons in view, also next to a window the user left low
// and far right, beside which a new window is placed.
TEST_F(KreditiWindowTest, OnASmallScreenTheDeductionWindowAndTheLoanEditorShowTheirButtons)
{
    openOnSmallScreen();
    // A window inside the MDI area sits in a sub-window frame, and moving it on the screen means
    // moving that frame.
    auto frameOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    auto leftLowRight = [this](QMdiSubWindow* frame) {
        // Leaves only the left third and the top third of the frame inside the area, so a window
        // placed simply beside it would fall out of view.
        frame->move(area->viewport()->width() - frame->width() / 3, area->viewport()->height() - frame->height() / 3);
    };
    auto buttonsInView = [this](QWidget* w, std::initializer_list<QWidget*> buttons) {
        for (QWidget* b : buttons)
            EXPECT_TRUE(shownWhole(b, area)) << w->objectName().toStdString() << " " << b->objectName().toStdString();
    };

    auto* obustave = WindowRegistry::openChild<frmObustaveRadnik>();
    ASSERT_TRUE(obustave);
    // Lets the layout and the placing finish; before that the buttons may not have their final
    // positions.
    QApplication::processEvents();
    buttonsInView(obustave, {obustave->cmdSvi, obustave->cmdAktiviraj, obustave->cmdPrekini, obustave->cmdKredit,
                             obustave->cmdAzurKredit, obustave->cmdIzlaz});

    leftLowRight(frameOf(obustave));
    obustave->cmdKredit->click();
    auto* kredit = qobject_cast<frmKrediti*>(WindowRegistry::find(QStringLiteral("frmKrediti")));
    ASSERT_TRUE(kredit);
    QApplication::processEvents();
    buttonsInView(kredit, {kredit->cmdSnimi, kredit->cmdIzlaz});

    WindowRegistry::closeChild(obustave);
    // The closed window has to be gone before it is opened again, or the registry could hand back
    // the old one at its old place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(WindowRegistry::find(QStringLiteral("frmObustaveRadnik")));
    // The same check with the roles changed: now the loan editor lies low and right, and the
    // deduction window has to find its place next to it.
    leftLowRight(frameOf(kredit));
    obustave = WindowRegistry::openChild<frmObustaveRadnik>();
    ASSERT_TRUE(obustave);
    QApplication::processEvents();
    buttonsInView(obustave, {obustave->cmdSvi, obustave->cmdAktiviraj, obustave->cmdPrekini, obustave->cmdKredit,
                             obustave->cmdAzurKredit, obustave->cmdIzlaz});
}

}  // namespace
