#include "common/printing.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtGui/QImage>

namespace {
// The layer works in millimetres; this is only the twips figure the
// centring arithmetic is written in (56.7 twips to the millimetre).
const double kTwipsPerMm = 56.7;

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}


bool hasNonBlank(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

void printAt(const QString& text, double x, double y)
{
    Printer& printer = currentPrinter();
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

// The text's width in twips, as the centring arithmetic wants it.
double widthInTwips(const QString& text)
{
    return currentPrinter().textWidth(text) * kTwipsPerMm;
}

void boxedRow(const QString& tekst, Money sirina, Money left, Money y)
{
    const int n = int(tekst.size());
    for (int i = 0; i < n; ++i)
        StampajTekst(QString(tekst.at(i)), left + Money(1) + Money(i) * sirina, y);
    const Money bottom = y + Money::fromUnits(35000);  // 3.5 mm
    for (int k = 0; k <= n; ++k)
        CrtajVertikalu(y, bottom, left + Money(k) * sirina);
    CrtajHorizontalu(left, left + Money(n) * sirina, bottom);
}
}

PrintValue::PrintValue(int value) : text_(QString::number(value)) {}
PrintValue::PrintValue(qint64 value) : text_(QString::number(value)) {}
PrintValue::PrintValue(double value) : text_(plainNumber(value)) {}
PrintValue::PrintValue(Money value) : text_(plainNumber(value)) {}
PrintValue::PrintValue(const QDate& value) : text_(dateText(value)), null_(!value.isValid()) {}

PrintValue::PrintValue(const QVariant& value)
{
    if (value.isNull()) {
        null_ = true;
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        text_ = dateText(value.toDate());
        break;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        text_ = moment.time() == QTime(0, 0)
                    ? dateText(moment.date())
                    : moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        text_ = value.toString();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        text_ = plainNumber(value.toDouble());
        break;
    case QMetaType::Bool:
        text_ = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            text_ = plainNumber(value.value<Money>());
        else
            text_ = value.toString();
    }
}

void StampajTekst(const PrintValue& tekst, Money x, Money y)
{
    printAt(tekst.isNull() ? QString() : tekst.text(), x.toDouble(), y.toDouble());
}

void StampajCentrirano(const PrintValue& tekst, Money x, Money y)
{
    const QString text = tekst.isNull() ? QString() : tekst.text();
    const Money left = x - Money::fromDouble(widthInTwips(text) / 113.4);
    printAt(text, left.toDouble(), y.toDouble());
}

void StampajDesno(const PrintValue& tekst, Money x, Money y)
{
    const QString text = tekst.isNull() ? QString() : tekst.text();
    const Money left = x - Money::fromDouble(widthInTwips(text) / kTwipsPerMm);
    printAt(text, left.toDouble(), y.toDouble());
}

void StampajIznos(Money iznos, Money x, Money y, int decimale)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(printer.fontSize() - 0.5);
    const QString pattern = decimale == 2   ? QStringLiteral("#,##0.00")
                            : decimale == 3 ? QStringLiteral("#,##0.000")
                                            : QStringLiteral("#,##0.0000");
    StampajDesno(formatNumber(iznos, pattern), x, y);
    printer.setFontSize(printer.fontSize() + 0.5);
}

void CrtajHorizontalu(Millimetres x1, Millimetres x2, Millimetres y)
{
    currentPrinter().line(x1.value, y.value, x2.value, y.value);
}

void CrtajVertikalu(Millimetres y1, Millimetres y2, Millimetres x)
{
    currentPrinter().line(x.value, y1.value, x.value, y2.value);
}

void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak)
{
    // y is the caller's and is handed back unchanged; the lines move a copy.
    Money lineY = y;
    QString line;
    QString word;
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r')) {
            line = line + blank + word;
            if (hasNonBlank(line)) {
                StampajTekst(line, x, lineY);
                lineY += korak;
                line.clear();
            }
            word.clear();
            ++i;  // the line feed of CR LF
        } else if (c == QLatin1Char(' ')) {
            line = trimBlanks(line + blank + word);
            if (line.size() > maxZnakova) {
                StampajTekst(line, x, lineY);
                lineY += korak;
                line.clear();
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (hasNonBlank(line)) {
        if (!word.isEmpty())
            line = trimBlanks(line + blank + word);
        StampajTekst(line, x, lineY);
    } else if (!word.isEmpty()) {
        StampajTekst(word, x, lineY);
    }
}

void StampajUKucice(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina / Money(2), y);
}

void StampajUKuciceDesno(const QString& tekst, Money sirina, Money x, Money y)
{
    boxedRow(tekst, sirina, x - Money(int(tekst.size())) * sirina, y);
}

void StampajPodatkeFirme(const CompanyData& p, Money x)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(10);
    StampajCentrirano(p.naziv, x, Money(7));
    printer.setFontSize(8);
    StampajCentrirano(p.adresa + QLatin1Char(' ') + p.grad, x, Money(12));
    StampajCentrirano(QStringLiteral("mati~ni br: ") + p.maticni + QStringLiteral(", registracioni br: ")
                          + p.registracioni,
                      x, Money(16));
    StampajCentrirano(QStringLiteral("[ifra delatnosti: ") + p.sifra, x, Money(20));
    StampajCentrirano(QStringLiteral("PIB: ") + p.pib + QStringLiteral(", PDV: ") + p.pdv, x, Money(24));
    StampajCentrirano(QStringLiteral("@iro ra~un: ") + p.ziroracun + QLatin1Char(' ') + p.banka, x, Money(28));
}

void StampajZaglavlje(const std::optional<CompanyData>& podaci, const QImage& logo)
{
    Printer& printer = currentPrinter();
    printer.setPaperSize(kPaperA4);
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontSize(10);
    printer.paintPicture(logo, 10, 12, 77.21, 21);

    if (podaci) {
        const CompanyData& p = *podaci;
        const Money x(160);
        StampajCentrirano(trimBlanks(p.naziv), x, Money(7));
        printer.setFontSize(8);
        StampajCentrirano(trimBlanks(p.adresa) + QStringLiteral(" - ") + trimBlanks(p.grad), x,
                          Money(12));
        StampajCentrirano(QStringLiteral("mati~ni br: ") + trimBlanks(p.maticni)
                              + QStringLiteral(", registracioni br: ") + trimBlanks(p.registracioni),
                          x, Money(16));
        StampajCentrirano(QStringLiteral("[ifra delatnosti: ") + trimBlanks(p.sifra), x, Money(20));
        StampajCentrirano(QStringLiteral("PIB: ") + trimBlanks(p.pib) + QStringLiteral(", PDV: ")
                              + trimBlanks(p.pdv),
                          x, Money(24));
        StampajCentrirano(QStringLiteral("@iro ra~un: ") + trimBlanks(p.ziroracun)
                              + QStringLiteral(" ") + trimBlanks(p.banka),
                          x, Money(28));
    }
    printer.setFontSize(8);

    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 200, 36);
    printer.setDrawWidth(1);
    CrtajHorizontalu(5, 200, 35);
}
