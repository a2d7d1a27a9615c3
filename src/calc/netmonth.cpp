/*
 * Sets the sheet up for a month and an employee before anything is calculated. ucitajParametre
 * copies the month's rates and prices into the labels. pripremiObracun then works out the years of
 * service, the hour fund, the hourly price and the average, and resets the boxes. It reads the
 * price, meal and holiday allowance from those labels, so the parameters have to be loaded first.
 */
#include "calc/netmonth.h"
#include "calc/hourlyaverage.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <cmath>

using enum NetField;

namespace {

// The column is looked up by name in the month's row, and one that is not there gives 0 and no
// error.
struct Copy {
    NetField field;
    const char* column;
};

// The rates of this sheet alone, written after the shared ones.
const Copy kOwnRates[] = {
    {lblNedeljaStvarno, "rad_nedeljomstvarno"},
    {lblDezurstvo, "DEZURSTVO"},
    {lblPripravnost, "PRIPRAVNOST"},
    {lblRO, "doprinosi_ro"},
    {lblOdsustvo, "placeno_odsustvo"},
    {lblMinimalna_Osnovna, "minimalna_osnovna"},
    {lblCenaRadaPreUmanjenja, "cena_rada_pre_umanjenja"},
    {txtminO, "minimalna_osnovica"},
};

// A column of the row; a missing column or an empty value reads as 0.
double columnNumber(const Recordset& rs, const QString& column)
{
    return rs.hasField(column) ? rs.field(column).number() : 0.0;
}

double columnNumber(const Recordset& rs, const char* column)
{
    return columnNumber(rs, QString::fromLatin1(column));
}

void copyShared(NetSheet& sheet, const Recordset& rs, std::span<const MonthColumn> columns)
{
    const SheetFields& fields = sheetFields(NetField{});
    for (const MonthColumn& c : columns)
        sheet.setPlain(NetField(fields.id(QString::fromLatin1(c.field))), columnNumber(rs, c.column));
}

// Whole years of a count of months, rounded toward minus infinity.
int floorYears(int months)
{
    // Differs from integer division below zero: -1 month gives -1 year, where -1 / 12 would give
    // 0. 30 months give 2.
    return int(std::floor(double(months) / 12.0));
}

}  // namespace

bool ucitajParametre(NetSheet& sheet, const NetContext& ctx)
{
    if (!ctx.baza) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"),
                           MessageIcon::Error, QStringLiteral("Dralen"));
        return false;
    }
    // Both failures return before the first write, so the sheet still shows the earlier rates when
    // this gives false.
    Recordset rs = monthParameters(*ctx.baza, ctx.mesec, ctx.godina);
    if (rs.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"),
                           MessageIcon::Error, QStringLiteral("Dralen"));
        return false;
    }
    copyShared(sheet, rs, monthTaxRates());

    const double cena = columnNumber(rs, "cena_Rada");
    // An advance works with half the month's price, rounded to two decimals: 250.50 becomes
    // 125.25.
    sheet.setPlain(lblCena, ctx.konacni ? Exact::ofNumber(cena) : Exact((Exact::ofNumber(cena) / 2).rounded(2)));

    const QString po = QStringLiteral("iznos_poreskog_oslobojenja");
    // The full amount is kept beside the label because netPartTimeShare writes a reduced one into
    // lblPO and has to start from the full one each time.
    sheet.mPoreskoOslobodjenje = rs.hasField(po) ? rs.field(po).money() : Money();
    sheet.setPlain(lblPO, sheet.mPoreskoOslobodjenje);

    copyShared(sheet, rs, monthAdditionRates());
    for (const Copy& c : kOwnRates)
        sheet.setPlain(c.field, columnNumber(rs, c.column));

    const QString ocena = QStringLiteral("prosecna_ocena_RU");
    // An empty grade must not go through columnNumber, which would make it 0; it becomes 5.
    if (rs.hasField(ocena) && !rs.field(ocena).isNull())
        sheet.setPlain(lblOcena, rs.field(ocena).number());
    else
        sheet.setText(lblOcena, QStringLiteral("5"));
    return true;
}

void izracunajFondSati(NetSheet& sheet, int mesec, int godina, int postaviSate)
{
    const int fond = fondSatiMeseca(mesec, godina);
    // Any other value of postaviSate leaves the hours on screen and renews only the fund.
    if (postaviSate == 1)
        sheet.setText(txtRadni_Sati, QString::number(fond));
    sheet.mFondSati = Money(fond);
}

