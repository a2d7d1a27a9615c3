/*
 * Checks what choosing a menu item does: which window it opens, what it writes into that window
 * and when it stops early. Fake windows registered under the real class names record each value
 * they receive, and run() starts an item through the registry, as the menu does. Items that first
 * ask for a month or a code block inside a dialog, so the answer must be queued before run() is
 * called. The settings record and the program state are shared with the dispatch code, and tests
 * change them between clicks to steer it.
 */
#include "app/frmGlavni.h"
#include "app/frmMesecIGod.h"
#include "app/mainmenu.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "contracts/frmObracunBolovanje.h"
#include "contracts/frmObracunInvaliidi.h"
#include "contracts/frmObracunJed.h"
#include "contracts/frmObracunNeto.h"
#include "contracts/frmSpisakZaradaBol.h"
#include "contracts/frmUgovorODelu.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include "testsupport.h"
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Every preset a window receives, in the order it arrives.
struct Log {
    // Entries have the form label=value and are never removed, so a window that is used again
    // still holds the writes of earlier items.
    QStringList writes;
    QString last(const QString& label) const
    {
        for (auto it = writes.crbegin(); it != writes.crend(); ++it) {
            if (it->startsWith(label + "="))
                return it->mid(label.size() + 1);
        }
        return QStringLiteral("<none>");
    }
};

// A widget and an implementation of the window contract in one, as the dispatch needs both: the
// widget to place in the MDI area and the interface to write the presets.
class FakeNet : public QWidget, public NetCalculationWindow, public Log {
public:
    void setLblMesec(const QString& t) override { writes << "lblMesec=" + t; }
    void setLblGodina(const QString& t) override { writes << "lblGodina=" + t; }
    void setLblRZ(const QString& t) override { writes << "lblRZ=" + t; }
    void setLblTIP(const QString& t) override { writes << "lblTIP=" + t; }
    void setLblVrsta(const QString& t) override { writes << "lblVrsta=" + t; }
    // Keeps only the last state of each control, unlike the labels, whose whole history is kept.
    void setControlVisible(Control c, bool visible) override { shown[int(c)] = visible; }
    // No value means that the caption goes back to the designed one, recorded here as "design".
    void setLabel25(const std::optional<QString>& caption) override { label25 = caption.value_or("design"); }
    std::map<int, bool> shown;
    QString label25 = QStringLiteral("design");
    // at() throws for a control that was never set, so a forgotten control fails the test and does
    // not pass as hidden.
    bool visible(Control c) const { return shown.at(int(c)); }
};

// Serves for sick leave, maternity and disability alike. With closeOnFirstLabel set it closes its
// own frame while the first label is being written, so the caller gets control back with the
// window already closed. That needs the widget to sit in its frame before any label arrives,
// because parentWidget() is used directly.
class FakeCompensation : public QWidget, public CompensationWindow, public Log {
public:
    void setLblMesec(const QString& t) override
    {
        writes << "lblMesec=" + t;
        // The disability window closes itself when its control data are missing.
        if (closeOnFirstLabel)
            parentWidget()->close();
    }
    void setLblGodina(const QString& t) override { writes << "lblGodina=" + t; }
    void setLblRZ(const QString& t) override { writes << "lblRZ=" + t; }
    bool closeOnFirstLabel = false;
};

class FakeList : public QWidget, public CompensationListWindow, public Log {
public:
    void setLblVrsta(const QString& t) override { writes << "lblVrsta=" + t; }
};

class FakeOrder : public QWidget, public OtherIncomeWindow, public Log {
public:
    // A known title to start with, so a test can tell a title left alone from one that was set.
    FakeOrder() { setWindowTitle("design"); }
    void setLblID_TIp(const QString& t) override { writes << "lblID_TIp=" + t; }
    void setLblNaziv(const QString& t) override { writes << "lblNaziv=" + t; }
};

// The administrator window: counts its showings and closes at once.
class FakeAdmin : public QDialog {
public:
    // The count is static because each dialog is gone by the time the test looks, and it goes up
    // on construction.
    FakeAdmin() { ++shown; }
    // The accept is queued, not called directly, so that it runs from the dialog's modal loop once
    // the showing is complete. Without it run() would not return.
    void showEvent(QShowEvent*) override { QTimer::singleShot(0, this, [this] { accept(); }); }
    static inline int shown = 0;
};

