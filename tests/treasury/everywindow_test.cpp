// Every window of the program on a screen of 1280 x 800 (a maximised main
// window of 1280 x 760), in both ways a firm calculates, before and after the
// first printout names its PDF file: each text box and value label holds its
// widest value whole in its own font, each caption shows whole, and each
// control lies in the visible part of the main window or in a scroll area
// that can show it.
#include "app/frmGlavni.h"
#include "app/frmMesecIGod.h"
#include "app/frmTipObracuna.h"
#include "app/shareddialogs.h"
#include "app/mainmenu.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunJed.h"
#include "calc/frmObracunPreduzetnik.h"
#include "common/textlist.h"
#include "calc/frmObracunNeto.h"
#include "compensation/compensationwindows.h"
#include "ledger/ledgerwindows.h"
#include "master/frmSifraVrstePrihoda.h"
#include "master/frmTraziZaposlenog.h"
#include "master/masterwindows.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincome/otherincomewindows.h"
#include "payments/frmRekapitulacijaUplatnihOstale.h"
#include "payments/paymentwindows.h"
#include "payroll/frmRekapitulacijaIsplate.h"
#include "payroll/payrollwindows.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "returns/returnwindows.h"
#include "treasury/frmTrezor.h"
#include "treasury/frmTrezorDodaj.h"
#include "treasury/treasurywindows.h"
#include "testsupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>

namespace {

const QSize kScreen(1280, 800);

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (auto* label = qobject_cast<const QLabel*>(w))
        name += QStringLiteral(" \"") + label->text() + QLatin1Char('"');
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return name;
}

// A part of another control: the edit part of a combo, spin or date box, the
// inside of a list.
bool partOfControl(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    }
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// A button that lies wholly under a visible sibling drawn over it (a
// placeholder behind another button) never shows, so it has nothing to show
// whole. A box or label under a sibling is a fault and stays checked.
bool coveredBySibling(const QWidget* w)
{
    if (!qobject_cast<const QPushButton*>(w))
        return false;
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (above && !above->isWindow() && above->isVisible() && above->geometry().contains(w->geometry()))
            return true;
    }
    return false;
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w)
           || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A label that shows a value rather than a caption: marked with its widest
// value, or named and still empty or showing a number when the window opens.
bool showsValue(const QLabel* label)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,.]*%?$"));
    if (markedWidest(label))
        return true;
    const QString text = label->text().trimmed();
    return label->objectName().startsWith(QLatin1String("lbl")) && label->pixmap().isNull()
           && (text.isEmpty() || number.match(text).hasMatch());
}

