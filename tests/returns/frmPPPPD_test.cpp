/*
 * Fills the PPPPD window the way a run list does and checks the totals, the header, the changes
 * made by dialogs, the payment orders and the XML export. Rows enter through the PPPPDFiller
 * interface and are ticked last; from then on the ticks decide what the totals, the orders and the
 * file take in. Dialog answers are queued in ui before the click that asks for them, while the
 * modal code dialog is worked by a timer set before it opens. The order tests compare the whole
 * nalozi table before and after, as a failed run must leave it untouched.
 */
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "master/frmSifraVrstePrihoda.h"
#include "master/pppdfiller.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "ppppdfixture.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include "testsupport.h"
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

using ppppdtest::row;

namespace {

// Texts of the seven total boxes in their order: gross, tax base, tax, contribution base, pension,
// health and unemployment.
QStringList totals(const frmPPPPD& w)
{
    QStringList t;
    for (QLineEdit* box : w.txtUk)
        t << box->text();
    return t;
}

// Columns 1 to 24 of a row: name, hours and fund, gross, tax, pension,
// health, unemployment, net, deductions and the employee.
QStringList cells(const char* prezime, const char* sati, const char* fond, const char* bruto, const char* porez,
                  const char* pio, const char* zdr, const char* nez, const char* neto = "", const char* obustave = "",
                  const char* id = "")
{
    // The list's first entry goes to column 1, so the code lands in column 6, days in 7, hours in
    // 8, fund in 9, the contribution base in 13 and the hidden employee number in 24. The gross is
    // used three times, as gross, tax base and contribution base.
    return {"1", "0101990710011", prezime, "Ime", "016", "101101000", "31", sati, fond, bruto, bruto, porez, bruto,
            pio, zdr, nez, "0", "0", "0", "0", "0", neto, obustave, id};
}

}  // namespace

