#include "calc/sheet.h"
#include "platform/numbers.h"
#include <cmath>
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

Sheet::Sheet(const SheetFields& fields)
    : fields_(&fields),
      texts_(std::size_t(fields.count())),
      numbers_(std::size_t(fields.count()), 0.0),
      flags_(std::size_t(fields.count()), 0)
{
}

Sheet::Sheet(const Sheet& other)
    : fields_(other.fields_), texts_(other.texts_), numbers_(other.numbers_), flags_(other.flags_)
{
}

Sheet& Sheet::operator=(const Sheet& other)
{
    if (this != &other) {
        fields_ = other.fields_;
        texts_ = other.texts_;
        numbers_ = other.numbers_;
        flags_ = other.flags_;
        if (hooks_.size() > texts_.size())
            hooks_.resize(texts_.size());
        if (shows_.size() > texts_.size())
            shows_.resize(texts_.size());
    }
    return *this;
}

void Sheet::setText(int id, const QString& value)
{
    QString& current = texts_[std::size_t(id)];
    if (current == value)
        return;
    current = value;
    numbers_[std::size_t(id)] = readNumber(value);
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
    // Thousands signs aside, as lists of advances show their amounts.
    const QString t = QString(text).remove(QLatin1Char(',')).trimmed();
    if (t.isEmpty())
        return true;
    const std::optional<double> x = readWholeNumber(t);
    return x && std::isfinite(*x) && std::fabs(*x) <= Money::max().toDouble();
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
