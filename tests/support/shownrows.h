#pragma once
// The rows of a list as its view shows them, for the tests that check what
// the user reads: the cells of the given columns joined with "|".
#include <QtCore/QAbstractItemModel>
#include <QtCore/QStringList>
#include <initializer_list>

inline QStringList shownRows(const QAbstractItemModel& list, std::initializer_list<int> columns)
{
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << list.index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
