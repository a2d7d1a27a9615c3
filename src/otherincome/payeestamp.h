#pragma once
// The calculation of the payee an order window shows, kept as a value, and
// the one guard every order window posts a payee through (contract incomes,
// advances, awards, severance). The payee's amount is typed into the net
// box or the gross box; the calculation from it writes the rest. A posting
// writes that calculation, never what a box holds beside it: when an input
// changed since (a rate, the non-taxable part, the amount) it calculates
// again from the box the calculation started from, and a stored row shown
// again is posted only as the calculation the order's inputs now give.
#include "calc/calculationstamp.h"
#include "db/ostalezarade.h"
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class Database;

// The ids of a sheet kind's fields, with room for one more.
template <class F, std::size_t N>
std::vector<int> fieldIds(const F (&fields)[N])
{
    std::vector<int> ids;
    ids.reserve(N + 1);
    for (F f : fields)
        ids.push_back(int(f));
    return ids;
}

class PayeeStamp {
public:
    // `inputs` and `results` with their captions, as the stamp keeps them;
    // `net` and `gross` the two amount boxes among them.
    PayeeStamp(std::vector<CalculationStamp::Input> inputs, std::vector<CalculationStamp::Input> results, int net,
               int gross);

    // Runs `rule`, the calculation from the amount box `from`, which writes
    // the fields `written`. A value beyond the money range empties them,
    // keeps the posting refused naming `from`, and the MoneyRangeError goes
    // on for the caller to tell.
    void calculate(Sheet& sheet, int from, std::span<const int> written, const std::function<void()>& rule);
    // Nothing shown is a calculation (no payee, a new one, another order).
    void clear();
    // A stored row shown. It is the calculation `clean(from)` makes from the
    // first box of `from` whose calculation with the inputs shown gives
    // every amount it shows; true then. Otherwise (the order's rates or
    // non-taxable part changed since it was posted) its posting calculates
    // it again from its net. `clean` gives nothing where it calculates
    // nothing; a value beyond the money range is none either.
    using Clean = std::function<std::optional<Sheet>(int from)>;
    bool stored(const Sheet& shown, std::initializer_list<int> from, const Clean& clean);

    // The last calculation's results left the money range.
    bool outOfRange() const { return outOfRange_; }
    // The amount box the calculation shown started from.
    std::optional<int> from() const { return from_; }

    // The one guard of a posting. The calculation shown when it is current;
    // otherwise `recalculate` runs from the box it started from and a
    // calculation that succeeds is posted, else the posting is refused
    // naming the box (`kako` says how to calculate). A gross of 0 from an
    // empty or 0 amount box is refused naming that box. Gives the row to
    // post: the sheet with every result as calculated; nothing after the
    // message.
    std::optional<Sheet> toPost(Sheet& sheet, const std::function<void(int from)>& recalculate, const QString& kako);

    // A value of the row and the box it comes from (-1: none).
    struct Value {
        const char* column;
        QVariant value;
        int field = -1;
    };
    // What every payee row carries of `row`: the net, the tax rate and the
    // tax, the non-taxable part up to the gross, and the gross.
    std::vector<Value> taxed(const Sheet& row, int porezStopa, int porez, int neoporezivi) const;
    // Writes the payee's row (OstaleZarade::snimiObracun); a value its
    // column refuses is told as a refusal naming its box.
    qint64 write(Database& db, qint64 idNoz, qint64 idRadnik, bool prvi, const std::vector<Value>& values) const;

private:
    // The refusal of a gross of 0 calculated from the empty or 0 box `field`.
    void refuseZero(int field) const;

    CalculationStamp stamp_;
    int net_, gross_;
    std::vector<int> compared_;
    std::optional<int> from_;
    bool outOfRange_ = false;
};
