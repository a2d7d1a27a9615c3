/*
 * Shows the averages or the deductions in a list and exports them to a spreadsheet file. The base
 * class builds the list, the buttons and the export, while each derived constructor fills model
 * once the base is ready. Closing goes through close_, as one window is closed through the
 * registry and the other closes itself.
 */
#include "payments/frmZorvik.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/texthelpers.h"
#include "payments/paymentwindows.h"
#include "payments/zorvikexports.h"
#include "payroll/runlistview.h"
#include "platform/messages.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

ZorvikExportWindow::ZorvikExportWindow(std::vector<TextListColumn> columns, QWidget* parent)
    : QWidget(parent), model(std::move(columns))
{
    setFont(screenFont(9.75));
    listP = storedTextTable(QStringLiteral("listP"), &model, this);
    listP->setMinimumSize(px(12000), px(6000));
    cmdExcel = viewButton("cmdExcel", QStringLiteral("Izvoz u Excel"), this);
    cmdIzlaz = viewButton("cmdIzlaz", QStringLiteral("Izlaz"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExcel);
    buttons->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listP, 1);
    layout->addLayout(buttons);
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    // close_ is pure virtual here; calling it from the click, after construction, reaches the
    // derived class.
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { close_(); });
}

void ZorvikExportWindow::cmdExcel_Click()
{
    const std::optional<QString> odgovor = messages().askText(QStringLiteral("Unesite ime excel fajla!"));
    if (!odgovor)
        return;
    // A separate model takes the rewritten rows, so the list on screen keeps its own.
    TextListModel file(model.columns());
    file.setRows(zorvikFileRows(model.rows()));
    // Only the test trims; a name that is not blank is passed on as typed.
    IzveziUExcel(file, trimBlanks(*odgovor).isEmpty() ? QStringLiteral("zorvikproseci") : *odgovor);
}

void ZorvikExportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close_();
        return;
    }
    QWidget::keyPressEvent(event);
}

frmZorvikProseci::frmZorvikProseci(QWidget* parent)
    : ZorvikExportWindow(zorvikProseciColumns(), parent)
{
    setObjectName(QStringLiteral("frmZorvikProseci"));
    setWindowTitle(QStringLiteral("Zorvik - proseci"));
    Popuni();
}

void frmZorvikProseci::Popuni()
{
    // If the run list window is not found, spisak is null and the list stays empty without a
    // message.
    auto* spisak = dynamic_cast<RunListView*>(WindowRegistry::find(QStringLiteral("frmSpisakZarada")));
    try {
        if (spisak)
            model.setRows(zorvikProseci(bazaPlate(), *spisak->runList().listSpisak));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja proseka!"), e);
    }
    // Runs after a failure too, so the columns are set up even for an empty list.
    showListColumns(listP, model);
}

void frmZorvikProseci::close_()
{
    WindowRegistry::closeChild(this);
}

frmZorvikOBustave::frmZorvikOBustave(QWidget* parent)
    : ZorvikExportWindow(zorvikObustaveColumns(), parent)
{
    setObjectName(QStringLiteral("frmZorvikOBustave"));
    setWindowTitle(QStringLiteral("Zorvik obustave"));
    PopuniObustave();
}

void frmZorvikOBustave::PopuniObustave()
{
    const std::optional<QString> odgovor = messages().askText(QStringLiteral("Prefiks"), QString());
    // Cancelling and an empty answer both give an empty prefix, and the query still runs; "12" is
    // cut to "1".
    const QString prefiks = odgovor ? odgovor->left(1) : QString();
    try {
        model.setRows(zorvikObustave(bazaPlate(), prefiks));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja obustava!"), e);
    }
    showListColumns(listP, model);
}

void frmZorvikOBustave::close_()
{
    close();
}
