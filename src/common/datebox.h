#pragma once
// The date box of every window: a date is typed whole as dd.MM.yyyy or
// d.M.yyyy (a trailing dot allowed), or picked from the calendar pop-up,
// which names the months and days in Serbian (Latin). The box's own
// section-by-section editing turned "15.03.2024" typed over a selection
// into "01.03.2024", so typed digits and dots are taken as one text.
//
// A typed text that is a date is the box's date from the key that completes
// it, so whatever reads the box next (a button, Enter, a shortcut) reads the
// date shown; leaving the box by Tab, Enter or a click keeps it. A text that
// is no date stays in the box as typed, and whoever takes the box's date
// (takenDate, datesTaken) refuses it by the box's caption.
#include <QtWidgets/QDateEdit>
#include <optional>

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date a typed text stands for; nothing when it is no date.
    static std::optional<QDate> typedDate(const QString& text);

    // The caption the user sees for the box (stored form), named when what
    // was typed in it is refused; the object name until one is set.
    void setCaption(const QString& naziv) { caption_ = naziv; }
    QString caption() const;

    // Whether the box holds a typed text that is no date within its range.
    bool holdsNoDate() const;
    // The box's date; nothing when it holds a text that is no date, after a
    // message naming the box, and the box has the focus with that text
    // selected for its correction.
    std::optional<QDate> takenDate();

    // Room for a whole date beside the calendar button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& input) const override;

private:
    // The typed text's date when it is one within the box's range.
    std::optional<QDate> typedInRange() const;
    // After a key: the box's date follows the typed text (the date before
    // typing while the text is no date), and the text stays as typed.
    void followTyped();
    // Leaving the box: a typed date is shown as the box shows dates; a text
    // that is no date stays, with a beep. True when nothing is left pending.
    bool takeTyped();
    void showTyped();
    // A pick from the calendar since the last key replaced what was typed.
    void dropTypedIfReplaced();

    QString caption_;
    QString typed_;
    QDate before_;        // the date shown when typing began
    bool typing_ = false;  // the box shows typed_
    bool fresh_ = false;   // the next character starts a new text
};

// Every visible date box of `form`: true when each holds a date; otherwise
// the first that holds no date is refused as takenDate refuses it.
bool datesTaken(QWidget* form);
