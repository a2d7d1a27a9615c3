#pragma once
// The administrator's window: repairs of the calculation tables, the import
// of the previous year's database and the switch that leaves the deductions
// out of the net-based final calculation. Opened modally, behind the
// administrator access code.
#include <QtWidgets/QDialog>

class QCheckBox;
class QPushButton;

class frmPomocne : public QDialog {
    Q_OBJECT
public:
    explicit frmPomocne(QWidget* parent = nullptr);

    QPushButton* Ob;
    QPushButton* cmdKonUAv;
    QPushButton* cmdUvozBaze;
    QPushButton* CmdKonUA;
    QCheckBox* chkBezObustava;

    void Ob_Click();
    void cmdKonUAv_Click();
    void CmdKonUA_Click();
    void cmdUvozBaze_Click();
    void chkBezObustava_Click();
};

// Registers frmPomocne by its class name; the administrator gate opens it.
void registerAdminWindows();
