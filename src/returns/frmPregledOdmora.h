#pragma once
// The annual leave paid per employee in a period of months, sortable by a
// click on a column header, with its printout.
#include "common/textlist.h"
#include "returns/returnwidgets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmPregledOdmora : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmPregledOdmora(QWidget* parent = nullptr);

    TextListModel& model() { return m_list; }

    void cmdPokazi_Click();
    void cmdStampaj_Click();
    void listGO_ColumnClick(int column);

    QComboBox* cmbMEsec;
    QComboBox* cmbGod;
    QComboBox* cmBMesec2;
    QComboBox* cmbGod2;
    QPushButton* cmdPokazi;
    QPushButton* cmdStampaj;
    QPushButton* cmdIzla;
    QTableView* listGO;
    QLineEdit* txtUkSAti;
    QLineEdit* txtUkDana;
    QLabel* lblPeriod;

private:
    TextListModel m_list;
    int m_sortColumn = -1;  // -1: not sorted yet
};
