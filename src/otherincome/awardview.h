#pragma once
// What the outputs of a jubilee or annual award order read of its window at
// the moment of a click: the kind, the chosen order, the row list (10 or 14
// columns), the total boxes, and the tax rate and tax account labels.
#include "common/textlist.h"
#include "otherincome/awardcalculation.h"
#include <QtCore/QString>

class AwardOrderView {
public:
    virtual ~AwardOrderView() = default;
    // 1 jubilee, 2 annual.
    virtual int kind() const = 0;
    // The chooser's text (`id_noz - dd.MM.yyyy - Naziv`, stored form).
    virtual QString orderText() const = 0;
    virtual const TextListModel& orderRows() const = 0;
    virtual AwardList::Totals totals() const = 0;
    // The captions of lblPOrez and lblRacun_Porez.
    virtual QString taxRate() const = 0;
    virtual QString taxAccount() const = 0;
};
