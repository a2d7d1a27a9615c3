#include "calc/netsheet.h"
#include "calc/deductions.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QHash>

QString netPlain(double value)
{
    return plainNumber(value);
}

QString netPlain(Money value)
{
    return plainNumber(value);
}

QString netTwoDecimals(double value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

QString netTwoDecimals(Money value)
{
    return formatNumber(value, QStringLiteral("#0.00"));
}

Money NetSheet::money(const QString& name) const
{
    Money m;
    // Out of range reads as 0, as any other unusable text does.
    Money::tryFromDouble(number(name), &m);
    return m;
}

int NetSheet::mesec() const
{
    return int(number(QStringLiteral("lblMesec")));
}

int NetSheet::godina() const
{
    return int(number(QStringLiteral("lblGodina")));
}

bool NetSheet::konacni() const
{
    return number(QStringLiteral("lblVrsta")) != 0;
}

qint32 NetSheet::idRadnik() const
{
    return qint32(number(QStringLiteral("txtID_Radnik")));
}

void NetSheet::setContext(int mesec, int godina, bool konacni)
{
    setText(QStringLiteral("lblMesec"), QString::number(mesec));
    setText(QStringLiteral("lblGodina"), QString::number(godina));
    setText(QStringLiteral("lblVrsta"),
            konacni ? QStringLiteral("1 - KONA^NI OBRA^UN") : QStringLiteral("0 - AKONTACIJA"));
}

namespace {

struct Columns {
    const char* box;
    const char* advance;
    const char* month;
};

// Amount boxes with their advance and month labels, in the sheet's order.
const Columns kColumns[] = {
    {"txtOBruto", "lblOBrutoA", "lblObrutoK"},
    {"txtZNocni", "lblZNocniA", "lblZNocniK"},
    {"txtZNEdeljaStvarno", "lblZNEdeljaStvarnoA", "lblZNEdeljaStvarnoK"},
    {"txtZPraznik", "lblZPraznikA", "lblZPraznikK"},
    {"txtZNedelja", "lblZNedeljaA", "lblZNedeljaK"},
    {"txtZDezurstvo", "lblZDezurstvoA", "lblZDezurstvoK"},
    {"txtZProduzeni", "lblZProduzeniA", "lblZProduzeniK"},
    {"txtZPripravnostAktivna", "lblZPripravnostAktivnaA", "lblZPripravnostAktivnaK"},
    {"txtZPripravnost", "lblZPripravnostA", "lblZPripravnostK"},
    {"txtBol65", "lblBol65A", "lblBol65K"},
    {"txtBol100", "lblBol100A", "lblBol100K"},
    {"txtGod", "lblGodA", "lblGodK"},
    {"txtZOdsustvo", "lblZOdsustvoA", "lblZOdsustvoK"},
    {"txtSviSati", "lblSviSatiA", "lblSviSatiK"},
    {"txtZMinuli", "lblzMinuliA", "lblzMinuliK"},
    {"txtFiksna", "lblFiksnaA", "lblFiksnaK"},
    {"txtStimulacija", "lblStimulacijaA", "lblStimulacijaK"},
    {"txtUredba", "lblUredbaA", "lblUredbaK"},
    {"txtTopli", "lblTopliA", "lblTopliK"},
    {"txtRegres", "lblRegresA", "lblRegresK"},
    {"txtOdvojeni", "lblOdvojeniA", "lblOdvojeniK"},
    {"txtBruto", "lblBrutoA", "lblBrutoK"},
    {"txtPZ", "lblPZA", "lblPZK"},
    {"txtDPIO", "lblDPIOA", "lblDPIOK"},
    {"txtDZO", "lblDZOA", "lblDZOK"},
    {"txtDNEZ", "lblDNEZA", "lblDNEZK"},
    {"txtDUK", "lblDUKA", "lblDUKK"},
    {"txtNeto", "lblNETOA", "lblNETOK"},
    {"txtObustave", "lblObustaveA", "lblObustaveK"},
    {"txtSolidarni", "", "lblSolidarniK"},
    {"txtISplata", "lblISplataA", "lblIsplataK"},
    {"txtDPIOF", "lblDPIOFA", "lblDPIOFK"},
    {"txtDZOF", "lblDZOFA", "lblDZOFK"},
    {"txtDNEZF", "lblDNEZFA", "lblDNEZFK"},
    {"txtDRO", "lblDROA", "lblDROK"},
    {"txtDUKUF", "lblDUKUFA", "lblDUKUFK"},
    {"txtOBAVEZA", "lblObavezaA", "lblObavezaK"},
};

const char* const kHours[] = {
    "txtRadni_Sati", "txtSatiNocni", "txtSatiNedeljaStvarno", "txtsatiPraznik", "txtSatiNedelja",
    "txtSatiDezurstvo", "txtSatiProduzeni", "txtSatiPripravnostAktivna", "txtSatiPripravnost",
    "txtSatiBol65", "txtSatiBol100", "txtSatiGod", "txtSAtiODsustvo",
};

// Cleared with the amounts though they have no columns.
const char* const kOtherCleared[] = {
    "txtProcStimulacija", "txtProcUredba", "lblDo18", "lblOd19", "txtPoreskoOslobodjenje",
    "txtOsnovica", "txtRazlikaDoMin", "txtIIDeo", "txtOsnovicaUmanjenje",
};

const Columns* findColumns(const QString& box)
{
    static const QHash<QString, const Columns*> byBox = [] {
        QHash<QString, const Columns*> h;
        for (const Columns& c : kColumns)
            h.insert(QString::fromLatin1(c.box), &c);
        return h;
    }();
    return byBox.value(box, nullptr);
}

double settingNumber(const Recordset& rs, const char* name)
{
    const QString n = QString::fromLatin1(name);
    return rs.hasField(n) ? rs.field(n).number() : 0.0;
}

}  // namespace

namespace NetFields {

const QStringList& hours()
{
    static const QStringList list = [] {
        QStringList l;
        for (const char* h : kHours)
            l << QString::fromLatin1(h);
        return l;
    }();
    return list;
}

const QStringList& amountBoxes()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Columns& c : kColumns)
            l << QString::fromLatin1(c.box);
        return l;
    }();
    return list;
}

