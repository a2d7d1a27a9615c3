/*
 * Guards the way from a payee's calculated amounts to the database row. A calculation runs the
 * caller's rule and has the stamp remember its inputs and results, while a saved row is instead
 * tested for being the result of such a calculation. Posting then checks that what is remembered
 * still fits the sheet, and the write stores the values taken from the approved row. These steps
 * share the starting box, the range flag and the refusal flag, which a new calculation or a clear
 * resets.
 */
#include "otherincome/payeestamp.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/messages.h"
#include <algorithm>

namespace {

bool zero(const Sheet& sheet, int field)
{
    return sheet.exact(field).isZero();
}

}  // namespace

PayeeStamp::PayeeStamp(std::vector<CalculationStamp::Input> inputs, std::vector<CalculationStamp::Input> results,
                       int net, int gross)
    : stamp_(inputs, results), net_(net), gross_(gross)
{
    // The amounts that decide whether two sheets show the same calculation. A gross box that is
    // also a result enters the list twice, which only repeats a comparison.
    for (const CalculationStamp::Input& r : results)
        compared_.push_back(r.field);
    compared_.push_back(net);
    compared_.push_back(gross);
}

void PayeeStamp::setFollows(bool on)
{
    // The hook runs on a real change only, so the repeated resets from calculate and clear do not
    // reach it.
    if (follows_ == on)
        return;
    follows_ = on;
    if (followsHook_)
        followsHook_(on);
}

void PayeeStamp::calculate(Sheet& sheet, int from, std::span<const int> written, const std::function<void()>& rule)
{
    // The old state goes before the rule runs, so a rule that throws cannot leave the previous
    // calculation in force.
    stamp_.clear();
    from_ = from;
    outOfRange_ = false;
    refused_ = false;
    setFollows(false);
    try {
        rule();
    } catch (const MoneyRangeError&) {
        outOfRange_ = true;
        stamp_.failed(from);
        // The rule may have written some fields before it threw; emptying them all keeps half a
        // calculation off the screen.
        for (int f : written)
            sheet.setText(f, QString());
        throw;
    }
    stamp_.take(sheet);
}

void PayeeStamp::clear()
{
    stamp_.clear();
    from_.reset();
    outOfRange_ = false;
    refused_ = false;
    setFollows(false);
}

PayeeStamp::Stored PayeeStamp::stored(Sheet& shown, std::initializer_list<int> from, const Clean& clean,
                                      const std::function<bool()>& recalculate)
{
    clear();
    // Boxes are tried in the order given and the first match wins; one whose calculation leaves
    // the money range counts as no match.
    for (int f : from) {
        std::optional<Sheet> calculated;
        try {
            calculated = clean(f);
        } catch (const MoneyRangeError&) {
            continue;
        }
        if (calculated && std::all_of(compared_.begin(), compared_.end(),
                                      [&](int c) { return shown.sameValue(c, *calculated); })) {
            stamp_.take(shown);
            from_ = f;
            return Stored::AsStored;
        }
    }
    // `recalculate` writes into the shown sheet itself, so the stored amounts are copied first to
    // be put back if it throws.
    const Sheet asStored(shown);
    try {
        if (recalculate()) {
            setFollows(true);
            return Stored::Recalculated;
        }
    } catch (const MoneyRangeError&) {
        // The row stays as it was stored, its posting refused below.
        for (int c : compared_)
            shown.copyValue(c, asStored);
    }
    // A failed recalculation may have passed through calculate and left its box and range flag
    // behind. The refusal is set after clear, which would reset it.
    clear();
    refused_ = true;
    return Stored::Refused;
}

void PayeeStamp::refuseZero(int field, bool noGross) const
{
    const QString why = noGross ? QStringLiteral("Polje \"%1\" je prazno ili 0, pa obra~un nema bruto iznos! ")
                                : QStringLiteral("Polje \"%1\" je prazno ili 0! ");
    messages().message(why.arg(stamp_.naziv(field)) + QStringLiteral("Unesite iznos pa proknji`ite."),
                       MessageIcon::Warning);
}