// Gives the tests a window over a company database with no payer record unless a test inserts one.
// The base SetUp has to come first, as the paths and programState used here rest on it.
class PPPPDWindow : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        registerReturnWindows();
    }

    // The filler protocol as a run list keeps it.
    frmPPPPD* fill(const std::vector<QStringList>& redovi, std::optional<PPPPDFiller::Oznaka> oznaka = std::nullopt,
                   int mesec = 3, int godina = 2016)
    {
        // A second call returns the window already open, which tests of a refill rely on when they
        // compare the pointers.
        PPPPDFiller* filler = openPPPPDFiller();
        if (!filler)
            return nullptr;
        filler->Isprazni();
        for (const QStringList& r : redovi)
            filler->DodajRed(row(0, r));
        filler->PostaviPeriod(mesec, godina);
        // Without a podaci record there is no payer to hand over and the step is left out, so the
        // payer boxes keep what they had.
        if (const auto isplatilac = readPPPPDIsplatilac(*programState().gBazaPreduzeca))
            filler->PostaviIsplatioca(*isplatilac);
        if (oznaka)
            filler->PokaziOznaku(*oznaka);
        // Ticking comes last because the totals are made from the rows present at that moment. It
        // may also be refused, when the sums leave the money range.
        filler->StiklirajSve();
        // The filler is the window itself seen through another interface, so the cast leads back
        // to its widgets.
        return dynamic_cast<frmPPPPD*>(filler);
    }

    // Sets the check state through the model, the way a click in the view does, so the window's
    // own reaction to a tick runs too.
    void userTicks(frmPPPPD& w, int red, bool checked)
    {
        w.model().setData(w.model().index(red, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

TEST_F(PPPPDWindow, LoadingTakesThePayerDataAndToday)
{
    struct Case {
        const char* insert;  // nullptr: no record
        int tip;
        const char* broj;
        const char* sediste;
        const char* email;
    };
    // Payer types count from 1 and the box from 0, so 7 becomes index 6. The types 9 and 0 have no
    // entry and leave the box unset at -1. A NULL number of workers reads "0", while no record at
    // all leaves the text empty.
    const Case cases[] = {
        {"INSERT INTO podaci_ppppd (tip_isplatioca, uk_radnika, sifra_opstine, email) VALUES (7, 25, '016', 'a@b.rs')",
         6, "25", "016", "a@b.rs"},
        {"INSERT INTO podaci_ppppd (tip_isplatioca, uk_radnika) VALUES (9, NULL)", -1, "0", "", ""},
        {"INSERT INTO podaci_ppppd (tip_isplatioca) VALUES (0)", -1, "0", "", ""},
        {nullptr, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert ? c.insert : "empty");
        db().execute(QStringLiteral("DELETE FROM podaci_ppppd"));
        if (c.insert)
            db().execute(QString::fromLatin1(c.insert));
        // The window reads the record while it is being built, so the record is put in place first
        // and a new window is made for each case.
        frmPPPPD w;
        EXPECT_EQ(w.POD21->currentIndex(), c.tip);
        EXPECT_EQ(w.POD23->text(), QString::fromLatin1(c.broj));
        EXPECT_EQ(w.POD27->text(), QString::fromLatin1(c.sediste));
        EXPECT_EQ(w.POD210->text(), QString::fromLatin1(c.email));
        EXPECT_EQ(w.POD14->date(), Clock::today());
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_TRUE(w.lblAkontacija->isHidden());
        EXPECT_TRUE(w.lblKonacna->isHidden());
        EXPECT_EQ(totals(w), QStringList(7, QStringLiteral("0.00")));
    }
}

TEST_F(PPPPDWindow, TotalsFollowTheTicks)
{
    // Row B has an empty tax and the pension "x", and row C ends after its name; all of these
    // count as zero. Health is 2 + 0.25 = 2.25 and unemployment 3 + 1,000.5 = 1,003.50.
    frmPPPPD* w = fill({cells("A", "168", "168", "100.50", "10", "1", "2", "3"),
                        cells("B", "168", "168", "199.50", "", "x", "0.25", "1,000.5"),
                        {"1", "", "C"}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->model().columnCount(), 25);
    EXPECT_TRUE(w->listPP->isColumnHidden(24));
    // Amounts are read as the program writes them, a thousands comma included.
    EXPECT_EQ(totals(*w), (QStringList{"300.00", "300.00", "10.00", "300.00", "1.00", "2.25", "1,003.50"}));
    userTicks(*w, 0, false);
    EXPECT_EQ(totals(*w), (QStringList{"199.50", "199.50", "0.00", "199.50", "0.00", "0.25", "1,000.50"}));
    userTicks(*w, 0, true);
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("300.00"));
    w->cmdUnCheck->click();
    EXPECT_EQ(totals(*w), QStringList(7, QStringLiteral("0.00")));
    EXPECT_FALSE(w->model().isChecked(2));
    w->cmdCheck->click();
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("300.00"));
    // The rows keep their numbers by position.
    EXPECT_EQ(w->model().cell(2, 0), QStringLiteral("3"));
}

// A tick whose totals leave the money range does not stand: the message
// says why, the ticks and the totals stay as they were.
TEST_F(PPPPDWindow, TicksWhoseTotalsLeaveTheMoneyRangeDoNotStand)
{
    // Money counts ten-thousandths, as fromUnits(1685000) for 168.5 shows. One such amount still
    // fits in 64 bits, but two of them, 1844674407370954, do not.
    const char* top = "922337203685477";
    frmPPPPD* w =
        fill({cells("A", "168", "168", top, "1", "1", "1", "1"), cells("B", "168", "168", top, "1", "1", "1", "1")});
    ASSERT_TRUE(w);
    // Ticking all is one step: it gives one message and leaves neither row ticked, rather than
    // keeping the first, which would fit alone.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.contains(moneyOutOfRangeText())) << ui.shown()[0].text.toStdString();
    EXPECT_FALSE(w->model().isChecked(0));
    EXPECT_FALSE(w->model().isChecked(1));
    EXPECT_EQ(totals(*w), QStringList(7, QStringLiteral("0.00")));

    ui.clear();
    userTicks(*w, 0, true);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("922,337,203,685,477.00"));
    userTicks(*w, 1, true);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(w->model().isChecked(0));
    EXPECT_FALSE(w->model().isChecked(1));
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("922,337,203,685,477.00"));

    ui.clear();
    // A refused tick of all rows goes back to the ticks that stood before it, so row 0 stays
    // ticked and its total stays in the box.
    w->cmdCheck->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(w->model().isChecked(0));
    EXPECT_FALSE(w->model().isChecked(1));
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("922,337,203,685,477.00"));

    // A refill of the open window whose ticks do not stand keeps none of the
    // last return's totals, so nothing made from them (the orders) reads them.
    ui.clear();
    // Here the old ticks belong to rows that are gone, so there is nothing to go back to and the
    // totals must be zero, not the 922,337,203,685,477.00 shown until now.
    ASSERT_EQ(fill({cells("C", "168", "168", top, "1", "1", "1", "1"), cells("D", "168", "168", top, "1", "1", "1", "1")}),
              w);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_FALSE(w->model().isChecked(0));
    EXPECT_EQ(totals(*w), QStringList(7, QStringLiteral("0.00")));
}

