#include "master/masterwindows.h"
#include "master/employeewindows.h"
#include "master/otherwindows.h"
#include "master/registerwindows.h"
#include "master/deductionwindows.h"
#include "app/frmGlavni.h"
#include "app/frmMesecIGod.h"
#include "app/windowregistry.h"
#include "master/frmParametri_po_mesecima.h"
#include "master/frmPodesavanja.h"
#include "db/parametri.h"
#include "platform/messages.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <memory>
#include <utility>

namespace {

// The menu items of the one-record tables and the table each one edits.
const std::pair<const char*, const char*> kOneRecordItems[] = {
    {"mnuUnPar", "parametri"},
    {"mnuPost", "postavke"},
    {"mnuOstali", "parametri2"},
    {"mnuUplRB", "parametri_bolovanje"},
    {"mnuUpRP", "parametri_porodilje"},
    {"mnuUPRI", "parametri_invalidi"},
    {"mnuUplVlasnik", "parametri_vlasnik"},
    {"mnuKurs", "kurs"},
    {"mnuPodPPPPD", "podaci_ppppd"},
    {"mnuUPBR", "parametri3"},
};

QWidget* mainWindow()
{
    if (QMdiArea* area = WindowRegistry::mdiArea())
        return area->window();
    return QApplication::activeWindow();
}

// The calculation windows take the settings' flags when they open (the
// compensation window its fixed hours and the solidarity reduction).
const char* const kWindowsWithSettings[] = {"frmObracunJed", "frmObracunNeto", "frmObracunPreduzetnik",
                                            "frmObracunBolovanje"};

// Saved settings are the open firm's at once; a calculation window already
// open is said to need opening again.
void takeSavedSettings()
{
    try {
        reloadProgramSettings();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Postavke su snimljene, ali ih program nije procitao: otvorite firmu ponovo."), e);
        return;
    }
    for (const char* window : kWindowsWithSettings) {
        if (WindowRegistry::find(QString::fromLatin1(window))) {
            messages().message(QStringLiteral("Postavke su snimljene. Prozori obra~una koji su ve} otvoreni "
                                              "rade po njima tek kada se zatvore i ponovo otvore."),
                               MessageIcon::Information);
            return;
        }
    }
}

// Built afresh for every use and gone when it closes.
void editOneRecord(const QString& tabela)
{
    auto editor = std::make_unique<frmPodesavanja>(mainWindow());
    if (editor->INTELI(tabela) && editor->exec() == QDialog::Accepted
        && tabela.compare(QLatin1String("postavke"), Qt::CaseInsensitive) == 0)
        takeSavedSettings();
}

}  // namespace

void registerMasterWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPodesavanja"),
                                   [] { return new frmPodesavanja(mainWindow()); });
    WindowRegistry::registerWindow(QStringLiteral("frmParametri_po_mesecima"),
                                   [] { return new frmParametri_po_mesecima; });

    for (const auto& [item, tabela] : kOneRecordItems) {
        const QString table = QString::fromLatin1(tabela);
        WindowRegistry::registerAction(QString::fromLatin1(item), [table] { editOneRecord(table); });
    }
    WindowRegistry::registerAction(QStringLiteral("mnuPoMes"), [] {
        WindowRegistry::openChild(QStringLiteral("frmParametri_po_mesecima"));
    });
    registerMasterWindowsOther();
    registerMasterWindowsRegisters();
    registerMasterWindowsEmployees();
    registerMasterWindowsDeductions();
}
