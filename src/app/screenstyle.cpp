#include "app/screenstyle.h"
#include "common/textlist.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionFrame>
#include <algorithm>
#include <iterator>
#include <utility>

QFont screenFont(double points, bool bold)
{
    QFont font(installedFontFamily(QStringLiteral("YUFuturaO")));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* caption(const QString& stored, QWidget* parent)
{
    auto* label = new QLabel(yuToUnicode(stored), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {
class PasswordCharacterStyle : public QProxyStyle {
public:
    explicit PasswordCharacterStyle(QChar c) : character_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar character_;
};

// Qt's scroll area asks for no more than a fixed number of lines; this one
// asks for its whole content.
class WholeContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return (widget() ? widget()->sizeHint() : QSize()) + QSize(f, f);
    }
};
}

namespace {
const char* const kWidestProperty = "widestValue";

// The edit part of a combo box, a spin or date box or a list's editor is
// sized by the control it belongs to.
bool ownTextBox(const QLineEdit* box)
{
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QAbstractItemView*>(w))
            return false;
    }
    return true;
}

const char* const kKeptWidthProperty = "widestValueWidth";

// The widest of the items of a combo box in its font.
QString widestItem(const QComboBox* combo)
{
    const QFontMetrics fm(combo->font());
    QString widest;
    int width = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (const int w = fm.horizontalAdvance(item); w > width) {
            width = w;
            widest = item;
        }
    }
    return widest;
}

// What a box shows at its widest: a combo box its widest item or, where it
// was marked, the text typed or shown in it when that is wider.
QString widestShown(const QWidget* box)
{
    const auto* combo = qobject_cast<const QComboBox*>(box);
    if (!combo)
        return widestTextOf(box);
    const QString item = widestItem(combo);
    if (!markedWidest(combo))
        return item;
    const QString marked = widestTextOf(combo);
    const QFontMetrics fm(combo->font());
    return fm.horizontalAdvance(marked) > fm.horizontalAdvance(item) ? marked : item;
}

// A minimum width the window set itself is kept where it is wider. A label
// that wraps shows a long value on more lines instead.
void keepWide(QWidget* box)
{
    if (auto* label = qobject_cast<QLabel*>(box); label && label->wordWrap())
        return;
    const int width = widthToShow(box, widestShown(box));
    const QVariant kept = box->property(kKeptWidthProperty);
    const bool ours = kept.isValid() && kept.toInt() == box->minimumWidth();
    if (ours || box->minimumWidth() < width) {
        box->setMinimumWidth(width);
        box->setProperty(kKeptWidthProperty, width);
    }
}

// A combo box measures its items when they change: most come from the data
// after the window is built.
void keepComboWide(QComboBox* combo)
{
    keepWide(combo);
    if (combo->property("widestItemsWatched").toBool())
        return;
    combo->setProperty("widestItemsWatched", true);
    QAbstractItemModel* items = combo->model();
    const QPointer<QComboBox> guard(combo);
    auto again = [guard] {
        if (guard)
            keepWide(guard);
    };
    QObject::connect(items, &QAbstractItemModel::rowsInserted, combo, again);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, combo, again);
    QObject::connect(items, &QAbstractItemModel::modelReset, combo, again);
    QObject::connect(items, &QAbstractItemModel::dataChanged, combo, again);
}

// The signs of a value a list shows whole: a number, an amount, a date, an
// account or a JMBG is digits with these. A name may be cut where its column
// is narrow; a value never is.
constexpr char16_t kValueSigns[] = u"0123456789 .,:/-+%";

// The width of a value in one font, from the advances of its signs (digits
// set no kerning), or -1 for a text that is no value. Lists of thousands of
// rows are measured at every change, so no text is laid out for it.
class ValueWidths {
public:
    explicit ValueWidths(const QFont& font)
    {
        const QFontMetrics fm(font);
        for (int i = 0; kValueSigns[i]; ++i)
            advance_[i] = fm.horizontalAdvance(QChar(kValueSigns[i]));
    }
    int width(const QString& text) const
    {
        int width = 0;
        bool digit = false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9') {
                digit = true;
                width += advance_[u - u'0'];
                continue;
            }
            int i = 10;
            while (kValueSigns[i] && kValueSigns[i] != u)
                ++i;
            if (!kValueSigns[i])
                return -1;
            width += advance_[i];
        }
        return digit ? width : -1;
    }

