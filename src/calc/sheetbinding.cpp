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

using Shared = std::shared_ptr<SheetBinding::Shared>;

// Typing runs the field's hooks, which may run a calculation; a failure is
// reported instead of leaving the event handler.
void writeTyped(Sheet& sheet, int id, const QString& stored, const Shared& shared)
{
    shared->typing = id;
    shared->typed = stored;
    try {
        const auto write = [&sheet, id, &stored] { sheet.setText(id, stored); };
        if (shared->guard)
            shared->guard(id, write);
        else
            write();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izracunavanja!"), e);
    }
    shared->typing = -1;
}

// What the window keeps beside the sheet, as it stands now.
SheetBinding::Kept takeBeside(const SheetBinding::Shared& shared)
{
    SheetBinding::Kept kept;
    kept.reserve(shared.beside.size());
    for (const auto& take : shared.beside)
        kept.push_back(take());
    return kept;
}

// Nothing changed since the refusal: the sheet and what is kept beside it
// stand as it left them.
bool standsAsRefused(const Sheet& sheet, const SheetBinding::Refusal& refusal)
{
    if (!sheet.sameAs(refusal.after))
        return false;
    for (const auto& kept : refusal.besideAfter)
        if (!kept->standing())
            return false;
    return true;
}

// A text the box refuses reaches the sheet as an empty field, and what its
// reactions then write is emptied with the results named for it: no box
// shows a result calculated from a text the box does not take.
void refuseTyped(Sheet& sheet, int id, const Shared& shared)
{
    // The sheet as the box's last text taken left it, before the refusals
    // typed since (nothing else changed in between).
    std::optional<SheetBinding::Refusal>& last = shared->refusal;
    const Sheet before(sheet);
    const bool onward = last && last->field == id && standsAsRefused(sheet, *last);
    Sheet taken = onward ? last->before : before;
    SheetBinding::Kept besideTaken = onward ? std::move(last->besideBefore) : takeBeside(*shared);
    last.reset();
    writeTyped(sheet, id, QString(), shared);
    {
        const Sheet::HeldHooks held(sheet);
        for (int f = 0; f < sheet.fields().count(); ++f)
            if (f != id && sheet.text(f) != before.text(f))
                sheet.setText(f, QString());
        // A refused net empties the gross figured from it; a refused count of
        // days leaves what the user typed elsewhere.
        const auto among = [id](const std::vector<int>& fields) {
            return std::find(fields.begin(), fields.end(), id) != fields.end();
        };
        if (among(shared->results) || among(shared->causes))
            for (int f : shared->results)
                if (f != id)
                    sheet.setText(f, QString());
    }
    last.emplace(SheetBinding::Refusal{id, std::move(taken), Sheet(sheet), std::move(besideTaken), takeBeside(*shared)});
}

// A text typed into the box `id` after texts it refused: when nothing else
// changed since, the sheet and what is kept beside it stand again as the
// last text the box took left them, so the refusals on the way empty nothing
// the text now typed does not work out again ("1.234.5" on the way to
// "1.234.567"), and a text typed again as it was ("12x" before a Backspace)
// finds the employee and the calculation it left. The text is written after
// that, with its reactions.
void undoRefusals(Sheet& sheet, int id, const Shared& shared)
{
    std::optional<SheetBinding::Refusal> last = std::move(shared->refusal);
    shared->refusal.reset();
    if (!last || last->field != id || !standsAsRefused(sheet, *last))
        return;
    // The box keeps what is being typed.
    shared->typing = id;
    shared->typed = last->before.text(id);
    for (int f = 0; f < sheet.fields().count(); ++f)
        if (sheet.flag(f) != last->before.flag(f) || sheet.text(f) != last->before.text(f))
            sheet.copyValue(f, last->before);
    try {
        for (const auto& kept : last->besideBefore)
            kept->restore();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izracunavanja!"), e);
    }
    shared->typing = -1;
}

// How the field's stored text stands in its control.
QString shownForm(const SheetBinding::Shared& shared, int id, const QString& stored)
{
    if (const auto rule = shared.numberBoxes.find(id); rule != shared.numberBoxes.end())
        return shownNumber(stored, rule->second.range);
    if (std::size_t(id) < shared.amounts.size() && shared.amounts[std::size_t(id)])
        return shownAmount(stored);
    return yuToUnicode(stored);
}

// Shows the field's text in the control unless the binding is paused.
template <class Show>
std::function<void()> bindShow(Sheet& sheet, int id, const Shared& shared, Show show)
{
    show(sheet.text(id));
    sheet.onShow(id, [show, shared](Sheet& s, int field) {
        if (!shared->paused)
            show(s.text(field));
    });
    return [show, &sheet, id] { show(sheet.text(id)); };
}

