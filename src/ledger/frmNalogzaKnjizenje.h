#pragma once
// The month's ledger posting: the run list opens it modally from its button,
// after handing over itself and its month and year labels. It finds the
// ledger mode, builds the lines of the firm's scheme, checks their accounts,
// lists the journals and posts into the company ledger.
#include "ledger/ledgerlines.h"
#include "payroll/ledgerposting.h"
#include <QtWidgets/QDialog>
#include <memory>

class Database;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class TextListModel;

class frmNalogzaKnjizenje : public QDialog, public LedgerPostingTarget {
    Q_OBJECT
public:
    explicit frmNalogzaKnjizenje(QWidget* parent = nullptr);
    ~frmNalogzaKnjizenje() override;

    void setSpisak(const RunListLedgerSource* spisak) override;
    void setLblMesec(const QString& text) override;
    void setLblGodina(const QString& text) override;
    // Loads the window, then shows it modally until it closes.
    void showModal() override;

    // The window's load: mode, first scheme, its lines and the journals.
    void Form_Load();
    bool k2() const { return k2_; }

    void cmbTip_Click(int v);
    void cmbNalog_Click(int index);
    void cmdKnjizi_Click();
    void cmdK2_Click();
    void listK_DblClick(int row);

    QComboBox* cmbTip;
    QTableView* listK;
    QTableView* listN;
    QTableView* listBanke;
    QLineEdit* txtUkDug;
    QLineEdit* txtUkPOt;
    DateBox* dtDatum;
    QComboBox* cmbNalog;
    QLabel* lblBroj;
    QLineEdit* txtBroj;
    QPushButton* cmdKnjizi;
    QPushButton* cmdK2;
    QPushButton* cmdIzlaz;
    QStatusBar* StatusBar1;
    QLineEdit* txtPrefiks;
    QLineEdit* txtOpis;
    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblDeo;

    TextListModel& modelK() { return *modelK_; }
    TextListModel& modelN() { return *modelN_; }
    TextListModel& modelBanke() { return *modelBanke_; }

private:
    void showStandard();
    void showFixed(int tip);
    void clearLines();
    void checkStandard();
    // The standard lines built anew from the settings, and checked.
    void buildStandard();
    void UcitajTipoveNaloga();
    void PostaviSledeciBroj(qint64 j);
    // The journal the choice's text names, or 0 (and the warning) when it names none listed.
    qint64 chosenJournal();
    QString label(const QLabel* l) const;
    // TvSheme2.mdb for one step; nothing when it cannot be opened, which the
    // user hears once per showing of a scheme.
    std::unique_ptr<Database> sheme();

    std::unique_ptr<TextListModel> modelK_;
    std::unique_ptr<TextListModel> modelN_;
    std::unique_ptr<TextListModel> modelBanke_;
    const RunListLedgerSource* spisak_ = nullptr;
    Ledger::JournalTable journals_;
    bool k2_ = false;
    bool shemeReported_ = false;
};