private:
    int advance_[std::size(kValueSigns)] = {};
};

// Keeps the columns of one list wide enough for their widest value and their
// header: a column the window (or the user) made narrower grows to what it
// shows, and goes back to its own width once the wide values are gone.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QAbstractItemView* view, QHeaderView* header) : QObject(view), view_(view), header_(header)
    {
        setObjectName(kName);
        connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            if (!fitting_) {
                design_.insert(logical, size);
                schedule(logical);
            }
        });
        connect(header, &QHeaderView::sectionCountChanged, this, [this] { watchModel(); });
        watchModel();
    }
    static inline const QString kName = QStringLiteral("columnFitter");

    // Column `c` measured again soon, every column where `c` is -1.
    void schedule(int c = -1)
    {
        if (c < 0)
            everyColumn_ = true;
        else
            columns_.insert(c);
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { fit(); });
    }

    void fit()
    {
        pending_ = false;
        const bool every = std::exchange(everyColumn_, false);
        const QSet<int> columns = std::exchange(columns_, {});
        QAbstractItemModel* model = view_->model();
        if (!model || header_->isHidden())
            return;
        const ValueWidths normal(view_->font());
        QFont boldFont = view_->font();
        boldFont.setBold(true);
        const ValueWidths bold(boldFont);
        // A column the window gives less room than a digit is kept out of sight by its width.
        const int sightless = view_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int c = 0; c < header_->count(); ++c) {
            if ((!every && !columns.contains(c)) || header_->isSectionHidden(c)
                || header_->sectionResizeMode(c) != QHeaderView::Interactive)
                continue;
            const int now = header_->sectionSize(c);
            const int design = design_.value(c, now);
            design_.insert(c, design);
            if (design < sightless)
                continue;
            const int need = std::max(header_->sectionSizeHint(c), widestValue(*model, c, normal, bold));
            const int target = std::max(design, need);
            if (now < need || (now > target && widened_.contains(c))) {
                fitting_ = true;
                header_->resizeSection(c, target);
                fitting_ = false;
                if (target > design)
                    widened_.insert(c);
                else
                    widened_.remove(c);
            }
        }
    }

private:
    void watchModel()
    {
        QAbstractItemModel* model = view_->model();
        if (model != model_) {
            if (model_)
                disconnect(model_, nullptr, this, nullptr);
            model_ = model;
            if (model) {
                auto every = [this] { schedule(); };
                connect(model, &QAbstractItemModel::modelReset, this, every);
                connect(model, &QAbstractItemModel::layoutChanged, this, every);
                connect(model, &QAbstractItemModel::rowsInserted, this, every);
                connect(model, &QAbstractItemModel::rowsRemoved, this, every);
                connect(model, &QAbstractItemModel::headerDataChanged, this, every);
                connect(model, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex& from, const QModelIndex& to) {
                            for (int c = from.column(); c <= to.column(); ++c)
                                schedule(c);
                        });
            }
        }
        schedule();
    }

    // The width the cell with the widest value of column `c` needs.
    int widestValue(const QAbstractItemModel& model, int c, const ValueWidths& normal, const ValueWidths& bold) const
    {
        const QModelIndex root = view_->rootIndex();
        const auto* stored = qobject_cast<const TextListModel*>(&model);
        const bool emphasised = stored && stored->column(c).emphasised;
        int widest = -1;
        int widestRow = -1;
        for (int r = 0, rows = model.rowCount(root); r < rows; ++r) {
            int w;
            if (stored) {
                // The stored form shows its digits and signs as they are.
                w = (emphasised && stored->bold(r) ? bold : normal).width(stored->cell(r, c));
            } else {
                const QModelIndex index = model.index(r, c, root);
                w = (index.data(Qt::FontRole).value<QFont>().bold() ? bold : normal).width(index.data().toString());
            }
            if (w > widest) {
                widest = w;
                widestRow = r;
            }
        }
        if (widestRow < 0)
            return 0;
        const QModelIndex index = model.index(widestRow, c, root);
        QStyleOptionViewItem option;
        option.initFrom(view_);
        option.font = view_->font();
        option.fontMetrics = view_->fontMetrics();
        int need = view_->itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (auto* table = qobject_cast<const QTableView*>(view_); table && table->showGrid())
            need += 1;
        if (auto* tree = qobject_cast<const QTreeView*>(view_); tree && header_->visualIndex(c) == 0)
            need += tree->rootIsDecorated() ? tree->indentation() : 0;
        return need;
    }

    QAbstractItemView* view_;
    QHeaderView* header_;
    QPointer<QAbstractItemModel> model_;
    QHash<int, int> design_;
    QSet<int> widened_;
    QSet<int> columns_;
    bool everyColumn_ = false;
    bool fitting_ = false;
    bool pending_ = false;
};

