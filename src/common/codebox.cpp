/*
 * Turns a combo box's text into a code, trying its entries first and a typed number second. The
 * silent lookup does the work, the asking one adds the message and focus, and the month reader
 * asks twice.
 */
#include "common/codebox.h"
#include "common/numberbox.h"
#include "platform/messages.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// The leading number of the entry shown as `text`, when the text is an entry
// in any case of its letters (the completer keeps the case as typed).
std::optional<int> entryCode(const QComboBox* box, const QString& text)
{
    const QString shown = text.trimmed();
    for (int i = 0; i < box->count(); ++i) {
        // With duplicate entries the first match wins.
        if (box->itemText(i).trimmed().compare(shown, Qt::CaseInsensitive) == 0)
            return int(leadingCode(box->itemText(i)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> chosenCode(const QComboBox* box, int min, int max)
{
    const QString text = box->currentText();
    // An entry's code returns without a check against `min` and `max`, which bound only a typed
    // number.
    if (const std::optional<int> code = entryCode(box, text))
        return code;
    if (const std::optional<long long> code = typedWhole(text, min, max))
        return int(*code);
    return std::nullopt;
}

std::optional<int> codeInChooser(QComboBox* box, const QString& naziv, int min, int max, std::optional<int> ifEmpty)
{
    if (ifEmpty && box->currentText().trimmed().isEmpty())
        return ifEmpty;
    if (const std::optional<int> code = chosenCode(box, min, max))
        return code;
    messages().message(numberRefusal(box->currentText(), naziv, NumberRange::whole(min, max)), MessageIcon::Warning);
    box->setFocus();
    // A combo box that is not editable has no line edit, so the pointer may be null.
    if (QLineEdit* edit = box->lineEdit())
        edit->selectAll();
    return std::nullopt;
}

std::optional<ChosenMonth> monthInChoosers(QComboBox* godina, QComboBox* mesec)
{
    const std::optional<int> year =
        codeInChooser(godina, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax);
    // Stopping here keeps the focus on the year and avoids a second message.
    if (!year)
        return std::nullopt;
    const std::optional<int> month = codeInChooser(mesec, QStringLiteral("Izaberite mesec:"), 1, 12);
    if (!month)
        return std::nullopt;
    // Month comes first; both are ints, so swapping them would still compile.
    return ChosenMonth{*month, *year};
}
