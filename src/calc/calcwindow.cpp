#include "calc/calcwindow.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/sheet.h"
#include "calc/sheetbinding.h"
#include "common/textselection.h"
#include "db/deductionlines.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

CalculationWindowBase::CalculationWindowBase(QWidget* parent) : QWidget(parent) {}

CalculationWindowBase::~CalculationWindowBase()
{
    unbind();
}

void CalculationWindowBase::initCalculationWindow(Sheet& sheet, int idField, std::unique_ptr<SheetBinding> binding,
                                                  QTreeWidget* list, const QStringList& selectAll,
                                                  const QString& failure)
{
    sheet_ = &sheet;
    idField_ = idField;
    binding_ = std::move(binding);
    list_ = list;
    selectAll_ = selectAll;
    failure_ = failure;
    idBox_ = findChild<QLineEdit*>(sheet.fields().name(idField));
    // After the loading hooks the sheet holds the employee: every way of
    // choosing one shows the same.
    sheet.onChange(idField, [this](Sheet&, int) { showSheet(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { chooseListRow(); });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void CalculationWindowBase::unbind()
{
    binding_.reset();
}

QStringList CalculationWindowBase::boundFields() const
{
    return binding_ ? binding_->boundFields() : QStringList();
}

std::vector<CalcListColumn> CalculationWindowBase::deductionColumns()
{
    const int widths[] = {1000, 1200, 1200, 800, 1200, 2000, 2000, 2000};
    std::vector<CalcListColumn> columns;
    for (int i = 0; i < DeductionLine::ColumnCount; ++i)
        columns.push_back({deductionHeaders()[std::size_t(i)], widths[i],
                           i == DeductionLine::IznosDin || i == DeductionLine::Valuta || i == DeductionLine::Kurs});
    return columns;
}

void CalculationWindowBase::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        reportError(failure_, e);
    } catch (...) {
        reportError(failure_, QStringLiteral("Nepoznata greska."));
    }
    try {
        showSheet();
    } catch (const std::exception& e) {
        reportError(failure_, e);
    }
}

std::optional<CalculationListWindow::Row> CalculationWindowBase::selectedRow() const
{
    const QTreeWidgetItem* item = list_ ? list_->currentItem() : nullptr;
    if (!item)
        return std::nullopt;
    return Row{unicodeToYu(item->text(0)), item->text(1)};
}

void CalculationWindowBase::setIdRadnikText(const QString& text)
{
    guarded([this, &text] { sheet_->setText(idField_, text); });
}

void CalculationWindowBase::chooseListRow()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (list_->topLevelItemCount() == 0 || !item)
        return;
    setIdRadnikText(plainNumber(readNumber(item->text(1))));
}

QTreeWidget* CalculationWindowBase::makeList(const QString& name, QWidget* parent,
                                             const std::vector<CalcListColumn>& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    QStringList headers;
    for (const CalcListColumn& c : columns)
        headers << yuToUnicode(c.header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(columns.size()); ++i) {
        const CalcListColumn& c = columns[std::size_t(i)];
        list->setColumnWidth(i, px(c.width));
        list->setColumnHidden(i, c.width == 0);
        if (c.right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight);
    }
    return list;
}

void CalculationWindowBase::fillRows(QTreeWidget* list, const std::vector<CalcListRow>& rows)
{
    const int columns = list->columnCount();
    bool same = list->topLevelItemCount() == int(rows.size());
    for (int i = 0; same && i < int(rows.size()); ++i) {
        const CalcListRow& row = rows[std::size_t(i)];
        const QTreeWidgetItem* item = list->topLevelItem(i);
        for (int c = 0; same && c < columns; ++c)
            same = item->text(c) == yuToUnicode(row.cells.value(c));
        same = same && (item->foreground(0).color() == QColor(255, 0, 0)) == row.red;
        if (same && row.tick)
            same = (item->checkState(0) == Qt::Checked) == *row.tick;
    }
    if (same)
        return;

    filling_ = true;
    const int selected = list->indexOfTopLevelItem(list->currentItem());
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(int(rows.size()));
    for (const CalcListRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < columns; ++c) {
            item->setText(c, yuToUnicode(row.cells.value(c)));
            if (list->headerItem()->textAlignment(c) & Qt::AlignRight)
                item->setTextAlignment(c, Qt::AlignRight);
            if (row.red)
                item->setForeground(c, QColor(255, 0, 0));
        }
        if (row.tick) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, *row.tick ? Qt::Checked : Qt::Unchecked);
        }
        items << item;
    }
    list->addTopLevelItems(items);
    if (selected >= 0 && selected < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(selected));
    filling_ = false;
}

bool CalculationWindowBase::sharedKey(QObject* watched, QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_T && mods == Qt::ControlModifier) {
        TraziZaposlenog(this, true);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || mods != Qt::NoModifier)
        return false;
    if (watched == idBox_) {
        ProgramState& ps = programState();
        ps.gPozivalacZaposleni = this;
        ps.gIzborZaposleni = true;
        WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
        return true;
    }
    if (watched == list_) {
        chooseListRow();
        return true;
    }
    return false;
}

bool CalculationWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (sharedKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (list_ && watched == list_->viewport()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                programState().gPozivalacPopUp = this;
                if (frmGlavni* main = frmGlavni::instance(); main && main->mnuPopUp)
                    main->mnuPopUp->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && selectAll_.contains(box->objectName()))
            SelektujTekst(box);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CalculationWindowBase::event(QEvent* event)
{
    // Outside the main window the window itself is what becomes active.
    if (event->type() == QEvent::WindowActivate && isWindow())
        guarded([this] { activated(); });
    return QWidget::event(event);
}

void CalculationWindowBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!connected_) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (QMdiArea* area = frame->mdiArea()) {
                connected_ = true;
                connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
                    if (active == frame)
                        guarded([this] { activated(); });
                });
            }
        }
    }
    guarded([this] { activated(); });
}
