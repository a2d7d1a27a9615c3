/*
 * Sends every report and question to the one installed service, or to standard error while none is
 * set, and words caught exceptions for the user. An exception given to reportError is checked
 * first for a lock, then for a refusal, then for a number out of range; the finished text reaches
 * the service through the text overload and MessageService::error. The scripted service at the end
 * records each call and answers questions from a queue. The installed service is one pointer
 * shared by all callers.
 */
#include "platform/messages.h"
#include "platform/database.h"
#include "platform/yuascii.h"
#include <cstdio>

namespace {
// A detail that is empty or only blanks adds nothing, so the text never ends in an empty
// paragraph.
QString joined(const QString& whatFailed, const QString& detail)
{
    return detail.trimmed().isEmpty() ? whatFailed : whatFailed + QStringLiteral("\n\n") + detail.trimmed();
}

// Before a service is installed (start-up, a tool run from a shell) nobody
// could see a dialog: every message goes to standard error instead.
class StandardErrorService : public MessageService {
public:
    void message(const QString& text, MessageIcon, const QString& title) override { write(title, text); }
    bool confirm(const QString& text, const QString& title) override
    {
        write(title, text);
        return false;
    }
    std::optional<int> showMessage(const QString& text, int, bool daNe) override
    {
        write(QStringLiteral("Dralen"), text);
        // 2 is "NE" and 0 is "OK", so an unanswered question never counts as consent.
        return daNe ? 2 : 0;
    }
    std::optional<Money> askNumber(const QString& prompt, const std::optional<QString>&, bool,
                                   const NumberRange&) override
    {
        write(QStringLiteral("Dralen"), prompt);
        return std::nullopt;
    }
    std::optional<QString> askText(const QString& prompt, const std::optional<QString>&) override
    {
        write(QStringLiteral("Dralen"), prompt);
        return std::nullopt;
    }
    std::optional<QDate> askDate(const QString& prompt, const QDate&) override
    {
        write(QStringLiteral("Dralen"), prompt);
        return std::nullopt;
    }
    void beep() override {}

private:
    static void write(const QString& title, const QString& text)
    {
        const QByteArray line = (yuToUnicode(title) + QStringLiteral(": ") + yuToUnicode(text)).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
    }
};

MessageService& fallbackService()
{
    // Built on first use, so a message raised while other static objects are being constructed
    // already finds it.
    static StandardErrorService service;
    return service;
}
// Null selects the fallback. messages() dereferences anything else, so a service must be unset
// here before it is destroyed.
MessageService* current = nullptr;
}

void MessageService::error(const QString& whatFailed, const QString& detail)
{
    // The title comes from the default argument declared in MessageService, whichever override
    // runs.
    message(joined(whatFailed, detail), MessageIcon::Error);
}

MessageService& messages()
{
    return current ? *current : fallbackService();
}

bool reportIfBusy(const std::exception& error)
{
    // The pointer form of the cast gives null for other exceptions; false then leaves the report
    // to the caller.
    const auto* dbError = dynamic_cast<const DbError*>(&error);
    if (!dbError || dbError->code() != DbError::Locked)
        return false;
    // Told once per action: what else of it failed on the same lock failed at once.
    if (lockWaitsStopped())
        return true;
    // Two QStrings pick the text overload. The exception overload would call this function again
    // with the same error.
    reportError(QStringLiteral("Baza je zauzeta na drugom ra~unaru! Poku{ajte ponovo."),
                QString::fromUtf8(error.what()));
    stopLockWaitsForThisAction();
    return true;
}

RefusedError::RefusedError(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}

void reportError(const QString& whatFailed, const std::exception& error)
{
    // Comes first because a busy database replaces `whatFailed` altogether.
    if (reportIfBusy(error))
        return;
    if (const auto* refused = dynamic_cast<const RefusedError*>(&error)) {
        // The reason joins the sentence itself; the empty detail keeps the same words from
        // appearing twice.
        reportError(whatFailed + QLatin1Char(' ') + refused->reason(), QString());
        return;
    }
    // The money type's and the database's own texts are English; the user
    // reads why in Serbian, their text stays behind it as detail.
    QString what = whatFailed;
    // For example, "Greska kod snimanja banke!" is followed by the sentence from
    // moneyOutOfRangeText(), and "Money: overflow" stays as detail. Other overflow errors get no
    // added sentence here.
    if (dynamic_cast<const MoneyRangeError*>(&error))
        what += QLatin1Char(' ') + moneyOutOfRangeText();
    else if (const auto* dbError = dynamic_cast<const DbError*>(&error);
             dbError && dbError->code() == DbError::NumericOverflow)
        what += QStringLiteral(" Broj je van opsega koji baza mo`e da sa~uva.");
    reportError(what, QString::fromUtf8(error.what()));
}

