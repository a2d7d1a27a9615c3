#include "app/screenstyle.h"
#include "common/textlist.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QItemSelectionModel>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollArea>

QFont screenFont(double points, bool bold)
{
    QFont font(installedFontFamily(QStringLiteral("YUFuturaO")));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* caption(const QString& stored, QWidget* parent)
{
    auto* label = new QLabel(yuToUnicode(stored), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {
class PasswordCharacterStyle : public QProxyStyle {
public:
    explicit PasswordCharacterStyle(QChar c) : character_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar character_;
};

// Qt's scroll area asks for no more than a fixed number of lines; this one
// asks for its whole content.
class WholeContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return (widget() ? widget()->sizeHint() : QSize()) + QSize(f, f);
    }
};
}

void setPasswordCharacter(QLineEdit* box, QChar c)
{
    auto* style = new PasswordCharacterStyle(c);
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

QTableView* storedTextTable(const QString& name, TextListModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    showListColumns(view, *model);
    // The row shown selected (clicked, or reached with the keys) is the row
    // the window's buttons act on, and a row chosen by the window is shown so.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, model, [view, model] {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        model->setSelectedRow(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(model, &TextListModel::selectedRowChanged, view, [view](int row) {
        if (row >= 0 && !view->selectionModel()->isRowSelected(row, QModelIndex()))
            view->selectRow(row);
    });
    return view;
}

QTreeWidgetItem* itemForCommand(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (QTreeWidgetItem* item = selected.isEmpty() ? list->currentItem() : selected.first())
        return item;
    tellNoRowChosen();
    return nullptr;
}

void takeTypedChoice(QComboBox* chooser)
{
    if (!chooser->isEditable())
        return;
    const int index = chooser->findText(chooser->currentText());
    if (index >= 0 && index != chooser->currentIndex()) {
        const QSignalBlocker quiet(chooser);
        chooser->setCurrentIndex(index);
    }
}

void showListColumns(QTableView* view, const TextListModel& model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const TextListColumn& column = model.column(c);
        view->setColumnHidden(c, column.hidden);
        if (!column.hidden && column.width > 0)
            view->setColumnWidth(c, px(column.width));
    }
}

QScrollArea* scrollingPart(QWidget* content, QWidget* parent)
{
    auto* area = new WholeContentScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}
