#pragma once
// The order window of the contract and allowance incomes (kinds 3 to 10, 12
// and 13): the menu writes the kind, the window sets itself up for it; the
// payee's amounts are worked out on a sheet bound to the controls.
#include "contracts/frmUgovorODelu.h"
#include "otherincome/contractcalculation.h"
#include "otherincome/contractview.h"
#include "otherincome/orderwindow.h"
#include "payments/otherincomerecapsource.h"
#include <memory>

class QLabel;
class SheetBinding;

class frmUgovorODelu : public OrderWindowBase,
                       public OtherIncomeWindow,
                       public ContractOrderView,
                       public OtherIncomeRecapSource {
    Q_OBJECT
public:
    explicit frmUgovorODelu(QWidget* parent = nullptr);
    ~frmUgovorODelu() override;

    // OtherIncomeWindow
    void setLblID_TIp(const QString& text) override;
    void setLblNaziv(const QString& text) override;

    // ContractOrderView
    int kind() const override { return calc_.kind(); }
    QString orderText() const override;
    QDate orderDate() const override;
    const ContractSheet& fields() const override { return calc_.sheet; }
    const TextListModel& orderRows() const override { return rows(); }
    ContractList::Totals totals() const override { return totals_; }
    const std::optional<UplatniRacuniOstale::Racuni>& accounts() const override { return accounts_; }

    // OtherIncomeRecapSource
    OtherIncomeRecapInput otherIncomeRecapInput() const override;

    // The order's outputs, one per button.
    void cmdObracun_Click();
    void cmdIZvoz_Click();
    void cmdRekapRacuna_Click();
    void cmdOPJ_Click();
    void cmdOD_Click();
    void cmdPoreska_Porez_Click();
    void cmdPrijavaDoprinosi_Click();
    void cmdSpeciFikacija_Click();

    ContractCalculation& calculation() { return calc_; }

    QLabel* lblNaziv = nullptr;
    QComboBox* cmbRacun = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdPoreska_Porez = nullptr;
    QPushButton* cmdOPJ = nullptr;
    QPushButton* cmdPrijavaDoprinosi = nullptr;
    QPushButton* cmdOD = nullptr;
    QPushButton* cmdSpeciFikacija = nullptr;
    QPushButton* cmdRekapRacuna = nullptr;
    QPushButton* cmdIZvoz = nullptr;
    QPushButton* cmdSpisak = nullptr;

protected:
    int orderKind() const override { return calc_.kind(); }
    void showOrder(const OstaleZarade::Nalog* order) override;
    std::vector<TextListRow> loadOrderRows(qint64 idNoz, bool* complete) override;
    void showTotals() override;
    bool postPayee() override;
    void clearPayee() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The PPP-PD fill's code preset; true when its rows are a return of advances.
    virtual QString ppppdCodePreset() const { return QStringLiteral("0"); }
    virtual bool ppppdAdvances() const { return false; }

private:
    void build();
    void syncPosting();
    void cmbRacun_Change();

    ContractCalculation calc_;
    std::unique_ptr<SheetBinding> binding_;
    std::optional<UplatniRacuniOstale::Racuni> accounts_;
    ContractList::Totals totals_;
};
