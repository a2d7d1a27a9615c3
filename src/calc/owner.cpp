#include "calc/owner.h"
#include "calc/grosssheet.h"
#include "calc/netgross.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <vector>

namespace {

const char* const kNames[] = {PLATE_OWNER_FIELDS(PLATE_SHEET_FIELD_NAME)};

}  // namespace

using enum OwnerField;

const SheetFields& sheetFields(OwnerField)
{
    static const SheetFields fields("owner's salary", kNames);
    return fields;
}

namespace {

Exact taxOf(const Exact& bruto, const Exact& po, const Exact& t)
{
    const Exact porez = ((bruto - po) * t / 100).rounded(0);
    return porez < 0 ? Exact() : porez;
}

// Steps 1 to 4 of the from-gross calculation on the gross in txtBruto.
void writeAmounts(OwnerSheet& s)
{
    const Exact b = s.exact(txtBruto);
    const Exact po = s.exact(lblNeoporezivo);
    s.setText(lblIPorez, taxOf(b, po, s.exact(lblPOrez)).plain());
    s.setText(lblIPIO, plainNumber((s.exact(lblPIO) * b / 100).rounded(0)));
    s.setText(lblIZDR, plainNumber((s.exact(lblZDR) * b / 100).rounded(0)));
    s.setText(lblINEZ, plainNumber((s.exact(lblNEz) * b / 100).rounded(0)));
}

Exact amountsTotal(const OwnerSheet& s)
{
    return s.exact(lblIPorez) + s.exact(lblIPIO) + s.exact(lblIZDR) + s.exact(lblINEZ);
}

}  // namespace

std::optional<OwnerParameters> ucitajParametreVlasnika(Database& baza)
{
    Recordset rs = baza.openRecordset(QStringLiteral("SELECT * FROM parametri_vlasnik ORDER BY rowid LIMIT 1"));
    if (rs.eof())
        return std::nullopt;
    OwnerParameters p;
    p.oslobodjenje = rs["iznos_poreskog_oslobojenja"].money();
    p.porez = rs["porez_zarade"].number();
    p.pio = rs["Doprinosi_PIO"].number();
    p.zo = rs["Doprinosi_zo"].number();
    p.nez = rs["doprinosi_nezaposlenost"].number();
    return p;
}

void ownerHourCoefficient(OwnerSheet& s)
{
    const Exact ukupno = s.exact(lblUkSati);
    Money k(1);
    if (ukupno > 0)
        k = (s.exact(txtSati) / ukupno).rounded(4);
    if (k == Money())
        k = Money(1);
    s.setText(lblKOEF, plainNumber(k));
}

void ownerFromGross(OwnerSheet& s)
{
    writeAmounts(s);
    // In the order tax, pension, health, unemployment, as read back.
    const Exact neto = s.exact(txtBruto) - s.exact(lblIPorez) - s.exact(lblIPIO) - s.exact(lblIZDR) - s.exact(lblINEZ);
    s.setText(txtNeto, neto.plain());
}

void ownerFromNet(OwnerSheet& s)
{
    const Exact n = s.exact(txtNeto);
    const Exact po = s.exact(lblNeoporezivo);
    const Exact t = s.exact(lblPOrez);
    // The rates count with four decimals each in the divisor.
    const Money bezPoreza = Money(100) - (s.exact(lblPIO) + s.exact(lblNEz) + s.exact(lblZDR)).money();
    const Money divisor = bezPoreza - t.money();
    Exact bruto = divisor == Money() ? Exact() : Exact((n * 100 - t * po) / divisor).rounded(0);
    // The gross-up assumes tax on (gross - tax-free part); below the tax-free
    // part there is no tax, so the gross comes from the contributions alone.
    if (bruto < po)
        bruto = bezPoreza == Money() ? Exact() : Exact((n * 100 / bezPoreza).rounded(0));
    // The gross whose whole-dinar tax and contributions leave the net
    // exactly, so each is the share of the gross handed on; where none does,
    // those of the gross-up.
    const WithholdingRates rates{s.exact(lblPIO), s.exact(lblZDR), s.exact(lblNEz), t, po};
    const Money net = n.money();
    const Money first = net + withholdingOf(bruto.money(), rates, 0).total();
    if (const std::optional<GrossOfNet> found = grossForNet(net, rates, 0, first))
        bruto = found->gross;
    s.setText(txtBruto, bruto.plain());
    writeAmounts(s);
    s.setText(txtBruto, (n + amountsTotal(s)).plain());
}

