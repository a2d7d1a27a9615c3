#include "common/datebox.h"
#include "platform/messages.h"
#include <QtCore/QCoreApplication>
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

QString DateBox::caption() const
{
    return caption_.isEmpty() ? objectName() : caption_;
}

std::optional<QDate> DateBox::typedInRange() const
{
    const std::optional<QDate> date = typedDate(typed_);
    if (date && *date >= minimumDate() && *date <= maximumDate())
        return date;
    return std::nullopt;
}

bool DateBox::holdsNoDate() const
{
    // A date set since (by a pick or by the window) replaced the text.
    return typing_ && lineEdit()->text() == typed_ && !typedInRange();
}

std::optional<QDate> DateBox::takenDate()
{
    dropTypedIfReplaced();
    if (!holdsNoDate()) {
        takeTyped();
        return date();
    }
    const QString format = QStringLiteral("dd.MM.yyyy");
    messages().message(QStringLiteral("%1: \"%2\" nije datum. Unesite datum kao dd.mm.gggg, od %3 do %4.")
                           .arg(caption(), typed_, minimumDate().toString(format), maximumDate().toString(format)),
                       MessageIcon::Warning);
    setFocus(Qt::OtherFocusReason);
    showTyped();
    lineEdit()->selectAll();
    fresh_ = true;
    return std::nullopt;
}

void DateBox::dropTypedIfReplaced()
{
    if (typing_ && lineEdit()->text() != typed_) {
        typing_ = false;
        fresh_ = false;
        typed_.clear();
    }
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    dropTypedIfReplaced();
    const QChar c = text.size() == 1 ? text[0] : QChar();
    if (plain && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(','))) {
        if (!typing_) {
            typing_ = true;
            before_ = date();
            typed_.clear();
        } else if (fresh_) {
            typed_.clear();
        }
        fresh_ = false;
        if (typed_.size() < kLongestTyped)
            typed_ += c == QLatin1Char(',') ? QLatin1Char('.') : c;  // the keypad's decimal key
        followTyped();
        return;
    }
    if (typing_ && plain && event->key() == Qt::Key_Backspace) {
        fresh_ = false;
        typed_.chop(1);
        followTyped();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Escape) {
        // Back to the date shown before; Esc again reaches the window.
        typing_ = false;
        fresh_ = false;
        typed_.clear();
        setDate(before_);
        lineEdit()->setText(before_.toString(displayFormat()));
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!takeTyped() && enter) {
        // The window's default button takes Enter and refuses the text by
        // the box's caption; the box's own Enter would put the old date back.
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::showTyped()
{
    // Unheard by the box itself, which would read half a date as its sections.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed_);
}

void DateBox::followTyped()
{
    const QDate date = typedInRange().value_or(before_);
    if (date != this->date())
        setDate(date);
    showTyped();
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    dropTypedIfReplaced();
    QDateEdit::focusInEvent(event);
    // Back to a text that is no date: shown as typed, ready to be typed over.
    if (typing_) {
        showTyped();
        lineEdit()->selectAll();
        fresh_ = true;
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    dropTypedIfReplaced();
    // A message box or the calendar over the window leaves the box as it is.
    const bool away = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!typing_ || (!away && takeTyped())) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box's own leaving would write the old date over the text:
    // only the edit part and the widget hear of it.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box, which takes what was typed as it loses the focus:
    // a date is typed whole, not section by section.
    return QWidget::focusNextPrevChild(next);
}

QValidator::State DateBox::validate(QString& text, int& pos) const
{
    // Half a date while typing is no error.
    if (typing_ && text == typed_)
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

void DateBox::fixup(QString& input) const
{
    // A typed text is never made into another date ("31.02.2024" into the 29th).
    if (typing_ && input == typed_)
        return;
    QDateEdit::fixup(input);
}

bool DateBox::takeTyped()
{
    if (!typing_)
        return true;
    const std::optional<QDate> date = typedInRange();
    if (!date) {
        messages().beep();
        return false;
    }
    typing_ = false;
    fresh_ = false;
    typed_.clear();
    setDate(*date);
    lineEdit()->setText(date->toString(displayFormat()));
    return true;
}

bool datesTaken(QWidget* form)
{
    for (DateBox* box : form->findChildren<DateBox*>())
        if (box->isVisibleTo(form) && box->holdsNoDate())
            return box->takenDate().has_value();
    return true;
}
