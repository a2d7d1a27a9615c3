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

// What a text box or a value label holds at its widest. Every text box is
// kept wide enough for its widest value in its own font (also after its font
// changes); a box that no one marks holds an amount, and its maxLength, where
// it has one, caps the value.
enum class Widest {
    Amount,  // 99,999,999.99
    Text,    // a name, an address or a description of 40 letters
    Jmbg,    // 13 digits
    Email,   // 40 characters
    Date,    // 31.12.2099
    Rate,    // a percentage: 100.00
    Hours,   // the hours of a month: 999.99
    Year,    // 2099
    Number,   // a count, a number of days, an id: 99999
    Account,    // a bank account: 160-0000000012345-95
    Reference,  // a payment's reference number: 22 characters
};
QString widestText(Widest kind);
// Marks `box` (a text box or a label that shows a value) as holding `kind`,
// or at most the shown text `widest`, and keeps it wide enough for that. A
// combo box so marked is kept wide enough for that text and its widest item.
void fitWidest(QWidget* box, Widest kind);
void fitWidest(QWidget* box, const QString& widest);
// True when `box` was marked with what it holds.
bool markedWidest(const QWidget* box);
// The widest text `box` holds: what it was marked for, otherwise an amount,
// no longer than a text box's maxLength.
QString widestTextOf(const QWidget* box);
// The width `box` (a text box, a combo box or a label) needs to show `text` whole.
int widthToShow(const QWidget* box, const QString& text);
// Keeps every text box of the program wide enough for its widest value,
// every combo box for its widest item, and every column of a list that shows
// a number, an amount, a date, an account or a JMBG for its widest value and
// its header whole; the application installs it once.
void keepTextBoxesWideEnough();
// The mouse wheel chooses in a list box, a date box or a number spinner only
// while that box has the focus: turned over one without it, as when a form is
// scrolled past it, the wheel scrolls what holds the box and changes nothing.
// The application installs it once.
void keepWheelOffUnfocusedBoxes();

// Fixes the size of a window at its design size in twips, or at what its
// contents need where that is more (boxes made wide enough for their values).
void fixSizeAtLeast(QWidget* window, int widthTwips, int heightTwips);

// A scrolling frame around the part of a window that may not fit a small
// screen: it asks for the room to show all of `content`, so the window opens
// whole where there is room, and scrolls when the window is made smaller.
QScrollArea* scrollingPart(QWidget* content, QWidget* parent);
