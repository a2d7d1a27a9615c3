/*
 * Connects menu items with the windows they open and with the values written into those windows
 * right after. rules() ties a control name to its windows and an action; registerMenuDispatch()
 * hands the action to WindowRegistry once one of these windows is registered there. The actions
 * open or find a window, reach its labels through an interface with presetsOf(), and test again
 * between writes, because a window may close itself meanwhile. The payroll calculation items ask
 * for month and year first and share the answer through programState(). postavkePrograma()
 * supplies the mode that selects the calculation window.
 */
#include "app/menudispatch.h"

#include "app/dialogservice.h"
#include "app/firmdatabases.h"
#include "app/frmMesecIGod.h"
#include "app/programstate.h"
#include "contracts/frmObracunBolovanje.h"
#include "contracts/frmObracunInvaliidi.h"
#include "contracts/frmObracunJed.h"
#include "contracts/frmObracunNeto.h"
#include "contracts/frmSpisakZaradaBol.h"
#include "contracts/frmUgovorODelu.h"
#include "app/windowregistry.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The windows are alternatives: one registered is enough for the item. The action runs at the
// click, long after the table was built, so it must own what it captures.
struct Rule {
    QString item;
    QStringList windows;
    std::function<void()> action;
};

// The top-level window around the MDI area serves as parent for dialogs; without an area the
// active window stands in, which may be null.
QWidget* mainWindow()
{
    if (QMdiArea* area = WindowRegistry::mdiArea())
        return area->window();
    return QApplication::activeWindow();
}

// A window that closed itself while loading (or since) is no longer written to.
bool isOpen(const QPointer<QWidget>& window)
{
    if (!window)
        return false;
    // For an MDI child the frame's state counts, since closing may just hide the frame. isHidden()
    // is used and not isVisible(), so a window shown inside a parent that is not yet visible still
    // counts as open.
    for (QWidget* w = window; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return !frame->isHidden();
    }
    return !window->isHidden();
}

// Null covers a closed window and one without the Interface, so callers need one test. The pointer
// is good until the next call into the window; after that it is fetched or guarded again.
template <class Interface>
Interface* presetsOf(const QPointer<QWidget>& window)
{
    return isOpen(window) ? dynamic_cast<Interface*>(window.data()) : nullptr;
}

QPointer<QWidget> openChild(const QString& className)
{
    return WindowRegistry::openChild(className);
}

// The labels of an open window are written in place, without bringing it
// forward; a window that is not open opens.
QPointer<QWidget> openOrFind(const QString& className)
{
    if (QWidget* open = WindowRegistry::find(className); isOpen(open))
        return open;
    return WindowRegistry::openChild(className);
}

// Modal windows opened by name are built afresh and gone when they close.
void showModal(const QString& className)
{
    std::unique_ptr<QWidget> window(WindowRegistry::create(className));
    if (!window)
        return;
    // Qt::Dialog keeps the widget a window of its own; with a parent and no window flag it would
    // be embedded in the main window.
    if (!window->parentWidget())
        window->setParent(mainWindow(), window->windowFlags() | Qt::Dialog);
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) {
        // exec() returns when the dialog has closed, and the unique_ptr then deletes it.
        dialog->exec();
        return;
    }
    // Not a dialog: modal all the same, and it deletes itself when closed.
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // show() returns at once, so ownership is released here; otherwise the unique_ptr would delete
    // the window while it is open.
    window.release()->show();
}

void writeMonth(MonthWindow& window, const QPointer<QWidget>& guard)
{
    const ProgramState& s = programState();
    window.setLblMesec(s.gMesecObracuna);
    // The window may be gone after the first write, and the reference with it, so guard is asked
    // before the second.
    if (isOpen(guard))
        window.setLblGodina(QString::number(s.gGodinaObracuna));
}

