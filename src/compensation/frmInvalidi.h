#pragma once
// The register of employees disabled in category II or III, each with his
// monthly compensation, and the control record of their compensations. An
// employee is added through the employee search, which writes his number
// into lblID.
#include "master/employeepick.h"
#include "platform/money.h"
#include <QtWidgets/QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;

class frmInvalidi : public QWidget, public EmployeeIdLabel {
    Q_OBJECT
public:
    explicit frmInvalidi(QWidget* parent = nullptr);

    // Every pick adds, also of the employee picked last.
    void setLblID(qint32 id) override;

    void PrikaziInvalide();
    void cmdDodaj_Click();
    void cmdObrisi_Click();
    void listINV_DblClick();
    void cmdSnimi_Click();

    TextListModel& list() { return *model_; }

    QTableView* listINV = nullptr;
    std::map<QString, QLineEdit*> boxes;  // the six boxes by name
    QLabel* lblID = nullptr;
    QPushButton* cmdDodaj = nullptr;
    QPushButton* cmdObrisi = nullptr;
    QPushButton* cmdSnimi = nullptr;
    QPushButton* cmdIzlaz = nullptr;

private:
    qint32 selectedId() const;
    // An amount answered in the number dialog, by the rule of an amount box;
    // false after the message when it is refused.
    static bool naknadaTaken(Money naknada);
    TextListModel* model_ = nullptr;
};