bool PayeeStamp::repeated(Sheet& sheet, const std::function<void(int from)>& recalculate, const QString& kako)
{
    const CalculationStamp::Input* changed = stamp_.changed(sheet);
    const QString why =
        changed ? QStringLiteral("Posle obra~una je promenjeno polje \"%1\", pa je obra~un ponovljen!").arg(changed->naziv)
                : QStringLiteral("Obra~un iz polja \"%1\" je ponovljen za podatke na ekranu!").arg(stamp_.naziv(*from_));
    // The amounts on screen are kept before the recalculation overwrites them, as the comparison
    // below needs both.
    const Sheet shown(sheet);
    try {
        recalculate(*from_);
    } catch (const MoneyRangeError&) {
        if (const std::optional<QString> refusal = stamp_.refusal(sheet, kako))
            messages().message(*refusal, MessageIcon::Warning);
        return false;
    }
    // A changed input that moves no compared amount lets the posting go on. Otherwise the new
    // amounts stay on the sheet, and the user has to post again after seeing them.
    if (std::all_of(compared_.begin(), compared_.end(), [&](int c) { return sheet.sameValue(c, shown); }))
        return true;
    messages().message(why + QStringLiteral(" Proverite iznose na ekranu pa proknji`ite ponovo."), MessageIcon::Warning);
    return false;
}

std::optional<Sheet> PayeeStamp::toPost(Sheet& sheet, const std::function<void(int from)>& recalculate,
                                        const QString& kako)
{
    // This comes before the zero check because a refused row has no starting box either, and with
    // a net of 0 it would get the wrong message.
    if (refused_) {
        messages().message(QStringLiteral("Obra~un ovog radnika proknji`en je po drugim stopama ili neoporezivom delu "
                                          "naloga, a po sada{njim se ne mo`e izra~unati! ")
                               + kako,
                           MessageIcon::Warning);
        return std::nullopt;
    }
    if (!from_ && zero(sheet, net_)) {
        refuseZero(net_);
        return std::nullopt;
    }
    if (from_ && !stamp_.current(sheet) && !repeated(sheet, recalculate, kako))
        return std::nullopt;
    if (!stamp_.readyToPost(sheet, nullptr, kako))
        return std::nullopt;
    Sheet row = stamp_.calculation(sheet);
    // Nothing typed posts nothing, though the order's minimal base may give a gross.
    if (zero(row, *from_)) {
        refuseZero(*from_, zero(row, gross_));
        return std::nullopt;
    }
    return row;
}

std::vector<PayeeStamp::Value> PayeeStamp::taxed(const Sheet& row, int porezStopa, int porez, int neoporezivi) const
{
    auto amount = [&row](int f) { return QVariant::fromValue(row.money(f)); };
    // The stored non-taxable part never exceeds the gross: 8000 against a gross of 58000 stays
    // 8000, but against a gross of 5000 it becomes 5000 and the gross box is the one named if the
    // column refuses it.
    const bool below = row.money(neoporezivi) < row.money(gross_);
    return {{"NETO", amount(net_), net_},
            {"POrez_stopa", row.money(porezStopa).toDouble(), porezStopa},
            {"POrez_iznos", amount(porez), porez},
            {"neoporezivi_deo", amount(below ? neoporezivi : gross_), below ? neoporezivi : gross_},
            {"BRUTO", amount(gross_), gross_}};
}

qint64 PayeeStamp::write(Database& db, qint64 idNoz, qint64 idRadnik, bool prvi, const std::vector<Value>& values) const
{
    OstaleZarade::Vrednosti vrednosti;
    vrednosti.reserve(values.size());
    for (const Value& v : values)
        vrednosti.emplace_back(QString::fromLatin1(v.column), v.value);
    qint64 id = 0;
    stamp_.namingBoxes([&] {
        try {
            id = OstaleZarade::snimiObracun(db, idNoz, idRadnik, prvi, vrednosti);
        } catch (const OstaleZarade::VrednostOdbijena& e) {
            const QString text = QString::fromStdString(e.what());
            // `vrednosti` was filled in the order of `values`, so the index of the refused value
            // finds its box. A value without a box goes on as a plain database error.
            const int field = values[e.index()].field;
            if (field < 0)
                throw DbError(e.code(), text);
            throw FieldValueError(field, e.code(), text);
        }
    });
    return id;
}
