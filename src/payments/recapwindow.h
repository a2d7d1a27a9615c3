#pragma once
// What both recapitulations of payment accounts share: the list `listI` with
// its thirteen columns, the three totals and the four buttons.
#include "common/textlist.h"
#include "payments/paymentrecap.h"
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The chosen firm and the main window's logo, for the printouts.
RecapPrintContext recapPrintContext();

// `listI`: the recapitulation's rows, one cell per RecapRow column.
using RecapListModel = TextListModel;

class RecapWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* lblVrsta;
    QLabel* lblTekuci;
    QTableView* listI;
    QLineEdit* txtUkupno;
    QLineEdit* txtNeto;
    QLineEdit* txtPorezi;
    QPushButton* cmdJedanNalog;
    QPushButton* cmdNAlog;
    QPushButton* cmdStampaj;
    QPushButton* cmdIzlaz;

    RecapListModel& model() { return *model_; }
    // Stored texts of the payer account and kind captions.
    QString tekuci() const { return tekuci_; }
    QString vrsta() const { return vrsta_; }

    void cmdJedanNalog_Click();
    void cmdNAlog_Click();
    void cmdStampaj_Click();

protected:
    explicit RecapWindow(QWidget* parent);
    // The labels above the list go into `head`.
    void finishLayout(QLayout* head);
    void showResult(const RecapResult& r);
    // The rows as the list shows them, for the printouts.
    QList<RecapRow> shownRows() const;
    void setVrsta(const QString& stored);
    void setTekuci(const QString& stored);
    static QLabel* framed(const char* name, QWidget* parent, double points, bool bold, bool centred);

    // True when the payer account is there; otherwise the user is told to enter it.
    bool payerAccountGiven() const;
    virtual int primeraka() const = 0;  // copies of each order from "Nalozi za prenos"
    virtual QStringList naslovi() const = 0;

private:
    RecapListModel* model_;
    QString tekuci_;
    QString vrsta_;
    // The totals the boxes show, as built; none leaves a box empty.
    std::optional<Money> ukupno_, neto_, porezi_;
};
