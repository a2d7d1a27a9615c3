#pragma once
// How wide a list's cell must be to show its text whole.
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

inline int widthNeeded(const QTableView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    return view->itemDelegateForIndex(index)->sizeHint(option, index).width();
}
