#pragma once
// What the outputs of a contract-income order read of its window at the
// moment of a click: the kind, the chosen order, its rate and account labels,
// the payee's net and non-taxable boxes, the row list and its totals, and the
// kind's payment accounts (none: the outputs leave the accounts out).
#include "db/uplracuniostale.h"
#include "otherincome/contractfields.h"
#include "otherincome/contractlist.h"
#include <QtCore/QDate>
#include <optional>

class ContractOrderView {
public:
    virtual ~ContractOrderView() = default;
    virtual int kind() const = 0;
    // The chooser's text (`id_noz - dd.MM.yyyy - Naziv`, stored form).
    virtual QString orderText() const = 0;
    virtual QDate orderDate() const = 0;
    // The labels and boxes by field (lblPOrez, lblNorm, lblRacun, txtNeto, ...).
    virtual const ContractSheet& fields() const = 0;
    virtual const TextListModel& orderRows() const = 0;
    virtual ContractList::Totals totals() const = 0;
    virtual const std::optional<UplatniRacuniOstale::Racuni>& accounts() const = 0;
    bool mImaRacune() const { return accounts().has_value(); }
};
