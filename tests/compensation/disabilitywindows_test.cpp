// The disability register, calculation and list as the user works them:
// an employee registered through the search, his compensation calculated
// for March 2024 from the menu, posted, reopened and listed.
#include "app/frmMesecIGod.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "compensation/disability.h"
#include "compensation/frmInvalidi.h"
#include "compensation/frmObracunInvaliidi.h"
#include "compensation/frmSpisakZaradaInvalidi.h"
#include "compensationfixture.h"
#include "master/frmTraziZaposlenog.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/paymentwindows.h"
#include "master/masterwindows.h"
#include "platform/messages.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <map>

namespace {

// Works the real windows over the fixture's database. Windows are opened by their menu items, the
// scripted ui answers the message and number dialogs and keeps the texts shown, and the tests
// compare those texts, the boxes and the stored rows. Employee 7 with account 160-7 is there in
// each test; the control record and the register rows are added by the tests that need them.
class DisabilityWindowTest : public CompensationTest {
protected:
    void SetUp() override
    {
        CompensationTest::SetUp();
        // The menu actions and window groups have to be registered before open() can run an item
        // by its name.
        registerMenuDispatch();
        registerMasterWindows();
        registerReturnWindows();
        registerPaymentWindows();
        employee(7, "Petrovic", "Ana", "160-7");
    }
    // Runs the menu item, lets pending events finish, and then looks the window up by its type.
    // The result is null when no such window is open, for instance when it refused to open, so
    // callers assert it before use.
    template <class W>
    W* open(const char* item)
    {
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item)));
        QApplication::processEvents();
        return WindowRegistry::find<W>();
    }
    // The menu item first asks for month and year in a modal dialog, which blocks inside open().
    // The timer is therefore set beforehand: it fires in the dialog's own event loop, fills in
    // both choosers and clicks. If the window is already open, the same one is returned with the
    // new month.
    frmObracunInvaliidi* calculation(int mesec, int godina)
    {
        QTimer::singleShot(0, [mesec, godina] {
            auto* dialog = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->cmbMEsec->setEditText(QString::number(mesec));
            dialog->cmbGod->setEditText(QString::number(godina));
            dialog->cmdObracun->click();
        });
        return open<frmObracunInvaliidi>("mnuObrInvalida");
    }
    // Writes the record straight to the table, with an adjusted amount of 25000. A test that needs
    // another contribution rate passes it in, as the one for the largest amounts does with 0.
    void control(double doprinos = 10.3)
    {
        db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (m2003, p2003, zadnji_procenat, uskladjen, "
                                    "Doprinosi_zo, tekuci_zo) VALUES (1, 2, 3, 25000, ?, '840-ZO')"),
                     {doprinos});
    }
    // Closed windows are deleted through a deferred event, which processEvents() alone does not
    // deliver outside a running event loop. Sending it explicitly makes sure a closed window is
    // gone before the registry is asked for it.
    static void closed()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DisabilityWindowTest, RegisterControlRecordAndAdding)
{
    auto* w = open<frmInvalidi>("mnuUnosInv");
    ASSERT_TRUE(w);
    // No control record: amounts in their one form, rates and the account as they are.
    for (const auto& [name, box] : w->boxes)
        EXPECT_EQ(box->text(), name == "txtM2003" || name == "txtP2003" || name == "txtUskladjen" ? "0.00" : "0")
            << name.toStdString();

    // Through the search, which stays open without blocking.
    w->cmdDodaj->click();
    // The search is no modal dialog, so it cannot be reached as the active modal widget; it is
    // looked for among the visible top-level windows.
    frmTraziZaposlenog* search = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmTraziZaposlenog*>(top); s && s->isVisible())
            search = s;
    ASSERT_TRUE(search);
    EXPECT_FALSE(search->isModal());
    search->close();
    // The number dialog opens inside setLblID, so its answer has to be queued before the call that
    // hands over the picked employee.
    ui.answer(Money::fromDouble(20000));
    w->setLblID(7);
    EXPECT_EQ(w->list().texts(0), QStringList({"7", "Petrovic Ana", "0101990710123", "2", "20000"}));
    w->setLblID(7);  // the same pick again
    EXPECT_EQ(ui.texts().last(), "Vec ste ubacili invalida!");
    EXPECT_EQ(w->list().rowCount(), 1);
    // A closed number dialog adds nothing.
    employee(8, "Jovic");
    // The empty answer stands for a dialog closed without a number, which differs from an amount
    // of 0.
    ui.answer(std::monostate{});
    w->setLblID(8);
    EXPECT_EQ(w->list().rowCount(), 1);

    // A changed amount; a closed dialog keeps it.
    w->listINV->setCurrentIndex(w->list().index(0, 0));
    ui.answer(std::monostate{});
    w->listINV_DblClick();
    EXPECT_EQ(w->list().cell(0, 4), "20000");
    ui.answer(Money::fromDouble(21000.5));
    w->listINV_DblClick();
    EXPECT_EQ(w->list().cell(0, 4), "21000.5");

    // A decimal comma is taken and stored as 12.5. Return in the account box saves the record just
    // as the save button does.
    w->boxes["txtDoprinosiZO"]->setText(QStringLiteral("12,5"));
    w->boxes["txtTekuciZO"]->setText(QStringLiteral("840-1"));
    QTest::keyClick(w->boxes["txtTekuciZO"], Qt::Key_Return);
    EXPECT_EQ(ui.texts().last(), "Zavrseno je snimanje parametara!");
    EXPECT_EQ(rows(QStringLiteral("SELECT Doprinosi_zo, tekuci_zo FROM invalidi_kontrol")), QStringList({"12.5|840-1"}));

    w->listINV->setCurrentIndex(w->list().index(0, 0));
    // Deleting asks for confirmation, and this answers it with yes.
    ui.answer(true);
    w->cmdObrisi->click();
    EXPECT_EQ(w->list().rowCount(), 0);
}

