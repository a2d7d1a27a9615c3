#pragma once
// What the return windows share on the screen: the bordered value labels with
// their captions, the buttons, the row list, and the company data to print.
#include "common/printing.h"
#include <optional>

class QGridLayout;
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
// The list over the model; columns one twip wide are kept out of sight.
QTableView* rowList(ReturnRowsModel* model, QWidget* parent);
// "Mesec:", "Godina:" and "Broj isplate:" one under the other with their labels.
QGridLayout* labelGrid(QLabel* mesec, QLabel* godina, QLabel* iSplata);

// Labels show the converted text and keep the stored one.
void setStoredText(QLabel* label, const QString& stored);
QString storedText(const QLabel* label);

// The first record of `podaci` of the open company database; nothing without one.
std::optional<CompanyData> companyData();

}  // namespace ReturnWidgets
