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
void writeTyped(Sheet& sheet, int id, const QString& shown)
{
    try {
        sheet.setText(id, unicodeToYu(shown));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izracunavanja!"), e);
    }
}

void bindLineEdit(Sheet& sheet, int id, QLineEdit* box, bool number)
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
    show(sheet.text(id));
    sheet.onShow(id, [show](Sheet& s, int field) { show(s.text(field)); });
    QObject::connect(box, &QLineEdit::textChanged, box, [showing, box, &sheet, id, number](const QString& typed) {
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
        writeTyped(sheet, id, text);
    });
}

void bindComboBox(Sheet& sheet, int id, QComboBox* box)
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
    show(sheet.text(id));
    sheet.onShow(id, [show](Sheet& s, int field) { show(s.text(field)); });
    QObject::connect(box, &QComboBox::currentTextChanged, box, [showing, &sheet, id](const QString& typed) {
        if (!*showing)
            writeTyped(sheet, id, typed);
    });
}

void bindLabel(Sheet& sheet, int id, QLabel* label)
{
    const QPointer<QLabel> guarded(label);
    label->setText(yuToUnicode(sheet.text(id)));
    sheet.onShow(id, [guarded](Sheet& s, int field) {
        if (guarded)
            guarded->setText(yuToUnicode(s.text(field)));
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
            bindLineEdit(sheet, id, box, number);
        } else if (auto* combo = qobject_cast<QComboBox*>(child); combo && combo->isEditable()) {
            bindComboBox(sheet, id, combo);
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            bindLabel(sheet, id, label);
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