TEST_F(DisabilityWindowTest, CalculatePostReopenAndList)
{
    // Control record and register row come before the window: without the record it would close at
    // once, and without the row its list would be empty.
    control();
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->list().rowCount(), 1);
    // Red marks an employee not yet posted for the month; after the posting the cell has no colour
    // of its own.
    EXPECT_EQ(w->list().cellColor(0, 0), QColor(255, 0, 0));
    EXPECT_FALSE(w->cmdParametri->isEnabled());
    // Hours left over from before the choice must not pass to the employee loaded next: the 99 is
    // replaced by 0.
    w->box("txtSati")->setText(QStringLiteral("99"));
    w->listZ->setCurrentIndex(w->list().index(0, 0));
    w->listZ_DblClick();
    EXPECT_EQ(w->box("txtSati")->text(), "0");
    // Every amount in the one form of the program, the rate as it is.
    EXPECT_EQ(w->box("txtNETO")->text(), "20,000.00");
    EXPECT_EQ(w->box("txtUskladjeni")->text(), "25,000.00");
    EXPECT_EQ(w->box("txtBruto")->text(), "22,222.22");
    EXPECT_EQ(w->box("txtPZ")->text(), "2,222.22");
    EXPECT_EQ(w->box("txtDZO")->text(), "2,060.00");
    EXPECT_EQ(w->box("txtZa_Refundaciju")->text(), "24,282.22");
    EXPECT_EQ(w->lblZOI->text(), "10.3");
    // Typed since the calculation: the posting calculates again.
    w->box("txtNETO")->selectAll();
    // The dot groups thousands, so this is twenty-five thousand. Typing alone does not
    // recalculate, and the gross still belongs to 20,000; the posting stores 25000 / 0.9 =
    // 27777.78 with 2777.78 tax, 2575 contribution and a refund of 30352.78.
    QTest::keyClicks(w->box("txtNETO"), QStringLiteral("25.000"));
    EXPECT_EQ(w->box("txtBruto")->text(), "22,222.22");
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts().last(), "Obracun je proknjizen!");
    EXPECT_EQ(w->box("txtID_Radnik")->text(), "");
    EXPECT_EQ(rows(QStringLiteral("SELECT NETO, BRUTO, porez_na_zaradu, Doprinosi_zo_F, za_refundaciju, tekuci_Racun "
                                  "FROM invalidi_obracuni")),
              QStringList({"25000|27777.78|2777.78|2575|30352.78|160-7"}));
    EXPECT_FALSE(w->list().cellColor(0, 0).isValid());
    // A posting empties the window, so a second click finds no employee and cannot post the same
    // result again.
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts().last(), "Niste izabrali radnika!");

    // Reopened: the stored values.
    w->listZ->setCurrentIndex(w->list().index(0, 0));
    w->listZ_DblClick();
    EXPECT_EQ(w->box("txtBruto")->text(), "27,777.78");
    // Posting the reopened row updates it; the count stays at one.
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_obracuni")).toInt(), 1);

    // Another month without rates from the menu: the window closes.
    ui.clear();
    // The fixture has no rates for May, so the window reports it and closes. The result is not
    // used, and the registry is asked once the deletion has gone through.
    calculation(5, 2024);
    closed();
    EXPECT_TRUE(ui.texts().contains("Greska kod pronalazenja parametara za izabrani mesec!"));
    EXPECT_FALSE(WindowRegistry::find<frmObracunInvaliidi>());

    // The list of March.
    auto* l = open<frmSpisakZaradaInvalidi>("mnuSpisInv");
    ASSERT_TRUE(l);
    // The recapitulation needs listed rows, so its button stays disabled until the month has been
    // shown.
    EXPECT_FALSE(l->buttons["cmdRekapRacuna"]->isEnabled());
    EXPECT_EQ(l->cmbMEsec->currentText(), "3 - Mart");
    l->buttons["cmdPokazi"]->click();
    ASSERT_EQ(l->list().rowCount(), 1);
    EXPECT_EQ(l->boxes["txtREF"]->text(), "30,352.78");
    EXPECT_TRUE(l->buttons["cmdRekapRacuna"]->isEnabled());
    EXPECT_TRUE(l->buttons["cmdSpisak"]->isEnabled());
    EXPECT_TRUE(l->buttons["cmdSpeciFikacija"]->isEnabled());
    EXPECT_FALSE(l->buttons["cmdNZ1"]->isEnabled());
    // The input for the recapitulation carries plain numbers as text, 25000 and 2777.78, while the
    // boxes show the grouped form.
    const DisabilityRecapInput in = l->recapDisability();
    ASSERT_EQ(in.rows.size(), 1);
    EXPECT_EQ(in.rows[0].ime, "Petrovic Ana");
    EXPECT_EQ(in.rows[0].neto, "25000");
    EXPECT_EQ(in.rows[0].racun, "160-7");
    EXPECT_EQ(in.lblMesec, "3");
    EXPECT_EQ(in.txtPorez, "2777.78");

    // Its recapitulation: the tax, the contribution and one net payment.
    bool seen = false;
    // The recapitulation is modal, so the check is queued before the click and ends the dialog
    // itself with reject(). Otherwise the click would not return.
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<frmRekapitulacijaUplatnihRacuna*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        seen = true;
        EXPECT_EQ(r->txtNeto->text(), "25,000.00");
        // Tax and contribution together: 2,777.78 + 2,575.00.
        EXPECT_EQ(r->txtPorezi->text(), "5,352.78");
        EXPECT_EQ(r->model().rowCount(), 3);
        r->reject();
    });
    l->buttons["cmdRekapRacuna"]->click();
    // Without this flag the test would pass if the dialog never opened, since the checks inside
    // the callback would simply not run.
    EXPECT_TRUE(seen);

    // A typed month or year is an entry or a whole number in its range; a refusal lists nothing anew.
    const struct {
        QComboBox* chooser;
        const char *typed, *message;
    } refused[] = {
        {l->cmbMEsec, "13", "U polju \"Izaberite mesec\" mora biti broj od 1 do 12!"},
        {l->cmbMEsec, "3x", "U polju \"Izaberite mesec\" nije ispravan broj: 3x"},
        {l->cmbGod, "1e3", "U polju \"Izaberite godinu\" nije ispravan broj: 1e3"},
    };
    // The valid choice is set to April before one chooser gets the bad text. Had the click listed
    // anything, the row of March would be gone, so the unchanged row and total show that the
    // refusal came first.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        l->cmbGod->setEditText(QStringLiteral("2024"));
        l->cmbMEsec->setCurrentIndex(3);  // April, which has no rows
        c.chooser->setEditText(QString::fromLatin1(c.typed));
        ui.clear();
        l->buttons["cmdPokazi"]->click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(l->list().rowCount(), 1);
        EXPECT_EQ(l->boxes["txtREF"]->text(), "30,352.78");
    }
    l->cmbGod->setEditText(QStringLiteral("2024"));
    // A bare month number is as good as the entry "3 - Mart".
    l->cmbMEsec->setEditText(QStringLiteral("3"));
    ui.clear();
    l->buttons["cmdPokazi"]->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(l->list().rowCount(), 1);
}

