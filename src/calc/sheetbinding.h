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
// The sheet must outlive the window's controls and must not be moved while
// bound; a control that is deleted is simply no longer updated.
#include "common/numberbox.h"
#include "calc/sheet.h"
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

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

    // While paused the controls are not updated (a batch: nobody reads them
    // then, and laying out each text costs more than the calculation);
    // resuming shows every bound field again.
    void pause();
    void resume();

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

    Sheet& sheet_;
    std::vector<char> bound_;
    std::shared_ptr<bool> paused_ = std::make_shared<bool>(false);
    std::vector<std::function<void()>> showAll_;
};

