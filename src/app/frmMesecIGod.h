#pragma once
// The month dialog: the payroll month, the year and the part of the month
// (advance or final) that the calculation items work on. Its button writes
// the answer into the program state (gMesecObracuna, gGodinaObracuna,
// gKonacniObracun) and fixes the month's calculation parameters: the first
// confirmation of a month stores a snapshot of `parametri`, a later one
// reports each parameter that has changed since. The close box and Escape
// answer nothing; the caller's protocol is askPayrollMonth() (app/menudispatch.h).
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

class frmMesecIGod : public QDialog {
    Q_OBJECT
public:
    explicit frmMesecIGod(QWidget* parent = nullptr);

    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QRadioButton* optAkontacija;
    QRadioButton* optKOnacni;
    QPushButton* cmdObracun;

private:
    void cmdObracun_Click();
};
