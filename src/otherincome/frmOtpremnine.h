#pragma once
// The order window of retirement severance (kind 11): the net typed for a
// retiring employee is grossed up for income tax and posted as the
// employee's one row on the order.
#include "contracts/frmUgovorODelu.h"
#include "db/uplracuniostale.h"
#include "otherincome/contractlist.h"
#include "otherincome/contractview.h"
#include "otherincome/orderwindow.h"
#include "otherincome/severancecalculation.h"
#include "payments/otherincomerecapsource.h"
#include <memory>
#include <optional>

class QLabel;
class SheetBinding;

class frmOtpremnine : public OrderWindowBase,
                      public OtherIncomeWindow,
                      public OtherIncomeRecapSource,
                      public ContractOrderView {
    Q_OBJECT
public:
    explicit frmOtpremnine(QWidget* parent = nullptr);
    ~frmOtpremnine() override;

    // OtherIncomeWindow: the kind is taken on a real change only, so that
    // the menu on an open window just brings it forward.
    void setLblID_TIp(const QString& text) override;
    void setLblNaziv(const QString& text) override;

    // OtherIncomeRecapSource
    OtherIncomeRecapInput otherIncomeRecapInput() const override;

    // ContractOrderView: what the shared order outputs read.
    int kind() const override { return SeveranceCalculation::kKind; }
    QString orderText() const override;
    QDate orderDate() const override;
    const ContractSheet& fields() const override;
    const TextListModel& orderRows() const override { return rows(); }
    ContractList::Totals totals() const override { return totals_; }
    const std::optional<UplatniRacuniOstale::Racuni>& accounts() const override { return accounts_; }

    SeveranceCalculation& calculation() { return calc_; }

    void cmdObracun_Click();
    void cmdPoreska_Porez_Click();
    void cmdPrijavaDoprinosi_Click();
    void cmdSpeciFikacija_Click();
    void cmdRekapRacuna_Click();
    void cmdIZvoz_Click();

    QLabel* lblNaziv = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdPoreska_Porez = nullptr;
    QPushButton* cmdPrijavaDoprinosi = nullptr;
    QPushButton* cmdSpeciFikacija = nullptr;
    QPushButton* cmdRekapRacuna = nullptr;
    QPushButton* cmdIZvoz = nullptr;

protected:
    int orderKind() const override { return SeveranceCalculation::kKind; }
    void showOrder(const OstaleZarade::Nalog* order) override;
    std::vector<TextListRow> loadOrderRows(qint64 idNoz, bool* complete) override;
    void showTotals() override;
    bool postPayee() override;
    void clearPayee() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void syncPosting();

    SeveranceCalculation calc_;
    std::unique_ptr<SheetBinding> binding_;
    std::optional<UplatniRacuniOstale::Racuni> accounts_;
    ContractList::Totals totals_;
    // The labels and boxes the outputs read, copied from the sheet when asked.
    mutable ContractSheet shown_;
};
