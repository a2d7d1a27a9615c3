#pragma once
// The posting scheme of the ledger journal and the firm's own ledger
// accounts, one debit and one credit account per journal line.
#include <QtWidgets/QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGKNalogpodesavanje : public QWidget {
    Q_OBJECT
public:
    explicit frmGKNalogpodesavanje(QWidget* parent = nullptr);

    QRadioButton* opt1;
    QRadioButton* opt2;
    QComboBox* cmbSema;
    // In column order of gk_nalog: debit and credit of each row.
    std::array<QLineEdit*, 26> konto;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

    // A box by its control name ("D_Neto", "P_ZO_PRED"); nullptr when none.
    QLineEdit* box(const QString& name) const;

    void cmdSnimi_Click();
    // Ctrl+U: every box gets its default account; nothing is stored.
    void UcitajDefault();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    // True when the key was Ctrl+U or Enter and has been handled.
    bool handleKey(QKeyEvent* event);
    void closeWindow();
};
