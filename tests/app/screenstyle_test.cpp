/*
 * Checks three behaviours on shown widgets: list columns that widen for their values, a
 * highlighted row that agrees with the model's chosen row, and wheel turns that leave unfocused
 * boxes alone. The column and wheel tests first switch the behaviour on, with
 * `keepTextBoxesWideEnough` or `keepWheelOffUnfocusedBoxes`, and create their widgets after that.
 * The list tests change the model or a width, run `processEvents` so that queued layout work is
 * done, and then compare what the view shows.
 */
#include "app/screenstyle.h"
#include "common/datebox.h"
#include "common/textlist.h"
#include <QtGui/QWheelEvent>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The width the cell needs to show its text whole, as the list paints it.
int need(const QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    // `initFrom` copies the general style data but not the item's font, so it is set separately;
    // otherwise the text could be measured in another font than the list's.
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
    // Makes 0 a permitted width, so the fourth column is out of sight by its width and not by the
    // view's hidden flag.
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
    // The amount is bold because bold text needs more room. The long name must not widen the first
    // column, nor the long text set next the column that is 0 wide.
    model.appendRow(row(name, QStringLiteral("99,999,999.99"), true));
    model.setCell(0, 3, QStringLiteral("160-0000000012345-95"));
    QApplication::processEvents();
    EXPECT_EQ(view->columnWidth(0), nameWidth);
    // `visualRect` is compared instead of `columnWidth`, because a table's grid line takes a pixel
    // of the column away from the cell.
    for (int c : {1, 2})
        EXPECT_LE(need(view, model.index(1, c)), view->visualRect(model.index(1, c)).width()) << c;
    EXPECT_EQ(view->columnWidth(3), 0);

    // The user widens a column: it stays as he made it.
    model.setRows({row(name, QStringLiteral("1.00"))});
    // Set after the wide amount is gone and before events run, so the fitting has to give column 1
    // its old width back and still leave this one alone.
    view->setColumnWidth(2, 300);
    QApplication::processEvents();
    EXPECT_EQ(view->columnWidth(1), amountWidth);
    EXPECT_EQ(view->columnWidth(2), 300);
}

TEST(ListColumns, ATreeListKeepsItsAmountsWholeToo)
{
    keepTextBoxesWideEnough();
    // A plain Qt tree with no setup of its own, so the widening has to come from the call above.
    // Both columns start at 30 and must grow.
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Iznos")});
    list.setColumnWidth(0, 30);
    list.setColumnWidth(1, 30);
    list.resize(400, 200);
    list.show();
    auto* item = new QTreeWidgetItem(&list, {QStringLiteral("31.12.2099"), QStringLiteral("99,999,999.99")});
    QApplication::processEvents();
    const QModelIndex date = list.indexFromItem(item, 0);
    // The first column of a tree also holds the indentation, so the text needs that much on top of
    // its own width.
    EXPECT_LE(need(&list, date) + list.indentation(), list.columnWidth(0));
    EXPECT_LE(need(&list, list.indexFromItem(item, 1)), list.visualRect(list.indexFromItem(item, 1)).width());
}

}  // namespace

namespace {

// The row the list shows highlighted, -1 for none.
int highlighted(const QTableView* view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    // -2 means several rows are highlighted; it matches neither a row number nor -1, so the
    // comparison with `selectedRow()` fails.
    return rows.size() == 1 ? rows.first().row() : (rows.isEmpty() ? -1 : -2);
}

}  // namespace

