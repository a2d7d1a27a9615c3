#pragma once
// The four small modal dialogs every window asks through: a number, a text,
// a date, and the message band with "OK" or "DA"/"NE". Each is made afresh
// for one use, so a preset or the password character lasts that use only.
// Prompts and presets are given in the stored YU-ASCII form.
#include "platform/money.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <optional>

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The layout and behaviour the number and the text dialog share: a prompt,
// an entry box preset "0" whose text is selected on entering it, and the
// default button "Prihvati vrednost". Escape, as the close box, answers
// nothing.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    void setPrompt(const QString& stored);
    void setPreset(const QString& stored);

    QLabel* lblNATPIS;
    QLineEdit* txtULAZ;
    QPushButton* cmdOK;

protected:
    explicit EntryDialog(QWidget* parent);
    virtual void confirm() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The caption by which a refused answer names its question: the prompt
// without its closing "!" (stored form).
QString questionCaption(const QString& prompt);

class frmULAZ : public EntryDialog {
    Q_OBJECT
public:
    explicit frmULAZ(QWidget* parent = nullptr);
    // Every typed character shows as "#" (the administrator access code).
    void usePasswordCharacter();
    // What the answer may be; by default any amount the money type holds.
    void setRange(const NumberRange& range) { range_ = range; }
    // The confirmed number; nothing when the dialog was closed. The box is
    // taken only as a number box of the dialog's range takes it; otherwise a
    // message names the question and the dialog stays open. A
    // hidden code that is no number confirms as 0, which is no code, and
    // what was typed is never shown.
    std::optional<Money> answer() const { return answer_; }

protected:
    void confirm() override;

private:
    std::optional<Money> answer_;
    NumberRange range_ = NumberRange::money();
    bool password_ = false;
};

class frmULAZTEKST : public EntryDialog {
    Q_OBJECT
public:
    explicit frmULAZTEKST(QWidget* parent = nullptr);
    // The confirmed text exactly as typed, in the stored form.
    std::optional<QString> answer() const { return answer_; }

protected:
    void confirm() override;

private:
    std::optional<QString> answer_;
};

class frmUlazDatum : public QDialog {
    Q_OBJECT
public:
    explicit frmUlazDatum(QWidget* parent = nullptr);
    void setPrompt(const QString& stored);
    void setPreset(const QDate& date);
    std::optional<QDate> answer() const { return answer_; }

    QLabel* lblNATPIS;
    DateBox* dtUlaz;
    QPushButton* cmdOK;

private:
    std::optional<QDate> answer_;
};

// The message band: no title bar, and Enter alone does not answer it, since
// the focus starts on the inert default button `Command1`; Escape answers
// "NE" to a question and "OK" to a message.
class frmMSG : public QDialog {
    Q_OBJECT
public:
    explicit frmMSG(QWidget* parent = nullptr);
    // sekundi 0: stays until answered; 1 to 32: closes by itself after that
    // many seconds without an answer. daNe: "DA" and "NE" in place of "OK".
    void prepare(const QString& poruka, int sekundi, bool daNe);
    // 0 "OK", 1 "DA", 2 "NE"; nothing when the timer closed it.
    std::optional<int> answer() const { return answer_; }

    // Only the buttons and the timer close the band.
    void reject() override {}

    QLabel* lblNATPIS;
    QPushButton* cmdOK;
    QPushButton* cmdDA;
    QPushButton* cmdNE;
    QPushButton* Command1;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answerWith(int value);
    std::optional<int> answer_;
};
