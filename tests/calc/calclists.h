#pragma once
// The rows of a calculation window's list as the user sees them.
#include <QtCore/QAbstractItemModel>
#include <QtGui/QColor>
#include <QtWidgets/QTableView>

inline int rowCount(const QTableView* list)
{
    return list->model()->rowCount();
}

inline QString shownText(const QTableView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

// The text colour of a row; invalid: the list's own.
inline QColor shownColour(const QTableView* list, int row)
{
    return list->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
}

inline bool ticked(const QTableView* list, int row)
{
    return list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// As a click on the tick box does.
inline void tick(QTableView* list, int row, bool on)
{
    list->model()->setData(list->model()->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

inline void choose(QTableView* list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}

// The first row whose cell in `column` shows `text`; -1: none.
inline int rowShowing(const QTableView* list, int column, const QString& text)
{
    for (int i = 0; i < rowCount(list); ++i)
        if (shownText(list, i, column) == text)
            return i;
    return -1;
}