void postaviFondSati(NetSheet& sheet, const NetContext& ctx, int mesec, int godina, int postaviSate)
{
    // Fixed hours from the settings take the place of the month's own count, for both the hour box
    // and the fund; 0 means none are set.
    const double fiksni = ctx.postavke.fiksniSati;
    if (fiksni == 0) {
        izracunajFondSati(sheet, mesec, godina, postaviSate);
        return;
    }
    sheet.setPlain(txtRadni_Sati, fiksni);
    sheet.mFondSati = Exact::ofNumber(fiksni).money();
}

void izracunajStaz(NetSheet& sheet, const NetContext& ctx)
{
    const QDate pocetak = sheetDate(sheet.text(txtPocetak));
    if (!pocetak.isValid()) {
        sheet.setText(txtGRD, QStringLiteral("0"));
        sheet.setText(txtGrd2, QStringLiteral("0"));
        return;
    }
    // Months are counted from year * 12 + month, and the day of the start plays no part. From
    // November 2020 to February 2024 that is 24,290 - 24,251 = 39 months, or 3 full years.
    const int c = sheet.godina() * 12 + sheet.mesec();
    const int s = pocetak.year() * 12 + pocetak.month();
    const int e = c - s;
    sheet.setPlain(txtGRD, double(floorYears(e)));
    // Earlier service is counted in whole years and months.
    const int t = e + 12 * int(sheet.number(txtPG)) + int(sheet.number(txtPM));
    // Months are added up before rounding: those 39 with 2 years and 10 months of earlier service
    // make 73, so 6 years, where rounding each period first would give 5.
    sheet.setPlain(txtGrd2, double(floorYears(t)));
    if (ctx.postavke.ukupanMinuliRad)
        sheet.setText(txtGRD, sheet.text(txtGrd2));
}

void pripremiObracun(NetSheet& sheet, const NetContext& ctx, qint32 idRadnik)
{
    izracunajStaz(sheet, ctx);
    postaviFondSati(sheet, ctx, sheet.mesec(), sheet.godina(), 1);
    // The month's price goes in first and stands unless the employee's pay grade below has a price
    // of its own.
    sheet.setPlain(txtCena_rada, sheet.number(lblCena));

    if (ctx.baza) {
        Recordset radnik = ctx.baza->openRecordset(
            // A snapshot: one read, where a recordset to edit takes two.
            QStringLiteral("SELECT *, 0 AS snapshot FROM radnici WHERE id_radnik = ? ORDER BY rowid LIMIT 1"), {idRadnik});
        // No employee row and an empty grade both end as 0, which means no grade.
        const int razred = radnik.eof() ? 0 : int(columnNumber(radnik, "platni_razred"));
        if (razred != 0) {
            Recordset mesec = monthParameters(*ctx.baza, sheet.mesec(), sheet.godina());
            // The grade is part of the column name: grade 3 reads cena_rada3.
            const QString kolona = QStringLiteral("cena_rada") + plainNumber(double(razred));
            // A grade without a price column, or with an empty one, keeps the month's price.
            if (!mesec.eof() && mesec.hasField(kolona) && !mesec.field(kolona).isNull()) {
                const double cena = mesec.field(kolona).number();
                sheet.setPlain(txtCena_rada, ctx.konacni ? cena : cena / 2);
            }
        }
    }

    izracunajProsek(sheet, ctx);

    sheet.setPlain(txtTopli, sheet.number(lblTopli));
    sheet.setPlain(txtRegres, sheet.number(lblRegres));
    // Clears what the previous employee left in these boxes, since the sheet is used again from
    // one to the next.
    for (NetField name : {txtOdvojeni, txtSatiBol65, txtBol65, txtSatiBol100, txtBol100, txtSatiGod,
                             txtGod, txtFiksna, txtStimulacija, txtUredba, txtSatiNocni, txtZNocni,
                             txtsatiPraznik, txtZPraznik, txtSatiProduzeni, txtZProduzeni, txtSatiNedelja,
                             txtSatiNedeljaStvarno, txtZNedelja, txtZNEdeljaStvarno, txtRazlikaDoMin})
        sheet.setText(name, QStringLiteral("0"));
}
