/*
 * Supplies the shared workings of a calculation window that edits one employee's sheet beside a
 * list of employees. A derived window creates its controls and then calls initCalculationWindow(),
 * which stores the binding, listens for a new employee number and filters the events of the child
 * widgets. Keys, double clicks and activation end in guarded(), which runs the action, reports a
 * failure and calls showSheet(). During quietly() the flag quiet_ holds back the redraw for each
 * employee. The list helpers work on the TextListModel behind a table and replace just the rows
 * that differ when few do.
 */
#include "calc/calcwindow.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/sheet.h"
#include "calc/sheetbinding.h"
#include "common/textlist.h"
#include "common/textselection.h"
#include "db/deductionlines.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

namespace CalcBoxRange {

NumberRange employee()
{
    // 0 too: posting says itself that number 0 is no employee.
    return NumberRange::whole(0, 2147483647);
}

NumberRange coefficient()
{
    return {0, 1000, 4};
}

NumberRange grade()
{
    return {0, 10, 4};
}

NumberRange previousYears()
{
    return {0, 99, 4};
}

NumberRange previousMonths()
{
    return {0, 12, 4};
}

NumberRange previousDays()
{
    return {0, 31, 4};
}

NumberRange price()
{
    // Takes the limits of an amount and changes just the number of decimals; written() and
    // computed() do the same.
    NumberRange range = NumberRange::amount();
    range.decimals = 4;
    return range;
}

NumberRange written()
{
    NumberRange range = NumberRange::amount();
    range.decimals = 99;
    return range;
}

NumberRange computed()
{
    NumberRange range = NumberRange::amount(true);
    range.decimals = 99;
    return range;
}

NumberRange computedCount()
{
    return {-1e9, 1e9, 99};
}

}  // namespace CalcBoxRange

CalculationWindowBase::CalculationWindowBase(QWidget* parent) : QWidget(parent) {}

bool CalculationWindowBase::typedNumbersTaken() const
{
    // Without a binding, before initCalculationWindow() or after unbind(), the answer is false, so
    // a handler that asks first does not go on.
    return binding_ && binding_->typedNumbersTaken();
}

CalculationWindowBase::~CalculationWindowBase()
{
    // The child widgets are deleted by the QWidget destructor, which runs after this body, so the
    // binding ends while they still exist.
    unbind();
}

void CalculationWindowBase::initCalculationWindow(Sheet& sheet, int idField, std::unique_ptr<SheetBinding> binding,
                                                  QTableView* list, const QStringList& selectAll,
                                                  const QString& failure)
{
    sheet_ = &sheet;
    idField_ = idField;
    binding_ = std::move(binding);
    list_ = list;
    selectAll_ = selectAll;
    failure_ = failure;
    // The box is found by its object name, which must equal the sheet's name for the field;
    // otherwise idBox_ is null and Enter opens no register.
    idBox_ = findChild<QLineEdit*>(sheet.fields().name(idField));
    // After the loading hooks the sheet holds the employee: every way of
    // choosing one shows the same.
    sheet.onChange(idField, [this](Sheet&, int) {
        if (!quiet_)
            showSheet();
    });
    connect(list_, &QTableView::doubleClicked, this, [this] { chooseListRow(); });
    // Covers the widgets that exist at this moment, the list's viewport among them. A control
    // created later gets none of the shared keys or the selecting of text.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void CalculationWindowBase::unbind()
{
    binding_.reset();
}

QStringList CalculationWindowBase::boundFields() const
{
    return binding_ ? binding_->boundFields() : QStringList();
}

std::vector<CalcListColumn> CalculationWindowBase::deductionColumns()
{
    // One width per deduction column, in the order of DeductionLine::Column; a new column needs
    // its width added here, or the loop reads past the array.
    const int widths[] = {1000, 1200, 1200, 800, 1200, 2000, 2000, 2000};
    std::vector<CalcListColumn> columns;
    for (int i = 0; i < DeductionLine::ColumnCount; ++i)
        columns.push_back({deductionHeaders()[std::size_t(i)], widths[i],
                           i == DeductionLine::IznosDin || i == DeductionLine::Valuta || i == DeductionLine::Kurs});
    return columns;
}

void CalculationWindowBase::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        reportError(failure_, e);
    } catch (...) {
        reportError(failure_, QStringLiteral("Nepoznata greska."));
    }
    // Runs after a failure too, since the action may have changed part of the sheet. It has its
    // own try because showSheet() can fail as well.
    try {
        showSheet();
    } catch (const std::exception& e) {
        reportError(failure_, e);
    }
}

