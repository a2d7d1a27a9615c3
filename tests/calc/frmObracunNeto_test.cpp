#include "app/calcpopup.h"
#include "app/frmMesecIGod.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "calc/frmObracunNeto.h"
#include "calc/netsession.h"
#include "db/parametri.h"
#include "master/frmParametri_po_mesecima.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include "calclists.h"
#include "calcscreen.h"
#include "testsupport.h"
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include "sheetfields.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// A firm calculating from the net, paid once a month, with one employee.
class NetWindowTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerNetCalculationWindow();
        registerMenuDispatch();
        db().execute("DELETE FROM postavke");
        db().execute("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, 0, 176)");
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
                     "porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
                     "Doprinosi_zo_F, cena_rada_pre_umanjenja) VALUES (3, 2024, 25000, 80000, 10, 14, 5.15, 0.75, 10, 5.15, 80000)");
        db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum) "
                     "VALUES (7, 'Ili}', 'Ana', 1, '2020-01-01')");
    }

    frmObracunNeto* openFromMenu(const char* mesec = "3")
    {
        QTimer::singleShot(0, [mesec] {
            auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->cmbMEsec->setEditText(QString::fromLatin1(mesec));
            d->cmbGod->setEditText(QStringLiteral("2024"));
            d->cmdObracun->click();
        });
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPojOLD")));
        return qobject_cast<frmObracunNeto*>(WindowRegistry::find(QStringLiteral("frmObracunNeto")));
    }

    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(NetWindowTest, MenuOpensTheMonthAnEmployeeIsCalculatedPostedAndLoadsBackBlack)
{
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    ASSERT_EQ(rowCount(w->listZ), 1);
    EXPECT_EQ(shownColour(w->listZ, 0), QColor(255, 0, 0));
    EXPECT_EQ(w->lblNIje->text(), "1");
    EXPECT_FALSE(w->cmdObracun->isEnabled());
    EXPECT_TRUE(w->cmdKnjiziKonacni->isVisibleTo(w));
    EXPECT_FALSE(w->cmdKnjiziAkontaciju->isVisibleTo(w));

    choose(w->listZ, 0);
    QTest::keyClick(w->listZ, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "txtIme")->text(), yuToUnicode("Ana"));
    EXPECT_EQ(child<QLineEdit>(w, "txtRadni_Sati")->text(), "176");

    w->cmdIzNEto->click();
    const QString neto = child<QLineEdit>(w, "txtNeto")->text();
    ASSERT_GT(typedNumber(neto, NumberRange::amount()).value_or(0), 0);
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(child<QLineEdit>(w, "txtID_Radnik")->text(), "");
    EXPECT_NE(shownColour(w->listZ, 0), QColor(255, 0, 0));
    EXPECT_EQ(w->lblNIje->text(), "0");
    EXPECT_EQ(db().queryValue("SELECT NETO FROM obracuni WHERE ID_RADNIK = 7").toDouble(),
              typedNumber(neto, NumberRange::amount()));

    // Ctrl+Shift+A is not the re-posting: nothing is asked.
    ui.clear();
    QTest::keyClick(w->listZ, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ui.shown().empty());

    WindowRegistry::closeChild(w);
    QApplication::processEvents();
    w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_NE(shownColour(w->listZ, 0), QColor(255, 0, 0));
    child<QLineEdit>(w, "txtID_Radnik")->setText("7");
    EXPECT_EQ(child<QLineEdit>(w, "txtNeto")->text(), neto);
    EXPECT_EQ(child<QLineEdit>(w, "txtRadni_Sati")->text(), "176");
}

TEST_F(NetWindowTest, AnotherMonthFromTheMenuBringsItsOwnRatesAndListAndEmptiesTheEmployee)
{
    db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, cena_Rada) VALUES (4, 2024, 90000)");
    db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA) VALUES (7, 3, 2024)");
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    child<QLineEdit>(w, "txtID_Radnik")->setText("7");
    ASSERT_EQ(child<QLineEdit>(w, "txtIme")->text(), "Ana");
    EXPECT_EQ(w->lblNIje->text(), "0");

    EXPECT_EQ(openFromMenu("4"), w);
    EXPECT_EQ(w->session().sheet.text("lblMesec"), "4");
    EXPECT_EQ(w->session().sheet.text("lblCena"), "90000");
    EXPECT_EQ(child<QLineEdit>(w, "txtID_Radnik")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "txtIme")->text(), "");
    EXPECT_EQ(w->lblNIje->text(), "1");
    // A fixed fund of hours stands for every month.
    EXPECT_EQ(w->session().sheet.mFondSati, Money(176));
}

