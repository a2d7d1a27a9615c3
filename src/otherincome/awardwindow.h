#pragma once
// The order windows of the jubilee awards (kind 1, `frmJubilarne`) and the
// annual awards (kind 2, `frmGodisnje`): one payee panel and list per kind on
// the order-window base; the payee's amounts are worked out on a sheet bound
// to the controls.
#include "db/uplracuniostale.h"
#include "otherincome/awardcalculation.h"
#include "otherincome/awardview.h"
#include "otherincome/orderwindow.h"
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
    // A control by its object name (tests, outputs).
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

    // AwardOrderView
    int kind() const override { return calc_.kind(); }
    QString orderText() const override;
    const TextListModel& orderRows() const override { return rows(); }
    AwardList::Totals totals() const override { return totals_; }
    QString taxRate() const override { return calc_.sheet.text(AwardField::lblPOrez); }
    QString taxAccount() const override { return calc_.sheet.text(AwardField::lblRacun_Porez); }

    // The payout list, and for jubilee awards the recapitulation after it.
    void cmdObracun_Click();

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
};

class frmGodisnje : public AwardWindow {
    Q_OBJECT
public:
    explicit frmGodisnje(QWidget* parent = nullptr);
};
