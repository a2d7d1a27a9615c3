#pragma once
// Joins a window's controls to its sheet by object name. Every child control
// of the window whose object name is a field of the sheet is bound:
// - QLineEdit and editable QComboBox both ways: a write from code shows in the
//   control (and fires the field's hooks once, as typing does); typing writes
//   the sheet;
// - QLabel from the sheet;
// - QCheckBox both ways with the field's flag (ticked).
// Texts are stored in the YU-ASCII form and shown converted. In a number box a
// comma typed as the decimal separator becomes a point when the text has no
// point ("1,5" shows and reads 1.5), so the engines read what the user sees.
//
// The number boxes follow the program's one rule of typed numbers
// (common/numberbox.h): typedNumbersTaken() checks them before anything is
// calculated, posted or written.
//
// The sheet must outlive the window's controls and must not be moved while
// bound; a control that is deleted is simply no longer updated.
#include "common/numberbox.h"
#include "calc/sheet.h"
#include <QtCore/QPointer>
#include <functional>
#include <initializer_list>
#include <map>

class QLineEdit;
class QWidget;
#include <memory>
#include <vector>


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
    // not read-only) holds one number within its range; otherwise false,
    // after the message naming the first box refused, which gets the focus.
    bool typedNumbersTaken() const;
    // From now on an empty number box is taken as 0, as the sheet reads it:
    // for windows whose boxes stay empty until an employee is shown.
    void takeEmptyBoxesAsZero() { emptyIsZero_ = true; }

    // While paused the controls are not updated (a batch: nobody reads them
    // then, and laying out each text costs more than the calculation);
    // resuming shows every bound field again.
    void pause();
    void resume();

    // What typing runs: `write` sets the typed text and runs the field's
    // reactions. A window whose reactions calculate passes it through its
    // calculation (to keep the results within the money range); unset, it runs as it is.
    using TypingGuard = std::function<void(int field, const std::function<void()>& write)>;
    void guardTyping(TypingGuard guard) { *guard_ = std::move(guard); }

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

    struct NumberBox {
        QPointer<QLineEdit> box;
        QString naziv;
        NumberRange range = NumberRange::amount();
    };

    Sheet& sheet_;
    std::vector<char> bound_;
    std::map<int, NumberBox> numberBoxes_;  // by field, in the sheet's order
    std::shared_ptr<bool> paused_ = std::make_shared<bool>(false);
    std::shared_ptr<TypingGuard> guard_ = std::make_shared<TypingGuard>();
    std::vector<std::function<void()>> showAll_;
};

