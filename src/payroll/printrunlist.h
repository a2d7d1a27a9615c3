#pragma once
// What the pay slips and the payroll records read of the run list and how
// they drive it: the rows of the last showing by column number, the labels
// of that showing, the choosers, the month's rates and totals, the payment
// options of the slip, and the showing itself. The run-list window offers
// this; the printouts never look for one of its widgets.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>

// The rate labels of the month shown, as their captions read.
struct PrintRates {
    QString lblPZ, lblPIO, lblZO, lblNEz, lblPIOF, lblZOF, lblNEZF;
    QString lblRO, lblRo2, lblRo3;
    QString lblNocni, lblPraznik, lblNedelja, lblNedeljaStvarno, lblMinuli;
    QString lblDezurstvo, lblProduzeni, lblPripravnost;
    QString lblDodatni1, lblDodatni2, lblDodatni3;
};

// The total boxes of the rows shown (the owner row not among them), as text.
struct PrintTotals {
    QString txtBruto, txtNeto, txtPZ, txtPIO, txtZDR, txtNEZ;
    QString txtPIOF, txtZDRF, txtNEZF, txtROF, txtRof2, txtRoF3;
    QString txtObustave, txtSolidarni, txtZaIsplatu;
};

class PrintRunList {
public:
    virtual ~PrintRunList() = default;

    // listSpisak as last shown, sorted by name: cells by column (stored
    // text; "" outside the list), and the selected row (-1 when none).
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
    virtual int selectedRow() const = 0;
    // listPRE: the owner row of a final calculation, and whether it is shown.
    virtual int ownerRowCount() const = 0;
    virtual QString ownerCell(int row, int column) const = 0;
    virtual bool ownerListShown() const = 0;

    // Captions of the last showing ("3 - Mart", "2024", "0 - Kona~na",
    // "2 - Uprava"); empty before the first. Their leading numbers count.
    virtual QString lblMesecText() const = 0;
    virtual QString lblGodinaText() const = 0;
    virtual QString lblISplataText() const = 0;
    virtual QString lblRJText() const = 0;

    virtual bool cmbIsplataEnabled() const = 0;
    // Entry 0 is all work units, 1 to count - 1 the units.
    virtual int cmbRJCount() const = 0;
    virtual void selectRJ(int index) = 0;

    virtual PrintRates rates() const = 0;
    virtual PrintTotals totals() const = 0;

    // The paid (on dtIspl1) or unpaid (due dtIspl2) choice of the slip.
    virtual bool optIspl1Selected() const = 0;
    virtual QDate dtIspl1Date() const = 0;
    virtual QDate dtIspl2Date() const = 0;
    virtual QString txtRazlogText() const = 0;  // stored form
    virtual bool chkPiPChecked() const = 0;
    virtual QImage pPiPPicture() const = 0;  // null when the firm has none

    // Kept by the window between the slip commands: the pay or due date, and
    // whether the salary prints as unpaid (false at first).
    virtual QDate& mDatumIsplate() = 0;
    virtual bool& mNeisplaceno() = 0;

    // Shows the month of the given month, year and part texts (read as the
    // choosers would be) for the work unit chosen in cmbRJ. False when the
    // window closed meanwhile: it is then touched no more.
    virtual bool showMonth(const QString& mesec, const QString& godina, const QString& isplata) = 0;
};