namespace {

// What a calculation reads, the amount boxes first: a result typed over is
// named before the hours.
std::vector<CalculationStamp::Input> ownerInputs()
{
    using S = CalculationStamp;
    return {S::input(txtBruto, "Bruto:"),          S::input(txtNeto, "NETO:"),
            S::input(txtSati, "Broj radnih sati"), S::input(lblUkSati, "Ukupan broj sati"),
            S::input(lblNeoporezivo, "Neoporezivi deo"), S::input(lblPOrez, "Porez na zaradu"),
            S::input(lblPIO, "PIO"),               S::input(lblZDR, "Zdravstveno"),
            S::input(lblNEz, "Nezaposlenost")};
}

std::vector<CalculationStamp::Input> ownerResults()
{
    using S = CalculationStamp;
    return {S::input(lblIPorez, "Porez na zaradu"), S::input(lblIPIO, "PIO"), S::input(lblIZDR, "Zdravstveno"),
            S::input(lblINEZ, "Nezaposlenost")};
}

const QString kKako = QStringLiteral("Izra~unajte zaradu iz BRUTO ili iz NETO.");

}  // namespace

void OwnerResult::writeInto(GrossSheet& window) const
{
    using G = GrossField;
    {
        // Without the window's hour reactions: they work out a base and
        // additions from a price of work, which the owner's gross has none of.
        const Sheet::HeldHooks held(window);
        window.setPlain(G::txtRadni_Sati, ukupnoSati);
    }
    window.setPlain(G::txtBruto, bruto);
    window.setPlain(G::txtNeto, neto);
    window.setPlain(G::txtDPIO, pio);
    window.setPlain(G::txtDZO, zo);
    window.setPlain(G::txtDNEZ, nez);
    window.setPlain(G::txtPZ, porez);
    window.setPlain(G::txtOBruto, bruto);
    window.setPlain(G::txtDUK, doprinosi);
    window.setPlain(G::txtISplata, neto);
    window.setPlain(G::txtOBAVEZA, bruto);
    // The row's tax-free part is the owner's, prorated by his hours, not the month's.
    window.setPlain(G::lblPO, oslobodjenje);
}

OwnerCalculation::OwnerCalculation() : stamp_(ownerInputs(), ownerResults())
{
    for (OwnerField name : {txtSati, lblUkSati, txtBruto, txtNeto})
        sheet_.setText(name, QStringLiteral("0"));
    sheet_.setText(lblKOEF, QStringLiteral("1"));
    sheet_.onChange(txtSati, [this](OwnerSheet& s) {
        totalLast_ = false;
        ownerHourCoefficient(s);
    });
    sheet_.onChange(lblKOEF, [this](OwnerSheet& s) { lblKoefChanged(s); });
    sheet_.onChange(txtBruto, [this](OwnerSheet& s) { txtBrutoChanged(s); });
    sheet_.onChange(txtNeto, [this](OwnerSheet& s) { txtNetoChanged(s); });
    // No amounts from no amounts: so a result box typed over before any
    // calculation is named as after one.
    stamp_.take(sheet_);
}

void OwnerCalculation::setParameters(const OwnerParameters& p)
{
    t_ = p.oslobodjenje;
    sheet_.setText(lblNeoporezivo, plainNumber(p.oslobodjenje));
    sheet_.setText(lblPOrez, plainNumber(p.porez));
    sheet_.setText(lblPIO, plainNumber(p.pio));
    sheet_.setText(lblZDR, plainNumber(p.zo));
    sheet_.setText(lblNEz, plainNumber(p.nez));
}

void OwnerCalculation::open(Money fondSati, const Employee& radnik)
{
    sheet_.setText(txtSati, plainNumber(fondSati));
    sheet_.setText(lblUkSati, plainNumber(fondSati));
    sheet_.setText(lblID, plainNumber(double(radnik.id)));
    sheet_.setText(lblIME, radnik.ime);
    sheet_.setText(lblPRezime, radnik.prezime);
    sheet_.setText(lblJMBG, radnik.jmbg);
    if (radnik.neto > Money())
        sheet_.setText(txtNeto, plainNumber(radnik.neto));
}

