// One employee's deductions: which kinds show red, what the loans show, what
// activating and stopping write and say, and how the window hands the
// employee to the picker and the loan window.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/frmObustaveRadnik.h"
#include "master/loanwindow.h"
#include "masterfixture.h"
#include <QtGui/QBrush>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

using W = frmObustaveRadnik;

// Plays the loan window for the button tests: it is a real widget, so the registry can open it,
// and it keeps what the employee window tells it. The overrides with empty bodies are calls these
// tests do not look at.
class FakeLoan : public QWidget, public LoanWindow {
public:
    // The marker goes into the same list as the employee texts, so one comparison checks the order
    // too: {"<afresh>", " 77x"} holds only if the window was cleared before the text was handed
    // over.
    void startAfresh() override { employeeTexts << QStringLiteral("<afresh>"); }
    void setEmployeeText(const QString& text) override { employeeTexts << text; }
    // The id arrives as 32 bits, which is why the test narrows its 64-bit id_or before comparing.
    void setLblID(qint32 idOr) override { loans << idOr; }
    void setPartyText(const QString&) override {}
    void setRepaymentMonth(int) override {}
    void focusEmployee() override {}
    QStringList employeeTexts;
    QList<qint32> loans;
};

// The helpers write rows straight into the database, past the window under test, so a test can
// also change data behind an open window. The ids they return feed the next helper: a kind and an
// employee make a standing row or a loan, and a loan's id ties booked lines to it.
class ObustaveRadnikTest : public ChildWindowTest {
protected:
    // Two tests open the window through WindowRegistry::openChild, which needs this factory; the
    // others build the window directly on the stack.
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
    }

    // The caller picks the id because the tests type that number into the window. The surname and
    // the job hold } and ~ as stored characters; the window shows them as ć and č, so "Petrovi}"
    // is expected back as "Petrović". The JMBG is the same for everyone and cannot tell two
    // employees apart.
    qint64 employee(qint64 id, const char* ime, const char* prezime = "Petrovi}")
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Ime, Prezime, radno_mesto, JMBG) VALUES (?, ?, ?, ?, ?)"),
                     {id, QString::fromLatin1(ime), QString::fromLatin1(prezime), QStringLiteral("Voza~"),
                      QStringLiteral("0101990710001")});
        return id;
    }
    // tip decides where a kind turns up: 0 and 1 are listed among the standing deductions, 3 is a
    // creditor whose rows are loans. The id returned is the highest in the table, which is the new
    // row as long as ids grow with each insert.
    qint64 kind(const char* naziv, int tip, double procenat, bool obrisana = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, Tip, procenat, tekuci_Racun, obrisana) "
                                    "VALUES (?, ?, ?, '160-1', ?)"),
                     {QString::fromLatin1(naziv), tip, procenat, obrisana ? 1 : 0});
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toLongLong();
    }
    // Writes the same open-ended dates that the activate button writes, and no amount, so the
    // window takes the row for an active deduction.
    qint64 standing(qint64 idObustava, qint64 idRadnik)
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) "
                                    "VALUES (?, ?, '2000-01-01', '2099-12-31')"),
                     {idObustava, idRadnik});
        return lastOr();
    }
    // The first part is fixed at 50 and the second is the rest: 100.5 gives 50 and 50.5. An amount
    // under 50 makes the second part negative, so use such amounts only where the parts are not
    // checked. valuta is a QVariant so that a test can store NULL.
    qint64 loan(qint64 party, qint64 idRadnik, const char* od, const char* doo, double iznos, QVariant valuta,
                int meseci)
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, "
                                    "valuta, prvi_deo, drugi_deo, ukupno_meseci) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {party, idRadnik, QString::fromLatin1(od), QString::fromLatin1(doo), iznos, valuta, 50,
                      iznos - 50, meseci});
        return lastOr();
    }
    // Call it right after the insert it is meant for: it gives the highest id_or, whichever
    // employee or kind that row belongs to.
    qint64 lastOr() { return db().queryValue(QStringLiteral("SELECT MAX(id_or) FROM obustave_radnici")).toLongLong(); }
    // 0 means stopped and 1 active; 2 would show that an activation was written twice.
    int rows(qint64 idObustava, qint64 idRadnik)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici WHERE id_obustava = ? AND ID_RADNIK = ?"),
                               {idObustava, idRadnik}).toInt();
    }
    // A booked deduction line of an advance or a final calculation of the month.
    void booked(bool akontacija, qint64 idRadnik, int mesec, int godina, qint64 idObustava, qint64 idOr, double iznos)
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text; it is one of
        // these two literals. The id is then read back from the same table, and the akontacija
        // flag written with the line says which table that id belongs to.
        const QString table = akontacija ? QStringLiteral("akontacija_obracuni") : QStringLiteral("obracuni");
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA) VALUES (?, ?, ?)").arg(table),
                     {idRadnik, mesec, godina});
        const qint64 idObracun = db().queryValue(QStringLiteral("SELECT MAX(id_obracun) FROM %1").arg(table)).toLongLong();
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos, id_or) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {idObracun, akontacija ? 1 : 0, idObustava, iznos, idOr});
    }

    // Collects one column from the top row down, so comparing it with a list checks the number of
    // rows and their order as well as the texts.
    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            texts << list->topLevelItem(r)->text(c);
        return texts;
    }
    // Asks for pure red in each column, so a row coloured only in part fails. It looks at the
    // colours themselves, while W::neaktivna is the window's own answer about the row.
    static bool allRed(QTreeWidgetItem* row)
    {
        for (int c = 0; c < row->columnCount(); ++c)
            if (row->foreground(c).color() != QColor(255, 0, 0))
                return false;
        return true;
    }
    // The switch buttons work on the current row, so a test sets it here before clicking.
    static void select(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }
    // Needs at least one message shown since the last ui.clear(): back() on an empty list is
    // undefined.
    const ScriptedMessageService::Shown& last() const { return ui.shown().back(); }

};