// "Pojedinacni obracun": the calculation mode chosen anew at every click.
void pojedinacniObracun()
{
    if (!askPayrollMonth())
        return;
    const ProgramState& s = programState();
    if (postavkePrograma().nacinObracuna == 0) {
        const QPointer<QWidget> window = openChild(kObracunJedWindow);
        if (auto* jed = presetsOf<CalculationWindow>(window))
            writeMonth(*jed, window);
        return;
    }

    const QPointer<QWidget> window = openChild(kObracunNetoWindow);
    auto* neto = presetsOf<NetCalculationWindow>(window);
    if (!neto)
        return;
    writeMonth(*neto, window);
    if (!isOpen(window))
        return;
    using C = NetCalculationWindow::Control;
    // In the final calculation the solidarni controls need both gSolidarniPorez and payment in one
    // part: with naPolaMeseca set they are hidden even when the flag is true. The advance branch
    // goes by the flag alone.
    const bool dvaDela = postavkePrograma().naPolaMeseca;
    if (s.gKonacniObracun) {
        neto->setLblVrsta(QStringLiteral("1 - KONA^NI OBRA^UN"));
        neto->setControlVisible(C::cmdKnjiziAkontaciju, false);
        neto->setControlVisible(C::cmdKnjiziKonacni, true);
        const bool solidarni = !dvaDela && s.gSolidarniPorez;
        for (C c : {C::fraSolidarni, C::lblSolidarni, C::txtSolidarni})
            neto->setControlVisible(c, solidarni);
        // What the advance changed in the same window is put back: the frames
        // of the final part (which the window hides itself in one-part
        // payment), the heading's design caption and the reduction's label.
        neto->setControlVisible(C::lblSolidarniK, solidarni);
        neto->setControlVisible(C::fraKonacni1, dvaDela);
        neto->setControlVisible(C::fraKonacni2, dvaDela);
        neto->setLabel25(std::nullopt);
    } else {
        // Touches the same controls as the branch above, because the window may still be set up
        // for the other case; a control added in one branch belongs in both.
        neto->setLblVrsta(QStringLiteral("0 - AKONTACIJA"));
        neto->setControlVisible(C::cmdKnjiziAkontaciju, true);
        neto->setControlVisible(C::cmdKnjiziKonacni, false);
        neto->setControlVisible(C::fraKonacni1, false);
        neto->setControlVisible(C::fraKonacni2, false);
        neto->setLabel25(QStringLiteral("BRUTO:") + QString(18, QLatin1Char(' ')) + QStringLiteral("UKUPNO OBUSTAVE:"));
        for (C c : {C::fraSolidarni, C::lblSolidarni, C::txtSolidarni, C::lblSolidarniK})
            neto->setControlVisible(c, s.gSolidarniPorez);
    }
}

// The compensation items: the window is not brought forward; it takes the
// month when it is next activated.
void naknada(const QString& className, const std::optional<QString>& vrsta)
{
    if (!askPayrollMonth())
        return;
    const QPointer<QWidget> window = openOrFind(className);
    auto* month = presetsOf<MonthWindow>(window);
    if (!month)
        return;
    writeMonth(*month, window);
    // Without a vrsta the label is not touched, as for mnuObrInvalida, whose window gets just
    // month and year.
    if (!vrsta)
        return;
    // presetsOf() tests anew, since the window may have closed during writeMonth().
    if (auto* bolovanje = presetsOf<CompensationWindow>(window))
        bolovanje->setLblRZ(*vrsta);
}

// The type goes in first. With naslov null, as for mnuAkont, title and name stay as the window has
// them; otherwise the title is converted and naziv is passed on in the stored form.
void ostalaZarada(const QString& className, const QString& vrsta, const char* naslov, const char* naziv)
{
    const QPointer<QWidget> window = openChild(className);
    auto* order = presetsOf<OtherIncomeWindow>(window);
    if (!order)
        return;
    order->setLblID_TIp(vrsta);
    if (!naslov || !isOpen(window))
        return;
    window->setWindowTitle(yuToUnicode(QString::fromLatin1(naslov)));
    order->setLblNaziv(QString::fromLatin1(naziv));
}