// A month of another tax rate chosen while an employee is shown: the
// posting calculates his compensation at that rate, not the one shown.
TEST_F(DisabilityWindowTest, AnotherMonthsRateIsCalculatedInBeforePosting)
{
    control();
    // April gets its own row of rates, set to 20 percent, while March keeps 10.
    rates(4, 2024);
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET porez_zarade = 20 WHERE mesec = 4"));
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    w->listZ->setCurrentIndex(w->list().index(0, 0));
    w->listZ_DblClick();
    ASSERT_EQ(w->box("txtBruto")->text(), "22,222.22");
    // The open window is reused and switched to April. The employee stays on screen with the gross
    // of March, 22,222.22, which must not be posted.
    ASSERT_EQ(calculation(4, 2024), w);
    w->cmdKnjiziKonacni->click();
    // At 20 percent the gross is 20000 / 0.8 = 25000 and the tax 5000, stored under month 4.
    EXPECT_EQ(rows(QStringLiteral("SELECT mesec, NETO, BRUTO, porez_na_zaradu FROM invalidi_obracuni")),
              QStringList({"4|20000|25000|5000"}));
}

TEST_F(DisabilityWindowTest, TypedNumbersAreTakenWholeOrRefusedAndNothingIsPostedOfARefusal)
{
    control();
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    QLineEdit* neto = w->box("txtNETO");
    for (const TypedAmount& c : kTypedAmounts) {
        SCOPED_TRACE(c.typed);
        // A posting has emptied the window and the employee must be loaded again; after a refusal
        // he is still there and only the net is typed anew.
        if (w->box("txtID_Radnik")->text().isEmpty()) {
            w->listZ->setCurrentIndex(w->list().index(0, 0));
            w->listZ_DblClick();
        }
        neto->clear();
        // The text goes in key by key, as a user enters it, so what the box makes of each key
        // counts too. The text it ends up with is kept to prove that a refusal leaves it alone.
        typeKeys(neto, QString::fromUtf8(c.typed));
        const QString typed = neto->text();
        ui.clear();
        w->cmdKnjiziKonacni->click();
        // A net of 0 is taken by the box and pays nothing: refused as a refusal is.
        if (!c.taken || readMoney(QString::fromLatin1(c.taken)) == Money()) {
            ASSERT_FALSE(ui.texts().isEmpty());
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"NETO\""))) << ui.texts()[0].toStdString();
            EXPECT_FALSE(ui.texts().contains(QStringLiteral("Obracun je proknjizen!")));
            EXPECT_EQ(neto->text(), typed);
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_obracuni")).toInt(), 0);
        } else {
            EXPECT_EQ(ui.texts(), QStringList{"Obracun je proknjizen!"});
            EXPECT_EQ(rows(QStringLiteral("SELECT NETO FROM invalidi_obracuni")), QStringList{c.taken});
            // The next case expects either no row or exactly its own, so the posted one is
            // removed.
            db().execute(QStringLiteral("DELETE FROM invalidi_obracuni"));
        }
    }
    // A zero net is no compensation to post; the adjusted amount and the hours have their rules too.
    w->listZ->setCurrentIndex(w->list().index(0, 0));
    w->listZ_DblClick();
    ASSERT_EQ(w->box("txtID_Radnik")->text(), "7");
    const struct {
        const char *box, *typed, *message;
    } refused[] = {
        {"txtNETO", "0", "U polju \"NETO\" mora biti iznos ve}i od 0! Unesite ga pa izra~unajte ponovo."},
        {"txtNETO", "", "U polju \"NETO\" mora biti iznos ve}i od 0! Unesite ga pa izra~unajte ponovo."},
        {"txtUskladjeni", "-1", "U polju \"Uskla|en iznos\" broj ne sme biti negativan!"},
        {"txtSati", "745", "U polju \"Broj sati\" mora biti broj od 0 do 744!"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.box);
        // All three boxes are put back to accepted values first, so the message can come from the
        // one box under test. The limit for hours is a month of 31 days: 31 * 24 = 744.
        w->box("txtNETO")->setText(QStringLiteral("20000"));
        w->box("txtUskladjeni")->setText(QStringLiteral("25000"));
        w->box("txtSati")->setText(QStringLiteral("0"));
        w->box(r.box)->setText(QString::fromLatin1(r.typed));
        ui.clear();
        w->cmdKnjiziKonacni->click();
        EXPECT_EQ(ui.texts().last(), QString::fromLatin1(r.message));
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_obracuni")).toInt(), 0);
    }
}

