#pragma once
// One employee's stored salaries and compensations over a period of months,
// with totals, averages, hours and net per hour; prints the salary
// certificate and the PPP-PO certificate of what it shows.
#include "master/employeepick.h"
#include "returns/izvzaposleni.h"
#include <QtWidgets/QWidget>
#include <map>

namespace IzvZaposleni {
struct Prikaz;
}

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;

inline const QString kIzvZaposleniWindow = QStringLiteral("frmIzvZaposleni");

class frmIzvZaposleni : public QWidget, public EmployeeNumberBox {
    Q_OBJECT
public:
    explicit frmIzvZaposleni(QWidget* parent = nullptr);
    ~frmIzvZaposleni() override;

    QLineEdit* txtID_Radnik() override { return txtID_Radnik_; }

    QLineEdit* txtIme;
    QLineEdit* txtPrezime;
    QLineEdit* txtRM;
    QLineEdit* txtJMBG;
    QLineEdit* txtAdresa;
    QComboBox* cmbMesec;
    QComboBox* cmbGod;
    QComboBox* cmbMesec2;
    QComboBox* cmbGod2;
    QPushButton* cmdSvi;
    QTableView* listPL;
    std::map<int, QLineEdit*> txtZbir;  // 3 to 11 and 13
    QLineEdit* txtprosecnaB;
    QLineEdit* txtProsecnaN;
    QLineEdit* txtUkSati;
    QLineEdit* txtPoSatu;
    QPushButton* cmdObracun;
    QPushButton* cmdPPPPO;
    QPushButton* cmdIzlaz;

    const TextListModel& rows() const { return *model_; }

    void cmdSvi_Click();
    void cmdObracun_Click();
    void cmdPPPPO_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // What the window shows, as the certificates print it.
    IzvZaposleni::Prikaz prikaz() const;

private:
    void SaberiListu();
    void ucitajRadnika();
    void otvoriPicker();
    void closeWindow();

    QLineEdit* txtID_Radnik_;
    TextListModel* model_;
    // What the total and average boxes show, kept as the values they show.
    IzvZaposleni::Zbirovi zbirovi_;
};
