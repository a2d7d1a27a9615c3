#include "returns/ppppdlist.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"

const std::array<PPPPDListModel::ColumnDef, PPPPDListModel::kColumns>& PPPPDListModel::columns()
{
    static const std::array<ColumnDef, kColumns> all = {{
        {"R.br", 500},           {"Ident", 650},       {"JMBG", 1200},       {"Prezime", 1400},
        {"Ime", 1400},           {"Prebiv.", 1000},    {"[ifra vr.prihoda", 1400}, {"Br.dana", 900},
        {"Br.sati", 900},        {"Fond sati", 1000},  {"BRUTO", 1000},      {"Osn.Poreza", 1200},
        {"Porez", 1000},         {"Osn.doprinosa", 1400}, {"PIO", 1000},     {"ZDR", 1000},
        {"NEZ", 1000},           {"MFP1", 1000},       {"MFP2", 1000},       {"MFP4", 1000},
        {"MFP11", 1000},         {"MFP12", 1000},      {"NETO", 1000},       {"Obustave", 1000},
        {"ID", 0},
    }};
    return all;
}

PPPPDListModel::PPPPDListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void PPPPDListModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void PPPPDListModel::appendRow(const QStringList& cells)
{
    PPPPDRow row;
    row.cells = cells.mid(0, kColumns);
    while (row.cells.size() < kColumns)
        row.cells.append(QString());
    const int position = int(rows_.size());
    row.cells[0] = QString::number(position + 1);
    beginInsertRows({}, position, position);
    rows_.push_back(std::move(row));
    endInsertRows();
}

void PPPPDListModel::setAllChecked(bool checked)
{
    for (PPPPDRow& row : rows_)
        row.checked = checked;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0), {Qt::CheckStateRole});
}

void PPPPDListModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount() || rows_[size_t(row)].checked == checked)
        return;
    rows_[size_t(row)].checked = checked;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

std::array<Money, 7> PPPPDListModel::totals() const
{
    std::array<Money, 7> sums{};
    for (const PPPPDRow& row : rows_) {
        if (!row.checked)
            continue;
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] += Money::fromDoubleOrZero(readNumber(row.cells.at(BRUTO + int(i))));
    }
    return sums;
}

QString PPPPDListModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return {};
    return rows_[size_t(row)].cells.at(column);
}

void PPPPDListModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return;
    rows_[size_t(row)].cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

int PPPPDListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rowCount();
}

int PPPPDListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant PPPPDListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PPPPDRow& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return yuToUnicode(row.cells.at(index.column()));
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return index.column() >= BRUTO ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool PPPPDListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (rows_[size_t(index.row())].checked == checked)
        return true;
    setChecked(index.row(), checked);
    emit rowCheckChanged(index.row());
    return true;
}

Qt::ItemFlags PPPPDListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PPPPDListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return yuToUnicode(QString::fromLatin1(columns()[size_t(section)].caption));
    if (role == Qt::TextAlignmentRole)
        return section >= BRUTO ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
