#pragma once
// The year's M-4 figures per employee from the firm's own calculations, with
// the pension contributions as booked or as the gross times the rate.
#include "common/textlist.h"
#include "returns/returnwidgets.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmM4 : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmM4(QWidget* parent = nullptr);

    TextListModel& model() { return m_list; }

    void cmPokazi_Click();
    void UcitajGodinu(qint16 godina);
    void PreracunajDoprinose();

    QComboBox* cmbGod;
    QPushButton* cmPokazi;
    QRadioButton* optB;
    QRadioButton* optA;
    QLabel* lblPIO;
    QGroupBox* fraPlac;
    QLineEdit* txtPIB;
    QLineEdit* txtNAZIV;
    QLineEdit* txtGrad;
    QLineEdit* txtMaticni;
    QLineEdit* txtRegBr;
    QTableView* listM4;

private:
    void ucitajPodatke();

    TextListModel m_list;
};
