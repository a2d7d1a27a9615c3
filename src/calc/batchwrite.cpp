/*
 * Groups a batch's postings into transactions and takes the place of the message service
 * meanwhile. The caller pairs begin() with employeeDone(); once the latter has committed a group
 * none is open, so the next employee needs begin() again. Dialog calls commit first, then go on to
 * the service that was active at construction. The last group needs an explicit commit(), as the
 * destructor makes none.
 */
#include "calc/batchwrite.h"
#include <thread>

BatchWrite::BatchWrite(Database& db) : db_(db), shown_(messages())
{
    setMessageService(this);
}

BatchWrite::~BatchWrite()
{
    setMessageService(&shown_);
    group_.reset();
}

void BatchWrite::begin()
{
    if (group_)
        return;
    group_.emplace(db_);
    started_ = std::chrono::steady_clock::now();
}

void BatchWrite::employeeDone()
{
    // Measured from begin(), not from the first write: at 149 ms the group stays open, at 150 ms
    // it is committed.
    if (!group_ || std::chrono::steady_clock::now() - started_ < kHold)
        return;
    commit();
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kGap);
    paused_ += std::chrono::steady_clock::now() - from;
}

void BatchWrite::commit()
{
    if (!group_)
        return;
    try {
        group_->commit();
    } catch (...) {
        // Without the reset group_ would stay set, and the next begin() would return early and go
        // on with the failed transaction.
        group_.reset();
        throw;
    }
    group_.reset();
}

void BatchWrite::message(const QString& text, MessageIcon icon, const QString& title)
{
    commit();
    shown_.message(text, icon, title);
}

bool BatchWrite::confirm(const QString& text, const QString& title)
{
    commit();
    return shown_.confirm(text, title);
}

std::optional<int> BatchWrite::showMessage(const QString& text, int seconds, bool daNe)
{
    commit();
    return shown_.showMessage(text, seconds, daNe);
}

std::optional<Money> BatchWrite::askNumber(const QString& prompt, const std::optional<QString>& preset,
                                           bool password, const NumberRange& range)
{
    commit();
    return shown_.askNumber(prompt, preset, password, range);
}

std::optional<QString> BatchWrite::askText(const QString& prompt, const std::optional<QString>& preset)
{
    commit();
    return shown_.askText(prompt, preset);
}

std::optional<QDate> BatchWrite::askDate(const QString& prompt, const QDate& preset)
{
    commit();
    return shown_.askDate(prompt, preset);
}

void BatchWrite::beep()
{
    // No commit here: a beep waits for no answer, so the group may stay open.
    shown_.beep();
}

std::optional<QString> BatchWrite::askSaveFile(const QString& title, const QString& initialName,
                                               const QString& filter)
{
    commit();
    return shown_.askSaveFile(title, initialName, filter);
}

void BatchWrite::error(const QString& whatFailed, const QString& detail)
{
    commit();
    shown_.error(whatFailed, detail);
}
