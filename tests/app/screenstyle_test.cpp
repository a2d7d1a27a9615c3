#include "app/screenstyle.h"
#include "common/textlist.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The width the cell needs to show its text whole, as the list paints it.
int need(const QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    return view->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

TextListRow row(const QString& name, const QString& amount, bool bold = false)
{
    TextListRow r;
    r.cells = {name, amount, amount, QStringLiteral("1")};
    r.bold = bold;
    return r;
}

// A list keeps a column wide enough for its widest amount and its header
// whole, and gives the column back its own width when the amount is gone;
// names stay as wide as the window made them, and a column kept out of sight
// by its width stays so.
TEST(ListColumns, GrowForTheirWidestValueAndHeaderAndGoBack)
{
    keepTextBoxesWideEnough();
    TextListModel model({{QStringLiteral("Ime"), 600},
                         {QStringLiteral("Iznos"), 500, true, false, false, true},
                         {QStringLiteral("Osnovica doprinosa za PIO"), 1000, true},
                         {QStringLiteral("Skriveno"), 0}});
    model.setRows({row(QStringLiteral("Ana"), QStringLiteral("1.00"))});
    auto window = std::make_unique<QWidget>();
    QTableView* view = storedTextTable(QStringLiteral("listT"), &model, window.get());
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->setColumnWidth(3, 0);
    window->resize(900, 300);
    window->show();
    QApplication::processEvents();
    const int nameWidth = view->columnWidth(0);
    const int amountWidth = view->columnWidth(1);
    for (int c : {1, 2})
        EXPECT_LE(view->horizontalHeader()->sectionSizeHint(c), view->columnWidth(c)) << c;

    const QString name = QStringLiteral("\\or\\evi}-[}epanovi} @ivojin iz ^a~ka");
    model.appendRow(row(name, QStringLiteral("99,999,999.99"), true));
    model.setCell(0, 3, QStringLiteral("160-0000000012345-95"));
    QApplication::processEvents();
    EXPECT_EQ(view->columnWidth(0), nameWidth);
    for (int c : {1, 2})
        EXPECT_LE(need(view, model.index(1, c)), view->visualRect(model.index(1, c)).width()) << c;
    EXPECT_EQ(view->columnWidth(3), 0);

    // The user widens a column: it stays as he made it.
    model.setRows({row(name, QStringLiteral("1.00"))});
    view->setColumnWidth(2, 300);
    QApplication::processEvents();
    EXPECT_EQ(view->columnWidth(1), amountWidth);
    EXPECT_EQ(view->columnWidth(2), 300);
}

TEST(ListColumns, ATreeListKeepsItsAmountsWholeToo)
{
    keepTextBoxesWideEnough();
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Iznos")});
    list.setColumnWidth(0, 30);
    list.setColumnWidth(1, 30);
    list.resize(400, 200);
    list.show();
    auto* item = new QTreeWidgetItem(&list, {QStringLiteral("31.12.2099"), QStringLiteral("99,999,999.99")});
    QApplication::processEvents();
    const QModelIndex date = list.indexFromItem(item, 0);
    EXPECT_LE(need(&list, date) + list.indentation(), list.columnWidth(0));
    EXPECT_LE(need(&list, list.indexFromItem(item, 1)), list.visualRect(list.indexFromItem(item, 1)).width());
}

}  // namespace
