#pragma once
// What keeps a batch's writes from waiting on the user and from shutting
// other workstations out. A batch posts its employees in groups, one
// transaction each: a commit per employee costs a disk sync each. A group
// ends once it has held the write lock for kHold, so a kill loses at most the
// open group. After it the batch pauses for kGap without any lock, so that a
// writer of another workstation waiting for the lock gets it: the program's
// busy wait tries the lock again every 2 ms, so a pause of several tries
// lets it in.
// Every employee's posting is its own savepoint within the group, so a group
// only ever holds whole employees.
//
// While it lives it stands in for the message service: every message,
// question and input dialog first commits the open group, so no transaction
// stays open while a dialog waits. A dialog of a window of its own, which
// the calculation reaches through a callback, is wrapped by guard().
#include "platform/database.h"
#include "platform/messages.h"
#include <chrono>
#include <optional>
#include <utility>

class BatchWrite : public MessageService {
public:
    static constexpr std::chrono::milliseconds kHold{150};
    static constexpr std::chrono::milliseconds kGap{10};

    explicit BatchWrite(Database& db);
    ~BatchWrite() override;
    BatchWrite(const BatchWrite&) = delete;
    BatchWrite& operator=(const BatchWrite&) = delete;

    // Opens a group unless one is open.
    void begin();
    // One more whole employee in the group; a group that has held the lock
    // for kHold is committed, and the batch pauses for kGap.
    void employeeDone();
    // The time spent pausing so far.
    std::chrono::steady_clock::duration paused() const { return paused_; }
    // A failed commit rolls the group back and throws.
    void commit();

    // The callback, when set, commits the open group before it runs.
    template <class F>
    void guard(F& callback)
    {
        if (!callback)
            return;
        callback = [inner = callback, this](auto&&... args) {
            commit();
            return inner(std::forward<decltype(args)>(args)...);
        };
    }

    void message(const QString& text, MessageIcon icon, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;
    std::optional<int> showMessage(const QString& text, int seconds, bool daNe) override;
    std::optional<Money> askNumber(const QString& prompt, const std::optional<QString>& preset,
                                   bool password, const NumberRange& range) override;
    std::optional<QString> askText(const QString& prompt, const std::optional<QString>& preset) override;
    std::optional<QDate> askDate(const QString& prompt, const QDate& preset) override;
    void beep() override;
    std::optional<QString> askSaveFile(const QString& title, const QString& initialName,
                                       const QString& filter) override;
    void error(const QString& whatFailed, const QString& detail) override;

private:
    Database& db_;
    MessageService& shown_;
    std::optional<Transaction> group_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::duration paused_{};
};
