#pragma once
// What a window's lists stand for, for what is written or printed of them:
// the choices of its last showing (a load, a display) that completed, and
// those its choosers show now. Nothing is written or printed of lists that a
// showing refused before it started, or one that failed, left behind, nor of
// lists shown for other choices than the choosers show now: they are not of
// what is chosen, and the user is to show them again. Before the first
// showing nothing stands for a choice, and the lists may be written.
#include <functional>
#include <optional>
#include <utility>

// Why nothing may be written or printed of a window's lists now.
enum class ShowingStale {
    No,       // they are of the last showing, and it is of what is chosen
    Refused,  // the last showing was refused or failed
    Changed,  // the choosers no longer choose what was shown
};

template <class Choice>
class Showing {
public:
    enum class Last { None, Shown, Refused, Failed };
    // `same`: whether two choices show the same lists.
    using Same = std::function<bool(const Choice&, const Choice&)>;

    explicit Showing(Same same = std::equal_to<Choice>()) : same_(std::move(same)) {}

    // A showing of `choice` completed: the lists are of it, as chosen now.
    void shown(const Choice& choice)
    {
        last_ = Last::Shown;
        shown_ = choice;
        chosen_ = choice;
    }
    // A showing refused before it started, or one that failed: whatever the
    // lists still show stands for nothing, until a showing completes.
    void refused() { last_ = Last::Refused; }
    void failed() { last_ = Last::Failed; }
    // The choosers changed: what they choose now; none when a showing of it
    // would be refused.
    void choose(std::optional<Choice> choice) { chosen_ = std::move(choice); }

    Last last() const { return last_; }
    const std::optional<Choice>& shownChoice() const { return shown_; }

    ShowingStale stale() const
    {
        switch (last_) {
        case Last::None:
            return ShowingStale::No;
        case Last::Refused:
        case Last::Failed:
            return ShowingStale::Refused;
        case Last::Shown:
            break;
        }
        return chosen_ && same_(*shown_, *chosen_) ? ShowingStale::No : ShowingStale::Changed;
    }

private:
    Same same_;
    Last last_ = Last::None;
    std::optional<Choice> shown_;
    std::optional<Choice> chosen_;
};
