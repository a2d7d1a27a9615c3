#pragma once
// An order as a window would show it, without the window: the kind, the
// chooser's text and date, the sheet's labels, the row list with its totals
// and the kind's accounts.
#include "otherincome/contractview.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <map>

// The messages `ui` showed, without the questions it asked.
inline QStringList warningsShown(const ScriptedMessageService& ui)
{
    QStringList list;
    for (const ScriptedMessageService::Shown& s : ui.shown())
        if (s.kind == ScriptedMessageService::Shown::Message)
            list << s.text;
    return list;
}

class FixedOrderView : public ContractOrderView {
public:
    explicit FixedOrderView(int kind = 3) : kind_(kind), rows_(ContractList::columns()) {}

    int kind() const override { return kind_; }
    QString orderText() const override { return QStringLiteral("12 - 10.03.2024 - Ugovori"); }
    QDate orderDate() const override { return QDate(2024, 3, 10); }
    const ContractSheet& fields() const override { return sheet_; }
    const TextListModel& orderRows() const override { return rows_; }
    ContractList::Totals totals() const override { return ContractList::sum(rows_.rows()); }
    const std::optional<UplatniRacuniOstale::Racuni>& accounts() const override { return accounts_; }

    // A row of payee `id` with the cells given by column; the name from the id.
    void add(qint64 id, const std::map<int, QString>& cells)
    {
        TextListRow r;
        r.cells.resize(ContractList::kBrojKolona);
        r.cells[ContractList::kIme] = QStringLiteral("Prezime%1 Ime%1").arg(id);
        r.cells[ContractList::kId] = QString::number(id);
        r.cells[ContractList::kJmbg] = QStringLiteral("01019907100%1").arg(id);
        for (const auto& [column, text] : cells)
            r.cells[std::size_t(column)] = text;
        rows_.appendRow(std::move(r));
    }
    // A row of gross, tax and the six contributions (in list order) and the net.
    void addAmounts(qint64 id, double bruto, double porez, std::array<double, 6> doprinosi, double neto)
    {
        using namespace ContractList;
        std::map<int, QString> c{{kBruto, plainNumber(bruto)}, {kPorez, plainNumber(porez)}, {kNeto, plainNumber(neto)}};
        for (int i = 0; i < 6; ++i)
            c[kPio + i] = plainNumber(doprinosi[std::size_t(i)]);
        c[kObaveza] = plainNumber(bruto + doprinosi[3] + doprinosi[4] + doprinosi[5]);
        add(id, c);
    }

    int kind_;
    TextListModel rows_;
    ContractSheet sheet_;
    std::optional<UplatniRacuniOstale::Racuni> accounts_;
};