// The room a text box gives its text, as the box measures it when it paints.
int roomOf(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return r.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

// What the box's text needs: its advance, the cursor and the overhanging glyphs.
int needOf(const QLineEdit* box, const QString& text)
{
    const QFontMetrics fm = box->fontMetrics();
    return fm.horizontalAdvance(text) + 1 + std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
}

// The part of a label its text is drawn in.
QRect roomOf(const QLabel* label)
{
    QRect r = label->contentsRect();
    const int m = label->margin();
    r.adjust(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (indent > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

QString labelFault(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return {};
    const QRect room = roomOf(label);
    const QFontMetrics fm = label->fontMetrics();
    const QSize need = label->wordWrap()
                           ? fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                             int(label->alignment()) | Qt::TextWordWrap, text)
                                 .size()
                           : fm.size(0, text);
    // A line squeezed by a pixel or two still reads whole.
    if (need.width() > room.width() || need.height() > room.height() + 2)
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(need.width())
            .arg(need.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

QString buttonFault(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    } else {
        return {};
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (contents == QStyle::SE_PushButtonContents && !option.icon.isNull())
        need.rwidth() += option.iconSize.width() + 4;
    if (need.width() > room.width() || need.height() > room.height() + 2)
        return QStringLiteral("caption needs %1x%2, has %3x%4")
            .arg(need.width())
            .arg(need.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

QString comboFault(const QComboBox* combo)
{
    int widest = 0;
    QString widestItem;
    for (int i = 0; i < combo->count(); ++i) {
        const int w = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
        if (w > widest) {
            widest = w;
            widestItem = combo->itemText(i);
        }
    }
    if (combo->isEditable() && combo->lineEdit()) {
        widest = std::max(needOf(combo->lineEdit(), widestItem), needOf(combo->lineEdit(), combo->currentText()));
        const int room = roomOf(combo->lineEdit());
        if (widest > room)
            return QStringLiteral("\"%1\" needs %2, has %3").arg(widestItem).arg(widest).arg(room);
        return {};
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    const int room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                         .width()
                     - 2;
    if (widest > room)
        return QStringLiteral("\"%1\" needs %2, has %3").arg(widestItem).arg(widest).arg(room);
    return {};
}

// Why `control` cannot be seen whole inside `top`, or nothing. A control in
// the content of a scroll area counts as seen where the scroll area is.
QString hiddenPart(const QWidget* control, const QWidget* top)
{
    QRect r = control->rect();
    const QWidget* w = control;
    while (w != top) {
        const QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow())
            return QStringLiteral("outside the window");
        if (auto* scroll = qobject_cast<const QScrollArea*>(parent->parentWidget());
            scroll && scroll->viewport() == parent && scroll->widget() == w) {
            w = scroll;
            r = scroll->rect();
            continue;
        }
        r.translate(w->pos());
        if (!parent->rect().contains(r))
            return QStringLiteral("cut off by %1 at %2,%3 %4x%5 (room %6x%7)")
                .arg(nameOf(parent))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(parent->width())
                .arg(parent->height());
        w = parent;
    }
    return {};
}

// A box whose name says it holds a name, an address, an e-mail, a JMBG or an
// account says what it holds: measured for an amount it would cut them.
QString unmarkedText(const QLineEdit* box)
{
    static const QRegularExpression words(
        QStringLiteral("ime|naziv|adres|ulica|mesto|sedi|mail|jmbg|opis|svrha|banka|grad|firma|kreditor|racun|tekuci|telefon"),
        QRegularExpression::CaseInsensitiveOption);
    if (markedWidest(box) || !words.match(box->objectName()).hasMatch())
        return {};
    return QStringLiteral("holds a text but is measured for an amount");
}

// A command is never scrolled out of view: where a button sits in a part
// that scrolls, it shows without scrolling.
QString scrolledAway(const QWidget* button)
{
    for (const QWidget* w = button; w; w = w->parentWidget()) {
        auto* scroll = qobject_cast<const QScrollArea*>(w);
        if (!scroll || !scroll->widget())
            continue;
        const QRect r(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        if (!scroll->viewport()->rect().contains(r))
            return QStringLiteral("only shows when its part is scrolled");
    }
    return {};
}

// The way the firm calculates (0 from gross, 1 from net) and whether the
// first printout has named its PDF file.
struct Screen {
    int mode;
    bool printed;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << "mode " << screen.mode << (screen.printed ? ", after a printout" : "");
}

// The widest values a list shows: an amount (in bold, as a total row shows
// it), an account, a JMBG and a date.
const QStringList kWidestValues = {widestText(Widest::Amount), widestText(Widest::Account), widestText(Widest::Jmbg),
                                   widestText(Widest::Date)};

QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    return nullptr;
}

// A row of each widest value in every column of each list of `window`, once.
void fillListsWithWidest(QWidget* window)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || partOfControl(view, window) || !columnHeader(view)
            || view->property("filledWidest").toBool())
            continue;
        view->setProperty("filledWidest", true);
        const int columns = view->model() ? view->model()->columnCount() : 0;
        for (const QString& value : kWidestValues) {
            if (auto* model = qobject_cast<TextListModel*>(view->model())) {
                TextListRow row;
                row.cells.assign(std::size_t(columns), value);
                row.bold = value == kWidestValues.first();
                model->appendRow(std::move(row));
            } else if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
                new QTreeWidgetItem(tree, QStringList(columns, value));
            }
        }
    }
}

// Each header of a list that does not read whole, and each widest value cut.
QStringList cutColumns(QWidget* window)
{
    QStringList found;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QHeaderView* header = columnHeader(view);
        if (!view->isVisible() || partOfControl(view, window) || !header || header->isHidden())
            continue;
        const QAbstractItemModel* model = view->model();
        // A column narrower than a digit is out of sight, as the window keeps it.
        const int sightless = view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int c = 0; model && c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) < sightless)
                continue;
            const QString name = view->objectName() + QStringLiteral(" column \"")
                                 + model->headerData(c, Qt::Horizontal).toString() + QLatin1Char('"');
            if (header->sectionSizeHint(c) > header->sectionSize(c))
                found << name + QStringLiteral(": the header needs %1, has %2").arg(header->sectionSizeHint(c)).arg(header->sectionSize(c));
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = model->index(r, c, view->rootIndex());
                const QString text = index.data().toString();
                if (!kWidestValues.contains(text))
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                const int need = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                const int room = view->visualRect(index).width();
                if (need > room) {
                    found << name + QStringLiteral(": \"%1\" needs %2, has %3").arg(text).arg(need).arg(room);
                    break;
                }
            }
        }
    }
    return found;
}

// A text shown with a sign of the stored 7-bit form, which stands for a
// Serbian letter and must be shown as that letter.
bool showsStoredSigns(const QString& text)
{
    static const QRegularExpression stored(QStringLiteral("[\\[\\]\\\\^@{|}~`]"));
    return stored.match(text).hasMatch();
}

// Each caption, title, header and item of `window` shown in the stored form.
QStringList unconvertedTexts(QWidget* window)
{
    QStringList found;
    auto check = [&found](const QWidget* w, const QString& what, const QString& text) {
        // An e-mail address shows as it is.
        if (showsStoredSigns(text) && text != widestText(Widest::Email))
            found << nameOf(w) + QStringLiteral(": ") + what + QStringLiteral(" \"") + text + QStringLiteral("\" in the stored form");
    };
    check(window, QStringLiteral("the title"), window->windowTitle());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<const QLabel*>(w))
            check(w, QStringLiteral("the text"), label->text());
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            check(w, QStringLiteral("the caption"), button->text());
        else if (auto* frame = qobject_cast<const QGroupBox*>(w))
            check(w, QStringLiteral("the title"), frame->title());
        else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(w, QStringLiteral("a tab"), tabs->tabText(i));
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                check(w, QStringLiteral("an item"), combo->itemText(i));
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                check(w, QStringLiteral("a header"), view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return found;
}