void CalculationWindowBase::quietly(const std::function<void()>& batch)
{
    // quiet_ is a plain flag, not a counter, so calls must not nest: the end of an inner one would
    // end the quiet of the outer.
    quiet_ = true;
    if (binding_)
        binding_->pause();
    // The scope guard also runs when the batch throws, so the window cannot stay quiet with its
    // binding paused. showSheet() is not called here; a surrounding guarded() does that.
    const auto shown = qScopeGuard([this] {
        quiet_ = false;
        if (binding_)
            binding_->resume();
    });
    batch();
}

std::optional<CalculationListWindow::Row> CalculationWindowBase::selectedRow() const
{
    // A table without a current row gives an invalid index, whose row is -1, the same as having no
    // list.
    const int row = list_ ? list_->currentIndex().row() : -1;
    if (row < 0)
        return std::nullopt;
    const TextListModel& rows = rowsOf(list_);
    return Row{rows.cell(row, 0), yuToUnicode(rows.cell(row, 1))};
}

void CalculationWindowBase::setIdRadnikText(const QString& text)
{
    // Setting the field fires the change handler, which shows the sheet unless quiet; guarded()
    // then shows it once more, so showSheet() must bear repeated calls.
    guarded([this, &text] { sheet_->setText(idField_, text); });
}

void CalculationWindowBase::chooseListRow()
{
    const int row = list_->currentIndex().row();
    const TextListModel& rows = rowsOf(list_);
    if (rows.rowCount() == 0 || row < 0)
        return;
    setIdRadnikText(QString::number(rows.code(row, 1)));
}

TextListModel& CalculationWindowBase::rowsOf(const QTableView* list)
{
    // The cast is unchecked: the list must carry a TextListModel, as those from makeList() do.
    return *static_cast<TextListModel*>(list->model());
}

QTableView* CalculationWindowBase::makeList(const QString& name, QWidget* parent,
                                            const std::vector<CalcListColumn>& columns)
{
    std::vector<TextListColumn> shown;
    shown.reserve(columns.size());
    for (const CalcListColumn& c : columns) {
        TextListColumn column{c.header, c.width, c.right};
        column.hidden = c.width == 0;
        column.tinted = true;
        column.ticked = c.ticked;
        shown.push_back(column);
    }
    auto* model = new TextListModel(std::move(shown));
    QTableView* list = storedTextTable(name, model, parent);
    // A view does not own its model, so the list is made its parent and deletes it along with
    // itself.
    model->setParent(list);
    list->horizontalHeader()->setSectionsClickable(true);
    return list;
}

namespace {

TextListRow listRow(const CalcListRow& row)
{
    TextListRow out;
    out.cells = row.cells;
    out.checked = row.tick;
    // Other rows keep an invalid colour, and sameRow() relies on that to tell red rows from plain
    // ones.
    if (row.red)
        out.color = QColor(255, 0, 0);
    return out;
}

bool sameRow(const TextListModel& model, int i, const CalcListRow& row)
{
    const TextListRow& shown = model.rows()[std::size_t(i)];
    if (shown.color.isValid() != row.red || shown.checked != row.tick)
        return false;
    // Cells missing at the end of a row count as empty, so a row of two cells matches a shown row
    // of three whose last is empty.
    const ListCell none;
    for (std::size_t c = 0; c < std::size_t(model.columnCount()); ++c)
        if (shown.cells[c] != (c < row.cells.size() ? row.cells[c] : none))
            return false;
    return true;
}

}  // namespace