// Typing a number is enough to load the employee and fill the lists; no button is pressed until
// the last step.
TEST_F(ObustaveRadnikTest, LoadsTheEmployeeWithEveryKindRedWhereHeHasNoRow)
{
    const qint64 sindikat = kind("Sindikat", 0, 2.5);
    const qint64 osiguranje = kind("Osiguranje", 1, 1500);
    const qint64 stara = kind("Stara", 2, 0, true);
    kind("Banka", 3, 0);
    const qint64 id = employee(7, "Ana");
    standing(osiguranje, id);
    // The employee has a row for the deleted kind too, so it is the deletion that keeps it off the
    // list, not a lack of rows.
    standing(stara, id);
    // The advance and the final calculation both count as paid: 750 + 750.25 gives the 1,500.25
    // expected below. Either 999 would show at once if the year or the employee were not filtered.
    booked(true, id, 2, 2015, osiguranje, 0, 750);
    booked(false, id, 2, 2015, osiguranje, 0, 750.25);
    booked(false, id, 12, 2014, osiguranje, 0, 999);  // another year
    booked(false, 8, 2, 2015, osiguranje, 0, 999);    // another employee

    W w;
    EXPECT_EQ(w.listStalne->topLevelItemCount(), 0);
    w.txtID_Radnik()->setText(QStringLiteral("7"));
    EXPECT_EQ(w.txtIme->text(), QStringLiteral("Ana"));
    EXPECT_EQ(w.txtPrezime->text(), QStringLiteral("Petrović"));
    EXPECT_EQ(w.txtRM->text(), QStringLiteral("Vozač"));
    EXPECT_EQ(w.txtJMBG->text(), QStringLiteral("0101990710001"));

    // The deleted kind and the creditor party stay out.
    EXPECT_EQ(column(w.listStalne, W::sId), QStringList({QString::number(sindikat), QString::number(osiguranje)}));
    // The kind of tip 0 shows a plain rate, the kind of tip 1 an amount with thousands and two
    // decimals.
    EXPECT_EQ(column(w.listStalne, W::sProcenat), QStringList({"2.5", "1,500.00"}));
    EXPECT_EQ(column(w.listStalne, W::sUplaceno), QStringList({"0.00", "1,500.25"}));
    EXPECT_TRUE(allRed(w.listStalne->topLevelItem(0)));
    EXPECT_FALSE(W::neaktivna(w.listStalne->topLevelItem(1)));
    // The first row is made current after filling, so the switch buttons have a row to work on
    // without a click in the list.
    EXPECT_EQ(w.listStalne->currentItem(), w.listStalne->topLevelItem(0));
    // textAlignment also carries the vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(w.listStalne->topLevelItem(0)->textAlignment(W::sProcenat) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Nobody under that number: the boxes empty, the lists stay.
    w.txtID_Radnik()->setText(QStringLiteral("99"));
    EXPECT_TRUE(w.txtIme->text().isEmpty());
    EXPECT_TRUE(w.txtJMBG->text().isEmpty());
    EXPECT_EQ(w.listStalne->topLevelItemCount(), 2);
    EXPECT_TRUE(ui.shown().empty());

    // The button shows the kinds for the number as it stands: nobody has any.
    w.cmdSvi->click();
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 2);
    EXPECT_TRUE(W::neaktivna(w.listStalne->topLevelItem(1)));
}

