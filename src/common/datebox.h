#pragma once
// The date box of every window: a date is typed whole as dd.MM.yyyy or
// d.M.yyyy (a trailing dot allowed), or picked from the calendar pop-up,
// which names the months and days in Serbian (Latin). The box's own
// section-by-section editing turned "15.03.2024" typed over a selection
// into "01.03.2024", so typed digits and dots are taken as one text and
// read when the box is left or Enter is pressed.
#include <QtWidgets/QDateEdit>
#include <optional>

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date a typed text stands for; nothing when it is no date.
    static std::optional<QDate> typedDate(const QString& text);

    // Room for a whole date beside the calendar button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    // Takes the text typed so far: its date when it is one in the box's
    // range, otherwise the date shown before, with a beep.
    void takeTyped();
    void showTyped();

    QString typed_;
    bool typing_ = false;
};
