/*
 * Turns the employees of a bank payout view into one bank's transfer file and writes it to a
 * drive. writeBankFile controls the run: it has one of the three Fajl functions build the
 * contents, stops if anything was refused, and only then asks for the drive and writes. The
 * builders collect refusals through RecordFields and leave the reporting to writeBankFile, so
 * their records may hold stand-by zeros or cut numbers and are usable only while the refused list
 * is empty. Amounts come from the column that belongs to the view's kind and pass through paraOf.
 */
#include "payments/bankfiles.h"
#include "payments/shownlists.h"
#include "common/identifiers.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "payments/bankview.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <limits>
#include <unordered_map>

namespace {

// A kind other than these two gets no prefix, and its file name goes straight on with the next
// part.
QString prefixOf(BankViewKind kind)
{
    switch (kind) {
    case BankViewKind::Compensation:
        return QStringLiteral("NZ_");
    case BankViewKind::OtherIncome:
        return QStringLiteral("OZ_");
    default:
        return QString();
    }
}

// Each text is 14 characters long, closing blanks included, so a Komercijalna record keeps its
// length whatever the kind; a new text must be padded to the same length.
QString closingTextOf(BankViewKind kind)
{
    switch (kind) {
    case BankViewKind::Compensation:
        return QStringLiteral("NAKNADA ZARADE");
    case BankViewKind::OtherIncome:
        return QStringLiteral("OSTALE ZARADE ");
    default:
        return QStringLiteral("ZARADA        ");
    }
}

// The amount in para, halves away from zero: one rounding for every bank file.
qint64 paraOf(Money amount)
{
    // Rounding comes first, so the division into para has nothing left to drop: 12.345 becomes
    // 12.35 and then 1235, and -12.345 becomes -1235.
    return amount.roundedAwayFromZero(2).units() / (Money::kScale / 100);
}

// The amount in para as a whole number, "-" in front when negative.
QString paraText(Money amount)
{
    return QString::number(paraOf(amount));
}

// The amount with two decimals after ".", at least one digit before it.
QString twoDecimals(Money amount)
{
    const qint64 para = paraOf(amount);
    // Negating in unsigned arithmetic also works for the smallest qint64, whose magnitude does not
    // fit a signed number. The sign is added separately because the whole part may be 0: -5 para
    // has magnitude 5 and reads "-0.05".
    const quint64 magnitude = para < 0 ? quint64(0) - quint64(para) : quint64(para);
    return (para < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Reading the label as a number and printing it again keeps leading zeros and other text out of
// the file name.
QString wholeNumber(const QString& label)
{
    return QString::number(leadingCode(label));
}

// Builds the records of one file and names every employee whose data do not
// fit them, so that no record is written shifted or cut.
class RecordFields {
public:
    // Only references are kept, so the list and the contents must outlive this object. It adds to
    // the refused list alone; the builders append the records themselves.
    RecordFields(const TextListModel& list, BankFileContents& out) : list_(list), out_(out) {}

    // The 13 digits of the middle part of row `row`'s account, whatever form
    // it is stored in; zeros (and the employee named) when it is no account.
    QString accountPart(int row)
    {
        const QString& racun = list_.cell(row, 2);
        // The first three digits are skipped and the next 13 taken, so whatever follows them stays
        // out of the record too.
        if (const std::optional<QString> digits = bankAccountDigits(racun))
            return digits->mid(3, 13);
        refuse(row, bankAccountRefusal(racun));
        // The zeros keep the record's width while the remaining rows are still checked, so one run
        // names the unfit employees together.
        return QString(13, QLatin1Char('0'));
    }

    // `number` as it stands when it fits `width`; otherwise the employee of
    // `row` (or, for -1, the closing record) is named.
    QString fitting(int row, const QString& what, const QString& number, int width)
    {
        // The limit is inclusive: with width 16, a text of 16 characters passes and one of 17 is
        // refused. Callers give the same width here and to the padding around the call, and the
        // two must be changed together.
        if (number.size() <= width)
            return number;
        const QString why = QStringLiteral("%1 %2 ne staje u polje od %3 znakova").arg(what, number).arg(width);
        if (row < 0)
            out_.refused << QStringLiteral("Zbirni slog: ") + why;
        else
            refuse(row, why);
        // The cut text only keeps the layout; the entry just added to the refused list stops
        // writeBankFile before anything is written.
        return number.left(width);
    }

    void refuse(int row, const QString& why)
    {
        // The three texts are filled in by one arg call, so a percent sign and digit inside a name
        // is not taken for a placeholder.
        out_.refused << QStringLiteral("%1 (%2): %3").arg(trimBlanks(list_.cell(row, 0)), trimBlanks(list_.cell(row, 1)), why);
    }

private:
    const TextListModel& list_;
    BankFileContents& out_;
};

// "<Naziv> <grad> " of the company, or the bank's own word without company data.
QString companyPart(const std::optional<CompanyData>& podaci, const QString& fallback)
{
    // Both results end in a blank, which separates them from the date that follows in the file
    // name.
    if (!podaci)
        return fallback + QLatin1Char(' ');
    return trimBlanks(podaci->naziv) + QLatin1Char(' ') + trimBlanks(podaci->grad) + QLatin1Char(' ');
}

}  // namespace

BankFileContents FajlIntesa(const BankPayoutView& view, Database& plate, const QString& firmTitle,
                            const QDate& danas)
{
    // The JMBG are read once into a map, in place of a query per row. If an id came twice, emplace
    // would keep the first.
    std::unordered_map<qint64, QString> jmbg;
    plate.forEachRecord(QStringLiteral("SELECT id_radnik, JMBG FROM radnici"), {},
                        [&](const std::vector<FieldView>& f) { jmbg.emplace(f[0].integer(), f[1].text()); });
    const QString organizacija = QStringLiteral("00839152");
    const QString datum = danas.toString(QStringLiteral("dd.MM.yyyy"));
    const TextListModel& list = view.employees();
    const int iznos = payoutColumn(view.kind());
    BankFileContents out;
    RecordFields records(list, out);
    out.name = safeFileName(QStringLiteral("intesa") + prefixOf(view.kind()) + wholeNumber(view.lblDeo())
                            + wholeNumber(view.lblMesec()) + wholeNumber(view.lblGodina()) + firmTitle.left(3)
                            + QStringLiteral(".txt"));
    out.records.reserve(list.rowCount() + 1);
    // The closing total is the sum of the para written, so a bank that adds the
    // records finds it even where an amount carries part of a para.
    qint64 ukupno = 0;
    bool vanOpsega = false;
    for (int row = 0; row < list.rowCount(); ++row) {
        // The built-in returns true on overflow and stores the wrapped sum, so the flag is
        // gathered with |= and stays set even if later additions fit again. The operator does not
        // short-circuit, so the remaining rows are still added.
        vanOpsega |= __builtin_add_overflow(ukupno, paraOf(list.amount(row, iznos)), &ukupno);
        const auto it = jmbg.find(list.code(row, 1));
        // An employee number that the map lacks gets 13 asterisks, which exactly fill the field
        // and therefore pass the width check.
        const QString jmb = it != jmbg.end() ? trimBlanks(it->second) : QString(13, QLatin1Char('*'));
        out.records << FixedWidthRecord()
                           .text(organizacija + datum)
                           .text(records.accountPart(row))
                           .right(records.fitting(row, QStringLiteral("iznos"), paraText(list.amount(row, iznos)), 25), 25)
                           .text(QStringLiteral(" JMB "))
                           .left(records.fitting(row, QStringLiteral("JMBG"), jmb, 13), 13)
                           .bytes();
    }
    // The closing record passes row -1, so a refusal names the record and not an employee. After
    // an overflow the total is replaced by "> 9223372036854775807", 21 characters that cannot fit
    // the 16 allowed, and so the ordinary width check refuses the file. More than 999999 rows are
    // refused the same way by the count's 6 places.
    out.records << FixedWidthRecord()
                       .text(organizacija + datum)
                       .zeros(records.fitting(-1, QStringLiteral("broj naloga"), QString::number(list.rowCount()), 6), 6)
                       .right(records.fitting(-1, QStringLiteral("ukupan iznos"), vanOpsega ? QStringLiteral("> %1").arg(std::numeric_limits<qint64>::max()) : QString::number(ukupno), 16), 16)
                       .text(QStringLiteral(" PLATA ZA"))
                       .bytes();
    return out;
}

BankFileContents FajlKombank(const BankPayoutView& view, const std::optional<CompanyData>& podaci,
                             const QDate& danas)
{
    const QString datum = danas.toString(QStringLiteral("ddMMyy"));
    const QString zatvaranje = closingTextOf(view.kind());
    const TextListModel& list = view.employees();
    const int iznos = payoutColumn(view.kind());
    BankFileContents out;
    RecordFields records(list, out);
    out.name = safeFileName(QStringLiteral("Kombank_") + prefixOf(view.kind())
                            + companyPart(podaci, QStringLiteral("Komercijalna")) + datum + QStringLiteral(".txt"));
    // The name is passed without the fitting check, so a long name does not refuse the file,
    // whereas an amount wider than 16 characters does. There is no closing record here.
    for (int row = 0; row < list.rowCount(); ++row)
        out.records << FixedWidthRecord()
                           .text(QStringLiteral("000"))
                           .text(records.accountPart(row))
                           .text(QStringLiteral("941"))
                           .right(records.fitting(row, QStringLiteral("iznos"), twoDecimals(list.amount(row, iznos)), 16), 16)
                           .text(datum)
                           .left(list.cell(row, 0), 30)
                           .text(zatvaranje)
                           .bytes();
    return out;
}

BankFileContents FajlDirektna(const BankPayoutView& view, const std::optional<CompanyData>& podaci,
                              const QDate& danas)
{
    const QString datum = danas.toString(QStringLiteral("ddMMyy"));
    const TextListModel& list = view.employees();
    const int iznos = payoutColumn(view.kind());
    BankFileContents out;
    RecordFields records(list, out);
    out.name = safeFileName(prefixOf(view.kind()) + companyPart(podaci, QStringLiteral("Direktna")) + datum
                            + QStringLiteral(".txt"));
    // The fields match those for Komercijalna in width, but the account comes last and no closing
    // text follows it.
    for (int row = 0; row < list.rowCount(); ++row)
        out.records << FixedWidthRecord()
                           .text(QStringLiteral("0000000000000000941"))
                           .right(records.fitting(row, QStringLiteral("iznos"), twoDecimals(list.amount(row, iznos)), 16), 16)
                           .text(datum)
                           .left(list.cell(row, 0), 30)
                           .text(records.accountPart(row))
                           .bytes();
    return out;
}

bool writeBankFile(BankFile which, const BankPayoutView& view, Database& plate, Database* preduzece,
                   const QString& firmTitle)
{
    // Checked before anything is read, so that a file is not built from a view that
    // shownListsTaken turns down.
    if (!shownListsTaken(view.stale(), QStringLiteral("Fajl nije napravljen!")))
        return false;
    const QString greska = QStringLiteral("Greska!");
    BankFileContents file;
    try {
        // The date is taken once and handed to the builder, so the file name and the records
        // cannot differ when the run crosses midnight.
        const QDate danas = Clock::today();
        if (which == BankFile::Intesa) {
            file = FajlIntesa(view, plate, firmTitle, danas);
        } else {
            // The company database may be null; the name then falls back to the bank's own word.
            // Intesa does not need it at all.
            const std::optional<CompanyData> podaci = preduzece ? readCompanyData(*preduzece) : std::nullopt;
            file = which == BankFile::Komercijalna ? FajlKombank(view, podaci, danas)
                                                   : FajlDirektna(view, podaci, danas);
        }
    } catch (const std::exception& e) {
        reportError(greska, e);
        return false;
    }
    // Tested before the drive is asked, so the user is not sent to find a drive for a file that
    // cannot be written.
    if (!file.refused.isEmpty()) {
        messages().message(QStringLiteral("Fajl nije napravljen, jer podaci ovih zaposlenih nisu ispravni ili ne staju "
                                          "u slogove banke:\n")
                               + file.refused.join(QLatin1Char('\n')),
                           MessageIcon::Warning);
        return false;
    }
    // askDriveFolder has already told the user why there is no folder, so the run ends here
    // without another message.
    const std::optional<QString> folder = askDriveFolder();
    if (!folder)
        return false;
    // The two parts are joined as they are, so the folder has to end in its own separator.
    const QString path = *folder + file.name;
    if (!writeRecordFile(path, file.records))
        return false;
    messages().message(writtenFilesText(QStringLiteral("Gotovo"), {path}));
    return true;
}

std::optional<QString> askDriveFolder()
{
    const std::optional<QString> odgovor =
        messages().askText(QStringLiteral("Unesite slovo diska!"), QStringLiteral("F"));
    if (!odgovor) {
        messages().message(QStringLiteral("Greska!"));
        return std::nullopt;
    }
    // Only the first character after trimming counts, so " F:" is read as "F". An empty answer
    // gives an empty letter, which goes to driveFolderRefusal like any other.
    const QString slovo = trimBlanks(*odgovor).left(1);
    if (const QString refusal = driveFolderRefusal(slovo); !refusal.isEmpty()) {
        messages().message(QStringLiteral("Greska! ") + refusal);
        return std::nullopt;
    }
    return driveFolder(slovo);
}