// Builds the main window without calling load(), so the databases and the program state come from
// the base fixture. What a test needs in the settings it writes with setPostavke().
class MenuDispatch : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        setPostavke(0, 1);
        // The registry is emptied before the main window is built, because the main window makes
        // its MDI area known there and child windows are placed in that area.
        WindowRegistry::clear();
        main = std::make_unique<frmGlavni>();
        main->resize(1200, 800);
        main->show();
        FakeAdmin::shown = 0;
    }
    void TearDown() override
    {
        main.reset();
        WindowRegistry::clear();
        BaseFolderTest::TearDown();
    }

    // Leaves exactly one settings record with the two values given; a null QVariant stores an
    // empty field. Needs the payroll database open in the program state.
    void setPostavke(const QVariant& nacin, const QVariant& naPola)
    {
        Database& db = *programState().gBazaPlate;
        // The open recordset is let go before its rows are deleted, and a new one is opened
        // afterwards, since the dispatch reads the settings through this shared recordset.
        programState().gPostavke.reset();
        db.execute(QStringLiteral("DELETE FROM postavke"));
        db.execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca) VALUES (?, ?)"),
                   {nacin, naPola});
        programState().gPostavke = std::make_unique<Recordset>(db.openRecordset(QStringLiteral("postavke")));
    }

    // Registers a factory, not a window: a new T is made only when an item opens it. Call it
    // before run(), which serves only windows already registered.
    template <class T>
    void fake(const char* className)
    {
        WindowRegistry::registerWindow(QString::fromLatin1(className), [] { return new T; });
    }

    // The next month dialog is answered with the month and part given, or closed.
    void answerMonth(const char* mesec, const char* godina, bool konacni = true)
    {
        // A timer of zero fires as soon as an event loop runs, and the next one to run is the
        // dialog's own. It therefore has to be set before run(), which does not return until the
        // dialog is closed. If another kind of window is active it does nothing.
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->cmbMEsec->setEditText(QString::fromLatin1(mesec));
            d->cmbGod->setEditText(QString::fromLatin1(godina));
            (konacni ? d->optKOnacni : d->optAkontacija)->setChecked(true);
            // The click goes through the dialog's own check of month and year, so a bad value
            // would be refused here just as for a user.
            d->cmdObracun->click();
        });
    }
    // Closes the dialog without choosing a month. Like answerMonth(), it must be called before
    // run().
    void closeMonth()
    {
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget()))
                d->close();
        });
    }

    // Runs an item the way the menu does: its action, once its window is registered.
    void run(const char* item)
    {
        // Registered again at every run because windows may have been added since the last one,
        // and an item gets its action only once its window is known.
        registerMenuDispatch();
        ASSERT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item))) << item;
    }

    template <class T>
    T* open(const char* className) const
    {
        // Casts sideways from the widget to the fake or its interface. The result is null both
        // when no such window is open and when it is of another type.
        return dynamic_cast<T*>(WindowRegistry::find(QString::fromLatin1(className)));
    }
    QMdiArea* area() const { return main->mdiArea(); }
    // The MDI area puts each child widget into a sub window that becomes its parent. A null widget
    // gives null, so the result of a failed find can be passed in directly.
    static QMdiSubWindow* frame(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

    std::unique_ptr<frmGlavni> main;
};

