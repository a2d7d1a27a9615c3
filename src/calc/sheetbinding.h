#pragma once
// Joins a window's controls to its sheet by object name. Every child control
// of the window whose object name is a field of the sheet is bound:
// - QLineEdit and editable QComboBox both ways: a write from code shows in the
//   control (and fires the field's hooks once, as typing does); typing writes
//   the sheet;
// - QLabel from the sheet;
// - QCheckBox both ways with the field's flag (ticked).
// Texts are stored in the YU-ASCII form and shown converted.
//
// The number boxes follow the program's one rule of typed numbers
// (common/numberbox.h). What a box takes reaches the sheet in its plain form
// ("12.757,70" and "12,757.70" both write "12757.7"), so the engines read the
// number the user meant; a text the box refuses reaches the sheet as an empty
// field, and what its reactions write then is left empty, so no result is
// shown for it. Typed on to a text the box takes ("1.234.5" to "1.234.567")
// before anything else changed, the sheet stands again as the box's last
// text taken left it, with what the window keeps beside it (keepBeside),
// and the new text's reactions run: a text on the way empties nothing for
// good, and "12x" mended by a Backspace leaves what "12" left. The box keeps what
// was typed while the user types; it shows the box's own form of the number
// (amounts as "12,757.70") when the user leaves it and whenever the code
// writes the field. typedNumbersTaken() checks the boxes before anything is
// calculated, posted or written.
//
// The sheet must outlive the window's controls and must not be moved while
// bound; a control that is deleted is simply no longer updated.
#include "common/numberbox.h"
#include "calc/sheet.h"
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;


class SheetBinding {
public:
    // Binds the window's children; `numberFields` are the fields whose boxes
    // take numbers.
    SheetBinding(Sheet& sheet, QWidget* window, std::initializer_list<int> numberFields = {});
    template <class Field>
    SheetBinding(Sheet& sheet, QWidget* window, std::initializer_list<Field> numberFields)
        : SheetBinding(sheet, window, toIds(numberFields))
    {
    }

    // The names of the fields bound, in the order of the sheet's list.
    QStringList boundFields() const;

    // The caption the user sees at a number box (stored form) and the range
    // of what it means. A number box without a rule is an amount, named by
    // the label whose buddy it is.
    void setNumberRule(int field, const QString& naziv, const NumberRange& range);
    template <class Field>
    void setNumberRule(Field field, const QString& naziv, const NumberRange& range)
    {
        setNumberRule(int(field), naziv, range);
    }
    // True when every number box the user can type into (shown, enabled and
    // not read-only) holds one number within its range, and every box hidden
    // or locked since holds the sheet's own value as it shows it, or such a
    // number; otherwise false, after the message naming the first box
    // refused, which gets the focus.
    bool typedNumbersTaken() const;
    // From now on an empty number box is taken as 0, as the sheet reads it:
    // for windows whose boxes stay empty until an employee is shown.
    void takeEmptyBoxesAsZero() { emptyIsZero_ = true; }

    // Fields the window shows as amounts ("12,757.70") though nobody types
    // into them: results, labels. Number boxes with an amount's range are
    // shown so without it.
    void showAsAmounts(std::initializer_list<int> fields);
    template <class Field>
    void showAsAmounts(std::initializer_list<Field> fields)
    {
        showAsAmounts(toIds(fields));
    }
    void showAsAmounts(const std::vector<int>& fields);
    // Fields figured from each other outside the typed field's own reactions
    // (a window's handler: the net from the gross, the results from the
    // price): when a number box among them, or among `causes`, is refused,
    // the others among them are emptied too, without reactions, rather than
    // left from an earlier text. A cause figures them and is figured by none
    // of them: it stays as the user left it when another box is refused.
    void emptyOnRefusal(std::initializer_list<int> fields) { shared_->results.assign(fields); }
    void emptyOnRefusal(std::vector<int> fields, std::vector<int> causes = {})
    {
        shared_->results = std::move(fields);
        shared_->causes = std::move(causes);
    }
    template <class Field>
    void emptyOnRefusal(std::initializer_list<Field> fields)
    {
        shared_->results = toIds(fields);
    }

