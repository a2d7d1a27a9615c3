/*
 * Adapts a RunListView to the PrintRunList interface, so code that prints reads cells, captions,
 * totals and payment options without knowing the window itself. The two references it hands out,
 * for the pay date and the unpaid mark, let the caller write values as well as read them.
 */
#pragma once
// The run-list window as the slips and records read it, and its five print
// buttons.
#include "payroll/printrunlist.h"

class RunListView;

// Keeps no list data of its own; the calls are meant to be answered from the window as it stands.
class RunListPrint : public PrintRunList {
public:
    explicit RunListPrint(RunListView& view) : view_(view) {}

    int rowCount() const override;
    QString cell(int row, int column) const override;
    int selectedRow() const override;
    int ownerRowCount() const override;
    QString ownerCell(int row, int column) const override;
    bool ownerListShown() const override;
    QString lblMesecText() const override;
    QString lblGodinaText() const override;
    QString lblISplataText() const override;
    QString lblRJText() const override;
    bool cmbIsplataEnabled() const override;
    int cmbRJCount() const override;
    void selectRJ(int index) override;
    PrintRates rates() const override;
    PrintTotals totals() const override;
    bool optIspl1Selected() const override;
    QDate dtIspl1Date() const override;
    QDate dtIspl2Date() const override;
    QString txtRazlogText() const override;
    bool chkPiPChecked() const override;
    QImage pPiPPicture() const override;
    QDate& mDatumIsplate() override;
    bool& mNeisplaceno() override;
    bool showMonth(const QString& mesec, const QString& godina, const QString& isplata) override;

private:
    // Borrowed, not owned: the window must outlive this object.
    RunListView& view_;
};

// cmdObracun, cmdSvi, cmdStampPRed, cmdSpisak and cmdNoviSpisak of the run list.
void registerRunListPrintActions();
