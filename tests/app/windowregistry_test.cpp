/*
 * Exercises the registry that opens, finds and closes the program's child windows, and the main
 * menu built on top of it. The fixture builds a real main window and registers factories for small
 * probe windows under short names, and the tests then go through openChild, find and closeChild
 * and compare the result with what the MDI area holds. The registry is global state, so it is
 * emptied before and after each test. A closed window is gone only once its deferred delete has
 * been delivered, which is why closing is followed by sendPostedEvents wherever a test depends on
 * the window being gone.
 */
#include "app/frmGlavni.h"
#include "app/frmStampaci.h"
#include "app/mainmenu.h"
#include "app/windowregistry.h"
#include "contracts/frmPPPPD.h"
#include "platform/yuascii.h"
#include "testsupport.h"
#include <QtWidgets/QPushButton>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <memory>

namespace {

// A child window that counts how many were made.
class Probe : public QLabel {
public:
    // The label only displays n. The counting itself is done by the fixture's made map, which the
    // registered factory raises before it builds the window.
    explicit Probe(int n) : QLabel(QStringLiteral("probe %1").arg(n)) { setMinimumSize(120, 80); }
};

// The factories capture this fixture by pointer, so they must not outlive it; TearDown clears the
// registry while the fixture still exists.
class WindowRegistryTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        // The clear comes before the main window is built. What the app itself registers, such as
        // the printer choice, arrives after this point and is relied on by tests that never
        // register it.
        WindowRegistry::clear();
        main = std::make_unique<frmGlavni>();
        main->showNormal();
        main->resize(1200, 800);
        for (const char* name : {"A", "B", "C", "D"}) {
            const QString className = QString::fromLatin1(name);
            WindowRegistry::registerWindow(className, [this, className] {
                // QHash's operator[] inserts 0 for an unknown name, so the first window of a class
                // gets number 1, and a class never opened reads as 0.
                ++made[className];
                auto* w = new Probe(made[className]);
                w->setWindowTitle(className);
                return w;
            });
        }
    }

    void TearDown() override
    {
        // The main window goes first and takes its child windows with it, and only then are the
        // factories dropped.
        main.reset();
        WindowRegistry::clear();
        BaseFolderTest::TearDown();
    }

    // QMdiArea wraps each child widget in a QMdiSubWindow, which becomes its parent. Position,
    // minimizing and closing belong to that frame, so the tests act on it and not on the widget. A
    // null widget gives a null frame.
    static QMdiSubWindow* frame(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }
    QMdiArea* area() const { return main->mdiArea(); }
    // Menu actions carry their control name as object name, so an item is found by that name
    // wherever it sits in the menu tree.
    QAction* menuAction(const QString& control) const { return main->findChild<QAction*>(control); }

    std::unique_ptr<frmGlavni> main;
    QHash<QString, int> made;
};