// Whatever removes, moves or replaces rows, the row shown highlighted is the
// row the list's commands act on.
TEST(ListSelection, TheHighlightedRowIsTheChosenRow)
{
    // `change` works on the model after row `chosen` was clicked. The table does not say which row
    // should be chosen afterwards, just that view and model must agree.
    struct Case {
        const char* what;
        int chosen;
        std::function<void(TextListModel&)> change;
    };
    const std::vector<Case> cases = {
        {"the chosen row removed", 1, [](TextListModel& m) { m.removeListRow(1); }},
        {"the row before the last, chosen, removed", 2, [](TextListModel& m) { m.removeListRow(2); }},
        {"the last row, chosen, removed", 3, [](TextListModel& m) { m.removeListRow(3); }},
        {"a row above the chosen one removed", 2, [](TextListModel& m) { m.removeListRow(0); }},
        {"a row below the chosen one removed", 1, [](TextListModel& m) { m.removeListRow(3); }},
        {"the chosen row moved away", 0, [](TextListModel& m) {
             // Copied before the removal, since the model no longer holds the row after it.
             TextListRow moved = m.rows()[0];
             m.removeListRow(0);
             m.appendRow(moved);
         }},
        {"the list sorted", 0, [](TextListModel& m) { m.sortByText(0); }},
        {"the list filled anew", 2, [](TextListModel& m) { m.setRows({row(QStringLiteral("A"), QStringLiteral("1"))}); }},
        {"the list emptied", 2, [](TextListModel& m) { m.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the window, so the window and its view are destroyed first and the view
        // does not outlive the model it shows.
        TextListModel model(textColumns({QStringLiteral("Ime"), QStringLiteral("Iznos"), QStringLiteral("I"),
                                         QStringLiteral("B")}));
        model.setRows({row(QStringLiteral("Dragan"), QStringLiteral("1")), row(QStringLiteral("Ana"), QStringLiteral("2")),
                       row(QStringLiteral("Cveta"), QStringLiteral("3")), row(QStringLiteral("Boris"), QStringLiteral("4"))});
        QWidget window;
        QTableView* view = storedTextTable(QStringLiteral("listT"), &model, &window);
        window.resize(400, 300);
        window.show();
        view->setFocus();
        QApplication::processEvents();
        // Chosen as the user does, with a click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model.index(c.chosen, 1)).center());
        ASSERT_EQ(model.selectedRow(), c.chosen);
        c.change(model);
        QApplication::processEvents();
        EXPECT_EQ(highlighted(view), model.selectedRow());
        // Clicking the row shown highlighted, or any other, chooses it.
        const int target = model.rowCount() - 1;
        // The emptied list gives -1 and has nothing to click; the list filled anew gives 0.
        if (target >= 0) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model.index(target, 1)).center());
            QApplication::processEvents();
            EXPECT_EQ(model.selectedRow(), target);
            EXPECT_EQ(highlighted(view), target);
        }
    }
}

namespace {

// A wheel turn over `box` as the window system delivers it (spontaneous), or
// as another widget passes it on.
void turnWheel(QWidget* box, bool fromTheSystem, int steps = -1)
{
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // One notch of the wheel is 120, so `steps` of -1 gives -120, a turn that scrolls down and
    // moves a list box to its next entry.
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    if (fromTheSystem) {
        // `sendEvent` clears the spontaneous mark, so the marked event goes through `notify`
        // directly.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(box, &wheel);
    } else {
        QApplication::sendEvent(box, &wheel);
    }
}

}  // namespace

// Over a form, the wheel scrolls the form past its list boxes, date boxes and
// spinners and changes none of them; in the box that has the focus it
// chooses as before.
TEST(WheelOverBoxes, ChoosesOnlyInTheBoxWithTheFocusAndOtherwiseScrollsTheForm)
{
    keepWheelOffUnfocusedBoxes();
    QScrollArea scroll;
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("0 - Neodre\u0111eno"), QStringLiteral("1 - Odre\u0111eno"),
                     QStringLiteral("2 - Ostalo")});
    combo->setCurrentIndex(1);
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItems({QStringLiteral("Beograd"), QStringLiteral("Ni\u0161"), QStringLiteral("\u010ca\u010dak")});
    editable->setCurrentIndex(1);
    auto* date = new DateBox;
    date->setDate(QDate(2025, 10, 15));
    auto* spinner = new QSpinBox;
    spinner->setValue(5);
    auto* other = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{other, combo, editable, date, spinner})
        layout->addWidget(w);
    // Makes the form far taller than the 200 pixel window, so there is something to scroll. The
    // layout is filled before `setWidget`, which takes the form's size from it.
    layout->addSpacing(2000);
    scroll.setWidget(form);
    scroll.resize(300, 200);
    scroll.show();
    QApplication::setActiveWindow(&scroll);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scroll));
    // Gives the focus to a widget that is not under test. The window had to become active first,
    // or `hasFocus()` below would be false.
    other->setFocus();

    auto values = [&] {
        return QStringList{combo->currentText(), editable->currentText(), date->date().toString(Qt::ISODate),
                           QString::number(spinner->value())}
            .join(QStringLiteral(" | "))
            .toStdString();
    };
    const std::string before = values();
    QScrollBar* bar = scroll.verticalScrollBar();
    for (QWidget* box : std::initializer_list<QWidget*>{combo, editable, date, spinner})
        for (const bool fromTheSystem : {true, false}) {
            SCOPED_TRACE(box->metaObject()->className() + std::string(fromTheSystem ? " system" : " passed"));
            // Back to the top before each turn, so a value above 0 comes from this turn alone.
            bar->setValue(0);
            turnWheel(box, fromTheSystem);
            EXPECT_EQ(values(), before);
            EXPECT_GT(bar->value(), 0) << "the form scrolls";
            EXPECT_TRUE(other->hasFocus()) << "the wheel gives no box the focus";
        }

    combo->setFocus();
    turnWheel(combo, true);
    EXPECT_EQ(combo->currentIndex(), 2);
    date->setFocus();
    // One notch up this time. Which part of the date changes is left open, so the check asks just
    // for a different date.
    turnWheel(date, true, 1);
    EXPECT_NE(date->date(), QDate(2025, 10, 15));
}
