#include "calc/calculationstamp.h"
#include "calc/sheet.h"
#include "platform/messages.h"

QString CalculationStamp::bareCaption(QString naziv)
{
    naziv = naziv.trimmed();
    if (naziv.endsWith(QLatin1Char(':')))
        naziv.chop(1);
    return naziv.trimmed();
}

CalculationStamp::CalculationStamp(std::vector<Input> inputs) : inputs_(std::move(inputs)) {}

CalculationStamp::Value CalculationStamp::valueOf(const Sheet& sheet, int field) const
{
    // What a calculation reads: the number (lenient, as the engines read it)
    // and the tick; "1.50" typed over "1.5" changes nothing calculated.
    return {sheet.number(field), sheet.flag(field)};
}

void CalculationStamp::take(const Sheet& sheet)
{
    values_.clear();
    values_.reserve(inputs_.size());
    for (const Input& in : inputs_)
        values_.push_back(valueOf(sheet, in.field));
    state_ = State::Taken;
    failedField_ = -1;
}

void CalculationStamp::clear()
{
    state_ = State::None;
    failedField_ = -1;
}

void CalculationStamp::failed(int field)
{
    state_ = State::Failed;
    failedField_ = field;
}

const CalculationStamp::Input* CalculationStamp::changed(const Sheet& sheet) const
{
    if (state_ != State::Taken)
        return nullptr;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (!(valueOf(sheet, inputs_[i].field) == values_[i]))
            return &inputs_[i];
    return nullptr;
}

bool CalculationStamp::current(const Sheet& sheet) const
{
    return state_ == State::Taken && !changed(sheet);
}

std::optional<QString> CalculationStamp::refusal(const Sheet& sheet, const QString& kako) const
{
    switch (state_) {
    case State::None:
        return QStringLiteral("Obra~un nije izra~unat za podatke na ekranu! ") + kako;
    case State::Failed: {
        QString naziv;
        for (const Input& in : inputs_)
            if (in.field == failedField_)
                naziv = in.naziv;
        if (naziv.isEmpty())
            return moneyOutOfRangeText() + QLatin1Char(' ') + kako;
        return QStringLiteral("Obra~un iz polja \"%1\" daje iznos van opsega koji program mo`e da ra~una! "
                              "Ispravite ga pa izra~unajte ponovo.")
            .arg(naziv);
    }
    case State::Taken:
        break;
    }
    if (const Input* in = changed(sheet))
        return QStringLiteral("Posle obra~una je promenjeno polje \"%1\"! ").arg(in->naziv) + kako;
    return std::nullopt;
}
