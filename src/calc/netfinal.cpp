#include "calc/netfinal.h"
#include "calc/netgross.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <algorithm>

using enum NetField;

namespace {

// The month's fund of hours is never 0 while the window is open, and no
// month has rates that leave nothing to gross up from; should either happen
// the share is taken as 0 rather than failing the calculation.
Exact quot(const Exact& a, const Exact& b)
{
    return b.isZero() ? Exact() : a / b;
}

// The box of an amount: its month value less the advance already posted.
void splitBox(NetSheet& s, NetField box, NetField month, NetField advance)
{
    s.setPlain(box, s.money(month) - s.money(advance));
}

// A month value that follows a typed box: the box plus the advance.
void monthFromBox(NetSheet& s, NetField month, NetField box, NetField advance)
{
    s.setPlain(month, s.money(box) + s.money(advance));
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
    Exact h;                   // regular hours
    Exact fs;                  // fund of hours

    Exact x(NetField field) const { return s.exact(field); }
    Exact coefficientSum() const { return x(txtKOeficijent) + x(txtFD) + x(txtOU); }
    // 0.00776 x grade + 0.9612, unrounded.
    Exact gradeFactorExact() const { return Exact::decimal(776, 5) * x(txtOcena) + Exact::decimal(9612, 4); }
    Money gradeFactor() const { return gradeFactorExact().money(); }
    // The minimum base net salary of the regular hours; 0 without the minimum.
    Money minimumOfHours() const
    {
        if (s.flag(NetSheet::kChkBezMinimalne))
            return Money();
        return (quot(h, fs) * x(lblMinimalna_Osnovna)).rounded(2);
    }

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
    const Exact pp = x(lblCenaRadaPreUmanjenja);

    // The hourly average must not pay leave below the minimum of the hours.
    const Money mhp = minimumOfHours();
    const Money km = coefficientSum().money();
    const Money bp = quot(Exact((gradeFactor() * pp.money()) * km) * h, fs).rounded(0);
    if (bp < mhp) {
        const Money perHour = quot(mhp, h).rounded(2);
        if (s.money(txtProsek) < perHour) {
            s.setPlain(txtProsek, perHour);
        }
    }

    const Exact f1 = gradeFactorExact();
    const Exact k1 = coefficientSum();
    const Money vp = (pp * k1 * f1).money();
    const Money vc = (x(txtCena_rada) * k1 * f1).money();
    if (vp <= Money(25000)) {
        s.setPlain(txtCena_rada, s.number(lblCenaRadaPreUmanjenja));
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
        j = (Exact(n0) / (x(txtGRD) * x(lblMinuli) / 100 + 1)).rounded(2);
    } else {
        j = n0;
    }
    return true;
}

void Run::baseNet()
{
    k = coefficientSum().money();
    const Exact p = x(txtCena_rada);
    if (hourly) {
        s.setPlain(lblObrutoK, (k * p * h).rounded(0));
        splitBox(s, txtOBruto, lblObrutoK, lblOBrutoA);
        return;
    }

    f = agreed ? Money(1) : gradeFactor();
    s.setPlain(lblObrutoK, quot(k * (f * p) * h, fs).rounded(0));
    const Money kf = k * f;
    if (raiseTo25000) {
        s.setPlain(lblObrutoK, quot(h * 25000, fs).rounded(0));
        // Without a coefficient there is no price to derive; the old one stays.
        if (kf != Money()) {
            s.setPlain(txtCena_rada, (Exact(25000) / kf).rounded(2));
        }
    }
    if (agreed) {
        s.setPlain(lblObrutoK, j);
        if (kf != Money()) {
            s.setPlain(txtCena_rada, (Exact(j) / kf).rounded(2));
        }
    }

    const Money b = s.money(lblObrutoK);
    if (b >= mh) {
        s.setFlag(kObrutoKMinimum, false);
        s.setText(txtRazlikaDoMin, QStringLiteral("0"));
    } else {
        s.setPlain(txtRazlikaDoMin, mh - b);
        s.setPlain(lblObrutoK, mh);
        s.setFlag(kObrutoKMinimum, true);
        minimumApplied = true;
    }
    splitBox(s, txtOBruto, lblObrutoK, lblOBrutoA);
}

void Run::additions()
{
    const Exact p = x(txtCena_rada);
    for (const Surcharge& row : kSurcharges) {
        const Exact hours = x(row.hours);
        const Exact rate = x(row.rate);
        const Money value = hourly ? (k * p / 100 * (hours * rate)).rounded(0)
                                   : (f * rate * hours * quot(k * p, fs * 100)).rounded(2);
        s.setPlain(row.month, value);
        splitBox(s, row.box, row.month, row.advance);
    }

    // Leave is paid from the hourly average; a base raised to the minimum
    // pays it at the minimum's hourly rate.
    if (minimumApplied) {
        s.setPlain(txtProsek, quot(mh, h).rounded(2));
    }
    const Exact avg = x(txtProsek);
    const int leaveDecimals = hourly ? 0 : 2;
    s.setPlain(lblBol65K, (x(txtSatiBol65) * avg * Exact::decimal(65, 2)).rounded(leaveDecimals));
    splitBox(s, txtBol65, lblBol65K, lblBol65A);
    s.setPlain(lblBol100K, (x(txtSatiBol100) * avg).rounded(leaveDecimals));
    splitBox(s, txtBol100, lblBol100K, lblBol100A);
    s.setPlain(lblGodK, (x(txtSatiGod) * avg).rounded(leaveDecimals));
    splitBox(s, txtGod, lblGodK, lblGodA);
    s.setPlain(lblZOdsustvoK, (x(txtSAtiODsustvo) * x(lblOdsustvo) * avg / 100).rounded(leaveDecimals));
    splitBox(s, txtZOdsustvo, lblZOdsustvoK, lblZOdsustvoA);

    monthFromBox(s, lblFiksnaK, txtFiksna, lblFiksnaA);

    Exact sum = x(lblObrutoK);
    for (const Surcharge& row : kSurcharges) {
        sum += x(row.month);
    }
    for (NetField name : {lblBol65K, lblBol100K, lblGodK, lblZOdsustvoK, lblFiksnaK}) {
        sum += x(name);
    }
    Money subtotal = sum.money();

    // A percentage replaces the typed amount; without one the typed amount stands.
    auto percentItem = [this](NetField percent, NetField box, NetField month,
                              NetField advance) {
        const Exact pct = x(percent);
        if (!pct.isZero()) {
            s.setPlain(month, (x(lblObrutoK) * pct / 100).rounded(0));
            splitBox(s, box, month, advance);
        } else {
            monthFromBox(s, month, box, advance);
        }
    };
    percentItem(txtProcStimulacija, txtStimulacija, lblStimulacijaK, lblStimulacijaA);
    percentItem(txtProcUredba, txtUredba, lblUredbaK, lblUredbaA);
    subtotal = subtotal + s.money(lblStimulacijaK) + s.money(lblUredbaK);

    // Only the base net salary and its correction earn seniority.
    const Exact sb = x(lblFiksnaK) + x(lblObrutoK);
    const Exact minuli = x(lblMinuli);
    const bool september2014 = s.godina() == 2014 && s.mesec() == 9;
    if (ctx.minuliRad) {
        // Typed for this part: the month is it and the advance's.
        s.setPlain(txtZMinuli, *ctx.minuliRad);
        monthFromBox(s, lblzMinuliK, txtZMinuli, lblzMinuliA);
        if (september2014 && !hourly) {
            // Split by the days of a 30-day month, so the parts still make the month.
            s.setPlain(lblDo18, (x(lblzMinuliK) * 18 / 30).rounded(2));
            s.setPlain(lblOd19, s.money(lblzMinuliK) - s.money(lblDo18));
        }
    } else if (hourly) {
        s.setPlain(lblzMinuliK, (sb * x(txtGRD) * minuli / 100).rounded(0));
    } else if (september2014) {
        // The month is split at the 19th of a 30-day month: total service
        // before, service that earns seniority from then on.
        s.setPlain(lblDo18, (sb * (x(txtGrd2) * 18) * minuli / 3000).rounded(2));
        s.setPlain(lblOd19, (sb * (x(txtGRD) * 12) * minuli / 3000).rounded(2));
        s.setPlain(lblzMinuliK, s.money(lblDo18) + s.money(lblOd19));
    } else {
        s.setPlain(lblzMinuliK, (sb * x(txtGRD) * minuli / 100).rounded(2));
    }
    if (!ctx.minuliRad)
        splitBox(s, txtZMinuli, lblzMinuliK, lblzMinuliA);

    monthFromBox(s, lblTopliK, txtTopli, lblTopliA);
    monthFromBox(s, lblRegresK, txtRegres, lblRegresA);
    monthFromBox(s, lblOdvojeniK, txtOdvojeni, lblOdvojeniA);

    s.setPlain(lblNETOK, subtotal + s.money(lblzMinuliK) + s.money(lblTopliK)
                               + s.money(lblRegresK) + s.money(lblOdvojeniK));
    splitBox(s, txtNeto, lblNETOK, lblNETOA);

    // Night, Sunday, holiday and passive-standby hours are paid but are not
    // worked time for the tax-free amount. Hours, not amounts: summed as the
    // plain numbers they are.
    double effective = s.number(txtRadni_Sati);
    for (NetField name : {txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna,
                             txtSatiBol65, txtSatiBol100, txtSatiGod, txtSAtiODsustvo}) {
        effective += s.number(name);
    }
    s.setPlain(txtSviSati, effective);
    s.setPlain(lblSviSatiK, effective);
}

void Run::taxes()
{
    const Money n = s.money(lblNETOK);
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
    const Exact e = x(txtSviSati);
    Money po;
    Money m;
    if (e >= fs) {
        po = s.money(lblPO);
        m = s.money(txtminO);
    } else {
        const Exact share = quot(e, fs);
        po = (x(lblPO) * share).money();
        m = (x(txtminO) * share).money();
    }
    s.setPlain(txtPoreskoOslobodjenje, po);

    const WithholdingRates rates{x(lblPIO), x(lblZO), x(lblNEz), x(lblPZ), po};
    // Every part is its base times its rate, rounded once, and they leave the net exactly.
    const NetBasedGross g = netBasedGross(n, m, rates);
    const Money o = g.base;

    s.setPlain(lblPZK, g.parts.tax);
    splitBox(s, txtPZ, lblPZK, lblPZA);

    s.setPlain(lblDPIOK, g.parts.pio);
    splitBox(s, txtDPIO, lblDPIOK, lblDPIOA);
    s.setPlain(lblDZOK, g.parts.zo);
    splitBox(s, txtDZO, lblDZOK, lblDZOA);
    s.setPlain(lblDNEZK, g.parts.nez);
    splitBox(s, txtDNEZ, lblDNEZK, lblDNEZA);
    s.setPlain(lblDUKK, s.money(lblDPIOK) + s.money(lblDZOK) + s.money(lblDNEZK));
    splitBox(s, txtDUK, lblDUKK, lblDUKA);

    s.setPlain(lblBrutoK, s.money(lblNETOK) + s.money(lblDUKK) + s.money(lblPZK));
    splitBox(s, txtBruto, lblBrutoK, lblBrutoA);
    // A grossed-up base is the gross itself; a minimum base lies above the gross.
    s.setPlain(txtOsnovica, o);

    s.setPlain(lblDPIOFK, (o * x(lblPIOF) / 100).rounded(2));
    splitBox(s, txtDPIOF, lblDPIOFK, lblDPIOFA);
    s.setPlain(lblDZOFK, (o * x(lblZOF) / 100).rounded(2));
    splitBox(s, txtDZOF, lblDZOFK, lblDZOFA);
    s.setPlain(lblDNEZFK, (o * x(lblNEZF) / 100).rounded(0));
    splitBox(s, txtDNEZF, lblDNEZFK, lblDNEZFA);
    s.setPlain(lblDROK, (o * x(lblRO) / 100).rounded(2));
    splitBox(s, txtDRO, lblDROK, lblDROA);
    s.setPlain(lblDUKUFK, s.money(lblDPIOFK) + s.money(lblDNEZFK) + s.money(lblDZOFK)
                                + s.money(lblDROK));
    splitBox(s, txtDUKUF, lblDUKUFK, lblDUKUFA);

    s.setPlain(lblObavezaK, s.money(lblBrutoK) + s.money(lblDUKUFK));
    splitBox(s, txtOBAVEZA, lblObavezaK, lblObavezaA);
}

}  // namespace

Money solidarityReduction(Money neto)
{
    Money band1;
    Money band2;
    if (neto > Money(100000)) {
        band1 = Money(40000);
        band2 = neto - Money(100000);
    } else if (neto > Money(60000)) {
        band1 = neto - Money(60000);
    }
    return (Exact::decimal(25, 2) * band2 + Exact::decimal(2, 1) * band1).rounded(0);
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
    run.h = sheet.exact(txtRadni_Sati);
    run.fs = sheet.mFondSati;

    if (run.agreed) {
        if (!run.agreedNet()) {
            return false;
        }
    } else {
        run.reductionRule();
    }
    run.mh = run.minimumOfHours();

    run.baseNet();
    run.additions();
    run.taxes();

    if (!ctx.postavke.bezObustava) {
        ctx.runDeductions(sheet);
    }
    return true;
}