void spisakNaknada(const QString& vrsta)
{
    const QPointer<QWidget> window = openChild(QStringLiteral("frmSpisakZaradaBol"));
    if (auto* list = presetsOf<CompensationListWindow>(window))
        list->setLblVrsta(vrsta);
}

// Only the administrator's code opens the window; anything else opens
// nothing and says nothing.
void pomocneProcedure()
{
    if (!UlazAdministratora(QStringLiteral("Unesite {ifru!")))
        return;
    showModal(QStringLiteral("frmPomocne"));
}

const std::vector<Rule>& rules()
{
    // The table is built at the first call and kept. child() covers items that just open one
    // window; it holds r by reference, so it is usable only in here.
    static const std::vector<Rule> all = [] {
        std::vector<Rule> r;
        auto child = [&r](const char* item, const char* window) {
            const QString className = QString::fromLatin1(window);
            r.push_back({QString::fromLatin1(item), {className}, [className] { openChild(className); }});
        };
        child("mnuPoMes", "frmParametri_po_mesecima");
        child("mnuUPLOSt", "frmUplRacuniOstale");
        child("mnuUBanke", "frmBanke");
        r.push_back({QStringLiteral("mnuZaposleni"), {QStringLiteral("frmZaposleni")}, [] {
                         // Cleared before the window opens, so that one reading the flag while it
                         // loads finds false.
                         programState().gIzborZaposleni = false;
                         openChild(QStringLiteral("frmZaposleni"));
                     }});
        child("mnuURJ", "frmRJ");
        child("mnuUB30", "frmBolovanje");
        child("mnuUBP", "frmPorodiljsko");
        child("mnuUnosInv", "frmInvalidi");
        child("mnuProcObustave", "frmObustaveProc");
        r.push_back({QStringLiteral("mnuKreditne"), {QStringLiteral("frmObustaveKrediti")}, [] {
                         programState().gIzborObustaveKrediti = false;
                         openChild(QStringLiteral("frmObustaveKrediti"));
                     }});
        child("mnuUOPK", "frmKrediti_po_kreditorima");
        child("mnuGKNAlog", "frmGKNalogpodesavanje");

        // Both windows are named because the mode is read at the click; pojedinacniObracun() then
        // chooses between them.
        r.push_back({QStringLiteral("mnuPojOLD"), {kObracunJedWindow, kObracunNetoWindow},
                     pojedinacniObracun});
        // mnuObBol and mnuObPor share one window: if it is open, the other item rewrites its label
        // in place, for example from "0 - Bolovanje" to "1 - Porodiljsko".
        r.push_back({QStringLiteral("mnuObBol"), {QStringLiteral("frmObracunBolovanje")},
                     [] { naknada(QStringLiteral("frmObracunBolovanje"), QStringLiteral("0 - Bolovanje")); }});
        r.push_back({QStringLiteral("mnuObPor"), {QStringLiteral("frmObracunBolovanje")},
                     [] { naknada(QStringLiteral("frmObracunBolovanje"), QStringLiteral("1 - Porodiljsko")); }});
        r.push_back({QStringLiteral("mnuObrInvalida"), {QStringLiteral("frmObracunInvaliidi")},
                     [] { naknada(QStringLiteral("frmObracunInvaliidi"), std::nullopt); }});

        child("mnuObrJub", "frmJubilarne");
        child("mnuOGod", "frmGodisnje");
        // The vrsta tells apart items that share a window: mnuStrPr and mnuOZZakup both open
        // frmUgovorODelu, with 7 and 9.
        struct Kind {
            const char* item;
            const char* window;
            const char* vrsta;
            const char* naslov;
            const char* naziv;
        };
        static const Kind kinds[] = {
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
        for (const Kind& k : kinds) {
            const QString className = QString::fromLatin1(k.window);
            const QString vrsta = QString::fromLatin1(k.vrsta);
            // k is captured by value, so the action has its own copy; the pointers in it lead to
            // literals, which last.
            r.push_back({QString::fromLatin1(k.item), {className},
                         [className, vrsta, k] { ostalaZarada(className, vrsta, k.naslov, k.naziv); }});
        }

        child("mnuSpisObr", "frmSpisakZarada");
        r.push_back({QStringLiteral("mnuSPB"), {QStringLiteral("frmSpisakZaradaBol")},
                     [] { spisakNaknada(QStringLiteral("0 - Bolovanje")); }});
        r.push_back({QStringLiteral("mnuSPP"), {QStringLiteral("frmSpisakZaradaBol")},
                     [] { spisakNaknada(QStringLiteral("1 - Porodiljsko")); }});
        child("mnuSpisInv", "frmSpisakZaradaInvalidi");
        child("mnuPRK", "frmRekapitulacijaNalog");
        child("mnuPreBank", "frmPregledPoBankama");
        child("mnuPreBannak", "frmPregledPoBankamaNaknade");
        child("mnuPrePoBOstale", "frmPregledPoBankamaOstale");
        child("mnupreUmanj", "frmUmanjenja");
        child("mnuTrezor", "frmTrezor");
        child("mnuPreKre", "frmPregledPoKreditima");
        child("mnuPregledIzv", "frmIzvZaposleni");
        child("mnuPPP", "frmPPP");
        child("mnuM4", "frmM4");
        child("mnuM4Novi", "frmM4Novi");
        child("mnuOPZ", "frmObustaveRadnik");
        child("mnuPreGo", "frmPregledOdmora");
        child("mnuProsek", "frmProsek");
        // An error while the order window opens is reported, not passed over.
        r.push_back({QStringLiteral("mnuNalozi"), {QStringLiteral("frmNalogZaPrenos")}, [] {
                         try {
                             openChild(QStringLiteral("frmNalogZaPrenos"));
                         } catch (const std::exception& e) {
                             reportError(QStringLiteral("Greska kod otvaranja naloga za prenos!"), e);
                         }
                     }});
        r.push_back({QStringLiteral("mnuPomocne"), {QStringLiteral("frmPomocne")}, pomocneProcedure});
        return r;
    }();
    return all;
}

}  // namespace