// What a list column, a box or a label holds, by its header, caption or
// name: an amount where a word of one is in it and no word of an hour, a
// day, a rate, a count, a code, a date, a year or an account is.
bool namesAnAmount(const QString& place)
{
    static const QRegularExpression amount(
        QStringLiteral("bruto|neto|iznos|porez|doprinos|ukupno|zaisplatu|naruke|obustav|akontacij|naknad|osnovic|"
                       "oslobo|refund|kredit|uplat|isplat|dug|zarad"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression other(
        QStringLiteral("sat|dan|%|stop|procen|koef|broj|br\\.|sifr|\\{ifr|šifr|kod|godin|mesec|datum|racun|ra~un|"
                       "račun|jmbg|poziv|model|kreditor|^lblporez$"),
        QRegularExpression::CaseInsensitiveOption);
    QString squeezed = place;
    squeezed.remove(QRegularExpression(QStringLiteral("[ _\\-:]")));
    return amount.match(squeezed).hasMatch() && !other.match(squeezed).hasMatch();
}

// What one shown text is, as an amount: in the one form of an amount where
// an amount stands (`place` names one), or a number in another form (a
// decimal comma or thousands signs the other way round anywhere; anything
// but shownAmount's own text where an amount stands).
struct AmountText {
    bool oneForm = false;
    QString fault;
};

AmountText amountText(const QString& place, const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*$"));
    static const QRegularExpression thousands(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return {};
    if (t.contains(QLatin1Char(',')) && !thousands.match(t).hasMatch())
        return {false, QStringLiteral("\"%1\" has a decimal comma or thousands signs the other way round").arg(t)};
    if (!namesAnAmount(place))
        return {};
    const std::optional<Money> value = readWholeMoney(t);
    if (value && shownAmount(*value) == t)
        return {true, {}};
    return {false, QStringLiteral("\"%1\" is an amount in another form than \"%2\"")
                       .arg(t, value ? shownAmount(*value) : QStringLiteral("?"))};
}

// Every amount a window shows in its boxes, labels and lists: those in
// the one form counted, the others named.
struct AmountsSeen {
    int oneForm = 0;
    QStringList faults;
};

void seeAmount(AmountsSeen& seen, const QString& where, const QString& place, const QString& text)
{
    const AmountText a = amountText(place, text);
    if (a.oneForm)
        ++seen.oneForm;
    if (!a.fault.isEmpty())
        seen.faults << where + QStringLiteral(": ") + a.fault;
}

// The caption of a box: its own name and the label that names it.
QString placeOf(const QWidget* box, const QWidget* window)
{
    QString place = box->objectName();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == box)
            place += QLatin1Char(' ') + label->text();
    return place;
}

AmountsSeen amountsShown(const QWidget* window)
{
    AmountsSeen seen;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || partOfControl(box, window) || box->echoMode() != QLineEdit::Normal)
            continue;
        // A box measured for what is not an amount holds no amount, whatever its name.
        if (markedWidest(box) && widestTextOf(box) != widestText(Widest::Amount))
            continue;
        seeAmount(seen, nameOf(box), placeOf(box, window), box->text());
    }
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && !partOfControl(label, window))
            seeAmount(seen, label->objectName(), label->objectName(), label->text());
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || partOfControl(view, window) || !model)
            continue;
        const auto* list = qobject_cast<const TextListModel*>(model);
        const QHeaderView* header = columnHeader(view);
        const int rows = std::min(model->rowCount(view->rootIndex()), 200);
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            if (header && (header->isSectionHidden(c) || header->sectionSize(c) == 0))
                continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            const QString where = view->objectName() + QStringLiteral(" column \"") + caption + QLatin1Char('"');
            for (int r = 0; r < rows; ++r) {
                const QString text = model->index(r, c, view->rootIndex()).data().toString();
                if (list && list->rows()[std::size_t(r)].cells[std::size_t(c)].isAmount()) {
                    if (text == shownAmount(list->amount(r, c)))
                        ++seen.oneForm;
                    else
                        seen.faults << where + QStringLiteral(": the amount shows as \"%1\"").arg(text);
                    continue;
                }
                seeAmount(seen, where, caption, text);
            }
        }
    }
    return seen;
}

// As the user brings a window to show the month's amounts: the month
// shown, an order chosen, employee 1 written in, the run list's net summed.
void showMonth(QWidget* window)
{
    const QPointer<QWidget> alive = window;
    auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    if (auto* show = window->findChild<QPushButton*>(QStringLiteral("cmdPokazi")); show && show->isVisible() && show->isEnabled())
        show->click();
    settle();
    if (!alive)
        return;
    if (auto* orders = window->findChild<QComboBox*>(QStringLiteral("cmbNalog")); orders && orders->count() > 0)
        orders->setCurrentIndex(orders->count() - 1);
    settle();
    if (!alive)
        return;
    if (auto* employee = window->findChild<QLineEdit*>(QStringLiteral("txtID_Radnik"));
        employee && employee->isVisible() && employee->isEnabled() && !employee->isReadOnly())
        employee->setText(QStringLiteral("1"));
    settle();
    if (!alive)
        return;
    if (auto* net = window->findChild<QLabel*>(QStringLiteral("lblNetoRU")))
        QTest::mouseClick(net, Qt::LeftButton);
    settle();
}

