/*
 * Turns numbers and date text into the forms the pay sheets show and read, pairs sheet fields with
 * month columns, and reads a month's row or maximum base from parametri_po_mesecima. It also
 * counts a month's working hours from the calendar alone, without the database. The functions keep
 * no state, so they can be called in any order.
 */
#include "calc/paysheet.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

QString twoDecimals(double value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

QString twoDecimals(Money value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

// Ties go to the even neighbour: 2.5 gives "2", 3.5 gives "4".
QString wholeNumber(double value)
{
    return plainNumber(roundHalfEven(value, 0));
}

namespace {

const MonthColumn kTaxRates[] = {
    {"lblPIO", "Doprinosi_PIO"},
    {"lblZO", "Doprinosi_zo"},
    {"lblNEz", "doprinosi_nezaposlenost"},
    {"lblPIOF", "Doprinosi_PIO_F"},
    {"lblZOF", "Doprinosi_zo_F"},
    {"lblNEZF", "doprinosi_nezaposlenost_f"},
    {"lblPZ", "porez_zarade"},
};

const MonthColumn kAdditionRates[] = {
    {"lblProduzeni", "produzeni_rad"},
    {"lblNocni", "nocni_rad"},
    {"lblPraznik", "rad_na_praznik"},
    {"lblNedelja", "rad_nedeljom"},
    {"lblMinuli", "minuli_rad"},
    {"lblRegres", "regres"},
    {"lblTopli", "topli_obrok"},
    {"txtMinBruto", "minimalna_osnovica"},
};

}  // namespace

std::span<const MonthColumn> monthTaxRates()
{
    return kTaxRates;
}

std::span<const MonthColumn> monthAdditionRates()
{
    return kAdditionRates;
}

QDate sheetDate(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that yields a valid date wins, and with slashes the day is tried before the
    // month: "03/04/2024" is 3 April.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    // Text with a time part fits none of the formats above, so "2024-03-05T10:00:00" is read here
    // and its time dropped.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : QDate();
}

Recordset monthParameters(Database& db, int mesec, int godina)
{
    return db.openRecordset(
        QStringLiteral("SELECT * FROM parametri_po_mesecima WHERE mesec = ? AND godina = ? ORDER BY rowid LIMIT 1"),
        {mesec, godina});
}

Money maksimalnaOsnovica(Database& db, int mesec, int godina)
{
    return db.queryMoney(QStringLiteral("SELECT maksimalna_osnovica FROM parametri_po_mesecima "
                                        "WHERE mesec = ? AND godina = ? ORDER BY rowid LIMIT 1"),
                         {mesec, godina});
}

QString iznadNajviseOsnovice(Money najvisa, const QStringList& kod)
{
    return QStringLiteral("Osnovica doprinosa je ve}a od najvi{e osnovice doprinosa za mesec (%1), a doprinosi su "
                          "obra~unati na celu osnovicu, kod: %2")
        .arg(shownAmount(najvisa), kod.join(QStringLiteral(", ")));
}

int fondSatiMeseca(int mesec, int godina)
{
    const int dana = VratiBrojDana(mesec, godina);
    int radnih = 0;
    for (int d = 1; d <= dana; ++d) {
        // Holidays on weekdays count too: a 30-day month starting on a Monday has 22 such days, so
        // 176 hours. An invalid QDate has day of week 0 and would pass this test, so the loop must
        // stop at the month's last day.
        if (QDate(godina, mesec, d).dayOfWeek() <= 5)
            ++radnih;
    }
    return radnih * 8;
}
