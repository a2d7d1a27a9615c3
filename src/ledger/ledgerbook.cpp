/*
 * Turns the lines of a posting into ledger rows, with one insert statement for each mode. Both
 * functions work out the texts common to all rows first, then open a transaction, run through the
 * lines and commit at the end, so an exception on the way never reaches the commit.
 */
#include "ledger/ledgerbook.h"
#include "ledger/ledgerlines.h"
#include "platform/database.h"
#include "platform/numbers.h"

namespace Ledger {

namespace {

// The eleven placeholders are filled by position, so the value lists in KnjiziK2 must keep this
// column order.
const QString kK2Insert = QStringLiteral(
    "INSERT INTO k2_glavna_knjiga (konto, analitika, ceokonto, id_nalog, Nalog, podnalog, Opis, opis_konta, "
    "duguje, potrazuje, Datum, pocetno_stanje, id_dokument, tip_dokument) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)");

// Here opis_konta comes last of the eleven bound values, after the date, unlike in kK2Insert.
const QString kOpstiInsert = QStringLiteral(
    "INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, konto, analitika, id_nalog, Nalog, podnalog, Opis, "
    "duguje, potrazuje, Datum, opis_konta, pocetno_stanje, kartica_klijenta, brojdokumenta, KURSEVRA, Dugujeeur, "
    "potrazujeeur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ' ', 0, 0, 0)");

// The eighth character of the trimmed account, empty when it is shorter.
QString analitika(const QString& konto)
{
    // "24100015" gives "5", "2410" gives an empty text.
    const QString k = konto.trimmed();
    return k.size() >= 8 ? k.mid(7, 1) : QString();
}

// A line's amount handed to the ledger as the money type, to its last para.
QVariant amountOf(const TextListModel& lines, int row, int column)
{
    return QVariant::fromValue(lines.amount(row, column));
}

// The empty side of a row is an amount of the money type, like the filled one.
const QVariant kNone = QVariant::fromValue(Money());

}  // namespace

void KnjiziK2(Database& preduzece, const TextListModel& lines, bool fixed, const Posting& p)
{
    const QString nalog = p.nalog.trimmed();
    // Month and day of the posting date: 31 March gives "0331", whatever the year.
    const QString podnalog = p.datum.toString(QStringLiteral("MMdd"));
    const QString opis = QStringLiteral("Obr.zarada za: ") + p.lblMesec + QLatin1Char('/') + p.lblGodina;
    Transaction t(preduzece);
    for (int r = 0; r < lines.rowCount(); ++r) {
        if (fixed) {
            preduzece.execute(kK2Insert, {lines.cell(r, nKonto), lines.cell(r, nAnalit), lines.cell(r, nCeoKonto),
                                          p.j, nalog, podnalog, opis, lines.cell(r, nOpis),
                                          amountOf(lines, r, nDuguje), amountOf(lines, r, nPotrazuje), p.datum});
            continue;
        }
        // One amount serves both rows, debit in the first and credit in the second, so each
        // standard line balances.
        const QVariant iznos = amountOf(lines, r, kIznos);
        preduzece.execute(kK2Insert, {lines.cell(r, kKontoDug), 0, lines.cell(r, kKontoDug), p.j, nalog, podnalog,
                                      opis, lines.cell(r, kOpisDug), iznos, kNone, p.datum});
        preduzece.execute(kK2Insert, {lines.cell(r, kKontoPot), 0, lines.cell(r, kKontoPot), p.j, nalog, podnalog,
                                      opis, lines.cell(r, kOpisPot), kNone, iznos, p.datum});
    }
    t.commit();
}

void KnjiziOpsti(Database& preduzece, const TextListModel& listK, const Posting& p)
{
    const QString nalog = p.nalog.trimmed();
    const QString opis = p.opis.trimmed() + QStringLiteral(" - ") + plainNumber(double(p.n));
    Transaction t(preduzece);
    // The inserts below store p.n in podnalog, which is how a later posting of the same number
    // finds these rows.
    preduzece.execute(QStringLiteral("DELETE FROM NalogZaKnjizenje_opsti WHERE id_tip_naloga = ? AND podnalog = ?"),
                      {p.j, p.n});
    for (int r = 0; r < listK.rowCount(); ++r) {
        const QVariant iznos = amountOf(listK, r, kIznos);
        for (const bool dug : {true, false}) {
            const QString konto = listK.cell(r, dug ? kKontoDug : kKontoPot);
            // id_nalog is the journal shifted by 910, so journal 5 is stored as 915, while
            // id_tip_naloga keeps the 5 that the delete looks for.
            preduzece.execute(kOpstiInsert, {p.j, konto, analitika(konto), p.j + 910, nalog, p.n, opis,
                                             dug ? iznos : kNone, dug ? kNone : iznos, p.datum,
                                             listK.cell(r, dug ? kOpisDug : kOpisPot)});
        }
    }
    t.commit();
}

}  // namespace Ledger