// A list of the program, not the inside of another control (a calendar's days).
void keepColumnsWide(QAbstractItemView* view)
{
    if (view->findChild<QObject*>(ColumnFitter::kName, Qt::FindDirectChildrenOnly))
        return;
    for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w))
            return;
    }
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    if (header)
        new ColumnFitter(view, header);
}

class WidestValueKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::FontChange && type != QEvent::StyleChange)
            return false;
        if (auto* box = qobject_cast<QLineEdit*>(object)) {
            if (ownTextBox(box))
                keepWide(box);
        } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
            keepComboWide(combo);
        } else if (auto* label = qobject_cast<QLabel*>(object)) {
            if (label->property(kWidestProperty).isValid())
                keepWide(label);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(object)) {
            if (type == QEvent::Polish)
                keepColumnsWide(view);
            else if (QObject* fitter = view->findChild<QObject*>(ColumnFitter::kName, Qt::FindDirectChildrenOnly))
                static_cast<ColumnFitter*>(fitter)->schedule();
        }
        return false;
    }
};
// A box whose value the wheel turns: a list box, a date box, a number spinner.
QWidget* wheelChooser(QObject* object)
{
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return combo;
    return qobject_cast<QAbstractSpinBox*>(object);
}

class WheelOffUnfocusedBoxes : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Wheel)
            return false;
        QWidget* box = wheelChooser(object);
        if (!box)
            return false;
        if (type == QEvent::Polish) {
            // A wheel focus would be given before the wheel is seen here, so
            // the box would always count as focused.
            if (box->focusPolicy() == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()))
            return false;
        scrollHolder(box, static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }

private:
    // The nearest scrolling area round the box that moves takes the wheel.
    static void scrollHolder(QWidget* box, const QWheelEvent* wheel)
    {
        for (QWidget* w = box->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area)
                continue;
            QWidget* viewport = area->viewport();
            const QPointF global = wheel->globalPosition();
            QWheelEvent passed(viewport->mapFromGlobal(global), global, wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                               wheel->source());
            passed.setAccepted(false);
            QCoreApplication::sendEvent(viewport, &passed);
            if (passed.isAccepted())
                return;
        }
    }
};

}  // namespace

QString widestText(Widest kind)
{
    switch (kind) {
    case Widest::Text:
        return QStringLiteral("\u017divojin \u0110or\u0111evi\u0107-\u0160\u0107epanovi\u0107 iz \u010ca\u010dka 128");
    case Widest::Jmbg:
        return QStringLiteral("0101990710010");
    case Widest::Email:
        return QStringLiteral("marija.djordjevic.racunovodstvo@firma.rs");
    case Widest::Date:
        return QStringLiteral("31.12.2099");
    case Widest::Rate:
        return QStringLiteral("100.00");
    case Widest::Hours:
        return QStringLiteral("999.99");
    case Widest::Year:
        return QStringLiteral("2099");
    case Widest::Number:
        return QStringLiteral("99999");
    case Widest::Account:
        return QStringLiteral("160-0000000012345-95");
    case Widest::Reference:
        return QStringLiteral("12-3456-789012345678-9");
    case Widest::Amount:
        break;
    }
    return QStringLiteral("99,999,999.99");
}

void fitWidest(QWidget* box, Widest kind)
{
    fitWidest(box, widestText(kind));
}

