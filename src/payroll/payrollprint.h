#pragma once
// The pay slips and the monthly payroll records of the run list, printed on
// the current printer from what the run list shows and from the stored
// calculation rows. They write nothing to any database.
#include "common/printing.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <QtGui/QImage>
#include <optional>

class Database;
class RunListView;

// What the printouts take from outside the run list.
struct PayrollPrintContext {
    Database* plate = nullptr;               // the firm's payroll database
    std::optional<CompanyData> podaci;       // company data, nothing when none
    QImage logo;                             // null when the firm has none
    int nacinObracuna = 0;                   // postavke.nacin_obracuna now
    bool gNacinObracuna = false;             // the same, as read at start-up
};
// From the program state and the main window; a failed read throws.
PayrollPrintContext payrollPrintContext();

// The deduction block of a slip: the lines booked with one calculation part
// (akontacija: the first part), boxed from yNaslov + 5 down, and their total.
// `linesThatFit` boxes at most; with more lines the last box that fits holds
// "Ostale obustave" with the sum of the rest. `cutCreditor` keeps 35 characters.
struct DeductionBlock {
    QString naslov;
    double yNaslov = 0;
    bool zatvoreniOkviri = false;
    bool cutCreditor = false;
    int linesThatFit = 0;
};
Money StampajObustave(Database& plate, qint64 idObracun, bool akontacija, const DeductionBlock& block);
// The rate of a deduction kind: "10%" for a percentage, "1,500.00" for an
// amount, " " when there is no such kind.
QString OpisObustave(Database& plate, qint64 idObustava);
// Everything booked so far against an assignment, both parts, every month.
Money UplacenoPoObustavi(Database& plate, qint64 idOr);

// The slip layouts, one page each, on the page in progress.
void StampajOkvirListicaZarade(RunListView& view, const PayrollPrintContext& ctx, bool vlasnik);
void StampajListicZarade(RunListView& view, const PayrollPrintContext& ctx, qint32 idRadnik,
                         int mesec, int godina, bool vlasnik);
void StampajOkvirListicaPlate(const RunListView& view, const PayrollPrintContext& ctx);
void StampajListicPrviDeo(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina);
void StampajListicKonacni(const PayrollPrintContext& ctx, qint32 idRadnik, int mesec, int godina);

// The run list's slip and record buttons.
void cmdObracun_Click(RunListView& view, const PayrollPrintContext& ctx);
void cmdSvi_Click(RunListView& view, const PayrollPrintContext& ctx);
void cmdStampPRed_Click(RunListView& view, const PayrollPrintContext& ctx);
void cmdSpisak_Click(RunListView& view, const PayrollPrintContext& ctx);
void cmdNoviSpisak_Click(RunListView& view, const PayrollPrintContext& ctx);

// One payroll record of what the run list shows (layouts 1 and 2).
void StampajEvidenciju(const RunListView& view, const PayrollPrintContext& ctx);
void StampajEvidenciju2(const RunListView& view, const PayrollPrintContext& ctx);