TEST_F(NetWindowTest, KeysTakeTheirExactModifiersAndTheReRunNeedsTheCode)
{
    ASSERT_TRUE(InstallSettings::setAdminCode(QStringLiteral("1234")));
    db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO, broj_sati, cena_Rada, KOEFICIJENT) "
                 "VALUES (7, 3, 2024, 10, 176, 80000, 1)");
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    w->show();

    QTest::keyClick(w->listZ, Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(w->listObustave2->isVisibleTo(w));
    QTest::keyClick(w->listZ, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(w->listObustave2->isVisibleTo(w));

    // A wrong code: nothing said, nothing posted.
    ui.clear();
    ui.answer(Money(4321));
    QTest::keyClick(w->listZ, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].password);
    EXPECT_EQ(ui.shown()[0].text, "Unesite sifru za ponovno knjizenje konacnog obracuna!");
    EXPECT_EQ(db().queryValue("SELECT NETO FROM obracuni").toDouble(), 10.0);

    // The right code recalculates and re-posts every black employee.
    ui.clear();
    ui.answer(Money(1234));
    QTest::keyClick(w->listZ, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ui.texts().last(), "Gotovo!");
    EXPECT_GT(db().queryValue("SELECT NETO FROM obracuni").toDouble(), 10.0);
    EXPECT_EQ(db().queryValue("SELECT count(*) FROM obracuni").toInt(), 1);
    EXPECT_FALSE(w->session().masovnoKnjizenje());

    // Ctrl+Alt+A starts nothing either.
    ui.clear();
    QTest::keyClick(w->listZ, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(NetWindowTest, DecreePercentageIsShownLockedOrBothBoxesAreOff)
{
    programState().gStimulacijeUredba = Money(10);
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    auto* proc = child<QLineEdit>(w, "txtProcUredba");
    EXPECT_EQ(proc->text(), "10");
    EXPECT_TRUE(proc->isEnabled());
    EXPECT_TRUE(proc->isReadOnly());
    child<QLineEdit>(w, "txtID_Radnik")->setText("7");
    EXPECT_EQ(proc->text(), "10");
    WindowRegistry::closeChild(w);
    QApplication::processEvents();

    programState().gStimulacijeUredba = Money();
    w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_FALSE(child<QLineEdit>(w, "txtProcUredba")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(w, "txtUredba")->isEnabled());
}

TEST_F(NetWindowTest, ActivationReadsTheFundOfHoursAgainAndHidesTheFramesOfAOnePartFirm)
{
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->session().sheet.mFondSati, Money(176));
    EXPECT_FALSE(w->fraKonacni1->isVisibleTo(w));
    EXPECT_FALSE(w->fraKonacni2->isVisibleTo(w));
    db().execute("UPDATE postavke SET fiksni_sati = 0");
    programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
    w->aktiviraj();
    // March 2024: 21 working days.
    EXPECT_EQ(w->session().sheet.mFondSati, Money(168));
}

// An item view takes a double click only after a press on the same item.
void doubleClickLine(frmObracunNeto* w)
{
    const QRect item = w->listObustave2->visualRect(w->listObustave2->model()->index(0, 0));
    const QPoint at(item.left() + 5, item.center().y());
    QTest::mouseClick(w->listObustave2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->listObustave2->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(NetWindowTest, DoubleClicksAskAndAClosedDialogChangesNothing)
{
    db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO, prosek_3_meseca) VALUES (7, 3, 2024, 5000, 250)");
    db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos) "
                 "VALUES (1, 0, 3, 'Kasa', 500)");
    mainWindow->resize(1600, 1000);
    mainWindow->show();
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    child<QLineEdit>(w, "txtID_Radnik")->setText("7");
    auto* prosek = child<QLineEdit>(w, "txtProsek");
    ASSERT_EQ(prosek->text(), "250.00");

    ASSERT_EQ(rowCount(w->listObustave2), 1);
    choose(w->listObustave2, 0);
    ui.clear();
    doubleClickLine(w);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().at(0).text, "Unesite novi iznos za obustavu: Kasa");
    EXPECT_EQ(shownText(w->listObustave2, 0, 2), "500.00");
    ui.answer(Money(600));
    doubleClickLine(w);
    EXPECT_EQ(shownText(w->listObustave2, 0, 2), "600.00");
    EXPECT_EQ(child<QLineEdit>(w, "txtObustave")->text(), "600.00");

    ui.clear();
    QTest::mouseDClick(prosek, Qt::LeftButton);
    EXPECT_EQ(ui.shown().at(0).text, "Unesite godisnji prosek po satu!");
    EXPECT_EQ(prosek->text(), "250.00");
    ui.answer(Money(300));
    QTest::mouseDClick(prosek, Qt::LeftButton);
    EXPECT_EQ(prosek->text(), "300.00");

    // A line changed after an input: the calculation would list the lines
    // afresh, so the change waits for it, naming the input.
    ui.clear();
    ui.answer(Money(700));
    doubleClickLine(w);
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts()[1].contains("\"Prosek\"")) << ui.texts()[1].toStdString();
    EXPECT_EQ(shownText(w->listObustave2, 0, 2), "600.00");
}

TEST_F(NetWindowTest, AMonthWithoutParametersOpensNoWindow)
{
    db().execute("DELETE FROM parametri_po_mesecima");
    programState().gMesecObracuna = QStringLiteral("3");
    programState().gGodinaObracuna = 2024;
    EXPECT_FALSE(WindowRegistry::openChild(QStringLiteral("frmObracunNeto")));
    EXPECT_EQ(ui.texts(), QStringList{"Greska kod pronalazenja parametara za izabrani mesec!"});
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmObracunNeto")));
}

// What the window shows of an employee is the sheet's, joined by the binding:
// every box, every label with a name and every tick box shows the field of
// its name, but for the window's own counters and caption.
TEST_F(NetWindowTest, EveryValueShownIsItsSheetFieldThroughTheBinding)
{
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    w->txtID_Radnik()->setText(QStringLiteral("7"));
    w->cmdIzNEto->click();
    const NetSheet& s = w->session().sheet;
    ASSERT_GT(s.number("txtNeto"), 0);

    const QStringList own = {"lblUk", "lblOb", "lblNIje", "Label25"};
    const QStringList bound = w->boundFields();
    EXPECT_GT(expectShownFieldsBound(*w, s, bound, own), 150);
}

// The deduction lines a list shows, and those of the sheet, as "Kasa=500.00".
QStringList lines(QTableView* list)
{
    QStringList texts;
    for (int i = 0; i < rowCount(list); ++i)
        texts << shownText(list, i, 1) + QLatin1Char('=') + shownText(list, i, 2);
    return texts;
}

QStringList sheetLines(const DeductionList& list)
{
    QStringList texts;
    for (const DeductionLine& l : list)
        texts << yuToUnicode(l.cells[1]) + QLatin1Char('=') + shownAmount(l.cells[2].amount());
    return texts;
}