void registerEveryWindow()
{
    registerAppWindows();
    registerMasterWindows();
    registerNetCalculationWindow();
    registerGrossCalculationWindow();
    registerPayrollWindows();
    registerPaymentWindows();
    registerReturnWindows();
    registerCompensationWindows();
    registerOtherIncomeWindows();
    registerLedgerWindows();
    registerTreasuryWindows();
}

class EveryWindow : public ChildWindowTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        ProgramState& state = programState();
        state.gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, fiksni_sati) VALUES (?, 176)"),
                     {GetParam().mode});
        state.gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        db().execute(QStringLiteral(
            "INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
            "porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
            "Doprinosi_zo_F, cena_rada_pre_umanjenja) "
            "VALUES (3, 2025, 25000, 80000, 10, 14, 5.15, 0.75, 10, 5.15, 80000)"));
        // The longest names the screens must show whole.
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (1, ?)"), {kLongName});
        db().execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (1, ?, '200-0000000001234-56')"),
                     {kLongName});
        db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, JMBG, ADRESA, id_rj, KOEFICIJENT, "
                                    "ID_BAnka, tekuci_Racun) VALUES (1, ?, ?, '0101990710010', ?, 1, 1, 1, "
                                    "'200-0000000012345-67')"),
                     {QStringLiteral("\\or\\evi}-[}epanovi}"), QStringLiteral("@ivojin"), kLongName});
        // The least a run leaves for the payment-order window (one order) and
        // the disability calculation (its parameters), so they open too.
        db().execute(QStringLiteral("INSERT INTO nalozi (Broj, nalogododavac, SVRHA, poverilac, SIFRA, Iznos, "
                                    "racun_duznika, racun_poverioca, POziv_na_broj) "
                                    "VALUES (1, ?, ?, ?, '240', 99999999.99, '160-0000000012345-95', "
                                    "'840-0000000711122-84', '12-3456-789012345678-9')"),
                     {kLongName, kLongName, kLongName});
        db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (tekuci_zo, m2003, p2003, zadnji_procenat, uskladjen, "
                                    "Doprinosi_zo) VALUES ('840-0000000711122-84', 1, 2003, 100, 1, 5.15)"));
        state.gMesecObracuna = QStringLiteral("3");
        state.gGodinaObracuna = 2025;
        state.gGodina = 2025;
        registerEveryWindow();
        openOnSmallScreen();
    }

    // As the first printout of a run does, once a window is open.
    void printOnce()
    {
        if (!GetParam().printed)
            return;
        programWindow->showPdfWritten(path(QStringLiteral("pdf/Spisak zarada 2025-03-14 09-26-53.pdf")));
        QApplication::processEvents();
    }

    // 40 letters, stored form.
    const QString kLongName = QStringLiteral("Pogon za preradu `itarica i proizvodnju^");

    // Fills every value of `window` with its widest and lists what does not show whole.
    QStringList faults(QWidget* window, const QWidget* top)
    {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || partOfControl(box, window) || box->echoMode() != QLineEdit::Normal)
                continue;
            const QSignalBlocker quiet(box);
            box->setText(widestTextOf(box));
            box->setCursorPosition(0);
        }
        fillListsWithWidest(window);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && !partOfControl(label, window) && showsValue(label)) {
                const QSignalBlocker quiet(label);
                label->setText(widestTextOf(label));
            }
        }
        const QPointer<QWidget> alive = window;
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList found;
        if (!alive)
            return {QStringLiteral("closed itself")};
        auto report = [&](const QWidget* w, const QString& what) {
            if (!what.isEmpty())
                found << nameOf(w) + QStringLiteral(": ") + what;
        };
        found << cutColumns(window);
        found << unconvertedTexts(window);
        // A part that scrolls shows all its width: columns side by side are
        // read together, so nothing of them hides to the side.
        for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
            if (scroll->isVisible() && scroll->horizontalScrollBar()->maximum() > 0)
                report(scroll, QStringLiteral("scrolls %1 pixels sideways").arg(scroll->horizontalScrollBar()->maximum()));
        }
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (const QWidget* w : controls) {
            if (!w->isVisible() || partOfControl(w, window) || !isControl(w) || coveredBySibling(w))
                continue;
            report(w, hiddenPart(w, top));
            if (qobject_cast<const QPushButton*>(w))
                report(w, scrolledAway(w));
            if (auto* box = qobject_cast<const QLineEdit*>(w)) {
                report(w, unmarkedText(box));
                const int need = needOf(box, box->text());
                if (need > roomOf(box))
                    report(w, QStringLiteral("\"%1\" needs %2, has %3").arg(box->text()).arg(need).arg(roomOf(box)));
            } else if (auto* label = qobject_cast<const QLabel*>(w)) {
                report(w, labelFault(label));
            } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
                report(w, buttonFault(button));
            } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
                report(w, comboFault(combo));
            } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
                if (auto* edit = spin->findChild<QLineEdit*>()) {
                    // The edit part as far as the box shows it.
                    const int room = roomOf(edit) - std::max(0, edit->geometry().right() - spin->rect().right());
                    const int need = needOf(edit, edit->text());
                    if (need > room)
                        report(w, QStringLiteral("\"%1\" needs %2, has %3").arg(edit->text()).arg(need).arg(room));
                }
            }
        }
        return found;
    }

    // A child window as the program opens it and, where its frame can be
    // maximised, maximised too; nothing when it closed itself as it opened.
    std::optional<QStringList> childFaults(const QPointer<QWidget>& window)
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window)
            return std::nullopt;
        QStringList found = faults(window, area->viewport());
        // The area scrolls only where the user moved a window out of it.
        if (area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0)
            found << QStringLiteral("the main window's area scrolls to show it");
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        const QSize least = frame ? frame->minimumSizeHint() : window->minimumSizeHint();
        const QSize room = area->viewport()->size();
        if (least.width() > room.width() || least.height() > room.height())
            found << QStringLiteral("needs at least %1x%2 of the area's %3x%4")
                         .arg(least.width())
                         .arg(least.height())
                         .arg(room.width())
                         .arg(room.height());
        // The frames a button shows (an edit frame, the month shown, the rates)
        // shown all at once.
        QList<QWidget*> shown;
        for (QGroupBox* part : window->findChildren<QGroupBox*>()) {
            if (part->objectName().startsWith(QLatin1String("fra")) && part->isHidden()) {
                part->show();
                shown << part;
            }
        }
        if (!shown.isEmpty()) {
            QApplication::processEvents();
            if (!window)
                return found;
            for (const QString& fault : faults(window, area->viewport()))
                found << QStringLiteral("every part shown: ") + fault;
            for (QWidget* part : std::as_const(shown))
                part->hide();
            QApplication::processEvents();
            if (!window)
                return found;
        }
        if (window && frame && (frame->windowFlags() & Qt::WindowMaximizeButtonHint)) {
            frame->showMaximized();
            QApplication::processEvents();
            if (!window)
                return found;
            for (const QString& fault : faults(window, area->viewport()))
                found << QStringLiteral("maximised: ") + fault;
            frame->showNormal();
        }
        return found;
    }

    // A dialog as it opens over the main window on a screen of 1280 x 800.
    QStringList dialogFaults(QWidget* dialog)
    {
        dialog->setParent(programWindow.get(), dialog->windowFlags() | Qt::Dialog);
        dialog->show();
        QApplication::processEvents();
        QStringList found;
        if (dialog->width() > kScreen.width() || dialog->height() > kScreen.height())
            found << QStringLiteral("the dialog is %1x%2").arg(dialog->width()).arg(dialog->height());
        found << faults(dialog, dialog);
        dialog->hide();
        return found;
    }

    void expectWhole(const QString& name, const QStringList& found)
    {
        for (const QString& fault : found)
            ADD_FAILURE() << qPrintable(name) << " " << qPrintable(fault);
    }

    // Stores a row of `table`: the columns given, and in every other amount
    // column an amount of its own, each with a para of its own (12,345.67,
    // 13,346.68, ...), so each amount shown tells its column.
    void storeRow(const QString& table, const QVariantMap& given)
    {
        const Recordset shape = db().openRecordset(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(table));
        QStringList names = given.keys();
        QVariantList values = given.values();
        for (int i = 0; i < shape.fieldCount(); ++i) {
            if (shape.fieldDef(i).kind != FieldKind::Currency || given.contains(shape.fieldName(i)))
                continue;
            names << shape.fieldName(i);
            values << QVariant::fromValue(Money::fromUnits(123'456'700 + 10'001'100 * qint64(storedAmounts++)));
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, names.join(QStringLiteral(", ")),
                              QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
    }

    // The month's calculations of employee 1, final and advance, with their
    // deduction lines and linked advance, his compensations and disability
    // row, and an other-income order with him as its payee.
    void storeAmounts()
    {
        const QVariantMap salary{{QStringLiteral("id_obracun"), 1}, {QStringLiteral("ID_RADNIK"), 1},
                                 {QStringLiteral("MEsec"), 3}, {QStringLiteral("GODINA"), 2025}};
        storeRow(QStringLiteral("obracuni"), salary);
        storeRow(QStringLiteral("akontacija_obracuni"), salary);
        db().execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, Tip, tekuci_Racun) "
                                    "VALUES (1, 'Sindikat', 1, '205-111-46'), (2, 'Banka kredit', 3, '160-222-11')"));
        storeRow(QStringLiteral("obustave_radnici"),
                 {{QStringLiteral("id_or"), 1}, {QStringLiteral("id_obustava"), 1}, {QStringLiteral("ID_RADNIK"), 1},
                  {QStringLiteral("POCETAK"), QStringLiteral("2000-01-01")},
                  {QStringLiteral("kraj"), QStringLiteral("2099-12-31")}});
        storeRow(QStringLiteral("obustave_radnici"),
                 {{QStringLiteral("id_or"), 2}, {QStringLiteral("id_obustava"), 2}, {QStringLiteral("ID_RADNIK"), 1},
                  {QStringLiteral("POCETAK"), QStringLiteral("2025-01-01")},
                  {QStringLiteral("kraj"), QStringLiteral("2025-12-01")}, {QStringLiteral("ukupno_meseci"), 12}});
        for (int akontacija : {0, 1})
            storeRow(QStringLiteral("obracun_obustava"),
                     {{QStringLiteral("id_obracun"), 1}, {QStringLiteral("akontacija"), akontacija},
                      {QStringLiteral("id_obustava"), 1 + akontacija}, {QStringLiteral("id_or"), 1 + akontacija},
                      {QStringLiteral("kreditor"), QStringLiteral("Sindikat")}, {QStringLiteral("Kurs"), 1}});
        storeRow(QStringLiteral("nalozi_ostale_Zarade"),
                 {{QStringLiteral("id_noz"), 1}, {QStringLiteral("tip_noz"), 99},
                  {QStringLiteral("Naziv"), QStringLiteral("Akontacija")}, {QStringLiteral("Datum"), QStringLiteral("2025-03-10")}});
        storeRow(QStringLiteral("obracun_ostale_zarade"),
                 {{QStringLiteral("id_ooz"), 11}, {QStringLiteral("id_noz"), 1}, {QStringLiteral("id_radnik"), 1}});
        db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (1, 11)"));
        storeRow(QStringLiteral("nalozi_ostale_Zarade"),
                 {{QStringLiteral("id_noz"), 2}, {QStringLiteral("tip_noz"), 3},
                  {QStringLiteral("Naziv"), QStringLiteral("Ugovori")}, {QStringLiteral("Datum"), QStringLiteral("2025-03-20")},
                  {QStringLiteral("porez_zarade"), 20}, {QStringLiteral("normirani_troskovi"), 20},
                  {QStringLiteral("Doprinosi_PIO"), 24}, {QStringLiteral("obrisan"), 0}});
        storeRow(QStringLiteral("obracun_ostale_zarade"),
                 {{QStringLiteral("id_ooz"), 12}, {QStringLiteral("id_noz"), 2}, {QStringLiteral("id_radnik"), 1}});
        for (int porodiljsko : {0, 1})
            storeRow(QStringLiteral("bolovanja_obracuni"),
                     {{QStringLiteral("porodiljsko"), porodiljsko}, {QStringLiteral("ID_RADNIK"), 1},
                      {QStringLiteral("mesec"), 3}, {QStringLiteral("godina"), 2025}, {QStringLiteral("broj_sati"), 168.5}});
        storeRow(QStringLiteral("bolovanja"), {{QStringLiteral("ID_RADNIK"), 1},
                                               {QStringLiteral("datum_otvaranja"), QStringLiteral("2025-03-01")}});
        storeRow(QStringLiteral("invalidi"), {{QStringLiteral("id_radnik"), 1}, {QStringLiteral("kategorija"), 2}});
        storeRow(QStringLiteral("invalidi_obracuni"), {{QStringLiteral("id_radnik"), 1}, {QStringLiteral("mesec"), 3},
                                                       {QStringLiteral("godina"), 2025}, {QStringLiteral("broj_sati"), 160}});
    }

    int storedAmounts = 0;
};

