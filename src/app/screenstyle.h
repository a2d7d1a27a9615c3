#pragma once
// What every window shares of the screen: its font, sizes given in twips, and
// the password character of a text box.
#include <QtGui/QFont>

class QAbstractItemModel;
class TextListModel;
class QLabel;
class QTableView;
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
// as wide as the list says and its hidden columns out of sight.
QTableView* storedTextTable(const QString& name, TextListModel* model, QWidget* parent);
// The widths and hidden columns of the list, applied again.
void showListColumns(QTableView* view, const TextListModel& model);

// A scrolling frame around the part of a window that may not fit a small
// screen: it asks for the room to show all of `content`, so the window opens
// whole where there is room, and scrolls when the window is made smaller.
QScrollArea* scrollingPart(QWidget* content, QWidget* parent);
