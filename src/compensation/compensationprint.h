#pragma once
// The printouts of the compensation run list (pay slips in two layouts, form
// NZ1, the monthly record, the payout list) and of the disability list (the
// refund list), drawn on the current printer from what the list showed at its
// last listing. They write nothing to any database.
#include "payroll/payrollprint.h"
#include "payroll/runlist.h"
#include <QtCore/QString>

class Database;
struct DisabilityShown;
struct ShownList;

// What the printouts take of the compensation run list window.
class CompensationListView {
public:
    virtual ~CompensationListView() = default;
    // Rows, rates, totals and the labels of the last listing (lblMesec holds
    // the month's entry "3 - Mart", lblGodina the year, lblRJ the unit's entry).
    virtual const RunList& runList() const = 0;
    // The kind of the last listing: maternity when true, else sick leave.
    virtual bool shownMaternity() const = 0;
    // The work-unit chooser: entry 0 is all units, 1 to count - 1 the units.
    virtual int cmbRJCount() const = 0;
    // Lists entry `index` of the work-unit chooser for the month, year and
    // kind of the last listing. False when the listing closed the window: the
    // caller then touches it no more.
    virtual bool showUnit(int index) = 0;
};

// The slip layout of a calculation mode: 0 the first, any other the second.
inline bool secondSlipLayout(int nacinObracuna) { return nacinObracuna != 0; }

// One employee's compensation, as a slip prints it; nothing when the row of
// radnici or of bolovanja_obracuni is missing (the user has been told).
// First layout: the frame of the page, then the values into it.
void StampajOkvirListica(const CompensationListView& view, const PayrollPrintContext& ctx);
void StampajPodatkeListica(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina, bool porodiljsko);
// Second layout, the same two steps.
void StampajOkvirListica2(const CompensationListView& view, const PayrollPrintContext& ctx);
void StampajPodatkeListica2(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina, bool porodiljsko);

// "[tampaj jedan obra~un": the slip of the selected row, nothing without one.
void cmdObracun_Click(CompensationListView& view, const PayrollPrintContext& ctx);
// "[tampaj sve obra~une": the slips of every row; in the second layout with
// all units listed, one document per unit, then one of the rows of no unit,
// and the list shows all units again.
void cmdSvi_Click(CompensationListView& view, const PayrollPrintContext& ctx);
// "[tampaj NZ1".
void cmdNZ1_Click(const CompensationListView& view, const PayrollPrintContext& ctx);
// "[tampaj spisak zarada": the monthly record, unit by unit, in the modes
// from net; the payout list in the mode from gross.
void cmdSpisak_Click(CompensationListView& view, const PayrollPrintContext& ctx);

// The documents themselves, one print job each.
void StampajNZ1(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx);
void StampajEvidenciju(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx);
void StampajSpisakZaIsplatu(const ShownList& shown, bool porodiljsko, const PayrollPrintContext& ctx);

// The disability list's refund list; `racunZaIsplatu` is the firm's account
// the refund is asked into.
void StampajSpisakRefundacije(const DisabilityShown& list, const PayrollPrintContext& ctx,
                              const QString& racunZaIsplatu);

// The amount a compensation row pays out: net less deductions less the
// reduction of high net pay.
Money zaIsplatu(const ShownList& shown, std::size_t row);