// Every registered window, opened over the run list as the user opens them,
// and the dialogs the windows open.
TEST_P(EveryWindow, ShowsItsWidestValuesWholeAndEveryControlInView)
{
    const QPointer<QWidget> runList = WindowRegistry::openChild(QStringLiteral("frmSpisakZarada"));
    ASSERT_TRUE(runList);
    printOnce();
    if (const std::optional<QStringList> found = childFaults(runList))
        expectWhole(QStringLiteral("frmSpisakZarada"), *found);
    QStringList notOpened;
    for (const QString& name : WindowRegistry::registeredWindows()) {
        if (name == QLatin1String("frmSpisakZarada"))
            continue;
        std::unique_ptr<QWidget> made(WindowRegistry::create(name));
        if (auto* dialog = qobject_cast<QDialog*>(made.get())) {
            expectWhole(name, dialogFaults(dialog));
            continue;
        }
        made.reset();
        const QPointer<QWidget> window = WindowRegistry::openChild(name);
        const std::optional<QStringList> found = window ? childFaults(window) : std::nullopt;
        if (!found) {
            notOpened << name;
            continue;
        }
        expectWhole(name, *found);
        if (window)
            WindowRegistry::closeChild(window);
        QApplication::processEvents();
    }
    EXPECT_TRUE(notOpened.isEmpty()) << qPrintable(notOpened.join(QStringLiteral(", ")));
}

