// The employee list with the largest values it must hold: nothing off the
// page, no text over another, whatever page the printout before it left.
#include "master/zaposleniprint.h"
#include "printcheck.h"
#include "testsupport.h"
#include <QtGui/QImage>

namespace {

TEST(EmployeeListPrintLimits, HoldsTheLargestValues)
{
    ScopedRecordingPrinter printer;
    QList<ZaposleniRed> rows;
    for (int i = 0; i < 70; ++i)
        rows.append({Largest::surname(), Largest::firstName(), QString::number(99900 + i), Largest::jmbg(),
                     QStringLiteral("Neodredjeno"), QStringLiteral("31.12.2024"), QStringLiteral("N")});
    expectReadableAfterAnyPage(
        printer.record(),
        [&] {
            StampajSpisakZaposlenih(rows,
                                    {QStringLiteral("Svi zaposleni"), QStringLiteral("99 - ") + Largest::name(),
                                     QStringLiteral("Neodredjeno")},
                                    Largest::company(), QImage(20, 5, QImage::Format_RGB32));
        },
        QStringLiteral("employee list"));
}

}  // namespace
