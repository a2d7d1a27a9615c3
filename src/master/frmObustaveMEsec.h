#pragma once
// The month's deductions of one employee as a calculation window shows them:
// the lines of the first part (or of the month) and of the second part, with
// a way on to the employee's own deductions. A copy: it computes and writes
// nothing.
#include "db/deductionlines.h"
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QTableView;

class frmObustaveMEsec : public QWidget {
    Q_OBJECT
public:
    explicit frmObustaveMEsec(QWidget* parent = nullptr);

    QLabel* lblOb;
    QLabel* lblID;
    QLabel* lblIME;
    QLabel* lblMesec;
    QLabel* Label2;
    // The lines over a list model of their own: the amount held as the
    // money type, every other cell as its stored text.
    QTableView* listObustave;
    QTableView* listObustave2;
    QPushButton* cmdObustave;
    QPushButton* cmdIZlaz2;

    // Replaces what both lists show. Without `drugi` (a window with a single
    // deduction list) the second list is hidden. `ime` is in the stored form,
    // `mesec` as shown ("3/2015").
    void prikazi(const DeductionList& prvi, const DeductionList* drugi, const QString& ime, const QString& mesec,
                 qint32 idRadnik);
    // Opens the view as a child window (or brings it forward) and shows the lines.
    static frmObustaveMEsec* otvori(const DeductionList& prvi, const DeductionList* drugi, const QString& ime,
                                    const QString& mesec, qint32 idRadnik);

    // True when the salary is paid once a month: one list for the month.
    bool jedanDeo() const { return jedanDeo_; }

    void cmdObustave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rasporedi(bool drugaLista);
    void closeWindow();

    bool jedanDeo_ = false;
};