// The windows that show no amount: registers of names, codes and accounts,
// settings, and the loan contract's text.
const QStringList kShowsNoAmounts = {
    QStringLiteral("frmBanke"),       QStringLiteral("frmBolovanje"),  QStringLiteral("frmGKNalogpodesavanje"),
    QStringLiteral("frmObustaveKrediti"), QStringLiteral("frmObustaveProc"), QStringLiteral("frmPodesavanja"),
    QStringLiteral("frmPomocne"),     QStringLiteral("frmPorodiljsko"), QStringLiteral("frmRJ"),
    QStringLiteral("frmStampaci"),    QStringLiteral("frmUgovorOZajmu"), QStringLiteral("frmUplRacuniOstale"),
    QStringLiteral("frmZanimanje"),   QStringLiteral("frmZaposleni"),
};

// The windows this check does not bring to show the month's amounts, and why.
const QHash<QString, const char*> kNotReached = {
    {QStringLiteral("frmAkontacije"), "its payees show once an order's calculation is loaded"},
    {QStringLiteral("frmUgovorODelu"), "its payees show once an order's calculation is loaded"},
    {QStringLiteral("frmGodisnje"), "an award shows amounts once a payee is calculated"},
    {QStringLiteral("frmJubilarne"), "an award shows amounts once a payee is calculated"},
    {QStringLiteral("frmOtpremnine"), "a severance shows amounts once it is calculated"},
    {QStringLiteral("frmDoprinosi"), "the return is filled by its own command"},
    {QStringLiteral("frmDoprinosiOD1"), "the return is filled by its own command"},
    {QStringLiteral("frmPorezNaZarade"), "the return is filled by its own command"},
    {QStringLiteral("frmPPPPD"), "the return is filled by its own command"},
    {QStringLiteral("frmPPP"), "the annual return needs the year's data collected"},
    {QStringLiteral("frmIzvZaposleni"), "the report needs a period and a command"},
    {QStringLiteral("frmM4"), "the M-4 data are collected by their own command"},
    {QStringLiteral("frmM4Novi"), "the M-4 data are collected by their own command"},
    {QStringLiteral("frmObustaveMEsec"), "the month's deductions need a kind chosen"},
    {QStringLiteral("frmParametri_po_mesecima"), "the parameters show once a month is chosen in its list"},
    {QStringLiteral("frmPregledOdmora"), "the overview needs a year's calculations"},
    {QStringLiteral("frmRekapitulacijaNalog"), "the recapitulation needs the ledger scheme"},
    {QStringLiteral("frmRekapitulacijaUplatnihRacuna"), "the recapitulation is filled by the run list"},
    {QStringLiteral("frmZorvikProseci"), "the averages need a year's calculations"},
};