// Each keystroke changes the text, so 123 loads 1, then 12, then 123.
TEST_F(ObustaveRadnikTest, TypedDigitByDigitLoadsEachNumber)
{
    employee(1, "Prvi");
    employee(12, "Dvanaesti");
    const qint64 k = kind("Sindikat", 0, 1);
    standing(k, 12);
    W w;
    QStringList seen;
    // Slots run in the order they were connected. The window connected its own in the constructor,
    // so the name box is already up to date when this one reads it.
    QObject::connect(w.txtID_Radnik(), &QLineEdit::textChanged, [&] { seen << w.txtIme->text(); });
    QTest::keyClicks(w.txtID_Radnik(), QStringLiteral("123"));
    EXPECT_EQ(seen, QStringList({"Prvi", "Dvanaesti", ""}));
    // 123 is nobody: the lists still show employee 12.
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 1);
    EXPECT_FALSE(W::neaktivna(w.listStalne->topLevelItem(0)));
    // Non-numeric text is number 0.
    w.txtID_Radnik()->setText(QStringLiteral("abc"));
    EXPECT_EQ(w.brojRadnika(), 0);
}

// Five loans of one creditor differ in currency and in what was booked, so each column can be told
// apart row by row.
TEST_F(ObustaveRadnikTest, LoansShowMonthsCurrencyAndWhatWasBooked)
{
    const qint64 party = kind("Komercijalna banka", 3, 0);
    const qint64 id = employee(3, "Ana");
    const qint64 chf = loan(party, id, "2024-03-01", "2025-02-01", 100.5, 2, 12);
    const qint64 usd = loan(party, id, "2024-04-01", "2024-04-01", 80, 3, 1);
    loan(party, id, "2024-05-01", "2024-06-01", 60, QVariant(), 2);
    loan(party, id, "2024-06-01", "2024-07-01", 70, 7, 2);
    loan(party, id, "2024-07-01", "2024-08-01", 90, 0, 2);
    loan(party, 4, "2024-03-01", "2024-08-01", 90, 0, 6);  // someone else's
    // Both lines carry the id_or of the first loan: 50 + 50.5 gives its 100.50. The second loan
    // has the same creditor and employee and stays at 0.00, so the sum goes by loan and not by
    // creditor.
    booked(true, id, 3, 2024, party, chf, 50);
    booked(false, id, 3, 2024, party, chf, 50.5);

    W w;
    w.txtID_Radnik()->setText(QStringLiteral("3"));
    ASSERT_EQ(w.listKrediti->topLevelItemCount(), 5);
    QTreeWidgetItem* first = w.listKrediti->topLevelItem(0);
    EXPECT_EQ(first->text(W::kId), QString::number(party));
    EXPECT_EQ(first->text(W::kOpis), QStringLiteral("Komercijalna banka"));
    EXPECT_EQ(first->text(W::kPocetak), QStringLiteral("03/2024"));
    EXPECT_EQ(first->text(W::kKraj), QStringLiteral("02/2025"));
    EXPECT_EQ(first->text(W::kIznosRate), QStringLiteral("100.50"));
    EXPECT_EQ(first->text(W::kUplaceno), QStringLiteral("100.50"));
    EXPECT_EQ(first->text(W::kMeseci), QStringLiteral("12"));
    EXPECT_EQ(first->text(W::kIdd), QString::number(chf));
    EXPECT_EQ(first->text(W::kPrviDeo), QStringLiteral("50.00"));
    EXPECT_EQ(first->text(W::kDrugiDeo), QStringLiteral("50.50"));
    // In the order of the inserts the codes are 2, 3, NULL, 7 and 0. NULL and the unknown 7 both
    // show blank, while 0 is a currency of its own, RSD, and must not be taken for empty.
    EXPECT_EQ(column(w.listKrediti, W::kValuta), QStringList({"CHF", "USD", "", "", "RSD"}));
    EXPECT_EQ(w.listKrediti->topLevelItem(1)->text(W::kIdd), QString::number(usd));
    EXPECT_EQ(w.listKrediti->topLevelItem(1)->text(W::kUplaceno), QStringLiteral("0.00"));
    EXPECT_EQ(first->textAlignment(W::kValuta) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first->textAlignment(W::kIznosRate) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // A loan deleted elsewhere shows until the list is filled again.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici WHERE id_or = ?"), {usd});
    EXPECT_EQ(w.listKrediti->topLevelItemCount(), 5);
    w.PokaziKredite();
    EXPECT_EQ(w.listKrediti->topLevelItemCount(), 4);
}

// Walks one deduction through activation, a refused second activation, a stop, a refused second
// stop and a failed stop. The loan is there to show that switching a deduction leaves other rows
// of the same employee alone.
TEST_F(ObustaveRadnikTest, ActivateAndStopWriteAndReport)
{
    const qint64 sindikat = kind("Sindikat", 0, 1);
    const qint64 kredit = kind("Krediti", 3, 0);
    const qint64 id = employee(5, "Ana");
    loan(kredit, id, "2024-03-01", "2024-04-01", 10, 0, 2);
    W w;
    w.txtID_Radnik()->setText(QStringLiteral("5"));
    ASSERT_EQ(w.listKrediti->topLevelItemCount(), 1);

    w.cmdAktiviraj->click();
    EXPECT_EQ(last().text, QStringLiteral("Obustava Sindikat za izabranog radnika je aktivirana!"));
    EXPECT_EQ(last().icon, MessageIcon::Information);
    EXPECT_EQ(last().title, QStringLiteral("Dralen"));
    ASSERT_EQ(rows(sindikat, id), 1);
    // In SQL a NULL on either side of || makes the whole result NULL, so this also proves that
    // both dates were written.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT POCETAK || ' ' || kraj FROM obustave_radnici WHERE id_obustava = ?"),
                              {sindikat}).toString(),
              QStringLiteral("2000-01-01 2099-12-31"));
    // The standing row gets no amount of its own.
    EXPECT_TRUE(db().queryValue(QStringLiteral("SELECT Iznos FROM obustave_radnici WHERE id_obustava = ?"), {sindikat}).isNull());
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 1);
    EXPECT_FALSE(W::neaktivna(w.listStalne->topLevelItem(0)));
    EXPECT_EQ(w.listKrediti->topLevelItemCount(), 1);

    // A kind added since is no reason to refill after a refusal.
    kind("Novi", 1, 100);
    // The list was filled again by the activation and its first row is current once more, so this
    // click meets the same deduction.
    w.cmdAktiviraj->click();
    // Texts are compared as they reach the message service, with the } still in them.
    EXPECT_EQ(last().text, QStringLiteral("Obustava Sindikat za izabranog radnika je ve} aktivna!"));
    EXPECT_EQ(last().icon, MessageIcon::Warning);
    EXPECT_EQ(rows(sindikat, id), 1);
    EXPECT_EQ(w.listStalne->topLevelItemCount(), 1);

    w.cmdPrekini->click();
    EXPECT_EQ(last().text, QStringLiteral("Obustava Sindikat za izabranog radnika je deaktivirana!"));
    EXPECT_EQ(last().icon, MessageIcon::Information);
    EXPECT_EQ(rows(sindikat, id), 0);
    EXPECT_EQ(rows(kredit, id), 1);
    // The stop succeeded and refilled the list, so the kind added earlier appears now: 2 rows
    // instead of 1.
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 2);
    EXPECT_TRUE(W::neaktivna(w.listStalne->topLevelItem(0)));

    w.cmdPrekini->click();
    EXPECT_EQ(last().text, QStringLiteral("Obustava Sindikat za izabranog radnika nije aktivna!"));
    EXPECT_EQ(last().icon, MessageIcon::Warning);

    // Removed elsewhere while the list showed it black.
    standing(sindikat, id);
    // The row was inserted behind the window, so the list must be filled again before it shows
    // black.
    w.cmdSvi->click();
    select(w.listStalne, 0);
    ASSERT_FALSE(W::neaktivna(w.listStalne->currentItem()));
    db().execute(QStringLiteral("DELETE FROM obustave_radnici WHERE id_obustava = ?"), {sindikat});
    select(w.listStalne, 0);
    w.cmdPrekini->click();
    EXPECT_EQ(last().text, QStringLiteral("Greska kod pronalazenja obustave u bazi!!"));
    EXPECT_EQ(last().icon, MessageIcon::Error);
    // The failed stop does not refill the list: the row stays black although the database no
    // longer has it.
    EXPECT_FALSE(W::neaktivna(w.listStalne->topLevelItem(0)));
}

