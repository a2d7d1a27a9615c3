#include "common/datebox.h"
#include "platform/messages.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <algorithm>

namespace {

// dd.MM.yyyy with a four-digit year is at most 11 characters with its dot.
constexpr int kLongestTyped = 11;

}  // namespace

DateBox::DateBox(QWidget* parent)
    : QDateEdit(parent)
{
    const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    setLocale(serbian);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    calendarWidget()->setLocale(serbian);
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
}

QSize DateBox::sizeHint() const
{
    return QDateEdit::sizeHint().expandedTo(minimumSizeHint());
}

QSize DateBox::minimumSizeHint() const
{
    // The spin box's own measure leaves the text too little room beside the
    // calendar button: the edit part gets what the button leaves.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.rect = QRect(0, 0, 400, QDateEdit::minimumSizeHint().height());
    const int button =
        400 - style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    // The widest date, the cursor, the overhanging glyphs and the edit part's margins.
    const QFontMetrics fm = lineEdit()->fontMetrics();
    const int text = fm.horizontalAdvance(QStringLiteral("28.08.2088")) + 1 + std::max(0, -fm.minLeftBearing())
                     + std::max(0, -fm.minRightBearing()) + 2 * 2;
    return QDateEdit::minimumSizeHint().expandedTo(QSize(text + button, 0));
}

std::optional<QDate> DateBox::typedDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})\.?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    QLineEdit* edit = lineEdit();
    // A pick from the calendar since the last key replaced what was typed.
    if (typing_ && edit->text() != typed_) {
        typing_ = false;
        typed_.clear();
    }
    const QChar c = text.size() == 1 ? text[0] : QChar();
    if (plain && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(','))) {
        if (!typing_) {
            typing_ = true;
            typed_.clear();
        }
        if (typed_.size() < kLongestTyped)
            typed_ += c == QLatin1Char(',') ? QLatin1Char('.') : c;  // the keypad's decimal key
        showTyped();
        return;
    }
    if (typing_ && plain && event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
        showTyped();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Escape) {
        // Back to the date shown before; Esc again reaches the window.
        typing_ = false;
        typed_.clear();
        setDate(date());
        return;
    }
    takeTyped();
    QDateEdit::keyPressEvent(event);
}

void DateBox::showTyped()
{
    // Unheard by the box itself, which would read half a date as its sections.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed_);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    takeTyped();
    QDateEdit::focusOutEvent(event);
}

QValidator::State DateBox::validate(QString& text, int& pos) const
{
    // Half a date while typing is no error.
    if (typing_ && text == typed_)
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

void DateBox::takeTyped()
{
    if (!typing_)
        return;
    typing_ = false;
    const QString typed = typed_;
    typed_.clear();
    if (lineEdit()->text() != typed)
        return;
    const std::optional<QDate> date = typedDate(typed);
    if (date && *date >= minimumDate() && *date <= maximumDate()) {
        setDate(*date);
        return;
    }
    setDate(this->date());
    messages().beep();
}
