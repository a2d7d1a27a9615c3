#pragma once
// The annual individual return PPP: the period's sums per recipient in the
// lists of recipients in and outside employment, the payer's data, the
// printed form and the filing files.
#include "common/textlist.h"
#include "returns/annualppp.h"
#include "returns/returnwidgets.h"
#include <optional>
#include <vector>

class DateBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class frmPPP : public ReturnChildWindow {
    Q_OBJECT
public:
    explicit frmPPP(QWidget* parent = nullptr);

    TextListModel& modelRO() { return m_ro; }
    TextListModel& modelVRO() { return m_vro; }

    void cmdPokazi_Click();
    void cmdIzDruge_Click();
    void cmdStari_Click();
    void cmdObracun_Click();
    void cmdSnimi_Click();
    void IzbrojPrimaoce();
    void SaberiIzDrugeBaze(qint32 firma);
    // The keys of the lists: the key code (Delete 46, Enter 13, R 82) and
    // the shift state; each acts only with Ctrl held alone.
    void listRO_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void listVRO_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

    QLineEdit* txtOJ;
    QLineEdit* txtGodina;
    QComboBox* cmbMesec;
    QComboBox* cmbGod;
    QComboBox* cmbMesec2;
    QComboBox* cmbGod2;
    QGroupBox* fraPlac;
    QLineEdit* txtPIB;
    QLineEdit* txtNaziv;
    QLineEdit* txtMaticni;
    QLineEdit* txtGrad;
    QLineEdit* txtJMBG;
    QLineEdit* txtIme;
    QLineEdit* txtTelefon;
    QLineEdit* txtAdresa;
    QPushButton* cmdPokazi;
    QPushButton* cmdIzDruge;
    QPushButton* cmdStari;
    QLabel* lblBroj;
    QTabWidget* tabZ;
    QTableView* listRO;
    QTableView* listVRO;
    QTableView* listPL;
    QLineEdit* txtPopunio;
    DateBox* dtDatum;
    QLineEdit* txtMesto;
    QPushButton* cmdObracun;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ucitajPodatke();
    // Asks the recipient's name, identity number and six amounts and appends
    // the row; a closed dialog adds nothing.
    void dodajPrimaoca(TextListModel& list);
    std::optional<AnnualPPP::Period> period();
    AnnualPPP::Form form() const;
    // The form with its year typed whole; nothing, after the message naming
    // the box, when the year box holds no year.
    std::optional<AnnualPPP::Form> formOfTheYear();

    TextListModel m_ro;
    TextListModel m_vro;
    TextListModel m_pl;
    // Beside each row of listVRO: whether "Poka`i podatke" put it there, so
    // its next run replaces those rows and keeps the others.
    std::vector<bool> m_vroIzObracuna;
};