QString moneyOutOfRangeText()
{
    return QStringLiteral("Iznos je van opsega koji program mo`e da ra~una.");
}

void reportError(const QString& whatFailed, const QString& detail)
{
    messages().error(whatFailed, detail.trimmed());
}

void setMessageService(MessageService* service)
{
    current = service;
}

QStringList ScriptedMessageService::texts() const
{
    QStringList list;
    for (const Shown& s : shown_)
        list << s.text;
    return list;
}

// Answers leave in the order they were queued. One whose type does not fit the question is used up
// all the same, and the question then counts as closed.
ScriptedMessageService::Answer ScriptedMessageService::next()
{
    if (answers_.empty())
        return std::monostate{};
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void ScriptedMessageService::message(const QString& text, MessageIcon icon, const QString& title)
{
    shown_.push_back({Shown::Message, text, icon, title});
}

bool ScriptedMessageService::confirm(const QString& text, const QString& title)
{
    shown_.push_back({Shown::Confirm, text, MessageIcon::Question, title});
    Answer a = next();
    // Only a bool counts here: a queued int 1 gives No.
    return std::holds_alternative<bool>(a) && std::get<bool>(a);
}

std::optional<int> ScriptedMessageService::showMessage(const QString& text, int, bool daNe)
{
    Shown s{Shown::ShowMessage, text};
    s.daNe = daNe;
    shown_.push_back(s);
    Answer a = next();
    // An int is returned as queued, without a check against 0 to 2.
    if (std::holds_alternative<int>(a))
        return std::get<int>(a);
    // true stands for "DA" (1), false for "NE" (2).
    if (std::holds_alternative<bool>(a))
        return std::get<bool>(a) ? 1 : 2;
    // Nobody answered: a message is acknowledged, a question gets "NE".
    return daNe ? 2 : 0;
}

std::optional<Money> ScriptedMessageService::askNumber(const QString& prompt,
                                                       const std::optional<QString>& preset,
                                                       bool password, const NumberRange&)
{
    Shown s{Shown::Number, prompt};
    s.preset = preset;
    s.password = password;
    shown_.push_back(s);
    Answer a = next();
    if (std::holds_alternative<Money>(a))
        return std::get<Money>(a);
    // A whole number serves as an amount: 250 becomes 250.0000. The range is ignored, so an answer
    // the real dialog would refuse still gets through.
    if (std::holds_alternative<int>(a))
        return Money(std::get<int>(a));
    return std::nullopt;
}

std::optional<QString> ScriptedMessageService::askText(const QString& prompt,
                                                       const std::optional<QString>& preset)
{
    Shown s{Shown::Text, prompt};
    s.preset = preset;
    shown_.push_back(s);
    Answer a = next();
    if (std::holds_alternative<QString>(a))
        return std::get<QString>(a);
    return std::nullopt;
}

std::optional<QDate> ScriptedMessageService::askDate(const QString& prompt, const QDate& preset)
{
    Shown s{Shown::Date, prompt};
    // Kept as yyyy-MM-dd text, because `preset` holds a string for every kind of question.
    s.preset = preset.toString(Qt::ISODate);
    shown_.push_back(s);
    Answer a = next();
    if (std::holds_alternative<QDate>(a))
        return std::get<QDate>(a);
    return std::nullopt;
}

void ScriptedMessageService::beep()
{
    // A beep has empty text, so it appears in texts() as an empty entry.
    shown_.push_back({Shown::Beep, QString()});
}

std::optional<QString> ScriptedMessageService::askSaveFile(const QString& title, const QString& initialName,
                                                           const QString&)
{
    Shown s{Shown::SaveFile, title};
    s.preset = initialName;
    shown_.push_back(s);
    // Draws on the same queue as askText, so string answers must be queued in the order the
    // dialogs open.
    Answer a = next();
    if (std::holds_alternative<QString>(a))
        return std::get<QString>(a);
    return std::nullopt;
}

// Overridden so that the detail is also recorded on its own; the default would pass on only the
// joined text.
void ScriptedMessageService::error(const QString& whatFailed, const QString& detail)
{
    Shown s{Shown::Message, joined(whatFailed, detail), MessageIcon::Error, QStringLiteral("Dralen")};
    s.detail = detail;
    shown_.push_back(s);
}