void fitWidest(QWidget* box, const QString& widest)
{
    box->setProperty(kWidestProperty, widest);
    keepWide(box);
}

bool markedWidest(const QWidget* box)
{
    return box->property(kWidestProperty).isValid();
}

QString widestTextOf(const QWidget* box)
{
    const QVariant marked = box->property(kWidestProperty);
    QString text = marked.isValid() ? marked.toString() : widestText(Widest::Amount);
    if (auto* edit = qobject_cast<const QLineEdit*>(box))
        text.truncate(edit->maxLength());
    return text;
}

int widthToShow(const QWidget* box, const QString& text)
{
    const QFontMetrics fm(box->font());
    const QMargins contents = box->contentsMargins();
    // The cursor's pixel and the glyphs that reach past their advance.
    const int glyphs = fm.horizontalAdvance(text) + 1 + std::max(0, -fm.minLeftBearing())
                       + std::max(0, -fm.minRightBearing());
    const int height = std::max(box->height(), fm.height() + 8);
    if (auto* edit = qobject_cast<const QLineEdit*>(box)) {
        // What the box's frame and the style take of its width, and the two
        // pixels the box keeps free on each side of its text.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = QRect(0, 0, 1000, height);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        const int frame = 1000 - edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
        const QMargins margins = edit->textMargins();
        return glyphs + 2 * 2 + margins.left() + margins.right() + frame + contents.left() + contents.right();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(box)) {
        // What the frame and the arrow take; an editable box's text box
        // keeps two pixels free on each side, a list's label one.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.rect = QRect(0, 0, 1000, height);
        const int field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        return glyphs + (combo->isEditable() ? 2 * 2 : 2) + 1000 - field;
    }
    int extra = contents.left() + contents.right();
    if (auto* label = qobject_cast<const QLabel*>(box)) {
        extra += 2 * label->margin();
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
        if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            extra += indent;
    }
    return fm.size(0, text).width() + extra;
}

namespace {

// One filter of the kind for the whole application, installed once.
template <class Filter>
void filterApplication()
{
    static Filter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new Filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void keepTextBoxesWideEnough()
{
    filterApplication<WidestValueKeeper>();
}

void keepWheelOffUnfocusedBoxes()
{
    filterApplication<WheelOffUnfocusedBoxes>();
}

void fixSizeAtLeast(QWidget* window, int widthTwips, int heightTwips)
{
    // Polished first: that is when the boxes take their widths.
    window->ensurePolished();
    window->setFixedSize(window->minimumSizeHint().expandedTo(QSize(px(widthTwips), px(heightTwips))));
}

void setPasswordCharacter(QLineEdit* box, QChar c)
{
    auto* style = new PasswordCharacterStyle(c);
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

QTableView* storedTextTable(const QString& name, TextListModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    showListColumns(view, *model);
    // The row shown selected (clicked, or reached with the keys) is the row
    // the window's buttons act on, and a row chosen by the window is shown so.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, model, [view, model] {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        model->setSelectedRow(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(model, &TextListModel::selectedRowChanged, view, [view](int row) {
        if (row < 0)
            view->clearSelection();
        else if (!view->selectionModel()->isRowSelected(row, QModelIndex()))
            view->selectRow(row);
    });
    return view;
}

QTreeWidgetItem* itemForCommand(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (QTreeWidgetItem* item = selected.isEmpty() ? list->currentItem() : selected.first())
        return item;
    tellNoRowChosen();
    return nullptr;
}

void takeTypedChoice(QComboBox* chooser)
{
    if (!chooser->isEditable())
        return;
    const int index = chooser->findText(chooser->currentText());
    if (index >= 0 && index != chooser->currentIndex()) {
        const QSignalBlocker quiet(chooser);
        chooser->setCurrentIndex(index);
    }
}

void showListColumns(QTableView* view, const TextListModel& model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const TextListColumn& column = model.column(c);
        view->setColumnHidden(c, column.hidden);
        if (!column.hidden && column.width > 0)
            view->setColumnWidth(c, px(column.width));
    }
}

QScrollArea* scrollingPart(QWidget* content, QWidget* parent)
{
    auto* area = new WholeContentScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}