std::function<void()> bindLineEdit(Sheet& sheet, int id, QLineEdit* box, bool number, const Shared& shared)
{
    // Set while the binding itself writes into the box, so that write is not
    // taken for typing.
    auto showing = std::make_shared<bool>(false);
    const QPointer<QLineEdit> guarded(box);
    // Weak: the sheet's hook must not keep the binding's state alive in a cycle.
    const std::weak_ptr<SheetBinding::Shared> weak = shared;
    auto show = [showing, guarded, id, weak, number](const QString& stored) {
        const Shared state = weak.lock();
        if (!guarded || !state)
            return;
        const QString shown = shownForm(*state, id, stored);
        if (guarded->text() == shown)
            return;
        if (number) {
            // What typing wrote stays as the user typed it.
            if (state->typing == id && state->typed == stored)
                return;
            // So does the same number written again while the user is in the box.
            const auto rule = state->numberBoxes.find(id);
            if (guarded->hasFocus() && rule != state->numberBoxes.end()) {
                const std::optional<double> typed = typedNumber(guarded->text(), rule->second.range);
                if (typed && typed == readWholeNumber(stored))
                    return;
            }
        }
        *showing = true;
        guarded->setText(shown);
        *showing = false;
    };
    QObject::connect(box, &QLineEdit::textChanged, box, [showing, &sheet, id, number, weak](const QString& typed) {
        const Shared state = weak.lock();
        if (*showing || !state)
            return;
        if (!number) {
            writeTyped(sheet, id, unicodeToYu(typed), state);
            return;
        }
        const NumberRange range = state->numberBoxes[id].range;
        if (typed.trimmed().isEmpty()) {
            undoRefusals(sheet, id, state);
            writeTyped(sheet, id, QString(), state);
        } else if (const std::optional<QString> taken = takenText(typed, range)) {
            undoRefusals(sheet, id, state);
            writeTyped(sheet, id, *taken, state);
        } else {
            refuseTyped(sheet, id, state);
        }
    });
    if (number) {
        // Left, the box shows the number in its own form.
        QObject::connect(box, &QLineEdit::editingFinished, box, [showing, box, id, weak] {
            const Shared state = weak.lock();
            if (!state)
                return;
            const NumberRange range = state->numberBoxes[id].range;
            const std::optional<QString> taken = takenText(box->text(), range);
            if (!taken)
                return;
            const QString shown = shownNumber(*taken, range);
            if (shown == box->text())
                return;
            *showing = true;
            box->setText(shown);
            *showing = false;
        });
    }
    return bindShow(sheet, id, shared, show);
}

std::function<void()> bindComboBox(Sheet& sheet, int id, QComboBox* box, const Shared& shared)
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
    const std::weak_ptr<SheetBinding::Shared> weak = shared;
    QObject::connect(box, &QComboBox::currentTextChanged, box, [showing, &sheet, id, weak](const QString& typed) {
        if (const Shared state = weak.lock(); state && !*showing)
            writeTyped(sheet, id, unicodeToYu(typed), state);
    });
    return bindShow(sheet, id, shared, show);
}

std::function<void()> bindLabel(Sheet& sheet, int id, QLabel* label, const Shared& shared)
{
    const QPointer<QLabel> guarded(label);
    const std::weak_ptr<SheetBinding::Shared> weak = shared;
    return bindShow(sheet, id, shared, [guarded, weak, id](const QString& stored) {
        if (const Shared state = weak.lock(); guarded && state)
            guarded->setText(shownForm(*state, id, stored));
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
            if (number)
                shared_->numberBoxes[id].box = box;
            shows_[id] = bindLineEdit(sheet, id, box, number, shared_);
        } else if (auto* combo = qobject_cast<QComboBox*>(child); combo && combo->isEditable()) {
            shows_[id] = bindComboBox(sheet, id, combo, shared_);
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            shows_[id] = bindLabel(sheet, id, label, shared_);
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
    NumberBox& rule = shared_->numberBoxes[field];
    rule.naziv = naziv;
    rule.range = range;
    showField(field);
}

void SheetBinding::showAsAmounts(std::initializer_list<int> fields)
{
    showAsAmounts(std::vector<int>(fields));
}

void SheetBinding::showAsAmounts(const std::vector<int>& fields)
{
    shared_->amounts.resize(bound_.size(), 0);
    for (int f : fields) {
        shared_->amounts[std::size_t(f)] = 1;
        showField(f);
    }
}

void SheetBinding::showField(int field)
{
    if (const auto show = shows_.find(field); show != shows_.end() && !shared_->paused)
        show->second();
}

bool SheetBinding::typedNumbersTaken() const
{
    for (const auto& [field, rule] : shared_->numberBoxes) {
        QLineEdit* box = rule.box;
        if (!box)
            continue;
        // A box hidden or locked now may still hold what was typed before,
        // and the sheet reads it: the same rule takes it; empty, it is 0.
        // Showing the sheet's own value as the binding wrote it (a stored
        // amount of more decimals than may be typed), nobody typed it and
        // nobody could correct it there: it stands as the program wrote it.
        const bool typable = box->isVisibleTo(box->window()) && box->isEnabled() && !box->isReadOnly();
        if (!typable && box->text() == shownForm(*shared_, field, sheet_.text(field)))
            continue;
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
    shared_->paused = true;
}

void SheetBinding::resume()
{
    if (!shared_->paused)
        return;
    shared_->paused = false;
    for (const auto& [field, show] : shows_)
        show();
}
