#pragma once
// Registers the payment-order windows and their menu actions, and the small
// controls the payout views share.
#include <QtCore/QStringList>
#include <functional>

struct BankPrintContext;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

void registerPaymentWindows();

// A push button with a stored caption; Enter goes to the window, not to it.
QPushButton* viewButton(const char* name, const QString& stored, QWidget* parent);
// An empty label that shows stored text as plain text.
QLabel* viewLabel(const char* name, QWidget* parent);
// A read-only right-aligned total box, "0" at first, wide enough to show a total whole.
QLineEdit* viewTotalBox(const char* name, QWidget* parent, bool large);
// A chooser of stored items.
QComboBox* viewChooser(const char* name, const QStringList& stored, bool editable, QWidget* parent);
// The letterhead of a payout printout: the company record and the main window's logo.
BankPrintContext payoutPrintContext();
// The keys of a payment window: Esc runs `close`; Enter clicks the button
// with the focus, else `defaultButton` when there is one. True when taken.
bool paymentWindowKey(QKeyEvent* event, QWidget* window, QPushButton* defaultButton,
                      const std::function<void()>& close);