TEST_F(DisabilityWindowTest, AGrossBeyondTheMoneyRangeIsToldAndNeverPosted)
{
    control();
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    // The employee has no register row here, so the net is entered by hand.
    w->setIdRadnik(QStringLiteral("7"));
    // This net still fits the money type, whose largest amount is about 922 trillion. Divided by
    // 0.9 it makes a gross of 1,000 trillion, which does not.
    w->box("txtNETO")->setText(QStringLiteral("900000000000000"));
    ui.clear();
    w->cmdIzNEto->click();
    // The net typed is named, at the calculation and at the posting.
    const QString named = QStringLiteral("Obra~un iz polja \"NETO\" daje iznos van opsega koji program mo`e da "
                                         "ra~una! Ispravite ga pa izra~unajte ponovo.");
    EXPECT_EQ(ui.texts(), QStringList{named});
    // No result may stay on screen beside a net it was not calculated from, so the four boxes are
    // emptied.
    for (const char* box : {"txtBruto", "txtPZ", "txtDZO", "txtZa_Refundaciju"})
        EXPECT_EQ(w->box(box)->text(), "") << box;
    // The posting calculates again by itself and meets the same limit, so it gives the same
    // message and writes no row.
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts().last(), named);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_obracuni")).toInt(), 0);
}

