/*
 * Builds the small controls the return windows are put together from, and gives their child window
 * its keys and border. A maker of a single control names it and hands it to the given parent,
 * which deletes it later. Stored text is converted on its way to the screen, while a label keeps
 * the stored form beside it to be read back unchanged. The period choosers are made by
 * periodChoosers, preset to today, and read by chosenPeriod, which gives four numbers or nothing.
 */
#include "returns/returnwidgets.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/codebox.h"
#include "common/texthelpers.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/returnrows.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <tuple>

namespace ReturnWidgets {

namespace {
// Key of the dynamic property that setStoredText writes and storedText reads; the two work only
// with the same key.
const char* const kStored = "storedText";
}

QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Shown as written: with Qt's automatic format a value that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(screenFont(12));
    label->setMinimumWidth(px(1500));
    return label;
}

QPushButton* button(const char* name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumSize(px(1215), px(700));
    return b;
}

QLineEdit* textBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QTableView* rowList(ReturnRowsModel* model, QWidget* parent)
{
    QTableView* view = storedTextTable(QStringLiteral("listPP"), model, parent);
    // Without the stretch the last column keeps the width set for it instead of filling the list.
    view->horizontalHeader()->setStretchLastSection(false);
    return view;
}

QGridLayout* labelGrid(QLabel* mesec, QLabel* godina, QLabel* iSplata)
{
    auto* grid = new QGridLayout;
    // The captions join the window the month label already sits in, so that label needs its parent
    // before this call. The grid itself has none yet: the caller puts it into a layout.
    QWidget* parent = mesec->parentWidget();
    grid->addWidget(caption(QStringLiteral("Mesec:"), parent), 0, 0);
    grid->addWidget(mesec, 0, 1);
    grid->addWidget(caption(QStringLiteral("Godina:"), parent), 1, 0);
    grid->addWidget(godina, 1, 1);
    grid->addWidget(caption(QStringLiteral("Broj isplate:"), parent), 2, 0);
    grid->addWidget(iSplata, 2, 1);
    return grid;
}

void setStoredText(QLabel* label, const QString& stored)
{
    label->setProperty(kStored, stored);
    label->setText(yuToUnicode(stored));
}

QString storedText(const QLabel* label)
{
    // A label that never got a stored text has no such property, and the answer is then an empty
    // string.
    return label->property(kStored).toString();
}

std::optional<CompanyData> companyData()
{
    // The database is asked for only after the test says that it is open.
    if (Database* preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr)
        return readCompanyData(*preduzece);
    return std::nullopt;
}

QComboBox* chooser(const char* name, const QStringList& stored, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    for (const QString& item : stored)
        box->addItem(yuToUnicode(item));
    // Adding the first item to an empty combo box selects it, so the choice is taken back after
    // the filling.
    box->setCurrentIndex(-1);
    return box;
}

QStringList recentYears()
{
    const int year = Clock::today().year();
    // Oldest first: in 2024 the list is 2022, 2023, 2024. periodChoosers relies on the current
    // year standing at index 2.
    return {QString::number(year - 2), QString::number(year - 1), QString::number(year)};
}

PeriodChoosers periodChoosers(QWidget* parent, bool monthsEditable)
{
    const QDate danas = Clock::today();
    PeriodChoosers p;
    p.mesecOd = chooser("cmbMEsec", monthChoices(), monthsEditable, parent);
    p.godinaOd = chooser("cmbGod", recentYears(), true, parent);
    p.mesecDo = chooser("cmBMesec2", monthChoices(), monthsEditable, parent);
    p.godinaDo = chooser("cmbGod2", recentYears(), true, parent);
    p.layout = new QHBoxLayout;
    for (auto [naslov, mesec, godina] : {std::tuple{"Od meseca:", p.mesecOd, p.godinaOd},
                                         std::tuple{"Do meseca:", p.mesecDo, p.godinaDo}}) {
        // Indexes start at 0, so March, month 3, is index 2; this needs monthChoices() in calendar
        // order.
        mesec->setCurrentIndex(danas.month() - 1);
        // The longest month, "9 - Septembar", shows whole.
        mesec->setMinimumContentsLength(13);
        mesec->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        godina->setCurrentIndex(2);
        p.layout->addWidget(caption(QString::fromLatin1(naslov), parent));
        p.layout->addWidget(mesec);
        p.layout->addWidget(caption(QStringLiteral("godina:"), parent));
        p.layout->addWidget(godina);
        p.layout->addSpacing(px(300));
    }
    p.layout->addStretch(1);
    return p;
}

std::optional<ChosenPeriod> chosenPeriod(QComboBox* mesecOd, QComboBox* godinaOd, QComboBox* mesecDo,
                                         QComboBox* godinaDo)
{
    // The choosers are read in screen order and the first refusal ends the reading, so later
    // choosers are not complained about in the same go.
    const std::optional<int> odMeseca = codeInChooser(mesecOd, QStringLiteral("Od meseca:"), 1, 12);
    if (!odMeseca)
        return std::nullopt;
    const std::optional<int> odGodine =
        codeInChooser(godinaOd, QStringLiteral("Od meseca: godina"), kTypedYearMin, kTypedYearMax);
    if (!odGodine)
        return std::nullopt;
    const std::optional<int> doMeseca = codeInChooser(mesecDo, QStringLiteral("Do meseca:"), 1, 12);
    if (!doMeseca)
        return std::nullopt;
    const std::optional<int> doGodine =
        codeInChooser(godinaDo, QStringLiteral("Do meseca: godina"), kTypedYearMin, kTypedYearMax);
    if (!doGodine)
        return std::nullopt;
    return ChosenPeriod{*odMeseca, *odGodine, *doMeseca, *doGodine};
}

QLineEdit* totalBox(const char* name, QWidget* parent, bool bold)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFont(screenFont(9.75, bold));
    // Measured with the box's own font, so the font has to be set before this line.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999.99")) + 8);
    return box;
}

QLineEdit* amountTotalBox(const char* name, QWidget* parent, bool bold)
{
    QLineEdit* box = totalBox(name, parent, bold);
    box->setText(shownAmount(Money()));
    return box;
}

}  // namespace ReturnWidgets

void ReturnChildWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad arrives with the keypad modifier, so that one counts as plain too.
    // With Shift, Ctrl or Alt held the key goes on to QWidget.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Escape && cancelButton_) {
            cancelButton_->click();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // A focused button wins over the default one. With the focus in a text box the cast
            // gives null and the default button is taken; if there is none, the key passes on.
            auto* b = qobject_cast<QPushButton*>(focusWidget());
            if (!b)
                b = defaultButton_;
            if (b) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void ReturnChildWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}
