#include "master/masterwindows.h"
#include "master/employeewindows.h"
#include "master/otherwindows.h"
#include "master/registerwindows.h"
#include "master/deductionwindows.h"
#include "app/frmMesecIGod.h"
#include "app/windowregistry.h"
#include "master/frmParametri_po_mesecima.h"
#include "master/frmPodesavanja.h"
#include "db/parametri.h"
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

// Built afresh for every use and gone when it closes.
void editOneRecord(const QString& tabela)
{
    auto editor = std::make_unique<frmPodesavanja>(mainWindow());
    if (editor->INTELI(tabela))
        editor->exec();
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
