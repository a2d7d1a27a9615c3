/*
 * Gives the window registry a factory for each payment window, and builds the buttons, labels,
 * boxes, letterhead and key handling that the payout views share. No window exists after
 * registration: each is created when its factory runs, and a factory that finds its window's data
 * unread deletes it and returns null. The helpers take captions in stored form and convert them
 * for the screen.
 */
#include "payments/paymentwindows.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/screenstyle.h"
#include "db/records.h"
#include "payments/bankprint.h"
#include "app/windowregistry.h"
#include "payments/frmNalogZaPrenos.h"
#include "payments/frmPregledPoBankama.h"
#include "payments/frmPregledPoKreditima.h"
#include "payments/frmZorvik.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/frmUgovorOZajmu.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// A bank view whose banks and employees could not be read does not stay; the
// user has been told.
template <class Window>
void registerBankView()
{
    // The key is the name in the class's own meta-object, so each Window needs Q_OBJECT. Without
    // it the inherited meta-object would answer, and several views would register under one base
    // class name.
    WindowRegistry::registerWindow(QString::fromLatin1(Window::staticMetaObject.className()), []() -> QWidget* {
        auto* window = new Window;
        // The answer is needed straight after construction, so the constructor must have done the
        // reading. No parent is passed, so returning null without the delete would leak the
        // window.
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}

}  // namespace

void registerPaymentWindows()
{
    // The return type is spelled out because the lambda returns both a window pointer and nullptr,
    // from which no common type can be deduced.
    WindowRegistry::registerWindow(QStringLiteral("frmNalogZaPrenos"), []() -> QWidget* {
        auto* window = new frmNalogZaPrenos;
        // Without orders the window does not stay; the user has been told.
        if (!window->loaded()) {
            delete window;
            return nullptr;
        }
        return window;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmUgovorOZajmu"), [] { return new frmUgovorOZajmu; });
    WindowRegistry::registerWindow(QStringLiteral("frmRekapitulacijaUplatnihRacuna"),
                                   [] { return new frmRekapitulacijaUplatnihRacuna; });
    // Renaming one of these three classes changes its registry key too, while the keys typed as
    // text stay as they are.
    registerBankView<frmPregledPoBankama>();
    registerBankView<frmPregledPoBankamaNaknade>();
    registerBankView<frmPregledPoBankamaOstale>();
    WindowRegistry::registerWindow(QStringLiteral("frmPregledPoKreditima"), [] { return new frmPregledPoKreditima; });
    WindowRegistry::registerWindow(QStringLiteral("frmZorvikProseci"), [] { return new frmZorvikProseci; });
    // A window of its own, not a child of the main window.
    WindowRegistry::registerWindow(QStringLiteral("frmZorvikOBustave"), [] { return new frmZorvikOBustave; });
}

QPushButton* viewButton(const char* name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A button in a QDialog is auto-default unless told otherwise, and the dialog could then click
    // it on Enter by itself, bypassing the choice made in paymentWindowKey.
    b->setAutoDefault(false);
    return b;
}

QLabel* viewLabel(const char* name, QWidget* parent)
{
    auto* l = caption(QString(), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* viewTotalBox(const char* name, QWidget* parent, bool large)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // The font must be set before the minimum width, which is measured with the box's current
    // font: a sign, eight digits before the point and two after.
    if (large)
        box->setFont(screenFont(12, true));
    // A total shows whole: its leading digits never scroll out of sight.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-99,999,999.99")) + 8);
    return box;
}

QComboBox* viewChooser(const char* name, const QStringList& stored, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // Items keep the order of `stored`, so an index leads back to the stored text; the box's own
    // text is the converted form.
    for (const QString& item : stored)
        box->addItem(yuToUnicode(item));
    return box;
}

BankPrintContext payoutPrintContext()
{
    BankPrintContext context;
    // Each part is filled only if its source exists: without an open company database or a main
    // window, that part keeps its default.
    if (bazaPreduzecaOtvorena())
        context.podaci = readCompanyData(bazaPreduzeca());
    if (frmGlavni* glavni = frmGlavni::instance())
        context.logo = glavni->logo();
    return context;
}

bool paymentWindowKey(QKeyEvent* event, QWidget* window, QPushButton* defaultButton,
                      const std::function<void()>& close)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that one is let through.
    // Shift+Enter or Ctrl+Esc is left to the caller.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier)
        return false;
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The cast gives null both when nothing has the focus and when another control has it,
        // such as a text box; the default button then takes over.
        auto* b = qobject_cast<QPushButton*>(window->focusWidget());
        if (!b)
            b = defaultButton;
        if (b) {
            // A disabled button ignores click(), yet the key still counts as taken.
            b->click();
            return true;
        }
    }
    return false;
}
