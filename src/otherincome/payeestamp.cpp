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
    for (const CalculationStamp::Input& r : results)
        compared_.push_back(r.field);
    compared_.push_back(net);
    compared_.push_back(gross);
}

void PayeeStamp::calculate(Sheet& sheet, int from, std::span<const int> written, const std::function<void()>& rule)
{
    stamp_.clear();
    from_ = from;
    outOfRange_ = false;
    try {
        rule();
    } catch (const MoneyRangeError&) {
        outOfRange_ = true;
        stamp_.failed(from);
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
}

bool PayeeStamp::stored(const Sheet& shown, std::initializer_list<int> from, const Clean& clean)
{
    outOfRange_ = false;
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
            return true;
        }
    }
    stamp_.clear();
    from_ = net_;
    return false;
}

void PayeeStamp::refuseZero(int field) const
{
    messages().message(QStringLiteral("Polje \"%1\" je prazno ili 0, pa obra~un nema bruto iznos! "
                                      "Unesite iznos pa proknji`ite.")
                           .arg(stamp_.naziv(field)),
                       MessageIcon::Warning);
}

std::optional<Sheet> PayeeStamp::toPost(Sheet& sheet, const std::function<void(int from)>& recalculate,
                                        const QString& kako)
{
    if (!from_ && zero(sheet, net_)) {
        refuseZero(net_);
        return std::nullopt;
    }
    std::function<bool()> calculate;
    if (from_)
        calculate = [&] {
            try {
                recalculate(*from_);
            } catch (const MoneyRangeError&) {
                if (const std::optional<QString> why = stamp_.refusal(sheet, kako))
                    messages().message(*why, MessageIcon::Warning);
                return false;
            }
            return true;
        };
    if (!stamp_.readyToPost(sheet, calculate, kako))
        return std::nullopt;
    Sheet row = stamp_.calculation(sheet);
    if (zero(row, gross_) && zero(row, *from_)) {
        refuseZero(*from_);
        return std::nullopt;
    }
    return row;
}

std::vector<PayeeStamp::Value> PayeeStamp::taxed(const Sheet& row, int porezStopa, int porez, int neoporezivi) const
{
    auto amount = [&row](int f) { return QVariant::fromValue(row.money(f)); };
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
            const int field = values[e.index()].field;
            if (field < 0)
                throw DbError(e.code(), text);
            throw FieldValueError(field, e.code(), text);
        }
    });
    return id;
}
