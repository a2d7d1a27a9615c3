#include "common/numberbox.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <cmath>
#include <QtWidgets/QLineEdit>

QString decimalCommaAsPoint(const QString& typed)
{
    if (typed.contains(QLatin1Char('.')) || !typed.contains(QLatin1Char(',')))
        return typed;
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

void takeDecimalCommaAsPoint(QLineEdit* box)
{
    if (!box)
        return;
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& typed) {
        const QString text = decimalCommaAsPoint(typed);
        if (text == typed)
            return;
        const int cursor = box->cursorPosition();
        box->setText(text);
        box->setCursorPosition(cursor);
    });
}

NumberRange NumberRange::amount(bool negativeToo)
{
    const double top = Money::max().toDouble();
    return {negativeToo ? -top : 0.0, top, 2};
}

std::optional<double> typedNumber(const QString& typed)
{
    const std::optional<TypedNumber> number = readTypedNumber(typed);
    if (!number || !std::isfinite(number->value))
        return std::nullopt;
    return number->value;
}

namespace {

QString shownCaption(const QString& naziv)
{
    QString shown = naziv.trimmed();
    if (shown.endsWith(QLatin1Char(':')))
        shown.chop(1);
    return shown.trimmed();
}

bool isMoneyRange(const NumberRange& range)
{
    return range.max >= Money::max().toDouble();
}

// Why the read number lies outside `range`; empty when it lies inside.
QString rangeRefusal(const TypedNumber& number, const QString& box, const NumberRange& range)
{
    if (number.decimals > range.decimals) {
        if (range.decimals == 0)
            return QStringLiteral("U polju \"%1\" mora biti ceo broj!").arg(box);
        return QStringLiteral("U polju \"%1\" mo`e biti najvi{e %2 %3 posle zareza!")
            .arg(box)
            .arg(range.decimals)
            .arg(range.decimals == 1 ? QStringLiteral("decimala") : QStringLiteral("decimale"));
    }
    if (number.negative && range.min >= 0)
        return QStringLiteral("U polju \"%1\" broj ne sme biti negativan!").arg(box);
    const bool tooLarge = isMoneyRange(range) ? !number.inMoneyRange : number.value > range.max;
    const bool tooSmall = isMoneyRange(range) && range.min < 0 ? !number.inMoneyRange : number.value < range.min;
    if (!tooLarge && !tooSmall)
        return {};
    if (isMoneyRange(range))
        return QStringLiteral("U polju \"%1\" je iznos van opsega koji program mo`e da ra~una!").arg(box);
    return QStringLiteral("U polju \"%1\" mora biti broj od %2 do %3!")
        .arg(box, plainNumber(range.min), plainNumber(range.max));
}

QString refusal(const QString& typed, const std::optional<TypedNumber>& number, const QString& naziv,
                const NumberRange& range)
{
    const QString box = shownCaption(naziv);
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Unesite broj u polje \"%1\"!").arg(box);
    if (!number)
        return QStringLiteral("U polju \"%1\" nije ispravan broj: %2").arg(box, unicodeToYu(typed.trimmed()));
    return rangeRefusal(*number, box, range);
}

// The typed number of `box` when it is taken; otherwise nothing, after the message.
std::optional<TypedNumber> takenNumber(QLineEdit* box, const QString& naziv, const NumberRange& range)
{
    const QString typed = box->text();
    const std::optional<TypedNumber> number = readTypedNumber(typed);
    const QString why = refusal(typed, number, naziv, range);
    if (why.isEmpty())
        return number;
    messages().message(why, MessageIcon::Warning);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

bool isEmpty(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

}  // namespace

QString numberRefusal(const QString& typed, const QString& naziv, const NumberRange& range)
{
    return refusal(typed, readTypedNumber(typed), naziv, range);
}

std::optional<double> numberInBox(QLineEdit* box, const QString& naziv, const NumberRange& range,
                                  std::optional<double> ifEmpty)
{
    if (ifEmpty && isEmpty(box))
        return ifEmpty;
    const std::optional<TypedNumber> number = takenNumber(box, naziv, range);
    if (!number)
        return std::nullopt;
    return number->value;
}

std::optional<Money> amountInBox(QLineEdit* box, const QString& naziv, const NumberRange& range,
                                 std::optional<Money> ifEmpty)
{
    if (ifEmpty && isEmpty(box))
        return ifEmpty;
    const std::optional<TypedNumber> number = takenNumber(box, naziv, range);
    if (!number)
        return std::nullopt;
    return number->money;
}

std::optional<long long> wholeInBox(QLineEdit* box, const QString& naziv, double min, double max,
                                    std::optional<long long> ifEmpty)
{
    if (ifEmpty && isEmpty(box))
        return ifEmpty;
    const std::optional<TypedNumber> number = takenNumber(box, naziv, NumberRange::whole(min, max));
    if (!number)
        return std::nullopt;
    return static_cast<long long>(number->value);
}
