#pragma once
// The order windows of the jubilee awards (kind 1, `frmJubilarne`) and the
// annual awards (kind 2, `frmGodisnje`): one payee panel and list per kind on
// the order-window base; the payee's amounts are worked out on a sheet bound
// to the controls.
#include "db/uplracuniostale.h"
#include "otherincome/awardcalculation.h"
#include "otherincome/awardview.h"
#include "otherincome/orderwindow.h"
#include "payments/otherincomerecapsource.h"
#include <memory>
#include <optional>

class QLabel;
class SheetBinding;

class AwardWindow : public OrderWindowBase, public AwardOrderView {
    Q_OBJECT
public:
    ~AwardWindow() override;

    AwardCalculation& calculation() { return calc_; }
    const AwardCalculation& calculation() const { return calc_; }

    // AwardOrderView
    int kind() const override { return calc_.kind(); }
    QString orderText() const override;
    const TextListModel& orderRows() const override { return rows(); }
    AwardList::Totals totals() const override { return totals_; }
    QString taxRate() const override { return calc_.sheet.text(AwardField::lblPOrez); }
    QString taxAccount() const override { return calc_.sheet.text(AwardField::lblRacun_Porez); }
    QString taxReference() const override { return calc_.sheet.text(AwardField::lblPOziv_Porez); }
    QString debitReference() const override;
    Money nonTaxableAmount() const override { return calc_.sheet.money(int(AwardField::txtNeoporezivi)); }
    QDate orderDate() const override;

    // The payout list, and for jubilee awards the recapitulation after it.
    void cmdObracun_Click();
    // Jubilee: the return PP OPJ-1 printed; annual: the return PP OPJ filled.
    void cmdPoreska_Porez_Click();
    // The Specifikacija page to the return, with the order's tax.
    void cmdSpeciFikacija_Click();

    QComboBox* cmbRacun = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdPoreska_Porez = nullptr;
    QPushButton* cmdPrijavaDoprinosi = nullptr;
    QPushButton* cmdSpeciFikacija = nullptr;
    QPushButton* cmdRekapRacuna = nullptr;
    QPushButton* cmdIZvoz = nullptr;
    QPushButton* cmdSpisak = nullptr;

protected:
    explicit AwardWindow(int kind, QWidget* parent = nullptr);

    int orderKind() const override { return calc_.kind(); }
    void showOrder(const OstaleZarade::Nalog* order) override;
    std::vector<TextListRow> loadOrderRows(qint64 idNoz, bool* complete) override;
    void showTotals() override;
    bool postPayee() override;
    void clearPayee() override;

private:
    void build();
    void syncPosting();
    void readAccounts();
    void fillPayerAccounts();
    void cmbRacun_Change();

    AwardCalculation calc_;
    std::unique_ptr<SheetBinding> binding_;
    AwardList::Totals totals_;
};

class frmJubilarne : public AwardWindow {
    Q_OBJECT
public:
    explicit frmJubilarne(QWidget* parent = nullptr);

    // The PPP-PD return filled with one row per payee.
    void cmdIZvoz_Click();
};

class frmGodisnje : public AwardWindow, public OtherIncomeRecapSource {
    Q_OBJECT
public:
    explicit frmGodisnje(QWidget* parent = nullptr);

    // The order's totals, the employer's contributions equal to the
    // employees', and the salaries' payer account of parametri2.
    OtherIncomeRecapInput otherIncomeRecapInput() const override;

    // The return PP OD filled with the order's gross and contributions.
    void cmdPrijavaDoprinosi_Click();
    void cmdRekapRacuna_Click();
    // "Nalozi za prenos": the copies asked, then the payees' and the tax's orders.
    void cmdSpisak_Click();
};