TEST_F(MenuDispatch, ChildWindowItemsOpenTheirWindowOnceAsAChild)
{
    const std::pair<const char*, const char*> items[] = {
        {"mnuPoMes", "frmParametri_po_mesecima"},
        {"mnuUPLOSt", "frmUplRacuniOstale"},
        {"mnuUBanke", "frmBanke"},
        {"mnuURJ", "frmRJ"},
        {"mnuUB30", "frmBolovanje"},
        {"mnuUBP", "frmPorodiljsko"},
        {"mnuUnosInv", "frmInvalidi"},
        {"mnuProcObustave", "frmObustaveProc"},
        {"mnuUOPK", "frmKrediti_po_kreditorima"},
        {"mnuGKNAlog", "frmGKNalogpodesavanje"},
        {"mnuObrJub", "frmJubilarne"},
        {"mnuOGod", "frmGodisnje"},
        {"mnuSpisObr", "frmSpisakZarada"},
        {"mnuSpisInv", "frmSpisakZaradaInvalidi"},
        {"mnuPRK", "frmRekapitulacijaNalog"},
        {"mnuPreBank", "frmPregledPoBankama"},
        {"mnuPreBannak", "frmPregledPoBankamaNaknade"},
        {"mnuPrePoBOstale", "frmPregledPoBankamaOstale"},
        {"mnupreUmanj", "frmUmanjenja"},
        {"mnuTrezor", "frmTrezor"},
        {"mnuPreKre", "frmPregledPoKreditima"},
        {"mnuPregledIzv", "frmIzvZaposleni"},
        {"mnuPPP", "frmPPP"},
        {"mnuM4", "frmM4"},
        {"mnuM4Novi", "frmM4Novi"},
        {"mnuOPZ", "frmObustaveRadnik"},
        {"mnuPreGo", "frmPregledOdmora"},
        {"mnuProsek", "frmProsek"},
        {"mnuNalozi", "frmNalogZaPrenos"},
        {"mnuZaposleni", "frmZaposleni"},
        {"mnuKreditne", "frmObustaveKrediti"},
    };
    // All the fakes are registered before the first item runs, so a window opened by the wrong
    // item would be created and then caught by the count.
    for (const auto& [item, window] : items)
        fake<QWidget>(window);

    int count = 0;
    for (const auto& [item, window] : items) {
        SCOPED_TRACE(item);
        EXPECT_EQ(menuItemWindows(item), QStringList{QString::fromLatin1(window)});
        run(item);
        QWidget* w = WindowRegistry::find(window);
        ASSERT_TRUE(w);
        ASSERT_TRUE(frame(w));
        EXPECT_EQ(frame(w)->mdiArea(), area());
        // Each new item must add exactly one sub window. The running count also shows that the
        // windows of earlier items stay open.
        EXPECT_EQ(area()->subWindowList().size(), ++count);
        // Only the first window is sure to be at the corner; nothing is expected of where later
        // ones are placed.
        if (count == 1)
            EXPECT_EQ(frame(w)->pos(), QPoint(0, 0));
        // Chosen again: the same window, brought forward.
        run(item);
        // The same pointer and an unchanged count together show that the second choice neither
        // opened another window nor replaced the first.
        EXPECT_EQ(WindowRegistry::find(window), w);
        EXPECT_EQ(area()->subWindowList().size(), count);
        EXPECT_EQ(area()->currentSubWindow(), frame(w));
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MenuDispatch, RegisterAndLoanPartyItemsOpenAsRegistersNotPickers)
{
    fake<QWidget>("frmZaposleni");
    fake<QWidget>("frmObustaveKrediti");
    // Both picker flags start as true, so each item has to clear its own. After the first item the
    // loan flag must still be true, which shows that the items do not touch each other's flag.
    programState().gIzborZaposleni = true;
    programState().gIzborObustaveKrediti = true;
    run("mnuZaposleni");
    EXPECT_FALSE(programState().gIzborZaposleni);
    EXPECT_TRUE(programState().gIzborObustaveKrediti);
    run("mnuKreditne");
    EXPECT_FALSE(programState().gIzborObustaveKrediti);
}

TEST_F(MenuDispatch, AnItemIsDisabledUntilItsWindowRegistersAndAnotherFoldersActionStays)
{
    QAction* jubilarne = main->findChild<QAction*>("mnuObrJub");
    QAction* jedinice = main->findChild<QAction*>("mnuURJ");
    ASSERT_TRUE(jubilarne && jedinice);
    // The enabled state is worked out during the refresh, from what is registered at that moment.
    // With no fake registered yet, both items must be off.
    refreshMainMenu(main->menuBar(), main->mnuPopUp);
    EXPECT_FALSE(jubilarne->isEnabled());
    EXPECT_FALSE(jedinice->isEnabled());

    fake<QWidget>("frmJubilarne");
    refreshMainMenu(main->menuBar(), main->mnuPopUp);
    EXPECT_TRUE(jubilarne->isEnabled());
    EXPECT_FALSE(jedinice->isEnabled());
    // Goes through the real menu action here, not through run(), to prove that the menu entry
    // itself is connected to the dispatch.
    jubilarne->trigger();
    EXPECT_TRUE(WindowRegistry::find("frmJubilarne"));

    // A folder that serves an item itself keeps its own action.
    int own = 0;
    // Registered before the window and before the refresh, so the refresh finds an action already
    // there and has to leave it. One call to it and no open window show that it was not replaced.
    WindowRegistry::registerAction("mnuUBanke", [&own] { ++own; });
    fake<QWidget>("frmBanke");
    refreshMainMenu(main->menuBar(), main->mnuPopUp);
    main->findChild<QAction*>("mnuUBanke")->trigger();
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(WindowRegistry::find("frmBanke"));
}

TEST_F(MenuDispatch, OtherIncomeItemsTurnOneWindowIntoTheirKind)
{
    // kind is what lblID_TIp receives, title what lblNaziv receives and caption what the window
    // shows as its own title.
    struct Row {
        const char* item;
        const char* window;
        const char* kind;
        const char* caption;  // nullptr: as designed
        const char* title;
    };
    const Row rows[] = {
        {"mnuOZPrivremeni", "frmUgovorODelu", "3", "Ugovor o privremenim i povremenim poslovima",
         "Isplate po ugovoru o privremenim i povremenim poslovima"},
        {"mnuOSAutor", "frmUgovorODelu", "4", "Ugovor o autorskim naknadama", "Isplate po ugovoru o autorskim naknadama"},
        {"mnuOZDopunsi", "frmUgovorODelu", "5", "Ugovor o dopunskom radu", "Isplate po ugovoru o dopunskom radu"},
        {"mnuUgovoroDelu", "frmUgovorODelu", "6", "Ugovor o delu", "Isplate po ugovoru o delu"},
        {"mnuStrPr", "frmUgovorODelu", "7", "Strucna praksa", "Isplate za stru~nu praksu"},
        {"mnuOZJR", "frmUgovorODelu", "8", "Javni radovi", "Isplate za javne radove"},
        {"mnuOZZakup", "frmUgovorODelu", "9", "Obracun zakupa", "Isplate za zakup"},
        {"mnuOZPT", "frmUgovorODelu", "10", "Obra~un putnih tro{kova", "Putni tro{kovi"},
        {"mnuOstDnevnice", "frmUgovorODelu", "13", "Obra~un dnevnica za sl putovanje", "Dnevnice za sl.putovanje"},
        {"mnuOstPenzija", "frmOtpremnine", "11", "Obra~un otpremnine za odlazak u penziju",
         "Otpremnina za odlazak u penziju"},
        {"mnuOstOdvojeni", "frmUgovorODelu", "12", "Obracun naknade za odvojeni zivot", "aknada za odvojeni `ivot"},
        {"mnuAkont", "frmAkontacije", "99", nullptr, nullptr},
    };
    // Twelve items share these three windows, so most of them find their window already open and
    // must turn it from the kind before into their own.
    fake<FakeOrder>("frmUgovorODelu");
    fake<FakeOrder>("frmOtpremnine");
    fake<FakeOrder>("frmAkontacije");

    FakeOrder* ugovor = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        run(r.item);
        auto* w = open<FakeOrder>(r.window);
        ASSERT_TRUE(w);
        if (QLatin1String(r.window) == QLatin1String("frmUgovorODelu")) {
            if (!ugovor)
                ugovor = w;
            EXPECT_EQ(w, ugovor);  // one instance for every kind
        }
        EXPECT_EQ(area()->currentSubWindow(), frame(w));
        // The shared window keeps the writes of all earlier items, so only the newest are taken:
        // two when a caption is given, one when the window stays as designed.
        const QStringList last = w->writes.mid(w->writes.size() - (r.caption ? 2 : 1));
        if (r.caption) {
            EXPECT_EQ(last, (QStringList{QStringLiteral("lblID_TIp=") + r.kind, QStringLiteral("lblNaziv=") + r.title}));
            // The caption is converted to accented letters before it becomes the window title,
            // while lblNaziv above gets its text in the stored spelling.
            EXPECT_EQ(w->windowTitle(), yuToUnicode(QString::fromLatin1(r.caption)));
            EXPECT_EQ(frame(w)->windowTitle(), w->windowTitle());
        } else {
            EXPECT_EQ(last, QStringList{QStringLiteral("lblID_TIp=99")});
            EXPECT_EQ(w->windowTitle(), "design");
        }
    }
    EXPECT_EQ(area()->subWindowList().size(), 3);
}

