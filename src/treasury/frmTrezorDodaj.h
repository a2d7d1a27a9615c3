#pragma once
// The small dialog that adds a liability line to the Treasury window's list
// or changes one, written straight into the list.
#include <QtWidgets/QDialog>

class TextListModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTrezorDodaj : public QDialog {
    Q_OBJECT
public:
    explicit frmTrezorDodaj(TextListModel& obaveze, QWidget* parent = nullptr);

    // Shows line `rb` (from 1; 0 for a new line) for changing.
    void setLine(int rb);
    void cmdDodaj_Click();

    // Shows the dialog modally for line `rb` (0 for a new line).
    static void prikazi(TextListModel& obaveze, int rb, QWidget* parent);

    QLineEdit* txtKonto;
    QLineEdit* txtDug;
    QLineEdit* txtPot;
    QComboBox* cmbIzvor;
    QLabel* lblRB;
    QPushButton* cmdDodaj;
    QPushButton* cmdIzlaz;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextListModel& obaveze_;
};
