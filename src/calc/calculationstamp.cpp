/*
 * Keeps a copy of the sheet a calculation was made on and judges by it whether the results shown
 * may be posted. take() moves the state to Taken, failed() to Failed and clear() to None; the copy
 * stays behind after the last two, so a sheet is compared with it only in Taken. Typed fields are
 * collected between calculations so that a result out of range can be traced to one box.
 * readyToPost() comes before a posting, calculation() supplies what is written, and namingBoxes()
 * puts a caption to a value the database refuses.
 */
#include "calc/calculationstamp.h"
#include "calc/postingmap.h"
#include "platform/messages.h"
#include <algorithm>

QString CalculationStamp::bareCaption(QString naziv)
{
    // Trimmed again at the end because a space may stand before the colon: " Neto : " gives
    // "Neto". Of two colons only the last goes.
    naziv = naziv.trimmed();
    if (naziv.endsWith(QLatin1Char(':')))
        naziv.chop(1);
    return naziv.trimmed();
}

CalculationStamp::CalculationStamp(std::vector<Input> inputs, std::vector<Input> results)
    : inputs_(std::move(inputs)), results_(std::move(results))
{
}

void CalculationStamp::take(const Sheet& sheet)
{
    // Filled before the state changes, as the methods that find Taken dereference kept_ without a
    // check of its own. Of a derived sheet only the Sheet part is kept.
    if (kept_)
        *kept_ = sheet;
    else
        kept_.emplace(sheet);
    state_ = State::Taken;
    failedField_ = -1;
    typed_.clear();
}

void CalculationStamp::clear()
{
    state_ = State::None;
    failedField_ = -1;
    typed_.clear();
}

bool CalculationStamp::operator==(const CalculationStamp& other) const
{
    if (state_ != other.state_ || failedField_ != other.failedField_ || typed_ != other.typed_
        || inputs_ != other.inputs_ || results_ != other.results_ || kept_.has_value() != other.kept_.has_value())
        return false;
    // Both stamps have a kept sheet or neither has, as compared above, so other.kept_ can be
    // dereferenced whenever kept_ is set.
    return !kept_ || kept_->sameAs(*other.kept_);
}

void CalculationStamp::typedInto(int field)
{
    if (std::find(typed_.begin(), typed_.end(), field) == typed_.end())
        typed_.push_back(field);
}

bool CalculationStamp::typedSince(int field) const
{
    return std::find(typed_.begin(), typed_.end(), field) != typed_.end();
}

std::optional<QString> CalculationStamp::keptText(int field) const
{
    if (state_ != State::Taken)
        return std::nullopt;
    return kept_->text(field);
}

bool CalculationStamp::calculateInRange(Sheet& sheet, std::span<const int> results,
                                        const std::function<void()>& calculate)
{
    // As typed at the click: the calculation may write them before it fails.
    std::vector<std::pair<int, QString>> typed;
    // A field without a caption is left out, as outOfRange() could not name it to the user.
    for (int f : typed_)
        if (!naziv(f).isEmpty())
            typed.emplace_back(f, sheet.text(f));
    // Success leaves the state as it is: take() is up to `calculate` or the caller.
    if (::calculateInRange(sheet, results, calculate))
        return true;
    {
        // setText() fires as a write, so the hooks are held while the typed texts go back; the
        // block ends the hold before the weighing starts.
        const Sheet::HeldHooks held(sheet);
        for (const auto& [f, text] : typed)
            sheet.setText(f, text);
    }
    const auto magnitude = [&sheet](int f) {
        const Exact x = sheet.exact(f);
        return x < Exact() ? -x : x;
    };
    int cause = -1;
    Exact largest;
    const auto weigh = [&](int f) {
        // The first field is accepted even when it holds 0, and a tie keeps the earlier one: of
        // 1200, -5000 and 5000 the second is chosen.
        if (const Exact x = magnitude(f); cause < 0 || x > largest) {
            cause = f;
            largest = x;
        }
    };
    for (const auto& entry : typed)
        weigh(entry.first);
    if (typed.empty())
        for (const Input& in : inputs_)
            weigh(in.field);
    // The cause is still -1 when there was nothing to weigh. typed_ is not emptied, so another
    // attempt weighs the same boxes again.
    failed(cause);
    return false;
}