// Both windows load the employee before either activates. The second one works from an outdated
// list, so what keeps the row single is a check against the database, not the colour on screen.
TEST_F(ObustaveRadnikTest, ActivatingTwiceKeepsOneStandingRow)
{
    const qint64 k = kind("Sindikat", 0, 1);
    const qint64 id = employee(5, "Ana");
    W w;
    w.txtID_Radnik()->setText(QStringLiteral("5"));
    W other;
    other.txtID_Radnik()->setText(QStringLiteral("5"));
    // The second window still shows the kind red.
    w.cmdAktiviraj->click();
    other.cmdAktiviraj->click();
    EXPECT_EQ(rows(k, id), 1);
}

// In each case the first name box ends up blank. Employee 6 still has a surname, so a surname
// alone does not count as a chosen employee.
TEST_F(ObustaveRadnikTest, NoEmployeeChosenRefusesBothSwitches)
{
    kind("Sindikat", 0, 1);
    employee(5, "Ana");
    employee(6, "   ");
    // Empty box; a name of blanks; nobody, while the list still shows employee 5.
    const std::vector<QStringList> typed = {{""}, {"6"}, {"5", "55"}};
    for (const QStringList& texts : typed) {
        // A new window for each case keeps an earlier list from leaking in. The last case types 5
        // and then 55 in one window, which leaves the list of 5 under empty boxes.
        W w;
        for (const QString& t : texts)
            w.txtID_Radnik()->setText(t);
        for (QPushButton* b : {w.cmdAktiviraj, w.cmdPrekini}) {
            ui.clear();
            b->click();
            ASSERT_EQ(ui.shown().size(), 1u) << texts.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(last().text, QStringLiteral("Niste izabrali radnika!"));
            EXPECT_EQ(last().icon, MessageIcon::Warning);
        }
    }
    // After all six clicks the table must still be empty.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")).toInt(), 0);
}

