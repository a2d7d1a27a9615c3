#pragma once
// The message service the program installs: real message boxes and the shared
// dialogs. Beside it, the shared procedures through which windows ask, with
// the program state's rules for the answers.
#include "common/numberbox.h"
#include "platform/messages.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class DialogMessageService : public MessageService {
public:
    void message(const QString& text, MessageIcon icon, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;
    std::optional<int> showMessage(const QString& text, int seconds, bool daNe) override;
    std::optional<Money> askNumber(const QString& prompt, const std::optional<QString>& preset,
                                   bool password, const NumberRange& range) override;
    std::optional<QString> askText(const QString& prompt,
                                   const std::optional<QString>& preset) override;
    std::optional<QDate> askDate(const QString& prompt, const QDate& preset) override;
    void beep() override;
    std::optional<QString> askSaveFile(const QString& title, const QString& initialName,
                                       const QString& filter) override;
    // The sentence in the box, the technical text behind its "details" button.
    void error(const QString& whatFailed, const QString& detail) override;
};

// The message band with "OK" (daNe 0) or "DA"/"NE"; returns gOdgovor: 0 "OK",
// 1 "DA", 2 "NE". A close by the timer (sekundi 1 to 32) leaves gOdgovor as
// the previous question left it.
qint16 PrikaziPoruku(const QString& poruka, int sekundi = 0, int daNe = 0);

// The number dialog: gUlazBroj is 0 from the moment it opens and takes the
// confirmed number. True when confirmed.
bool UlazBroj(const QString& prompt, const std::optional<QString>& preset = std::nullopt,
              bool password = false);
// The number dialog for a question whose answer has a range (an amount, a
// count, a code): an answer outside `range` is refused with a message naming
// the question, which is asked again showing that answer. Nothing when the
// dialog was closed.
std::optional<Money> askNumberIn(const QString& prompt, const NumberRange& range,
                                 const std::optional<QString>& preset = std::nullopt);
// The same for a whole number from `min` to `max`.
std::optional<long long> askWholeIn(const QString& prompt, long long min, long long max,
                                    const std::optional<QString>& preset = std::nullopt);

// The text dialog: gUlazTekst is empty from the moment it opens and takes the
// confirmed text, untrimmed. True when confirmed.
bool UlazTekst(const QString& prompt, const std::optional<QString>& preset = std::nullopt);
// The administrator gate: the number dialog with `prompt` and the password
// character "#"; true only when the confirmed number is the administrator
// access code (a closed dialog, 0 or a wrong code: false, nothing said).
bool UlazAdministratora(const QString& prompt);
// The date dialog: gUlazDatum takes the confirmed date and is never cleared,
// so a closed dialog leaves the previous one. True when confirmed.
bool UlazDatum(const QString& prompt, const QDate& preset);