void CalculationWindowBase::showRow(QTableView* list, int row, const CalcListRow& value)
{
    TextListModel& model = rowsOf(list);
    if (row >= 0 && row < model.rowCount() && !sameRow(model, row, value))
        model.setRow(row, listRow(value));
}

void CalculationWindowBase::fillRows(QTableView* list, const std::vector<CalcListRow>& rows)
{
    TextListModel& model = rowsOf(list);
    // With 1000 rows, 250 changed ones are replaced in place (250 * 4 = 1000) and 251 cause a
    // rebuild. With 100 rows the fixed limit decides: 64 in place, 65 a rebuild.
    if (model.rowCount() == int(rows.size())) {
        std::vector<int> changed;
        for (int i = 0; i < int(rows.size()); ++i)
            if (!sameRow(model, i, rows[std::size_t(i)]))
                changed.push_back(i);
        // A few rows are shown anew in place; most of the list, at once.
        if (changed.size() <= 64 || changed.size() * 4 <= rows.size()) {
            for (int i : changed)
                model.setRow(i, listRow(rows[std::size_t(i)]));
            return;
        }
    }
    // The selection is kept by position, not by employee: after a rebuild the same row number is
    // current again, or is not restored if the list became shorter.
    const int selected = list->currentIndex().row();
    std::vector<TextListRow> shown;
    shown.reserve(rows.size());
    for (const CalcListRow& row : rows)
        shown.push_back(listRow(row));
    model.setRows(std::move(shown));
    if (selected >= 0 && selected < model.rowCount())
        list->setCurrentIndex(model.index(selected, 0));
}

bool CalculationWindowBase::sharedKey(QObject* watched, QKeyEvent* key)
{
    // Enter on the numeric keypad carries the keypad modifier; dropping it lets that key count as
    // plain Enter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_T && mods == Qt::ControlModifier) {
        TraziZaposlenog(this, true);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || mods != Qt::NoModifier)
        return false;
    if (watched == idBox_) {
        ProgramState& ps = programState();
        // The caller and the choosing mode are set before the register opens, so they are already
        // in place while it is being created.
        ps.gPozivalacZaposleni = this;
        ps.gIzborZaposleni = true;
        WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
        return true;
    }
    if (watched == list_) {
        chooseListRow();
        return true;
    }
    return false;
}

bool CalculationWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (sharedKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // Mouse events of a table arrive at its viewport, while key presses arrive at the table
        // itself, hence the different comparison in sharedKey().
        if (list_ && watched == list_->viewport()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // Set before the menu appears: popup() returns at once, and the chosen action runs
                // later, when it needs to know which window it is for.
                programState().gPozivalacPopUp = this;
                if (frmGlavni* main = frmGlavni::instance(); main && main->mnuPopUp)
                    main->mnuPopUp->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && selectAll_.contains(box->objectName()))
            SelektujTekst(box);
        // The event is not consumed, so the box still handles its own focus change.
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CalculationWindowBase::event(QEvent* event)
{
    // Outside the main window the window itself is what becomes active.
    if (event->type() == QEvent::WindowActivate && isWindow())
        guarded([this] { activated(); });
    return QWidget::event(event);
}

void CalculationWindowBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The MDI frame becomes the parent only after construction, so the connection waits for the
    // first show inside one. connected_ keeps later shows from connecting again, which would run
    // activated() several times per activation.
    if (!connected_) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (QMdiArea* area = frame->mdiArea()) {
                connected_ = true;
                connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
                    if (active == frame)
                        guarded([this] { activated(); });
                });
            }
        }
    }
    // Runs at every show, also where there is no MDI frame. One opening can therefore call
    // activated() more than once, and overrides must allow for it.
    guarded([this] { activated(); });
}
