#pragma once
// The calculation a window made, kept as a value: the inputs it was made
// from and the results it gave. A calculation takes the stamp once it has
// written its results (a stored calculation shown as it was stored takes it
// too). A posting writes the kept calculation, never text read back from a
// result box, and only while the inputs shown are still those it was made
// from: so no result is stored beside inputs it was not calculated from, no
// typed result beside results of other inputs, and no row that nothing
// calculated. Every window that posts keeps its calculation here.
#include "calc/sheet.h"
#include <QtCore/QString>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CalculationStamp {
public:
    // A field and the caption the user sees beside it (stored form), named
    // in a sentence without the caption's colon.
    struct Input {
        int field;
        QString naziv;
        bool operator==(const Input&) const = default;
    };

    // `inputs`: what the calculation reads that the user types or the window
    // sets; `results`: what it writes, posted as it wrote them.
    explicit CalculationStamp(std::vector<Input> inputs, std::vector<Input> results = {});
    template <class Field>
    static Input input(Field field, const char* naziv)
    {
        return {int(field), bareCaption(QString::fromLatin1(naziv))};
    }

    // The results shown were calculated from the inputs shown.
    void take(const Sheet& sheet);
    // Nothing shown was calculated (a new employee, a cleared screen).
    void clear();
    // The calculation from the input `field` gave a result beyond the money
    // range: its results are empty.
    void failed(int field);
    // Why the results left the money range (stored form): the calculation
    // from the input failed() names, else the plain sentence and `kako`.
    QString outOfRange(const QString& kako = QString()) const;

    // The user typed into the input `field` since the calculation taken (or
    // cleared): a calculation beyond the money range is his to correct there.
    void typedInto(int field);
    // Whether he did.
    bool typedSince(int field) const;
    // The text of `field` in the calculation taken; nothing when none stands
    // taken (none made, cleared, or failed).
    std::optional<QString> keptText(int field) const;
    // Runs `calculate`, which writes `results`, as calculateInRange does.
    // Beyond the money range the results stand empty, the inputs typed keep
    // what was typed at the click, and the calculation failed() from the
    // input that took it there: of those typed, the one holding the largest
    // number, none typed, of every input; false then.
    bool calculateInRange(Sheet& sheet, std::span<const int> results, const std::function<void()>& calculate);

    // The results shown belong to the inputs shown, exactly: every input
    // holds the value calculated from (as a number where its text is one,
    // to the last digit, else as its text) and every result the value the
    // calculation wrote.
    bool current(const Sheet& sheet) const;
    // The first input, then the first result, whose value differs from the
    // calculation's; nothing when none does or nothing was calculated.
    const Input* changed(const Sheet& sheet) const;
    // Whether `field` holds another value than the calculation's; false when
    // nothing was calculated.
    bool differs(const Sheet& sheet, int field) const;
    // Why the results shown may not be posted (stored form), `kako` saying how
    // to calculate them; nothing when they may.
    std::optional<QString> refusal(const Sheet& sheet, const QString& kako) const;

    // The one guard of every posting. When the results shown are not current
    // and `calculate` is given, it runs (it shows its own refusals and takes
    // the stamp when it succeeds); a posting goes on only when the results
    // are current afterwards. Otherwise the refusal is shown, naming the box.
    // True when the posting may go on.
    bool readyToPost(const Sheet& sheet, const std::function<bool()>& calculate, const QString& kako);

    // What a posting writes: the sheet shown, with every result as the
    // calculation wrote it. Only when current().
    Sheet calculation(const Sheet& shown) const;
    // The same as a sheet of the shown one's own kind, with what it keeps
    // beside its fields (deduction lines, the month's values).
    template <class Kind>
    Kind calculationOf(const Kind& shown) const
    {
        Kind out(shown);
        copyResults(out);
        return out;
    }
    // The kept results written back into `sheet`, fired as writes (after a
    // refusal emptied the boxes that show them, for one).
    void restoreResults(Sheet& sheet) const;

    // The same calculation kept, in the same state, with the same inputs
    // typed since.
    bool operator==(const CalculationStamp& other) const;

    // The caption of an input or a result; empty when the stamp has none.
    QString naziv(int field) const;
    // Runs `post`; a value the database refuses for a field with a caption
    // is told as a refusal naming that box (a RefusedError), every other
    // error passes as it is.
    void namingBoxes(const std::function<void()>& post) const;

private:
    static QString bareCaption(QString naziv);
    void copyResults(Sheet& out) const;
    enum class State { None, Taken, Failed };

    std::vector<Input> inputs_;
    std::vector<Input> results_;
    std::optional<Sheet> kept_;
    State state_ = State::None;
    int failedField_ = -1;
    std::vector<int> typed_;
};
