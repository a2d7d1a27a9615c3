/*
 * Keeps a flat table of rows in memory for Qt views and answers the same cells by row and column
 * number for code that has no view. The number of columns is fixed at construction, and the
 * setters that take rows fit their cells to it, so a position that inside() accepts can be read
 * without a further check. Changes are announced through the model's signals in step with the
 * data. The selected row is kept beside the rows and corrected when they are removed, sorted or
 * replaced whole. Sorting compares keys from serbianSortKey, and rowForCommand turns the selection
 * into a row number or a message.
 */
#include "common/textlist.h"
#include "common/typedcodes.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QFont>
#include <algorithm>
#include <numeric>

TextListModel::TextListModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

int TextListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and a cell of a flat table has no children, so it gets 0; the same
    // holds for columnCount.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

namespace {
QVariant alignment(const TextListColumn& column)
{
    // Cells and captions both take their alignment from here, so a caption stands over its values.
    return QVariant::fromValue(Qt::Alignment((column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
}
}  // namespace

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !inside(index.row(), index.column()))
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    const Column& column = columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[std::size_t(index.column())].shown();
    case Qt::ForegroundRole:
        // A cell's own colour wins in any column, while the row's colour needs a tinted one. The
        // cellColors vector may be shorter than the row, because setCellColor grows it no further
        // than the cell it colours, so its size is tested before the lookup. An empty QVariant
        // leaves the view its default colour.
        if (std::size_t(index.column()) < row.cellColors.size() && row.cellColors[std::size_t(index.column())].isValid())
            return row.cellColors[std::size_t(index.column())];
        return column.tinted && row.color.isValid() ? QVariant(row.color) : QVariant();
    case Qt::FontRole:
        if (column.emphasised && row.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::CheckStateRole:
        // An empty value means no tick box at all, while Unchecked draws an empty box, so the two
        // must not be mixed up.
        return column.ticked ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(column);
    default:
        return {};
    }
}

bool TextListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // What a view can write is the tick of a ticked column and nothing else; texts are changed
    // through setCell.
    if (!index.isValid() || !inside(index.row(), index.column()) || role != Qt::CheckStateRole
        || !column(index.column()).ticked)
        return false;
    const bool tick = value.toInt() == Qt::Checked;
    if (checked(index.row()) == tick)
        return true;
    setChecked(index.row(), tick);
    // Emitted here and not in setChecked: a tick set by code reaches the views through dataChanged
    // without being reported as the user's. A repeated value has already returned above, so a
    // handler hears of real changes.
    emit rowCheckChanged(index.row());
    return true;
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // column() throws for an index outside the list, so the bounds are tested before it is asked.
    if (index.isValid() && index.column() < int(columns_.size()) && column(index.column()).ticked)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return yuToUnicode(columns_[std::size_t(section)].header);
    if (role == Qt::TextAlignmentRole)
        return alignment(columns_[std::size_t(section)]);
    return {};
}

void TextListModel::setColumn(int c, const Column& column)
{
    // A column is replaced and never added or removed, which keeps the cell count of the stored
    // rows right. An index outside the columns throws from at().
    columns_.at(std::size_t(c)) = column;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void TextListModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Short rows are filled with default cells and long ones are cut before the reset ends and a
    // view may read them. With 5 columns, a row of 3 cells gets 2 more and a row of 7 loses its
    // last 2.
    for (Row& r : rows_)
        r.cells.resize(columns_.size());
    selected_ = -1;
    endResetModel();
    emit selectedRowChanged(-1);
}

std::vector<TextListModel::Row> TextListModel::takeRows()
{
    beginResetModel();
    std::vector<Row> taken = std::move(rows_);
    // The standard leaves a moved-from vector in an unspecified state, so it is emptied before the
    // reset ends and rowCount is asked again.
    rows_.clear();
    selected_ = -1;
    endResetModel();
    emit selectedRowChanged(-1);
    return taken;
}

void TextListModel::appendRow(Row row)
{
    row.cells.resize(columns_.size());
    const int position = int(rows_.size());
    // The new row goes after the last one, so the selected row keeps its number and needs no
    // correction.
    beginInsertRows({}, position, position);
    rows_.push_back(std::move(row));
    endInsertRows();
}

void TextListModel::setRow(int row, Row value)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    value.cells.resize(columns_.size());
    rows_[std::size_t(row)] = std::move(value);
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void TextListModel::removeListRow(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    // Say row 2 of 5 is selected and removed. A view that has moved its highlight to 3 through
    // setSelectedRow leaves selected_ at 3, which is lowered to 2, the same row at its new place.
    // Without a view selected_ is still 2 and becomes -1.
    endRemoveRows();
    // A view moves its highlight to the next row while the row goes, before
    // the rows below it move up: what it chose is counted as they stood.
    if (selected_ == row)
        setSelectedRow(-1);
    else if (selected_ > row)
        setSelectedRow(selected_ - 1);
}

void TextListModel::clear()
{
    setRows({});
}

bool TextListModel::inside(int row, int column) const
{
    return row >= 0 && row < int(rows_.size()) && column >= 0 && column < int(columns_.size());
}

const QString& TextListModel::cell(int row, int column) const
{
    // The result is a reference, so a position outside the list needs a string that outlives the
    // call.
    static const QString none;
    if (!inside(row, column))
        return none;
    return rows_[std::size_t(row)].cells[std::size_t(column)].text();
}

Money TextListModel::amount(int row, int column) const
{
    if (!inside(row, column))
        return Money();
    return rows_[std::size_t(row)].cells[std::size_t(column)].amount();
}

int TextListModel::code(int row, int column) const
{
    return leadingCode(cell(row, column));
}

