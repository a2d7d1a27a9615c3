#include "calc/netfinal.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <algorithm>

using enum NetField;

namespace {

// The month's fund of hours is never 0 while the window is open, and no
// month has rates that leave nothing to gross up from; should either happen
// the share is taken as 0 rather than spreading infinities through the sheet.
double quot(double a, double b)
{
    return b == 0 ? 0.0 : a / b;
}

Money money(double value)
{
    return Money::fromDouble(value);
}

// The box of an amount: its month value less the advance already posted.
void splitBox(NetSheet& s, NetField box, NetField month, NetField advance)
{
    s.setPlain(box, s.number(month) - s.number(advance));
}

// A month value that follows a typed box: the box plus the advance.
void monthFromBox(NetSheet& s, NetField month, NetField box, NetField advance)
{
    s.setPlain(month, s.number(box) + s.number(advance));
}

struct Surcharge {
    NetField hours;
    NetField rate;
    NetField month;
    NetField box;
    NetField advance;
};

// Paid at their surcharge rates, in this order; active standby has no rate
// of its own and takes the overtime rate.
const Surcharge kSurcharges[] = {
    {txtSatiNocni, lblNocni, lblZNocniK, txtZNocni, lblZNocniA},
    {txtsatiPraznik, lblPraznik, lblZPraznikK, txtZPraznik, lblZPraznikA},
    {txtSatiNedelja, lblNedelja, lblZNedeljaK, txtZNedelja, lblZNedeljaA},
    {txtSatiNedeljaStvarno, lblNedeljaStvarno, lblZNEdeljaStvarnoK, txtZNEdeljaStvarno,
     lblZNEdeljaStvarnoA},
    {txtSatiDezurstvo, lblDezurstvo, lblZDezurstvoK, txtZDezurstvo, lblZDezurstvoA},
    {txtSatiPripravnost, lblPripravnost, lblZPripravnostK, txtZPripravnost,
     lblZPripravnostA},
    {txtSatiPripravnostAktivna, lblProduzeni, lblZPripravnostAktivnaK,
     txtZPripravnostAktivna, lblZPripravnostAktivnaA},
    {txtSatiProduzeni, lblProduzeni, lblZProduzeniK, txtZProduzeni, lblZProduzeniA},
};

struct Run {
    NetSheet& s;
    const NetContext& ctx;
    bool hourly = false;
    bool agreed = false;       // start from the employee's agreed net
    bool raiseTo25000 = false;
    bool minimumApplied = false;
    Money mh;                  // minimum base net salary of the hours
    Money j;                   // the agreed base net salary
    Money f;                   // grade factor
    Money k;                   // coefficient
    double h = 0;              // regular hours
    double fs = 0;             // fund of hours

    double coefficientSum() const
    {
        return s.number(txtKOeficijent) + s.number(txtFD) + s.number(txtOU);
    }
    Money gradeFactor() const { return money(0.00776 * s.number(txtOcena) + 0.9612); }

