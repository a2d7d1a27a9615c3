#include "returns/returnprints.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/returnrows.h"

namespace {

const QString kFont = QStringLiteral("yuoptimar");

Money mm(double value)
{
    return Money::fromDouble(value);
}

void box(double x1, double x2, double y1, double y2)
{
    CrtajHorizontalu(x1, x2, y1);
    CrtajHorizontalu(x1, x2, y2);
    CrtajVertikalu(y1, y2, x1);
    CrtajVertikalu(y1, y2, x2);
}

void size(double points, bool bold = false)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(points);
    printer.setFontBold(bold);
}

// The form's name with the month and year of the return.
QString documentTitle(const QString& form, const ReturnLabels& labels)
{
    return form + QLatin1Char(' ') + trimBlanks(labels.mesec) + QLatin1Char(' ') + trimBlanks(labels.godina);
}

void startDocument()
{
    Printer& printer = currentPrinter();
    printer.setPaperSize(kPaperA4);
    printer.setOrientation(PrinterOrientation::Portrait);
    printer.setFontName(kFont);
    size(10);
}

// The payer's data and the tax office's box, the same on every return; the
// payer's lines start `top` mm from the top.
void payerAndOffice(const std::optional<CompanyData>& podaci, int top)
{
    size(8);
    StampajTekst(QStringLiteral("SEDI[TE ISPLATIOCA:"), 6, top + 5);
    StampajTekst(QStringLiteral("PIB:"), 6, top + 10);
    StampajTekst(QStringLiteral("MATI^NI BROJ:"), 6, top + 15);
    StampajTekst(QStringLiteral("[IFRA DELATNOSTI:"), 6, top + 20);
    size(10);
    if (podaci) {
        StampajTekst(podaci->naziv, 35, top - 1);
        StampajTekst(podaci->grad, 35, top + 4);
        StampajTekst(podaci->pib, 35, top + 9);
        StampajTekst(podaci->maticni, 35, top + 14);
        StampajTekst(podaci->sifra, 35, top + 19);
    }
    size(10, true);
    StampajCentrirano(QStringLiteral("REPUBLIKA SRBIJA"), 175, 16);
    StampajCentrirano(QStringLiteral("MINISTARSTVO FINANSIJA"), 175, 21);
    StampajCentrirano(QStringLiteral("-poreska uprava-"), 175, 29);
    StampajCentrirano(QStringLiteral("organizaciona jedinica"), 175, 34);
    size(8);
    StampajTekst(QStringLiteral("Potvrda o prijemu:"), 151, 43);
}

// The declaration and the signature lines; `first` is the y of the first of them.
void signatures(Money first)
{
    StampajTekst(QStringLiteral("dana:_______________________"), 20, first);
    StampajCentrirano(QStringLiteral("Da su iskazani podaci u ovoj poreskoj prijavi ta~ni tvrdi i overava:"), 70,
                      first + 5);
    StampajCentrirano(QStringLiteral("Poresku prijavu u Poreskoj upravi kontrolisali:"), 170, first + 5);
    StampajCentrirano(QStringLiteral("PORESKU PRIJAVU POPUNIO:"), 40, first + 15);
    StampajCentrirano(QStringLiteral("ODGOVORNO LICE ISPLATIOCA:"), 100, first + 15);
    StampajCentrirano(QStringLiteral("1._______________________________"), 170, first + 15);
    StampajCentrirano(QStringLiteral("M.P."), 70, first + 20);
    StampajCentrirano(QStringLiteral("____________________________"), 40, first + 25);
    StampajCentrirano(QStringLiteral("____________________________"), 100, first + 25);
    StampajCentrirano(QStringLiteral("2._______________________________"), 170, first + 25);
}

// The footnote on payment in parts and the signatures below the table of a
// contribution return; Y is the last row's y.
void contributionFooter(Money Y, double noteSize)
{
    size(noteSize);
    StampajTekst(QStringLiteral("* Ako se zarada/naknada ispla}uje u delovima, unosi se broj isplate zarade koja "
                                "se ispla}uje za mesec;"),
                 5, Y + 4);
    StampajTekst(QStringLiteral("ako je deo zarade koji se ispla}uje i kona~an obra~un za mesec treba podvu}i "
                                "re~i KONA^NA ISPLATA"),
                 5, Y + 7);
    size(8);
    StampajTekst(QStringLiteral("KONA^AN OBRA^UN ZA ISPLATU ZARADE MO@E SE IZVR[ITI SAMO JEDNOM ZA MESEC"), 5,
                 Y + 11);
    signatures(Y + 31);
}