// May be called repeatedly: items that have an action are passed over, so a later call adds just
// those whose window was registered since, and an action registered elsewhere under the same name
// wins.
void registerMenuDispatch()
{
    for (const Rule& rule : rules()) {
        if (WindowRegistry::hasAction(rule.item))
            continue;
        for (const QString& window : rule.windows) {
            if (WindowRegistry::hasWindow(window)) {
                WindowRegistry::registerAction(rule.item, rule.action);
                break;
            }
        }
    }
}

// Empty for a control without a rule, such as mnuStamp, which registerAppWindows() serves itself.
QStringList menuItemWindows(const QString& control)
{
    for (const Rule& rule : rules()) {
        if (rule.item == control)
            return rule.windows;
    }
    return {};
}

bool askPayrollMonth()
{
    ProgramState& s = programState();
    // Zero marks that nothing was chosen: if the dialog leaves it so, the result is false and the
    // year chosen earlier is gone from the program state.
    s.gGodinaObracuna = 0;
    {
        frmMesecIGod dialog(mainWindow());
        dialog.exec();
    }
    return s.gGodinaObracuna > 0;
}

// Default settings come back in three cases: the payroll database is not open, Records::postavke
// gives no value, or reading fails, which is also reported. Callers need no check, but cannot tell
// defaults from stored values. Each call reads again, so changed settings count from the next
// click.
Records::Postavke postavkePrograma()
{
    try {
        if (bazaPlateOtvorena())
            return Records::postavke(bazaPlate()).value_or(Records::Postavke{});
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja postavki programa!"), e);
    }
    return {};
}