    void reductionRule();
    bool agreedNet();
    void baseNet();
    void additions();
    void taxes();
};

// From October 2014 a price of work cut below the old one must not leave a
// full month's base under 25000 dinars.
void Run::reductionRule()
{
    const int godina = s.godina();
    if (!(godina > 2014 || (godina == 2014 && s.mesec() >= 10))) {
        return;
    }
    const double pp = s.number(lblCenaRadaPreUmanjenja);
    const double p = s.number(txtCena_rada);

    // The hourly average must not pay leave below the minimum of the hours.
    const double mhp = s.flag(NetSheet::kChkBezMinimalne)
        ? 0.0
        : roundHalfEven(quot(h, fs) * s.number(lblMinimalna_Osnovna), 2);
    const Money fm = gradeFactor();
    const Money km = money(coefficientSum());
    const double bp = roundHalfEven(quot(((fm * money(pp)) * km).toDouble() * h, fs), 0);
    if (bp < mhp) {
        const double perHour = roundHalfEven(quot(mhp, h), 2);
        if (s.number(txtProsek) < perHour) {
            s.setPlain(txtProsek, perHour);
        }
    }

    const double f1 = 0.00776 * s.number(txtOcena) + 0.9612;
    const double k1 = coefficientSum();
    const Money vp = money(pp * k1 * f1);
    const Money vc = money(p * k1 * f1);
    if (vp <= Money(25000)) {
        s.setPlain(txtCena_rada, pp);
    } else if (vc < Money(25000)) {
        raiseTo25000 = true;
    }
}

bool Run::agreedNet()
{
    Money a0;
    if (ctx.baza) {
        Recordset rs = ctx.baza->openRecordset(
            QStringLiteral("select * from radnici where id_radnik = ?"),
            {QVariant::fromValue<qint64>(s.idRadnik())});
        if (!rs.eof()) {
            a0 = rs["NETO"].money();
        }
    }
    // The preset is shown as the plain text of the stored amount.
    const Money n0 = ctx.askNumber(QStringLiteral("Unesite osnovnu neto zaradu!"), a0);
    if (n0 == Money()) {
        return false;
    }
    if (ctx.askYesNo(QStringLiteral("Da li je u NETO uklju~en i minuli rad?")) == 1) {
        j = money(roundHalfEven(
            n0.toDouble() / (s.number(txtGRD) * s.number(lblMinuli) / 100 + 1), 2));
    } else {
        j = n0;
    }
    return true;
}

void Run::baseNet()
{
    k = money(coefficientSum());
    const double p = s.number(txtCena_rada);
    if (hourly) {
        s.setPlain(lblObrutoK, roundHalfEven(k.toDouble() * p * h, 0));
        splitBox(s, txtOBruto, lblObrutoK, lblOBrutoA);
        return;
    }

    f = agreed ? Money(1) : gradeFactor();
    s.setPlain(lblObrutoK,
               roundHalfEven(quot(k.toDouble() * (f.toDouble() * p) * h, fs), 0));
    const double kf = (k * f).toDouble();
    if (raiseTo25000) {
        s.setPlain(lblObrutoK, roundHalfEven(quot(h * 25000, fs), 0));
        // Without a coefficient there is no price to derive; the old one stays.
        if (kf != 0) {
            s.setPlain(txtCena_rada, roundHalfEven(25000 / kf, 2));
        }
    }
    if (agreed) {
        s.setPlain(lblObrutoK, j);
        if (kf != 0) {
            s.setPlain(txtCena_rada, roundHalfEven(j.toDouble() / kf, 2));
        }
    }

    const double b = s.number(lblObrutoK);
    if (b >= mh.toDouble()) {
        s.setFlag(kObrutoKMinimum, false);
        s.setText(txtRazlikaDoMin, QStringLiteral("0"));
    } else {
        s.setPlain(txtRazlikaDoMin, mh - money(b));
        s.setPlain(lblObrutoK, mh);
        s.setFlag(kObrutoKMinimum, true);
        minimumApplied = true;
    }
    splitBox(s, txtOBruto, lblObrutoK, lblOBrutoA);
}

void Run::additions()
{
    const double p = s.number(txtCena_rada);
    for (const Surcharge& row : kSurcharges) {
        const double hours = s.number(row.hours);
        const double rate = s.number(row.rate);
        const double value = hourly
            ? roundHalfEven(k.toDouble() * p / 100 * (hours * rate), 0)
            : roundHalfEven(f.toDouble() * rate * hours * quot(k.toDouble() * p, 100 * fs), 2);
        s.setPlain(row.month, value);
        splitBox(s, row.box, row.month, row.advance);
    }

    // Leave is paid from the hourly average; a base raised to the minimum
    // pays it at the minimum's hourly rate.
    if (minimumApplied) {
        s.setPlain(txtProsek, roundHalfEven(quot(mh.toDouble(), h), 2));
    }
    const double avg = s.number(txtProsek);
    const int leaveDecimals = hourly ? 0 : 2;
    s.setPlain(lblBol65K, roundHalfEven(s.number(txtSatiBol65) * avg * 0.65, leaveDecimals));
    splitBox(s, txtBol65, lblBol65K, lblBol65A);
    s.setPlain(lblBol100K, roundHalfEven(s.number(txtSatiBol100) * avg, leaveDecimals));
    splitBox(s, txtBol100, lblBol100K, lblBol100A);
    s.setPlain(lblGodK, roundHalfEven(s.number(txtSatiGod) * avg, leaveDecimals));
    splitBox(s, txtGod, lblGodK, lblGodA);
    s.setPlain(lblZOdsustvoK,
               roundHalfEven(s.number(txtSAtiODsustvo) * s.number(lblOdsustvo) * avg / 100,
                             leaveDecimals));
    splitBox(s, txtZOdsustvo, lblZOdsustvoK, lblZOdsustvoA);

    monthFromBox(s, lblFiksnaK, txtFiksna, lblFiksnaA);

    double sum = s.number(lblObrutoK);
    for (const Surcharge& row : kSurcharges) {
        sum += s.number(row.month);
    }
    for (NetField name : {lblBol65K, lblBol100K, lblGodK, lblZOdsustvoK, lblFiksnaK}) {
        sum += s.number(name);
    }
    Money subtotal = money(sum);

    // A percentage replaces the typed amount; without one the typed amount stands.
    auto percentItem = [this](NetField percent, NetField box, NetField month,
                              NetField advance) {
        const double pct = s.number(percent);
        if (pct != 0) {
            s.setPlain(month, roundHalfEven(s.number(lblObrutoK) * pct / 100, 0));
            splitBox(s, box, month, advance);
        } else {
            monthFromBox(s, month, box, advance);
        }
    };
    percentItem(txtProcStimulacija, txtStimulacija, lblStimulacijaK, lblStimulacijaA);
    percentItem(txtProcUredba, txtUredba, lblUredbaK, lblUredbaA);
    subtotal = subtotal + s.money(lblStimulacijaK) + s.money(lblUredbaK);

    // Only the base net salary and its correction earn seniority.
    const double sb = s.number(lblFiksnaK) + s.number(lblObrutoK);
    const double minuli = s.number(lblMinuli);
    if (hourly) {
        s.setPlain(lblzMinuliK, roundHalfEven(sb * s.number(txtGRD) * minuli / 100, 0));
    } else if (s.godina() == 2014 && s.mesec() == 9) {
        // The month is split at the 19th of a 30-day month: total service
        // before, service that earns seniority from then on.
        s.setPlain(lblDo18, roundHalfEven(sb * (s.number(txtGrd2) * 18) * minuli / 3000, 2));
        s.setPlain(lblOd19, roundHalfEven(sb * (s.number(txtGRD) * 12) * minuli / 3000, 2));
        s.setPlain(lblzMinuliK, s.number(lblDo18) + s.number(lblOd19));
    } else {
        s.setPlain(lblzMinuliK, roundHalfEven(sb * s.number(txtGRD) * minuli / 100, 2));
    }
    splitBox(s, txtZMinuli, lblzMinuliK, lblzMinuliA);

    monthFromBox(s, lblTopliK, txtTopli, lblTopliA);
    monthFromBox(s, lblRegresK, txtRegres, lblRegresA);
    monthFromBox(s, lblOdvojeniK, txtOdvojeni, lblOdvojeniA);

    s.setPlain(lblNETOK, subtotal + s.money(lblzMinuliK) + s.money(lblTopliK)
                               + s.money(lblRegresK) + s.money(lblOdvojeniK));
    splitBox(s, txtNeto, lblNETOK, lblNETOA);

    // Night, Sunday, holiday and passive-standby hours are paid but are not
    // worked time for the tax-free amount.
    double effective = h;
    for (NetField name : {txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna,
                             txtSatiBol65, txtSatiBol100, txtSatiGod, txtSAtiODsustvo}) {
        effective += s.number(name);
    }
    s.setPlain(txtSviSati, effective);
    s.setPlain(lblSviSatiK, effective);
}

void Run::taxes()
{
    const double n = s.number(lblNETOK);
    if (!hourly) {
        if (s.flag(NetSheet::kLblSolidarniVisible) && ctx.postavke.solidarniPorez) {
            const Money reduction = solidarityReduction(n);
            s.setPlain(txtSolidarni, reduction);
            s.setPlain(lblSolidarniK, reduction);
        } else {
            s.setText(txtSolidarni, QStringLiteral("0"));
            s.setText(lblSolidarniK, QStringLiteral("0"));
        }
    }

    // A part-time month prorates the tax-free amount and the minimum base,
    // never above the full month's amounts.
    const double e = s.number(txtSviSati);
    Money po;
    Money m;
    if (e >= fs) {
        po = s.money(lblPO);
        m = s.money(txtminO);
    } else {
        const double share = std::min(quot(e, fs), 1.0);
        po = money(s.number(lblPO) * share);
        m = money(s.number(txtminO) * share);
    }
    s.setPlain(txtPoreskoOslobodjenje, po);

    const double pz = s.number(lblPZ);
    const double pio = s.number(lblPIO);
    const double zo = s.number(lblZO);
    const double nez = s.number(lblNEz);
    const Money nmin =
        money(po.toDouble() * pz / 100 + m.toDouble() * (100 - pio - zo - nez - pz) / 100);

    const Money o = n >= nmin.toDouble()
        ? money(quot(100 * n - po.toDouble() * pz, 100 - pz - pio - nez - zo))
        : m;
    s.setPlain(txtOsnovica, roundHalfEven(o.toDouble(), 2));
    const double od = o.toDouble();

    const Money c = money(od * (zo + pio + nez) / 100);
    Money t = money(quot(pz * (money(n) + c - po).toDouble(), 100 - pz));
    if (t < Money()) {
        t = Money();
    }
    s.setPlain(lblPZK, roundHalfEven(t.toDouble(), 2));
    splitBox(s, txtPZ, lblPZK, lblPZA);

    s.setPlain(lblDPIOK, roundHalfEven(od * pio / 100, 2));
    splitBox(s, txtDPIO, lblDPIOK, lblDPIOA);
    s.setPlain(lblDZOK, roundHalfEven(od * zo / 100, 2));
    splitBox(s, txtDZO, lblDZOK, lblDZOA);
    s.setPlain(lblDNEZK, roundHalfEven(od * nez / 100, 2));
    splitBox(s, txtDNEZ, lblDNEZK, lblDNEZA);
    s.setPlain(lblDUKK, s.number(lblDPIOK) + s.number(lblDZOK) + s.number(lblDNEZK));
    splitBox(s, txtDUK, lblDUKK, lblDUKA);

    // Built from the rounded parts, so it may differ from the base by a few hundredths.
    s.setPlain(lblBrutoK, s.number(lblNETOK) + s.number(lblDUKK) + s.number(lblPZK));
    splitBox(s, txtBruto, lblBrutoK, lblBrutoA);

    s.setPlain(lblDPIOFK, roundHalfEven(od * s.number(lblPIOF) / 100, 2));
    splitBox(s, txtDPIOF, lblDPIOFK, lblDPIOFA);
    s.setPlain(lblDZOFK, roundHalfEven(od * s.number(lblZOF) / 100, 2));
    splitBox(s, txtDZOF, lblDZOFK, lblDZOFA);
    s.setPlain(lblDNEZFK, roundHalfEven(od * s.number(lblNEZF) / 100, 0));
    splitBox(s, txtDNEZF, lblDNEZFK, lblDNEZFA);
    s.setPlain(lblDROK, roundHalfEven(od * s.number(lblRO) / 100, 2));
    splitBox(s, txtDRO, lblDROK, lblDROA);
    s.setPlain(lblDUKUFK, s.number(lblDPIOFK) + s.number(lblDNEZFK) + s.number(lblDZOFK)
                                + s.number(lblDROK));
    splitBox(s, txtDUKUF, lblDUKUFK, lblDUKUFA);

    s.setPlain(lblObavezaK, s.number(lblBrutoK) + s.number(lblDUKUFK));
    splitBox(s, txtOBAVEZA, lblObavezaK, lblObavezaA);
}

}  // namespace

