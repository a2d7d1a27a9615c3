/*
 * Turns what a user types into a number that fits a range, or into a message saying why it does
 * not. The text-only functions return nothing on refusal, while the box functions also show the
 * message and put the user back in the box. All box readers share one path: refusal decides, and
 * the number is read again only when it has no objection. The shown... functions go the other way,
 * writing stored numbers so that the same reading rule gets the same value back.
 */
#include "common/numberbox.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <cmath>
#include <QtWidgets/QLineEdit>

std::optional<TypedNumber> takenNumber(const QString& typed, const NumberRange& range)
{
    const std::optional<TypedNumber> number = readTypedNumber(typed, range);
    // Settling on one reading does not put it inside the range, so both are tested.
    if (!number || !holds(range, *number))
        return std::nullopt;
    return number;
}

std::optional<double> typedNumber(const QString& typed, const NumberRange& range)
{
    const std::optional<TypedNumber> number = takenNumber(typed, range);
    if (!number)
        return std::nullopt;
    return number->value;
}

std::optional<QString> takenText(const QString& typed, const NumberRange& range)
{
    const std::optional<TypedNumber> number = takenNumber(typed, range);
    if (!number)
        return std::nullopt;
    return plainNumber(*number);
}

namespace {

QString shownCaption(const QString& naziv)
{
    // The second trim below removes a blank left before the colon: " Iznos : " becomes "Iznos".
    QString shown = naziv.trimmed();
    if (shown.endsWith(QLatin1Char(':')))
        shown.chop(1);
    return shown.trimmed();
}

// Why the read number lies outside `range`; empty when it lies inside.
QString rangeRefusal(const TypedNumber& number, const QString& box, const NumberRange& range)
{
    // The more telling reasons come first: too many decimals, then a minus sign, and only then the
    // bounds. With no decimals allowed, "2.5" is told to be whole even if it is also too large.
    if (number.decimals > range.decimals) {
        if (range.decimals == 0)
            return QStringLiteral("U polju \"%1\" mora biti ceo broj!").arg(box);
        // Named as typed: a point is no comma.
        return QStringLiteral("U polju \"%1\" mo`e biti najvi{e %2 %3 posle %4!")
            .arg(box)
            .arg(range.decimals)
            .arg(range.decimals == 1 ? QStringLiteral("decimala") : QStringLiteral("decimale"))
            .arg(number.decimalSign == QLatin1Char('.') ? QStringLiteral("ta~ke") : QStringLiteral("zareza"));
    }
    if (number.negative && range.min >= 0)
        return QStringLiteral("U polju \"%1\" broj ne sme biti negativan!").arg(box);
    if (holds(range, number))
        return {};
    if (range.isMoney())
        return QStringLiteral("U polju \"%1\" je iznos van opsega koji program mo`e da ra~una!").arg(box);
    return QStringLiteral("U polju \"%1\" mora biti broj od %2 do %3!")
        .arg(box, plainNumber(range.min), plainNumber(range.max));
}

// A reading written so that no box can take it for the other one, with the sign typed.
QString unambiguous(const TypedNumber& number, QChar sign)
{
    // The zero must be added while the decimal sign is still a point, since unambiguousNumber
    // looks for one. A reading of 1.125 typed with a comma goes from "1.125" to "1.1250" to
    // "1,1250".
    QString text = unambiguousNumber(plainNumber(number));
    if (const qsizetype point = text.indexOf(QLatin1Char('.')); point >= 0)
        text[point] = sign;
    return text;
}

// Tests run from the broadest fault to the narrowest: empty, not a number, two possible numbers,
// outside the range. The first that applies gives the message, and an empty result means the
// number is taken.
QString refusal(const QString& typed, const QString& naziv, const NumberRange& range)
{
    const QString box = shownCaption(naziv);
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Unesite broj u polje \"%1\"!").arg(box);
    const std::vector<TypedNumber> readings = typedReadings(typed);
    // The message is in the stored form, so the typed text is converted before it is quoted.
    if (readings.empty())
        return QStringLiteral("U polju \"%1\" nije ispravan broj: %2").arg(box, unicodeToYu(typed.trimmed()));
    const std::optional<TypedNumber> number = readTypedNumber(typed, range);
    // Reading `readings[1]` below relies on this case arising only when the text has two readings.
    if (!number) {
        // The range holds both readings: the user says which one is meant.
        return QStringLiteral("U polju \"%1\" %2 mo`e biti %3 ili %4: upi{ite jedan od ta dva broja!")
            .arg(box, typed.trimmed(), unambiguous(readings[0], readings[0].decimalSign), plainNumber(readings[1]));
    }
    return rangeRefusal(*number, box, range);
}

// The number of `box` when it is taken; otherwise nothing, after the message.
std::optional<TypedNumber> takenNumber(QLineEdit* box, const QString& naziv, const NumberRange& range)
{
    const QString typed = box->text();
    const QString why = refusal(typed, naziv, range);
    // An empty refusal means the same call has already given a number within the range, so this
    // second reading cannot come back empty.
    if (why.isEmpty())
        return readTypedNumber(typed, range);
    messages().message(why, MessageIcon::Warning);
    box->setFocus();
    // With everything selected, the next key typed replaces the refused text.
    box->selectAll();
    return std::nullopt;
}

bool isEmpty(const QLineEdit* box)
{
    // Blanks alone count as empty, as they do in refusal.
    return box->text().trimmed().isEmpty();
}

}  // namespace

QString numberRefusal(const QString& typed, const QString& naziv, const NumberRange& range)
{
    return refusal(typed, naziv, range);
}

QString numberRefusal(Money answer, const QString& naziv, const NumberRange& range)
{
    // The answer is already a number, so it is written in a form with one reading; a plain "1.125"
    // could be refused as ambiguous.
    return refusal(unambiguousNumber(plainNumber(answer)), naziv, range);
}

std::optional<double> numberInBox(QLineEdit* box, const QString& naziv, const NumberRange& range,
                                  std::optional<double> ifEmpty)
{
    // `ifEmpty` is returned without a range check, so it may lie outside the range. Without it an
    // empty box is refused like any other bad text.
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
    // The Money member is returned directly, since going through `value` would bring in binary
    // rounding.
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
    // The cast cuts off any fraction, so it relies on the whole range having refused one. `min`
    // and `max` must themselves fit a long long, as casting a larger double is undefined.
    return static_cast<long long>(number->value);
}

QString shownAmount(const QString& stored)
{
    const std::optional<Money> amount = readWholeMoney(stored);
    // The inner call takes a Money and so picks the other overload; it does not recurse.
    return amount ? shownAmount(*amount) : stored;
}

QString shownNumber(const QString& stored, const NumberRange& range)
{
    // Amounts leave here before the double below is read, so they stay exact.
    if (range.isMoney())
        return shownAmount(stored);
    const std::optional<double> value = readWholeNumber(stored);
    // Infinity and NaN have no plain digits to show, so such a text is returned unchanged.
    if (!value || !std::isfinite(*value))
        return stored;
    return unambiguousNumber(plainNumber(*value));
}

QString unambiguousNumber(const QString& plain)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    // Three digits after the point could be read as a thousands group. "1.125" has 5 - 1 - 1 = 3
    // and gains a zero, which leaves its value alone; "1.25" and "1125" pass unchanged. The input
    // must be plain, with the point as its decimal sign and no grouping.
    if (point >= 0 && plain.size() - point - 1 == 3)
        return plain + QLatin1Char('0');
    return plain;
}
