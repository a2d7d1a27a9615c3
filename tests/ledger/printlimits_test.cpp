// The ledger recapitulation with the largest values it must hold: nothing
// off the page, no text over another, whatever page the printout before it left.
#include "ledger/ledgerrecap.h"
#include "printcheck.h"
#include "platform/numbers.h"
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace {

TEST(LedgerPrintLimits, RecapitulationHoldsTheLargestValues)
{
    using namespace Ledger;
    TextListModel rekap{listRColumns()};
    std::vector<TextListRow> rows;
    const QString amount = formatNumber(Largest::amount(), QStringLiteral("#,###"));
    for (int i = 0; i < 70; ++i)
        rows.push_back({{QString::number(i + 1), QStringLiteral("5200000001"), Largest::name(), amount, amount,
                         QString::number(i % 2)}});
    rekap.setRows(rows);
    ScopedRecordingPrinter printer;
    expectReadableAfterAnyPage(
        printer.record(),
        [&] {
            StampajRekapitulacijuKonta(rekap, rekap, QStringLiteral("12"), QStringLiteral("2024"), QStringLiteral("2"),
                                       Largest::company(), QImage(20, 5, QImage::Format_RGB32));
        },
        QStringLiteral("ledger recapitulation"));
}

}  // namespace
