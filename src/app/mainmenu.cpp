/*
 * Holds the main window's menus as one static tree and derives both the flat item list and the
 * real Qt menus from it. buildMainMenu() walks tree() and creates bar entries, submenus and popup,
 * using the control names as objectName of the QActions. That name is the link to WindowRegistry:
 * a click runs the action registered under it, and refreshActions() enables an item when there is
 * one. Item menus are refreshed just before they show, and the list of child windows is rebuilt at
 * that moment. registerAppWindows() supplies the registrations made from here.
 */
#include "app/mainmenu.h"
#include "app/calcpopup.h"
#include "app/frmPomocne.h"

#include "app/frmStampaci.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "platform/yuascii.h"
#include <QtGui/QAction>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtCore/QPointer>
#include <algorithm>

namespace {

// Both texts stay in the stored form; a caption is converted with yuToUnicode when its QAction is
// made.
struct Row {
    const char* caption;
    const char* control;
};

// The items of one menu, with the submenu they belong to (empty: the menu itself).
struct Block {
    const char* subMenu;
    const char* subMenuControl;
    std::vector<Row> rows;
};

// For BarEntry and WindowList the blocks stay unused: the first acts through its own control name,
// the second is filled from the open windows.
struct Menu {
    const char* caption;
    const char* control;
    MenuKind kind;  // Item: a menu of items; BarEntry / WindowList: an entry of its own
    bool hidden;
    std::vector<Block> blocks;
};

// Separator rows must use this constant and not a "-" literal of their own, because fillMenu()
// compares pointers; flatten() compares the text.
const char* const kSeparator = "-";

// The split into blocks keeps the order on screen: the submenu Bolovanja stands between the run of
// items that ends after Radne jedinice and the one that starts with the Invalidi item. The tree is
// built once and handed out by reference, so references into it stay valid.
const std::vector<Menu>& tree()
{
    static const std::vector<Menu> menus = {
        {"Unos podataka", "", MenuKind::Item, false, {
            {"", "", {
                {"Parametri obracuna", "mnuUnPar"},
                {"Parametri po mesecima", "mnuPoMes"},
                {"Postavke programa", "mnuPost"},
                {kSeparator, "mnuglC3"},
                {"Uplatni racuni", "mnuOstali"},
                {"Upl.racuni - bolovanje", "mnuUplRB"},
                {"Upl.racuni - porodilje", "mnuUpRP"},
                {"Upl.racuni - invalidi", "mnuUPRI"},
                {"Upl.racuni - ostale zarade", "mnuUPLOSt"},
                {"Upl.racuni - Vlasnik/Preduzetnik", "mnuUplVlasnik"},
                {kSeparator, "mnuCrta"},
                {"Banke", "mnuUBanke"},
                {kSeparator, "mnuCrta3"},
                {"Zaposleni", "mnuZaposleni"},
                {"Radne jedinice", "mnuURJ"},
                {kSeparator, "mnuCrta24"},
            }},
            {"Bolovanja", "mnuUnosBolovanja", {
                {"Preko 30 dana", "mnuUB30"},
                {"Porodiljska", "mnuUBP"},
            }},
            {"", "", {
                {"Invalidi II i III kategorije", "mnuUnosInv"},
                {kSeparator, "MnuUCrta2"},
                {"Stalne obustave", "mnuProcObustave"},
                {"Kreditori - Kreditne partije", "mnuKreditne"},
                {"Obustave po kreditorima", "mnuUOPK"},
                {kSeparator, "mnuCrtaKurs"},
                {"Kurs strane valute", "mnuKurs"},
                {"Nalog za knjizenje", "mnuGKNAlog"},
                {"Podaci za PPP PD", "mnuPodPPPPD"},
                {"Pozivi na broj", "mnuUPBR"},
            }},
        }},
        {"Obracun LD", "", MenuKind::Item, false, {
            {"", "", {
                {"Pojedinacni obracun", "mnuPojOLD"},
                {kSeparator, "mnuObCrta"},
                {"Bolovanje preko 30 dana", "mnuObBol"},
                {"Porodiljsko bolovanje", "mnuObPor"},
                {"Naknade invalidima II i III kat.", "mnuObrInvalida"},
            }},
            {"Ostale zarade", "mnuobrO", {
                {"Jubilarne nagrade", "mnuObrJub"},
                {"Godisnje nagrade", "mnuOGod"},
                {"Ugovor o privremenim i poremenim poslovima", "mnuOZPrivremeni"},
                {"Autorske naknade", "mnuOSAutor"},
                {"Ugovor o dopunskom radu", "mnuOZDopunsi"},
                {"Ugovor o delu", "mnuUgovoroDelu"},
                {"Strucna praksa", "mnuStrPr"},
                {"Javni radovi", "mnuOZJR"},
                {"Obracun zakupa", "mnuOZZakup"},
                {"Putni troskovi", "mnuOZPT"},
                {"Dnevnice", "mnuOstDnevnice"},
                {"Otpremnina za odlazak u penziju", "mnuOstPenzija"},
                {"Naknada za odvojeni zivot", "mnuOstOdvojeni"},
            }},
            {"", "", {
                {"Akontacije", "mnuAkont"},
            }},
        }},
        {"Pregled", "", MenuKind::Item, false, {
            {"", "", {
                {"Spiskovi za obracun - Redovna zarada", "mnuSpisObr"},
                {"Spiskovi za obracun - Bolovanje ", "mnuSPB"},
                {"Spiskovi za obracun - Porodiljsko", "mnuSPP"},
                {"Spiskovi za obracun - Invalidi", "mnuSpisInv"},
                {kSeparator, "mnnPreCrt"},
                {"Rekapitulacija - Konta", "mnuPRK"},
                {kSeparator, "mnuPregledCrta"},
                {"Pregled po bankama - Redovna zarada", "mnuPreBank"},
                {"Pregled po bankama - Naknade zarade", "mnuPreBannak"},
                {"Pregled po bankama - Ostale zarade", "mnuPrePoBOstale"},
                {kSeparator, "mnuPreCrta3"},
                {"Pregled umanjenja NETO preko 60000", "mnupreUmanj"},
                {kSeparator, "mnuCrtaUma"},
                {"TREZOR - Zahtev", "mnuTrezor"},
                {kSeparator, "mnuCrta2"},
                {"Pregled po kreditorima", "mnuPreKre"},
                {"Izvestaji po zaposlenima", "mnuPregledIzv"},
                {"Pojedinacna poreska prijava", "mnuPPP"},
                {"M4", "mnuM4"},
                {"M4 - Novi", "mnuM4Novi"},
                {kSeparator, "MnuCrtaP1"},
                {"Obustave po zaposlenima", "mnuOPZ"},
                {kSeparator, "mnuCrtaIz"},
                {"Izvestaj za RZZO", "mnuIRZZO"},
                {kSeparator, "MnuSrtax"},
                {"Godisnji odmori", "mnuPreGo"},
                {"Prosecne zarade", "mnuProsek"},
            }},
        }},
        {"Nalozi za placanje", "mnuNalozi", MenuKind::BarEntry, false, {}},
        {"Izbor stampaca", "mnuStamp", MenuKind::BarEntry, false, {}},
        {"Pomocne procedure", "mnuPomocne", MenuKind::BarEntry, false, {}},
        {"mnuPopUp", "mnuPopUp", MenuKind::Item, true, {
            {"", "", {
                {"Pokazi obracun za izabranog radnika", "mnuPo"},
                {"Obrisi obracun za izabranog radnika", "mnuOO"},
            }},
        }},
        {"Prozori", "mnuProzori", MenuKind::WindowList, false, {}},
    };
    return menus;
}

// The tree has the popup menu before Prozori; the stable partition at the end moves its two items
// behind everything on the bar and keeps the order within both groups.
std::vector<MenuItem> flatten()
{
    std::vector<MenuItem> items;
    for (const Menu& menu : tree()) {
        const QString bar = QString::fromLatin1(menu.caption);
        const QString barControl = QString::fromLatin1(menu.control);
        if (menu.kind != MenuKind::Item) {
            // A bar entry is its own single item: for Izbor stampaca both captions are the same
            // and both controls are mnuStamp.
            items.push_back({bar, barControl, {}, {}, bar, barControl, menu.kind, menu.hidden});
            continue;
        }
        for (const Block& block : menu.blocks) {
            for (const Row& row : block.rows) {
                MenuItem item{bar, barControl, QString::fromLatin1(block.subMenu),
                              QString::fromLatin1(block.subMenuControl), QString::fromLatin1(row.caption),
                              QString::fromLatin1(row.control), MenuKind::Item, menu.hidden};
                if (item.caption == QLatin1String(kSeparator))
                    item.kind = MenuKind::Separator;
                items.push_back(std::move(item));
            }
        }
    }
    // The popup menu goes last, after the menu bar.
    std::stable_partition(items.begin(), items.end(), [](const MenuItem& i) { return !i.hidden; });
    return items;
}

QAction* addItem(QMenu* menu, const QString& caption, const QString& control)
{
    QAction* action = menu->addAction(yuToUnicode(caption));
    action->setObjectName(control);
    // The name is captured and looked up at the click, so an action registered after the menu was
    // built is found. With the action as context object, the connection ends with it.
    QObject::connect(action, &QAction::triggered, action, [control] { WindowRegistry::runAction(control); });
    return action;
}

// Recurses through submenus; a submenu's own entry is left as it is, and the items in it are
// switched on or off.
void refreshActions(const QList<QAction*>& actions)
{
    // Windows registered since the last look bring their items to life.
    registerMenuDispatch();
    for (QAction* action : actions) {
        // Submenu entries get past this test thanks to the name that fillMenu() sets on their
        // menuAction().
        if (action->isSeparator() || action->objectName().isEmpty())
            continue;
        if (QMenu* sub = action->menu()) {
            refreshActions(sub->actions());
            continue;
        }
        action->setEnabled(WindowRegistry::hasAction(action->objectName()));
    }
}

// Serves a bar menu and the popup alike. An empty subMenu puts the rows straight into target, in
// block order.
void fillMenu(QMenu* target, const Menu& menu)
{
    for (const Block& block : menu.blocks) {
        QMenu* into = target;
        if (*block.subMenu) {
            // A submenu may be spread over several blocks; reuse it.
            const QString control = QString::fromLatin1(block.subMenuControl);
            // The search goes by control name, which addMenu() does not set; setObjectName() below
            // makes the menu findable for a later block.
            into = target->findChild<QMenu*>(control, Qt::FindDirectChildrenOnly);
            if (!into) {
                into = target->addMenu(yuToUnicode(QString::fromLatin1(block.subMenu)));
                into->setObjectName(control);
                into->menuAction()->setObjectName(control);
                QObject::connect(into, &QMenu::aboutToShow, into, [into] { refreshActions(into->actions()); });
            }
        }
        for (const Row& row : block.rows) {
            const QString control = QString::fromLatin1(row.control);
            if (row.caption == kSeparator)
                into->addSeparator()->setObjectName(control);
            else
                addItem(into, QString::fromLatin1(row.caption), control);
        }
    }
}

// One entry per open child window; choosing one activates it.
void fillWindowList(QMenu* menu)
{
    // Built anew at each opening, so titles and the check mark follow the windows; without an MDI
    // area the list stays empty.
    menu->clear();
    QMdiArea* area = WindowRegistry::mdiArea();
    if (!area)
        return;
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (QMdiSubWindow* window : windows) {
        QAction* action = menu->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == area->currentSubWindow());
        // The window can be closed and deleted before the entry is chosen; QPointer then turns
        // null, where a plain pointer would dangle.
        QPointer<QMdiSubWindow> target(window);
        QObject::connect(action, &QAction::triggered, menu, [target] {
            if (!target)
                return;
            // A minimized window is restored first, so that activation brings up its contents and
            // not just its title bar.
            if (target->isMinimized())
                target->showNormal();
            if (QMdiArea* a = target->mdiArea())
                a->setActiveSubWindow(target);
        });
    }
}

}  // namespace