// However an employee comes into the window (typed, picked in the register
// or found by the search, which both write his number into the box, chosen
// in the list by Enter or a double click, or through the popup), it shows
// the same: his own tick and deduction lines, which are what the posting takes.
TEST_F(NetWindowTest, EveryWayOfLoadingAnEmployeeShowsWhatThePostingTakes)
{
    db().execute("UPDATE radnici SET isplata_preko_racuna = 1, tekuci_Racun = '160-7' WHERE ID_RADNIK = 7");
    db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum, isplata_preko_racuna) "
                 "VALUES (8, 'Bez', 'Ra~una', 1, '2020-01-01', 0)");
    db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO, tekuci_Racun) VALUES (7, 3, 2024, 5000, '160-7')");
    db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos) "
                 "VALUES (1, 0, 3, 'Kasa', 500)");
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    auto row = [w](const char* id) { return rowShowing(w->listZ, 1, QString::fromLatin1(id)); };
    ASSERT_TRUE(row("7") >= 0 && row("8") >= 0);
    // The employee shown before has no tick and no lines.
    auto showEight = [&] {
        choose(w->listZ, row("8"));
        QTest::keyClick(w->listZ, Qt::Key_Return);
        ASSERT_EQ(w->session().sheet.idRadnik(), 8);
        ASSERT_FALSE(w->chkTekuci->isChecked());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"typed",
         [&] {
             w->txtID_Radnik()->selectAll();
             QTest::keyClicks(w->txtID_Radnik(), QStringLiteral("7"));
         }},
        {"picked or found", [&] { static_cast<EmployeeNumberBox*>(w)->txtID_Radnik()->setText(QStringLiteral("7")); }},
        {"search",
         [&] {
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<frmTraziZaposlenog*>(QApplication::activeModalWidget());
                 if (!d)
                     return;
                 d->txtTrazi->setText(QStringLiteral("Ili"));
                 d->cmdTrazi->click();
                 d->izaberi();
             });
             QTest::keyClick(w->listZ, Qt::Key_T, Qt::ControlModifier);
         }},
        {"Enter in the list",
         [&] {
             choose(w->listZ, row("7"));
             QTest::keyClick(w->listZ, Qt::Key_Return);
         }},
        {"double click in the list",
         [&] {
             choose(w->listZ, row("7"));
             emit w->listZ->doubleClicked(w->listZ->model()->index(row("7"), 0));
         }},
        {"popup",
         [&] {
             choose(w->listZ, row("7"));
             programState().gPozivalacPopUp = w;
             mnuPo_Click();
         }},
    };
    for (const auto& [way, load] : ways) {
        showEight();
        load();
        const NetSheet& s = w->session().sheet;
        ASSERT_EQ(s.idRadnik(), 7) << way;
        EXPECT_EQ(child<QLineEdit>(w, "txtIme")->text(), "Ana") << way;
        EXPECT_TRUE(w->chkTekuci->isChecked()) << way;
        EXPECT_EQ(w->chkTekuci->isChecked(), s.flag("chkTekuci")) << way;
        EXPECT_EQ(lines(w->listObustave2), QStringList{"Kasa=500.00"}) << way;
        EXPECT_EQ(lines(w->listObustave2), sheetLines(s.listObustave2)) << way;
        EXPECT_EQ(lines(w->listObustave), sheetLines(s.listObustave)) << way;
    }
}

// On a screen of 1280 x 800 the window opens inside the main window: the
// list, the employee box and the buttons are in view, the frames scroll.
TEST_F(NetWindowTest, OnASmallScreenTheListAndTheButtonsAreInView)
{
    openOnSmallScreen();
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    QApplication::processEvents();
    for (QWidget* c : std::initializer_list<QWidget*>{w->listZ, w->cmdIzNEto, w->cmdKnjiziKonacni, w->cmdAUTO,
                                                      w->Command1, w->lblNIje})
        EXPECT_TRUE(shownWhole(c, area)) << c->objectName().toStdString();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    // The frames beside the list scroll inside the window down to the deduction lists.
    auto* frames = w->findChild<QScrollArea*>();
    ASSERT_TRUE(frames);
    frames->ensureWidgetVisible(w->listObustave2);
    QApplication::processEvents();
    EXPECT_TRUE(frames->viewport()->rect().intersects(
        QRect(w->listObustave2->mapTo(frames->viewport(), QPoint()), w->listObustave2->size())));
}

}  // namespace

// A price of work beyond the money range, or one whose results are: no box
// shows a number that is none, the results stand empty, nothing is posted.
TEST_F(NetWindowTest, PriceWhoseResultsLeaveTheMoneyRangeEmptiesThemAndPostsNothing)
{
    struct Case {
        const char* typed;
        bool refusedAsTyped;  // else taken, its results out of range
    };
    const Case cases[] = {{"1e308", true}, {"99999999999999999999", true}, {"900000000000000", false}};
    frmObracunNeto* w = openFromMenu();
    ASSERT_TRUE(w);
    QLineEdit* id = child<QLineEdit>(w, "txtID_Radnik");
    QLineEdit* cena = child<QLineEdit>(w, "txtCena_rada");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        id->setText(QString());
        id->setText(QStringLiteral("7"));
        w->cmdIzNEto->click();
        ASSERT_NE(child<QLineEdit>(w, "txtNeto")->text(), QString());
        ui.clear();
        cena->setFocus();
        cena->selectAll();
        QTest::keyClicks(cena, QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        w->cmdIzNEto->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\""))) << ui.texts()[0].toStdString();
        if (!c.refusedAsTyped) {
            for (const char* result : {"txtBruto", "txtNeto", "txtISplata", "lblBrutoK"})
                EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(result))->property("text").toString(),
                          QString())
                    << result;
        }
        ui.clear();
        w->cmdKnjiziKonacni->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\""))) << ui.texts()[0].toStdString();
        for (const QWidget* shown : w->findChildren<QWidget*>()) {
            QString text;
            if (const auto* box = qobject_cast<const QLineEdit*>(shown))
                text = box->text();
            else if (qobject_cast<const QLabel*>(shown) && shown->objectName().startsWith("lbl"))
                text = shown->property("text").toString();
            EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)
                         || text.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << shown->objectName().toStdString() << ": " << text.toStdString();
        }
        EXPECT_EQ(db().queryValue("SELECT COUNT(*) FROM obracuni").toInt(), 0);
    }
}

