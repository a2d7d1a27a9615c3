/*
 * Hands the run list last shown to the month-end outputs. Every handler takes a RunListView, reads
 * runList() from it and passes the result to a filler, a file writer, a pair of auxiliary lists or
 * a modal window. The rows come from the last showing, so changing the choosers alone does not
 * change them.
 */
#include "payroll/monthendactions.h"
#include "common/typedcodes.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "master/pppdfiller.h"
#include "payroll/runlistexcel.h"
#include "payroll/payrollcontext.h"
#include "payroll/runlistload.h"
#include "payroll/runlistppppd.h"
#include "payroll/runlistview.h"
#include "payroll/rzzofile.h"
#include "platform/database.h"
#include "platform/messages.h"
#include <QtWidgets/QWidget>
#include <memory>

void cmdIZvoz_Click(RunListView& spisak)
{
    PPPPDFiller* filler = openPPPPDFiller();
    if (!filler)
        return;  // the opener has told the user
    Database& plate = bazaPlate();
    const RunList& list = spisak.runList();
    // The company database is optional: null goes in when it is not open.
    PuniPPPPD(list, list.imaPreduzetnika, plate, bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr, readPPPPDFillSettings(plate),
              *filler);
    // The part is taken from the leading code of the shown caption: 1 marks the advance, 2 the
    // final payment, and with another code neither mark is made.
    const int deo = leadingCode(list.lblISplata);
    if (deo == 1)
        filler->PokaziOznaku(PPPPDFiller::Oznaka::Akontacija);
    else if (deo == 2)
        filler->PokaziOznaku(PPPPDFiller::Oznaka::Konacna);
}

void cmdSnimi_Click(RunListView& spisak)
{
    // The file is named after the first three letters of the firm's title line.
    const frmGlavni* glavni = frmGlavni::instance();
    const QString firma = glavni ? glavni->natpis().left(3) : QString();
    FajlRZZO(bazaPlate(), spisak.runList(), firma);
}

void cmdExcel_Click(RunListView& spisak)
{
    RunListModel& novi = spisak.auxiliaryList(3);
    RunListModel& dodaci = spisak.auxiliaryList(4);
    try {
        PuniExcelListe(bazaPlate(), *spisak.runList().listSpisak, novi, dodaci);
    } catch (const std::exception& e) {
        // No file is written from lists left half filled.
        reportError(QStringLiteral("Greska kod pravljenja spiskova za Excel!"), e);
        return;
    }
    // The names follow the choosers as they stand now, the rows the list last shown.
    const QString izbor = spisak.cmbRJText() + QLatin1Char(' ') + spisak.cmbMEsecText() + QLatin1Char(' ')
                          + spisak.cmbGodText();
    IzveziUExcel(novi, QStringLiteral("Novi spisak ") + izbor);
    if (dodaci.rowCount() > 0)
        IzveziUExcel(dodaci, QStringLiteral("Dod.spisak ") + izbor);
}

void cmdNAlogTV_Click(RunListView& spisak)
{
    // The window is owned here and destroyed on return. It gets only a pointer to the run list,
    // which stays valid because showModal returns after the window has closed.
    const std::unique_ptr<QWidget> window(WindowRegistry::create(ledgerPostingWindow()));
    auto* nalog = dynamic_cast<LedgerPostingTarget*>(window.get());
    // A null window and a window that is no LedgerPostingTarget both end in this message.
    if (!nalog) {
        reportError(QStringLiteral("Prozor ne mo`e da se otvori!"), ledgerPostingWindow());
        return;
    }
    nalog->setSpisak(&spisak);
    nalog->setLblMesec(spisak.runList().lblMesec);
    nalog->setLblGodina(spisak.runList().lblGodina);
    nalog->showModal();
}
