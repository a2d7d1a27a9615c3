#include "common/numberbox.h"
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
