#pragma once
// The employee editor frame `fraZap` of the employee register: shows one row
// of `radnici`, adds a new one or saves changes. Which employee it shows is
// decided by `lblID`: a change of the number loads that employee, 0 (or a
// number without a row) means a new employee. The register embeds it, shows
// and hides it, and reloads its list on `saved`.
#include <QtWidgets/QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class fraRadnik : public QGroupBox {
    Q_OBJECT
public:
    // Fills the lists (work units, banks, occupations, municipalities, kinds,
    // pay grades) from the open payroll database once, sets the fixed-amount
    // label from gBrutoOsnovna, and starts hidden.
    explicit fraRadnik(QWidget* parent = nullptr);
    ~fraRadnik() override;

    // F5: employee number 0 and every field at its default, whatever was shown.
    void startNew();
    // F6, a double click, a search pick: writes the number into `lblID`;
    // loads only when the number changes, so the same number keeps what is shown.
    void setEmployeeId(qint32 id);
    qint32 employeeId() const;  // the number of `lblID`, 0 when empty

    // cmdSnimi: "Snimi" adds a row, "A`uriraj" changes the row of `lblID`.
    // False (nothing written, the editor kept as it is) when a required field
    // is missing, the row has vanished or the database refused the row.
    // On success: hides the frame, sets `lblID` to 0 and emits saved(id).
    bool save();

    // cmdUvoz, F10: fills the boxes from the employee of `platepom.mdb` of the
    // firm folder whose `mbr` is asked for; nothing is written to the database.
    void Uvoz();

    // Controls, named as the register and its search know them.
    QComboBox* cmbVrsta = nullptr;
    QComboBox* cmbPR = nullptr;
    QLineEdit* txtPrezime = nullptr;
    QLineEdit* txtIme = nullptr;
    QLabel* lblID = nullptr;
    QPushButton* cmdUvoz = nullptr;
    QLineEdit* txtSifraVrstePRimanja = nullptr;
    QLineEdit* txtJMBG = nullptr;
    QComboBox* cmbPol = nullptr;
    QCheckBox* chkInvalid = nullptr;
    QLineEdit* txtLK = nullptr;
    QLineEdit* txtTelefon = nullptr;
    QLineEdit* txtAdresa = nullptr;
    QComboBox* cmbOpstina = nullptr;
    QComboBox* cmbRJ = nullptr;
    QComboBox* txtOpis = nullptr;
    QLineEdit* txtKOeficijent = nullptr;
    QLineEdit* txtFunkcijski_Dodatak = nullptr;
    QLineEdit* txtOtezani_Uslovi = nullptr;
    QComboBox* cmbSS = nullptr;
    QLabel* lblFiksni = nullptr;
    QLineEdit* txtNeto = nullptr;
    QLineEdit* txtBrojUgovora = nullptr;
    QLineEdit* txtAneks = nullptr;
    QDateEdit* dtDatum = nullptr;
    QLineEdit* txtPG = nullptr;
    QLineEdit* txtPM = nullptr;
    QLineEdit* txtPD = nullptr;
    QComboBox* cmbTipRO = nullptr;
    QDateEdit* dtDatumOdredjeno = nullptr;
    QComboBox* cmTipTIp = nullptr;
    QComboBox* cmbBanka = nullptr;
    QLineEdit* txtTekuci = nullptr;
    QCheckBox* chkTekuci = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLabel* lblOdjava = nullptr;
    QDateEdit* dtOdjave = nullptr;
    QLineEdit* txtLBO = nullptr;  // hidden
    QPushButton* cmdObustave = nullptr;
    QPushButton* cmdSnimi = nullptr;
    QPushButton* cmdIzlaz = nullptr;

signals:
    // A row was added or changed; the register reloads its list.
    void saved(qint32 id);
    // "Obustave" with an employee shown: open the deductions of that employee.
    void deductionsRequested(qint32 id);
    // "Izlaz": the register hides the frame, or closes when it is hidden.
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillLists();
    void load();
    void onStatusChosen();
    void onTipROChosen();
};
