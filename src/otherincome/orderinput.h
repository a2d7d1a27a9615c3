#pragma once
// What the order windows take of what the user types outside their number
// boxes: the employee number, and a number the user answers in the number dialog (a rate override, a year,
// the hours of a month, the copies), taken by the rule of the number boxes:
// one number in the range of what it means, or refused with a message that
// names the question. The window side asks (askTypedNumber in
// orderwindow.h); an engine that asks receives the asker as a callback.
#include "common/typedcodes.h"
#include "platform/numbers.h"
#include <QtCore/QString>
#include <functional>
#include <optional>

struct NumberQuestion {
    enum class Kind {
        Rate,    // a percentage, 0 to 100
        Amount,  // an amount, 0 or more, in dinars and para
        Whole,   // a whole number from `min` to `max`
    };
    QString prompt;  // stored form; it names the answer in a refusal
    std::optional<QString> preset;
    Kind kind = Kind::Whole;
    long long min = 0, max = 0;
    // What a dialog closed without accepting gives, where the question's
    // own rule gives a value then; otherwise closing answers nothing.
    std::optional<long long> ifClosed;
};

// The answer taken; nothing when the dialog was closed or the answer refused.
using AskNumber = std::function<std::optional<TypedNumber>(const NumberQuestion&)>;

// The number dialog's prompt for the override of a contribution rate label
// (lblPIO, lblZO, lblNEz, lblPIOF, lblZOF, lblNEZF); nullptr for any other.
const char* rateOverridePrompt(const QString& label);
