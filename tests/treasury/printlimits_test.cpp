// The payment request and the ministry report with the largest values they
// must hold: nothing off the page, no text over another or across a rule,
// whatever page the printout before them left.
#include "printcheck.h"
#include "platform/numbers.h"
#include "treasury/treasuryprint.h"
#include <gtest/gtest.h>

namespace {

TEST(TreasuryPrintLimits, RequestAndReportHoldTheLargestValues)
{
    ScopedRecordingPrinter printer;
    const QString amount = plainNumber(Largest::amount());
    TreasuryLists lists;
    std::vector<TextListRow> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back({{Largest::name(), amount, QStringLiteral("236211"), QStringLiteral("414121")}});
    lists.listNK.setRows(rows);
    rows.clear();
    // The public revenue's line, then the employees'.
    for (int i = 0; i < 40; ++i)
        rows.push_back({{QString::number(i + 1), amount, Largest::name(), Largest::name(), QStringLiteral("254"),
                         QStringLiteral("840000000000484837"), QStringLiteral("*"), QStringLiteral("97"),
                         QStringLiteral("12-345-6789012345678"),
                         i == 0 ? QStringLiteral("99999") : QString::number(10000 + i), QStringLiteral("236121")}});
    lists.listT.setRows(rows);
    rows.clear();
    for (int i = 0; i < 40; ++i)
        rows.push_back({{QStringLiteral("236211"), amount, amount, QStringLiteral("13"), QString()}});
    lists.listObaveze.setRows(rows);
    lists.txtUkupno = lists.txtUkupnoD = lists.txtUkupnoP = Largest::amount();

    TreasuryPrintout p;
    p.naziv = Largest::name();
    p.jibk = QStringLiteral("12345");
    p.txtJed = QStringLiteral("999999");
    p.lblJIBK = QStringLiteral("12345");
    p.danas = QDate(2024, 12, 31);
    expectReadableAfterAnyPage(printer.record(), [&] { StampajZahtev(lists, p); }, QStringLiteral("payment request"));
    expectReadableAfterAnyPage(printer.record(), [&] { StampajIzvestaj(lists, p); },
                               QStringLiteral("ministry report"));
}

}  // namespace