TEST_F(MenuDispatch, CompensationListsShowTheWindowThenWriteTheKind)
{
    fake<FakeList>("frmSpisakZaradaBol");
    run("mnuSPB");
    auto* list = open<FakeList>("frmSpisakZaradaBol");
    ASSERT_TRUE(list);
    // The whole list is compared, so this also shows that nothing but the kind is written. The
    // second item must then find the same window and only change its kind.
    EXPECT_EQ(list->writes, QStringList{"lblVrsta=0 - Bolovanje"});
    run("mnuSPP");
    EXPECT_EQ(open<FakeList>("frmSpisakZaradaBol"), list);
    EXPECT_EQ(list->last("lblVrsta"), "1 - Porodiljsko");
}

TEST_F(MenuDispatch, CalculationItemsAskTheMonthAndStopWhenItIsNotChosen)
{
    fake<FakeNet>("frmObracunJed");
    fake<FakeNet>("frmObracunNeto");
    fake<FakeCompensation>("frmObracunBolovanje");
    fake<FakeCompensation>("frmObracunInvaliidi");
    for (const char* item : {"mnuPojOLD", "mnuObBol", "mnuObPor", "mnuObrInvalida"}) {
        SCOPED_TRACE(item);
        // An old year left in the state must not be taken for an answer. The item has to set it to
        // 0 before asking, and a 0 afterwards means that no month was chosen.
        programState().gGodinaObracuna = 2015;  // an earlier answer does not count
        closeMonth();
        run(item);
        EXPECT_EQ(programState().gGodinaObracuna, 0);
        EXPECT_TRUE(area()->subWindowList().isEmpty());

        // A refused month keeps the dialog open; closing it then stops the item too.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->cmbMEsec->setEditText("13");
            d->cmdObracun->click();
            d->close();
        });
        run(item);
        EXPECT_TRUE(area()->subWindowList().isEmpty());
    }
    EXPECT_EQ(ui.shown().size(), 4u);  // the four refusals
}

