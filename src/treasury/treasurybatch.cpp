/*
 * Turns the loaded Treasury lists into the XML of a payment (PAY) or commitment (COM) batch, held
 * in memory as bytes. TrezorPAY writes one payment for each payment line, while TrezorCOM sorts
 * liability lines into two sections by the first digit of their account. Both make their checks
 * before any XML is begun, so a refusal leaves no partial contents. Writing is a separate step:
 * writeBatchFile takes a finished name and finished bytes. The rest judges batch numbers, keeps
 * the next one in the database and compares the two lists account by account.
 */
#include "treasury/treasurybatch.h"
#include "common/identifiers.h"
#include "common/texthelpers.h"
#include "common/xmllines.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <cmath>
#include <map>

namespace {

// Only an overflow becomes 0; anything else readNumber throws passes on to the caller.
double lenient(const QString& text)
{
    try {
        return readNumber(text);
    } catch (const std::overflow_error&) {
        return 0;
    }
}

// The last two characters of the number plus `plus`: the file counter
// (1000) and the sub-source (100).
QString lastTwo(const QString& text, double plus)
{
    // The added number supplies the leading zero: "7" with 1000 gives 1007 and so "07", and "12"
    // with 100 gives 112 and so "12".
    return plainNumber(lenient(text) + plus).right(2);
}

QString isoDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Leaves BATCH open, so the caller must close it after its own elements. The amount is the total
// handed in, not a sum made here.
void header(XmlLines& x, const BatchHeader& h, Money amount)
{
    x.raw("<?xml version='1.0' encoding='UTF-8'?>");
    x.open("BATCH");
    x.raw("<VERSION>1.0prpay</VERSION>");
    x.raw("<NAME>Batch name</NAME>");
    x.leaf("BATCH_ID", h.txtJed);
    x.leaf("ORG_CODE", h.lblJIBK);
    x.leaf("DUE_DATE", isoDate(h.danas));
    x.raw("<CURRENCY>RSD</CURRENCY>");
    x.leaf("BATCH_AMOUNT", formatNumber(amount, QStringLiteral("#0.00")));
}

// An element written as its start and end tag on two lines.
void empty(XmlLines& x, QByteArrayView name)
{
    x.open(name);
    x.close(name);
}

// Called before any XML is begun, so a missing JIBK ends the batch with a message for the user and
// no contents.
void refuseWithoutJibk(const BatchHeader& h)
{
    if (jibkMissing(h.lblJIBK))
        throw RefusedError(QStringLiteral("Nije upisan JIBK. Upi{ite ga u \"Unos podataka - Podaci za PPP PD\" "
                                          "(polje JIBK tabele podaci_ppppd), pa poku{ajte ponovo."));
}

// The 18 digits of every payment line's account, in the lines' order; a line
// whose account is no account is named with its payee.
std::vector<QString> paymentAccounts(const TextListModel& t)
{
    std::vector<QString> digits;
    QStringList wrong;
    // Wrong accounts are gathered instead of stopping at the first, so one message names them all.
    // The digits are returned only when no line was refused, which is what makes index i in the
    // result belong to row i of the list.
    for (int i = 0; i < t.rowCount(); ++i) {
        const QString& racun = t.cell(i, PaymentColumn::Racun);
        if (const std::optional<QString> d = bankAccountDigits(racun))
            digits.push_back(*d);
        else
            wrong << QStringLiteral("%1 (red %2): %3")
                         .arg(trimBlanks(t.cell(i, PaymentColumn::Primalac)), t.cell(i, PaymentColumn::RB),
                              bankAccountRefusal(racun));
    }
    if (!wrong.isEmpty())
        throw RefusedError(QStringLiteral("Ra~uni ovih primalaca nisu ispravni:\n") + wrong.join(QLatin1Char('\n')));
    return digits;
}

// A liability account read as a whole number; empty or not a number is 0.
double account(const QString& konto)
{
    const std::optional<double> n = readWholeNumber(konto);
    // Infinity and NaN are turned into 0 as well; a NaN key would break the ordering of the map in
    // ProveriKonta.
    return n && std::isfinite(*n) ? std::nearbyint(*n) : 0;
}

}  // namespace

// Joins JIBK, kind, day, batch number and a two-digit counter with underscores. With txtJed
// "123456" and txtJed2 "3" the name ends in _123456_03 before the extension.
QString batchFileName(const BatchHeader& h, const char* kind)
{
    return safeFileName(h.lblJIBK + QStringLiteral("_BE_") + QString::fromLatin1(kind) + QLatin1Char('_') +
                            h.danas.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + h.txtJed +
                            QLatin1Char('_') + lastTwo(h.txtJed2, 1000),
                        QStringLiteral(".xml"));
}

bool jibkMissing(const QString& jibk)
{
    // Blanks around the text do not count: "1234" is missing, "12345" is not.
    return trimBlanks(jibk).size() < 5;
}

QString storedJibk(Database& plate)
{
    // The first row by rowid is the same one storeNextBatchNumber updates. An empty table gives an
    // empty text, which jibkMissing reports as missing.
    Recordset rs = plate.openRecordset(QStringLiteral("SELECT JIBK FROM podaci_ppppd ORDER BY rowid LIMIT 1"));
    return rs.eof() ? QString() : rs[0].text();
}