// An employee is chosen here, so the refusal of the test above does not apply. With no current row
// there is nothing to switch: the click writes no row and gives no message, but it reads the kinds
// again and finds the one added since.
TEST_F(ObustaveRadnikTest, SwitchesOnAnEmptyListOnlyFillItAgain)
{
    employee(5, "Ana");
    W w;
    w.txtID_Radnik()->setText(QStringLiteral("5"));
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 0);
    kind("Sindikat", 0, 1);
    w.cmdAktiviraj->click();
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(w.listStalne->topLevelItemCount(), 1);
    EXPECT_TRUE(W::neaktivna(w.listStalne->topLevelItem(0)));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici")).toInt(), 0);
}

TEST_F(ObustaveRadnikTest, LoanButtonsNeedTheLoanWindowAndHandItTheEmployee)
{
    {
        // Built before the loan window is registered and destroyed at the end of the block; the
        // window opened after the registration has both buttons enabled.
        W without;
        EXPECT_FALSE(without.cmdKredit->isEnabled());
        EXPECT_FALSE(without.cmdAzurKredit->isEnabled());
    }
    WindowRegistry::registerWindow(QStringLiteral("frmKrediti"), [] { return new FakeLoan; });
    const qint64 party = kind("Banka", 3, 0);
    employee(5, "Ana");
    const qint64 idOr = loan(party, 5, "2024-03-01", "2024-04-01", 10, 0, 2);
    mainWindow->show();
    auto* w = WindowRegistry::openChild<frmObustaveRadnik>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cmdKredit->isEnabled());
    EXPECT_TRUE(w->cmdAzurKredit->isEnabled());

    // Nothing listed: editing opens nothing, and says why.
    w->cmdAzurKredit->click();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmKrediti")), nullptr);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
    ui.clear();

    // The box's text goes over as it stands, whoever it names.
    w->txtID_Radnik()->setText(QStringLiteral(" 77x"));
    w->cmdKredit->click();
    auto* fake = dynamic_cast<FakeLoan*>(WindowRegistry::find(QStringLiteral("frmKrediti")));
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->employeeTexts, QStringList({"<afresh>", " 77x"}));
    // The caller is kept in the program state.
    EXPECT_EQ(programState().gPozivalacKrediti.data(), w);

    // Cleared so that the check after the next click proves the edit button sets the caller
    // itself.
    programState().gPozivalacKrediti = nullptr;
    w->txtID_Radnik()->setText(QStringLiteral("5"));
    w->cmdAzurKredit->click();
    // Exactly one id, although both buttons were used: only editing hands over a loan. The last
    // employee text is the marker, so editing starts afresh and sends no employee text.
    EXPECT_EQ(fake->loans, QList<qint32>({qint32(idOr)}));
    EXPECT_EQ(fake->employeeTexts.last(), QStringLiteral("<afresh>"));
    EXPECT_EQ(programState().gPozivalacKrediti.data(), w);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ObustaveRadnikTest, EnterPicksOrShowsAndEscCloses)
{
    // Counts how often the picker is created, so a stray Enter shows up as a wrong count.
    int pickers = 0;
    WindowRegistry::registerWindow(QStringLiteral("frmZaposleni"), [&pickers] {
        ++pickers;
        return new QWidget;
    });
    employee(5, "Ana");
    mainWindow->show();
    // Focus and the default button depend on an active window, so the key presses below mean
    // nothing before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    auto* w = WindowRegistry::openChild<frmObustaveRadnik>();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(w->cmdSvi->isDefault());
    w->txtID_Radnik()->setText(QStringLiteral("5"));

    // Until the employee box has had the focus, Enter shows the employee.
    ASSERT_EQ(w->listStalne->topLevelItemCount(), 0);
    // Added after the employee was loaded, so the list grows from 0 to 1 only if Enter really
    // fills it again.
    kind("Sindikat", 0, 1);
    w->listStalne->setFocus();
    QTest::keyClick(w->listStalne, Qt::Key_Return);
    EXPECT_EQ(w->listStalne->topLevelItemCount(), 1);

    w->txtID_Radnik()->setFocus();
    // Getting the focus takes the default away from the button and selects the number, so that
    // typing replaces it.
    QApplication::processEvents();
    EXPECT_FALSE(w->cmdSvi->isDefault());
    EXPECT_EQ(w->txtID_Radnik()->selectedText(), QStringLiteral("5"));
    // If Enter still pressed the button, the list would now grow to 2 rows.
    kind("Osiguranje", 1, 1);
    w->listStalne->setFocus();
    QTest::keyClick(w->listStalne, Qt::Key_Return);
    EXPECT_EQ(w->listStalne->topLevelItemCount(), 1);
    EXPECT_EQ(pickers, 0);

    // Enter in the employee box asks the register for an employee.
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_Return);
    EXPECT_EQ(pickers, 1);
    // The picker gets the calling window and the flag for choosing through the program state.
    EXPECT_EQ(programState().gPozivalacZaposleni.data(), w);
    EXPECT_TRUE(programState().gIzborZaposleni);

    QTest::keyClick(w->listKrediti, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