TEST_F(MenuDispatch, SingleCalculationOpensTheWindowOfTheCalculationMode)
{
    fake<FakeNet>("frmObracunJed");
    fake<FakeNet>("frmObracunNeto");

    setPostavke(QVariant(), 1);  // empty counts as from gross
    // The text holds both number and name, but only the number reaches the window: "3 - Mart"
    // gives lblMesec=3. A bare "4" works as well, as the second half of the test shows.
    answerMonth("3 - Mart", "2015");
    run("mnuPojOLD");
    auto* jed = open<FakeNet>("frmObracunJed");
    ASSERT_TRUE(jed);
    EXPECT_EQ(jed->writes, (QStringList{"lblMesec=3", "lblGodina=2015"}));
    // This window gets month and year only; the dispatch shows or hides none of its controls.
    EXPECT_TRUE(jed->shown.empty());
    EXPECT_FALSE(WindowRegistry::find("frmObracunNeto"));

    // The setting is read at every click.
    setPostavke(2, 1);
    answerMonth("4", "2015");
    run("mnuPojOLD");
    auto* neto = open<FakeNet>("frmObracunNeto");
    ASSERT_TRUE(neto);
    EXPECT_EQ(neto->writes.mid(0, 2), (QStringList{"lblMesec=4", "lblGodina=2015"}));
    EXPECT_EQ(jed->writes.size(), 2);
    EXPECT_EQ(area()->currentSubWindow(), frame(neto));
}

