#include "calc/sheet.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

UnknownField::UnknownField(const QString& name, const char* kind)
    : std::invalid_argument("no field \"" + name.toStdString() + "\" on the " + kind + " sheet")
{
}

SheetFields::SheetFields(const char* kind, std::span<const char* const> names) : kind_(kind), names_(names)
{
    byName_.reserve(qsizetype(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        byName_.insert(QString::fromLatin1(names[i]), int(i));
}

int SheetFields::id(const QString& name) const
{
    const int i = find(name);
    if (i < 0)
        throw UnknownField(name, kind_);
    return i;
}

namespace {

QString withTwoDecimals(Money value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

// The double nearest to the amount, as its text reads: units and 10^4 are
// exact doubles below 2^53, and one division rounds once.
double numberOf(Money value)
{
    constexpr std::int64_t exactUnits = std::int64_t(1) << 53;
    if (value.units() > -exactUnits && value.units() < exactUnits)
        return double(value.units()) / double(Money::kScale);
    return readNumber(value.toString());
}

}  // namespace

Sheet::Sheet(const SheetFields& fields)
    : fields_(&fields),
      texts_(std::size_t(fields.count())),
      values_(std::size_t(fields.count())),
      flags_(std::size_t(fields.count()), 0)
{
}

Sheet::Sheet(const Sheet& other)
    : fields_(other.fields_), texts_(other.texts_), values_(other.values_), flags_(other.flags_)
{
}

Sheet& Sheet::operator=(const Sheet& other)
{
    if (this != &other) {
        fields_ = other.fields_;
        texts_ = other.texts_;
        values_ = other.values_;
        flags_ = other.flags_;
        if (hooks_.size() > texts_.size())
            hooks_.resize(texts_.size());
        if (shows_.size() > texts_.size())
            shows_.resize(texts_.size());
    }
    return *this;
}

Exact Sheet::exact(int id) const
{
    const Value& v = values_[std::size_t(id)];
    return Exact::decimal(v.digits, v.scale);
}

Money Sheet::money(int id) const
{
    const Value& v = values_[std::size_t(id)];
    if (v.text != TextState::Written)
        return Money::fromUnits(v.digits);
    return exact(id).money();
}

void Sheet::writeMoneyText(int id) const
{
    Value& v = values_[std::size_t(id)];
    if (v.text == TextState::CentsPending) {
        texts_[std::size_t(id)] = withTwoDecimals(Money::fromUnits(v.digits));
        v.text = TextState::Cents;
    } else {
        texts_[std::size_t(id)] = Money::fromUnits(v.digits).toString();
        v.text = TextState::Plain;
    }
}

bool Sheet::sameValue(int id, const Sheet& other) const
{
    const std::size_t i = std::size_t(id);
    if (flags_[i] != other.flags_[i])
        return false;
    const Value& a = values_[i];
    const Value& b = other.values_[i];
    const bool aAmount = a.text != TextState::Written;
    const bool bAmount = b.text != TextState::Written;
    if (aAmount && bAmount)
        return a.digits == b.digits;
    const QString& ta = text(id);
    const QString& tb = other.text(id);
    if (ta == tb)
        return true;
    // A number written in another form is the same number.
    if ((!aAmount && !readWholeNumber(ta)) || (!bAmount && !readWholeNumber(tb)))
        return false;
    return exact(id) == other.exact(id);
}

bool Sheet::sameAs(const Sheet& other) const
{
    for (int f = 0; f < fields().count(); ++f)
        if (flag(f) != other.flag(f) || text(f) != other.text(f))
            return false;
    return true;
}

void Sheet::copyValue(int id, const Sheet& other)
{
    const std::size_t i = std::size_t(id);
    texts_[i] = other.texts_[i];
    values_[i] = other.values_[i];
    flags_[i] = other.flags_[i];
    if (std::size_t(id) < shows_.size())
        for (const Hook& show : shows_[i])
            show(*this, id);
}

void Sheet::setText(int id, const QString& value)
{
    Value& v = values_[std::size_t(id)];
    Money plain;
    const bool isPlain = readPlainMoney(value, &plain);
    if (v.text == TextState::PlainPending || v.text == TextState::Plain) {
        // The plain form is the only text of its amount.
        if (isPlain && plain.units() == v.digits)
            return;
    } else if (text(id) == value) {
        return;
    }
    texts_[std::size_t(id)] = value;
    if (isPlain) {
        v = Value{numberOf(plain), plain.units(), 4, TextState::Plain};
    } else {
        v.text = TextState::Written;
        v.number = readNumber(value);  // finite: it throws beyond every double
        // An amount as it is shown ("1,234.50") is its amount, not the 1 before
        // its comma; and from 10^11 on the double read from the text is no
        // longer its decimal, so the digits are taken as written.
        const std::optional<Money> amount = value.contains(QLatin1Char(',')) || std::fabs(v.number) >= 1e11
                                                ? readWholeMoney(value)
                                                : std::nullopt;
        if (amount) {
            v.number = numberOf(*amount);
            v.digits = amount->units();
            v.scale = 4;
        } else {
            int scale = 0;
            Exact::decimalOf(v.number, &v.digits, &scale);
            v.scale = std::int16_t(scale);
        }
    }
    changed(id);
}

void Sheet::setMoney(int id, Money value)
{
    setAmount(id, value, TextState::Plain);
}

void Sheet::setTwoDecimals(int id, Money value)
{
    // Only an amount the text holds whole: a rounding stays the text's.
    if (value.units() % 100 != 0) {
        setText(id, withTwoDecimals(value));
        return;
    }
    setAmount(id, value, TextState::Cents);
}

void Sheet::setAmount(int id, Money value, TextState form)
{
    Value& v = values_[std::size_t(id)];
    const auto pending = form == TextState::Plain ? TextState::PlainPending : TextState::CentsPending;
    if (v.text == TextState::Written) {
        // Its text is compared once; from then on its amount.
        QString text = form == TextState::Plain ? plainNumber(value) : withTwoDecimals(value);
        if (texts_[std::size_t(id)] == text)
            return;
        texts_[std::size_t(id)] = std::move(text);
        v = Value{numberOf(value), value.units(), 4, form};
    } else {
        // An amount of exactly two decimals, the last not 0, has one text in both forms.
        const bool sameForm = v.text == form || v.text == pending;
        if (v.digits == value.units() && (sameForm || (v.digits % 100 == 0 && v.digits / 100 % 10 != 0)))
            return;
        texts_[std::size_t(id)] = QString();
        v = Value{numberOf(value), value.units(), 4, pending};
    }
    changed(id);
}

void Sheet::setExact(int id, const Exact& value)
{
    if (value.hasAtMostFourDecimals())
        setMoney(id, value.money());
    else
        setText(id, value.plain());
}

void Sheet::changed(int id)
{
    // By index, without a copy: showing adds no hooks, and this runs for
    // every field a batch writes.
    if (std::size_t(id) < shows_.size())
        for (std::size_t k = 0; k < shows_[std::size_t(id)].size(); ++k)
            shows_[std::size_t(id)][k](*this, id);
    if (held_ || std::size_t(id) >= hooks_.size() || hooks_[std::size_t(id)].empty())
        return;
    // A copy: a hook may add hooks.
    const std::vector<Hook> run = hooks_[std::size_t(id)];
    for (const Hook& hook : run)
        hook(*this, id);
}

void Sheet::onChange(int id, Hook hook)
{
    if (hooks_.size() < texts_.size())
        hooks_.resize(texts_.size());
    hooks_[std::size_t(id)].push_back(std::move(hook));
}

void Sheet::onShow(int id, Hook hook)
{
    if (shows_.size() < texts_.size())
        shows_.resize(texts_.size());
    shows_[std::size_t(id)].push_back(std::move(hook));
}

QStringList Sheet::names() const
{
    QStringList list;
    list.reserve(fields_->count());
    for (int i = 0; i < fields_->count(); ++i)
        list << fields_->name(i);
    return list;
}

namespace {

bool holdsAmount(const QString& text)
{
    return text.trimmed().isEmpty() || readWholeMoney(text);
}

}  // namespace

bool calculateInRange(Sheet& sheet, std::span<const int> results, const std::function<void()>& calculate)
{
    std::vector<QString> before;
    before.reserve(results.size());
    for (int f : results)
        before.push_back(sheet.text(f));
    bool inRange = true;
    try {
        calculate();
    } catch (const MoneyRangeError&) {
        inRange = false;
    }
    // Only what it wrote: a box the user typed into is his to correct.
    for (std::size_t i = 0; inRange && i < results.size(); ++i)
        if (sheet.text(results[i]) != before[i])
            inRange = holdsAmount(sheet.text(results[i]));
    if (!inRange) {
        // Emptied without reactions: none of them may calculate from the emptied boxes.
        const Sheet::HeldHooks held(sheet);
        for (int f : results)
            sheet.setText(f, QString());
    }
    return inRange;
}