// Calculated on loading, one box changed as a user changes it, posted: the
// row stored is a clean calculation of what the screen shows, or nothing is
// stored and the box changed is named. The results are read-only.
TEST_F(DisabilityWindowTest, AChangedBoxIsPostedAsACleanCalculationOrNamed)
{
    control();
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    // The results cannot be typed over, so the three input boxes below are the ones a user can
    // change.
    for (const char* result : {"txtPZ", "txtBruto", "txtDZO", "txtZa_Refundaciju"})
        EXPECT_TRUE(w->box(result)->isReadOnly()) << result;
    // Each box with the name its messages use and the range its numbers are read by.
    const struct {
        const char *box, *naziv;
        NumberRange range;
    } boxes[] = {{"txtNETO", "NETO", NumberRange::amount()},
                 {"txtUskladjeni", "Uskla|en iznos", NumberRange::amount()},
                 {"txtSati", "Broj sati", NumberRange::hours()}};
    for (const auto& b : boxes) {
        // The same texts go into each box and mean different things there: 7777 is a good amount
        // but too many hours, 15 is good in all three, 1x00 is no number, and an empty box counts
        // as 0.
        for (const char* typed : {"7777", "15", "1x00", "60.000", ""}) {
            SCOPED_TRACE(std::string(b.box) + " " + typed);
            // The posted row is deleted and the employee cleared before he is chosen again, so
            // each round starts from the register's 20000 and not from a stored result.
            db().execute(QStringLiteral("DELETE FROM invalidi_obracuni"));
            w->setIdRadnik(QString());
            w->setIdRadnik(QStringLiteral("7"));
            ASSERT_EQ(w->box("txtBruto")->text(), "22,222.22");
            w->box(b.box)->setText(QString::fromLatin1(typed));
            // The boxes as the screen shows them, an empty one as 0.
            std::map<std::string, std::optional<TypedNumber>> screen;
            // Reads each box by its own range, independently of the window. A text the range
            // refuses leaves no value, which decides below whether a row may exist at all.
            for (const auto& input : boxes) {
                const QString text = w->box(input.box)->text();
                screen[input.box] =
                    text.isEmpty() ? std::optional<TypedNumber>(TypedNumber{}) : takenNumber(text, input.range);
            }
            auto shown = [&screen](const char* box) { return screen[box]; };
            ui.clear();
            w->cmdKnjiziKonacni->click();
            Recordset row = db().openRecordset(QStringLiteral(
                "SELECT NETO, uskladjeni, broj_sati, BRUTO, porez_na_zaradu, Doprinosi_zo_F, za_refundaciju "
                "FROM invalidi_obracuni"));
            const std::optional<TypedNumber> neto = shown("txtNETO");
            // A posting is expected when the changed box was accepted and the net is not zero. An
            // empty hours box is thus posted as 0, while an empty net is refused.
            const bool clean = shown(b.box) && neto && neto->money != Money();
            ASSERT_EQ(!row.eof(), clean) << ui.texts().join(QLatin1Char('|')).toStdString();
            if (!clean) {
                ASSERT_FALSE(ui.texts().isEmpty());
                // The first message has to name the box that was changed, so the user knows where
                // to correct.
                EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(b.naziv))))
                    << ui.texts()[0].toStdString();
                continue;
            }
            EXPECT_EQ(ui.texts(), QStringList{"Obracun je proknjizen!"});
            // The expected row is worked out afresh from the screen's values at 10 percent tax and
            // 10.3 percent contribution. Money counts in ten-thousandths, so 103000 units are
            // 10.3.
            const std::optional<Disability::Result> r =
                Disability::izracunaj(neto->money, shown("txtUskladjeni")->money, Money(10), Money::fromUnits(103000));
            ASSERT_TRUE(r);
            // Fields are compared as money and not as text, so a difference below the para would
            // show.
            EXPECT_EQ(row.field(0).money(), neto->money);
            EXPECT_EQ(row.field(1).money(), shown("txtUskladjeni")->money);
            EXPECT_EQ(row.field(2).number(), shown("txtSati")->value);
            EXPECT_EQ(row.field(3).money(), r->bruto);
            EXPECT_EQ(row.field(4).money(), r->porez);
            EXPECT_EQ(row.field(5).money(), r->doprinos);
            EXPECT_EQ(row.field(6).money(), r->refundacija);
        }
    }

    // A net beyond the money range refused, then corrected: the clean calculation is posted.
    w->setIdRadnik(QString());
    w->setIdRadnik(QStringLiteral("7"));
    w->box("txtNETO")->setText(QStringLiteral("900000000000000"));
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts(), QStringList{"Obra~un iz polja \"NETO\" daje iznos van opsega koji program mo`e da ra~una! "
                                      "Ispravite ga pa izra~unajte ponovo."});
    // The refused net left the employee loaded, so correcting the box is enough to post.
    w->box("txtNETO")->setText(QStringLiteral("25.000"));
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NETO, BRUTO, porez_na_zaradu, Doprinosi_zo_F, za_refundaciju "
                                  "FROM invalidi_obracuni")),
              QStringList({"25000|27777.78|2777.78|2575|30352.78"}));
}

