#pragma once
// One loan of one employee: the employee, the creditor party, the monthly
// instalment and its split between the two parts of the salary, the currency,
// the payment reference and the repayment period. A new loan is saved with
// "Snimi", a loan loaded through `lblID` with "A`uriraj"; Ctrl+Del deletes a
// loaded loan that no calculation has booked. After a save or a deletion the
// window that opened the editor shows its loans again.
#include "master/creditorpick.h"
#include "master/employeepick.h"
#include "master/loanwindow.h"
#include "platform/money.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>
#include <map>
#include <optional>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class frmKrediti : public QWidget, public LoanWindow, public EmployeeNumberBox, public CreditorPartyBox {
    Q_OBJECT
public:
    explicit frmKrediti(QWidget* parent = nullptr);

    void startAfresh() override;
    void setEmployeeText(const QString& text) override;
    void setLblID(qint32 idOr) override;
    void setPartyText(const QString& text) override;
    void setRepaymentMonth(int index) override;
    void focusEmployee() override;
    QLineEdit* txtID_Radnik() override { return txtID_Radnik_; }
    QLineEdit* txtId_Kredit() override { return txtId_Kredit_; }

    QGroupBox* fraZaposleni;
    QLineEdit* txtIme;
    QLineEdit* txtPrezime;
    QLineEdit* txtRM;
    QLineEdit* txtJMBG;
    QGroupBox* Frame1;
    QComboBox* cmbPartija;
    QLineEdit* txtKNaziv;
    QLineEdit* txtKTekuci;
    QLabel* lblZbir;
    QLineEdit* txtIZnos;
    QLabel* lbl1Deo;
    QLineEdit* txt1Deo;
    QLabel* lbl2Deo;
    QLineEdit* txt2Deo;
    QComboBox* cmbValuta;
    QLineEdit* txtSifra;
    QLineEdit* txtModel;
    QLineEdit* txtPoziv;
    QPlainTextEdit* txtOpis;
    QComboBox* cmbMEsec;
    QComboBox* cmbGod;
    QComboBox* cmBMesec2;
    QComboBox* cmbGod2;
    QLabel* lblMeseci;
    QLabel* lblIznos;
    QLabel* lblID;  // hidden: id_or of the loaded loan, empty for a new one
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QStatusBar* StatusBar1;

    static constexpr int kOpisDuzina = 250;

    void cmdSnimi_Click();
    void obrisiKredit();  // Ctrl+Del
    void PuniPartije();
    void IzracunajMesece();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void prikaziRadnika();
    void prikaziPartiju();
    void izaberiPartiju(int index);
    void izracunajIznos();
    void podeliRatu();
    void saberiDelove(QLineEdit* deo);
    void ucitajKredit(qint32 idOr);
    // The instalment and its parts: what the window writes into them (a
    // stored loan's amounts, a split, a sum) is read back as the amount it
    // wrote, so older loans keep parts of more than two decimals as stored;
    // what the user types is read by the box's rule.
    void upisiIznos(QLineEdit* box, std::optional<Money> iznos);
    std::optional<Money> kucaniIliUpisani(const QLineEdit* box) const;
    std::optional<Money> iznosZaSnimanje(QLineEdit* box, const QString& naziv) const;
    void osveziPozivaoca();
    bool handleKey(QObject* target, QKeyEvent* key);
    void closeWindow();

    QLineEdit* txtID_Radnik_;
    QLineEdit* txtId_Kredit_;
    QList<qint32> partije_;  // the party of each entry of cmbPartija
    struct Upisano {
        QString tekst;
        Money iznos;
    };
    std::map<const QLineEdit*, Upisano> upisano_;
    bool puniPartije_ = false;
};
