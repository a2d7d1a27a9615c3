#include "app/windowregistry.h"
#include "contracts/windowopener.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMdiSubWindow>
#include <algorithm>
#include <cmath>

namespace WindowRegistry {

namespace {

struct Registry {
    QHash<QString, Factory> factories;
    QHash<QString, QPointer<QWidget>> instances;
    QHash<QString, Action> actions;
    QPointer<QMdiArea> area;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The frame a child widget lives in inside the area, if any.
QMdiSubWindow* frameOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    }
    return nullptr;
}

// Remembers the child window a child was opened from (the active one at that
// moment) and, when the child closes while it is the active one, gives the
// focus back to it. The area on its own would activate the window created
// next to the closing one, which may be any window.
class ReturnFocus : public QObject {
public:
    explicit ReturnFocus(QMdiSubWindow* frame) : QObject(frame)
    {
        setObjectName(kName);
        frame->installEventFilter(this);
    }
    static inline const QString kName = QStringLiteral("returnFocus");

    void setOpener(QMdiSubWindow* opener)
    {
        auto* frame = static_cast<QMdiSubWindow*>(parent());
        if (opener != frame)
            opener_ = opener;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || watched != parent())
            return false;
        auto* frame = static_cast<QMdiSubWindow*>(watched);
        QMdiArea* area = frame->mdiArea();
        if (!area || area->currentSubWindow() != frame)
            return false;
        // Once the close has run: a window that refused to close stays where it is.
        QTimer::singleShot(0, area, [area, frame = QPointer<QMdiSubWindow>(frame), opener = opener_] {
            if ((frame && frame->isVisible()) || !opener || !opener->isVisible() || opener->isMinimized())
                return;
            if (area->subWindowList().contains(opener.data()))
                area->setActiveSubWindow(opener);
        });
        return false;
    }

private:
    QPointer<QMdiSubWindow> opener_;
};

void rememberOpener(QMdiSubWindow* frame, QMdiSubWindow* opener)
{
    // Found by its name: without a meta-object of its own it cannot be cast to.
    auto* returnFocus = static_cast<ReturnFocus*>(frame->findChild<QObject*>(ReturnFocus::kName, Qt::FindDirectChildrenOnly));
    if (!returnFocus)
        returnFocus = new ReturnFocus(frame);
    returnFocus->setOpener(opener);
}

}  // namespace

void registerWindow(const QString& className, Factory factory)
{
    registry().factories.insert(className, std::move(factory));
}

bool hasWindow(const QString& className)
{
    return registry().factories.contains(className);
}

QWidget* create(const QString& className)
{
    const auto& factories = registry().factories;
    const auto factory = factories.constFind(className);
    if (factory == factories.constEnd() || !factory.value())
        return nullptr;
    return factory.value()();
}

QWidget* find(const QString& className)
{
    auto& instances = registry().instances;
    const auto it = instances.constFind(className);
    if (it == instances.constEnd())
        return nullptr;
    QWidget* widget = it.value().data();
    if (!widget)
        instances.remove(className);
    return widget;
}

int twipsToPixels(int twips, const QWidget* widget)
{
    qreal dpi = 96;
    if (widget)
        dpi = widget->logicalDpiX();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchX();
    return int(std::lround(twips * dpi / 1440.0));
}

void placeChild(QMdiSubWindow* child, QMdiSubWindow* active)
{
    if (!child)
        return;
    if (!active || active == child) {
        child->move(0, 0);
        return;
    }
    const int offset = twipsToPixels(300, child);
    child->move(active->pos() + QPoint(offset, offset));
}

QWidget* openChild(const QString& className)
{
    if (QWidget* open = find(className)) {
        if (QMdiSubWindow* frame = frameOf(open)) {
            if (QMdiArea* area = frame->mdiArea())
                rememberOpener(frame, area->currentSubWindow());
            if (frame->isMinimized())
                frame->showNormal();
            else
                frame->show();
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
            frame->raise();
        } else {
            open->show();
            open->raise();
            open->activateWindow();
        }
        return open;
    }

    Registry& r = registry();
    QMdiArea* area = r.area.data();
    const auto factory = r.factories.constFind(className);
    if (!area || factory == r.factories.constEnd() || !factory.value())
        return nullptr;

    // The child that was active before the new one appears; currentSubWindow
    // still answers while the main window itself is not the active window.
    QMdiSubWindow* active = area->currentSubWindow();
    if (active && !active->isVisible())
        active = nullptr;

    QWidget* widget = factory.value()();
    if (!widget)
        return nullptr;
    QMdiSubWindow* frame = area->addSubWindow(widget);
    // Closing the frame deletes it and the window inside, so the instance is
    // forgotten and the next use makes a new one.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    rememberOpener(frame, active);
    r.instances.insert(className, widget);
    frame->show();
    placeChild(frame, active);
    keepInsideArea(frame);
    // The frame takes its final size from its contents once they are laid out.
    QTimer::singleShot(0, frame, [frame] { keepInsideArea(frame); });
    area->setActiveSubWindow(frame);
    return widget;
}

void setMdiArea(QMdiArea* area)
{
    registry().area = area;
    // A closed child hands the focus to the child used before it, not to the
    // one created after it.
    if (area)
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    contracts::childOpener = [](const QString& className) -> QObject* { return openChild(className); };
}

QMdiArea* mdiArea()
{
    return registry().area.data();
}

void registerAction(const QString& menuItem, Action action)
{
    registry().actions.insert(menuItem, std::move(action));
}

bool hasAction(const QString& menuItem)
{
    const auto& actions = registry().actions;
    const auto it = actions.constFind(menuItem);
    return it != actions.constEnd() && bool(it.value());
}

bool runAction(const QString& menuItem)
{
    const auto& actions = registry().actions;
    const auto it = actions.constFind(menuItem);
    if (it == actions.constEnd() || !it.value())
        return false;
    // A copy: the action may register or clear actions while it runs.
    const Action action = it.value();
    action();
    return true;
}

void clear()
{
    Registry& r = registry();
    r.factories.clear();
    r.instances.clear();
    r.actions.clear();
}

void closeChild(QWidget* child)
{
    // Inside the main window the frame around the widget is what closes.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        frame->close();
    else
        child->close();
}

void fixChildBorder(QWidget* child)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
        const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame->windowFlags() != flags)
            frame->setWindowFlags(flags);
    }
}

void growChildToFit(QWidget* child)
{
    // Invalidated first: a part shown just now may not have reached the layout yet.
    if (child->layout()) {
        child->layout()->invalidate();
        child->layout()->activate();
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    QWidget* window = sub ? static_cast<QWidget*>(sub) : child;
    // The frame's own layout must see the child's new size before it is asked for its wish.
    if (sub && sub->layout()) {
        sub->layout()->invalidate();
        sub->layout()->activate();
    }
    window->resize(window->size().expandedTo(window->sizeHint()));
    if (sub)
        keepInsideArea(sub);
}

void keepInsideArea(QMdiSubWindow* child)
{
    QMdiArea* area = child->mdiArea();
    if (!area || !area->isVisible() || area->viewport()->size().isEmpty())
        return;
    // A window taller or wider than the main window's area would hide its
    // lower part (its buttons) on a small screen: it stays inside the area.
    const QSize room = area->viewport()->size();
    child->resize(child->size().boundedTo(room.expandedTo(child->minimumSize())));
    const int x = std::max(0, std::min(child->x(), room.width() - child->width()));
    const int y = std::max(0, std::min(child->y(), room.height() - child->height()));
    child->move(x, y);
}

}  // namespace WindowRegistry