TEST_F(PPPPDWindow, ALaterFillReplacesRowsAndHeaderButKeepsTheUsersBoxesAndNoOldMarker)
{
    db().execute(QStringLiteral("INSERT INTO podaci_ppppd (tip_isplatioca, uk_radnika, sifra_opstine) VALUES (1, 3, '016')"));
    programState().gBazaPreduzeca->execute(
        QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, maticni, PIB) VALUES ('Mlin & Pekara', 'Ulica 1', "
                       "'^a~ak', '0765', '1002')"));
    frmPPPPD* w = fill({cells("A", "1", "1", "1", "1", "1", "1", "1")}, PPPPDFiller::Oznaka::Akontacija, 1, 2015);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->lblAkontacija->isHidden());
    EXPECT_EQ(w->POD121->currentText(), QStringLiteral("01 - Januar"));
    EXPECT_EQ(w->POD26->text(), QStringLiteral("Mlin & Pekara"));
    // All six boxes are changed by hand, but the next fill treats them in two ways. The date,
    // payer type, number of workers and e-mail stay as typed; the return type and the payer's name
    // are set anew.
    w->POD14->setDate(QDate(2016, 4, 10));
    w->POD21->setCurrentIndex(3);
    w->POD23->setText(QStringLiteral("40"));
    w->POD210->setText(QStringLiteral("x@y.rs"));
    w->POD11->setCurrentIndex(2);
    w->POD26->setText(QStringLiteral("Drugo"));

    EXPECT_EQ(fill({cells("B", "1", "1", "5", "1", "1", "1", "1"), cells("C", "1", "1", "7", "1", "1", "1", "1")},
                   PPPPDFiller::Oznaka::Konacna),
              w);
    // The advance marker of the first fill has to go when the final one is shown, since header()
    // passes both flags on and they must not both be true.
    EXPECT_TRUE(w->lblAkontacija->isHidden());
    EXPECT_FALSE(w->lblKonacna->isHidden());
    EXPECT_EQ(w->model().rowCount(), 2);
    // 5 + 7 from the new rows; the 1 from the first fill is no longer counted.
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("12.00"));
    EXPECT_EQ(w->POD11->currentIndex(), 0);
    EXPECT_EQ(w->POD121->currentText(), QStringLiteral("03 - Mart"));
    EXPECT_EQ(w->POD122->currentText(), QStringLiteral("2016"));
    EXPECT_EQ(w->POD123->currentText(), QStringLiteral("K"));
    EXPECT_EQ(w->POD26->text(), QStringLiteral("Mlin & Pekara"));
    EXPECT_EQ(w->POD14->date(), QDate(2016, 4, 10));
    EXPECT_EQ(w->POD21->currentIndex(), 3);
    EXPECT_EQ(w->POD23->text(), QStringLiteral("40"));
    EXPECT_EQ(w->POD27->text(), QStringLiteral("016"));
    EXPECT_EQ(w->POD210->text(), QStringLiteral("x@y.rs"));
    const PPPPDHeader h = w->header();
    EXPECT_FALSE(h.akontacija);
    EXPECT_TRUE(h.konacna);
    EXPECT_EQ(h.naziv, QStringLiteral("Mlin & Pekara"));
    EXPECT_EQ(h.mesec, QStringLiteral("03 - Mart"));
    EXPECT_EQ(h.tipIsplatioca, QStringLiteral("4 - Preduzetnik"));
}

