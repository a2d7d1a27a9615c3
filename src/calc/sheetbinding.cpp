#include "calc/sheetbinding.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <memory>

namespace {

// Typing runs the field's hooks, which may run a calculation; a failure is
// reported instead of leaving the event handler.
using Guard = std::shared_ptr<SheetBinding::TypingGuard>;

void writeTyped(Sheet& sheet, int id, const QString& shown, const Guard& guard)
{
    try {
        const auto write = [&sheet, id, &shown] { sheet.setText(id, unicodeToYu(shown)); };
        if (*guard)
            (*guard)(id, write);
        else
            write();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izracunavanja!"), e);
    }
}

using Paused = std::shared_ptr<bool>;

// Shows the field's text in the control unless the binding is paused.
template <class Show>
std::function<void()> bindShow(Sheet& sheet, int id, const Paused& paused, Show show)
{
    show(sheet.text(id));
    sheet.onShow(id, [show, paused](Sheet& s, int field) {
        if (!*paused)
            show(s.text(field));
    });
    return [show, &sheet, id] { show(sheet.text(id)); };
}

std::function<void()> bindLineEdit(Sheet& sheet, int id, QLineEdit* box, bool number, const Paused& paused,
                                   const Guard& guard)
{
    // Set while the binding itself writes into the box, so that write is not
    // taken for typing.
    auto showing = std::make_shared<bool>(false);
    const QPointer<QLineEdit> guarded(box);
    auto show = [showing, guarded](const QString& stored) {
        const QString shown = yuToUnicode(stored);
        if (!guarded || guarded->text() == shown)
            return;
        *showing = true;
        guarded->setText(shown);
        *showing = false;
    };
    QObject::connect(box, &QLineEdit::textChanged, box, [showing, box, &sheet, id, number, guard](const QString& typed) {
        if (*showing)
            return;
        QString text = typed;
        if (number) {
            text = decimalCommaAsPoint(typed);
            if (text != typed) {
                const int cursor = box->cursorPosition();
                *showing = true;
                box->setText(text);
                box->setCursorPosition(cursor);
                *showing = false;
            }
        }
        writeTyped(sheet, id, text, guard);
    });
    return bindShow(sheet, id, paused, show);
}

std::function<void()> bindComboBox(Sheet& sheet, int id, QComboBox* box, const Paused& paused, const Guard& guard)
{
    auto showing = std::make_shared<bool>(false);
    const QPointer<QComboBox> guarded(box);
    auto show = [showing, guarded](const QString& stored) {
        const QString shown = yuToUnicode(stored);
        if (!guarded || guarded->currentText() == shown)
            return;
        *showing = true;
        guarded->setCurrentText(shown);
        *showing = false;
    };
    QObject::connect(box, &QComboBox::currentTextChanged, box, [showing, &sheet, id, guard](const QString& typed) {
        if (!*showing)
            writeTyped(sheet, id, typed, guard);
    });
    return bindShow(sheet, id, paused, show);
}

std::function<void()> bindLabel(Sheet& sheet, int id, QLabel* label, const Paused& paused)
{
    const QPointer<QLabel> guarded(label);
    return bindShow(sheet, id, paused, [guarded](const QString& stored) {
        if (guarded)
            guarded->setText(yuToUnicode(stored));
    });
}

void bindCheckBox(Sheet& sheet, int id, QCheckBox* box)
{
    box->setChecked(sheet.flag(id));
    QObject::connect(box, &QCheckBox::toggled, box, [&sheet, id](bool on) { sheet.setFlag(id, on); });
}

}  // namespace

SheetBinding::SheetBinding(Sheet& sheet, QWidget* window, std::initializer_list<int> numberFields)
    : SheetBinding(sheet, window, std::vector<int>(numberFields))
{
}

SheetBinding::SheetBinding(Sheet& sheet, QWidget* window, const std::vector<int>& numberFields)
    : sheet_(sheet), bound_(std::size_t(sheet.fields().count()), 0)
{
    const SheetFields& fields = sheet.fields();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const int id = fields.find(child->objectName());
        if (id < 0 || bound_[std::size_t(id)])
            continue;
        if (auto* box = qobject_cast<QLineEdit*>(child)) {
            const bool number = std::find(numberFields.begin(), numberFields.end(), id) != numberFields.end();
            showAll_.push_back(bindLineEdit(sheet, id, box, number, paused_, guard_));
            if (number)
                numberBoxes_[id].box = box;
        } else if (auto* combo = qobject_cast<QComboBox*>(child); combo && combo->isEditable()) {
            showAll_.push_back(bindComboBox(sheet, id, combo, paused_, guard_));
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            showAll_.push_back(bindLabel(sheet, id, label, paused_));
        } else if (auto* check = qobject_cast<QCheckBox*>(child)) {
            bindCheckBox(sheet, id, check);
        } else {
            continue;
        }
        bound_[std::size_t(id)] = 1;
    }
}

QStringList SheetBinding::boundFields() const
{
    QStringList list;
    for (std::size_t i = 0; i < bound_.size(); ++i)
        if (bound_[i])
            list << sheet_.fields().name(int(i));
    return list;
}

void SheetBinding::setNumberRule(int field, const QString& naziv, const NumberRange& range)
{
    NumberBox& rule = numberBoxes_[field];
    rule.naziv = naziv;
    rule.range = range;
}

bool SheetBinding::typedNumbersTaken() const
{
    for (const auto& [field, rule] : numberBoxes_) {
        QLineEdit* box = rule.box;
        if (!box)
            continue;
        // A box hidden or locked now may still hold what was typed before,
        // and the sheet reads it: the same rule takes it; empty, it is 0.
        const bool typable = box->isVisibleTo(box->window()) && box->isEnabled() && !box->isReadOnly();
        QString naziv = rule.naziv;
        if (naziv.isEmpty()) {
            for (const QLabel* label : box->window()->findChildren<QLabel*>())
                if (label->buddy() == box)
                    naziv = unicodeToYu(label->text().remove(QLatin1Char('&')));
        }
        if (naziv.isEmpty())
            naziv = sheet_.fields().name(field);
        if (!numberInBox(box, naziv, rule.range, emptyIsZero_ || !typable ? std::optional<double>(0.0) : std::nullopt))
            return false;
    }
    return true;
}

void SheetBinding::pause()
{
    *paused_ = true;
}

void SheetBinding::resume()
{
    if (!*paused_)
        return;
    *paused_ = false;
    for (const std::function<void()>& show : showAll_)
        show();
}