TEST_F(MenuDispatch, NetCalculationShowsThePartsControls)
{
    using C = NetCalculationWindow::Control;
    fake<FakeNet>("frmObracunNeto");
    // The first three values after the name are the input, the last two the result. An advance
    // shows the reduction whenever it is set; a final calculation shows it only when the month is
    // paid in one part. The frames appear only for a final calculation in two parts. So naPola 1
    // with the reduction set gives reduction but no frames for the advance, and frames but no
    // reduction for the final.
    struct Case {
        const char* name;
        int naPola;
        bool solidarni;
        bool konacni;
        bool reduction;  // fraSolidarni, lblSolidarni, txtSolidarni
        bool frames;     // fraKonacni1, fraKonacni2
    };
    const Case cases[] = {
        {"final, one part, reduction", 0, true, true, true, false},
        {"final, one part, no reduction", 0, false, true, false, false},
        {"final in two parts never shows the reduction", 1, true, true, false, true},
        {"advance shows the reduction when set", 1, true, false, true, false},
        {"advance without the reduction", 1, false, false, false, false},
        {"final after the advance puts the frames back", 1, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 1 opens the net window too, just as mode 2 does in the test before.
        setPostavke(1, c.naPola);
        programState().gSolidarniPorez = c.solidarni;
        answerMonth("5", "2015", c.konacni);
        run("mnuPojOLD");
        auto* w = open<FakeNet>("frmObracunNeto");
        ASSERT_TRUE(w);
        EXPECT_EQ(programState().gKonacniObracun, c.konacni);
        EXPECT_EQ(w->last("lblVrsta"), c.konacni ? "1 - KONA^NI OBRA^UN" : "0 - AKONTACIJA");
        EXPECT_EQ(w->visible(C::cmdKnjiziAkontaciju), !c.konacni);
        EXPECT_EQ(w->visible(C::cmdKnjiziKonacni), c.konacni);
        // lblSolidarniK goes together with the other three, so all four are checked against the
        // same value.
        for (C r : {C::fraSolidarni, C::lblSolidarni, C::txtSolidarni, C::lblSolidarniK})
            EXPECT_EQ(w->visible(r), c.reduction) << int(r);
        EXPECT_EQ(w->visible(C::fraKonacni1), c.frames);
        EXPECT_EQ(w->visible(C::fraKonacni2), c.frames);
        // Only the advance replaces this caption. A final calculation has to put the designed one
        // back, because the window may still show the text of an earlier advance.
        EXPECT_EQ(w->label25, c.konacni ? QStringLiteral("design")
                                        : QStringLiteral("BRUTO:                  UKUPNO OBUSTAVE:"));
    }
    // All six cases used one window, so each click had to set every control explicitly, hiding as
    // well as showing, and could not count on the designed state.
    EXPECT_EQ(area()->subWindowList().size(), 1);
}

TEST_F(MenuDispatch, CompensationItemsRewriteAnOpenWindowInPlace)
{
    fake<FakeCompensation>("frmObracunBolovanje");
    fake<QWidget>("frmJubilarne");

    answerMonth("6", "2015");
    run("mnuObBol");
    auto* bol = open<FakeCompensation>("frmObracunBolovanje");
    ASSERT_TRUE(bol);
    EXPECT_EQ(bol->writes, (QStringList{"lblMesec=6", "lblGodina=2015", "lblRZ=0 - Bolovanje"}));

    // Another window in front; maternity leave rewrites the same window without raising it.
    run("mnuObrJub");
    // Remembered so that the maternity item can be shown to leave the order of the windows alone,
    // unlike the plain items, which bring their window forward.
    QMdiSubWindow* front = area()->currentSubWindow();
    const QPoint place = frame(bol)->pos();
    answerMonth("7", "2014");
    run("mnuObPor");
    EXPECT_EQ(open<FakeCompensation>("frmObracunBolovanje"), bol);
    // The first three writes belong to the sick leave item, so the comparison starts after them.
    EXPECT_EQ(bol->writes.mid(3), (QStringList{"lblMesec=7", "lblGodina=2014", "lblRZ=1 - Porodiljsko"}));
    EXPECT_EQ(area()->currentSubWindow(), front);
    EXPECT_EQ(frame(bol)->pos(), place);
    EXPECT_EQ(area()->subWindowList().size(), 2);
}

TEST_F(MenuDispatch, DisabilityWindowThatClosesItselfGetsNoMoreLabels)
{
    // Simulates missing control data: the window is closed during the first write. The item must
    // notice this and stop, as any further label would go to a window that is already closing.
    WindowRegistry::registerWindow("frmObracunInvaliidi", [] {
        auto* w = new FakeCompensation;
        w->closeOnFirstLabel = true;
        return w;
    });
    answerMonth("8", "2015");
    run("mnuObrInvalida");
    auto* w = open<FakeCompensation>("frmObracunInvaliidi");
    // A closed window may or may not still be found before its deletion has run, so both outcomes
    // are allowed; if it is there, it must have had one write only.
    if (w)
        EXPECT_EQ(w->writes, QStringList{"lblMesec=8"});
    // Carries out the waiting deletions, as no event loop does it here, so that the area can be
    // checked for leftovers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area()->subWindowList().isEmpty());

    // With its data present it gets the month and year.
    WindowRegistry::registerWindow("frmObracunInvaliidi", [] { return new FakeCompensation; });
    answerMonth("8", "2015");
    run("mnuObrInvalida");
    w = open<FakeCompensation>("frmObracunInvaliidi");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->writes, (QStringList{"lblMesec=8", "lblGodina=2015"}));
}