// The file and the orders carry the numbers taken, not the blanks typed around them.
TEST_F(PPPPDWindow, HeaderCarriesTheTypedNumbersWithoutTheirBlanks)
{
    frmPPPPD* w = fill({cells("A", "1", "1", "1", "1", "1", "1", "1")}, PPPPDFiller::Oznaka::Akontacija, 1, 2015);
    ASSERT_TRUE(w);
    // Both texts are read as numbers and written out again, so the leading zero goes along with
    // the blanks: " 040 " becomes "40".
    w->POD23->setText(QStringLiteral(" 040 "));
    w->POD122->setEditText(QStringLiteral(" 2015 "));
    const PPPPDHeader h = w->header();
    EXPECT_EQ(h.brojZaposlenih, QStringLiteral("40"));
    EXPECT_EQ(h.godina, QStringLiteral("2015"));
}

TEST(PPPPDHours, MonthFundIsEightHoursAWeekday)
{
    struct Case {
        int mesec, godina, fond;
    };
    // February 2016 has 21 weekdays, 21 x 8 = 168; August and March 2016 have 23, which gives 184;
    // February 2015 has 20, which gives 160. A month outside 1 to 12 gives 0.
    const Case cases[] = {{2, 2016, 168}, {8, 2016, 184}, {3, 2016, 184}, {2, 2015, 160}, {13, 2016, 0}, {0, 2016, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(frmPPPPD::VratiFondSati(c.mesec, c.godina), c.fond) << c.mesec << "/" << c.godina;
}

TEST_F(PPPPDWindow, DoubleClickChangesTheRowsCodeAndDaysOnly)
{
    frmPPPPD* w = fill({cells("A", "1", "1", "1", "1", "1", "1", "1"), cells("B", "1", "1", "2", "1", "1", "1", "1")});
    ASSERT_TRUE(w);
    QString shown;
    // The double click does not return until the modal dialog closes, so the timer is set first
    // and fires inside the dialog's own event loop. The locals it captures by reference are still
    // alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmSifraVrstePrihoda*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog is not shown";
            return;
        }
        shown = dialog->lblRedBr->text();
        // Each box holds one digit of the code, counted from 0: a 2 in box 3 turns 101101000 into
        // 101201000.
        dialog->txtSP[3]->setText(QStringLiteral("2"));
        dialog->txtBrDana->setText(QStringLiteral("15"));
        dialog->cmdSnimi->click();
    });
    emit w->listPP->doubleClicked(w->model().index(1, 3));
    EXPECT_EQ(shown, QStringLiteral("2"));
    EXPECT_EQ(w->model().cell(1, 6), QStringLiteral("101201000"));
    EXPECT_EQ(w->model().cell(1, 7), QStringLiteral("15"));
    EXPECT_EQ(w->model().cell(0, 6), QStringLiteral("101101000"));
    EXPECT_EQ(w->txtUk[0]->text(), QStringLiteral("3.00"));
}