// Every registered window over the month's stored amounts, as the user
// brings it to show them: each amount in a box, a label or a list in the one
// form of an amount, and at least one of them in each window that shows any.
TEST_P(EveryWindow, ShowsEveryAmountInTheOneForm)
{
    storeAmounts();
    // The choosers of a month open on today's.
    Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
    const QPointer<QWidget> runList = WindowRegistry::openChild(QStringLiteral("frmSpisakZarada"));
    ASSERT_TRUE(runList);
    printOnce();
    for (const QString& name : WindowRegistry::registeredWindows()) {
        std::unique_ptr<QWidget> made(WindowRegistry::create(name));
        QPointer<QWidget> window;
        if (auto* dialog = qobject_cast<QDialog*>(made.get())) {
            dialog->setParent(programWindow.get(), dialog->windowFlags() | Qt::Dialog);
            dialog->show();
            window = dialog;
        } else {
            made.reset();
            window = WindowRegistry::openChild(name);
        }
        QApplication::processEvents();
        if (!window) {
            ADD_FAILURE() << qPrintable(name) << " did not open";
            continue;
        }
        showMonth(window);
        if (!window) {
            ADD_FAILURE() << qPrintable(name) << " closed itself as it showed the month: "
                          << qPrintable(ui.texts().join(QStringLiteral(" | ")));
            continue;
        }
        const AmountsSeen seen = amountsShown(window);
        for (const QString& fault : seen.faults)
            ADD_FAILURE() << qPrintable(name) << " " << qPrintable(fault);
        const bool listed = kShowsNoAmounts.contains(name) || kNotReached.contains(name);
        EXPECT_TRUE(seen.oneForm > 0 || listed) << qPrintable(name) << " showed no amount";
        EXPECT_FALSE(seen.oneForm > 0 && listed) << qPrintable(name) << " showed amounts but is listed as showing none";
        if (made)
            made->hide();
        else if (window && name != QLatin1String("frmSpisakZarada"))
            WindowRegistry::closeChild(window);
        QApplication::processEvents();
    }
}

// What passes as an amount in its one form and what is an amount in another.
TEST(AmountText, TellsTheOneFormFromTheOthers)
{
    const struct {
        const char* place;
        const char* text;
        bool oneForm;
        bool fault;
    } cases[] = {
        {"txtBruto", "57,062.00", true, false},
        {"Ukupno NETO", "-0.50", true, false},
        {"txtIznos", "1,234.5678", true, false},
        {"14.BRUTO", "0.00", true, false},
        {"ZA ISPLATU", "12.34", true, false},
        {"txtBruto", "", false, false},
        {"Uk.obustave", "1.234,50", false, true},
        {"txtNeto", "945700.3", false, true},
        {"txtNeto", "21535.00", false, true},
        {"Iznos 2", "45000", false, true},
        {"txtAkontacija", "83333", false, true},
        {"txtPorez", "0", false, true},
        {"txtNeto", "1,234.5", false, true},
        {"Porez", "12,5", false, true},
        {"Sati", "12,5", false, true},
        {"Sati", "168.5", false, false},
        {"Broj dana", "22", false, false},
        {"Porez %", "10", false, false},
        {"Stopa doprinosa", "5.15", false, false},
        {"Koeficijent", "1.25", false, false},
        {"Godina", "2025", false, false},
        {"Tekući račun", "200-0000000012345-67", false, false},
        {"JMBG", "0101990710010", false, false},
        {"Datum isplate", "14.03.2025", false, false},
        {"Šifra", "240", false, false},
        {"lblPOrez", "0", false, false},
        {"txtNeto", "Nema obračuna", false, false},
        {"Naziv", "Pogon 1", false, false},
    };
    for (const auto& c : cases) {
        const AmountText a = amountText(QString::fromUtf8(c.place), QString::fromUtf8(c.text));
        EXPECT_EQ(a.oneForm, c.oneForm) << c.place << " " << c.text;
        EXPECT_EQ(!a.fault.isEmpty(), c.fault) << c.place << " " << c.text << " " << qPrintable(a.fault);
    }
}