QStringList TextListModel::texts(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        return {};
    QStringList texts;
    texts.reserve(qsizetype(columns_.size()));
    for (const ListCell& cell : rows_[std::size_t(row)].cells)
        texts.append(cell.text());
    return texts;
}

bool TextListModel::setCell(int row, int column, ListCell value)
{
    if (!inside(row, column))
        return false;
    rows_[std::size_t(row)].cells[std::size_t(column)] = std::move(value);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
    return true;
}

bool TextListModel::setCellColor(int row, int column, const QColor& color)
{
    if (!inside(row, column))
        return false;
    std::vector<QColor>& colors = rows_[std::size_t(row)].cellColors;
    // The cells skipped by the growth get invalid colours, which read as no colour of their own.
    // Colouring column 3 of a row without colours makes four entries, the first three invalid.
    // Passing an invalid colour takes a cell's own colour away again.
    if (colors.size() <= std::size_t(column))
        colors.resize(std::size_t(column) + 1);
    colors[std::size_t(column)] = color;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::ForegroundRole});
    return true;
}

QColor TextListModel::cellColor(int row, int column) const
{
    if (!inside(row, column))
        return {};
    // The same order of choice as the ForegroundRole branch of data(); a change to one must be
    // made in the other, or readers and screen will disagree.
    const Row& r = rows_[std::size_t(row)];
    if (std::size_t(column) < r.cellColors.size() && r.cellColors[std::size_t(column)].isValid())
        return r.cellColors[std::size_t(column)];
    if (!columns_[std::size_t(column)].tinted)
        return {};
    return r.color;
}

bool TextListModel::bold(int row) const
{
    return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].bold;
}

bool TextListModel::checked(int row) const
{
    return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].checked;
}

void TextListModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= int(rows_.size()) || rows_[std::size_t(row)].checked == checked)
        return;
    rows_[std::size_t(row)].checked = checked;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1), {Qt::CheckStateRole});
}

void TextListModel::setAllChecked(bool checked)
{
    for (Row& row : rows_)
        row.checked = checked;
    // One signal covers the whole block of rows. An empty list has no row 0 to name as its corner,
    // so nothing is emitted.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1), {Qt::CheckStateRole});
}

std::vector<TextListColumn> textColumns(const QStringList& headers)
{
    std::vector<TextListColumn> columns;
    columns.reserve(std::size_t(headers.size()));
    for (const QString& header : headers)
        columns.push_back({header});
    return columns;
}

// Stored texts in the order of the Serbian alphabet, without regard to case:
// the YU-ASCII letters right after their base letter (C, C-caron, C-acute;
// D, D-stroke; S, S-caron; Z, Z-caron), blanks, digits and signs before the
// letters, any other character after them.
QString serbianSortKey(const QString& stored)
{
    QString key(stored.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i].unicode();
        // Letters are spread four apart from 0x1000, which leaves room for the variants of a base
        // letter. C gives 0x1008, C-caron 0x1009, C-acute 0x100A and D 0x100C. Other characters
        // below 0x80 keep their value and so sort before 0x1000, while the rest get the top bit
        // set and sort after Z.
        auto letter = [](char16_t base, int after) { return char16_t(0x1000 + (base - u'A') * 4 + after); };
        char16_t k;
        switch (c) {
        case u'^': case u'~': k = letter(u'C', 1); break;
        case u']': case u'}': k = letter(u'C', 2); break;
        case u'\\': case u'|': k = letter(u'D', 1); break;
        case u'[': case u'{': k = letter(u'S', 1); break;
        case u'@': case u'`': k = letter(u'Z', 1); break;
        default:
            if (c >= u'a' && c <= u'z')
                k = letter(char16_t(c - u'a' + u'A'), 0);
            else if (c >= u'A' && c <= u'Z')
                k = letter(c, 0);
            else
                k = c < 0x80 ? c : char16_t(c | 0x8000);  // anything else after the letters
            break;
        }
        key[i] = QChar(k);
    }
    return key;
}

void TextListModel::sortByText(int column)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    // The keys are made once per row and not inside the comparison, which runs many more times
    // than there are rows.
    std::vector<QString> keys;
    keys.reserve(rows_.size());
    for (const Row& r : rows_)
        keys.push_back(serbianSortKey(r.cells[std::size_t(column)].text()));
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // A sort keeps the rows chosen and the view's selection on them.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    // The inverse of order: order gives the old row for a new place, position the new place of an
    // old row. Texts C, A, B give order 1, 2, 0 and position 2, 0, 1.
    std::vector<int> position(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(rows_[order[i]]));
        position[order[i]] = int(i);
    }
    rows_ = std::move(sorted);
    // Views hold their selection and current cell as persistent indexes, which Qt does not move by
    // itself in a layout change. They are mapped from old to new row here, before layoutChanged
    // tells the views to use them.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(position[std::size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    // The number is moved before layoutChanged, so a listener that asks for the selected row gets
    // the sorted one. The signal after it reports a new number for the same row.
    const int selected = selected_;
    if (selected >= 0)
        selected_ = position[std::size_t(selected)];
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (selected_ != selected)
        emit selectedRowChanged(selected_);
}

void TextListModel::setSelectedRow(int row)
{
    // A number outside the list counts as no selection. The test for an unchanged row below stops
    // a view and the model from answering each other without end.
    if (row < -1 || row >= int(rows_.size()))
        row = -1;
    if (row == selected_)
        return;
    selected_ = row;
    emit selectedRowChanged(row);
}

void tellNoRowChosen()
{
    messages().message(QStringLiteral("Niste izabrali red na listi!"), MessageIcon::Warning);
}

std::optional<int> rowForCommand(const TextListModel& list)
{
    const int row = list.selectedRow();
    if (row >= 0 && row < list.rowCount())
        return row;
    tellNoRowChosen();
    return std::nullopt;
}
