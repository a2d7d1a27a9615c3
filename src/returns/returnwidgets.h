#pragma once
// What the return windows share on the screen: the bordered value labels with
// their captions, the buttons, the row list, and the company data to print.
#include "common/printing.h"
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <optional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
class TextListModel;
using ReturnRowsModel = TextListModel;

namespace ReturnWidgets {

// A bordered, centred label in the 12 pt screen font.
QLabel* valueLabel(const char* name, QWidget* parent);
QPushButton* button(const char* name, const QString& stored, QWidget* parent);
// An empty text box named `name`.
QLineEdit* textBox(const char* name, QWidget* parent);
// The list over the model; columns one twip wide are kept out of sight.
QTableView* rowList(ReturnRowsModel* model, QWidget* parent);
// "Mesec:", "Godina:" and "Broj isplate:" one under the other with their labels.
QGridLayout* labelGrid(QLabel* mesec, QLabel* godina, QLabel* iSplata);

// Labels show the converted text and keep the stored one.
void setStoredText(QLabel* label, const QString& stored);
QString storedText(const QLabel* label);

// The first record of `podaci` of the open company database; nothing without one.
std::optional<CompanyData> companyData();

// A chooser of stored texts, none chosen.
QComboBox* chooser(const char* name, const QStringList& stored, bool editable, QWidget* parent);
// The current calendar year minus 2, minus 1, and the year itself.
QStringList recentYears();
// The period of the overviews: "Od meseca:", "godina:", "Do meseca:",
// "godina:", the months of the month choosers editable or pick-only, the years
// editable with the recent years; all preset to the current month and year.
struct PeriodChoosers {
    QComboBox* mesecOd;
    QComboBox* godinaOd;
    QComboBox* mesecDo;
    QComboBox* godinaDo;
    QHBoxLayout* layout;  // the four with their captions, then a stretch
};
PeriodChoosers periodChoosers(QWidget* parent, bool monthsEditable);
// The period the four choosers show, each one of its entries or its number
// typed whole ("7abc" is no July, "2024x" no year); otherwise nothing, after
// the message naming the chooser ("Od meseca:", "Od meseca: godina", ...).
struct ChosenPeriod {
    int mesecOd, godinaOd, mesecDo, godinaDo;
};
std::optional<ChosenPeriod> chosenPeriod(QComboBox* mesecOd, QComboBox* godinaOd, QComboBox* mesecDo,
                                         QComboBox* godinaDo);
// A read-only total box, right-aligned, showing "0" (a count, hours or days).
QLineEdit* totalBox(const char* name, QWidget* parent, bool bold);
// The same for an amount, showing 0 in the one form of an amount.
QLineEdit* amountTotalBox(const char* name, QWidget* parent, bool bold);

}  // namespace ReturnWidgets

// A child window with a fixed border whose Esc clicks its cancel button and
// whose Enter clicks the focused button or else the default button.
class ReturnChildWindow : public QWidget {
public:
    explicit ReturnChildWindow(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

namespace ReturnWidgets {

}  // namespace ReturnWidgets