namespace {

// Two employees alike but for their number: what one stores after a change
// on the screen is compared with what the other stores from a clean
// calculation of the same screen. The part is the final calculation of a
// month paid once, or the advance of a month paid in two parts.
class NetTwins : public NetWindowTest {
protected:
    void SetUp() override
    {
        NetWindowTest::SetUp();
        db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum) "
                     "VALUES (8, 'Ili}', 'Ana', 1, '2020-01-01')");
    }
    // The part of a month paid once for a final calculation, in two parts for
    // an advance, unless `dvaDela` says otherwise.
    frmObracunNeto* openPart(bool konacni, std::optional<bool> dvaDela = std::nullopt)
    {
        if (auto* open = WindowRegistry::find(QStringLiteral("frmObracunNeto"))) {
            WindowRegistry::closeChild(open);
            QApplication::processEvents();
            // Gone, so the part opens in a window of its own, shown as the user sees it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        db().execute(QStringLiteral("UPDATE postavke SET na_pola_meseca = %1").arg(dvaDela.value_or(!konacni) ? 1 : 0));
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        programState().gMesecObracuna = QStringLiteral("3");
        programState().gGodinaObracuna = 2024;
        programState().gKonacniObracun = konacni;
        auto* w = qobject_cast<frmObracunNeto*>(WindowRegistry::openChild(QStringLiteral("frmObracunNeto")));
        if (w)
            w->setLblVrsta(konacni ? QStringLiteral("1 - KONA^NI OBRA^UN") : QStringLiteral("0 - AKONTACIJA"));
        return w;
    }
    static QPushButton* postButton(frmObracunNeto* w)
    {
        return w->session().konacni() ? w->cmdKnjiziKonacni : w->cmdKnjiziAkontaciju;
    }
    static const char* table(bool konacni) { return konacni ? "obracuni" : "akontacija_obracuni"; }
    void load(frmObracunNeto* w, int id)
    {
        w->txtID_Radnik()->setText(QString());
        w->txtID_Radnik()->setText(QString::number(id));
    }
    // The employee loaded, calculated as the screen stands and posted: what the posting said.
    QStringList calculatedAndPosted(frmObracunNeto* w, int id)
    {
        load(w, id);
        w->cmdIzNEto->click();
        ui.clear();
        postButton(w)->click();
        return ui.texts();
    }
};

// A calculation refused for an amount beyond the money range empties its
// results, never the month's tax-free amount: corrected and calculated
// again, or posted at once, what is stored is the clean calculation.
TEST_F(NetTwins, ACorrectedCalculationAfterARefusalPostsTheCleanOne)
{
    for (bool konacni : {true, false}) {
        for (bool calculatedAgain : {true, false}) {
            SCOPED_TRACE(QStringLiteral("konacni %1, calculated again %2").arg(konacni).arg(calculatedAgain).toStdString());
            frmObracunNeto* w = openPart(konacni);
            ASSERT_TRUE(w);
            load(w, 8);
            w->cmdIzNEto->click();
            ui.clear();
            postButton(w)->click();
            ASSERT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});

            load(w, 7);
            QLineEdit* stimulacija = child<QLineEdit>(w, "txtStimulacija");
            typeInto(stimulacija, QStringLiteral("900000000000000"));
            ui.clear();
            w->cmdIzNEto->click();
            EXPECT_EQ(ui.texts(), QStringList{"Obra~un iz polja \"Stimulacija\" daje iznos van opsega koji program "
                                              "mo`e da ra~una! Ispravite ga pa izra~unajte ponovo."});
            EXPECT_EQ(child<QLabel>(w, "lblPO")->text(), QStringLiteral("25,000.00"));
            // What the user typed stays for him to correct.
            EXPECT_FALSE(stimulacija->text().isEmpty());
            typeInto(stimulacija, QStringLiteral("0"));
            if (calculatedAgain)
                w->cmdIzNEto->click();
            ui.clear();
            postButton(w)->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            const QStringList clean = storedRow(db(), table(konacni), 8);
            ASSERT_FALSE(clean.isEmpty());
            EXPECT_EQ(storedRow(db(), table(konacni), 7), clean);
            EXPECT_TRUE(clean.contains(QStringLiteral("Oslobodjenje=25000")));
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table(konacni))));
        }
    }
}

