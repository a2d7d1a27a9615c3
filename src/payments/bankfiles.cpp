#include "payments/bankfiles.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "payments/bankview.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <unordered_map>

namespace {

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

// The amount in para, halves to even.
QString para(const QString& amount)
{
    return QString::number(readMoney(amount).rounded(2).units() / 100);
}

QString twoDecimals(const QString& amount)
{
    return formatNumber(readMoney(amount), QStringLiteral("#0.00"));
}

QString wholeNumber(const QString& label)
{
    return QString::number(qint64(readNumber(label)));
}

// The account part: the 13 digits between the hyphens of "160-0000000000001-11".
constexpr int kAccountFrom = 4;
constexpr int kAccountDigits = 13;

// "<Naziv> <grad> " of the company, or the bank's own word without company data.
QString companyPart(const std::optional<CompanyData>& podaci, const QString& fallback)
{
    if (!podaci)
        return fallback + QLatin1Char(' ');
    return trimBlanks(podaci->naziv) + QLatin1Char(' ') + trimBlanks(podaci->grad) + QLatin1Char(' ');
}

}  // namespace

BankFileContents FajlIntesa(const BankPayoutView& view, Database& plate, const QString& firmTitle,
                            const QDate& danas)
{
    std::unordered_map<qint64, QString> jmbg;
    plate.forEachRecord(QStringLiteral("SELECT id_radnik, JMBG FROM radnici"), {},
                        [&](const std::vector<FieldView>& f) { jmbg.emplace(f[0].integer(), f[1].text()); });
    const QString organizacija = QStringLiteral("00839152");
    const QString datum = danas.toString(QStringLiteral("dd.MM.yyyy"));
    const TextListModel& list = view.employees();
    const int iznos = payoutColumn(view.kind());
    BankFileContents out;
    out.name = safeFileName(QStringLiteral("intesa") + prefixOf(view.kind()) + wholeNumber(view.lblDeo())
                            + wholeNumber(view.lblMesec()) + wholeNumber(view.lblGodina()) + firmTitle.left(3)
                            + QStringLiteral(".txt"));
    out.records.reserve(list.rowCount() + 1);
    for (int row = 0; row < list.rowCount(); ++row) {
        const auto it = jmbg.find(qint64(readNumber(list.cell(row, 1))));
        out.records << FixedWidthRecord()
                           .text(organizacija + datum)
                           .part(list.cell(row, 2), kAccountFrom, kAccountDigits)
                           .right(para(list.cell(row, iznos)), 25)
                           .text(QStringLiteral(" JMB ") + (it != jmbg.end() ? it->second : QString(13, QLatin1Char('*'))))
                           .bytes();
    }
    out.records << FixedWidthRecord()
                       .text(organizacija + datum)
                       .zeros(QString::number(list.rowCount()), 6)
                       .right(para(view.txtZaUplatu()), 16)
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
    out.name = safeFileName(QStringLiteral("Kombank_") + prefixOf(view.kind())
                            + companyPart(podaci, QStringLiteral("Komercijalna")) + datum + QStringLiteral(".txt"));
    for (int row = 0; row < list.rowCount(); ++row)
        out.records << FixedWidthRecord()
                           .text(QStringLiteral("000"))
                           .part(list.cell(row, 2), kAccountFrom, kAccountDigits)
                           .text(QStringLiteral("941"))
                           .right(twoDecimals(list.cell(row, iznos)), 16)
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
    out.name = safeFileName(prefixOf(view.kind()) + companyPart(podaci, QStringLiteral("Direktna")) + datum
                            + QStringLiteral(".txt"));
    for (int row = 0; row < list.rowCount(); ++row)
        out.records << FixedWidthRecord()
                           .text(QStringLiteral("0000000000000000941"))
                           .right(twoDecimals(list.cell(row, iznos)), 16)
                           .text(datum)
                           .left(list.cell(row, 0), 30)
                           .part(list.cell(row, 2), kAccountFrom, kAccountDigits)
                           .bytes();
    return out;
}

bool writeBankFile(BankFile which, const BankPayoutView& view, Database& plate, Database* preduzece,
                   const QString& firmTitle)
{
    const QString greska = QStringLiteral("Greska!");
    BankFileContents file;
    try {
        const QDate danas = Clock::today();
        if (which == BankFile::Intesa) {
            file = FajlIntesa(view, plate, firmTitle, danas);
        } else {
            const std::optional<CompanyData> podaci = preduzece ? readCompanyData(*preduzece) : std::nullopt;
            file = which == BankFile::Komercijalna ? FajlKombank(view, podaci, danas)
                                                   : FajlDirektna(view, podaci, danas);
        }
    } catch (const std::exception& e) {
        reportError(greska, e);
        return false;
    }
    const std::optional<QString> folder = askDriveFolder();
    if (!folder)
        return false;
    if (!writeRecordFile(*folder + file.name, file.records))
        return false;
    messages().message(QStringLiteral("Gotovo"));
    return true;
}

std::optional<QString> askDriveFolder()
{
    const std::optional<QString> odgovor =
        messages().askText(QStringLiteral("Unesite slovo diska!"), QStringLiteral("F"));
    const std::optional<QString> folder = odgovor ? driveFolder(trimBlanks(*odgovor).left(1)) : std::nullopt;
    if (!folder)
        messages().message(QStringLiteral("Greska!"));
    return folder;
}