TEST_F(MenuDispatch, PaymentOrderItemReportsAnErrorWhileOpening)
{
    // The factory throws in place of a failing window. The return type is spelled out because the
    // lambda never returns a value from which it could be deduced.
    WindowRegistry::registerWindow("frmNalogZaPrenos", []() -> QWidget* { throw std::runtime_error("nalozi"); });
    EXPECT_NO_THROW(run("mnuNalozi"));
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    ASSERT_EQ(ui.shown().size(), 1u);
    // Only the beginning of the message is fixed here; the text of the exception is expected
    // separately, in the detail.
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod otvaranja naloga za prenos!"));
    EXPECT_EQ(ui.shown()[0].detail, "nalozi");
}

TEST_F(MenuDispatch, AdministratorGateOpensOnlyForTheCode)
{
    fake<FakeAdmin>("frmPomocne");
    // Money is a number typed in and confirmed, std::monostate a question closed without an
    // answer. opened is how many administrator windows the click must create.
    struct Case {
        const char* name;
        const char* code;  // nullptr: no code set
        ScriptedMessageService::Answer answer;
        int opened;
    };
    // The cases without a code come first: a set code is not taken back.
    const Case cases[] = {
        {"no code set opens nothing", nullptr, Money(1234), 0},
        {"no code set, closed", nullptr, std::monostate{}, 0},
        {"the code", "1234", Money(1234), 1},
        {"compared as a number", "01234", Money(1234), 1},
        {"a wrong code", "1234", Money(4321), 0},
        {"a fraction of the code", "1234", Money::fromDouble(1234.5), 0},
        {"closed without the button", "1234", std::monostate{}, 0},
        {"zero never opens", "0", Money(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null code leaves the setting as it is, so the first two cases really run with none
        // set.
        if (c.code)
            ASSERT_TRUE(InstallSettings::setAdminCode(QString::fromLatin1(c.code)));
        FakeAdmin::shown = 0;
        ui.clear();
        // Queued before run(), because the question is asked and answered inside that call.
        ui.answer(c.answer);
        // Only a way out: if some dialog were left waiting, it is closed after five seconds, so
        // the test fails and does not hang. The timer belongs to the main window and goes away
        // with it.
        QTimer::singleShot(5000, main.get(), [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        run("mnuPomocne");
        EXPECT_EQ(FakeAdmin::shown, c.opened);
        ASSERT_EQ(ui.shown().size(), 1u);  // the question alone: a refusal says nothing
        EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Number);
        EXPECT_EQ(ui.shown()[0].text, "Unesite {ifru!");
        EXPECT_TRUE(ui.shown()[0].password);
        // No dialog may be left open at the end of a case, neither the question nor the
        // administrator window.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
