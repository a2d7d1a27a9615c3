/*
 * Turns typed text into an employee number, and the name of a contribution rate label into the
 * question that asks for its override.
 */
#include "otherincome/orderinput.h"

std::optional<qint64> typedEmployeeNumber(const QString& text)
{
    const NumberRange employee = NumberRange::whole(1, 999999999999999);
    const std::optional<TypedNumber> id = readTypedNumber(text, employee);
    // Zero, a negative or a sixteen-digit number gives nothing, and so does text that
    // readTypedNumber refuses; the range fits a qint64.
    if (!id || !holds(employee, *id))
        return std::nullopt;
    return qint64(id->value);
}

const char* rateOverridePrompt(const QString& label)
{
    static const struct {
        const char* label;
        const char* prompt;
    } kPrompts[] = {
        {"lblPIO", "Unesite vrednost doprinosa za PIO"},
        {"lblZO", "Unesite vrednost doprinosa za ZO"},
        {"lblNEz", "Unesite vrednost doprinosa za nezaposlenost"},
        {"lblPIOF", "Unesite vrednost doprinosa za PIO na teret firme"},
        {"lblZOF", "Unesite vrednost doprinosa za ZO na teret firme"},
        {"lblNEZF", "Unesite vrednost doprinosa za nezaposlenost na teret firme"},
    };
    for (const auto& p : kPrompts)
        if (label == QLatin1String(p.label))
            return p.prompt;
    return nullptr;
}