bool hasSecondLine(const ReturnRowsModel& rows, int row)
{
    return !trimBlanks(rows.cell(row, 7)).isEmpty();
}

}  // namespace

void StampajPPOPJ(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci)
{
    PrintJob job(documentTitle(QStringLiteral("PP OPJ"), labels));
    Printer& printer = job.printer();
    startDocument();

    box(5, 145, 10, 40);
    box(150, 200, 15, 48);
    box(5, 145, 41, 48);

    size(8);
    StampajDesno(QStringLiteral("Obrazac PP OPJ"), 200, 10);
    StampajTekst(QStringLiteral("ISPLATIOC:"), 6, 12);
    payerAndOffice(podaci, 12);
    StampajTekst(QStringLiteral("Uplatni ra~un poreza na zarade: ") + trimBlanks(labels.racun), 6, 43);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA"), 105, 50);
    StampajCentrirano(QStringLiteral("O OBRA^UNATOM I PLA]ENOM POREZU NA ZARADE"), 105, 56);
    size(10);
    StampajCentrirano(QStringLiteral("Uplata za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina),
                      105, 62);
    StampajCentrirano(QStringLiteral("Redni broj isplate: ") + trimBlanks(labels.iSplata), 105, 67);
    size(8);
    StampajDesno(QStringLiteral("UPLATA IZVR[ENA ________________ god."), 200, 69);
    StampajDesno(QStringLiteral("unose se celi brojevi bez decimala"), 200, 74);

    size(8, true);
    CrtajHorizontalu(5, 200, 78);
    StampajCentrirano(QStringLiteral("Redni"), mm(12.5), 78);
    StampajCentrirano(QStringLiteral("broj"), mm(12.5), 82);
    StampajCentrirano(QStringLiteral("OPIS"), 80, 78);
    StampajCentrirano(QStringLiteral("Broj zaposlenih"), 155, 78);
    StampajCentrirano(QStringLiteral("anga`ovanih lica"), 155, 82);
    StampajCentrirano(QStringLiteral("IZNOS"), 185, 78);
    printer.setFontBold(false);
    CrtajHorizontalu(5, 200, 86);

    Money y(84);
    for (int row = 0; row < rows.rowCount(); ++row) {
        y += 5;
        if (rows.bold(row))
            printer.setFontBold(true);
        StampajTekst(rows.cell(row, 0), 6, y);
        if (readNumber(rows.cell(row, 4)) != 1) {
            StampajTekst(rows.cell(row, 1), 21, y);
        } else {
            StampajPrelomljeno(rows.cell(row, 1), 21, y, 65, 4);
            y += 4;
        }
        printer.setFontBold(false);
        StampajDesno(rows.cell(row, 2), 168, y);
        StampajDesno(rows.cell(row, 3), 198, y);
        CrtajHorizontalu(5, 200, y + 4);
    }
    for (int x : {5, 20, 140, 170, 200})
        CrtajVertikalu(78, y + 4, x);

    size(8);
    signatures(y + 10);
    job.finish();
}

namespace {

// The head both contribution returns share: the payer's and the tax office's
// boxes and the form's code at the top right, ending at `codeRight`.
void contributionHead(const QString& code, double codeRight, const std::optional<CompanyData>& podaci)
{
    box(5, 145, 15, 48);
    box(150, 200, 15, 48);
    size(8);
    StampajDesno(code, codeRight, 10);
    StampajTekst(QStringLiteral("ISPLATILAC:"), 6, 17);
    payerAndOffice(podaci, 17);
}

}  // namespace

bool StampajPPOD(const ReturnRowsModel& rows, const ReturnLabels& labels,
                 const std::optional<CompanyData>& podaci)
{
    constexpr int kFirstPage = 33;
    if (rows.rowCount() < kFirstPage)
        return false;
    PrintJob job(documentTitle(QStringLiteral("PP OD"), labels));
    Printer& printer = job.printer();
    startDocument();

    contributionHead(QStringLiteral("Obrazac PP OD"), 200, podaci);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA O OBRA^UNATIM I PLA]ENIM DOPRINOSIMA"), 105, 55);
    StampajCentrirano(QStringLiteral("ZA OBAVEZNO SOCIJALNO OSIGURANJE NA ZARADE/NAKNADE"), 105, 61);
    size(8);
    StampajCentrirano(QStringLiteral("Uplata za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina),
                      105, 67);
    StampajCentrirano(QStringLiteral("Kona~na isplata / deo*: ") + trimBlanks(labels.iSplata), 105, 71);

    box(5, 75, 75, 105);
    box(77, 170, 75, 105);
    const QString zaokruziti = QStringLiteral("(zaokru`iti samo jedan od ponu|enih rednih brojeva)");
    size(8, true);
    StampajTekst(QStringLiteral("Isplatilac je:"), 6, 78);
    size(6);
    StampajTekst(zaokruziti, 6, 82);
    size(8);
    StampajTekst(QStringLiteral("1. Pravno lice koje se ne finansira iz bud`eta"), 6, 86);
    StampajTekst(QStringLiteral("2. Pravno lice koje se finansira iz bud`eta"), 6, 90);
    StampajTekst(QStringLiteral("3. Strano predstavni{tvo"), 6, 94);
    StampajTekst(QStringLiteral("4. Preduzetnik"), 6, 98);
    StampajTekst(QStringLiteral("5. Fizi~ko lice"), 6, 102);
    size(8, true);
    StampajTekst(QStringLiteral("Obra~un i pla}anje doprinosa vr{i se na isplatu:"), 78, 78);
    size(6);
    StampajTekst(zaokruziti, 78, 82);
    size(8);
    StampajTekst(QStringLiteral("1. Zarada zaposlenih"), 78, 86);
    StampajTekst(QStringLiteral("2. Zarada osniva~a i ~lanova preduze}a zaposlenih u svom preduze}u"), 78, 90);
    StampajTekst(QStringLiteral("3. Razlike zarada imenovanih i postavljenih lica"), 78, 94);
    StampajTekst(QStringLiteral("4. Naknada za privremene i povremene poslove"), 78, 98);
    StampajTekst(QStringLiteral("5. Naknada za privremene i povremeneposlove ~lanu zadruge"), 78, 102);
    StampajCentrirano(QStringLiteral("Datum isplate:"), 190, 82);
    StampajCentrirano(QStringLiteral("_______________"), 190, 92);

    // The column heading of the grid.
    CrtajHorizontalu(5, 200, 108);
    size(8, true);
    StampajCentrirano(QStringLiteral("Redni"), 10, 110);
    StampajCentrirano(QStringLiteral("broj"), 10, 114);
    StampajCentrirano(QStringLiteral("OPIS"), 62, 110);
    StampajCentrirano(QStringLiteral("AOP"), 103, 110);
    StampajCentrirano(QStringLiteral("UKUPNO"), mm(114.5), 110);
    StampajCentrirano(QStringLiteral("OBRA^UN DOPRINOSA"), 146, 110);
    StampajCentrirano(QStringLiteral("Uplatni ra~un"), 185, 110);
    StampajCentrirano(QStringLiteral("javnih prihoda"), 185, 114);
    CrtajHorizontalu(122, 170, 114);
    size(7);
    StampajCentrirano(QStringLiteral("na ispla}enu"), 130, 115);
    StampajCentrirano(QStringLiteral("zaradu/nakn."), 130, 118);
    StampajCentrirano(QStringLiteral("na najni`u"), 146, 115);
    StampajCentrirano(QStringLiteral("osnovicu"), 146, 118);
    StampajCentrirano(QStringLiteral("na najvi{u"), 162, 115);
    StampajCentrirano(QStringLiteral("osnovicu"), 162, 118);
    CrtajHorizontalu(5, 200, 122);
    const Money columnX[] = {10, 62, 103, mm(114.5), 130, 146, 162, 185};
    auto columnNumbers = [&columnX](Money y) {
        for (int i = 0; i < 8; ++i)
            StampajCentrirano(QString::number(i + 1), columnX[i], y);
    };
    columnNumbers(123);
    CrtajHorizontalu(5, 200, 127);

    auto printRows = [&rows](int from, int to, Money y) {
        for (int row = from; row < to; ++row) {
            y += 4;
            StampajTekst(rows.cell(row, 0), 6, y);
            StampajTekst(rows.cell(row, 1), 16, y);
            const bool second = hasSecondLine(rows, row);
            if (second)
                StampajTekst(rows.cell(row, 7), 16, y + 3);
            StampajCentrirano(rows.cell(row, 2), 103, y);
            StampajDesno(rows.cell(row, 3), 120, y);
            StampajDesno(rows.cell(row, 4), 136, y);
            StampajTekst(rows.cell(row, 9), 171, y);
            if (second)
                y += 3;
            CrtajHorizontalu(5, 200, y + 3);
        }
        return y;
    };

    Money y = printRows(0, kFirstPage, 125);
    for (int x : {5, 15, 100, 106, 122, 170, 200})
        CrtajVertikalu(108, y + 3, x);
    for (int x : {138, 154})
        CrtajVertikalu(114, y + 3, x);

    printer.newPage();
    CrtajHorizontalu(5, 200, 20);
    columnNumbers(21);
    CrtajHorizontalu(5, 200, 25);
    y = printRows(kFirstPage, rows.rowCount(), 23);
    for (int x : {5, 15, 100, 106, 122, 138, 154, 170, 200})
        CrtajVertikalu(20, y + 3, x);

    contributionFooter(y, 7);
    job.finish();
    return true;
}

bool StampajPPODP(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci)
{
    constexpr int kRows = 11;
    if (rows.rowCount() < kRows)
        return false;
    PrintJob job(documentTitle(QStringLiteral("PP OD-P"), labels));
    Printer& printer = job.printer();
    startDocument();

    contributionHead(QStringLiteral("PP OD-P"), 195, podaci);
    size(14, true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA"), 105, 50);
    StampajCentrirano(QStringLiteral("O OBRA^UNATIM I PLA]ENIM DOPRINOSIMA ZA OBAVEZNO"), 105, 56);
    StampajCentrirano(QStringLiteral("SOCIJALNO OSIGURANJE NA LI^NU ZARADU PREDUZETNIKA,"), 105, 62);
    StampajCentrirano(QStringLiteral("ODNOSNO POLJOPRIVREDNIKA"), 105, 68);
    size(8);
    StampajCentrirano(QStringLiteral("za mesec: ") + trimBlanks(labels.mesec) + QLatin1Char(' ')
                          + trimBlanks(labels.godina) + QStringLiteral("(kona~na isplata/deo*)"),
                      105, 74);

    box(5, 75, 82, 102);
    size(8, true);
    StampajTekst(QStringLiteral("Fizi~ko lice je osiguranik:"), 6, 84);
    size(6);
    StampajTekst(QStringLiteral("(zaokru`iti samo jedan od ponu|enih rednih brojeva)"), 6, 88);
    size(8);
    StampajTekst(QStringLiteral("1. Preduzetnik"), 6, 92);
    StampajTekst(QStringLiteral("2. Poljoprivrednik"), 6, 96);
    StampajCentrirano(QStringLiteral("Datum isplate: _________________________"), 150, 86);

    constexpr int T = 112;
    CrtajHorizontalu(5, 200, T);
    size(8, true);
    StampajCentrirano(QStringLiteral("Redni"), 10, 114);
    StampajCentrirano(QStringLiteral("broj"), 10, 118);
    StampajCentrirano(QStringLiteral("OPIS"), 62, 114);
    StampajCentrirano(QStringLiteral("Obra~un"), 130, 114);
    size(7, true);
    StampajCentrirano(QStringLiteral("Ukupan iznos"), 110, 118);
    StampajCentrirano(QStringLiteral("Ranije ispla}eni"), 130, 118);
    StampajCentrirano(QStringLiteral("deo li~ne zarade"), 130, 121);
    StampajCentrirano(QStringLiteral("Deo li~ne zarade"), 150, 118);
    StampajCentrirano(QStringLiteral("koji se ispla}uje"), 150, 121);
    size(8, true);
    StampajCentrirano(QStringLiteral("Broj uplatnog ra~una"), 180, 114);
    size(8);
    CrtajHorizontalu(5, 200, 125);
    const int columnX[] = {10, 62, 110, 130, 150, 180};
    for (int i = 0; i < 6; ++i)
        StampajCentrirano(QString::number(i + 1), columnX[i], 126);
    CrtajHorizontalu(5, 200, 130);

    Money y(128);
    for (int row = 0; row < kRows; ++row) {
        y += 4;
        StampajTekst(rows.cell(row, 0), 6, y);
        StampajTekst(rows.cell(row, 1), 16, y);
        const bool second = hasSecondLine(rows, row);
        if (second)
            StampajTekst(rows.cell(row, 7), 16, y + 3);
        StampajDesno(rows.cell(row, 3), 117, y);
        StampajDesno(rows.cell(row, 4), 136, y);
        StampajTekst(rows.cell(row, 9), 161, y);
        if (second)
            y += 3;
        CrtajHorizontalu(5, 200, y + 3);
    }
    const Money bottom = y + 3;
    for (int x : {5, 15, 100, 160, 200})
        CrtajVertikalu(T, bottom, x);
    for (int x : {120, 140})
        CrtajVertikalu(T + 6, bottom, x);
    CrtajHorizontalu(100, 160, T + 6);

    contributionFooter(y, 8);
    job.finish();
    return true;
}
