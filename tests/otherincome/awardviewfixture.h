#pragma once
// An award order as its outputs see it, without any window: the rows, the
// totals and the labels set by the test.
#include "otherincome/awardview.h"

class FixedView : public AwardOrderView {
public:
    explicit FixedView(int kind) : kind_(kind), rows_(AwardList::columns(kind)) {}
    int kind() const override { return kind_; }
    QString orderText() const override { return QStringLiteral("7 - 10.05.2024 - Nagrade"); }
    const TextListModel& orderRows() const override { return rows_; }
    AwardList::Totals totals() const override { return totals_; }
    QString taxRate() const override { return rate_; }
    QString taxAccount() const override { return taxAccount_; }
    QString taxReference() const override { return taxReference_; }
    QString debitReference() const override { return debitReference_; }
    Money nonTaxableAmount() const override { return nonTaxable_; }
    QDate orderDate() const override { return date_; }

    // A row of the list; cells left out stay empty.
    void add(std::vector<QString> cells)
    {
        cells.resize(std::size_t(rows_.columnCount()));
        TextListRow r;
        r.cells = std::move(cells);
        rows_.appendRow(std::move(r));
    }

    int kind_;
    TextListModel rows_;
    AwardList::Totals totals_;
    QString rate_ = QStringLiteral("10");
    QString taxAccount_ = QStringLiteral("840-4848-37");
    QString taxReference_, debitReference_;
    Money nonTaxable_;
    QDate date_{2024, 5, 10};
};
