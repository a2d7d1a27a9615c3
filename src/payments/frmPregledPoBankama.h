#pragma once
// The bank payout views: the regular salary by part, the wage compensations
// by kind and one other-income order. One window design over BankView; the
// three classes differ in their chooser, captions, keys and default button.
#include "payments/bankfiles.h"
#include "payments/bankview.h"
#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class Database;
struct BankPrintContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class BankViewWindow : public QWidget {
    Q_OBJECT
public:
    // False when the banks and employees could not be read; the user has been told.
    bool loaded() const { return view_ != nullptr; }
    BankView& view() const { return *view_; }

    QComboBox* cmbGod = nullptr;
    QComboBox* cmbMEsec = nullptr;
    QComboBox* cmbIsplata = nullptr;
    QComboBox* cmbNalog = nullptr;  // other incomes only
    QTableView* listBanke = nullptr;
    QTableView* listR = nullptr;
    QLabel* lblGodina = nullptr;
    QLabel* lblMesec = nullptr;
    QLabel* lblDeo = nullptr;
    QLabel* lblBanka = nullptr;
    QLabel* lblTekuci = nullptr;
    QLabel* lblUKZ = nullptr;
    QLineEdit* txtNeto = nullptr;
    QLineEdit* txtObustave = nullptr;
    QLineEdit* txtSolidarni = nullptr;  // not in the other-income view
    QLineEdit* txtZaUplatu = nullptr;
    QLineEdit* txtUkNeto = nullptr;
    QLineEdit* txtUkObustave = nullptr;
    QLineEdit* txtUkSolidarni = nullptr;  // not in the other-income view
    QLineEdit* txtUkZAIsplatu = nullptr;
    QPushButton* cmdPokazi = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdSvi = nullptr;
    QPushButton* cmdSnimi = nullptr;
    QPushButton* cmdKomercijalna = nullptr;  // "cmdKombank" in the compensation and other-income views
    QPushButton* cmdDirektna = nullptr;
    QPushButton* cmdIzlaz = nullptr;

    void cmdPokazi_Click();
    void listBanke_ItemClick(int row);
    void listR_ColumnClick(int column);
    void cmdObracun_Click();
    void cmdSvi_Click();
    void writeFile(BankFile which);

protected:
    BankViewWindow(BankViewKind kind, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The default button of Enter, or nullptr.
    QPushButton* defaultButton_ = nullptr;

private:
    void build();
    void showView();
    void display();
    // What a display reads of the choosers; nothing, after the message and
    // with the focus on the chooser, when it is refused.
    std::optional<BankViewChoice> choice();
    int chosenMonth() const;
    void print(void (*printer)(BankView&, Database&, const BankPrintContext&));
    // Ctrl+X alone exports the employees shown (salary view only).
    bool exportKey(QKeyEvent* event);

    BankViewKind kind_;
    std::unique_ptr<BankView> view_;
    int mesecOtvaranja_ = 0;
    int godinaOtvaranja_ = 0;
};

class frmPregledPoBankama : public BankViewWindow {
    Q_OBJECT
public:
    explicit frmPregledPoBankama(QWidget* parent = nullptr);
};

class frmPregledPoBankamaNaknade : public BankViewWindow {
    Q_OBJECT
public:
    explicit frmPregledPoBankamaNaknade(QWidget* parent = nullptr);
};

class frmPregledPoBankamaOstale : public BankViewWindow {
    Q_OBJECT
public:
    explicit frmPregledPoBankamaOstale(QWidget* parent = nullptr);
};
