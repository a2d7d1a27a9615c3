#pragma once
// The calculations the net-based window starts on request: the month's
// calculation, the employer's total cost worked back into gross and net, the
// December 2022 correction of the employer pension contribution and the
// hourly average. All work on the sheet and write no database.
#include "calc/netsheet.h"
#include <QtCore/QtGlobal>
#include <functional>

// What the calculations need of the hourly-average service; the window wires it.
struct NetCalcServices {
    // IzracunajDrugiDeo(employee, month, year): that month's final net less
    // its advance net. Unset: 0.
    std::function<Money(qint32 idRadnik, int mesec, int godina)> drugiDeo;
    // IzracunajProsek: writes txtProsek. Unset: nothing happens.
    std::function<void(NetSheet& sheet, const NetContext& ctx)> prosek;
};

// The hourly-average services over the context's payroll database (none:
// the second part reads 0).
NetCalcServices netCalcServices(const NetContext& ctx);

// The calculation of the part (the window's cmdIzNEto): the final
// calculation when lblVrsta's number is not 0, else the advance, for which
// (while fraSolidarni is shown) txtIIDeo first gets the previous month's
// second part. Returns false only when a final calculation was cancelled at
// its agreed-net question.
bool netCalculate(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services);

// The sheet worked back from an employer's total cost (a double click on
// txtOBAVEZA): asks "Unesite ukupnu obavezu firme!" (0 when
// nothing is confirmed) and works the sheet back from it.
void netFromAskedObligation(NetSheet& sheet, const NetContext& ctx);

// ObracunajIzObaveze: gross, tax, contributions and net from the employer's
// total cost, into the boxes and the month column. The net changes, so the
// deductions of the part run again afterwards (for a final calculation not
// while gBezObustava is set), and the amount to pay follows from them.
void obracunajIzObaveze(NetSheet& sheet, const NetContext& ctx, Money obaveza);

// The December 2022 correction (a double click on txtDPIOF): in that month only, the employer pension
// contribution from the employer health contribution (10 / 5.15), with the
// employer contribution totals and the obligation that follow from it.
void netDecember2022Correction(NetSheet& sheet);

// The hourly average (cmdTromesecni): services.prosek.
void netHourlyAverage(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services);