QByteArray TrezorPAY(const BatchHeader& h, const TreasuryLists& lists)
{
    const TextListModel& t = lists.listT;
    refuseStaleLoad(lists);
    refuseWithoutJibk(h);
    // Done before the XML is begun, since one wrong account refuses the whole batch.
    const std::vector<QString> accounts = paymentAccounts(t);
    XmlLines x;
    header(x, h, lists.txtUkupno);
    const int count = t.rowCount();
    x.leaf("COUNT_TRN", QString::number(count));
    x.open("PAYMENTS");
    for (int i = 0; i < count; ++i) {
        auto cell = [&t, i](int c) { return t.cell(i, c); };
        // The Treasury reads an amount with its two decimals.
        const QString amount = formatNumber(t.amount(i, PaymentColumn::Iznos), QStringLiteral("#0.00"));
        x.open("PAYMENT");
        x.leaf("PAY_EXTERNAL_ID", cell(PaymentColumn::ID));
        x.leaf("AMOUNT", amount);
        x.open("PAYEE");
        x.leaf("PAYEE_NAME", PresloviZaXML(cell(PaymentColumn::Primalac)));
        x.leaf("ACCOUNT_NUMBER", accounts[std::size_t(i)]);
        x.close("PAYEE");
        x.leaf("PAYMENT_CODE", cell(PaymentColumn::Sifra));
        x.leaf("MOD_REF_CREDIT_NUMBER", cell(PaymentColumn::Model));
        x.leaf("REF_CREDIT_NUMBER", cell(PaymentColumn::Poziv));
        x.raw("<MOD_REF_DEBIT_NUMBER />");
        x.raw("<REF_DEBIT_NUMBER />");
        x.leaf("PURPOSE", cell(PaymentColumn::Svrha));
        // Each payment carries a single liability for its full amount, so the same formatted text
        // serves both and the two cannot differ.
        x.open("LIABILITIES");
        x.open("LIABILITY");
        x.leaf("LIABILITY_CODE", trimBlanks(cell(PaymentColumn::Konto)));
        x.leaf("LIABILITY_AMOUNT", amount);
        x.close("LIABILITY");
        x.close("LIABILITIES");
        x.close("PAYMENT");
    }
    x.close("PAYMENTS");
    x.close("BATCH");
    return x.take();
}

QByteArray TrezorCOM(const BatchHeader& h, const TreasuryLists& lists)
{
    const TextListModel& o = lists.listObaveze;
    refuseStaleLoad(lists);
    refuseWithoutJibk(h);
    XmlLines x;
    header(x, h, lists.txtUkupnoD);
    x.open("COM");
    x.leaf("COM_EXTERNAL_ID", h.txtJed);
    x.open("DOCUMENT");
    x.leaf("DOC_NUMBER", h.txtJed);
    x.raw("<DOC_TYPE>99</DOC_TYPE>");
    x.raw("<DOC_SUBTYPE>Obracun zarade</DOC_SUBTYPE>");
    x.raw("<DOC_FINAL>1</DOC_FINAL>");
    x.leaf("DOC_REGISTRATION_DATE", isoDate(h.danas));
    empty(x, "DOC_ISSUER");
    x.leaf("DOC_DUE_DATE", isoDate(h.danas));
    x.leaf("DOC_AMOUNT", formatNumber(lists.txtUkupnoD, QStringLiteral("#0.00")));
    x.raw("<DOC_CURRENCY>RSD</DOC_CURRENCY>");
    empty(x, "DOC_DESCRIPTION");
    x.close("DOCUMENT");
    empty(x, "DESCRIPTION");

    // A sub-source that reads as 0, or is too large to read, leaves the element empty; "1" becomes
    // 101 and is written as "01".
    const QString podIzvor = lenient(h.txtPodIzvor) == 0 ? QString() : lastTwo(h.txtPodIzvor, 100);
    const std::vector<int> rows = liabilityRows(lists);
    // Numbering runs on across both sections: after two expenditure lines the first liability line
    // is number 3.
    int number = 1;
    // The rows are walked twice. Accounts starting with 4 go to the expenditure section with their
    // credit amount, those starting with 2 to the liability section with their debit amount, and
    // other accounts to neither. A section without rows is still opened and closed.
    for (const bool expenditure : {true, false}) {
        const QByteArrayView section = expenditure ? "LINES_EXPENDITURE" : "LINES_LIABILITY";
        const QByteArrayView tag = expenditure ? "LINE_EXPENDITURE" : "LINE_LIABILITY";
        const QChar first = expenditure ? QLatin1Char('4') : QLatin1Char('2');
        x.open(section);
        for (const int i : rows) {
            const QString& konto = o.cell(i, LiabilityColumn::Konto);
            if (!konto.startsWith(first))
                continue;
            x.open(tag);
            x.leaf("CL_EXTERNAL_ID", QString::number(number++));
            x.leaf("ECONOMIC_CODE", konto);
            empty(x, "SUB_ECONOMIC_CODE");
            x.raw("<FUNCTION_CODE>070</FUNCTION_CODE>");
            x.leaf("SOURCE_CODE", o.cell(i, LiabilityColumn::Izvor));
            x.leaf("SUB_SOURCE_CODE", podIzvor);
            x.raw("<PROGRAM_CODE>0902</PROGRAM_CODE>");
            x.raw("<PROJECT_CODE>0005</PROJECT_CODE>");
            // The line's own text: a loaded line's plain form ("12.5", "0"), a
            // typed line's two decimals ("12.50").
            x.leaf("AMOUNT", o.cell(i, expenditure ? LiabilityColumn::Potrazuje : LiabilityColumn::Duguje));
            if (!expenditure)
                x.raw("<CR_DB>C</CR_DB>");
            x.close(tag);
        }
        x.close(section);
    }
    x.close("COM");
    x.close("BATCH");
    return x.take();
}

