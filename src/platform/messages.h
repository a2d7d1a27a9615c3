#pragma once
// Every message box, yes/no question and shared input dialog goes through one
// service. The program installs the real dialogs; tests install a scripted
// double, so nothing ever blocks on a modal window.
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

enum class MessageIcon { None, Information, Warning, Error, Question };

class MessageService {
public:
    virtual ~MessageService() = default;

    // A message box titled `title` with an OK button.
    virtual void message(const QString& text, MessageIcon icon = MessageIcon::None,
                         const QString& title = QStringLiteral("Dralen")) = 0;
    // A confirmation box with Yes and No; true for Yes.
    virtual bool confirm(const QString& text, const QString& title = QStringLiteral("Dralen")) = 0;
    // The program's own message band: "OK" alone (daNe 0) or "DA"/"NE".
    // Returns 0 for OK, 1 for DA, 2 for NE, or nothing when it closed by its timer.
    virtual std::optional<int> showMessage(const QString& text, int seconds, bool daNe) = 0;
    // The shared input dialogs: nothing when closed without confirming.
    // A preset of nothing leaves the dialog's own start text. The number
    // dialog takes only what a box of `range` takes (common/numberbox.h).
    virtual std::optional<Money> askNumber(const QString& prompt,
                                           const std::optional<QString>& preset = std::nullopt,
                                           bool password = false,
                                           const NumberRange& range = NumberRange::money()) = 0;
    virtual std::optional<QString> askText(const QString& prompt,
                                           const std::optional<QString>& preset = std::nullopt) = 0;
    virtual std::optional<QDate> askDate(const QString& prompt, const QDate& preset) = 0;
    // The system beep that answers a refused step (no further order, ...).
    virtual void beep() = 0;
    // The save dialog: the chosen file's full path, nothing when cancelled. An
    // existing file is chosen without a question; the caller decides. A
    // service without one answers as if it were cancelled.
    virtual std::optional<QString> askSaveFile(const QString& title, const QString& initialName,
                                               const QString& filter)
    {
        Q_UNUSED(title);
        Q_UNUSED(initialName);
        Q_UNUSED(filter);
        return std::nullopt;
    }
    // A failure: what failed (stored form) and the technical detail, which
    // may be empty. By default one error message of both.
    virtual void error(const QString& whatFailed, const QString& detail);
};

MessageService& messages();

// A step refused for a reason the user can mend, told in one sentence
// (stored form): reportError shows it after what failed, where the user
// reads it, not as technical detail.
class RefusedError : public std::runtime_error {
public:
    explicit RefusedError(const QString& reason);
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

// The one report of a failure the user must hear of: `whatFailed` is a Serbian
// sentence in the stored form ("Greska kod snimanja banke!"), the error's own
// (often English, technical) text only follows as detail. An amount beyond
// the money range and a number the database cannot store are said in Serbian
// after `whatFailed`.
void reportError(const QString& whatFailed, const std::exception& error);
void reportError(const QString& whatFailed, const QString& detail);
// The sentence that tells the user an amount left the money range (stored
// form); reportError adds it to what failed when the error is a MoneyRangeError.
QString moneyOutOfRangeText();
// A database another workstation still holds after the wait is not a fault
// of what was asked: whatever failed, the user hears that one sentence, and
// the error's text stays behind it as detail, once per action: the rest of
// the action waits for no lock and says it no more (stopLockWaitsForThisAction).
// reportError(whatFailed, error) does the same.
bool reportIfBusy(const std::exception& error);
// Not owned; nullptr restores the default, which writes every message and
// question to standard error (converted to the shown form) and answers each
// question as a closed dialog, so nothing shown before a service exists is lost.
void setMessageService(MessageService* service);

// Test double: records everything shown and gives prepared answers in order.
// An unprepared question answers as if the dialog were closed (nothing, NE, No).
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        enum Kind { Message, Confirm, ShowMessage, Number, Text, Date, Beep, SaveFile } kind;
        QString text;
        MessageIcon icon = MessageIcon::None;
        QString title;
        std::optional<QString> preset;
        bool password = false;
        bool daNe = false;
        QString detail;  // an error's technical detail, also at the end of `text`
    };
    using Answer = std::variant<std::monostate, bool, int, Money, QString, QDate>;

    // Queue an answer for the next question; std::monostate means "closed".
    void answer(Answer a) { answers_.push_back(std::move(a)); }
    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;  // the texts of everything shown, in order
    bool allAnswersUsed() const { return answers_.empty(); }
    void clear() { shown_.clear(); answers_.clear(); }

    void message(const QString& text, MessageIcon icon, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;
    std::optional<int> showMessage(const QString& text, int seconds, bool daNe) override;
    std::optional<Money> askNumber(const QString& prompt, const std::optional<QString>& preset, bool password,
                                   const NumberRange& range = NumberRange::money()) override;
    std::optional<QString> askText(const QString& prompt,
                                   const std::optional<QString>& preset) override;
    std::optional<QDate> askDate(const QString& prompt, const QDate& preset) override;
    void beep() override;
    // Records the title as text and the initial name as preset; answers a QString.
    std::optional<QString> askSaveFile(const QString& title, const QString& initialName,
                                       const QString& filter) override;
    void error(const QString& whatFailed, const QString& detail) override;

private:
    Answer next();
    std::vector<Shown> shown_;
    std::deque<Answer> answers_;
};
