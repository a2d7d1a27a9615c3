#pragma once
// The calculation-type dialog: which type of salary calculation applies to an
// employee who has none of the month yet. However it closes (button, close
// box), it writes the chosen type's heading and code into `lblRZ` and
// `lblTIP` of the open calculation window that `postavke.nacin_obracuna`
// selects at that moment (0 from gross, `frmObracunJed`; otherwise from net,
// `frmObracunNeto`, which takes types 0 to 2 only). A type that is no whole
// number in that range is refused naming the chooser, writes nothing, and
// the dialog stays open until a type is chosen.
//
// The caller sets `cmbTip`'s index to the employee's type, runs exec() and
// then reads its own `lblTIP` as a number.
#include <QtWidgets/QDialog>

class QComboBox;
class QPushButton;

class frmTipObracuna : public QDialog {
    Q_OBJECT
public:
    explicit frmTipObracuna(QWidget* parent = nullptr);

    QComboBox* cmbTip;
    QPushButton* cmdOK;

    void done(int result) override;

private:
    // False, after the message naming the chooser, when its type is refused.
    bool writeLabels();
};
