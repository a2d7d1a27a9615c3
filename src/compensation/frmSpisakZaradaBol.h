#pragma once
// The month's compensation run list of one kind (sick leave over 30 days or
// maternity leave) per work unit, with the month's rates and the totals, and
// its hand-offs to the returns and the recapitulations. What it shows is a
// RunList; the hand-offs take the kind, month and year of the last listing.
#include "compensation/compensationlist.h"
#include "compensation/compensationprint.h"
#include "contracts/frmSpisakZaradaBol.h"
#include "payroll/paymentrecapsource.h"
#include "payroll/runlist.h"
#include <QtWidgets/QWidget>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmSpisakZaradaBol : public QWidget,
                           public CompensationListWindow,
                           public PaymentRecapSource,
                           public CompensationListView {
    Q_OBJECT
public:
    explicit frmSpisakZaradaBol(QWidget* parent = nullptr);
    ~frmSpisakZaradaBol() override;

    void setLblVrsta(const QString& text) override;

    Kind recapKind() const override { return shownMaternity_ ? Kind::Maternity : Kind::SickLeave; }
    const RunList* recapList() const override { return list_.get(); }

    const RunList& runList() const override { return *list_; }
    bool shownMaternity() const override { return shownMaternity_; }
    int cmbRJCount() const override;
    bool showUnit(int index) override;

    void cmdPokazi_Click();
    void cmdIZvoz_Click();
    void cmdPoreska_Porez_Click();
    void cmdPrijavaDoprinosi_Click();
    void cmdRekapitulacija_Click();
    void cmdSpeciFikacija_Click();

    QComboBox* cmbGod = nullptr;
    QComboBox* cmbMEsec = nullptr;
    QComboBox* cmbIsplata = nullptr;
    QComboBox* cmbRJ = nullptr;
    QLabel* lblVrsta = nullptr;
    QGroupBox* fraPrikazani = nullptr;
    QTableView* listSpisak = nullptr;
    // Shows the modal recapitulation (tests read it instead).
    std::function<void(QDialog&)> execDialog;
    // Controls by object name: the labels, the total boxes and the buttons.
    std::map<QString, QLabel*> labels;
    std::map<QString, QLineEdit*> boxes;
    std::map<QString, QPushButton*> buttons;

private:
    void build();
    void pick();
    void PobrisiUkupno();
    void showTotals();
    void setButton(const char* name, bool on);
    void closeWindow();
    // Lists the rows of `choice`; remembers it when the month is shown.
    void listing(const CompensationChoice& choice);
    // Runs a print button's work with the printout context of now.
    void print(const std::function<void(const PayrollPrintContext&)>& work);

    std::unique_ptr<RunList> list_;
    bool shownMaternity_ = false;
    CompensationChoice shown_;  // the last listing that showed a month
    bool closing_ = false;
};
