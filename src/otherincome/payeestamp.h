#pragma once
// The calculation of the payee an order window shows, kept as a value, and
// the one guard every order window posts a payee through (contract incomes,
// advances, awards, severance). The payee's amount is typed into the net
// box or the gross box; the calculation from it writes the rest. A posting
// writes that calculation as the screen shows it at the click, never what a
// box holds beside it nor amounts the screen did not show: when an input
// changed since (a rate, the non-taxable part, the days) it calculates again
// from the box the calculation started from and posts only what gives the
// amounts shown. A stored row shown again is shown as the calculation the
// order's values now give.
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
    // every amount it shows: AsStored. Otherwise (the order's rates or
    // non-taxable part changed since it was posted) `recalculate` works it
    // out on the sheet shown, from its net at the order's values, so the
    // boxes hold the row a posting stores: Recalculated, and followsOrder()
    // holds until the next calculation. Where it cannot (`recalculate`
    // false where the rates give no calculation, or a value beyond the
    // money range), the stored row stays shown and its posting is refused
    // saying why: Refused. `clean` gives nothing where it calculates
    // nothing; a value beyond the money range is none either.
    enum class Stored { AsStored, Recalculated, Refused };
    using Clean = std::function<std::optional<Sheet>(int from)>;
    Stored stored(Sheet& shown, std::initializer_list<int> from, const Clean& clean,
                  const std::function<bool()>& recalculate);

    // The amounts shown are a stored row worked out again at the order's
    // values; `hook` runs with it whenever that changes.
    bool followsOrder() const { return follows_; }
    void onFollowsOrder(std::function<void(bool)> hook) { followsHook_ = std::move(hook); }

    // The last calculation's results left the money range.
    bool outOfRange() const { return outOfRange_; }
    // The amount box the calculation shown started from.
    std::optional<int> from() const { return from_; }

    // The one guard of a posting. The calculation shown when it is current.
    // When an input changed since, `recalculate` runs from the box it
    // started from: a calculation that gives every amount shown is posted;
    // one that gives others stays shown and the posting is refused naming
    // the change, so nothing is stored but what the screen showed at the
    // click; one that fails is refused naming the box (`kako` says how to
    // calculate). A calculation from an empty or 0 amount box is refused
    // naming that box. Gives the row to post: the sheet with every result
    // as calculated; nothing after the message.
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
    // The refusal of the empty or 0 box `field` a calculation started from
    // (`noGross`: it gave a gross of 0).
    void refuseZero(int field, bool noGross = true) const;
    // The calculation run again from the box it started from, an input
    // having changed since: true when it gives every amount shown; false
    // after the message.
    bool repeated(Sheet& sheet, const std::function<void(int from)>& recalculate, const QString& kako);
    void setFollows(bool on);

    CalculationStamp stamp_;
    int net_, gross_;
    std::vector<int> compared_;
    std::optional<int> from_;
    bool outOfRange_ = false;
    bool follows_ = false;
    // A stored row the order's values no longer give, and no calculation of them shown.
    bool refused_ = false;
    std::function<void(bool)> followsHook_;
};

// PayeeStamp::stored for a calculation of the net box `net` or the gross box
// `gross` (a sheet, fromNet and fromGross): a clean one, made of `made`,
// compares, `calc` itself works the row out again from its net; both only
// while `calculable()` (the rates give a calculation).
template <class Calculation, class... Made>
PayeeStamp::Stored storedRow(PayeeStamp& stamp, Calculation& calc, int net, int gross,
                             const std::function<bool()>& calculable, const Made&... made)
{
    return stamp.stored(
        calc.sheet, {net, gross},
        [&](int from) -> std::optional<Sheet> {
            if (!calculable())
                return std::nullopt;
            Calculation clean(made...);
            clean.sheet = calc.sheet;
            from == net ? clean.fromNet() : clean.fromGross();
            return clean.sheet;
        },
        [&] {
            if (!calculable())
                return false;
            calc.fromNet();
            return true;
        });
}