QString advanceLabel(const QString& box)
{
    const Columns* c = findColumns(box);
    return c ? QString::fromLatin1(c->advance) : QString();
}

QString monthLabel(const QString& box)
{
    const Columns* c = findColumns(box);
    return c ? QString::fromLatin1(c->month) : QString();
}

}  // namespace NetFields

void NetSheet::clearAmounts()
{
    const QString zero = QStringLiteral("0");
    for (const QString& h : NetFields::hours())
        setText(h, zero);
    for (const Columns& c : kColumns) {
        setText(QString::fromLatin1(c.box), zero);
        if (*c.advance)
            setText(QString::fromLatin1(c.advance), zero);
        setText(QString::fromLatin1(c.month), zero);
    }
    for (const char* n : kOtherCleared)
        setText(QString::fromLatin1(n), zero);
}

NetSettings currentNetSettings()
{
    ProgramState& ps = programState();
    NetSettings s;
    auto fill = [&s](Recordset& rs) {
        if (rs.eof() && rs.bof())
            return;
        rs.moveFirst();
        s.nacinObracuna = int(settingNumber(rs, "nacin_obracuna"));
        s.fiksniSati = settingNumber(rs, "fiksni_sati");
        s.naPolaMeseca = settingNumber(rs, "na_pola_meseca") != 0;
    };
    if (ps.gPostavke && ps.gPostavke->isOpen()) {
        fill(*ps.gPostavke);
    } else if (ps.gBazaPlate) {
        Recordset rs = ps.gBazaPlate->openRecordset(QStringLiteral("postavke"));
        fill(rs);
    }
    s.ukupanMinuliRad = ps.gUkupanMinuliRad;
    s.nacinObracuna2 = ps.gNacinObracuna2;
    s.solidarniPorez = ps.gSolidarniPorez;
    s.bezObustava = ps.gBezObustava;
    return s;
}

NetContext currentNetContext()
{
    ProgramState& ps = programState();
    NetContext ctx;
    ctx.mesec = int(readNumber(ps.gMesecObracuna));
    ctx.godina = ps.gGodinaObracuna;
    ctx.konacni = ps.gKonacniObracun;
    ctx.postavke = currentNetSettings();
    ctx.baza = ps.gBazaPlate.get();
    ctx.pitajDaNe = [](const QString& poruka) { return messages().showMessage(poruka, 0, true).value_or(0); };
    ctx.unesiBroj = [](const QString& prompt, Money preset) {
        return messages().askNumber(prompt, plainNumber(preset)).value_or(Money());
    };
    ctx.greska = [](const QString& poruka) {
        messages().message(poruka, MessageIcon::Error, QStringLiteral("Dralen"));
    };
    ctx.obustave = [](NetSheet& sheet, const NetContext& c) {
        if (sheet.konacni())
            obracunajObustave(sheet, c);
        else
            obracunajObustaveAkontacije(sheet, c);
    };
    return ctx;
}

void NetContext::runDeductions(NetSheet& sheet) const
{
    if (obustave)
        obustave(sheet, *this);
    else
        netNoDeductions(sheet, *this);
}

void netNoDeductions(NetSheet& sheet, const NetContext&)
{
    const Money isplata = sheet.money(QStringLiteral("txtNeto")) - sheet.money(QStringLiteral("txtSolidarni"));
    sheet.setText(QStringLiteral("txtObustave"), QStringLiteral("0"));
    sheet.setPlain(QStringLiteral("txtISplata"), isplata);
    if (sheet.konacni()) {
        sheet.setPlain(QStringLiteral("lblObustaveK"), sheet.money(QStringLiteral("lblObustaveA")));
        sheet.setPlain(QStringLiteral("lblIsplataK"), isplata + sheet.money(QStringLiteral("lblISplataA")));
    }
}
