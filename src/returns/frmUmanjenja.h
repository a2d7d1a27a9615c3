#pragma once
// The month's net-salary reductions per employee, their control numbers and
// the payment orders that pay the reductions.
#include "common/textlist.h"
#include "returns/returnwidgets.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

class frmUmanjenja : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmUmanjenja(QWidget* parent = nullptr);

    TextListModel& model() { return m_list; }

    void cmbIsplata_Click(int index);
    void cmdPokazi_Click();
    // Act on the selected row; nothing without one.
    void listU_DblClick();
    void listU_Click();
    void cmdJedanNalog_Click();
    void cmdNAlog_Click();

    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QComboBox* cmbIsplata;
    QLineEdit* txtDuznik;
    QLineEdit* txtpoverioc;
    QTableView* listU;
    QLineEdit* txtUK;
    QPushButton* cmdPokazi;
    QPushButton* cmdNAlog;
    QPushButton* cmdJedanNalog;
    QPushButton* cmdIzlaz;

private:
    void printOrders(const std::vector<int>& rows);

    TextListModel m_list;
};
