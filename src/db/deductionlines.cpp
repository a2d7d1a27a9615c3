/*
 * Supplies the fixed header texts of a deduction list and adds up its amount column, both relying
 * on the order of the Column enum.
 */
#include "db/deductionlines.h"

const std::array<QString, DeductionLine::ColumnCount>& deductionHeaders()
{
    // Each text stands at its column's enum value.
    static const std::array<QString, DeductionLine::ColumnCount> headers = {
        QStringLiteral("IDO"),   QStringLiteral("Kreditor"),     QStringLiteral("Iznos din"),
        QStringLiteral("Valuta"), QStringLiteral("Kurs"),        QStringLiteral("Teku}i ra~un"),
        QStringLiteral("Partija"), QStringLiteral("ID_OR"),
    };
    return headers;
}

Money deductionTotal(const DeductionList& lines)
{
    Money total;
    for (const DeductionLine& line : lines)
        total += line[DeductionLine::IznosDin].amount();
    return total;
}
