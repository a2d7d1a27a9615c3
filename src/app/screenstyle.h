#pragma once
// What every window shares of the screen: its font, sizes given in twips, and
// the password character of a text box.
#include <QtGui/QFont>

class QAbstractItemModel;
class QComboBox;
class TextListModel;
class QLabel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class QScrollArea;
class QString;
class QWidget;

// The screen font "YUFuturaO" at the given size (a sans font with the Serbian letters).
QFont screenFont(double points, bool bold = false);

// A label showing a stored (YU-ASCII) text as plain text, never as markup.
QLabel* caption(const QString& stored, QWidget* parent);

// Sizes of the window layouts are given in twips: 15 to a pixel at 96 dpi.
constexpr int px(int twips)
{
    return twips / 15;
}

// Every typed character of `box` shows as `c` ("*", "#").
void setPasswordCharacter(QLineEdit* box, QChar c);

// A read-only list of whole rows over a list of stored texts, its columns
// as wide as the list says and its hidden columns out of sight. The row the
// user clicks or moves to is the model's selected row, and the other way round.
QTableView* storedTextTable(const QString& name, TextListModel* model, QWidget* parent);
// The selected row of a list of whole rows (the current one when none is
// selected) for a command that acts on it; without one the user is told so
// and nullptr comes back.
QTreeWidgetItem* itemForCommand(const QTreeWidget* list);
// A year or month typed into an editable chooser and shown with Enter: the
// chooser takes the entry of that text now, quietly, so that leaving the box
// later (a click on a row of the list shown) is no new choice that empties
// the list's totals and disables its buttons.
void takeTypedChoice(QComboBox* chooser);
// The widths and hidden columns of the list, applied again.
void showListColumns(QTableView* view, const TextListModel& model);

// A scrolling frame around the part of a window that may not fit a small
// screen: it asks for the room to show all of `content`, so the window opens
// whole where there is room, and scrolls when the window is made smaller.
QScrollArea* scrollingPart(QWidget* content, QWidget* parent);
