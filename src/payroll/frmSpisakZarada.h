#pragma once
// The regular payroll run list: pick a year, month, payment part and work
// unit and show the month's calculated salaries, rates and totals; the
// month-end work starts from what it shows.
#include "payroll/paymentrecapsource.h"
#include "payroll/runlistload.h"
#include "payroll/runlistview.h"
#include <QtWidgets/QWidget>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QDialog;
class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmSpisakZarada : public QWidget, public RunListView, public PaymentRecapSource {
    Q_OBJECT
public:
    explicit frmSpisakZarada(QWidget* parent = nullptr);
    ~frmSpisakZarada() override;

    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QComboBox* cmbIsplata;
    QComboBox* cmbRJ;
    QLineEdit* txtBezRJ;
    QGroupBox* fraPrikazani;
    QLabel* lblGodina;
    QLabel* lblMesec;
    QLabel* lblISplata;
    QLabel* lblRJ;
    QTableView* listSpisak;
    QTableView* listPRE;
    QGroupBox* fraPar;
    QGroupBox* fraUkupno;
    QLabel* Label27;
    QLabel* lblNetoRU;
    QRadioButton* optIspl1;
    QRadioButton* optIspl2;
    DateBox* dtIspl1;
    DateBox* dtIspl2;
    QLabel* lblRazlog;
    QLineEdit* txtRazlog;
    QCheckBox* chkPiP;
    QLabel* pPiP;
    // Rate labels and total boxes by control name ("lblPIO", "txtBruto").
    std::map<QString, QLabel*> rateLabels;
    std::map<QString, QLineEdit*> totalBoxes;
    // Every button by control name ("cmdPokazi", "cmdSredjvanje").
    std::map<QString, QPushButton*> buttons;
    QPushButton* button(const char* name) const;

    // RunListView
    const RunList& runList() const override { return list_; }
    QString cmbMEsecText() const override;
    QString cmbGodText() const override;
    RunListModel& auxiliaryList(int n) override;
    QString cmbRJText() const override;
    bool cmbIsplataEnabled() const override;
    int cmbRJCount() const override;
    void selectRJ(int index) override;
    bool optIspl1Selected() const override;
    std::optional<QDate> dtIspl1Date() const override;
    std::optional<QDate> dtIspl2Date() const override;
    QString txtRazlogText() const override;
    bool chkPiPChecked() const override;
    QImage pPiPPicture() const override { return picture_; }
    SlipValues& slipValues() override { return slipValues_; }
    bool showMonth(const QString& mesec, const QString& godina, const QString& isplata) override;

    QString cmbIsplataText() const;
    void setRJText(const QString& text);
    // "Poka`i za izabrani mesec" with the choosers as they stand.
    bool showMonth();

    // The recapitulation of payment accounts reads the totals and the labels
    // of the list last shown.
    Kind recapKind() const override { return Kind::Regular; }
    const RunList* recapList() const override { return &list_; }
    // Shows a modal window of this one (the recapitulation); tests replace it.
    std::function<void(QDialog&)> execDialog;

    void cmdPokazi_Click();
    void cmdSredjvanje_Click();
    void cmdRekapitulacija_Click();
    void lblNetoRU_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool showMonthSteps(const QString& mesec, const QString& godina, const QString& isplata);
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void chooserClick();
    void paymentOptionClick();
    void OnemoguciDugmad();
    void OmoguciDugmad();
    void setNineButtonsEnabled(bool enabled);
    void PobrisiUkupno();
    void UcitajRadneJedinice();
    void showRates();
    void showTotals();
    void showLabels();
    void exportList();
    void runAction(const QString& name);
    void runButton(const QString& name);
    void closeWindow();

    RunListSettings loadSettings_;  // as the window loaded: its columns and captions
    RunList list_;
    RunListModel* aux_[3];
    QImage picture_;
    SlipValues slipValues_;
    bool closed_ = false;
};
