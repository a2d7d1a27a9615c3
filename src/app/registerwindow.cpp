/*
 * Base of windows that edit a list through a frame: it routes key presses to virtual handlers and
 * shows, hides and labels the frame. A derived window builds its controls and then calls
 * initRegister; until then no key is handled here. Keys of child controls come through
 * eventFilter, those reaching the window itself through keyPressEvent, and both try ownKey before
 * sharedKey.
 */
#include "app/registerwindow.h"
#include "app/registerkeys.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

namespace {
const QString kSnimi = QStringLiteral("Snimi");
const QString kAzuriraj = QStringLiteral("A`uriraj");
}

RegisterWindow::RegisterWindow(QWidget* parent)
    : QWidget(parent)
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
}

void RegisterWindow::initRegister(QTreeWidget* list, QWidget* frame, QPushButton* save, QPushButton* exit)
{
    list_ = list;
    frame_ = frame;
    save_ = save;
    exit_ = exit;
    frame_->hide();
    save_->setText(yuToUnicode(kSnimi));
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, [this] { onSave(); });
    connect(exit_, &QPushButton::clicked, this, [this] { hideFrame(); });
    // Finds only the controls that exist now; one created later needs the filter installed
    // separately, as addStatusPanels does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QList<QLabel*> RegisterWindow::addStatusPanels(std::initializer_list<const char*> texts, int stretch)
{
    QList<QLabel*> panels;
    for (const char* text : texts) {
        QLabel* panel = caption(QString::fromLatin1(text), StatusBar1);
        panel->installEventFilter(this);
        StatusBar1->addWidget(panel, stretch);
        panels << panel;
    }
    return panels;
}

void RegisterWindow::showFrame(bool updating)
{
    setUpdating(updating);
    frame_->show();
    WindowRegistry::growChildToFit(this);
}

void RegisterWindow::setUpdating(bool updating)
{
    save_->setText(yuToUnicode(updating ? kAzuriraj : kSnimi));
}

bool RegisterWindow::updating() const
{
    // The caption is the only record of the mode, so any other text on the button counts as a new
    // entry.
    return save_->text() == yuToUnicode(kAzuriraj);
}

void RegisterWindow::hideFrame()
{
    frame_->hide();
    list_->setFocus();
}

void RegisterWindow::closeWindow()
{
    WindowRegistry::closeChild(this);
}

bool RegisterWindow::ownKey(QObject*, QKeyEvent*)
{
    return false;
}

bool RegisterWindow::sharedKey(QKeyEvent* event)
{
    const RegisterKeys keys{frame_, save_, exit_,
                            [this] { onNew(); }, [this] { onEdit(); }, [this] { onDelete(); },
                            [this] { hideFrame(); }, [this] { closeWindow(); }};
    return handleRegisterKey(event, keys, focusWidget());
}

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && frame_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ownKey(watched, key) || sharedKey(key))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Queued, so the selection comes after the mouse press that gave the focus, which would
        // otherwise clear it; with the box as context, the call is dropped if the box is destroyed
        // first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterWindow::keyPressEvent(QKeyEvent* event)
{
    // A key the focused control ignores climbs through its parents and can arrive here after the
    // filter has seen it, so ownKey may be asked more than once about one press.
    if (frame_ && (ownKey(this, event) || sharedKey(event)))
        return;
    QWidget::keyPressEvent(event);
}

void RegisterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}
