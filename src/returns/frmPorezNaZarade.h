#pragma once
// The tax return PP OPJ: the 27 rows of the form that the run lists and order
// windows fill, the derived lines totalled by SaberiPZ, the input lines
// corrected by a double click, and the printed form. Nothing of it is stored.
#include "contracts/frmPorezNaZarade.h"
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QTableView;
class TextListModel;
using ReturnRowsModel = TextListModel;

class frmPorezNaZarade : public QWidget, public PorezNaZaradeForm {
    Q_OBJECT
public:
    explicit frmPorezNaZarade(QWidget* parent = nullptr);

    QLabel* lblMesec;
    QLabel* lblGodina;
    QLabel* lblISplata;
    QLabel* lblRacun;
    QLabel* lblPZ;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;
    QTableView* listPP;

    ReturnRowsModel& model() { return *model_; }

    void setLabel(Label label, const QString& text) override;
    QString label(Label label) const override;
    int rowCount() const override;
    QString cell(int red, int kolona) const override;
    void setCell(int red, int kolona, const QString& text) override;
    void setAmount(int red, Money iznos) override;
    Money amount(int red) const override;
    void SaberiPZ() override;

    // Edits the count and amount of the selected row (`red` from 0; -1: none).
    void listPP_DblClick(int red);
    void cmdObracun_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* labelOf(Label label) const;
    ReturnRowsModel* model_;
};