// After a calculation one box changed (an input, or a result the user
// cannot type into), then posted: the row stored is what a clean
// calculation of the screen stores, or nothing is stored and the box is named.
TEST_F(NetTwins, AfterAChangeThePostedRowIsACleanCalculationOfTheScreenOrTheBoxIsNamed)
{
    struct Box {
        const char* name;
        const char* naziv;
    };
    const Box boxes[] = {{"txtRadni_Sati", "Redovan rad (sati)"}, {"txtStimulacija", "Stimulacija"},
                         {"txtGRD", "Sta`"},                      {"txtBruto", "Bruto"},
                         {"txtNeto", "Neto"},                     {"txtPZ", "Porez"},
                         {"txtDPIO", "PIO"},                      {"txtOBruto", "Redovan rad (iznos)"}};
    const char* const typed[] = {"7777", "15", "1x00", "60.000", "", "75,600.00", "75.600,00", "1.000",
                                 "12.757,70", "-5", "-0", "922337203685477"};
    for (bool konacni : {true, false}) {
        frmObracunNeto* w = openPart(konacni);
        ASSERT_TRUE(w);
        for (const Box& b : boxes) {
            for (const char* text : typed) {
                SCOPED_TRACE(QStringLiteral("%1 %2 <%3>").arg(konacni).arg(QLatin1String(b.name), QLatin1String(text))
                                 .toStdString());
                QLineEdit* box = child<QLineEdit>(w, b.name);
                // The clean calculation of the screen.
                load(w, 8);
                typeInto(box, QString::fromLatin1(text));
                ui.clear();
                w->cmdIzNEto->click();
                const bool refused = !ui.texts().isEmpty();
                if (!refused)
                    postButton(w)->click();
                const QStringList clean = storedRow(db(), table(konacni), 8);

                load(w, 7);
                w->cmdIzNEto->click();
                const bool results = box->isReadOnly();
                typeInto(box, QString::fromLatin1(text));
                ui.clear();
                postButton(w)->click();
                const QStringList posted = storedRow(db(), table(konacni), 7);
                if (refused) {
                    EXPECT_TRUE(posted.isEmpty());
                    ASSERT_EQ(ui.texts().size(), 1);
                    EXPECT_TRUE(ui.texts()[0].contains(yuToUnicode(QStringLiteral("\"%1\"").arg(QLatin1String(b.naziv))))
                                || ui.texts()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(b.naziv))))
                        << ui.texts()[0].toStdString();
                } else {
                    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
                    ASSERT_FALSE(clean.isEmpty());
                    EXPECT_EQ(posted, clean);
                }
                // A box that shows a result never takes what is typed.
                EXPECT_EQ(results, QStringList({"txtBruto", "txtNeto", "txtPZ", "txtDPIO", "txtOBruto"})
                                       .contains(QLatin1String(b.name)));
                db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table(konacni))));
            }
        }
    }
}

// Typed key by key through a text the box cannot read yet ("1x") or whose
// reading is not decided yet ("1.234" in a price of four decimals), a box
// leaves the screen as the same text typed at once does, and the
// calculation posts the row that text posts.
TEST_F(NetTwins, AnAmountTypedKeyByKeyPostsWhatTheSameTextTypedAtOncePosts)
{
    const KeysTyped cases[] = {
        {"txtCena_rada", "1.234.567", "1234567"}, {"txtCena_rada", "1.234,5", "1234.5"},
        {"txtRadni_Sati", "1x\b60", "160"},       {"txtProsek", "1x\b.500,25", "1500.25"},
    };
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    for (const KeysTyped& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <%2>").arg(QLatin1String(c.box), QLatin1String(c.keys)).toStdString());
        QStringList shown[2];
        QStringList rows[2];
        // Employee 7 takes the keys, his twin 8 the text at once.
        for (int twin : {7, 8}) {
            load(w, twin);
            QLineEdit* box = child<QLineEdit>(w, c.box);
            ui.clear();
            c.into(box, twin == 7);
            EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            const NetSheet& s = w->session().sheet;
            EXPECT_EQ(s.text(QString::fromLatin1(c.box)), QString::fromLatin1(c.atOnce));
            for (int f = 0; f < s.fields().count(); ++f)
                if (f != int(NetField::txtID_Radnik))
                    shown[twin - 7] << s.fields().name(f) + QLatin1Char('=') + s.text(f);
            w->cmdIzNEto->click();
            postButton(w)->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            rows[twin - 7] = storedRow(db(), table(true), twin);
        }
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_FALSE(rows[0].isEmpty());
        EXPECT_EQ(rows[0], rows[1]);
        db().execute(QStringLiteral("DELETE FROM obracuni"));
    }
}

// Employee 12's final calculation of March stored with the line "Kasa" 500,
// his number typed with a slip mended by a Backspace ("12x", Backspace):
// the window shows him and his stored line as "12" typed at once does,
// posts that calculation as it does, and calculates and posts him as it does.
TEST_F(NetTwins, AnEmployeeNumberMendedByABackspaceShowsCalculatesAndPostsHim)
{
    db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, Datum) "
                 "VALUES (12, 'Dvanaest', 'Ivo', 1, '2020-01-01')");
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    const KeysTyped typed{"txtID_Radnik", "12x\b", "12"};
    const auto stored = [this] {
        QStringList out = storedRow(db(), "obracuni", 12);
        out << db().queryValue("SELECT kreditor || '=' || Iznos FROM obracun_obustava").toString();
        return out;
    };
    for (bool calculate : {false, true}) {
        QStringList shown[2];
        QStringList rows[2];
        for (bool byKeys : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(calculate).arg(byKeys).toStdString());
            db().execute("DELETE FROM obracuni");
            db().execute("DELETE FROM obracun_obustava");
            db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO, prosek_3_meseca) "
                         "VALUES (12, 3, 2024, 5000, 250)");
            db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos) "
                         "SELECT id_obracun, 0, 3, 'Kasa', 500 FROM obracuni");
            w->txtID_Radnik()->setText(QString());
            ui.clear();
            typed.into(w->txtID_Radnik(), byKeys);
            const NetSheet& s = w->session().sheet;
            EXPECT_EQ(child<QLineEdit>(w, "txtPrezime")->text(), "Dvanaest");
            EXPECT_EQ(lines(w->listObustave2), QStringList{"Kasa=500.00"});
            EXPECT_EQ(sheetLines(s.listObustave2), QStringList{"Kasa=500.00"});
            for (int f = 0; f < s.fields().count(); ++f)
                shown[byKeys ? 0 : 1] << s.fields().name(f) + QLatin1Char('=') + s.text(f);
            if (calculate)
                w->cmdIzNEto->click();
            postButton(w)->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            rows[byKeys ? 0 : 1] = stored();
        }
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_EQ(rows[0], rows[1]);
    }
}