TEST_F(PPPPDWindow, HourFundChangeMovesHoursThatReachedTheOldFund)
{
    ASSERT_TRUE(InstallSettings::setAdminCode(QStringLiteral("1234")));
    frmPPPPD* w = fill({cells("A", "180", "176", "1", "1", "1", "1", "1"), cells("B", "160", "176", "1", "1", "1", "1", "1"),
                        cells("C", "176", "176", "1", "1", "1", "1", "1")});
    ASSERT_TRUE(w);
    // Row B is unticked to show that the fund change reaches it as well; the ticks play no part
    // here.
    userTicks(*w, 1, false);
    auto hours = [w] {
        QStringList h;
        for (int r = 0; r < w->model().rowCount(); ++r)
            h << w->model().cell(r, 9) + QLatin1Char('/') + w->model().cell(r, 8);
        return h;
    };
    const QStringList before = hours();

    struct Refused {
        ScriptedMessageService::Answer code;
        ScriptedMessageService::Answer fund;
    };
    // A fund beyond a month's hours, or of a fraction of an hour, is refused
    // and the dialog then closed: nothing changes.
    for (const Refused& r : {Refused{Money(1111), Money(168)}, Refused{std::monostate{}, Money(168)},
                             Refused{Money(1234), std::monostate{}}, Refused{Money(1234), Money(745)},
                             Refused{Money(1234), Money(-8)}, Refused{Money(1234), Money::fromUnits(1685000)}}) {
        ui.clear();
        ui.answer(r.code);
        ui.answer(r.fund);
        w->cmdSati->click();
        EXPECT_EQ(hours(), before);
        EXPECT_FALSE(ui.texts().contains(QStringLiteral("Gotovo!")));
    }

    ui.clear();
    ui.answer(Money(1234));
    ui.answer(Money::fromUnits(1685000));  // 168.5: asked again
    ui.answer(Money(168));
    w->cmdSati->click();
    // The fund falls from 176 to 168, so hours that had reached 176 fall by the same 8: 180
    // becomes 172 and 176 becomes 168. The 160 hours of row B were below the old fund and stay.
    EXPECT_EQ(hours(), (QStringList{"168/172", "168/160", "168/168"}));
    ASSERT_EQ(ui.shown().size(), 5u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Unesite lozinku"));
    EXPECT_TRUE(ui.shown()[0].password);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite novi mese~ni fond sati!"));
    // The preset is the weekday fund of the period in the header, March 2016, and not the 176 held
    // in the rows.
    EXPECT_EQ(ui.shown()[1].preset, QStringLiteral("184"));
    EXPECT_FALSE(ui.shown()[1].password);
    EXPECT_EQ(ui.shown()[2].text, QStringLiteral("U polju \"Unesite novi mese~ni fond sati\" mora biti ceo broj!"));
    EXPECT_EQ(ui.shown()[3].preset, QStringLiteral("168.5"));
    EXPECT_EQ(ui.shown()[4].text, QStringLiteral("Gotovo!"));
}

TEST_F(PPPPDWindow, IncomeCodeChangeWritesEveryRowAndEmptiesBasesOnDA)
{
    ASSERT_TRUE(InstallSettings::setAdminCode(QStringLiteral("1234")));
    frmPPPPD* w = fill({cells("A", "1", "1", "100", "1", "1", "1", "1"), cells("B", "1", "1", "200", "1", "1", "1", "1")});
    ASSERT_TRUE(w);
    // Row A is unticked, yet its code is changed below like that of row B, since the change is for
    // all workers.
    userTicks(*w, 0, false);
    auto column = [w](int c) { return QStringList{w->model().cell(0, c), w->model().cell(1, c)}; };

    ui.answer(Money(1234));
    ui.answer(std::monostate{});  // the code dialog closed
    w->cmdSifra->click();
    EXPECT_EQ(column(6), (QStringList{"101101000", "101101000"}));

    ui.clear();
    ui.answer(Money(1234));
    ui.answer(QStringLiteral("101102000"));
    // Answer 2 is No: the codes change and the contribution bases in column 13 stay. Answer 1
    // further down empties them to "0.00".
    ui.answer(2);
    w->cmdSifra->click();
    EXPECT_EQ(column(6), (QStringList{"101102000", "101102000"}));
    EXPECT_EQ(column(13), (QStringList{"100", "200"}));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite novu {ifru vrste prihoda za SVE radnike!"));
    EXPECT_EQ(ui.shown()[2].text, QStringLiteral("Da li `elite brisanje osnovice za doprinose?"));
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Gotovo!"));

    ui.clear();
    ui.answer(Money(1234));
    // An empty text that was confirmed is a real answer and clears the codes, unlike the closed
    // dialog above, which changes nothing.
    ui.answer(QString());
    ui.answer(1);
    w->cmdSifra->click();
    EXPECT_EQ(column(6), (QStringList{"", ""}));
    EXPECT_EQ(column(13), (QStringList{"0.00", "0.00"}));
    // The totals wait for the next tick change.
    EXPECT_EQ(w->txtUk[3]->text(), QStringLiteral("200.00"));
}

class PPPPDOrders : public PPPPDWindow {
protected:
    void SetUp() override
    {
        PPPPDWindow::SetUp();
        // The blanks around the name and the place are there to be trimmed: the orders must read
        // "Mlin ^a~ak".
        programState().gBazaPreduzeca->execute(
            QStringLiteral("INSERT INTO podaci (naziv, grad) VALUES (' Mlin ', ' ^a~ak ')"));
        db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu) VALUES ('160-1111-41')"));
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, tekuci_Racun) VALUES "
                                    "(7, 'Petrovi}', 'Marko', '205-7777-37'), (8, 'Ani}', 'Ana', '160-8888-87')"));
    }

    // Five rows, the 2nd and 4th unticked: tax 1000.5, pension 2000, health 500, unemployment 100.
    frmPPPPD* fiveRows()
    {
        // The unticked rows carry 999 in their tax and contributions, so counting one by mistake
        // would show in the sums. The third row has no deductions, and the last has neither net
        // pay nor an employee number.
        frmPPPPD* w = fill({
            cells(" Petrovi} ", "1", "1", "1", "500.25", "1000", "250", "50", "60000.5", "1000", "7"),
            cells("X", "1", "1", "1", "999", "999", "999", "999", "1", "0", "8"),
            cells("Ani}", "1", "1", "1", "500.25", "1000", "250", "50", "30000", "", "8"),
            cells("Y", "1", "1", "1", "999", "999", "999", "999", "1", "0", "7"),
            cells("Bez", "1", "1", "1", "0", "0", "0", "0"),
        });
        if (w) {
            userTicks(*w, 1, false);
            userTicks(*w, 3, false);
        }
        return w;
    }

    QStringList queue()
    {
        QStringList rows;
        // Sorted by number, so that the row at index i can be checked against its place in the
        // queue.
        Recordset rs = db().openRecordset(QStringLiteral(
            "SELECT Broj, nalogododavac, SVRHA, poverilac, SIFRA, Iznos, racun_duznika, racun_poverioca, "
            "POziv_na_broj FROM nalozi ORDER BY Broj"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    void keep(int broj)
    {
        // The purpose "staro" marks an earlier order, so a test can tell whether it survived.
        db().execute(QStringLiteral("INSERT INTO nalozi (Broj, SVRHA, Iznos) VALUES (?, 'staro', 1)"), {broj});
    }

    // The queue after the orders are generated, the earlier ones emptied
    // and the reference "97-123" given.
    QStringList generate(frmPPPPD* w)
    {
        // The answers go in the order of the questions: 1 is Yes to deleting the earlier orders,
        // then comes the reference.
        ui.answer(1);
        ui.answer(QStringLiteral("97-123"));
        w->cmdNAlog->click();
        return queue();
    }
};

TEST_F(PPPPDOrders, OneTaxOrderAndANetOrderPerTickedRow)
{
    keep(1);
    keep(2);
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    // The orders take the ticked rows' amounts, whatever text the boxes hold.
    for (QLineEdit* box : w->txtUk)
        box->setText(QStringLiteral("9,999.99"));
    // The tax order is 1000.5 + 2000 + 500 + 100 = 3600.5, and the first net order is 60000.5 -
    // 1000 = 59000.5. Accounts are written with the middle part filled with zeros to 13 digits, so
    // 160-1111-41 becomes 160000000000111141. The row without an employee still gets its order,
    // with amount 0 and no account.
    EXPECT_EQ(generate(w).join(QLatin1Char('\n')).toStdString(), (QStringList{
                           "1|Mlin ^a~ak|PID-03-2016|MINF Poreska uprava|254|3600.5|160000000000111141|840000000000484837|97-123",
                           "2|Mlin ^a~ak|ZARADA-03-2016|Petrovi} Ime|240|59000.5|160000000000111141|205000000000777737|97-123",
                           "3|Mlin ^a~ak|ZARADA-03-2016|Ani} Ime|240|30000|160000000000111141|160000000000888887|97-123",
                           "4|Mlin ^a~ak|ZARADA-03-2016|Bez Ime|240|0|160000000000111141||97-123",
                       }.join(QLatin1Char('\n')).toStdString()));
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Da li `elite brisanje prethodno generisanih naloga?"));
    EXPECT_TRUE(ui.shown()[0].daNe);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite BOP"));
    EXPECT_EQ(ui.shown()[1].preset, QString());
    EXPECT_EQ(ui.shown()[2].text,
              QStringLiteral("Zavrseno je generisanje naloga! Idite na opciju NALOZI u glavnom meniju!"));
    EXPECT_EQ(ui.shown()[2].icon, MessageIcon::Information);
}

// An account that is no account names its employee, or the payer account, and
// no order is written.
TEST_F(PPPPDOrders, AnAccountThatIsNoAccountWritesNoOrder)
{
    keep(1);
    db().execute(QStringLiteral("UPDATE radnici SET tekuci_Racun = '205-7777-77' WHERE id_radnik = 7"));
    db().execute(QStringLiteral("UPDATE parametri2 SET racun_za_isplatu = '160-1111'"));
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    const QStringList before = queue();
    ui.clear();
    // The Yes to deleting earlier orders must not take effect either: the kept order is still
    // there when the accounts are refused.
    EXPECT_EQ(generate(w), before);
    // The bad accounts are gathered into one message, the payer's first. Employee 7 also stands in
    // the unticked row "Y", which is not named.
    EXPECT_EQ(ui.texts().last(),
              "Greska kod generisanja naloga! Nalozi nisu generisani, jer ra~uni nisu ispravni:\n"
              "Ra~un za isplatu (racun_za_isplatu) u Uplatnim ra~unima: ra~un \"160-1111\" nije oblika 3 cifre banke, "
              "do 13 cifara i 2 kontrolne cifre (160-0000000012345-95)\n"
              "Petrovi} Ime: ra~un \"205-7777-77\" ima pogre{ne kontrolne cifre (poslednje dve)");
}

// The purposes carry the year as taken: blanks typed around it stay out, a
// year typed wrong makes no order.
TEST_F(PPPPDOrders, PurposesCarryTheYearAsTaken)
{
    keep(1);
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    const QStringList before = queue();
    w->POD122->setEditText(QStringLiteral("2016a"));
    w->cmdNAlog->click();
    // One message and no question: the year is checked before the user is asked about the earlier
    // orders.
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Obra~unski period\""))) << ui.texts()[0].toStdString();
    EXPECT_EQ(queue(), before);

    w->POD122->setEditText(QStringLiteral(" 2016 "));
    ui.clear();
    const QStringList rows = generate(w);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("|PID-03-2016|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("|ZARADA-03-2016|"))) << rows[1].toStdString();
}

TEST_F(PPPPDOrders, KeptOrdersAreFollowedNotCollidedWith)
{
    for (int broj = 1; broj <= 4; ++broj)
        keep(broj);
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    // Answer 2 keeps the earlier orders, so the four new ones take the numbers 5 to 8 after the
    // highest kept.
    ui.answer(2);
    w->cmdNAlog->click();  // the BOP dialog closed: an empty reference
    const QStringList rows = queue();
    ASSERT_EQ(rows.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(rows[i].startsWith(QString::number(i + 1) + QLatin1Char('|'))) << rows[i].toStdString();
    EXPECT_TRUE(rows[3].contains(QStringLiteral("staro")));
    EXPECT_TRUE(rows[4].contains(QStringLiteral("PID-03-2016")));
    // Closing the reference dialog does not stop the run; the orders are written with the last
    // field empty.
    EXPECT_TRUE(rows[7].endsWith(QStringLiteral("|")));
}

TEST_F(PPPPDOrders, MissingRecordsOrAFailureLeaveTheQueueAsItWas)
{
    keep(1);
    // Numbers go on from the highest one kept. The first new order would get 32767, the last that
    // fits a signed 16-bit number, and the second has none left, so the first must be taken back
    // too.
    keep(32766);
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    const QStringList before = queue();

    // Kept numbers run out of the order number's range half-way.
    ui.answer(2);
    ui.answer(QStringLiteral("1"));
    w->cmdNAlog->click();
    EXPECT_EQ(queue(), before);
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Greska kod generisanja naloga!")));

    // Answer 1 allows the deletion, yet the queue must stay: with no record for the payer account
    // nothing may be removed.
    db().execute(QStringLiteral("DELETE FROM parametri2"));
    ui.clear();
    ui.answer(1);
    w->cmdNAlog->click();
    EXPECT_EQ(queue(), before);
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Postavite ostale parametre obracuna!"));

    programState().gBazaPreduzeca->execute(QStringLiteral("DELETE FROM podaci"));
    ui.clear();
    ui.answer(1);
    w->cmdNAlog->click();
    EXPECT_EQ(queue(), before);
    // The parametri2 record is still missing as well, so this message shows that the company data
    // is checked first.
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Unesite podatke u bazu tarvelin!"));
}

TEST_F(PPPPDOrders, EndToEndFromTheFillToTheFileAndTheQueue)
{
    frmPPPPD* w = fiveRows();
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowRegistry::find<frmPPPPD>(), w);
    EXPECT_EQ(w->txtUk[2]->text(), QStringLiteral("1,000.50"));

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<frmSifraVrstePrihoda*>(QApplication::activeModalWidget())) {
            // The last digit of the third row's code becomes 4. That row is ticked, so the change
            // has to appear in the exported file.
            dialog->txtSP[8]->setText(QStringLiteral("4"));
            dialog->cmdSnimi->click();
        } else {
            ADD_FAILURE() << "the dialog is not shown";
        }
    });
    emit w->listPP->doubleClicked(w->model().index(2, 0));

    // The answer is the drive letter; the lower-case "d" leads to the folder drives/D under the
    // test's own path.
    ui.answer(QStringLiteral("d"));
    w->cmdIZvoz->click();
    EXPECT_EQ(ui.texts().last(), "Zavrsen je izvoz u XML fajl!\nFolder: " + path("drives/D") + "\nFajl: ppppd.xml");
    const QByteArray xml = ppppdtest::readFile(path("drives/D/ppppd.xml"));
    EXPECT_EQ(ppppdtest::structureProblems(xml), QStringList());
    // Three values for five rows: the unticked ones are left out and the changed code stands in
    // the middle.
    EXPECT_EQ(ppppdtest::values(xml, QStringLiteral("ns1:SVP")),
              (QStringList{"101101000", "101101004", "101101000"}));
    // The old letter codes are written as plain letters, "}" as "c", while the blanks around the
    // surname stay.
    EXPECT_EQ(ppppdtest::values(xml, QStringLiteral("ns1:Prezime")), (QStringList{" Petrovic ", "Anic", "Bez"}));
    // The last value is the total after the rows' own taxes: 500.25 + 500.25 + 0.
    EXPECT_EQ(ppppdtest::values(xml, QStringLiteral("ns1:Porez")).last(), QStringLiteral("1000.5"));

    ui.clear();
    // The export must leave rows and ticks as they were, so the orders made after it show the same
    // 3600.5.
    const QStringList rows = generate(w);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("|3600.5|")));
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("|160000000000888887|97-123")));
}