// Flattened once and kept, so callers may hold on to the reference and to pointers into it.
const std::vector<MenuItem>& mainMenuItems()
{
    static const std::vector<MenuItem> items = flatten();
    return items;
}

QString popupMenuControl()
{
    return QStringLiteral("mnuPopUp");
}

// The bar must exist, whereas popup may be null: its menu is then left out. Meant for an empty
// bar, since it appends entries and clears nothing.
void buildMainMenu(QMenuBar* bar, QMenu* popup)
{
    for (const Menu& menu : tree()) {
        const QString caption = yuToUnicode(QString::fromLatin1(menu.caption));
        const QString control = QString::fromLatin1(menu.control);
        // Tested before kind: the popup's row has the kind Item and would otherwise become a menu
        // on the bar.
        if (menu.hidden) {
            if (popup) {
                popup->setObjectName(control);
                popup->setTitle(QString::fromLatin1(menu.caption));
                fillMenu(popup, menu);
                QObject::connect(popup, &QMenu::aboutToShow, popup, [popup] { refreshActions(popup->actions()); });
            }
            continue;
        }
        switch (menu.kind) {
        case MenuKind::BarEntry: {
            // A plain action on the bar has no aboutToShow, so its enabled state changes only when
            // refreshMainMenu() runs.
            QAction* action = bar->addAction(caption);
            action->setObjectName(control);
            QObject::connect(action, &QAction::triggered, action, [control] { WindowRegistry::runAction(control); });
            break;
        }
        case MenuKind::WindowList: {
            QMenu* list = bar->addMenu(caption);
            list->setObjectName(control);
            list->menuAction()->setObjectName(control);
            QObject::connect(list, &QMenu::aboutToShow, list, [list] { fillWindowList(list); });
            break;
        }
        default: {
            QMenu* target = bar->addMenu(caption);
            target->setObjectName(control);
            fillMenu(target, menu);
            QObject::connect(target, &QMenu::aboutToShow, target, [target] { refreshActions(target->actions()); });
            break;
        }
        }
    }
    refreshMainMenu(bar, popup);
}

// Either argument may be null and is then passed over.
void refreshMainMenu(QMenuBar* bar, QMenu* popup)
{
    if (bar) {
        for (QAction* action : bar->actions()) {
            if (QMenu* menu = action->menu()) {
                // The window list holds windows and no registered actions, so it is left to
                // fillWindowList(); the name must match its row in tree().
                if (menu->objectName() != QLatin1String("mnuProzori"))
                    refreshActions(menu->actions());
            } else {
                refreshActions({action});
            }
        }
    }
    if (popup)
        refreshActions(popup->actions());
}

void registerAppWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmStampaci"), [] { return new frmStampaci; });
    // mnuStamp has no rule in the dispatch table, so its action is registered here by hand.
    WindowRegistry::registerAction(QStringLiteral("mnuStamp"), [] {
        WindowRegistry::openChild(QStringLiteral("frmStampaci"));
    });
    registerCalcPopupActions();
    registerAdminWindows();
    // Comes last: an item is registered when one of its windows is known by now, and an action
    // already registered above under the same name is kept.
    registerMenuDispatch();
}
