/*
 * Prints the block of deductions of one payroll calculation and returns their sum. StampajObustave
 * reads the booked lines first, then draws a box for each, a shared box for those that do not fit,
 * and a total. What is left of a loan is its instalment times its months less what has been booked
 * for it, in the loan's currency or in dinars. Printing goes through one shared printer, so a
 * changed font size is put back before the next part is drawn.
 */
#include "db/bookeddeductions.h"
#include "db/obustave.h"
#include "payroll/payrollprint.h"
#include "payroll/printplace.h"
#include "common/printing.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <algorithm>
#include <vector>

using namespace printplace;

namespace {

// One booked deduction joined to its assignment: the first four fields come from the booked line,
// the rest from the assignment.
struct Line {
    Money iznos;
    QString kreditor;
    qint64 idObustava = 0;
    qint64 idOr = 0;
    QDate pocetak, kraj;
    Money rata;  // the assignment's instalment, in its currency
    int valuta = 0;
    qint64 meseci = 0;
};

// An amount ending at x, as StampajIznos prints it, with a currency code after it.
void amountWithCode(Money iznos, const QString& code, double x, double y, double width)
{
    Printer& p = printer();
    // Half a point smaller for the amount and its code; the same half point is added back at the
    // end, so the caller's size holds.
    p.setFontSize(p.fontSize() - 0.5);
    rightIn(formatNumber(iznos, QStringLiteral("#,##0.00")) + QLatin1Char(' ') + code, x, y, width);
    p.setFontSize(p.fontSize() + 0.5);
}

// Booked dinars of a currency loan back in its currency, each line at its own rate.
Money uplacenoUValuti(Database& plate, qint64 idOr)
{
    Money sum;
    Recordset rs = plate.openRecordset(QStringLiteral("SELECT Iznos, Kurs FROM obracun_obustava WHERE id_or = ?"),
                                       {idOr});
    // Each line is converted before it is added, because the rates may differ between lines and
    // one rate for the dinar sum would give another balance. No lines give zero.
    for (; !rs.eof(); rs.moveNext())
        sum += inLoanCurrency(rs["Iznos"].money(), rs["Kurs"].money());
    return sum;
}

// The boxes: the creditor between the rules at 110 and 175, the amount
// between 175 and 200; below the creditor the period from 112, the loan's
// total up to 153 and what is left of it up to 170.
constexpr double kNameRoom = 62, kAmountRoom = 22.5, kTotalRoom = 20, kLeftRoom = 16;

void drawBox(double y0, bool closed)
{
    hline(110, 200, y0 + 10);
    if (closed)
        hline(110, 200, y0);
    // Open boxes start their sides 3 higher, which bridges the gap to the box above, since boxes
    // are 10 high and 11 apart. Closed ones stand apart, each with a top rule of its own.
    const double top = closed ? y0 : y0 - 3;
    for (double x : {110.0, 175.0, 200.0})
        vline(top, y0 + 10, x);
}

}  // namespace

// Kind 0 is a percentage, such as 5%; any other kind shows the same procenat column as an amount
// with two decimals. A deduction that is not found gives one blank, not an empty text.
QString OpisObustave(Database& plate, qint64 idObustava)
{
    Recordset rs = plate.openRecordset(
        QStringLiteral("SELECT Tip, procenat FROM obustaveproc WHERE id_obustava_proc = ?"), {idObustava});
    if (rs.eof())
        return QStringLiteral(" ");
    if (rs["Tip"].number() == 0)
        return plainNumber(rs["procenat"].number()) + QLatin1Char('%');
    return FormatirajIznos(rs["procenat"].money(), 2);
}

// The sum runs over the assignment, not over one calculation, and takes the amounts as booked; a
// loan in another currency goes through uplacenoUValuti instead.
Money UplacenoPoObustavi(Database& plate, qint64 idOr)
{
    return bookedLinesSum(plate, QStringLiteral("id_or = ?"), {idOr});
}

