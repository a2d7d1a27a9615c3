#pragma once
// The rows of the PPP-PD list: 25 text cells and a tick per row, kept in the
// order they were added (nothing sorts them: the income-code dialog finds its
// row by the number in column 0). Only ticked rows are totalled.
#include "common/textlist.h"
#include "contracts/frmPPPPD.h"
#include "platform/money.h"
#include "returns/ppppdxml.h"
#include <array>
#include <vector>

class PPPPDListModel : public TextListModel, public PPPPDRowList {
    Q_OBJECT
public:
    static constexpr int kColumns = 25;
    enum Column { BRUTO = 10, NEZ = 16, NETO = 22, Obustave = 23, ID = 24 };

    explicit PPPPDListModel(QObject* parent = nullptr);

    // Appends a row numbered by its position; `cells` by column, column 0
    // ignored, missing ones empty. New rows start unticked.
    void appendRow(const ListCells& cells);
    bool isChecked(int row) const { return checked(row); }
    // The rows as the return's files take them.
    std::vector<PPPPDRow> exportRows() const;

    // Sums of columns 10 to 16 over the ticked rows; an empty or non-numeric
    // cell counts 0.
    std::array<Money, 7> totals() const;

    // PPPPDRowList
    int rowCount() const override { return TextListModel::rowCount(); }
    int rowCount(const QModelIndex& parent) const override { return TextListModel::rowCount(parent); }
    QString cell(int row, int column) const override { return TextListModel::cell(row, column); }
    void setCell(int row, int column, const QString& text) override { TextListModel::setCell(row, column, text); }
};
