#pragma once
// The creditor payout view: the month's creditors by part, the lines of the
// creditor clicked, their printed lists, the payment orders to the creditor
// parties and the chamber file.
#include "payments/creditorview.h"
#include <QtWidgets/QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmPregledPoKreditima : public QWidget {
    Q_OBJECT
public:
    explicit frmPregledPoKreditima(QWidget* parent = nullptr);
    ~frmPregledPoKreditima() override;

    CreditorView& view() const { return *view_; }

    QComboBox* cmbGod = nullptr;
    QComboBox* cmbMEsec = nullptr;
    QComboBox* cmbIsplata = nullptr;
    QPushButton* cmdPokazi = nullptr;
    QTableView* listBanke = nullptr;
    QTableView* listR = nullptr;
    QLabel* lblBanka = nullptr;
    QLabel* lblTekuci = nullptr;
    QLabel* lblGodina = nullptr;
    QLabel* lblMesec = nullptr;
    QLabel* lblDeo = nullptr;
    QLineEdit* txtUkupno = nullptr;
    QLineEdit* txtSviUkupno = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdSvi = nullptr;
    QPushButton* cmdNAlog = nullptr;
    QPushButton* cmdSnimi = nullptr;
    QPushButton* cmdIzlaz = nullptr;

    void cmdPokazi_Click();
    void listBanke_ItemClick(int row);
    void cmdObracun_Click();
    void cmdSvi_Click();
    void cmdNAlog_Click();
    void cmdSnimi_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The lists, labels and totals as the view holds them.
    void showView();

    std::unique_ptr<CreditorView> view_;
};
