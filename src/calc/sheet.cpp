#include "calc/sheet.h"
#include "platform/numbers.h"
#include <QtCore/QStringList>

QString Sheet::text(const QString& name) const
{
    return texts_.value(name);
}

void Sheet::setText(const QString& name, const QString& value)
{
    auto it = texts_.find(name);
    if (it != texts_.end() && *it == value)
        return;
    texts_.insert(name, value);
    const auto hooks = hooks_.constFind(name);
    if (hooks == hooks_.constEnd())
        return;
    // A copy: a hook may add hooks.
    const std::vector<Hook> run = *hooks;
    for (const Hook& hook : run)
        hook(name);
}

double Sheet::number(const QString& name) const
{
    return readNumber(text(name));
}

bool Sheet::flag(const QString& name) const
{
    return flags_.value(name, false);
}

void Sheet::setFlag(const QString& name, bool on)
{
    flags_.insert(name, on);
}

void Sheet::onChange(const QString& name, Hook hook)
{
    hooks_[name].push_back(std::move(hook));
}

QStringList Sheet::names() const
{
    return texts_.keys();
}
