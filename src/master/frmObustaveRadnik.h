#pragma once
// One employee's deductions: every standing kind, red where he has no row of
// it, with switches to activate and stop it for him, and his loans, which the
// loan window adds and edits.
#include "master/employeepick.h"
#include "master/loanwindow.h"
#include <QtWidgets/QWidget>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmObustaveRadnik : public QWidget, public EmployeeNumberBox, public LoanOpener {
    Q_OBJECT
public:
    explicit frmObustaveRadnik(QWidget* parent = nullptr);

    QLineEdit* txtID_Radnik() override { return txtID_Radnik_; }
    void refreshLoans() override { PokaziKredite(); }

    QLineEdit* txtIme;
    QLineEdit* txtPrezime;
    QLineEdit* txtRM;
    QLineEdit* txtJMBG;
    QTreeWidget* listStalne;
    QTreeWidget* listKrediti;
    QPushButton* cmdSvi;
    QPushButton* cmdAktiviraj;
    QPushButton* cmdPrekini;
    QPushButton* cmdKredit;
    QPushButton* cmdAzurKredit;
    QPushButton* cmdIzlaz;
    QStatusBar* StatusBar1;

    // Columns of the standing list and of the loan list.
    enum StalnaKolona { sId, sOpis, sProcenat, sUplaceno, sBrojKolona };
    enum KreditKolona { kId, kOpis, kPocetak, kKraj, kIznosRate, kValuta, kUplaceno, kMeseci, kIdd, kPrviDeo,
                        kDrugiDeo, kBrojKolona };

    // The leading number of the employee box, 0 when it holds none.
    qint32 brojRadnika() const;
    // An employee counts as chosen when his first name is shown.
    bool radnikIzabran() const;
    // A standing list row is red while the employee has no row of its kind.
    static bool neaktivna(const QTreeWidgetItem* row);

    void PokaziStalne();
    void PokaziKredite();
    void cmdSvi_Click();
    void cmdAktiviraj_Click();
    void cmdPrekini_Click();
    void cmdKredit_Click();
    void cmdAzurKredit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Activates or stops the selected standing deduction.
    void promeniStalnu(bool aktiviraj);
    void ucitajRadnika();
    void otvoriPicker();
    bool handleKey(QObject* target, class QKeyEvent* key);
    void closeWindow();
    void osveziDugmadKredita();

    QLineEdit* txtID_Radnik_;
};