// A calculation whose amounts leave the money range names the box typed
// that took them there, at the calculation and at the posting; that box
// keeps what was typed, every other box what it held, and nothing is stored.
TEST_F(NetTwins, ACalculationBeyondTheMoneyRangeNamesTheBoxThatTookItThere)
{
    struct Case {
        const char* box;
        const char* naziv;
        const char* typed;
    };
    const Case cases[] = {
        {"txtStimulacija", "Stimulacija", "900,000,000,000,000"}, {"txtRegres", "Regres", "922,337,203,685,477"},
        {"txtTopli", "Topli obrok", "922,337,203,685,477"},      {"txtFiksna", "Fiksna plata", "922,337,203,685,477"},
        {"txtOdvojeni", "Odvojeni", "922,337,203,685,477"},      {"txtCena_rada", "Cena rada", "922,337,203,685,477"},
    };
    for (bool konacni : {true, false}) {
        frmObracunNeto* w = openPart(konacni);
        ASSERT_TRUE(w);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(konacni).arg(QLatin1String(c.box)).toStdString());
            load(w, 7);
            typeInto(child<QLineEdit>(w, "txtRadni_Sati"), QStringLiteral("160"));
            const QString cena = w->session().sheet.text(NetField::txtCena_rada);
            typeInto(child<QLineEdit>(w, c.box), QString::fromLatin1(c.typed));
            const QString said = QStringLiteral("Obra~un iz polja \"%1\" daje iznos van opsega koji program mo`e da "
                                                "ra~una! Ispravite ga pa izra~unajte ponovo.")
                                     .arg(QLatin1String(c.naziv));
            for (QPushButton* button : {w->cmdIzNEto, postButton(w)}) {
                ui.clear();
                button->click();
                EXPECT_EQ(ui.texts(), QStringList{said}) << button->objectName().toStdString();
            }
            const NetSheet& s = w->session().sheet;
            EXPECT_EQ(s.text(QString::fromLatin1(c.box)), plainNumber(readMoney(QString::fromLatin1(c.typed))));
            if (QLatin1String(c.box) != QLatin1String("txtCena_rada"))
                EXPECT_EQ(s.text(NetField::txtCena_rada), cena);
            EXPECT_EQ(s.text(NetField::txtRadni_Sati), QStringLiteral("160"));
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table(konacni))))
                          .toInt(),
                      0);
        }
    }
}

// A stimulation worked out from its percentage takes no typing, which the
// calculation would drop; without a percentage its amount is typed and posted.
TEST_F(NetTwins, AStimulationFromItsPercentageTakesNoTyping)
{
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    load(w, 7);
    QLineEdit* amount = child<QLineEdit>(w, "txtStimulacija");
    EXPECT_FALSE(amount->isReadOnly());
    typeInto(child<QLineEdit>(w, "txtProcStimulacija"), QStringLiteral("10"));
    EXPECT_TRUE(amount->isReadOnly());
    w->cmdIzNEto->click();
    const Money fromPercentage = w->session().sheet.money("txtStimulacija");
    EXPECT_GT(fromPercentage, Money());
    typeInto(amount, QStringLiteral("5000"));
    EXPECT_EQ(w->session().sheet.money("txtStimulacija"), fromPercentage);
    typeInto(child<QLineEdit>(w, "txtProcStimulacija"), QStringLiteral("0"));
    EXPECT_FALSE(amount->isReadOnly());
    typeInto(amount, QStringLiteral("5000"));
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(db().queryValue("SELECT stimulacije FROM obracuni WHERE ID_RADNIK = 7").toDouble(), 5000);
}

// The stimulation typed is paid as typed, to the para: a third decimal is
// refused naming its box, as every allowance's, and nothing is posted; an
// amount below 0 (the final part's share beside its advance's) is taken.
TEST_F(NetTwins, ATypedStimulationIsPaidToTheParaOfEitherSign)
{
    for (bool konacni : {true, false}) {
        SCOPED_TRACE(konacni ? "final" : "advance");
        frmObracunNeto* w = openPart(konacni);
        ASSERT_TRUE(w);
        ASSERT_EQ(calculatedAndPosted(w, 8), QStringList{"Knjizenje je zavrseno!"});
        const auto neto = [this, konacni](int id) {
            Recordset rs = db().openRecordset(
                QStringLiteral("SELECT NETO FROM %1 WHERE ID_RADNIK = ?").arg(QLatin1String(table(konacni))), {id});
            return rs.eof() ? std::optional<Money>() : std::optional<Money>(rs.field(0).money());
        };
        ASSERT_TRUE(neto(8));

        load(w, 7);
        QLineEdit* stimulacija = child<QLineEdit>(w, "txtStimulacija");
        typeInto(stimulacija, QStringLiteral("0,001"));
        for (QPushButton* button : {w->cmdIzNEto, postButton(w)}) {
            ui.clear();
            button->click();
            EXPECT_EQ(ui.texts(), QStringList{"U polju \"Stimulacija\" mo`e biti najvi{e 2 decimale posle zareza!"})
                << button->objectName().toStdString();
        }
        EXPECT_FALSE(neto(7));

        typeInto(stimulacija, QStringLiteral("-500,25"));
        ui.clear();
        postButton(w)->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT stimulacije FROM %1 WHERE ID_RADNIK = 7")
                                      .arg(QLatin1String(table(konacni))))
                      .toDouble(),
                  -500.25);
        ASSERT_TRUE(neto(7));
        EXPECT_EQ(*neto(7), *neto(8) - Money::fromUnits(5002500));
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table(konacni))));
    }
}

