#pragma once
// The registers of long leave cases: frmBolovanje (sick leave over 30 days,
// bolovanja) and frmPorodiljsko (maternity leave, bolovanjaPOR), one design
// on the register-window base. The list shows the live cases of a period;
// F5 opens the entry frame over the period frame for a new case, F6 for the
// selected one, F9 deletes it. The hidden lblID alone decides between adding
// and rewriting a case: "Snimi" keeps its caption for both.
#include "app/registerwindow.h"
#include "compensation/leavecases.h"
#include "master/employeepick.h"

class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class LeaveRegisterWindow : public RegisterWindow, public EmployeeNumberBox {
    Q_OBJECT
public:
    QTreeWidget* listBol;
    QGroupBox* fraBol;
    DateBox* dtOD;
    DateBox* dtDo;
    QPushButton* cmdSvi;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QGroupBox* fraNovi;
    QLineEdit* txtID_Radnik_;
    QLineEdit* txtPrezime;
    QLineEdit* txtIme;
    QLineEdit* txtJMBG;
    DateBox* dtOtvaranja;
    DateBox* dtZatvaranja;
    QLineEdit* txtNeto;
    QPushButton* cmdSnimi;
    QLabel* lblID;

    // EmployeeNumberBox
    QLineEdit* txtID_Radnik() override { return txtID_Radnik_; }

    const LeaveRegister& leaveRegister() const { return reg_; }

    // UcitajBolovanja: the live cases of the period; a failure is reported and leaves the list empty.
    void UcitajBolovanja(const QDate& first, const QDate& last);
    void cmdSvi_Click();
    void cmdSnimi_Click();
    // lblID set: "0" resets the entry fields, a key loads that case.
    void setLblID(const QString& key);

    void onNew() override;
    void onEdit() override;
    void onDelete() override;
    void onSave() override { cmdSnimi_Click(); }
    void hideFrame() override;

protected:
    LeaveRegisterWindow(const LeaveRegister& reg, const char* className, const char* title, const char* heading,
                        const char* keyHeader, QWidget* parent);
    bool ownKey(QObject* watched, QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PobrisiPolja();
    void lookUpEmployee();
    void openFrame();
    void reloadPeriod();

    const LeaveRegister& reg_;
};

class frmBolovanje : public LeaveRegisterWindow {
    Q_OBJECT
public:
    explicit frmBolovanje(QWidget* parent = nullptr);
};

class frmPorodiljsko : public LeaveRegisterWindow {
    Q_OBJECT
public:
    explicit frmPorodiljsko(QWidget* parent = nullptr);
};
