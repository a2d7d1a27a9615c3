#pragma once
// The rows of the PPP-PD list: 25 text cells and a tick per row, kept in the
// order they were added (nothing sorts them: the income-code dialog finds its
// row by the number in column 0). Only ticked rows are totalled.
#include "contracts/frmPPPPD.h"
#include "platform/money.h"
#include "returns/ppppdxml.h"
#include <QtCore/QAbstractTableModel>
#include <array>
#include <vector>

class PPPPDListModel : public QAbstractTableModel, public PPPPDRowList {
    Q_OBJECT
public:
    static constexpr int kColumns = 25;
    enum Column { BRUTO = 10, NEZ = 16, NETO = 22, Obustave = 23, ID = 24 };
    // Caption and width in twips of each column.
    struct ColumnDef {
        const char* caption;
        int width;
    };
    static const std::array<ColumnDef, kColumns>& columns();

    explicit PPPPDListModel(QObject* parent = nullptr);

    void clear();
    // Appends a row numbered by its position; `cells` by column, column 0
    // ignored, missing ones empty. New rows start unticked.
    void appendRow(const QStringList& cells);
    void setAllChecked(bool checked);
    void setChecked(int row, bool checked);
    bool isChecked(int row) const { return rows_.at(size_t(row)).checked; }
    const std::vector<PPPPDRow>& rows() const { return rows_; }

    // Sums of columns 10 to 16 over the ticked rows; an empty or non-numeric
    // cell counts 0.
    std::array<Money, 7> totals() const;

    // PPPPDRowList
    int rowCount() const override { return int(rows_.size()); }
    QString cell(int row, int column) const override;
    void setCell(int row, int column, const QString& text) override;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user ticked or unticked one row.
    void rowCheckChanged(int row);

private:
    std::vector<PPPPDRow> rows_;
};
