/*
 * Shows message boxes and question dialogs, and gives the windows free procedures for asking. The
 * procedures call the installed service through messages() instead of building dialogs themselves,
 * so a scripted service can answer in their place. An answer travels as an optional, empty when
 * nothing was confirmed. Procedures that keep answers in the program state copy the value there
 * and return whether there was one, while the range-checked ones return the value itself. Box
 * texts and titles arrive in stored form and pass through yuToUnicode just before display.
 */
#include "app/dialogservice.h"

#include "app/programstate.h"
#include "app/shareddialogs.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/yuascii.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace {
// Null when no window of the program is active; the box or dialog then opens without a parent.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    // None leaves the switch and shares the final return, which also catches a value outside the
    // enumeration.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons carry their Serbian texts themselves, whatever translation is installed.
void nameButton(QMessageBox& box, QMessageBox::StandardButton which, const char* stored)
{
    // button() gives null for a button the box was not built with, so such a call changes nothing.
    if (QAbstractButton* button = box.button(which))
        button->setText(yuToUnicode(QString::fromLatin1(stored)));
}
}

void DialogMessageService::message(const QString& text, MessageIcon icon, const QString& title)
{
    QMessageBox box(boxIcon(icon), yuToUnicode(title), yuToUnicode(text), QMessageBox::Ok,
                    dialogParent());
    // Qt would otherwise guess the format, and a text that looks like markup would lose its
    // characters.
    box.setTextFormat(Qt::PlainText);
    nameButton(box, QMessageBox::Ok, "U redu");
    box.exec();
}

void DialogMessageService::error(const QString& whatFailed, const QString& detail)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Dralen"), yuToUnicode(whatFailed), QMessageBox::Ok,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    // The driver's own text, as it came.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    nameButton(box, QMessageBox::Ok, "U redu");
    box.exec();
}

