#pragma once
// The month's disability compensations with the control record's values and
// the totals, and their hand-offs to PP OPJ, PP OD-1 and the recapitulation
// of payment accounts, all from the month of the last showing.
#include "compensation/disability.h"
#include "payroll/paymentrecapsource.h"
#include <QtWidgets/QWidget>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;
struct DisabilityShown;

class frmSpisakZaradaInvalidi : public QWidget, public PaymentRecapSource {
    Q_OBJECT
public:
    explicit frmSpisakZaradaInvalidi(QWidget* parent = nullptr);

    Kind recapKind() const override { return Kind::Disability; }
    DisabilityRecapInput recapDisability() const override;

    void cmdPokazi_Click();
    void cmdPoreska_Porez_Click();
    void cmdPrijavaDoprinosi_Click();
    void cmdSpisak_Click();
    void cmdSpeciFikacija_Click();

    TextListModel& list() { return *model_; }

    QComboBox* cmbGod = nullptr;
    QComboBox* cmbMEsec = nullptr;
    QTableView* listSpisak = nullptr;
    std::map<QString, QLineEdit*> boxes;
    std::map<QString, QLabel*> labels;
    std::map<QString, QPushButton*> buttons;

private:
    // What the hand-offs and printouts take of the last showing.
    DisabilityShown shown() const;
    void showTotals();

    TextListModel* model_ = nullptr;
    Disability::ListTotals totals_;
    QString shownMesec_, shownGodina_;  // the choosers' texts at the last showing
};