// A month whose net would carry digits below the para is not posted, and the
// refusal names the amount: here its advance was stored with a stimulation of
// a tenth of a para by an older version, and the final part adds it to the month.
TEST_F(NetTwins, AMonthNetBelowTheParaIsNeverPosted)
{
    frmObracunNeto* w = openPart(false);
    ASSERT_TRUE(w);
    for (int id : {7, 8})
        ASSERT_EQ(calculatedAndPosted(w, id), QStringList{"Knjizenje je zavrseno!"});
    db().execute("UPDATE akontacija_obracuni SET stimulacije = 0.001 WHERE ID_RADNIK = 7");

    w = openPart(true, true);
    ASSERT_TRUE(w);
    ASSERT_EQ(calculatedAndPosted(w, 8), QStringList{"Knjizenje je zavrseno!"});
    const Money clean = readMoney(db().queryValue("SELECT NETO FROM obracuni WHERE ID_RADNIK = 8").toString());

    load(w, 7);
    // The advance's share shows in the final's box, which takes no such amount typed.
    QLineEdit* stimulacija = child<QLineEdit>(w, "txtStimulacija");
    EXPECT_EQ(stimulacija->text(), QStringLiteral("0.0010"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"U polju \"Stimulacija\" mo`e biti najvi{e 2 decimale posle ta~ke!"});
    typeInto(stimulacija, QStringLiteral("0"));
    w->cmdIzNEto->click();
    const QString said = QStringLiteral("Iznos \"NETO\" radnika Ana Ili} (7) je %1, a zarada se knji`i u dinarima i "
                                        "parama! Ispravite iznos od kog je obra~unat pa izra~unajte ponovo. Obracun "
                                        "nije proknjizen.")
                             .arg(shownAmount(clean + Money::fromUnits(10)));
    ui.clear();
    postButton(w)->click();
    EXPECT_EQ(ui.texts(), QStringList{said});
    EXPECT_EQ(db().queryValue("SELECT COUNT(*) FROM obracuni WHERE ID_RADNIK = 7").toInt(), 0);
}

// The years of service take whole years their columns hold; anything else
// is refused naming the box, and nothing is posted.
TEST_F(NetTwins, YearsOfServiceAreWholeYearsTheirColumnsHold)
{
    struct Case {
        const char* box;
        const char* typed;
        std::optional<int> stored;  // nothing: refused
    };
    const Case cases[] = {{"txtGRD", "2,5", {}},     {"txtGRD", "12.757,70", {}}, {"txtGRD", "32768", {}},
                          {"txtGRD", "-5", {}},      {"txtGRD", "12", 12},        {"txtGrd2", "-1", {}},
                          {"txtGrd2", "-0", 0},      {"txtGrd2", "32767", 32767}, {"txtGrd2", "40.000", {}}};
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.box), QLatin1String(c.typed)).toStdString());
        load(w, 7);
        typeInto(child<QLineEdit>(w, c.box), QString::fromLatin1(c.typed));
        ui.clear();
        w->cmdKnjiziKonacni->click();
        const QString column = QLatin1String(c.box) == QLatin1String("txtGRD") ? QStringLiteral("radni_staz")
                                                                                : QStringLiteral("ukradni_staz");
        if (!c.stored) {
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(
                QLatin1String(c.box) == QLatin1String("txtGRD") ? QStringLiteral("\"Sta`\"") : QStringLiteral("\"Ukupan sta`\"")))
                << ui.texts()[0].toStdString();
            EXPECT_EQ(db().queryValue("SELECT COUNT(*) FROM obracuni").toInt(), 0);
        } else {
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT %1 FROM obracuni").arg(column)).toInt(), *c.stored);
            db().execute("DELETE FROM obracuni");
        }
    }
}

// The agreed net's seniority share divides by 1 + years x 4 %, which -25
// years make 0. Such years, typed or worked out of a start 25 years after the
// month, are refused naming their box before anything is asked or divided,
// by hand and by the batch; no general error, nothing of him posted.
TEST_F(NetTwins, YearsBelowZeroAreRefusedNamingTheBoxBeforeTheAgreedNetDividesByThem)
{
    db().execute("UPDATE parametri_po_mesecima SET minuli_rad = 4");
    db().execute("UPDATE radnici SET Datum = '2049-03-01' WHERE ID_RADNIK = 8");
    programState().gNacinObracuna2 = true;
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    auto expectRefusedNaming = [this](const QString& box) {
        ASSERT_EQ(ui.shown().size(), 1u) << ui.texts().join(" | ").toStdString();
        EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Message);
        EXPECT_TRUE(ui.texts()[0].contains(box)) << ui.texts()[0].toStdString();
        EXPECT_FALSE(ui.texts()[0].contains(QStringLiteral("Greska"))) << ui.texts()[0].toStdString();
    };
    struct Case {
        int id;
        const char* typed;  // nothing: as worked out of his start
    };
    for (const Case c : {Case{7, "-25"}, Case{8, nullptr}}) {
        SCOPED_TRACE(c.id);
        load(w, c.id);
        if (c.typed)
            typeInto(child<QLineEdit>(w, "txtGRD"), QString::fromLatin1(c.typed));
        EXPECT_EQ(child<QLineEdit>(w, "txtGRD")->text(), QStringLiteral("-25"));
        for (QPushButton* button : {w->cmdIzNEto, w->cmdKnjiziKonacni}) {
            ui.clear();
            button->click();
            expectRefusedNaming(QStringLiteral("\"Sta`\""));
        }
        EXPECT_EQ(db().queryValue("SELECT COUNT(*) FROM obracuni").toInt(), 0);
    }

    // The batch asks the agreed net of the one it calculates and skips the other, naming him and the box.
    ui.clear();
    ui.answer(Money(50000));
    ui.answer(true);
    w->cmdAUTO->click();
    EXPECT_EQ(db().queryValue("SELECT group_concat(ID_RADNIK) FROM obracuni").toString(), QStringLiteral("7"));
    QStringList refusals;
    for (const QString& text : ui.texts())
        if (text.contains(QStringLiteral("\"Sta`\"")))
            refusals << text;
    ASSERT_EQ(refusals.size(), 1) << ui.texts().join(" | ").toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("(8)"))) << refusals[0].toStdString();
    for (const QString& text : ui.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Greska"))) << text.toStdString();
}

