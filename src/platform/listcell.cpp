/*
 * Reads a list cell as text, money or display form, making an amount's text only on first request.
 */
#include "platform/listcell.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"

const QString& ListCell::text() const
{
    if (kind_ == Kind::Amount) {
        text_ = amount_.toString();
        kind_ = Kind::AmountWithText;
    }
    return text_;
}

Money ListCell::amount() const
{
    return isAmount() ? amount_ : readMoney(text_);
}

QString ListCell::shown() const
{
    return isAmount() ? shownAmount(amount_) : yuToUnicode(text_);
}

bool ListCell::operator==(const ListCell& other) const
{
    // Both amount kinds count as one here, so an earlier text() call cannot change equality.
    if (isAmount() != other.isAmount())
        return false;
    return isAmount() ? amount_ == other.amount_ : text_ == other.text_;
}