void CalculationStamp::failed(int field)
{
    state_ = State::Failed;
    failedField_ = field;
}

const CalculationStamp::Input* CalculationStamp::changed(const Sheet& sheet) const
{
    if (state_ != State::Taken)
        return nullptr;
    // Inputs go first, so a refusal names the box that was changed rather than a result that
    // changed with it. The pointer returned leads into this stamp's own lists and must not outlive
    // them.
    for (const Input& in : inputs_)
        if (!sheet.sameValue(in.field, *kept_))
            return &in;
    for (const Input& out : results_)
        if (!sheet.sameValue(out.field, *kept_))
            return &out;
    return nullptr;
}

bool CalculationStamp::differs(const Sheet& sheet, int field) const
{
    return state_ == State::Taken && !sheet.sameValue(field, *kept_);
}

bool CalculationStamp::current(const Sheet& sheet) const
{
    return state_ == State::Taken && !changed(sheet);
}

std::optional<QString> CalculationStamp::refusal(const Sheet& sheet, const QString& kako) const
{
    switch (state_) {
    case State::None:
        return QStringLiteral("Obra~un nije izra~unat za podatke na ekranu! ") + kako;
    case State::Failed:
        return outOfRange(kako);
    case State::Taken:
        break;
    }
    // The caption is filled in before `kako` is appended, so a percent sign in `kako` is not taken
    // for a placeholder.
    if (const Input* in = changed(sheet))
        return QStringLiteral("Posle obra~una je promenjeno polje \"%1\"! ").arg(in->naziv) + kako;
    return std::nullopt;
}

QString CalculationStamp::outOfRange(const QString& kako) const
{
    // When a box can be named, the sentence already says what to do and `kako` is dropped.
    const QString box = failedField_ < 0 ? QString() : naziv(failedField_);
    if (box.isEmpty())
        return kako.isEmpty() ? moneyOutOfRangeText() : moneyOutOfRangeText() + QLatin1Char(' ') + kako;
    return QStringLiteral("Obra~un iz polja \"%1\" daje iznos van opsega koji program mo`e da ra~una! "
                          "Ispravite ga pa izra~unajte ponovo.")
        .arg(box);
}

bool CalculationStamp::readyToPost(const Sheet& sheet, const std::function<bool()>& calculate, const QString& kako)
{
    if (current(sheet))
        return true;
    if (calculate) {
        // A calculation that refuses has said why; one that leaves the results
        // short of the inputs shown is refused below like any other.
        if (!calculate())
            return false;
        // Compared anew instead of relying on the returned true: if no take() has happened since
        // None or Failed, this falls through to the refusal.
        if (current(sheet))
            return true;
    }
    if (const std::optional<QString> why = refusal(sheet, kako))
        messages().message(*why, MessageIcon::Warning);
    return false;
}

Sheet CalculationStamp::calculation(const Sheet& shown) const
{
    // In a state other than Taken nothing is copied over, and the caller would get the results
    // just as the screen shows them.
    Sheet out(shown);
    copyResults(out);
    return out;
}

void CalculationStamp::copyResults(Sheet& out) const
{
    if (state_ == State::Taken)
        for (const Input& r : results_)
            out.copyValue(r.field, *kept_);
}

void CalculationStamp::restoreResults(Sheet& sheet) const
{
    if (state_ != State::Taken)
        return;
    for (const Input& r : results_)
        sheet.setText(r.field, kept_->text(r.field));
}

QString CalculationStamp::naziv(int field) const
{
    // Inputs are searched first, so a field in both lists goes by its input caption.
    for (const std::vector<Input>* list : {&inputs_, &results_})
        for (const Input& in : *list)
            if (in.field == field)
                return in.naziv;
    return {};
}

void CalculationStamp::namingBoxes(const std::function<void()>& post) const
{
    try {
        post();
    } catch (const FieldValueError& e) {
        const QString box = naziv(e.field());
        // The bare throw passes on the same exception, so a caller can still catch FieldValueError
        // and read its field.
        if (box.isEmpty())
            throw;
        throw RefusedError(QStringLiteral("Broj u polju \"%1\" je van opsega koji baza mo`e da sa~uva! "
                                          "Ispravite ga pa proknji`ite ponovo.")
                               .arg(box));
    }
}