Money solidarityReduction(double neto)
{
    Money band1;
    Money band2;
    if (neto > 100000) {
        band1 = Money(40000);
        band2 = money(neto - 100000);
    } else if (neto > 60000) {
        band1 = money(neto - 60000);
    }
    return money(roundHalfEven(0.25 * band2.toDouble() + 0.2 * band1.toDouble(), 0));
}

std::optional<QString> finalPriceRefusal(const NetSheet& s, const NetContext& ctx)
{
    const int godina = s.godina();
    const bool ruleApplies = godina > 2014 || (godina == 2014 && s.mesec() >= 10);
    if (!s.konacni() || ctx.postavke.nacinObracuna2 || !ruleApplies || s.number(lblCenaRadaPreUmanjenja) != 0)
        return std::nullopt;
    return QStringLiteral("Kona~ni obra~un nije mogu}: za mesec %1/%2 nije unet parametar \"Cena rada pre "
                          "umanjenja\" (Parametri po mesecima)!")
        .arg(s.mesec())
        .arg(godina);
}

bool obracunajKonacni(NetSheet& sheet, const NetContext& ctx)
{
    Run run{sheet, ctx};
    run.hourly = ctx.postavke.nacinObracuna == 0;
    run.agreed = ctx.postavke.nacinObracuna2;
    run.h = sheet.number(txtRadni_Sati);
    run.fs = sheet.mFondSati.toDouble();

    if (run.agreed) {
        if (!run.agreedNet()) {
            return false;
        }
    } else {
        run.reductionRule();
    }
    if (!sheet.flag(NetSheet::kChkBezMinimalne)) {
        run.mh = money(roundHalfEven(quot(run.h, run.fs) * sheet.number(lblMinimalna_Osnovna), 2));
    }

    run.baseNet();
    run.additions();
    run.taxes();

    if (!ctx.postavke.bezObustava) {
        ctx.runDeductions(sheet);
    }
    return true;
}
