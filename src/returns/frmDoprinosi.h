#pragma once
// The contribution returns PP OD (66 rows) and PP OD-P (11 rows of the
// owner's return) in one window: the filler builds the layout it needs and
// writes the amounts; the window keeps them, totals nothing, and prints the
// form that the number in front of its title names.
#include "contracts/frmDoprinosi.h"
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QTableView;
class TextListModel;
using ReturnRowsModel = TextListModel;

class frmDoprinosi : public QWidget, public DoprinosiForm {
    Q_OBJECT
public:
    explicit frmDoprinosi(QWidget* parent = nullptr);

    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblISplata;
    QLabel* lblTIP;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QTableView* listPP;

    ReturnRowsModel& model() { return *model_; }

    void setLabel(Label label, const QString& text) override;
    QString label(Label label) const override;
    int rowCount() const override;
    QString cell(int red, int kolona) const override;
    void setCell(int red, int kolona, const QString& text) override;
    void setAmount(int red, int kolona, Money iznos) override;
    Money amount(int red, int kolona) const override;
    bool popuniNatpise() override;
    bool popuniNatpiseODP() override;

    void cmdObracun_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* labelOf(Label label) const;
    // Whether the cell is one of amounts: the amount columns of a row that
    // counts no persons.
    bool holdsAmount(int red, int kolona) const;

    ReturnRowsModel* model_;
    // The 66 PP OD rows are built (else the 11 of PP OD-P, or none).
    bool layoutOD_ = false;
};
