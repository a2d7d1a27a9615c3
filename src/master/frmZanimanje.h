#pragma once
// The occupation of one employee (radnici.radno_mesto): an entry of the
// occupation list or free text. Made afresh for each use and shown modally.
#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmZanimanje : public QDialog {
    Q_OBJECT
public:
    explicit frmZanimanje(QWidget* parent = nullptr);

    QLabel* lblID;
    QLabel* lblIME;
    QComboBox* txtOpis;
    QPushButton* cmdOK;
    QPushButton* cmdIzlaz;

    // Sets the employee number and loads the employee: an unknown number
    // shows "0" and an empty name.
    void setLblID(const QString& text);
    void cmdOK_Click();

    // Opens the dialog for one employee and waits until it closes.
    static void prikazi(qint64 idRadnik, QWidget* parent = nullptr);
};