TEST_F(WindowRegistryTest, EachWindowExistsOnceUntilItCloses)
{
    // An unregistered name yields null without an error, and find never creates a window: A is
    // registered here but still not found.
    EXPECT_EQ(WindowRegistry::openChild("nepoznat"), nullptr);
    EXPECT_EQ(WindowRegistry::find("A"), nullptr);

    QWidget* a = WindowRegistry::openChild("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(WindowRegistry::openChild("A"), a);
    EXPECT_EQ(WindowRegistry::find("A"), a);
    EXPECT_EQ(made["A"], 1);
    EXPECT_EQ(area()->subWindowList().size(), 1);

    // Closing removes the instance; the next use makes a new one.
    QPointer<QWidget> old = a;
    frame(a)->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Delivering
    // the DeferredDelete events by hand destroys the window now, which the QPointer shows by
    // turning null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
    EXPECT_EQ(WindowRegistry::find("A"), nullptr);
    QWidget* again = WindowRegistry::openChild("A");
    ASSERT_TRUE(again);
    EXPECT_EQ(made["A"], 2);
    EXPECT_EQ(area()->subWindowList().size(), 1);

    // By class, for the windows of the program.
    WindowRegistry::registerWindow("frmStampaci", [] { return new frmStampaci; });
    auto* stampaci = WindowRegistry::openChild<frmStampaci>();
    ASSERT_TRUE(stampaci);
    EXPECT_EQ(WindowRegistry::find<frmStampaci>(), stampaci);

    // Without the main window's area nothing opens.
    main.reset();
    // The area disappears with the main window. B is registered, yet its count stays 0, so
    // openChild gives up before it calls the factory.
    EXPECT_EQ(WindowRegistry::mdiArea(), nullptr);
    EXPECT_EQ(WindowRegistry::openChild("B"), nullptr);
    EXPECT_EQ(made["B"], 0);
}

TEST_F(WindowRegistryTest, AnOpenWindowIsBroughtForward)
{
    QWidget* a = WindowRegistry::openChild("A");
    QWidget* b = WindowRegistry::openChild("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(area()->currentSubWindow(), frame(b));
    // A is minimized while B was the current window, so the next openChild has to restore A as
    // well as make it current, without building a second one.
    frame(a)->showMinimized();

    EXPECT_EQ(WindowRegistry::openChild("A"), a);
    EXPECT_EQ(area()->currentSubWindow(), frame(a));
    EXPECT_FALSE(frame(a)->isMinimized());
    EXPECT_EQ(made["A"], 1);
}

TEST_F(WindowRegistryTest, ClosingAChildGivesTheFocusBackToTheWindowItWasOpenedFrom)
{
    QWidget* a = WindowRegistry::openChild("A");
    QWidget* b = WindowRegistry::openChild("B");
    QWidget* c = WindowRegistry::openChild("C");
    ASSERT_TRUE(a && b && c);
    // Pending events are handled first so that the activation that follows a close can finish; the
    // deferred deletes come second, because processEvents alone does not deliver them here.
    auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // The printer choice opened over A (the window worked in) hands back to A,
    // not to the window created after A.
    area()->setActiveSubWindow(frame(a));
    auto* printers = WindowRegistry::openChild<frmStampaci>();
    ASSERT_TRUE(printers);
    EXPECT_EQ(area()->currentSubWindow(), frame(printers));
    // The printer window is left through its own exit button, so this case covers the window's own
    // way of closing, while the later ones close the frame or call closeChild.
    printers->cmdIZlaz->click();
    settle();
    EXPECT_EQ(area()->currentSubWindow(), frame(a));

    // A picker opened from B hands back to B, even after a look at C.
    area()->setActiveSubWindow(frame(b));
    QWidget* picker = WindowRegistry::openChild("D");
    area()->setActiveSubWindow(frame(c));
    // Activating the picker directly does not change its opener. The order of use is B, D, C, D,
    // and closing D still returns to B although C was used more recently.
    area()->setActiveSubWindow(frame(picker));
    frame(picker)->close();
    settle();
    EXPECT_EQ(area()->currentSubWindow(), frame(b));

    // Brought forward from C, it hands back to C.
    picker = WindowRegistry::openChild("D");
    area()->setActiveSubWindow(frame(c));
    // Unlike setActiveSubWindow, openChild on an open window records a new opener: D was made from
    // B, but this call comes while C is active, so C gets the focus back.
    EXPECT_EQ(WindowRegistry::openChild("D"), picker);
    WindowRegistry::closeChild(picker);
    settle();
    EXPECT_EQ(area()->currentSubWindow(), frame(c));

    // Its opener closed meanwhile: the window used last before it.
    area()->setActiveSubWindow(frame(b));
    picker = WindowRegistry::openChild("D");
    frame(b)->close();
    // With B gone, A is activated just before the picker, so A is the most recently used window
    // left and is the expected heir, not C.
    area()->setActiveSubWindow(frame(a));
    area()->setActiveSubWindow(frame(picker));
    frame(picker)->close();
    settle();
    EXPECT_EQ(area()->currentSubWindow(), frame(a));

    // A child closed in the background leaves the active one as it is.
    picker = WindowRegistry::openChild("D");
    area()->setActiveSubWindow(frame(c));
    frame(picker)->close();
    settle();
    EXPECT_EQ(area()->currentSubWindow(), frame(c));
}

TEST_F(WindowRegistryTest, NewWindowGoesRightAndBelowTheActiveOne)
{
    // A twip is 1/1440 inch, so 300 twips at 96 dpi are 300 * 96 / 1440 = 20 pixels. At another
    // resolution only the relative positions below are checked.
    const int offset = WindowRegistry::twipsToPixels(300, main.get());
    if (main->logicalDpiX() == 96)
        EXPECT_EQ(offset, 20);

    QWidget* a = WindowRegistry::openChild("A");
    EXPECT_EQ(frame(a)->pos(), QPoint(0, 0));
    QWidget* b = WindowRegistry::openChild("B");
    EXPECT_EQ(frame(b)->pos(), QPoint(offset, offset));

    // The active child counts, not the last one opened.
    area()->setActiveSubWindow(frame(a));
    // A is moved so that its position differs from B's. At 96 dpi C must land at (120, 70),
    // counted from A, and not at (40, 40), counted from B.
    frame(a)->move(100, 50);
    QWidget* c = WindowRegistry::openChild("C");
    EXPECT_EQ(frame(c)->pos(), QPoint(100 + offset, 50 + offset));

    // Bringing an open window forward leaves it where it is.
    EXPECT_EQ(WindowRegistry::openChild("B"), b);
    EXPECT_EQ(frame(b)->pos(), QPoint(offset, offset));

    // With every child closed the next one goes to the corner again.
    area()->closeAllSubWindows();
    // Without this delivery the old B could still be found, and the next openChild would not have
    // to build and place a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* b2 = WindowRegistry::openChild("B");
    EXPECT_EQ(frame(b2)->pos(), QPoint(0, 0));
}

TEST_F(WindowRegistryTest, ActionsRunByMenuItemName)
{
    int runs = 0;
    EXPECT_FALSE(WindowRegistry::hasAction("mnuUnPar"));
    // Running an unknown action reports false and does nothing else, so a caller can tell a
    // missing command from one that ran.
    EXPECT_FALSE(WindowRegistry::runAction("mnuUnPar"));
    WindowRegistry::registerAction("mnuUnPar", [&runs] { ++runs; });
    EXPECT_TRUE(WindowRegistry::hasAction("mnuUnPar"));
    EXPECT_TRUE(WindowRegistry::runAction("mnuUnPar"));
    EXPECT_EQ(runs, 1);

    // One clear empties both tables, the actions and the window factories, including those SetUp
    // registered.
    WindowRegistry::clear();
    EXPECT_FALSE(WindowRegistry::hasAction("mnuUnPar"));
    EXPECT_FALSE(WindowRegistry::hasWindow("A"));
}

TEST_F(WindowRegistryTest, MenuTreeHasEveryItemInOrder)
{
    const std::vector<MenuItem>& items = mainMenuItems();
    // This has to be an ASSERT, since the fixed indexes below reach up to 78 and would run past
    // the end of a shorter table.
    ASSERT_EQ(items.size(), 80u);
    EXPECT_EQ(items.front().control, "mnuUnPar");
    EXPECT_EQ(items[16].subMenu, "Bolovanja");
    EXPECT_EQ(items[16].subMenuControl, "mnuUnosBolovanja");
    // Indexes count the separators too. This item is the fifteenth in the expected list below but
    // has index 18, so four entries that the loop skips come before it.
    EXPECT_EQ(items[18].control, "mnuUnosInv");
    EXPECT_TRUE(items[18].subMenu.isEmpty());
    EXPECT_EQ(items[46].control, "mnuAkont");
    EXPECT_TRUE(items[46].subMenu.isEmpty());
    EXPECT_EQ(items[48].caption, "Spiskovi za obracun - Bolovanje ");
    EXPECT_EQ(items[75].kind, MenuKind::BarEntry);
    EXPECT_EQ(items[75].control, "mnuStamp");
    EXPECT_EQ(items[77].kind, MenuKind::WindowList);
    EXPECT_TRUE(items[78].hidden);
    EXPECT_EQ(items[78].menuBarControl, popupMenuControl());

    QSet<QString> controls;
    for (const MenuItem& item : items) {
        EXPECT_FALSE(item.control.isEmpty()) << item.caption.toStdString();
        // Control names must be unique because both the menu lookup and the registered actions go
        // by them; a duplicate would leave one of two items unreachable.
        EXPECT_FALSE(controls.contains(item.control)) << item.control.toStdString();
        controls.insert(item.control);
        // Checks both directions at once: a separator has the caption "-", and nothing else may
        // have it.
        EXPECT_EQ(item.kind == MenuKind::Separator, item.caption == "-");
    }

    // The menu bar carries the entries in order; the popup is not on it.
    QStringList bar;
    for (QAction* a : main->menuBar()->actions())
        bar.append(a->text());
    EXPECT_EQ(bar, (QStringList{"Unos podataka", "Obracun LD", "Pregled", "Nalozi za placanje", "Izbor stampaca",
                                "Pomocne procedure", "Prozori"}));
    // Every item's caption as the menu shows it, written out from the menu's
    // own texts rather than read from the table that builds it.
    const std::vector<std::pair<QString, QString>> expected = {
        {"mnuUnPar", "Parametri obracuna"}, {"mnuPoMes", "Parametri po mesecima"},
        {"mnuPost", "Postavke programa"}, {"mnuOstali", "Uplatni racuni"},
        {"mnuUplRB", "Upl.racuni - bolovanje"}, {"mnuUpRP", "Upl.racuni - porodilje"},
        {"mnuUPRI", "Upl.racuni - invalidi"}, {"mnuUPLOSt", "Upl.racuni - ostale zarade"},
        {"mnuUplVlasnik", "Upl.racuni - Vlasnik/Preduzetnik"}, {"mnuUBanke", "Banke"},
        {"mnuZaposleni", "Zaposleni"}, {"mnuURJ", "Radne jedinice"}, {"mnuUB30", "Preko 30 dana"},
        {"mnuUBP", "Porodiljska"}, {"mnuUnosInv", "Invalidi II i III kategorije"},
        {"mnuProcObustave", "Stalne obustave"}, {"mnuKreditne", "Kreditori - Kreditne partije"},
        {"mnuUOPK", "Obustave po kreditorima"}, {"mnuKurs", "Kurs strane valute"},
        {"mnuGKNAlog", "Nalog za knjizenje"}, {"mnuPodPPPPD", "Podaci za PPP PD"},
        {"mnuUPBR", "Pozivi na broj"}, {"mnuPojOLD", "Pojedinacni obracun"},
        {"mnuObBol", "Bolovanje preko 30 dana"}, {"mnuObPor", "Porodiljsko bolovanje"},
        {"mnuObrInvalida", "Naknade invalidima II i III kat."}, {"mnuObrJub", "Jubilarne nagrade"},
        {"mnuOGod", "Godisnje nagrade"}, {"mnuOZPrivremeni", "Ugovor o privremenim i poremenim poslovima"},
        {"mnuOSAutor", "Autorske naknade"}, {"mnuOZDopunsi", "Ugovor o dopunskom radu"},
        {"mnuUgovoroDelu", "Ugovor o delu"}, {"mnuStrPr", "Strucna praksa"}, {"mnuOZJR", "Javni radovi"},
        {"mnuOZZakup", "Obracun zakupa"}, {"mnuOZPT", "Putni troskovi"}, {"mnuOstDnevnice", "Dnevnice"},
        {"mnuOstPenzija", "Otpremnina za odlazak u penziju"}, {"mnuOstOdvojeni", "Naknada za odvojeni zivot"},
        {"mnuAkont", "Akontacije"}, {"mnuSpisObr", "Spiskovi za obracun - Redovna zarada"},
        {"mnuSPB", "Spiskovi za obracun - Bolovanje "}, {"mnuSPP", "Spiskovi za obracun - Porodiljsko"},
        {"mnuSpisInv", "Spiskovi za obracun - Invalidi"}, {"mnuPRK", "Rekapitulacija - Konta"},
        {"mnuPreBank", "Pregled po bankama - Redovna zarada"},
        {"mnuPreBannak", "Pregled po bankama - Naknade zarade"},
        {"mnuPrePoBOstale", "Pregled po bankama - Ostale zarade"},
        {"mnupreUmanj", "Pregled umanjenja NETO preko 60000"}, {"mnuTrezor", "TREZOR - Zahtev"},
        {"mnuPreKre", "Pregled po kreditorima"}, {"mnuPregledIzv", "Izvestaji po zaposlenima"},
        {"mnuPPP", "Pojedinacna poreska prijava"}, {"mnuM4", "M4"}, {"mnuM4Novi", "M4 - Novi"},
        {"mnuOPZ", "Obustave po zaposlenima"}, {"mnuIRZZO", "Izvestaj za RZZO"},
        {"mnuPreGo", "Godisnji odmori"}, {"mnuProsek", "Prosecne zarade"}, {"mnuNalozi", "Nalozi za placanje"},
        {"mnuStamp", "Izbor stampaca"}, {"mnuPomocne", "Pomocne procedure"},
        {"mnuPo", "Pokazi obracun za izabranog radnika"}, {"mnuOO", "Obrisi obracun za izabranog radnika"},
    };
    std::vector<std::pair<QString, QString>> shown;
    for (const MenuItem& item : items) {
        // Separators have no caption worth comparing, and the window list is filled only when it
        // opens, so neither is in the expected texts. The popup's two commands are kept and end
        // the list.
        if (item.kind == MenuKind::Separator || item.kind == MenuKind::WindowList)
            continue;
        QAction* action = menuAction(item.control);
        ASSERT_TRUE(action) << item.control.toStdString();
        shown.emplace_back(item.control, action->text());
    }
    // Compares whole vectors, so a missing, extra or misplaced item fails just like a wrong
    // caption.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(main->mnuPopUp->objectName(), popupMenuControl());
    EXPECT_EQ(main->mnuPopUp->actions().size(), 2);
}

TEST_F(WindowRegistryTest, MenuItemsRunTheirActionAndThoseWithoutOneAreDisabled)
{
    // What the app itself serves: the printer choice.
    QAction* stamp = menuAction("mnuStamp");
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->isEnabled());
    stamp->trigger();
    auto* stampaci = WindowRegistry::find<frmStampaci>();
    ASSERT_TRUE(stampaci);
    EXPECT_EQ(frame(stampaci)->mdiArea(), area());
    // Triggering the item again must reuse the printer window, so the area still holds one child.
    stamp->trigger();
    EXPECT_EQ(area()->subWindowList().size(), 1);

    QAction* unPar = menuAction("mnuUnPar");
    QAction* popupItem = menuAction("mnuPo");
    QAction* bolovanje = menuAction("mnuUB30");
    ASSERT_TRUE(unPar && popupItem && bolovanje);
    EXPECT_FALSE(unPar->isEnabled());
    EXPECT_TRUE(popupItem->isEnabled());  // the popup's commands are the app's own
    EXPECT_FALSE(bolovanje->isEnabled());

    // An action registered later enables its item once the menu is looked at again.
    int runs = 0;
    WindowRegistry::registerAction("mnuUB30", [&runs] { ++runs; });
    // Enabled states are worked out again here from what is registered. The item that gained an
    // action turns on, and mnuUnPar, still without one, stays off.
    refreshMainMenu(main->menuBar(), main->mnuPopUp);
    EXPECT_TRUE(bolovanje->isEnabled());
    bolovanje->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(unPar->isEnabled());
}

TEST_F(WindowRegistryTest, WindowListShowsTheOpenChildren)
{
    QWidget* a = WindowRegistry::openChild("A");
    WindowRegistry::openChild("B");
    auto* prozori = main->findChild<QMenu*>("mnuProzori");
    ASSERT_TRUE(prozori);
    // The list is rebuilt on aboutToShow, so emitting the signal fills it without popping up a
    // menu. The texts are the window titles that the factories set.
    emit prozori->aboutToShow();
    QStringList titles;
    for (QAction* action : prozori->actions())
        titles.append(action->text());
    EXPECT_EQ(titles, (QStringList{"A", "B"}));
    // B was opened last and is current, so running the first entry has to switch windows for the
    // check to pass.
    prozori->actions().first()->trigger();
    EXPECT_EQ(area()->currentSubWindow(), frame(a));
}

// A contract's opener reaches its window under the name the contract
// declares; a window that is missing, or is not what the contract says, is
// told to the user in Serbian with the name as detail.
class StandInPPPPD : public QLabel, public PPPPDFiller {
public:
    // The empty overrides make the class concrete. The tests need only its type, a widget that
    // also implements the filler interface.
    void Isprazni() override {}
    void DodajRed(const ListCells&) override {}
    void PostaviPeriod(int, int) override {}
    void PostaviIsplatioca(const PPPPDIsplatilac&) override {}
    void PokaziOznaku(Oznaka) override {}
    void StiklirajSve() override {}
};

TEST_F(WindowRegistryTest, ContractOpenerNamesAMissingWindowInSerbian)
{
    EXPECT_EQ(openPPPPDFiller(), nullptr);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Prozor ne mo`e da se otvori!")));
    EXPECT_EQ(ui.shown()[0].detail, kPPPPDWindow);

    // Registered under another name's class: not the filler the contract promises.
    WindowRegistry::registerWindow(kPPPPDWindow, [] { return new Probe(0); });
    // The window opens but is a plain Probe, so the opener must return null and raise a second
    // message instead of handing out a wrong pointer.
    EXPECT_EQ(openPPPPDFiller(), nullptr);
    EXPECT_EQ(ui.shown().size(), 2u);

    WindowRegistry::registerWindow(kPPPPDWindow, [] { return new StandInPPPPD; });
    // A window left open from the failed attempt would be returned again without asking the new
    // factory, so it is closed and deleted before the next try.
    WindowRegistry::closeChild(WindowRegistry::find(kPPPPDWindow));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowRegistry::find(kPPPPDWindow), nullptr);
    PPPPDFiller* filler = openPPPPDFiller();
    ASSERT_NE(filler, nullptr);
    // PPPPDFiller is not a widget, so dynamic_cast crosses from one base to the other through the
    // whole object before the pointers are compared.
    EXPECT_EQ(dynamic_cast<QWidget*>(filler), WindowRegistry::find(kPPPPDWindow));
    EXPECT_EQ(ui.shown().size(), 2u);
}

}  // namespace