Money StampajObustave(Database& plate, qint64 idObracun, bool akontacija, const DeductionBlock& block)
{
    Money ukupnoObustava;
    left(block.naslov, 112, block.yNaslov);
    double y = block.yNaslov + 5;

    // Lines first, so the block knows how many boxes it needs before it draws one.
    std::vector<Line> lines;
    {
        Recordset rs = plate.openRecordset(
            QStringLiteral("SELECT o.Iznos, o.kreditor, o.id_obustava, o.id_or, r.id_or AS nadjen, r.POCETAK, "
                           "r.kraj, r.Iznos AS rata, r.valuta, r.ukupno_meseci "
                           "FROM obracun_obustava o LEFT JOIN obustave_radnici r ON r.id_or = o.id_or "
                           "WHERE o.id_obracun = ? AND (o.akontacija <> 0) = ? ORDER BY o.rowid"),
            {idObracun, akontacija ? 1 : 0});
        for (; !rs.eof(); rs.moveNext()) {
            const Money iznos = rs["Iznos"].money();
            // A zero or negative line is left out of the total as well as the boxes. The total is
            // raised before the check for a missing assignment, so it can be larger than the boxes
            // together.
            if (iznos <= Money())
                continue;
            ukupnoObustava += iznos;
            if (rs["nadjen"].isNull())
                continue;  // its assignment is gone: counted, not shown
            lines.push_back({iznos, rs["kreditor"].text(), rs["id_obustava"].integer(), rs["id_or"].integer(),
                             rs["POCETAK"].date(), rs["kraj"].date(), rs["rata"].money(),
                             int(rs["valuta"].integer()), rs["ukupno_meseci"].integer()});
        }
    }

    // At least one box is allowed. When the lines do not fit, the last place goes to the shared
    // box: with room for 5, seven lines give 4 boxes and one for the other 3, while five lines all
    // get their own.
    const std::size_t fit = std::size_t(std::max(block.linesThatFit, 1));
    const std::size_t shown = lines.size() > fit ? fit - 1 : lines.size();
    Printer& p = printer();
    for (std::size_t i = 0; i < shown; ++i) {
        const Line& line = lines[i];
        const double y0 = y;
        leftIn(block.cutCreditor ? line.kreditor.left(35) : line.kreditor, 112, y0, kNameRoom);
        // The loan's lines three points smaller, as small as a person reads at most.
        const double size = p.fontSize();
        p.setFontSize(std::max(kSmallestPrintSize, size - 3));
        // Clear of the creditor's name above them at that size.
        const double first = y0 + 4.6;
        const double second = y0 + 7.6;
        left(QStringLiteral("Period otplate:"), 112, first);
        // A start of 1 January 2000 marks a standing deduction: it is printed with its percentage
        // or amount, not with a total and a balance.
        if (line.pocetak == QDate(2000, 1, 1)) {
            leftIn(QStringLiteral("Mese~na rata:"), 157, first, 17.5);
            left(QStringLiteral("Stalna obustava"), 112, second);
            right(OpisObustave(plate, line.idObustava), 170, second);
        } else {
            left(QStringLiteral("Ukupan iznos kredita:"), 133, first);
            left(QStringLiteral("Preostalo:"), 162, first);
            auto monthYear = [](const QDate& d) {
                return d.isValid() ? QString::number(d.month()) + QLatin1Char('/') + QString::number(d.year())
                                   : QString();
            };
            left(monthYear(line.pocetak) + QStringLiteral(" do: ") + monthYear(line.kraj), 112, second);
            // An instalment of 5000 over 24 months makes 120000, and with 35000 booked 85000 is
            // left. Currency 0, or one without a code, takes the branch that sums the booked
            // amounts without a rate.
            const Money ukupno = line.rata * Money(int(line.meseci));
            const QString code = Obustave::valutaOznaka(line.valuta);
            if (line.valuta != 0 && !code.isEmpty()) {
                amountWithCode(ukupno, code, 153, second, kTotalRoom);
                amountWithCode(ukupno - uplacenoUValuti(plate, line.idOr), code, 170, second, kLeftRoom);
            } else {
                amountIn(ukupno, 153, second, kTotalRoom);
                amountIn(ukupno - UplacenoPoObustavi(plate, line.idOr), 170, second, kLeftRoom);
            }
        }
        // Back to the caller's size before the amount, which belongs with the creditor's name on
        // the first line of the box.
        p.setFontSize(size);
        amountIn(line.iznos, 198, y0, kAmountRoom);
        drawBox(y0, block.zatvoreniOkviri);
        y = y0 + 11;
    }
    if (shown < lines.size()) {
        Money rest;
        for (std::size_t i = shown; i < lines.size(); ++i)
            rest += lines[i].iznos;
        left(QStringLiteral("Ostale obustave"), 112, y);
        amountIn(rest, 198, y, kAmountRoom);
        drawBox(y, block.zatvoreniOkviri);
        y += 11;
    }

    p.setFontBold(true);
    left(QStringLiteral("UKUPNO OBUSTAVA"), 112, y);
    amountIn(ukupnoObustava, 198, y, kAmountRoom);
    hline(110, 200, y + 4);
    if (block.zatvoreniOkviri)
        hline(110, 200, y - 1);
    for (double x : {110.0, 175.0, 200.0})
        vline(y - 1, y + 4, x);
    return ukupnoObustava;
}
