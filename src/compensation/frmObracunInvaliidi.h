#pragma once
// The monthly compensation of the disabled employees of the register: an
// employee picked from the list loads his posted row of the month or his
// registered amount, is calculated with the month's tax rate and the
// control record's contribution rate, and is posted into invalidi_obracuni.
// The work is done by a DisabilityWork on the sheet its controls are bound to.
#include "compensation/disabilitywork.h"
#include "contracts/frmObracunInvaliidi.h"
#include <QtWidgets/QWidget>
#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SheetBinding;
class TextListModel;

class frmObracunInvaliidi : public QWidget, public MonthWindow {
    Q_OBJECT
public:
    explicit frmObracunInvaliidi(QWidget* parent = nullptr);
    ~frmObracunInvaliidi() override;

    // Another month from the menu re-reads its tax rate (none: the window closes).
    void setLblMesec(const QString& text) override;
    void setLblGodina(const QString& text) override;

    void UcitajInvalide();
    void listZ_DblClick();
    void listZ_ColumnClick(int column);
    // The employee whose number is written, as a change of txtID_Radnik loads him.
    void setIdRadnik(const QString& text);
    bool IzracunajNaknadu();
    void cmdKnjiziKonacni_Click();

    TextListModel& list() { return *model_; }
    DisabilityWork& work() { return work_; }
    QLineEdit* box(const char* name) const { return boxes_.at(QString::fromLatin1(name)); }

    QTableView* listZ = nullptr;
    QLabel* lblMesec = nullptr;
    QLabel* lblGodina = nullptr;
    QLabel* lblZOI = nullptr;
    QPushButton* cmdIzNEto = nullptr;
    QPushButton* cmdKnjiziKonacni = nullptr;
    QPushButton* cmdParametri = nullptr;
    QPushButton* cmdIzlaz = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void build();
    void closeWindow();

    DisabilityWork work_;
    std::unique_ptr<SheetBinding> binding_;
    TextListModel* model_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
    bool closing_ = false;
};
