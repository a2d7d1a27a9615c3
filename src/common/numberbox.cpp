#include "common/numberbox.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <stdexcept>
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

std::optional<double> typedNumber(const QString& typed)
{
    try {
        return readWholeNumber(decimalCommaAsPoint(typed));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::optional<double> numberInBox(QLineEdit* box, const QString& naziv, std::optional<double> ifEmpty)
{
    const QString typed = box->text();
    if (ifEmpty && typed.trimmed().isEmpty())
        return ifEmpty;
    if (const std::optional<double> number = typedNumber(typed))
        return number;
    QString shown = naziv.trimmed();
    if (shown.endsWith(QLatin1Char(':')))
        shown.chop(1);
    const QString text = typed.trimmed().isEmpty()
        ? QStringLiteral("Unesite broj u polje \"%1\"!").arg(shown.trimmed())
        : QStringLiteral("U polju \"%1\" nije ispravan broj: %2").arg(shown.trimmed(), unicodeToYu(typed.trimmed()));
    messages().message(text, MessageIcon::Warning);
    box->setFocus();
    return std::nullopt;
}
