#pragma once
// The one model of every on-screen list of stored text: the run list, the
// return rows, the PPP-PD list, the recapitulations, the employee lists.
// Cells hold the stored (YU-ASCII) form, or an amount as the money type, and
// readers take them by column index; the display role shows texts as letters
// and amounts in the one form of an amount, so the screen and the
// spreadsheet export show what people read.
#include "platform/listcell.h"
#include "platform/money.h"
#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <cstdint>
#include <optional>
#include <vector>

struct TextListColumn {
    QString header;           // stored form
    int width = 0;            // twips
    bool right = false;       // right-aligned
    bool hidden = false;      // kept out of sight; readers still take it
    bool tinted = false;      // drawn in its row's colour
    bool emphasised = false;  // bold where its row is bold
    bool ticked = false;      // carries its row's tick box
};

struct TextListRow {
    ListCells cells;
    bool bold = false;
    bool checked = false;
    QColor color;  // invalid: the list's own
    // A cell's own colour, over the row's in any column; absent or invalid:
    // the row's (the ledger marks one account of a line).
    std::vector<QColor> cellColors;
};

class TextListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Column = TextListColumn;
    using Row = TextListRow;

    explicit TextListModel(std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<Column>& columns() const { return columns_; }
    const Column& column(int c) const { return columns_.at(std::size_t(c)); }
    void setColumn(int c, const Column& column);

    // Every row gets exactly one cell per column.
    void setRows(std::vector<Row> rows);
    void appendRow(Row row);
    // One row replaced in place, without a reset of the list (a posting recolours its row only).
    void setRow(int row, Row value);
    void removeListRow(int row);
    void clear();
    const std::vector<Row>& rows() const { return rows_; }
    // The rows handed over whole, the list left empty: a list made aside
    // takes effect in another without a copy.
    std::vector<Row> takeRows();

    // The stored text of a cell (an amount's plain form); "" outside the list.
    const QString& cell(int row, int column) const;
    // A cell's amount (ListCell::amount); 0 outside the list.
    Money amount(int row, int column) const;
    // The code or id a cell begins with (leadingCode); 0 outside the list.
    int code(int row, int column) const;
    // The cells of a row as text; empty outside the list.
    QStringList texts(int row) const;
    // False, and nothing written, when the cell does not exist.
    bool setCell(int row, int column, ListCell value);

    // The cell's own colour, else the row's in a tinted column, else invalid
    // (the list's default).
    QColor cellColor(int row, int column) const;
    // False, and nothing changed, when the cell does not exist.
    bool setCellColor(int row, int column, const QColor& color);
    bool bold(int row) const;
    bool checked(int row) const;
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);

    // Ascending by the text of one column in the order of the Serbian
    // alphabet, letter case ignored; rows of equal text keep their order.
    void sortByText(int column);

    // The selected row, -1 when none; kept here so readers need no view.
    int selectedRow() const { return selected_; }
    void setSelectedRow(int row);

signals:
    void selectedRowChanged(int row);
    // The user ticked or unticked one row.
    void rowCheckChanged(int row);

private:
    bool inside(int row, int column) const;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int selected_ = -1;
};

// Told when a command that acts on the chosen row of a list finds none.
void tellNoRowChosen();
// The selected row of `list` for a command that acts on it; without one the
// user is told so and nothing comes back.
std::optional<int> rowForCommand(const TextListModel& list);

// Columns of the given captions (stored form), left-aligned, of the view's own width.
std::vector<TextListColumn> textColumns(const QStringList& headers);

// The sort key of a stored text in the order of the Serbian alphabet (see sortByText).
QString serbianSortKey(const QString& stored);