// A posted row shown again is posted again only as a calculation at the rate
// of the month as it is now.
TEST_F(DisabilityWindowTest, APostedRowIsPostedAgainAtTheRateOfNow)
{
    control();
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    w->setIdRadnik(QStringLiteral("7"));
    w->cmdKnjiziKonacni->click();
    // The window is closed and deleted before the rate changes, so the next call opens a new one
    // that has to read the posted row from the database.
    w->cmdIzlaz->click();
    closed();
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET porez_zarade = 20 WHERE mesec = 3"));
    w = calculation(3, 2024);
    ASSERT_TRUE(w);
    w->setIdRadnik(QStringLiteral("7"));
    EXPECT_EQ(w->box("txtBruto")->text(), "22,222.22");  // as it was posted
    // Loading shows the stored gross of the old 10 percent, but the posting works from the net:
    // 20000 / 0.8 = 25000.
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NETO, BRUTO, porez_na_zaradu FROM invalidi_obracuni")),
              QStringList({"20000|25000|5000"}));
}

// Amounts up to the largest the money type holds are posted and read back
// to the para (in a month without tax and a contribution rate of 0).
TEST_F(DisabilityWindowTest, AmountsToTheEndOfTheMoneyRangeAreStoredExactly)
{
    // With neither tax nor contribution the gross and the refund equal the net. With any rate
    // above zero the largest net would push them out of range.
    control(0);
    noRates(7, 2024);
    frmObracunInvaliidi* w = calculation(7, 2024);
    ASSERT_TRUE(w);
    // Units are ten-thousandths. The second case is the largest amount with whole paras:
    // 9223372036854775800 lies 7 units below the limit of a signed 64-bit number. The first takes
    // the comma as decimal sign, the second takes commas as grouping and the dot as decimal sign.
    const struct {
        const char* typed;
        std::int64_t units;
        const char* shown;
    } cases[] = {{"800000000000000,05", 8000000000000000500, "800,000,000,000,000.05"},
                 {"922,337,203,685,477.58", 9223372036854775800, "922,337,203,685,477.58"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db().execute(QStringLiteral("DELETE FROM invalidi_obracuni"));
        w->setIdRadnik(QString());
        w->setIdRadnik(QStringLiteral("7"));
        w->box("txtNETO")->setText(QString::fromLatin1(c.typed));
        ui.clear();
        w->cmdKnjiziKonacni->click();
        EXPECT_EQ(ui.texts(), QStringList{"Obracun je proknjizen!"});
        Recordset row = db().openRecordset(QStringLiteral("SELECT NETO, BRUTO, za_refundaciju FROM invalidi_obracuni"));
        ASSERT_FALSE(row.eof());
        // Net, gross and refund must all come back as the same units.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row.field(i).money(), Money::fromUnits(c.units)) << i;
        // The posting emptied the window, so choosing the employee again fills the boxes from the
        // stored row.
        w->setIdRadnik(QStringLiteral("7"));
        EXPECT_EQ(w->box("txtNETO")->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w->box("txtZa_Refundaciju")->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(DisabilityWindowTest, RegisterBoxesAndAmountsAreTakenByTheirRules)
{
    auto* r = open<frmInvalidi>("mnuUnosInv");
    ASSERT_TRUE(r);
    const struct {
        const char *box, *typed, *message;
    } refused[] = {
        {"txtM2003", "12a", "U polju \"Naknade zarade za mart 2003\" nije ispravan broj: 12a"},
        {"txtZadnji_Procenat", "101", "U polju \"Poslednji procenat uskla|enja\" mora biti broj od 0 do 100!"},
        {"txtUskladjen", "-5", "U polju \"Uskla|en iznos 50% mes zarade\" broj ne sme biti negativan!"},
        {"txtDoprinosiZO", "", "Unesite broj u polje \"Doprinosi za ZO invalida\"!"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.box);
        // Each box first gets a value it accepts, so the one bad text is the sole cause of the
        // refusal. No control row exists yet, and a refused save must not create one.
        for (auto& [name, box] : r->boxes)
            box->setText(name == "txtTekuciZO" ? QStringLiteral("840-1") : QStringLiteral("1"));
        r->boxes[QString::fromLatin1(c.box)]->setText(QString::fromLatin1(c.typed));
        ui.clear();
        r->cmdSnimi->click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi_kontrol")).toInt(), 0);
    }
    // The other boxes still hold the 1 of the last round; the rate typed with a comma is stored as
    // 10.3.
    r->boxes["txtDoprinosiZO"]->setText(QStringLiteral("10,3"));
    r->cmdSnimi->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT m2003, zadnji_procenat, Doprinosi_zo FROM invalidi_kontrol")),
              QStringList{"1|1|10.3"});
    // Each amount box saves each form as the one amount it takes, or names itself and saves nothing.
    const std::pair<const char*, const char*> amounts[] = {{"txtM2003", "Naknade zarade za mart 2003"},
                                                           {"txtP2003", "50% mes zarade u Republici u 2003."},
                                                           {"txtUskladjen", "Uskla|en iznos 50% mes zarade"}};
    for (const auto& [name, naziv] : amounts) {
        for (const TypedAmount& c : kTypedAmounts) {
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            // The stored row and the boxes start from 1, so a changed neighbour or a half-done
            // save shows up in the three columns.
            db().execute(QStringLiteral("UPDATE invalidi_kontrol SET m2003 = 1, p2003 = 1, uskladjen = 1"));
            for (const char* other : {"txtM2003", "txtP2003", "txtUskladjen"})
                r->boxes[QString::fromLatin1(other)]->setText(QStringLiteral("1"));
            QLineEdit* box = r->boxes[QString::fromLatin1(name)];
            box->clear();
            typeKeys(box, QString::fromUtf8(c.typed));
            ui.clear();
            r->cmdSnimi->click();
            const QString stored = rows(QStringLiteral("SELECT m2003, p2003, uskladjen FROM invalidi_kontrol")).value(0);
            // Only a text without a taken value is refused here. An amount of 0 may be saved in
            // these boxes, unlike the net at a posting.
            if (!c.taken) {
                ASSERT_EQ(ui.texts().size(), 1);
                EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(naziv))))
                    << ui.texts()[0].toStdString();
                EXPECT_EQ(stored, "1|1|1");
            } else {
                EXPECT_EQ(ui.texts(), QStringList{"Zavrseno je snimanje parametara!"});
                QStringList expected{"1", "1", "1"};
                // Picks the column of the box under test, in the order of the SELECT; the other
                // two must still be 1.
                expected[qstrcmp(name, "txtM2003") == 0 ? 0 : qstrcmp(name, "txtP2003") == 0 ? 1 : 2] = c.taken;
                EXPECT_EQ(stored, expected.join(QLatin1Char('|')));
            }
        }
    }

    // The number dialog's amount: a negative one or one of three decimals is refused.
    for (Money naknada : {Money(-5), Money::fromUnits(10)}) {
        ui.clear();
        ui.answer(naknada);
        r->setLblID(7);
        EXPECT_EQ(ui.texts().size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM invalidi")).toInt(), 0);
    }
}

TEST_F(DisabilityWindowTest, NoControlRecordOrBadRate)
{
    // Without a control record the window closes itself, so the pointer must not be followed; the
    // registry is asked once the deletion is done.
    frmObracunInvaliidi* w = calculation(3, 2024);
    closed();
    EXPECT_EQ(ui.texts(), QStringList({"Unesite parametre za obracun naknada invalida"}));
    EXPECT_FALSE(WindowRegistry::find<frmObracunInvaliidi>());
    (void)w;

    auto* l = open<frmSpisakZaradaInvalidi>("mnuSpisInv");
    ASSERT_TRUE(l);
    ui.clear();
    // The month's list needs the control record as well: it gives the same message and leaves its
    // printing button disabled.
    l->buttons["cmdPokazi"]->click();
    EXPECT_EQ(ui.texts(), QStringList({"Unesite parametre za obracun naknada invalida"}));
    EXPECT_FALSE(l->buttons["cmdPoreska_Porez"]->isEnabled());

    control();
    // At 100 percent tax no gross exists for any net. The window still opens, and the rate is
    // refused when a calculation is asked for.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET porez_zarade = 100"));
    ui.clear();
    w = calculation(3, 2024);
    ASSERT_TRUE(w);
    w->setIdRadnik(QStringLiteral("7"));
    // Clears what choosing the employee may have shown, so the texts below belong to the
    // calculation alone.
    ui.clear();
    w->box("txtNETO")->setText(QStringLiteral("100"));
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList({"Neispravna stopa poreza za izabrani mesec!"}));
    EXPECT_EQ(w->box("txtBruto")->text(), "0.00");
}

