#pragma once
// The register windows with a list and an edit frame below it share their
// keys and their frame: F5 opens the frame for a new entry ("Snimi"), F6 for
// the selected one ("A`uriraj"), F9 deletes, Esc hides an open frame and
// closes the window when none is open, Enter in the frame saves. The window
// sees every key first (key preview), a text box selects its text on entry,
// the window grows to show the frame, and its status bar names the keys.
#include <QtWidgets/QWidget>
#include <initializer_list>

class QKeyEvent;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(QWidget* parent = nullptr);

    QStatusBar* StatusBar1;

    QTreeWidget* registerList() const { return list_; }
    QWidget* editFrame() const { return frame_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* exitButton() const { return exit_; }

    // The keys, as they are pressed.
    virtual void onNew() = 0;     // F5
    virtual void onEdit() = 0;    // F6
    virtual void onDelete() {}    // F9
    virtual void onSave() = 0;    // the save button, Enter in the frame
    virtual void hideFrame();     // the exit button, Esc in the frame

protected:
    // To be called once the controls exist: hides the frame, wires the two
    // buttons and watches the keys of every control.
    void initRegister(QTreeWidget* list, QWidget* frame, QPushButton* save, QPushButton* exit);
    // Panels of the status bar (stored texts), each with the given stretch.
    QList<QLabel*> addStatusPanels(std::initializer_list<const char*> texts, int stretch = 1);

    // The frame on screen with the save button's caption for a new entry or
    // for the loaded one; the window grows to show it.
    void showFrame(bool updating);
    void setUpdating(bool updating);
    // The save button reads "A`uriraj".
    bool updating() const;
    void closeWindow();

    // A key of the window's own, seen before the shared ones; true when handled.
    virtual bool ownKey(QObject* watched, QKeyEvent* key);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool sharedKey(QKeyEvent* event);

    QTreeWidget* list_ = nullptr;
    QWidget* frame_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
};