    // What the window keeps beside the sheet and the reactions of a typed
    // text change with it (the employee shown, the last calculation, a list
    // of deduction lines): `take` gives it as it stands, `putBack` sets it
    // so again and shows it. A refused text takes it with the sheet; typed
    // on to a text the box takes while neither the sheet nor this changed
    // since, it is put back with the sheet. State is copyable and compared
    // with ==.
    template <class State>
    void keepBeside(std::function<State()> take, std::function<void(const State&)> putBack)
    {
        using Take = std::shared_ptr<const std::function<State()>>;
        using PutBack = std::shared_ptr<const std::function<void(const State&)>>;
        struct Kept final : KeptBeside {
            Kept(Take t, PutBack p) : take(std::move(t)), putBack(std::move(p)), state((*take)()) {}
            Take take;
            PutBack putBack;
            State state;
            bool standing() const override { return (*take)() == state; }
            void restore() const override { (*putBack)(state); }
        };
        shared_->beside.push_back([t = std::make_shared<const std::function<State()>>(std::move(take)),
                                   p = std::make_shared<const std::function<void(const State&)>>(std::move(putBack))] {
            return std::shared_ptr<const KeptBeside>(std::make_shared<const Kept>(t, p));
        });
    }

    // While paused the controls are not updated (a batch: nobody reads them
    // then, and laying out each text costs more than the calculation);
    // resuming shows every bound field again.
    void pause();
    void resume();

    // What typing runs: `write` sets the typed text and runs the field's
    // reactions. A window whose reactions calculate passes it through its
    // calculation (to keep the results within the money range); unset, it runs as it is.
    using TypingGuard = std::function<void(int field, const std::function<void()>& write)>;
    void guardTyping(TypingGuard guard) { shared_->guard = std::move(guard); }

    // What the bindings of the controls share with the binding.
    struct NumberBox {
        QPointer<QLineEdit> box;
        QString naziv;
        NumberRange range = NumberRange::amount();
    };
    // What keepBeside keeps, as it stood once.
    class KeptBeside {
    public:
        virtual ~KeptBeside() = default;
        // It stands so now.
        virtual bool standing() const = 0;
        virtual void restore() const = 0;
    };
    using Kept = std::vector<std::shared_ptr<const KeptBeside>>;
    // The last refusal of what was typed into a number box: the sheet and
    // what is kept beside it as the box's last text taken left them, and as
    // the refusal left them.
    struct Refusal {
        int field;
        Sheet before;
        Sheet after;
        Kept besideBefore;
        Kept besideAfter;
    };
    struct Shared {
        std::map<int, NumberBox> numberBoxes;  // by field, in the sheet's order
        std::vector<char> amounts;             // by field: shown as an amount
        std::vector<int> results;
        std::vector<int> causes;
        bool paused = false;
        TypingGuard guard;
        // The field and text typing is writing now: not shown back into its box.
        int typing = -1;
        QString typed;
        std::optional<Refusal> refusal;
        std::vector<std::function<std::shared_ptr<const KeptBeside>()>> beside;
    };

private:
    SheetBinding(Sheet& sheet, QWidget* window, const std::vector<int>& numberFields);
    template <class Field>
    static std::vector<int> toIds(std::initializer_list<Field> fields)
    {
        std::vector<int> ids;
        for (Field f : fields)
            ids.push_back(int(f));
        return ids;
    }

    bool emptyIsZero_ = false;

    Sheet& sheet_;
    std::vector<char> bound_;
    // Shared with the controls' connections, which may outlive the binding.
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::map<int, std::function<void()>> shows_;  // shows each bound field again
    void showField(int field);
};

