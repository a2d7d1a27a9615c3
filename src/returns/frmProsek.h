#pragma once
// Head count, gross and net per month of a period with their averages, for
// the firm and, on request, for a second firm of the working year beside it.
#include "common/textlist.h"
#include "returns/averagesalaries.h"
#include "returns/returnwidgets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmProsek : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmProsek(QWidget* parent = nullptr);

    TextListModel& listModel(int n) { return n == 0 ? m_listA : m_listB; }

    void cmdSvi_Click();
    void cmdObracun_Click();
    void UcitajMesece(qint32 n);
    void SaberiListu(qint32 n);
    void IzracunajZbirniProsek();

    QComboBox* cmbMEsec;
    QComboBox* cmbGod;
    QComboBox* cmBMesec2;
    QComboBox* cmbGod2;
    QPushButton* cmdSvi;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QLabel* lblNaslov;
    QLabel* lblNAslovB;
    QTableView* listA;
    QTableView* ListB;
    QLineEdit* txtUkRadnika;
    QLineEdit* txtUkBruto;
    QLineEdit* txtUkNeto;
    QLineEdit* txtPrBruto;
    QLineEdit* txtPrNeto;
    QLineEdit* txtUkRadnikaB;
    QLineEdit* txtUkBrutoB;
    QLineEdit* txtUkNetoB;
    QLineEdit* txtPrBrutoB;
    QLineEdit* txtPrNetoB;
    QLineEdit* txtPZBruto;
    QLineEdit* txtPZNeto;

private:
    void showTotals(int n, const AverageSalaries::Totals& t);
    void loadSecondFirm(qint32 n);
    // Year x 100 + month of the period's start and end.
    int startKey() const;
    int endKey() const;

    TextListModel m_listA;
    TextListModel m_listB;
    // What the boxes show, kept as the values they show.
    AverageSalaries::Totals m_totals[2];
    AverageSalaries::BothAverages m_both;
};