bool DialogMessageService::confirm(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, yuToUnicode(title), yuToUnicode(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.setTextFormat(Qt::PlainText);
    // Enter therefore answers yes. Escape or closing the box counts as "No", the only button with
    // a rejecting role, so the result is then false.
    box.setDefaultButton(QMessageBox::Yes);
    nameButton(box, QMessageBox::Yes, "&Da");
    nameButton(box, QMessageBox::No, "&Ne");
    return box.exec() == QMessageBox::Yes;
}

std::optional<int> DialogMessageService::showMessage(const QString& text, int seconds, bool daNe)
{
    frmMSG dialog(dialogParent());
    // The dialog must get its text, seconds and buttons before exec(), which blocks until it
    // closes; answer() is read only afterwards.
    dialog.prepare(text, seconds, daNe);
    dialog.exec();
    return dialog.answer();
}

std::optional<Money> DialogMessageService::askNumber(const QString& prompt,
                                                     const std::optional<QString>& preset,
                                                     bool password, const NumberRange& range)
{
    frmULAZ dialog(dialogParent());
    dialog.setPrompt(prompt);
    dialog.setRange(range);
    // A preset number stands as a box of the answer's range shows it (an
    // amount in the one form of an amount), which the dialog reads back as it.
    if (preset)
        dialog.setPreset(password ? *preset : shownNumber(*preset, range));
    // A password preset was passed on unformatted above, since its characters are not shown.
    if (password)
        dialog.usePasswordCharacter();
    dialog.exec();
    return dialog.answer();
}

std::optional<QString> DialogMessageService::askText(const QString& prompt,
                                                     const std::optional<QString>& preset)
{
    frmULAZTEKST dialog(dialogParent());
    dialog.setPrompt(prompt);
    if (preset)
        dialog.setPreset(*preset);
    dialog.exec();
    return dialog.answer();
}

std::optional<QDate> DialogMessageService::askDate(const QString& prompt, const QDate& preset)
{
    frmUlazDatum dialog(dialogParent());
    dialog.setPrompt(prompt);
    // An invalid date, such as a default QDate, opens the dialog on today.
    dialog.setPreset(preset.isValid() ? preset : Clock::today());
    dialog.exec();
    return dialog.answer();
}

qint16 PrikaziPoruku(const QString& poruka, int sekundi, int daNe)
{
    // The state is written only when there is an answer. If gOdgovor was 1 and the timer closes
    // this message, 1 is returned again, so a caller cannot tell that from a fresh "DA".
    ProgramState& state = programState();
    if (const std::optional<int> answer = messages().showMessage(poruka, sekundi, daNe != 0))
        state.gOdgovor = qint16(*answer);
    return state.gOdgovor;
}

bool UlazBroj(const QString& prompt, const std::optional<QString>& preset, bool password)
{
    ProgramState& state = programState();
    // Cleared before asking, so a closed dialog leaves 0. A confirmed 0 looks the same in the
    // state; only the returned bool separates the two.
    state.gUlazBroj = Money();
    const std::optional<Money> answer = messages().askNumber(prompt, preset, password);
    if (answer)
        state.gUlazBroj = *answer;
    return answer.has_value();
}

std::optional<Money> askNumberIn(const QString& prompt, const NumberRange& range,
                                 const std::optional<QString>& preset)
{
    // A preset stands as the question's box shows the number.
    std::optional<QString> shown = preset ? std::optional<QString>(shownNumber(*preset, range)) : std::nullopt;
    // Ends only with an accepted number or a closed dialog. With a range of 1 to 12, a scripted 13
    // gets a warning and the question returns showing 13.
    for (;;) {
        const std::optional<Money> answer = messages().askNumber(prompt, shown, false, range);
        if (!answer)
            return std::nullopt;
        // The dialog has read the typed text under the range; a scripted answer is checked here.
        const QString why = numberRefusal(*answer, questionCaption(prompt), range);
        if (why.isEmpty())
            return answer;
        messages().message(why, MessageIcon::Warning);
        shown = shownNumber(plainNumber(*answer), range);
    }
}

std::optional<long long> askWholeIn(const QString& prompt, long long min, long long max,
                                    const std::optional<QString>& preset)
{
    // The bounds and the answer pass through double, which holds whole numbers exactly up to 2^53;
    // keep min and max within that.
    const std::optional<Money> answer = askNumberIn(prompt, NumberRange::whole(double(min), double(max)), preset);
    if (!answer)
        return std::nullopt;
    return static_cast<long long>(answer->toDouble());
}

bool UlazTekst(const QString& prompt, const std::optional<QString>& preset)
{
    ProgramState& state = programState();
    state.gUlazTekst.clear();
    const std::optional<QString> answer = messages().askText(prompt, preset);
    if (answer)
        state.gUlazTekst = *answer;
    // A confirmed empty text also returns true, so test this result and not whether gUlazTekst is
    // empty.
    return answer.has_value();
}

bool UlazAdministratora(const QString& prompt)
{
    if (!UlazBroj(prompt, std::nullopt, true))
        return false;
    const Money code = programState().gUlazBroj;
    // Zero is refused before the code check is even consulted, because UlazBroj returns true for a
    // confirmed 0.
    return code != Money() && InstallSettings::checkAdminCode(plainNumber(code));
}

bool UlazDatum(const QString& prompt, const QDate& preset)
{
    const std::optional<QDate> answer = messages().askDate(prompt, preset);
    if (answer)
        programState().gUlazDatum = *answer;
    return answer.has_value();
}

void DialogMessageService::beep()
{
    QApplication::beep();
}

std::optional<QString> DialogMessageService::askSaveFile(const QString& title, const QString& initialName,
                                                         const QString& filter)
{
    // An existing file is returned without a question, so asking about overwriting is left to the
    // caller. Only the title is converted; the name and filter go in as given.
    const QString chosen = QFileDialog::getSaveFileName(dialogParent(), yuToUnicode(title), initialName, filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