// The month's tax rate entered while the window is open counts at its next
// calculation, without the employee chosen again; once the posting has
// emptied the window, "Izra~unaj iz NETO" calculates nothing and says to
// choose an employee.
TEST_F(DisabilityWindowTest, TheMonthsTaxRateEnteredWhileOpenCountsAtTheNextCalculation)
{
    control();
    db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, 20000)"));
    frmObracunInvaliidi* w = calculation(3, 2024);
    ASSERT_TRUE(w);
    w->setIdRadnik(QStringLiteral("7"));
    ASSERT_EQ(w->box("txtBruto")->text(), "22,222.22");
    // The change goes straight to the table, unknown to the open window. The calculation therefore
    // has to read the month's rate again and give 25,000.00 in place of 22,222.22.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET porez_zarade = 20 WHERE mesec = 3"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->box("txtBruto")->text(), "25,000.00");
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts(), QStringList{"Obracun je proknjizen!"});
    EXPECT_EQ(rows(QStringLiteral("SELECT NETO, BRUTO, porez_na_zaradu FROM invalidi_obracuni")),
              QStringList({"20000|25000|5000"}));

    // The posting has emptied the window, so this net belongs to no employee. The calculation has
    // to check for one before it fills any result.
    w->box("txtNETO")->setText(QStringLiteral("100"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"Niste izabrali radnika!"});
    ASSERT_EQ(ui.shown().size(), 1u);
    // It is shown as a warning, and the gross stays empty.
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(w->box("txtBruto")->text(), "");
}

}  // namespace
