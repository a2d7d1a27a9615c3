#include "calc/grosssheet.h"
#include "calc/deductions.h"
#include "calc/netmonth.h"
#include "calc/grosstax.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

QString grossWhole(double value)
{
    return netPlain(roundHalfEven(value, 0));
}

QString GrossSheet::dodatniCaption(int k)
{
    return QStringLiteral("lblDodatni%1").arg(k);
}

QString GrossSheet::dodatniBox(int k)
{
    // The second box is spelt so in the window.
    return k == 2 ? QStringLiteral("txtDOdatni2") : QStringLiteral("txtDodatni%1").arg(k);
}

Money GrossSheet::money(const QString& name) const
{
    Money m;
    Money::tryFromDouble(number(name), &m);
    return m;
}

int GrossSheet::mesec() const
{
    return int(number(QStringLiteral("lblMesec")));
}

int GrossSheet::godina() const
{
    return int(number(QStringLiteral("lblGodina")));
}

int GrossSheet::tip() const
{
    return int(number(QStringLiteral("lblTIP")));
}

qint32 GrossSheet::idRadnik() const
{
    return qint32(number(QStringLiteral("txtID_Radnik")));
}

void GrossSheet::setContext(int mesec, int godina)
{
    setText(QStringLiteral("lblMesec"), QString::number(mesec));
    setText(QStringLiteral("lblGodina"), QString::number(godina));
}

GrossRates GrossRates::read(const GrossSheet& sheet)
{
    GrossRates r;
    r.pio = sheet.number(QStringLiteral("lblPIO"));
    r.zo = sheet.number(QStringLiteral("lblZO"));
    r.nez = sheet.number(QStringLiteral("lblNEz"));
    r.piof = sheet.number(QStringLiteral("lblPIOF"));
    r.zof = sheet.number(QStringLiteral("lblZOF"));
    r.nezf = sheet.number(QStringLiteral("lblNEZF"));
    r.pz = sheet.number(QStringLiteral("lblPZ"));
    r.po = sheet.number(QStringLiteral("lblPO"));
    for (int k = 0; k < 3; ++k)
        r.dodatni[k] = sheet.number(QStringLiteral("lblPDodatniPar%1").arg(k + 1));
    return r;
}

void GrossContext::runDeductions(GrossSheet& sheet) const
{
    if (obustave)
        obustave(sheet, *this);
    else
        grossNoDeductions(sheet, *this);
}

void grossNoDeductions(GrossSheet& sheet, const GrossContext&)
{
    sheet.setText(QStringLiteral("txtObustave"), QStringLiteral("0"));
    sheet.setPlain(QStringLiteral("txtISplata"), sheet.money(QStringLiteral("txtNeto")));
}

GrossContext currentGrossContext()
{
    ProgramState& ps = programState();
    GrossContext ctx;
    ctx.mesec = int(readNumber(ps.gMesecObracuna));
    ctx.godina = ps.gGodinaObracuna;
    ctx.postavke = currentNetSettings();
    ctx.brutoOsnovna = ps.gBrutoOsnovna;
    ctx.baza = ps.gBazaPlate.get();
    // The gross side's one question (the minimum net) is a system Yes/No box.
    ctx.pitajDaNe = [](const QString& poruka) { return messages().confirm(poruka) ? 1 : 2; };
    ctx.unesiBroj = [](const QString& prompt, Money preset) {
        return messages().askNumber(prompt, plainNumber(preset)).value_or(Money());
    };
    ctx.greska = [](const QString& poruka) {
        messages().message(poruka, MessageIcon::Error, QStringLiteral("Dralen"));
    };
    ctx.izBruta = [](GrossSheet& sheet, const GrossContext& c) { obracunajIzBruta(sheet, c); };
    ctx.obustave = [](GrossSheet& sheet, const GrossContext& c) { obracunajObustave(sheet, c); };
    return ctx;
}

namespace {

struct Copy {
    const char* field;
    const char* column;
};

// Columns whose empty value leaves the field empty, in the order written.
const Copy kRates[] = {
    {"lblPIO", "Doprinosi_PIO"},
    {"lblZO", "Doprinosi_zo"},
    {"lblNEz", "doprinosi_nezaposlenost"},
    {"lblPIOF", "Doprinosi_PIO_F"},
    {"lblZOF", "Doprinosi_zo_F"},
    {"lblNEZF", "doprinosi_nezaposlenost_f"},
    {"lblPZ", "porez_zarade"},
    {"lblPO", "iznos_poreskog_oslobojenja"},
    {"lblProduzeni", "produzeni_rad"},
    {"lblNocni", "nocni_rad"},
    {"lblPraznik", "rad_na_praznik"},
    {"lblNedelja", "rad_nedeljom"},
    {"lblMinuli", "minuli_rad"},
    {"lblCena", "cena_Rada"},
    {"lblRegres", "regres"},
    {"lblTopli", "topli_obrok"},
    {"txtMinBruto", "minimalna_osnovica"},
};

// Columns whose empty value gives "0".
const Copy kZeroRates[] = {
    {"txtMaxBruto", "maksimalna_osnovica"},
    {"txtMinNeto", "minimalna_osnovna"},
};

const char* const kNazivi[] = {"Naziv_doprinosi_ro", "Naziv_doprinosi_ro2", "Naziv_doprinosi_ro3"};
const char* const kStope[] = {"doprinosi_ro", "doprinosi_ro2", "doprinosi_ro3"};

bool isEmpty(const Recordset& rs, const QString& column)
{
    return !rs.hasField(column) || rs.field(column).isNull();
}

}  // namespace

bool ucitajParametreBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    const QString poruka = QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!");
    if (!ctx.baza) {
        ctx.showError(poruka);
        return false;
    }
    Recordset rs = monthParameters(*ctx.baza, ctx.mesec, ctx.godina);
    if (rs.eof()) {
        ctx.showError(poruka);
        return false;
    }
    for (const Copy& c : kRates) {
        const QString column = QString::fromLatin1(c.column);
        if (isEmpty(rs, column))
            sheet.setText(QString::fromLatin1(c.field), QString());
        else
            sheet.setPlain(QString::fromLatin1(c.field), rs.field(column).number());
    }
    const QString po = QStringLiteral("iznos_poreskog_oslobojenja");
    sheet.mPoreskoOslobodjenje = isEmpty(rs, po) ? Money() : rs.field(po).money();

    for (const Copy& c : kZeroRates) {
        const QString column = QString::fromLatin1(c.column);
        sheet.setPlain(QString::fromLatin1(c.field), isEmpty(rs, column) ? 0.0 : rs.field(column).number());
    }
    for (int k = 0; k < 3; ++k) {
        const QString naziv = QString::fromLatin1(kNazivi[k]);
        const QString stopa = QString::fromLatin1(kStope[k]);
        const QString name = isEmpty(rs, naziv) ? QString() : rs.field(naziv).text();
        const double rate = isEmpty(rs, stopa) ? 0.0 : rs.field(stopa).number();
        sheet.setText(QStringLiteral("lblPDodatni%1").arg(k + 1), name);
        sheet.setPlain(QStringLiteral("lblPDodatniPar%1").arg(k + 1), rate);
        if (rate != 0) {
            sheet.setFlag(GrossSheet::dodatniCaption(k + 1), true);
            sheet.setFlag(GrossSheet::dodatniBox(k + 1), true);
            sheet.setText(GrossSheet::dodatniCaption(k + 1), name);
        }
    }
    return true;
}

QString proratedTaxFree(double prorated, Money full)
{
    if (prorated >= full.toDouble())
        return netPlain(full);
    return grossWhole(prorated);
}