TEST_P(EveryWindow, TheDialogsShowTheirWidestValuesWhole)
{
    printOnce();
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<frmMesecIGod>());
    dialogs.push_back(std::make_unique<frmTipObracuna>());
    dialogs.push_back(std::make_unique<frmTraziZaposlenog>());
    dialogs.push_back(std::make_unique<frmNoviNalog>());
    dialogs.push_back(std::make_unique<frmRekapitulacijaIsplate>());
    dialogs.push_back(std::make_unique<frmSifraVrstePrihoda>(nullptr));
    dialogs.push_back(std::make_unique<frmULAZ>());
    dialogs.push_back(std::make_unique<frmULAZTEKST>());
    dialogs.push_back(std::make_unique<frmUlazDatum>());
    dialogs.push_back(std::make_unique<frmRekapitulacijaUplatnihOstale>(OtherIncomeRecapInput{}));
    auto band = std::make_unique<frmMSG>();
    band->prepare(QStringLiteral("Da li ste sigurni da `elite da obri{ete obra~un za izabranog radnika?"), 0, true);
    dialogs.push_back(std::move(band));
    for (const auto& dialog : dialogs)
        expectWhole(dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                   : dialog->objectName(),
                    dialogFaults(dialog.get()));

    // The dialogs that belong to a window: the advance link and the owner's
    // calculation to the gross window, the liability line to the Treasury window.
    auto* gross = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
    ASSERT_TRUE(gross);
    {
        frmAkontacijaDodaj advances(gross);
        expectWhole(QStringLiteral("frmAkontacijaDodaj"), dialogFaults(&advances));
    }
    {
        frmObracunPreduzetnik owner(&gross->sheet());
        expectWhole(QStringLiteral("frmObracunPreduzetnik"), dialogFaults(&owner));
    }
    auto* treasury = qobject_cast<frmTrezor*>(WindowRegistry::openChild(QStringLiteral("frmTrezor")));
    ASSERT_TRUE(treasury);
    auto* lines = qobject_cast<TextListModel*>(treasury->listObaveze->model());
    ASSERT_TRUE(lines);
    frmTrezorDodaj line(*lines);
    expectWhole(QStringLiteral("frmTrezorDodaj"), dialogFaults(&line));
}

// The main window's title line: the firm's name and its city.
TEST_P(EveryWindow, TheTitleLineShowsALongFirmNameWhole)
{
    programWindow->setNatpis(kLongName + QStringLiteral(" - Sremska Kamenica"));
    QApplication::processEvents();
    const QString cut = labelFault(programWindow->lblNATPIS);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut);
    const QString hidden = hiddenPart(programWindow->lblNATPIS, programWindow.get());
    EXPECT_TRUE(hidden.isEmpty()) << qPrintable(hidden);
}

// The payroll database held by another program: a window that cannot read
// it says so once, whatever it tried to read as it opened.
class BusyDatabase : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        programState().gMesecObracuna = QStringLiteral("3");
        programState().gGodinaObracuna = 2025;
        programState().gGodina = 2025;
        registerEveryWindow();
        openOnSmallScreen();
    }
};

TEST_F(BusyDatabase, EveryWindowSaysItOnce)
{
    db().setBusyTimeout(20);
    auto other = Database::open(path(QStringLiteral("plate.mdb")));
    const QString busy = QStringLiteral("Baza je zauzeta na drugom ra~unaru!");
    // Opens a window as `open` does, with the database held elsewhere.
    auto underLock = [&](const QString& name, const std::function<void()>& open) {
        ui.clear();
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        // As the application reports what escapes a menu's action.
        try {
            open();
            QApplication::processEvents();
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Radnja nije izvr{ena zbog gre{ke!"), e);
        }
        other->execute(QStringLiteral("ROLLBACK TRANSACTION"));
        QApplication::processEvents();
        const QStringList said = ui.texts();
        EXPECT_LE(said.filter(busy).size(), 1) << qPrintable(name) << ": " << qPrintable(said.join(QStringLiteral(" | ")));
        area->closeAllSubWindows();
        QApplication::processEvents();
    };
    for (const QString& name : WindowRegistry::registeredWindows()) {
        std::unique_ptr<QWidget> made(WindowRegistry::create(name));
        if (!qobject_cast<QDialog*>(made.get()))
            underLock(name, [&name] { WindowRegistry::openChild(name); });
    }
    // The menu's items that open a window of a kind: the order windows, the
    // advances and the compensation run lists.
    for (const char* item : {"mnuObrJub", "mnuOZPrivremeni", "mnuOSAutor", "mnuOZDopunsi", "mnuUgovoroDelu", "mnuStrPr",
                             "mnuOZJR", "mnuOZZakup", "mnuOZPT", "mnuOstDnevnice", "mnuOstPenzija", "mnuOstOdvojeni",
                             "mnuAkont", "mnuSpisObr", "mnuSPB", "mnuSPP", "mnuSpisInv"}) {
        const QString name = QString::fromLatin1(item);
        ASSERT_TRUE(WindowRegistry::hasAction(name)) << item;
        underLock(name, [&name] { WindowRegistry::runAction(name); });
    }
}

INSTANTIATE_TEST_SUITE_P(FirmModes, EveryWindow,
                         ::testing::Values(Screen{0, false}, Screen{1, false}, Screen{0, true}, Screen{1, true}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.mode == 0 ? "FromGross" : "FromNet")
                                    + (info.param.printed ? "AfterAPrintout" : "");
                         });

}  // namespace
