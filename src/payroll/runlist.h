#pragma once
// The run list as data: rows of text cells addressed by column number, the
// month's rate labels and the total boxes. The run-list window shows these;
// every later reader (slips, orders, returns, ledger) takes them from here by
// column number, never from a widget.
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Cells hold stored (YU-ASCII) text: amounts with "." and no thousands sign;
// an absent or empty cell reads as 0 to every reader. Owner rows are blue
// (0, 0, 255) in columns 0 to 2.
using RunListColumn = TextListColumn;
using RunListModel = TextListModel;
extern const QColor kOwnerColor;

// Column layouts. Column 12's header and column 73's width follow the
// calculation mode (`nacin_obracuna`: 0 from gross, else from net).
std::vector<RunListColumn> spisakColumns(int nacinObracuna);
std::vector<RunListColumn> preColumns();
// The three hidden auxiliary lists (1 to 3: listSpisak2 to listSpisak4).
std::vector<RunListColumn> auxiliaryColumns(int list);
constexpr int kSpisakColumns = 75;
constexpr int kPreColumns = 13;

// The rates of the month shown, as the labels of the rate frame hold them.
struct MonthRates {
    QString lblPIO, lblZO, lblNEz, lblPIOF, lblZOF, lblNEZF, lblPZ;
    QString lblProduzeni, lblNocni, lblPraznik, lblNedelja, lblNedeljaStvarno, lblMinuli;
    QString lblRO, lblRo2, lblRo3, lblDezurstvo, lblPripravnost;
    // The month's tax-free amount and price of work.
    Money lblPO, lblCenaRada;
    // Names of the extra employer obligations; the first keeps the last name
    // shown when a month has none.
    QString lblDodatni1 = QStringLiteral("Dodatne obaveze");
    QString lblDodatni2, lblDodatni3;
    bool ro2Visible = false;  // lblDodatni2 with txtRof2
    bool ro3Visible = false;  // lblDodatni3 with txtRoF3
};

// The total boxes of the list, as amounts: to four decimals after the
// gross-based layout, to whole para after the net-based one.
struct RunListTotals {
    Money txtBruto, txtPZ, txtPIO, txtZDR, txtNEZ, txtPIOF, txtZDRF, txtNEZF;
    Money txtNeto, txtROF, txtRof2, txtRoF3, txtZbirOSlobodjen, txtObustave;
    Money txtSolidarni, txtZaIsplatu;
    // Empty until the net-based layout sums it or the user types one.
    std::optional<Money> txtOsnov;

    // Every box but txtOsnov reads 0.
    void PobrisiUkupno();
};

// Totals of the rows shown (the owner row of listPRE is not among them).
void SaberiZarade(const RunListModel& listSpisak, RunListTotals& totals);
void SaberiPlate(const RunListModel& listSpisak, RunListTotals& totals);

// The right block of the payout recapitulation by box name, as the totals
// give it; with the owner's row (listPRE) added where one is given. Throws
// MoneyRangeError when a sum leaves the money range.
std::vector<std::pair<const char*, Money>> recapitulationBoxes(const RunListTotals& t,
                                                               const RunListModel* owner = nullptr);

// Everything the run list shows of one month, part and work unit: the rows,
// the owner row, the labels of the last showing, the month's rates and the
// totals. The window shows it; it keeps no copy of its own.
struct RunList {
    explicit RunList(int nacinObracuna);

    std::unique_ptr<RunListModel> listSpisak;
    std::unique_ptr<RunListModel> listPRE;
    // An owner was listed at the last showing; listPRE is shown while it is set.
    bool imaPreduzetnika = false;
    // What the last showing showed, as the choosers read then; all empty
    // before the first. lblGodina holds the year's number written out.
    QString lblGodina, lblMesec, lblISplata, lblRJ;
    MonthRates rates;
    RunListTotals totals;
};