bool hasPaymentLines(const TreasuryLists& lists)
{
    return lists.listT.rowCount() > 0;
}

// Uses the same rows and first digits as TrezorCOM, so true means that at least one line would be
// written. The two tests must be changed together.
bool hasCommitmentLines(const TreasuryLists& lists)
{
    const TextListModel& o = lists.listObaveze;
    for (const int i : liabilityRows(lists)) {
        const QString& konto = o.cell(i, LiabilityColumn::Konto);
        if (konto.startsWith(QLatin1Char('4')) || konto.startsWith(QLatin1Char('2')))
            return true;
    }
    return false;
}

// Takes 100000 to 999999 only; "012345" and "12345" give nothing. Six digits always fit, so the
// conversion cannot overflow.
std::optional<qint64> batchNumber(const QString& txtJed)
{
    // As typed: the file name and BATCH_ID carry the text itself.
    static const QRegularExpression sixDigits(QStringLiteral("^[1-9][0-9]{5}$"));
    if (!sixDigits.match(txtJed).hasMatch())
        return std::nullopt;
    return txtJed.toLongLong();
}

// An empty number is accepted here, unlike in batchNumber, but a text that is filled in must still
// be a full batch number.
bool paymentBatchIdTaken(const QString& txtJed)
{
    return txtJed.isEmpty() || batchNumber(txtJed).has_value();
}

// Stores the number as given, so the caller does the counting on. An update that touches no row
// means the table is empty, and a row is inserted instead; both statements belong to one
// transaction.
void storeNextBatchNumber(Database& plate, qint64 number)
{
    Transaction t(plate);
    if (plate.execute(QStringLiteral("UPDATE podaci_ppppd SET sledeci_placanje = ? "
                                     "WHERE rowid = (SELECT MIN(rowid) FROM podaci_ppppd)"),
                      {number}) == 0)
        plate.execute(QStringLiteral("INSERT INTO podaci_ppppd (sledeci_placanje) VALUES (?)"), {number});
    t.commit();
}

// Returns one sentence for each account whose totals differ, in ascending order of account; an
// empty result means the lists agree. Payments of 100 and 50 against a liability debit of 120 on
// the same account are reported as 120 and 150. An account found on one side only is compared with
// zero.
QStringList ProveriKonta(const TreasuryLists& lists)
{
    struct Sums {
        Money com, pay;
    };
    std::map<double, Sums> sums;
    const TextListModel& t = lists.listT;
    // Accounts are summed by numeric value, so payment lines whose account is empty or unreadable
    // fall together under 0.
    for (int i = 0; i < t.rowCount(); ++i)
        sums[account(t.cell(i, PaymentColumn::Konto))].pay += t.amount(i, PaymentColumn::Iznos);
    const TextListModel& o = lists.listObaveze;
    for (const int i : liabilityRows(lists)) {
        const QString& konto = o.cell(i, LiabilityColumn::Konto);
        // Only accounts starting with 2 count on the COM side, by the debit amount that TrezorCOM
        // writes for them.
        if (konto.startsWith(QLatin1Char('2')))
            sums[account(konto)].com += o.amount(i, LiabilityColumn::Duguje);
    }
    QStringList differences;
    for (const auto& [konto, s] : sums)
        if (s.com != s.pay)
            differences << QStringLiteral("Konto ") + plainNumber(konto) + QStringLiteral(" nije jednak u COM i PAY fajlu! Com = ") +
                               s.com.toString() + QStringLiteral(" PAY = ") + s.pay.toString();
    return differences;
}

// Returns the full path, or nothing with the reason in error, which must point to a string. An
// existing folder is no failure, because mkpath succeeds on it.
std::optional<QString> writeBatchFile(const QString& name, const QByteArray& contents, QString* error)
{
    const QString folder = basePath(QStringLiteral("XML_TREZOR"));
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Folder %1 ne moze da se napravi.").arg(folder);
        return std::nullopt;
    }
    const QString path = folder + QLatin1Char('/') + name;
    FileSet files;
    files.add(path, contents);
    if (!files.commit()) {
        *error = files.errorString();
        return std::nullopt;
    }
    return path;
}