// The seniority pay typed in its dialog is an input: the net, the gross
// and the month follow from it at once and at every calculation of the
// employee, and the row posted holds them together; the next employee's is
// worked out again.
TEST_F(NetTwins, ATypedSeniorityPayIsCalculatedWithAndPostedWhole)
{
    for (bool konacni : {true, false}) {
        SCOPED_TRACE(konacni);
        frmObracunNeto* w = openPart(konacni);
        ASSERT_TRUE(w);
        load(w, 7);
        w->cmdIzNEto->click();
        const NetSheet& s = w->session().sheet;
        const Money neto = s.money(konacni ? "lblNETOK" : "txtNeto");
        const Money minuli = s.money(konacni ? "lblzMinuliK" : "txtZMinuli");
        ui.clear();
        ui.answer(Money(1234));
        QTest::mouseDClick(child<QLineEdit>(w, "txtZMinuli"), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(w, "txtZMinuli")->text(), QStringLiteral("1,234.00"));
        EXPECT_EQ(s.money(konacni ? "lblNETOK" : "txtNeto"), neto - minuli + Money(1234));
        w->cmdIzNEto->click();
        EXPECT_EQ(s.money("txtZMinuli"), Money(1234));
        ui.clear();
        postButton(w)->click();
        EXPECT_EQ(ui.texts().last(), QStringLiteral("Knjizenje je zavrseno!"));
        const auto stored = [this, konacni](const char* column) {
            return Money::fromDouble(
                db().queryValue(QStringLiteral("SELECT %1 FROM %2 WHERE ID_RADNIK = 7")
                                    .arg(QLatin1String(column), QLatin1String(table(konacni))))
                    .toDouble());
        };
        EXPECT_EQ(stored("minuli_rad"), Money(1234));
        EXPECT_EQ(stored("NETO"), neto - minuli + Money(1234));
        EXPECT_EQ(stored("BRUTO"), stored("NETO") + stored("porez_na_zaradu") + stored("ukupno_doprinosa"));
        load(w, 8);
        w->cmdIzNEto->click();
        EXPECT_EQ(s.money(konacni ? "lblzMinuliK" : "txtZMinuli"), minuli);
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table(konacni))));
    }
}

// Amounts at the top of what the money type holds go through the window
// into their columns and come back to the last para.
TEST_F(NetTwins, AmountsAtTheTopOfTheMoneyTypeAreStoredAndReadBackExactly)
{
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    for (const char* amount : {"800000000000000.05", "922337203685477.58", "920000000000000"}) {
        SCOPED_TRACE(amount);
        load(w, 7);
        Money typed;
        ASSERT_TRUE(readPlainMoney(QString::fromLatin1(amount), &typed));
        ui.clear();
        ui.answer(typed);
        QTest::mouseDClick(child<QLineEdit>(w, "txtProsek"), Qt::LeftButton);
        ui.clear();
        w->cmdKnjiziKonacni->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        Recordset rs = db().openRecordset(QStringLiteral("SELECT prosek_3_meseca FROM obracuni WHERE ID_RADNIK = 7"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).money(), typed);
        rs.close();
        load(w, 7);
        EXPECT_EQ(w->session().sheet.money("txtProsek"), typed);
        db().execute("DELETE FROM obracuni");
    }
}

// The final calculation of a month whose "Cena rada pre umanjenja" is
// missing is refused; the parameter entered in "Parametri po mesecima" while
// the window stays open, the next "Izra~unaj zarade" calculates with it, and
// the row posted is the one his twin, chosen afterwards, posts. Once the
// posting has emptied the window, calculating and posting say to choose an
// employee, as a warning, not as an error.
TEST_F(NetTwins, AMonthParameterEnteredWhileTheWindowIsOpenCountsAtTheNextCalculation)
{
    // The grade as the parameters window writes it back.
    db().execute("UPDATE parametri_po_mesecima SET cena_rada_pre_umanjenja = NULL, prosecna_ocena_RU = 5");
    frmObracunNeto* w = openPart(true);
    ASSERT_TRUE(w);
    load(w, 7);
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"Kona~ni obra~un nije mogu}: za mesec 3/2024 nije unet parametar \"Cena rada "
                                      "pre umanjenja\" (Parametri po mesecima)!"});

    frmParametri_po_mesecima parametri;
    const int mart = parametri.cmbMEsec->findText(QStringLiteral("3 - Mart"));
    ASSERT_GE(mart, 0);
    parametri.cmbMEsec->setCurrentIndex(mart);
    parametri.cmbGod->setCurrentText(QStringLiteral("2024"));
    parametri.cmdObracun_Click();
    const int box = 23;
    ASSERT_EQ(Parametri::columnOfBox(box)->snapshot, std::string_view("cena_rada_pre_umanjenja"));
    typeInto(parametri.txtPar.value(box), QStringLiteral("80000"));
    ui.clear();
    parametri.cmdSnimi_Click();
    ASSERT_EQ(ui.texts(), QStringList{"Snimanje parametara je zavrseno!"});

    QStringList rows;
    for (int twin : {7, 8}) {
        if (twin == 8)
            load(w, 8);
        ui.clear();
        w->cmdIzNEto->click();
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        w->cmdKnjiziKonacni->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        rows << storedRow(db(), "obracuni", twin).join(QLatin1Char('|'));
    }
    EXPECT_FALSE(rows[0].isEmpty());
    EXPECT_EQ(rows[0], rows[1]);

    ASSERT_EQ(w->txtID_Radnik()->text(), QString());
    const QString neto = child<QLineEdit>(w, "txtNeto")->text();
    for (QPushButton* button : {w->cmdIzNEto, w->cmdKnjiziKonacni}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ui.clear();
        button->click();
        EXPECT_EQ(ui.texts(), QStringList{"Niste izabrali radnika!"});
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(child<QLineEdit>(w, "txtNeto")->text(), neto);
    }
    EXPECT_EQ(db().queryValue("SELECT COUNT(*) FROM obracuni").toInt(), 2);
}

}  // namespace
