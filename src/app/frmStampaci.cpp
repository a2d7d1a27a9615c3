/*
 * Shows the printers in a sorted list and makes the clicked one current. PopuniListu() builds the
 * list at the start and again after a click, so the ticked icon follows what the printer functions
 * report and not the click itself. The focus goes to the exit button on showing, on activation and
 * after a choice. That button and Escape both leave through closeWindow().
 */
#include "app/frmStampaci.h"
#include "app/windowregistry.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {
// A small printer; the current one carries a green tick.
QIcon printerIcon(bool current)
{
    // The shapes are laid out on a 32 by 32 grid. The half-pixel offsets centre the one-pixel pen
    // on whole pixels, which keeps the edges sharp with antialiasing on. Later shapes cover
    // earlier ones, so the order of drawing matters.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 10));   // paper going in
    p.setBrush(QColor(0x9a, 0xa4, 0xae));
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 20.5, 15, 8));   // paper coming out
    if (current) {
        p.setPen(QPen(QColor(0x1e, 0x9e, 0x3c), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(15, 22), QPointF(21, 28), QPointF(30, 15)}));
    }
    return QIcon(pixmap);
}
}

frmStampaci::frmStampaci(QWidget* parent)
    : QWidget(parent), IL1{printerIcon(false), printerIcon(true)}
{
    setObjectName(QStringLiteral("frmStampaci"));
    setWindowTitle(yuToUnicode(QStringLiteral("Stampaci")));
    QFont windowFont(installedFontFamily(QStringLiteral("YUFuturaO")));
    windowFont.setPointSizeF(9.75);
    setFont(windowFont);

    listST = new QListWidget(this);
    listST->setObjectName(QStringLiteral("listST"));
    listST->setIconSize(QSize(32, 32));
    listST->setSelectionMode(QAbstractItemView::SingleSelection);
    listST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listST->setMinimumSize(360, 320);

    cmdIZlaz = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                               yuToUnicode(QStringLiteral("Izlaz")), this);
    cmdIZlaz->setObjectName(QStringLiteral("cmdIZlaz"));
    cmdIZlaz->setIconSize(QSize(32, 32));
    cmdIZlaz->setMinimumSize(80, 72);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdIZlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listST);
    layout->addLayout(buttons);
    setTabOrder(listST, cmdIZlaz);

    connect(listST, &QListWidget::itemClicked, this, [this] { listST_Click(); });
    connect(cmdIZlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    PopuniListu();
}

// Clearing deletes the items, so pointers to them and the selection are gone afterwards. The sort
// ignores case and is stable: names that differ in case alone keep the order they came in. If no
// name equals the current printer exactly, no entry gets the tick.
void frmStampaci::PopuniListu()
{
    listST->clear();
    const QString current = currentPrinterName();
    QStringList names = printerNames();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(IL1[name == current ? 1 : 0], name);
        listST->addItem(item);
    }
}

// Runs on itemClicked, so moving through the list with the arrow keys does not change the printer.
void frmStampaci::listST_Click()
{
    const QList<QListWidgetItem*> selected = listST->selectedItems();
    if (selected.isEmpty())
        return;
    // The name is copied because PopuniListu() below deletes the item it came from.
    const QString name = selected.first()->text();
    // The list may be older than the set of printers. A name no longer present changes nothing,
    // and the refill then removes it from view.
    if (printerNames().contains(name))
        setCurrentPrinterName(name);
    PopuniListu();
    cmdIZlaz->setFocus();
}

// Plain Escape closes the window, which a QWidget, unlike a QDialog, does not do by itself. Escape
// with a modifier and other keys go to the base class.
void frmStampaci::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmStampaci::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event arrives on losing activation as well as on gaining it; isActiveWindow() keeps the
    // focus change to the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        cmdIZlaz->setFocus();
}

void frmStampaci::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cmdIZlaz->setFocus();
}

void frmStampaci::closeWindow()
{
    WindowRegistry::closeChild(this);
}