bool OwnerCalculation::calculate(OwnerField from, void (*step)(OwnerSheet&))
{
    // A box never shows "Inf" or an amount the program cannot hold.
    std::vector<int> results;
    for (OwnerField f : {txtBruto, txtNeto, lblIPorez, lblIPIO, lblIZDR, lblINEZ})
        if (f != from)
            results.push_back(int(f));
    inRange_ = calculateInRange(sheet_, results, [this, step] {
        // Its write into the other amount box is a result, not a box to drive from.
        const Sheet::HeldHooks held(sheet_);
        step(sheet_);
    });
    if (!inRange_) {
        stamp_.failed(int(from));
        return false;
    }
    stamp_.take(sheet_);
    return true;
}

bool OwnerCalculation::calculateFromGross()
{
    mode_ = Mode::FromGross;
    return calculate(txtBruto, ownerFromGross);
}

bool OwnerCalculation::calculateFromNet()
{
    mode_ = Mode::FromNet;
    return calculate(txtNeto, ownerFromNet);
}

void OwnerCalculation::setTotalHours(Money answer)
{
    if (answer <= Money())
        return;
    sheet_.setText(lblUkSati, plainNumber(answer));
    totalLast_ = true;
    ownerHourCoefficient(sheet_);
}

std::optional<QString> OwnerCalculation::hoursRefusal() const
{
    const Exact sati = sheet_.exact(txtSati);
    const Exact ukupno = sheet_.exact(lblUkSati);
    if (!(sati > 0))
        return QStringLiteral("U polju \"Broj radnih sati\" mora biti broj sati ve}i od 0! Unesite ga pa izra~unajte "
                              "ponovo.");
    if (!(sati > ukupno))
        return std::nullopt;
    if (totalLast_)
        return QStringLiteral("U polju \"Ukupan broj sati\" je %1, manje od broja radnih sati (%2)! Promenite ga "
                              "dvoklikom ili ispravite broj radnih sati pa izra~unajte ponovo.")
            .arg(ukupno.plain(), sati.plain());
    return QStringLiteral("U polju \"Broj radnih sati\" je %1, vi{e od ukupnog broja sati meseca (%2)! Ispravite ga "
                          "pa izra~unajte ponovo.")
        .arg(sati.plain(), ukupno.plain());
}

void OwnerCalculation::txtBrutoChanged(OwnerSheet&)
{
    mode_ = Mode::FromGross;
    calculate(txtBruto, ownerFromGross);
}

void OwnerCalculation::txtNetoChanged(OwnerSheet&)
{
    mode_ = Mode::FromNet;
    calculate(txtNeto, ownerFromNet);
}

void OwnerCalculation::lblKoefChanged(OwnerSheet& s)
{
    s.setText(lblNeoporezivo, plainNumber((t_ * s.exact(lblKOEF)).rounded(4)));
}

void OwnerCalculation::putBack(const Beside& b)
{
    mode_ = b.mode;
    inRange_ = b.inRange;
    totalLast_ = b.totalLast;
    stamp_ = b.stamp;
}

std::optional<QString> OwnerCalculation::refusal() const
{
    return stamp_.refusal(sheet_, kKako);
}

OwnerCalculation::Closing OwnerCalculation::close()
{
    if (mode_ == Mode::None)
        return {};
    if (std::optional<QString> why = hoursRefusal())
        return {std::nullopt, why};
    if (!stamp_.current(sheet_)) {
        // A result changed since without a calculation (emptied by a refused
        // text) is no input of the mode: which amount stands is the user's to say.
        const OwnerField result = mode_ == Mode::FromNet ? txtBruto : txtNeto;
        if (stamp_.differs(sheet_, int(result)))
            return {std::nullopt, refusal()};
        const bool calculated = mode_ == Mode::FromNet ? calculateFromNet() : calculateFromGross();
        if (!calculated || !stamp_.current(sheet_))
            return {std::nullopt, refusal()};
    }
    const OwnerSheet kept = stamp_.calculationOf(sheet_);
    if (!(kept.exact(txtBruto) > 0))
        return {};
    const auto m = [&kept](OwnerField f) { return kept.money(int(f)); };
    OwnerResult r{m(txtBruto), m(txtNeto), m(lblIPorez), m(lblIPIO), m(lblIZDR), m(lblINEZ), Money(),
                  m(lblNeoporezivo), m(lblUkSati)};
    try {
        r.doprinosi = r.pio + r.zo + r.nez;
    } catch (const MoneyRangeError&) {
        inRange_ = false;
        stamp_.failed(int(mode_ == Mode::FromNet ? txtNeto : txtBruto));
        return {std::nullopt, refusal()};
    }
    return {r, std::nullopt};
}
